#pragma once
// What the salary and advance payment screens share: the date, year and
// month boxes, the entry grid on MusterGrid with its mode buttons, the pick
// list with its kinds, and the typing rules of their cells.

#include "Decimal.h"
#include "EntrySession.h"
#include "GridRoutines.h"
#include "PickList.h"
#include "SaveToken.h"
#include "SheetSave.h"
#include "ShownRecord.h"

#include <QDate>
#include <QSet>
#include <QWidget>
#include <optional>

class QKeyEvent;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kovra {
class CellTyping;
class PendingEntry;
}

namespace kovra::payroll {

class ModeButtons;
class MusterGrid;

class PaymentScreen : public QWidget, public PickListHost {
    Q_OBJECT
public:
    QString mode() const { return session_.letter(); }

    // The message of a date box that does not hold a date, and of a save without an employee.
    static const QString InvalidDate;  // "Cannot Save !.... Invalid Date...             "
    static const QString InvalidData;  // "Cannot Save !.... Invalid Data...             "

protected:
    struct Setup {
        const char* name;
        const char* caption;
        const char* heading;
        const char* gridName;
        QList<QPair<QString, int>> columns;
        QSet<int> rightAligned;
        const char* closeName;
        bool journalDate;
        int savedListKind;             // the list of saved documents (Modify, Delete)
        const char* deleteQuestion;    // asked before a delete, %1 the document's date
        const char* noun;              // the document as the clerk reads it ("Advance")
        QList<int> amountColumns;      // refused as typed (and on Save) when too large
        bool emptySaveResetsMode;      // a Save without an employee also returns to Add mode
        QSet<int> prefilled;           // what the screen puts on the row after the last line by itself
    };
    PaymentScreen(const Setup& setup, QWidget* parent);

    // The keys of the grid, of the date box and of the journal date box; true when handled.
    virtual bool gridKey(QKeyEvent* e, int key, int row, int col) = 0;
    virtual void dateEnter() = 0;
    virtual void journalKey() {}
    virtual void listPicked(int row) = 0;
    // Saves the grid's `rows` (those with an employee, in order) as the
    // document `refNo` (0: a new one) of `date`; false when nothing was saved.
    // Before any write: the lines `rows` checked (and worked out again) by
    // the screen, a refusal shown; true to go on.
    virtual bool admitLines(const std::vector<int>& rows) { Q_UNUSED(rows); return true; }
    // The write itself, inside the save's transaction: it shows nothing.
    virtual bool saveDocument(int refNo, const QDate& date, const std::vector<int>& rows) = 0;
    virtual void deleteDocument(int refNo) = 0;
    // Writes the month's report; false when the month has no lines.
    virtual bool writeReport(const QDate& date, const QString& year, const QString& month) = 0;

    // The rows a save stores: every row with an employee, wherever it stands.
    GridLines lines() const;
    // Save: refused without a row with an employee, and with a row that shows
    // something without one (named); in Delete mode the
    // picked document deleted after the question (nothing without one); in
    // Modify mode the picked document rewritten ("Record Not Found for
    // Updation" without one); in Add mode the rows saved as a new document.
    void cmdSave();
    // Document `refNo`, kept in `tables`, opened in the session and held
    // as stored now; `show` then fills the window with it.
    void openDocument(int refNo, const payroll::SheetTables& tables, const std::function<void()>& show);
    // View: the month's report, or "No Record Found".
    void cmdView();
    // Modify and Delete: the saved documents' list.
    void openSaved();

    // Today in the date boxes, its year and month name in the boxes.
    void showToday();
    void showMonth(const QDate& date);
    // The list hidden, every box emptied, the grid emptied to its 75 rows.
    void clearAll();
    // The grid emptied to its 75 rows; a screen that keeps something per row forgets it too.
    virtual void clearGrid();
    void cmdAdd();
    // After a save: "Modification Successfully" for a modification, then
    // Add mode with the boxes and the grid emptied and today's date.
    void afterSave();
    // Opens the pick list of `kind` with the column widths (twips) and frame width.
    void openList(int kind, std::initializer_list<int> widths, int frameWidth);
    void hideList();
    // The date of MedDate; nullopt after the invalid-date message (focus kept in the box).
    std::optional<QDate> dateOrSay();
    // What Enter in the date box does to the other boxes, without moving on:
    // the year and month name of the date, and the journal date; false
    // after the invalid-date message.
    bool takeDate();
    // The number of the amount a cell shows, grouping commas ignored.
    static QString plain(const Decimal& amount) { return amount.toString(); }

    // Cell typing. A letter, blank, "+", ",", "-" (and "/" when `slash`)
    // appended as typed, letters in capitals; else digits and ".".
    void appendText(int row, int col, int key, bool slash);
    // An amount cell: the first key after entering the cell (not Enter or an
    // arrow) empties it; digits and "." (and "/" when `slash`) appended, an
    // amount column's kept to a figure, another's (a date) as typed; a
    // figure above what the books take in an amount column is refused whole.
    // `e`: the key press, which leaves the figure when it types nothing
    // (KeyTypes).
    void typeAmount(const QKeyEvent* e, int row, int col, int key, bool slash);
    // "C" or "D" (either case) put into the cell.
    void typeSide(int row, int col, int key);
    // Grid keys both screens treat alike: Delete empties a cell of a row
    // with an employee or removes a row without one; F8 in columns 0 to 2
    // gives Save the focus. True when handled.
    bool commonKey(int key, int row, int col);
    // Moves to column `col` + 1 of the row.
    void nextColumn(int row, int col);
    // True when any of the amount cells of the `rows` holds more than an amount can.
    bool amountTooLarge(const std::vector<int>& rows) const;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    QLineEdit* medDate_ = nullptr;
    QLineEdit* medJourDate_ = nullptr;
    QLineEdit* txtYear_ = nullptr;
    QLineEdit* txtMonth_ = nullptr;
    MusterGrid* muster_ = nullptr;
    QTableWidget* grid_ = nullptr;
    PickList* fraList_ = nullptr;
    QPushButton *cmdAdd_, *cmdModify_, *cmdDelete_, *cmdView_, *cmdSave_, *cmdClose_;
    ModeButtons* modeButtons_ = nullptr;
    EntrySession session_;  // the mode and the payment or entry picked for Modify or Delete
    // The payment's save token: one whose save was cut off and later found
    // stored is shown as saved, the screen ready for the next.
    SaveToken saveToken_{this, [this] { cmdAdd(); }};
    int listKind_ = 0;

private:
    Setup setup_;
    ShownRecord shown_{this, QString::fromLatin1(setup_.noun)};  // the document picked, held for its change or deletion
    CellTyping* typing_ = nullptr;  // what the grid's cell held when the clerk began typing
    PendingEntry* pending_ = nullptr;  // a date typed and not entered, taken before an action or when left
};

}  // namespace kovra::payroll
