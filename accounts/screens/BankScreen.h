#pragma once
// What the master screens share (banks, branches, items, categories,
// suppliers, clients, sites): the modes "A", "M", "D" with the buttons Add,
// Modify, Delete, View, Print, Save and Close, the pick list, and the delete
// that asks and then removes the row picked. A screen whose buttons or steps
// differ says so through Buttons and by overriding the steps.

#include "BankMst.h"
#include "MasterForm.h"
#include "PickList.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <utility>
#include <vector>

class QLineEdit;
class QPushButton;

namespace kovra {

// The row of buttons of a master screen: Modify's name ("CmdModify" or
// "CmdEdit"), whether there is a Print button, and further buttons (name,
// caption) between View and Save.
struct MasterButtons {
    const char* modifyName = "CmdModify";
    bool print = true;
    std::vector<std::pair<const char*, const char*>> extra;
};

class BankScreen : public QWidget, public PickListHost {
    Q_OBJECT
public:
    QString mode() const { return mode_; }
    using Buttons = MasterButtons;

protected:
    // `noun` names what the screen keeps in its questions: "Bank", "Branch".
    BankScreen(const QString& name, const QString& heading, const QString& noun, QWidget* parent);
    // Connects the buttons and the list and styles the screen; call once the
    // boxes are in place.
    void finish(QLineEdit* firstBox, const MasterButtons& buttons = {});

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
    // True: a row picked in delete mode is deleted at once after the
    // question. False: it is only loaded, and Save deletes it.
    virtual bool deleteOnPick() const { return true; }

    virtual void add();
    virtual void modify();
    virtual void save();
    // Delete mode: the list opens, and the row picked is deleted after the question.
    virtual void remove();
    // The View button: by default the last report again.
    virtual void view();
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
    QPoint listAtTwips_{1500, 1000};
    bool clearOnChange_ = true;  // Modify and Delete empty the boxes before the list opens  // where the list stands while the clerk chooses
    QString mode_ = QStringLiteral("A");
    int listKind_ = 1;
    qint64 pickedCode_ = 0;  // the row picked from the list for a change

private:
    void listPick(int row);
    QPointer<QWidget> beforeList_;  // where the focus goes back when the list is closed
    QString noun_;
};

}  // namespace kovra
