/*
 * Runs the attendance sheet screen on top of SheetScreen: a date box names a day's sheet, and a
 * grid holds one line per employee with days, added and deducted hours, site, basic pay and the
 * computed amount. Enter on the date, or a date typed and left pending, finds that date's sheet
 * through Attn::SheetOfDate, and getDetails then fills the grid from Attn_Sub for the session's
 * sheet number. Pick lists fill the employee and site columns, and showAmount recomputes a line's
 * amount with CalcNetAmt whenever a line is picked or left. cmdSave recomputes every line again
 * before passing header and lines to Attn::SaveSheet through saveShown. The grid helpers take row
 * numbers one above the QTableWidget row, so the code converts with +1 and -1.
 */
#include "FrmAttendance.h"

#include "Attn.h"
#include "DataAccess.h"
#include "Employee.h"
#include "FigureCap.h"
#include "GridRoutines.h"
#include "KeyHandling.h"
#include "LoginState.h"
#include "PendingEntry.h"
#include "PayrollScreens.h"
#include "Seams.h"
#include "SheetGrid.h"
#include "TextFormat.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace kovra {

namespace {

// Column order of the grid; the header list in the constructor must keep this order, and AccCode
// and SiteCode are zero-width columns that carry the keys behind the shown names.
enum Col { SlNo = 0, Name, Days, AddHr, DedHr, SiteName, Basic, Amount, AccCode, SiteCode, SalType, Wph };
// The columns typed into directly; sharedKey gets this set for every key that gridKey does not
// handle itself.
const QSet<int> kEntry{Days, AddHr, DedHr, Basic};

}  // namespace

// SheetScreen and the grid both start with Rows lines; the three figure columns get QuantityPlaces
// decimals.
FrmAttendance::FrmAttendance(QWidget* parent) : SheetScreen("FrmAttendance", QStringLiteral("Attendance Entry"), Rows, parent)
{
    auto* top = new QHBoxLayout;
    auto* lbl = new QLabel(QStringLiteral("Date"), this);
    lbl->setObjectName(QStringLiteral("LblDate"));
    top->addWidget(lbl);
    top->addWidget(medDate_);
    top->addStretch();
    finish(top, payroll::makeEntryGrid(this, "MsfAtt", Rows,
                                       {{"Sl No.", 750}, {"Employee Name", 4300}, {"Attendance", 750}, {"Hr+", 500},
                                        {"Hr-", 500}, {"Site Name", 4800}, {"Basic Pay", 1200}, {"Total Amt", 1200},
                                        {"EmpAcCode", 0}, {"Site Code", 0}, {"SalType", 600}, {QString(), -1}},
                                       Basic),
           Amount, {{Days, QuantityPlaces}, {AddHr, QuantityPlaces}, {DedHr, QuantityPlaces}});
    // A date typed and left without Enter goes through takeDate, run inside guarded like the key
    // handlers.
    PendingEntry::of(this)->box(medDate_, [this] { payroll::guarded([&] { takeDate(); }); });
    // A sheet is known by its date and keeps the entry date it was entered
    // on: a loaded sheet's date typed over names no sheet loaded, and Save
    // refuses it rather than move the sheet to that day.
    shown_.keyBoxes({medDate_});
}

ListQuery FrmAttendance::GetQuery()
{
    // listKind_ is set by showList; both site kinds use the same site query, and a kind outside
    // the enum gets an empty query.
    switch (listKind_) {
    case Sheets:
        return sheetList(QStringLiteral("Attendance Date "), QStringLiteral("Attn_Trn"), QStringLiteral("Att"));
    case SheetSite:
    case LineSite:
        return siteList();
    case Employees:
        return employeeList(false);
    }
    return {};
}

void FrmAttendance::picked(int row)
{
    // r is the helper row for the table's current row, so setCurrentCell takes r - 1.
    const int r = grid_->currentRow() + 1;
    if (listKind_ == Employees) {
        // takeEmployee fills name, account code, basic and salary type; the rate per hour is
        // written only when it returned an employee.
        if (const auto e = takeEmployee(row, {Name, AccCode, Basic, SalType}))
            SetFlexText(grid_, r, Wph, e->EmpWph.toString());
        grid_->setCurrentCell(r - 1, Days);
    } else {
        // Any other list is a site list: column 1 holds the site number and column 0 its name, and
        // the cursor goes on to Basic.
        SetFlexText(grid_, r, SiteCode, QString::number(payroll::wholeNumber(fraList_->cell(row, 1))));
        SetFlexText(grid_, r, SiteName, fraList_->cell(row, 0));
        grid_->setCurrentCell(r - 1, Basic);
    }
    // An employee's pay on days typed before the pick may come out above
    // what the books hold: said in the screen's words.
    if (!showAmountWithinCap(r))
        seams::prompt().message(QStringLiteral("Invalid Amount"));
    grid_->setFocus();
}

