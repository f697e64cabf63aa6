#pragma once
// What the voucher screens (cash, bank, journal, contra) have in common:
//
// - an entry grid whose current cell is edited by a floating editor, the
//   masked box MedFlex (date mask "99/99/9999" in a date cell, none elsewhere);
// - the pick list FraList/MsfList for ledgers;
// - the narration boxes TxtNar1 (several lines) to TxtNar4, the number boxes
//   TxtBillno, TxtVchno, TxtChqNo, TxtQty and the box TxtContinue (Y or N),
//   whose Enter runs a quick post of a single posting straight from the grid;
// - the modes add, modify and delete (shown as "A", "M", "D") with the
//   buttons CmdAdd, CmdModify, CmdDelete, CmdSave and CmdClose;
// - the search frame FraSrhDate (amount range TxtAmtFrom/TxtAmtTo, dates
//   MedSrhFrom/MedSrhDate, options OptRcpt/OptPmt/OptAll) that lists vouchers
//   in the browse grid MsfBrowse, from which Enter opens one for change or
//   deletion;
// - the drill-in from the books: a new instance whose browse row 1 holds one
//   voucher, in Modify on it: every way of saving it (Save, Continue, Enter
//   down the boxes) changes that voucher, and the instance then closes.
//
// The mode, the voucher in hand, the drill-in flag, the posting and the
// rules of what a save or a quick post may write are the screen's
// VoucherSession (session_); this class keeps the widgets and the keys.
//
// Grid rows are counted as the screens think of them: row 0 is the heading,
// row 1 the first line (GridRoutines.h). A screen derives from this class,
// lays out its own entry grid through setupEntryGrid(), and implements the
// handlers below; the base routes the keys and focus changes to them.

#include "AccTran.h"
#include "PickList.h"
#include "SaveToken.h"
#include "VoucherSession.h"

#include <QString>
#include <QVariantList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QGridLayout;
class QVBoxLayout;

namespace kovra {

class PendingEntry;

// Set by the books just before they create a cash or bank voucher screen on
// one voucher; the screen's load reads it (no balance shown) and clears it.
extern bool DrillingVoucher;

// A piece of SQL with its bound values.
struct FoundVoucher;

struct SqlPart {
    QString sql;
    QVariantList binds;
};

class VoucherScreen : public QWidget, public PickListHost {
    Q_OBJECT
public:
    // The ledger list of the voucher screens (list kind 1).
    static constexpr int LedgerList = 1;

    // The mode letter: "A", "M" or "D".
    QString mode() const { return session_.letter(); }
    VoucherMode voucherMode() const { return session_.mode(); }

    // Fills browse row `row` (1 up) with one voucher, as the search and the
    // books' drill-in do: date, debit and credit ledger names, amount, number.
    void setBrowseRow(int row, const QDate& date, const QString& debitName, const QString& creditName, Decimal amount,
                      int refNo);

    // A typed date "dd/MM/yyyy" (or "d/M/yyyy"); invalid when it is none.
    static QDate parseDate(const QString& text);

signals:
    // The voucher the books opened it on was saved; the window closes next.
    // The book it came from shows it again as stored.
    void drillInSaved();

protected:
    // `entryGrid` names the entry grid (MsfRP, MsfBP, MsfJrnl, MsfContra).
    VoucherScreen(const QString& name, const QString& caption, const QString& entryGrid, QWidget* parent);

