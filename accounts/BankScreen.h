#pragma once
// What the bank and branch screens share: the modes "A", "M", "D" with the
// buttons Add, Modify, Delete, View, Print, Save and Close, the pick list,
// and the delete that asks and then removes the row picked.

#include "BankMst.h"
#include "MasterForm.h"
#include "PickList.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace kovra {

class BankScreen : public QWidget, public PickListHost {
    Q_OBJECT
public:
    QString mode() const { return mode_; }

protected:
    // `noun` names what the screen keeps in its questions: "Bank", "Branch".
    BankScreen(const QString& name, const QString& heading, const QString& noun, QWidget* parent);
    // Connects the buttons and the list and styles the screen; call once the
    // boxes are in place.
    void finish(QLineEdit* firstBox);

    // The row picked from the list: load it into the boxes.
    virtual void picked(int row) = 0;
    // The tests of the boxes, each refusal with its message; true when all pass.
    virtual bool valid() = 0;
    // Another row already has a value that must be unique: says so.
    virtual bool duplicates() = 0;
    // Saves the boxes, as a new row or over the row picked; false when not saved.
    virtual bool write(bool addNew) = 0;
    // Deletes the row picked; true when deleted (a refusal says why).
    virtual bool deleteRow() = 0;

    void add();
    void modify();
    void save();
    // Delete mode: the list opens, and the row picked is deleted after the question.
    void remove();
    // Opens the list of `kind` with every row.
    void openList(int kind);
    // Another row than the one being modified has this value (compared
    // without regard to case): shows `message` and focuses `box`.
    bool duplicate(const QString& table, const QString& column, const QString& keyColumn, qint64 key,
                   const QString& value, const QString& message, QLineEdit* box);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    MasterForm form_;
    QLineEdit* firstBox_ = nullptr;
    QPushButton* cmdSave_;
    PickList* fraList_;
    QString mode_ = QStringLiteral("A");
    int listKind_ = 1;
    qint64 pickedCode_ = 0;  // the row picked from the list for a change

private:
    void listPick(int row);
    QString noun_;
};

}  // namespace kovra