void FrmAttendance::backFromList()
{
    grid_->setFocus();
    // currentRow is -1 when no cell is current; max puts the cursor on the first row then.
    grid_->setCurrentCell(std::max(grid_->currentRow(), 0), listKind_ == Employees ? Name : SiteName);
}

void FrmAttendance::deleteSheet(int refNo) { Attn::DeleteSheet(refNo); }
const payroll::SheetTables& FrmAttendance::sheetTables() const { return Attn::Sheet; }

void FrmAttendance::getDetails()
{
    ClearFlex(grid_, Rows);
    Attn a;
    // When the header is not found, the date, entry date and site keep what they held before, and
    // the lines are still read.
    a.AttRefNo = session_.number();
    if (a.GetAttn_Trn()) {
        medDate_->setText(payroll::dateText(a.AttDate));
        entryDate_ = a.AttEntryDate;
        sheetSite_ = a.AttSite;
    }
    RecordSet r;
    // Names come from the masters by subquery, so a line whose employee or site is gone still
    // loads with an empty name; LIMIT 1 keeps a repeated account code to one row. If the query
    // cannot open, the grid stays cleared.
    if (!r.open(Cn(),
                QStringLiteral("SELECT s.*, (SELECT Emp_Name FROM Emp_Mst WHERE Emp_AccCode = s.Ats_EmpAccCode LIMIT 1) AS EmpName, "
                               "(SELECT Emp_Wph FROM Emp_Mst WHERE Emp_AccCode = s.Ats_EmpAccCode LIMIT 1) AS EmpWph, "
                               "(SELECT St_Name FROM Site_Mst WHERE St_Refno = s.Ats_Site) AS SiteName "
                               "FROM Attn_Sub s WHERE Ats_RefNo = ? ORDER BY Ats_SlNo"),
                {session_.number()}))
        return;
    // A NULL figure shows as an empty cell rather than 0.
    const auto plain = [&](const char* column) {
        const QVariant v = r.value(QString::fromLatin1(column));
        return v.isNull() ? QString() : Decimal::fromDb(v).toString();
    };
    int n = 0;
    for (; !r.eof(); r.moveNext()) {
        // n counts from 1; when line n would fall outside the grid it is grown to n + 1 rows, so a
        // sheet longer than Rows still loads whole.
        if (++n >= FlexRows(grid_))
            SetFlexRows(grid_, n + 1);
        SetFlexText(grid_, n, SlNo, QString::number(n));
        SetFlexText(grid_, n, Name, r.text(QStringLiteral("EmpName")));
        SetFlexText(grid_, n, AccCode, r.text(QStringLiteral("Ats_EmpAccCode")));
        SetFlexText(grid_, n, SiteName, r.text(QStringLiteral("SiteName")).trimmed());
        SetFlexText(grid_, n, SiteCode, QString::number(r.number(QStringLiteral("Ats_Site"))));
        SetFlexText(grid_, n, Basic, plain("Ats_Basic"));
        SetFlexText(grid_, n, AddHr, plain("Ats_AddHr"));
        SetFlexText(grid_, n, DedHr, plain("Ats_DedHr"));
        const Decimal wph = r.amount(QStringLiteral("Ats_Wph"));
        // A stored rate per hour of zero or less falls back to the employee's master rate.
        SetFlexText(grid_, n, Wph, wph > Decimal() ? wph.toString() : plain("EmpWph"));
        SetFlexText(grid_, n, Days, plain("Ats_Attendance"));
        SetFlexText(grid_, n, Amount, plain("Ats_Amt"));
        SetFlexText(grid_, n, SalType, r.text(QStringLiteral("Ats_SalType")));
    }
    // The date box takes focus only when lines were loaded.
    if (n > 0)
        medDate_->setFocus();
}

void FrmAttendance::showAmount(int row)
{
    // Blank figures read through ValD, and the salary type is trimmed before CalcNetAmt sees it.
    if (FlexText(grid_, row, AccCode).isEmpty())
        return;  // an empty row shows no amount
    const auto v = [&](int col) { return ValD(FlexText(grid_, row, col)); };
    const Decimal amt = CalcNetAmt(v(Basic), v(Days), v(AddHr), v(DedHr), v(Wph), FlexText(grid_, row, SalType).trimmed());
    SetFlexText(grid_, row, Amount, FormatAmount(amt));
}

void FrmAttendance::nextColumn()
{
    const int r = grid_->currentRow(), c = grid_->currentColumn();
    // From Name up to SiteName the cursor moves one column right; on Basic or later it starts the
    // next line at Name. Example: on row 3 in Days it moves to AddHr; on Basic it moves to row 4,
    // Name.
    if (c >= Name && c < Basic) {
        grid_->setCurrentCell(r, c + 1);
        return;
    }
    // Moving into the table's last row grows the grid by one, so a blank row follows the cursor.
    if (r + 1 == grid_->rowCount() - 1)
        SetFlexRows(grid_, FlexRows(grid_) + 1);
    if (r + 1 < grid_->rowCount())
        grid_->setCurrentCell(r + 1, Name);
}

