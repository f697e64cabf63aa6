#pragma once
// What the member, plan and plan-type screens share: the heading, the
// modes "A", "M", "D" behind the buttons Add, Modify, Delete, View, Print,
// Save and Close, the pick list FraList, and messages that put the focus
// on the box concerned before they speak.

#include "OpenedDocument.h"
#include "PickList.h"

#include <QWidget>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kovra::network {

class NetworkScreen : public QWidget, public PickListHost {
    Q_OBJECT
public:
    QString mode() const { return mode_; }
    int listKind() const { return listKind_; }

protected:
    // `noun` names the records the screen keeps ("Member", "Plan"): they are
    // never deleted, and a Save in Delete mode says so.
    NetworkScreen(const QString& name, const QString& heading, const QString& noun, QWidget* parent);
    // Adds the buttons and the list and styles the screen; call once the boxes are in place.
    void finish();

    // A box with its label in cell (row, column pair) of `grid`.
    QLineEdit* addBox(QGridLayout* grid, int row, int pair, const char* name, const QString& label, int maxLength);
    // A frame with a caption holding a grid of boxes.
    QGridLayout* addFrame(QLayout* into, const char* name, const QString& caption);

    // The buttons' work.
    virtual void add() = 0;
    virtual void modify() = 0;
    virtual void remove() = 0;
    // Save in Add or Modify (a Save in Delete is refused before it).
    virtual void save() = 0;
    virtual void view() = 0;
    // Enter (or a double click) on a listed row of the open list.
    virtual void picked(int row) = 0;
    // Where the list stands (left, top in twips) while the clerk chooses from it.
    virtual QPoint listPlace() const { return {1500, 1000}; }
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Opens the list of `kind` with every row.
    void openList(int kind);
    // Focus on `box`, then the message.
    bool refuse(QWidget* box, const QString& text);
    // Save in "M" writes only the record picked since Modify: without one,
    // "Select the <noun> to Modify" and the list again. True when the save
    // may go on.
    bool admitModify(bool picked, const QString& noun);
    // Runs `work`, showing a database error as a message instead of letting it out.
    template <class F> void guarded(F&& work);

    void closeEvent(QCloseEvent* event) override;

    QWidget* body_;           // the screen's own boxes go here
    QPushButton* cmdSave_ = nullptr;
    PickList* fraList_ = nullptr;
    QString mode_ = QStringLiteral("A");
    int listKind_ = 1;
    // The record picked for Modify as stored when picked (read before the
    // boxes are filled): its save holds it (HoldOnNextWrite) and is refused
    // once another workstation changed it since.
    OpenedDocument opened_;

private:
    void showError(const QString& text);
    QString noun_;
};

template <class F> void NetworkScreen::guarded(F&& work)
{
    try {
        work();
    } catch (const std::exception& e) {
        showError(QString::fromStdString(e.what()));
    }
}

}  // namespace kovra::network
