#pragma once
// What the master screens share (banks, branches, items, categories,
// suppliers, clients, sites, vehicles, trips): the modes "A", "M", "D" with
// the buttons Add, Modify, Delete, View, Print, Save and Close, the pick
// list, and the one save tail: the boxes tested, the row written or deleted,
// "No Record Found" with the boxes kept when no row was there (another
// workstation deleted it), else the boxes emptied for the next row. A screen
// whose buttons or steps differ says so through Buttons and by overriding
// the steps.

#include "BankMst.h"
#include "NameAtSave.h"
#include "MasterForm.h"
#include "OpenedDocument.h"
#include "PickList.h"
#include "SaveToken.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <functional>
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

// What a write or a delete did: the row written or deleted; no row there
// to rewrite or delete; or refused with the screen's own message (a test,
// the clerk's No).
enum class RowChange { Done, NoRow, Refused };

// Where a master screen deletes: the row picked in delete mode, after the
// question; Save in delete mode; or neither (the screen does it itself, or
// deletes nothing).
enum class DeleteOn { Pick, Save, Elsewhere };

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
    // Whether a row picked from the record list (kind 1) is in the boxes for
    // a change or a delete; by default pickedCode_ names it.
    virtual bool hasPick() const { return pickedCode_ != 0; }
    // Forgets the row picked: Add, the record list opened, Esc in it and a
    // refused Modify forget it, so a Save never writes over a row the boxes
    // no longer show.
    virtual void forgetPick() { pickedCode_ = 0; }
    // The boxes that name the row (a number, a date): retyped after the pick,
    // a Save in "M" is refused instead of writing the row under another key.
    virtual std::vector<QLineEdit*> keyBoxes() const { return {}; }
    // The screen's rows are kept in `table` under `keyColumn` (record_).
    void keepsRows(const QString& table, const QString& keyColumn) { record_ = recordKind(noun_, table, keyColumn); }
    // The key of the row picked from the record list, as record_ reads it:
    // by default pickedCode_.
    virtual QVariant recordKey() const { return pickedCode_; }
    // The tests of the boxes, each refusal with its message; true when all pass.
    virtual bool valid() = 0;
    // Another row already has a value that must be unique: says so.
    virtual bool duplicates() = 0;
    // Saves the boxes, as a new row or over the row picked.
    virtual RowChange write(bool addNew) = 0;
    // Deletes the row picked (asking first where the screen asks).
    virtual RowChange deleteRow() = 0;
    virtual DeleteOn deleteOn() const { return DeleteOn::Pick; }
    // After a row is deleted and deletedText_ shown: by default the boxes
    // emptied and the list again.
    virtual void afterDelete();
    // After the question of a delete on the pick, whatever the answer: by
    // default Delete again (the list reopens).
    virtual void afterPickedDelete() { remove(); }
    // After a new row is saved and the boxes emptied: by default as Add.
    virtual void nextNew() { add(); }
    // A row saved (or found saved once the server answered for a save cut
    // off at its commit): the boxes emptied for the next, in Add or Modify.
    void showSaved();

    virtual void add();
    virtual void modify();
    // The save tail every master screen shares.
    virtual void save();
    // Delete mode: the list opens, and the row picked is deleted after the question.
    virtual void remove();
    // The View button: by default the last report again.
    virtual void view();
    // Opens the list of `kind` with every row.
    void openList(int kind);
    // Enter in a name box: a non-empty trimmed name that `taken` finds shows
    // `message` and empties the box, which keeps the focus; another moves
    // the focus to `next`. An empty box does nothing; in Delete no name is
    // tested (the focus moves on).
    void checkNameOnEnter(QLineEdit* box, const std::function<bool(const QString&)>& taken, const QString& message,
                          QWidget* next);
    // A value another row has already (`taken`): shows `message` and
    // focuses `box`; true when refused.
    bool refusedAsTaken(bool taken, const QString& message, QLineEdit* box);
    // What a write of a record keyed by a unique name did, the name taken
    // meanwhile (asked again inside the save) refused as its Save refuses it.
    RowChange savedAs(NameSave save, const QString& takenText, QLineEdit* box);
    // Another row than the one being modified has this value (compared as
    // NameTaken compares it; the row keeping the value it has passes):
    // shows `message` and focuses `box`.
    bool duplicate(const QString& table, const QString& column, const QString& keyColumn, qint64 key,
                   const QString& value, const QString& message, QLineEdit* box);
    // A name typed in a form its save refuses (NameFormRefusal: a tab, a
    // non-breaking space, full-width letters, two blanks together), told in
    // the save's words with `box` focused; true when refused.
    bool refusedNameForm(const QString& table, const QString& column, const QString& keyColumn, qint64 key,
                         const QString& value, QLineEdit* box);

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
    QString selectText_;  // Save in "M" with no row picked: by default "Select the <noun> to Modify"
    QString deletedText_ = QStringLiteral("OK");  // shown once a row is deleted
    // Where the screen's rows are kept (recordKind): the row picked is read
    // as it stands when picked, and its save or delete is refused once
    // another workstation changed or deleted it since.
    DocumentKind record_;
    bool escCloses_ = false;  // Esc closes the window unless the list is open

    void keyPressEvent(QKeyEvent* event) override;

private:
    void listPick(int row);
    // Save in "M": a row picked and still named by its key boxes; otherwise
    // says so, forgets any pick and opens the list again.
    bool modifyAdmitted();
    // Save in "D": a row picked for a Delete on Save and the boxes still
    // showing what the pick put there; otherwise says so, forgets any pick
    // and opens the list again.
    bool deleteAdmitted();
    // Runs the screen's write or delete with the row picked held as read.
    RowChange held(DocumentAction action, const std::function<RowChange()>& change);
    // "No Record Found" for NoRow, `doneText` (when any) for Done; true for Done.
    bool changed(RowChange c, const QString& doneText);
    bool saving_ = false;  // a Save under way (Save may be reached again from a focus change)
    QPointer<QWidget> beforeList_;  // where the focus goes back when the list is closed
    QString noun_;
    QStringList pickedKeys_;  // what the key boxes held when the row was picked
    QStringList pickedBoxes_;  // what every box held when the row was picked
    OpenedDocument opened_;  // the row picked, as stored then
    QStringList boxTexts() const;
    // Runs the Save in hand; save() runs it carrying the row's save token.
    void saveCarrying();
    // The row's save token: a save cut off at its commit is answered, by
    // the row's name, by itself once the server answers, and the row is
    // then shown as saved.
    SaveToken saveToken_{this, [this] { showSaved(); }};
};

}  // namespace kovra
