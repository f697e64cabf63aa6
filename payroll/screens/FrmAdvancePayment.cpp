/*
 * Advance Payment screen built on PaymentScreen. The grid's keys open one of three pick lists, and
 * listKind_ records which one is showing so that GetQuery and listPicked agree. An entry is made
 * in this order: Enter on the date numbers the rows; picking an employee fills the line's hidden
 * columns and opens the descriptions; picking a description sets D/C to "D"; then come the amount
 * and the remarks. Loading, saving, deleting and the report are handed to Advance.
 */
#include "FrmAdvancePayment.h"

#include "Advance.h"
#include "DataAccess.h"
#include "FormStyle.h"
#include "GridRoutines.h"
#include "KeyHandling.h"
#include "MusterGrid.h"
#include "PayrollScreens.h"
#include "Salary.h"
#include "Seams.h"
#include "SheetGrid.h"
#include "TextFormat.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace kovra {

using namespace payroll;

// The column list follows the Col enum in order. The zero-width columns (sitename, AccCode,
// EmpCode, Salary) hold values that the picks fill in and that saveDocument reads back.
FrmAdvancePayment::FrmAdvancePayment(QWidget* parent)
    : PaymentScreen({"FrmAdvancePayment", "Advance Payment", "ADVANCE PAYMENT", "MsfAdv",
                     {{"No.", 750}, {"Employee Name", 5000}, {"Cash/Bank", 2500}, {"D/C", 400}, {"Sal. Adv", 1500},
                      {"Remarks", 3700}, {"sitename", 0}, {"AccCode", 0}, {"EmpCode", 0}, {"Salary", 0}, {"OpSal", 2000}},
                     {Side, SalAdv},
                     "CmdClose",
                     false,
                     SavedEntries,
                     "Delete the Advance of %1 (Y/N)",
                     "Advance",
                     {SalAdv, Salary, OpSal},
                     true,
                     {Side}},
                    parent)
{
    // A new company keeps no description to pay through (the firm brings
    // its own): Enter on the empty list says so and goes on to the line's
    // D/C, as a pick would, the line paid through none.
    connect(fraList_, &PickList::nothingToPick, this, [this] {
        // Only an empty description list is handled here; an empty employee or saved-entry list
        // stays open.
        if (listKind_ != Descriptions)
            return;
        hideList();
        // FlexText and SetFlexText count rows from 1 and currentRow from 0: with current row 2,
        // the flex row is 3 and setCurrentCell takes 3 - 1.
        const int row = grid_->currentRow() + 1;
        SetFlexText(grid_, row, Side, QStringLiteral("D"));
        grid_->setCurrentCell(row - 1, Side);
        grid_->setFocus();
        seams::prompt().message(NoDescriptions);
    });
}

const QString FrmAdvancePayment::NoDescriptions =
    QStringLiteral("There is no cash or bank description to pick: the descriptions are the rows the company keeps in "
                   "its Desc_Mst table. The advance goes on without one.");

FrmAdvancePayment::~FrmAdvancePayment() = default;

// Each query binds one value, the trimmed search text as a LIKE prefix, and the dialect matches it
// without regard to case.
ListQuery FrmAdvancePayment::GetQuery()
{
    const Dialect d = Cn().dialect();
    const QVariantList search{LikePrefix(fraList_->searchText.trimmed())};
    switch (listKind_) {
    case Employees:
        // The site is the employee's site by name; active employees are those marked "A".
        return {QStringLiteral("SELECT Emp_Name AS \"Employee Name\", Emp_Refno AS \"Emp_RefNo\", "
                               "COALESCE(Et_Name, '') AS \"Site Name\", Emp_AccCode AS \"Emp_AcCode\" "
                               "FROM Emp_Mst LEFT JOIN Emp_Site ON Et_Code = Emp_SitCode WHERE ")
                    + d.likeNoCase(QStringLiteral("Emp_Name")) + QStringLiteral(" AND Emp_Active = 'A' ORDER BY Emp_Name, Emp_Refno"),
                search};
    case Descriptions:
        return {QStringLiteral("SELECT Dm_Name AS \"Description\", Dm_Code FROM Desc_Mst WHERE ")
                    + d.likeNoCase(QStringLiteral("Dm_Name")) + QStringLiteral(" ORDER BY Dm_Name"),
                search};
    // Saved entries are listed newest date first, with the ref number breaking ties; column 2 is
    // the ref number that listPicked opens.
    case SavedEntries:
        return {QStringLiteral("SELECT At_Month AS \"Month\", %1 AS \"Date\", At_Refno FROM Adv_Trn WHERE ")
                        .arg(listedDate(QStringLiteral("At_Date")))
                    + d.likeNoCase(QStringLiteral("At_Month")) + QStringLiteral(" ORDER BY At_Date DESC, At_Refno DESC"),
                search};
    }
    // A listKind_ outside the enum gets an empty query.
    return {};
}