    // ---- what each screen implements ----
    // The entry grid's EnterCell: run after every move of its cursor.
    virtual void cellEntry() = 0;
    // A key in the cell editor; true when it is handled (not typed).
    virtual bool editorKey(int keyCode) = 0;
    // What was typed into the cell editor, given to its cell as Enter gives
    // it, before an action or when the editor is left by mouse.
    virtual void takeTypedCell() { editorKey(13); }
    // A key in the entry grid; true when it is handled.
    virtual bool entryGridKey(int keyCode) { Q_UNUSED(keyCode); return false; }
    // A key that types a character, reaching the entry grid itself (no
    // editor over the cell) and not handled by entryGridKey; true when the
    // screen took it. A key left to the grid moves its cursor to a cell
    // that begins with the letter, and what the clerk typed is lost.
    virtual bool entryGridTyped(QKeyEvent* e) { Q_UNUSED(e); return false; }
    // The entry grid took the focus (from the screen's own moves or the user's).
    virtual void entryGridFocused() {}
    // Back to row 1's date after a date was refused: by default the cursor on
    // the date cell and the focus in the grid.
    virtual void backToEntryDate();
    // A row of the pick list was chosen (Enter or double click).
    virtual void listPicked(int row) = 0;
    // A key in the pick list; true when it is handled (Esc by default closes it).
    virtual bool listKey(int keyCode) { Q_UNUSED(keyCode); return false; }
    virtual void add() = 0;
    virtual void save() = 0;
    virtual void quickPost() = 0;
    // A voucher whose save was cut off at its commit and later found stored:
    // shown as saved, the screen ready for the next (as after a save).
    virtual void showSaved() { finishSave(); }
    // Modify and Delete: mode, search frame with both dates DefEntryDate, focus to the To date.
    virtual void modifyOrDelete(VoucherMode mode);
    virtual void runSearch() = 0;
    // Enter (or a double click) on a browse row of a grid that lists vouchers.
    virtual void openBrowseRow() = 0;
    // The Delete key on the browse grid.
    virtual void deleteBrowseRow() = 0;
    // Enter or Up in a narration, number or search box; true when handled.
    // The default carries the moves the voucher screens share.
    virtual bool detailKey(QWidget* box, int keyCode);
    // Where Enter in a blank first narration box goes (and a filled one on
    // its second Enter in a row).
    virtual QWidget* afterFirstNarration();
    virtual QWidget* upFromBillno();
    // The screen closes: the drilling flag is cleared.
    virtual void unload() { session_.endDrillIn(); }

    // ---- helpers for the screens ----
    // Clears the grid and gives it the titles and widths (twips) of a format
    // string "<Date |>Amount|..." ("<" left, ">" right aligned). `widths`
    // gives columns their width in twips (0 hides one); a column without a
    // width, or with -1, is as wide as its title's text, blanks included.
    static void applyFormat(QTableWidget* grid, const QString& format, int rows, const QList<int>& widths = {});
    static void setColumnWidth(QTableWidget* grid, int col, int twips);

    int curRow() const;
    int curCol() const;
    // Moves the entry cursor without running the cell entry.
    void setCursor(int row, int col);
    // Moves it and runs the cell entry.
    void moveTo(int row, int col);
    QString cell(int row, int col) const;
    void setCell(int row, int col, const QString& text);

    // Places `editor` over the entry grid's current cell, shows and focuses it.
    void placeOnCell(QWidget* editor);
    // The cell editor's keys on a grid whose columns 0 to 3 are Date, Ledger
    // Name, Debit and Credit (the journal and contra screens): Left in a
    // Credit cell holding no amount goes back to Debit; Enter in a Date or
    // Ledger Name cell puts the text in the cell and moves on ("Incorrect
    // Date" when a date cell's text is none); Enter in Debit or Credit runs
    // `amountEnter` (true for Debit); Enter elsewhere runs the cell entry.
    // True when the key is handled.
    bool debitCreditEditorKey(int keyCode, const std::function<void(bool debit)>& amountEnter);
    // Enter on the amount in the editor over the Debit (`debit`) or Credit
    // cell of such a grid: an amount above 0 goes into the cell, formatted,
    // and empties the other side (true); none empties the cell and moves on
    // to Credit (false).
    bool takeAmount(bool debit);
    // The screen's message for an amount it cannot take.
    virtual const char* invalidAmountText() const { return "Invalid Amount"; }
    // A box whose number is larger than an amount can be: the screen's
    // message, the focus back on the box, its text kept; true when refused.
    bool refuseTooLarge(QLineEdit* box);

    // The cell editor over a date cell: the date mask on, the date of row 1
    // (DefEntryDate while that is none), the cursor at its start.
    void editDate();
    // The cell editor over any other cell: what the cell holds, selected
    // whole, so the clerk's first key types a new figure over it (as in the
    // bill grids) and an arrow key or Home keeps it to be mended.
    void editCell(const QString& text);
    // The cell editor's date mask on or off (off also empties it).
    void setDateMask(bool on);
    bool editorHasDateMask() const;
    // Gives the entry grid the focus, running its got-focus handling when it did not have it.
    void focusEntryGrid();
    void focusBrowse();

    // Opens the pick list on list kind `kind`, narrowed by the search text
    // typed in it last without a pick.
    void ShowList(int kind);
    // Opens it on a key typed into the cell it serves: the list opens
    // narrowed by that key, so no keystroke is lost.
    void ShowListTyped(int kind, int keyCode);
    void hideList();
    // Places the pick list for the room the window has.
    void placeList();

    // The posting object: created at first use, discarded after each save.
    AccTran& posting() { return session_.posting(); }
    void discardPosting() { session_.discardPosting(); }

