#pragma once
// What the attendance and leave sheets share: a date box, an entry grid
// whose keys the screen handles, the sheet list for modify and delete (the
// delete asked "Delete the Entry (Y/N)" first), the buttons Add, Modify,
// Delete, Save and Close, and the return to Add or Modify after a save.

#include "Employee.h"
#include "EntrySession.h"
#include "GridRoutines.h"
#include "PickList.h"
#include "SheetSave.h"
#include "ShownRecord.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QWidget>
#include <optional>

class QBoxLayout;
namespace kovra {
class CellTyping;
}
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kovra::payroll {

// A button `name` with `caption` added to `row`.
QPushButton* addButton(QWidget* parent, QBoxLayout* row, const char* name, const char* caption);

class SheetScreen : public QWidget, public PickListHost {
    Q_OBJECT
public:
    QString mode() const { return session_.letter(); }
    static constexpr int SheetList = 1;

protected:
    SheetScreen(const char* name, const QString& caption, int rows, QWidget* parent);
    // Lays out the top row, the grid and the buttons; makes the pick list.
    // `amountColumn`: where a row's worked-out amount shows. `places`: the
    // decimals a figure column keeps when not an amount's two (days and
    // hours keep a quantity's three).
    void finish(QBoxLayout* top, QTableWidget* grid, int amountColumn, const QHash<int, int>& places = {});

    // Loads the opened sheet into the boxes and the grid.
    virtual void getDetails() = 0;
    // Deletes sheet `refNo` (held by the caller).
    virtual void deleteSheet(int refNo) = 0;
    // Where the screen's sheets are kept.
    virtual const SheetTables& sheetTables() const = 0;
    virtual void cmdSave() = 0;
    // A pick from a list other than the sheet list.
    virtual void picked(int row) = 0;
    // The row's amount after a key changed it; throws std::overflow_error
    // when it comes out above what the books hold.
    virtual void showAmount(int row) = 0;
    // The row's amount worked out again; one above what the books hold
    // shows no amount (Save refuses the line): false.
    bool showAmountWithinCap(int row);
    // Where Esc on the grid or in a list goes for lists other than the sheet list.
    virtual void backFromList() = 0;
    // The boxes and the grid emptied (to `rows` rows).
    virtual void emptyScreen(int rows);

    void showList(int kind);
    // The list of sheets: date (dd/MM/yyyy), site name, site code and number, newest entry first.
    ListQuery sheetList(const QString& dateHeading, const QString& table, const QString& prefix);
    // The sites, and the employees (monthly ones only when asked), narrowed by the search text.
    ListQuery siteList();
    ListQuery employeeList(bool monthlyOnly);
    // The employee of the code in column 1 of the list's row, for the grid's
    // current row: name, ledger code, basic pay and salary type into the
    // given columns; the employee's record, or nullopt when it is gone.
    struct EmployeeColumns {
        int name, accCode, basic, salType;
    };
    std::optional<Employee> takeEmployee(int listRow, const EmployeeColumns& cols);
    // The date in the date box; else "Incorrect Date" and the focus to the box.
    std::optional<QDate> sheetDate();
    // The keys every sheet grid shares (Delete, Backspace, F8, typing);
    // false when the key is none of them.
    // `types`: the key types into a cell (KeyTypes); a digit or letter held
    // with Ctrl or Alt is a shortcut and leaves the cell as it stands.
    bool sharedKey(int keyCode, bool types, const QSet<int>& entryColumns, const QSet<int>& letterColumns);
    // Before Save: every line's figures in the columns `figures` (its
    // amount worked out again first) within what the books take; else
    // "Invalid Amount", the focus on that line, and false.
    bool linesWithinCap(std::initializer_list<int> figures);
    // What a save may write; a refused save has said why. Delete writes
    // nothing here: a sheet is deleted from its list.
    std::optional<EntryWrite> admitSave();
    // After a committed save: "Success", then Add or Modify again.
    void saved();
    // A sheet found by its date (or date and site): opened and shown, and the screen in Modify.
    void openFound(int refNo);
    // Writes the sheet shown (a new one when nothing is opened) through
    // `write`, holding the one opened; then saved(). A refusal has been told.
    void saveShown(bool addNew, const std::function<void()>& write);
    // The grid holds a line: a row with an employee in `accCodeColumn`.
    bool showsLines(int accCodeColumn) const;
    // The rows Save stores: every row with an employee in `accCodeColumn`,
    // wherever it stands. A row showing something without one is refused
    // ("Row n has no employee..."), and so is a sheet without a line,
    // whether new or emptied: a sheet is removed by Delete. Refused: no rows.
    GridLines sheetLines(int accCodeColumn, int nameColumn);

    void cmdAdd();
    void cmdModify();
    void cmdDelete();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    QLineEdit* medDate_;
    QTableWidget* grid_ = nullptr;
    PickList* fraList_ = nullptr;
    QPushButton* cmdSave_ = nullptr;
    CellTyping* typing_ = nullptr;  // what the grid's cell held when the clerk began typing
    EntrySession session_;
    ShownRecord shown_{this, QStringLiteral("Entry")};  // the sheet opened, held for its change or deletion
    int listKind_ = SheetList;
    QDate entryDate_;
    int rows_;

private:
    int amountColumn_ = -1;
    void sheetPicked(int row);
    // Sheet `refNo` opened in the session as it is stored now, and shown.
    void openSheet(int refNo);
};

}  // namespace kovra::payroll