bool FrmAdvancePayment::eventFilter(QObject* watched, QEvent* event)
{
    // Each time the grid takes focus, the kind falls back to Employees before the base screen
    // handles the event.
    if (watched == grid_ && event->type() == QEvent::FocusIn)
        listKind_ = Employees;
    return PaymentScreen::eventFilter(watched, event);
}

// The ref number and account code columns get width 0 but stay readable through cell() in
// listPicked.
void FrmAdvancePayment::openEmployees() { openList(Employees, {4500, 0, 2200, 0}, 6995); }

void FrmAdvancePayment::openDescriptions(int nameWidth) { openList(Descriptions, {nameWidth, 0}, 4995); }

// Nothing happens unless takeDate accepts the date; a negative current row is clamped to the first
// line, which gets D/C "D" in advance.
void FrmAdvancePayment::dateEnter()
{
    if (!takeDate())
        return;
    muster_->numberRows();
    const int r = std::max(grid_->currentRow(), 0);
    grid_->setCurrentCell(r, Name);
    SetFlexText(grid_, r + 1, Side, QStringLiteral("D"));
    grid_->setFocus();
}

// One key can pass through both stages: a digit in Sal. Adv goes through typeAmount, then reaches
// the default case, which swallows it.
bool FrmAdvancePayment::gridKey(QKeyEvent* e, int key, int row, int col)
{
    if (commonKey(key, row, col))
        return true;
    if (col == Remarks) {
        if (!muster_->rowOpen(row))
            return true;
        appendText(row, col, key, false);
    } else if (col == SalAdv) {
        if (!muster_->rowOpen(row))
            return true;
        typeAmount(e, row, col, key, false);
    } else if (col == Side) {
        typeSide(row, col, key);
    }
    switch (key) {
    case vk::Return:
        if (!muster_->rowOpen(row))
            return true;
        switch (col) {
        case Name:
            // Only a new entry with an empty name opens the employee list on Enter. Otherwise
            // Enter moves on, and F1 is the way to pick again.
            if (session_.is(VoucherMode::Add) && FlexText(grid_, row, Name).isEmpty())
                openEmployees();
            else
                nextColumn(row, col);
            break;
        case CashBank: case Side:
            nextColumn(row, col);
            break;
        case SalAdv:
            // The typed amount is read back with ValD and rewritten in the amount format before
            // the cursor moves.
            SetFlexText(grid_, row, col, FormatAmount(ValD(FlexText(grid_, row, col))));
            nextColumn(row, col);
            break;
        case Remarks: {
            // Enter in Remarks on the last row adds a row only when the remarks are filled; with
            // them empty the cursor stays put. In every case the row the cursor ends on gets its
            // number in No.
            const bool last = row == FlexRows(grid_) - 1;
            if (last && !FlexText(grid_, row, Remarks).isEmpty()) {
                SetFlexRows(grid_, FlexRows(grid_) + 1);
                muster_->moveTo(row + 1, Name);
            } else if (!last) {
                muster_->moveTo(row + 1, Name);
            }
            const int now = grid_->currentRow() + 1;
            SetFlexText(grid_, now, No, QString::number(now));
            break;
        }
        default:
            break;
        }
        return true;
    case vk::F1:
        if (col == Name)
            openEmployees();
        else if (col == CashBank)
            openDescriptions(5000);
        return true;
    // Backspace edits only D/C, Sal. Adv and Remarks; the name and the cash/bank can change only
    // by picking.
    case vk::Back:
        if (col >= Side && col <= Remarks)
            FlexBackspace(grid_, row, col);
        return true;
    // Returning false lets the arrow keys reach the grid's own navigation.
    case vk::Left: case vk::Up: case vk::Right: case vk::Down:
        return false;
    default:
        return true;  // keys never reach the cells directly
    }
}