bool FrmAttendance::gridKey(int keyCode, bool types)
{
    const int row = grid_->currentRow() + 1, col = grid_->currentColumn();
    // No current cell: the key is left to the base handling.
    if (row < 1)
        return false;
    switch (keyCode) {
    case vk::Return:
        // Enter on an employee or site cell whose key column is empty opens its list instead of
        // moving on.
        if (col == Name && FlexText(grid_, row, AccCode).isEmpty()) {
            showList(Employees);
            return true;
        }
        if (col == SiteName && FlexText(grid_, row, SiteCode).isEmpty()) {
            showList(LineSite);
            return true;
        }
        nextColumn();
        // row still names the line just left, so its amount is recomputed after the move; leaving
        // Days on row 2 refreshes row 2.
        if (!showAmountWithinCap(row))
            seams::prompt().message(QStringLiteral("Invalid Amount"));
        return true;
    case vk::F1:
        if (col == Name)
            showList(Employees);
        else if (col == SiteName)
            showList(LineSite);
        return true;
    case vk::Escape:
        // With the sheet list kind Escape returns to the date box; otherwise the cursor returns to
        // the column the last list fills.
        if (listKind_ == Sheets)
            medDate_->setFocus();
        else
            backFromList();
        return true;
    default:
        return sharedKey(keyCode, types, kEntry, {});
    }
}

void FrmAttendance::dateEnter()
{
    // An unusable date leaves everything as it is; otherwise that date's sheet is opened if one
    // exists, and either way the cursor goes to the first row's Name.
    const auto date = sheetDate();
    if (!date)
        return;
    if (const int found = Attn::SheetOfDate(*date))
        openFound(found);
    medDate_->setModified(false);
    grid_->setCurrentCell(0, Name);
    grid_->setFocus();
}

void FrmAttendance::takeDate()
{
    const auto date = sheetDate();
    if (!date)
        return;
    const int found = Attn::SheetOfDate(*date);
    // With no lines shown the typed date opens its sheet as Enter would, without moving the
    // cursor.
    if (!showsLines(AccCode)) {
        if (found)
            openFound(found);
        return;
    }
    // Opening that date's sheet would drop the lines the clerk sees.
    if (found && Attn::DateHeldByAnother(Cn(), *date, 0, session_.number())) {
        seams::prompt().message(Attn::DateTaken(*date));
        medDate_->setFocus();
    }
}

bool FrmAttendance::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on the grid and Return in the date box are taken here; handled is set only
    // once the call inside guarded has returned, and all other events go to SheetScreen.
    if (event->type() == QEvent::KeyPress) {
        const int key = KeyCodeOf(static_cast<QKeyEvent*>(event));
        bool handled = false;
        if (watched == grid_) {
            payroll::guarded([&] { handled = gridKey(key, KeyTypes(static_cast<QKeyEvent*>(event))); });
        } else if (watched == medDate_ && key == vk::Return) {
            payroll::guarded([&] { dateEnter(); });
            handled = true;
        }
        if (handled)
            return true;
    }
    return SheetScreen::eventFilter(watched, event);
}

void FrmAttendance::cmdSave()
{
    const auto date = sheetDate();
    if (!date)
        return;
    // Any line figure above the cap stops the save before admitSave is asked.
    if (!linesWithinCap({Days, AddHr, DedHr, Basic, Amount}))
        return;
    const auto write = admitSave();
    // admitSave gives the add-or-change choice and the sheet number; an empty result stops the
    // save.
    if (!write)
        return;
    const GridLines shown = sheetLines(AccCode, Name);
    // A sheet with no employee lines is not saved.
    if (shown.empty())
        return;
    const bool addNew = write->addNew();
    Attn a;
    // A changed sheet keeps the entry date it was loaded with; a new sheet, or one whose loaded
    // entry date is invalid, takes the sheet date.
    a.AttEntryDate = addNew || !entryDate_.isValid() ? *date : entryDate_;
    a.AttBranch = BranchCode;
    a.AttDate = *date;
    a.AttRefNo = write->number;
    // A new sheet is of no site, whatever sheet was loaded before: a date's
    // sheet is found by its date among those of no site.
    a.AttSite = addNew ? 0 : sheetSite_;
    std::vector<AttnLine> lines;
    for (const int i : shown.rows) {
        // Each amount is recomputed before it is read, so the stored amount matches the stored
        // figures even on a row never left.
        showAmount(i);
        const auto v = [&](int col) { return ValD(FlexText(grid_, i, col)); };
        lines.push_back({FlexText(grid_, i, AccCode).trimmed(), v(Days), v(AddHr), v(DedHr), v(Wph), v(Basic), v(Amount),
                         FlexText(grid_, i, SalType).trimmed(), payroll::wholeNumber(FlexText(grid_, i, SiteCode)),
                         FlexText(grid_, i, Name).trimmed()});
    }
    // SaveSheet gets the header and every shown line in grid order.
    saveShown(addNew, [&] { a.SaveSheet(addNew, lines); });
}

}  // namespace kovra