    void setMode(VoucherMode mode);
    // Every box of a new voucher empty (Continue back to "Y"): nothing of an
    // opened, saved or refused voucher reaches the next one.
    void emptyBoxes();
    // The books opened the screen on one voucher: Modify, shown lit.
    void startDrillIn();
    void showSearchFrame(bool on);

    // The end of a quick post: the cell entered again (the browse grid takes
    // the focus after a change), the posting object discarded and the opened
    // voucher let go.
    void finishPosting();
    // The end of a save: finishPosting, then a drill-in instance closes and
    // any other returns to Add.
    void finishSave();

    // The entry date as a save or quick post checks it: not a date, then
    // `badDateMessage` and the cursor back in the date cell (row 1, column 0);
    // false then, and when CheckEntryDate refuses the date.
    bool acceptEntryDate(const QDate& date, const QString& badDateMessage = QStringLiteral("Icorrect Date"));

    // Runs a search and lists what it found in the browse grid from row 1,
    // with a blank row left at the bottom, the cursor on row 1, the focus in
    // the grid and the search frame hidden. Nothing found: "No entry found in
    // the given date" and the focus back in MedSrhDate; a server error is shown.
    void listSearch(const std::function<std::vector<FoundVoucher>()>& search);
    // The voucher number in the Ref No column of the browse grid's current
    // row, as opening that row checks it: 0 after "Invalid Date" (the row's
    // date is not one) or "Refno Not Found".
    int browseRowNumber() const;

    // The narration lines and the bill, voucher and cheque numbers of an
    // opened posting into TxtNar1 to TxtNar4, TxtBillno, TxtVchno, TxtChqNo.
    void showPostingDetails(const AccTran& p);

    // The voucher number of the browse grid's current row when Delete may go
    // ahead there: in Delete mode, on a row holding a number (the blank row
    // under a search holds none, and number 0 would be every quick post;
    // `reportMissing` says "Refno Not Found" then), and the clerk answered
    // Yes to "Delete the Entry (Y/N)". 0 otherwise.
    int browseRowToDelete(bool reportMissing = false);

    // A message to the clerk, and a date as the screens show it (dd/MM/yyyy).
    static void message(const char* text);
    static QString dmy(const QDate& d);

    // A write that failed: the server's text in a message; nothing was saved.
    static void showDbError(const DbError& e);
    // Closes the screen, and its child window when it has one.
    void closeScreen();

    // Widgets
    QLabel* lblHead_;
    QTableWidget* grid_;
    QLineEdit* medFlex_;
    QTableWidget* browse_;
    QGroupBox* fraSrhDate_;
    QRadioButton* optRcpt_;
    QRadioButton* optPmt_;
    QRadioButton* optAll_;
    QLineEdit* txtAmtFrom_;
    QLineEdit* txtAmtTo_;
    QLineEdit* medSrhFrom_;
    QLineEdit* medSrhDate_;
    QPlainTextEdit* txtNar1_;
    QLineEdit* txtNar2_;
    QLineEdit* txtNar3_;
    QLineEdit* txtNar4_;
    QLineEdit* txtBillno_;
    QLineEdit* txtVchno_;
    QLineEdit* txtChqNo_;
    QLineEdit* txtQty_;
    QLineEdit* txtContinue_;
    QPushButton* cmdAdd_;
    QPushButton* cmdModify_;
    QPushButton* cmdDelete_;
    QPushButton* cmdSave_;
    QPushButton* cmdClose_;
    PickList* fraList_;
    // Containers the screens add their own controls to.
    QVBoxLayout* topArea_;     // above the entry grid
    QGridLayout* detailArea_;  // the narration and number boxes

    // What was typed into the cell editor and not yet entered: taken as
    // Enter takes it before Save, Add, Modify, Delete, a quick post or
    // opening another voucher, and when the editor is left by mouse.
    PendingEntry* pending_;
    // Runs `action` once what was typed is taken; nothing when it was refused.
    void settled(const std::function<void()>& action);

    // State
    VoucherSession session_;
    int listKind_ = 0;
    int enterCount_ = 0;       // Enter presses in a row in TxtNar1

    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The control that takes the focus when the screen is first shown.
    virtual QWidget* firstFocus();

private:
    // Save or quick post carrying the voucher's save token: refused while
    // an earlier save of it is in doubt.
    void saveCarrying(void (VoucherScreen::*step)());
    SaveToken saveToken_{this, [this] { showSaved(); }};

    void watch(QWidget* w);
    bool browseKey(int keyCode);
    void paintModeButtons();

    bool entering_ = false;  // the screen moves the entry cursor itself
    bool shown_ = false;
};

}  // namespace kovra