void FrmAdvancePayment::listPicked(int listRow)
{
    const int row = grid_->currentRow() + 1;
    switch (listKind_) {
    case Employees: {
        // Column 1 of the employee list is the ref number, which becomes EmpCode and keys the
        // basic salary and balance lookups.
        const int emp = wholeNumber(fraList_->cell(listRow, 1));
        SetFlexText(grid_, row, Name, fraList_->cell(listRow, 0));
        SetFlexText(grid_, row, EmpCode, QString::number(emp));
        SetFlexText(grid_, row, Salary, plain(employeeBasic(emp)));
        SetFlexText(grid_, row, SiteName, fraList_->cell(listRow, 2));
        SetFlexText(grid_, row, OpSal, plain(salaryBalance(emp)));
        openDescriptions(4400);  // straight on to how it was paid
        break;
    }
    case Descriptions:
        hideList();
        SetFlexText(grid_, row, CashBank, fraList_->cell(listRow, 0));
        SetFlexText(grid_, row, AccCode, fraList_->cell(listRow, 1));
        SetFlexText(grid_, row, Side, QStringLiteral("D"));
        grid_->setCurrentCell(row - 1, Side);
        grid_->setFocus();
        break;
    case SavedEntries:
        hideList();
        txtMonth_->setText(fraList_->cell(listRow, 0));
        // Column 2 is the entry's ref number; loadEntry runs once openDocument has opened it.
        openDocument(wholeNumber(fraList_->cell(listRow, 2)), Advance::Entry, [this] { loadEntry(); });
        break;
    default:
        break;
    }
}

void FrmAdvancePayment::loadEntry()
{
    // When no entry is found, a message appears and the grid and date are left as they were.
    const auto entry = Advance::LoadEntry(session_.number());
    if (!entry) {
        seams::prompt().message(QStringLiteral("Invalid Advance Date"));
        return;
    }
    medDate_->setText(dateText(entry->date));
    // The year the advance is set off against is the one saved with its
    // lines (typed over, it may differ from the date's): shown so, a
    // modification keeps it.
    txtYear_->setText(entry->year.isEmpty() ? QString::number(entry->date.year()) : entry->year);
    if (entry->lines.empty()) {
        seams::prompt().message(QStringLiteral("Cannot Get Advance"));
        return;
    }
    int i = 0;
    for (const AdvanceLine& l : entry->lines) {
        if (++i >= FlexRows(grid_) - 1)
            SetFlexRows(grid_, FlexRows(grid_) + 1);
        SetFlexText(grid_, i, No, QString::number(i));
        SetFlexText(grid_, i, Name, l.code);
        SetFlexText(grid_, i, CashBank, l.acName);
        SetFlexText(grid_, i, Side, l.crDr);
        SetFlexText(grid_, i, SalAdv, FormatAmount(l.salAdv));
        SetFlexText(grid_, i, Remarks, l.remark);
        SetFlexText(grid_, i, SiteName, l.site);
        SetFlexText(grid_, i, AccCode, l.acCd);
        SetFlexText(grid_, i, EmpCode, QString::number(l.empCode));
        SetFlexText(grid_, i, Salary, plain(l.empSal));
    }
    // In delete mode, Save is enabled and focused so that one press confirms the deletion.
    if (session_.is(VoucherMode::Delete)) {
        cmdSave_->setEnabled(true);
        cmdSave_->setFocus();
    } else {
        medDate_->setFocus();
    }
}

// Each row in `rows` becomes one AdvanceLine built from its visible and hidden columns. advance_
// is created on the first save and reused afterwards, and the save counts as done only when
// SaveEntry returns a value.
bool FrmAdvancePayment::saveDocument(int refNo, const QDate& date, const std::vector<int>& rows)
{
    std::vector<AdvanceLine> lines;
    for (const int r : rows) {
        AdvanceLine l;
        l.code = FlexText(grid_, r, Name);
        l.site = FlexText(grid_, r, SiteName);
        l.acCd = FlexText(grid_, r, AccCode);
        l.crDr = FlexText(grid_, r, Side);
        l.salAdv = ValD(FlexText(grid_, r, SalAdv));
        l.remark = FlexText(grid_, r, Remarks);
        l.empCode = wholeNumber(FlexText(grid_, r, EmpCode));
        l.empSal = ValD(FlexText(grid_, r, Salary));
        l.opSal = ValD(FlexText(grid_, r, OpSal));
        lines.push_back(l);
    }
    if (!advance_)
        advance_ = std::make_unique<Advance>();
    return advance_->SaveEntry(refNo, date, txtMonth_->text(), txtYear_->text(), lines).has_value();
}

void FrmAdvancePayment::deleteDocument(int refNo) { Advance::DeleteEntry(refNo); }

bool FrmAdvancePayment::writeReport(const QDate& date, const QString& year, const QString& month)
{
    return Advance::WriteReport(date, year, month);
}

}  // namespace kovra
