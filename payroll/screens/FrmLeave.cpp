/*
 * Leave Entry keeps one sheet of leave lines per date and site. The constructor builds a date and
 * site header over an entry grid, and ties the site box to Site_Mst through sitePick_. A site
 * settled by Enter, by leaving the box or by a pick from the list opens that date and site's sheet
 * through findSheet, but only while the grid holds no lines. GetQuery and picked both branch on
 * listKind_, so one list serves sheets, sites and employees. getDetails loads the header and lines
 * of session_.number(). cmdSave checks date, site, a clash with another sheet and the figure caps
 * before writing all lines through saveShown.
 */
#include "FrmLeave.h"

#include "DataAccess.h"
#include "Employee.h"
#include "FormStyle.h"
#include "FigureCap.h"
#include "GridRoutines.h"
#include "KeyHandling.h"
#include "Leave.h"
#include "LoginState.h"
#include "PayrollScreens.h"
#include "PendingEntry.h"
#include "Seams.h"
#include "SheetGrid.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTableWidget>

namespace kovra {

namespace {

// Grid column order; it must match the header list handed to makeEntryGrid below, because every
// FlexText and SetFlexText call addresses cells by these values.
enum Col { SlNo = 0, Name, Days, Narration, Basic, Amount, AccCode, SiteCode, SalType };
// The only columns the clerk may type into; sharedKey is told of them for any key the grid handler
// does not take itself.
const QSet<int> kEntry{Days, Narration, Basic};

}  // namespace

FrmLeave::FrmLeave(QWidget* parent) : SheetScreen("FrmLeave", QStringLiteral("Leave Entry"), Rows, parent)
{
    auto* top = new QHBoxLayout;
    auto label = [&](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QLatin1String(name));
        top->addWidget(l);
    };
    label("LblDate", "Date");
    top->addWidget(medDate_);
    label("LblSite", "Site");
    txtSite_ = new QLineEdit(this);
    txtSite_->setObjectName(QStringLiteral("TxtSite"));
    txtSite_->setMaxLength(30);
    txtSite_->setMinimumWidth(twipsToPixels(4000));
    // The filter sends this box's keys to siteKey before the box acts on them.
    txtSite_->installEventFilter(this);
    // The code the pick keeps is St_Refno, which settleSite turns into site_ with toInt.
    sitePick_ = PickedCode(txtSite_, PickedCode::namedIn(QStringLiteral("Site_Mst"), QStringLiteral("St_Refno"),
                                                         QStringLiteral("St_Name")));
    top->addWidget(txtSite_);
    top->addStretch();
    // EmpAcCode and Site Code get width 0, yet they hold the account and site that save and
    // showAmount read. Days is shown to QuantityPlaces decimals.
    finish(top, payroll::makeEntryGrid(this, "MsfLvt", Rows,
                                       {{"Sl No.", 1000}, {"Employee Name", 4500}, {"Leave", 500}, {"Narration", 5000},
                                        {"Basic Pay", 1500}, {"Amount", 1500}, {"EmpAcCode", 0}, {"Site Code", 0},
                                        {"SalType", 600}},
                                       Basic),
           Amount, {{Days, QuantityPlaces}});
    // Runs takeSite when the site was typed but not entered, as the header comment describes.
    PendingEntry::of(this)->box(txtSite_, [this] { payroll::guarded([&] { takeSite(); }); });
    // A sheet is known by its date and site and keeps the entry date it was
    // entered on: a loaded sheet's date or site typed over names no sheet
    // loaded, and Save refuses it rather than move the sheet there.
    shown_.keyBoxes({medDate_, txtSite_});
    // The books' report table, for databases made before it was part of every company.
    payroll::guarded([] { Leave::CreateTables(); });
}

ListQuery FrmLeave::GetQuery()
{
    // listKind_ is the list last opened by showList, so a query always matches the pick it will
    // feed.
    switch (listKind_) {
    case Sheets:
        return sheetList(QStringLiteral("Leave Date "), QStringLiteral("Leave_Trn"), QStringLiteral("Lvt"));
    case Sites:
        return siteList();
    case Employees:
        return employeeList(true);
    }
    // Reached only for a listKind_ outside the three kinds, and yields an empty query.
    return {};
}

void FrmLeave::picked(int row)
{
    // A site row gives the code in column 1 and the name in column 0; the sheet for that date and
    // site is then looked up.
    if (listKind_ == Sites) {
        site_ = payroll::wholeNumber(fraList_->cell(row, 1));
        sitePick_.pick(site_, fraList_->cell(row, 0));
        findSheet();
        return;
    }
    // Fills the current line's Name, AccCode, Basic and SalType from the employee row.
    takeEmployee(row, {Name, AccCode, Basic, SalType});
    // The amount shown is the one the save stores: the employee picked
    // (another over the line's, too) on the days already typed.
    if (!showAmountWithinCap(grid_->currentRow() + 1))
        seams::prompt().message(QStringLiteral("Invalid Amount"));
    grid_->setCurrentCell(grid_->currentRow(), Days);
    grid_->setFocus();
}

void FrmLeave::backFromList()
{
    if (listKind_ == Sites) {
        txtSite_->setFocus();
        return;
    }
    grid_->setFocus();
    // With no current row, currentRow() is -1; the max puts the cursor on the first row.
    grid_->setCurrentCell(std::max(grid_->currentRow(), 0), Name);
}

void FrmLeave::deleteSheet(int refNo) { Leave::DeleteSheet(refNo); }
const payroll::SheetTables& FrmLeave::sheetTables() const { return Leave::Sheet; }

// On NotFound, site_ is cleared before the list opens, so a save can never use the site that was
// there before.
bool FrmLeave::settleSite()
{
    const PickedCode::Taken taken = sitePick_.settle();
    if (taken == PickedCode::Taken::NotFound) {
        site_ = 0;
        showList(Sites);
        return false;
    }
    site_ = sitePick_.code().toInt();
    return true;
}

void FrmLeave::takeSite()
{
    // An empty box is left alone; a name no site has opens the list and goes no further.
    if (txtSite_->text().trimmed().isEmpty() || !settleSite())
        return;
    // Opening that sheet would drop the lines the clerk sees.
    if (!showsLines(AccCode))
        findSheet();
}

void FrmLeave::findSheet()
{
    // With no valid date there is no lookup, but the cursor still moves to the first line.
    if (const auto date = payroll::dateIn(medDate_)) {
        // SheetOf returns 0 when the date and site have no sheet, and the screen then stays as it
        // is.
        if (const int found = Leave::SheetOf(*date, site_))
            openFound(found);
    }
    grid_->setCurrentCell(0, Name);
    grid_->setFocus();
}

void FrmLeave::getDetails()
{
    Leave l;
    l.LvtRefNo = session_.number();
    if (l.GetLeave_Trn()) {
        medDate_->setText(payroll::dateText(l.LvtDate));
        entryDate_ = l.LvtEntryDate;
        site_ = l.LvtSite;
        // A site code of 0 or less means no site, so no name is looked up.
        if (site_ > 0)
            sitePick_.pick(site_, GetFieldValue(QStringLiteral("St_Refno"), site_, QStringLiteral("Site_Mst"),
                                                QStringLiteral("St_Name"))
                                      .toString());
    }
    RecordSet r;
    // If the query fails, the header just loaded stays on screen with no lines.
    if (!r.open(Cn(),
                QStringLiteral("SELECT s.*, (SELECT Emp_Name FROM Emp_Mst WHERE Emp_AccCode = s.Lvs_EmpAccCode LIMIT 1) "
                               "AS EmpName FROM Leave_Sub s WHERE Lvs_RefNo = ? ORDER BY Lvs_SlNo"),
                {session_.number()}))
        return;
    int n = 0;
    for (; !r.eof(); r.moveNext()) {
        if (++n >= FlexRows(grid_))
            SetFlexRows(grid_, n + 1);
        SetFlexText(grid_, n, SlNo, QString::number(n));
        SetFlexText(grid_, n, Name, r.text(QStringLiteral("EmpName")));
        SetFlexText(grid_, n, AccCode, r.text(QStringLiteral("Lvs_EmpAccCode")));
        SetFlexText(grid_, n, SiteCode, QString::number(r.number(QStringLiteral("Lvs_Site"))));
        SetFlexText(grid_, n, Basic, r.amount(QStringLiteral("Lvs_Basic")).toString());
        SetFlexText(grid_, n, Days, r.amount(QStringLiteral("Lvs_Leave")).toString());
        SetFlexText(grid_, n, Amount, r.amount(QStringLiteral("Lvs_Amt")).toString());
        SetFlexText(grid_, n, SalType, r.text(QStringLiteral("Lvs_SalType")));
        SetFlexText(grid_, n, Narration, r.text(QStringLiteral("Lvs_narration")));
    }
    // Focus moves to the date only when the sheet had lines.
    if (n > 0)
        medDate_->setFocus();
}

void FrmLeave::showAmount(int row)
{
    // A line without an employee has no amount.
    if (FlexText(grid_, row, AccCode).isEmpty())
        return;
    // The amount comes from the line's basic pay and days together.
    SetFlexText(grid_, row, Amount,
                LeaveAmount(ValD(FlexText(grid_, row, Basic)), ValD(FlexText(grid_, row, Days))).toString());
}

void FrmLeave::nextColumn()
{
    const int r = grid_->currentRow(), c = grid_->currentColumn();
    // From Name, Days or Narration Enter moves right. From Basic, or from SlNo, it goes to Name on
    // the next line.
    if (c >= Name && c < Basic) {
        grid_->setCurrentCell(r, c + 1);
        return;
    }
    // Adds a row once the cursor would come within two rows of the end: with 10 rows, leaving row
    // 7 for row 8 adds one.
    if (r + 1 >= grid_->rowCount() - 2)
        SetFlexRows(grid_, FlexRows(grid_) + 1);
    grid_->setCurrentCell(r + 1, Name);
}

bool FrmLeave::gridKey(int keyCode, bool types)
{
    // row is the cell row; below 1 means no cell is current, and the key is left to the grid.
    const int row = grid_->currentRow() + 1, col = grid_->currentColumn();
    if (row < 1)
        return false;
    switch (keyCode) {
    case vk::Return:
        // Enter on a line with no employee opens the employee list instead of moving on.
        if (col == Name && FlexText(grid_, row, AccCode).isEmpty()) {
            showList(Employees);
            return true;
        }
        // An empty Days cell left by Enter counts as one day, and the amount is worked out at
        // once.
        if (col == Days && FlexText(grid_, row, Days).isEmpty()) {
            SetFlexText(grid_, row, Days, QStringLiteral("1"));
            showAmount(row);
        }
        nextColumn();
        return true;
    case vk::F1:
        if (col == Name) {
            showList(Employees);
        } else if (col == Narration) {
            SetFlexText(grid_, row, SiteCode, QString::number(site_));
            SetFlexText(grid_, row, Narration, txtSite_->text());
        }
        return true;
    case vk::Escape:
        // Escape from the sheet list returns to the date; from the other lists it returns to where
        // that list was opened.
        if (listKind_ == Sheets)
            medDate_->setFocus();
        else
            backFromList();
        return true;
    default:
        return sharedKey(keyCode, types, kEntry, {Narration});
    }
}

bool FrmLeave::siteKey(int keyCode)
{
    switch (keyCode) {
    case vk::Return:
        if (txtSite_->text().trimmed().isEmpty())
            showList(Sites);
        else if (settleSite())
            findSheet();
        return true;
    case vk::F1:
        showList(Sites);
        return true;
    // Up leaves the site box for the date box.
    case vk::Up:
        medDate_->setFocus();
        return true;
    default:
        return false;
    }
}

bool FrmLeave::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = KeyCodeOf(static_cast<QKeyEvent*>(event));
        bool handled = false;
        if (watched == grid_) {
            payroll::guarded([&] { handled = gridKey(key, KeyTypes(static_cast<QKeyEvent*>(event))); });
        } else if (watched == txtSite_) {
            payroll::guarded([&] { handled = siteKey(key); });
        } else if (watched == medDate_ && key == vk::Return) {
            if (payroll::dateIn(medDate_))
                txtSite_->setFocus();
            else
                seams::prompt().message(QStringLiteral("Incorrect Date"));
            handled = true;
        }
        // Keys none of the handlers took go on to the base screen.
        if (handled)
            return true;
    }
    return SheetScreen::eventFilter(watched, event);
}

// The site is cleared along with the pick and its code, so an emptied screen carries no site into
// the next sheet.
void FrmLeave::emptyScreen(int rows)
{
    txtSite_->clear();
    sitePick_.forget();
    site_ = 0;
    SheetScreen::emptyScreen(rows);
}

void FrmLeave::cmdSave()
{
    // sheetDate returns nothing for a date it refuses, and the save stops there.
    const auto date = sheetDate();
    if (!date)
        return;
    // A site name no site has opens the list instead of saving.
    if (!settleSite())
        return;
    // A box with no site settles without a code, which leaves site_ at 0.
    if (site_ <= 0) {
        seams::prompt().message(Leave::NoSiteText);
        txtSite_->setFocus();
        return;
    }
    // The lines shown go under the date and site shown, which another sheet may not hold.
    if (Leave::SheetHeldByAnother(Cn(), *date, site_, session_.number())) {
        seams::prompt().message(Leave::SheetTaken(*date, txtSite_->text()));
        txtSite_->setFocus();
        return;
    }
    // Stops a second save from starting while one is under way.
    if (saving_)
        return;
    if (!linesWithinCap({Days, Basic, Amount}))
        return;
    // No write means the save is not allowed in the present mode, and nothing is written.
    const auto write = admitSave();
    if (!write)
        return;
    // Only the lines that sheetLines returns are saved; with none, nothing is written.
    const GridLines shown = sheetLines(AccCode, Name);
    if (shown.empty())
        return;
    saving_ = true;
    // saving_ is cleared however the save ends, a thrown error included.
    const auto done = qScopeGuard([this] { saving_ = false; });
    const bool addNew = write->addNew();
    Leave l;
    // A new sheet, or one loaded with no valid entry date, takes the sheet date; otherwise the
    // loaded entry date is kept.
    l.LvtEntryDate = addNew || !entryDate_.isValid() ? *date : entryDate_;
    l.LvtBranch = BranchCode;
    l.LvtDate = *date;
    l.LvtRefNo = write->number;
    l.LvtSite = site_;
    std::vector<LeaveLine> lines;
    for (const int i : shown.rows)
        lines.push_back({FlexText(grid_, i, AccCode).trimmed(), ValD(FlexText(grid_, i, Days)),
                         ValD(FlexText(grid_, i, Basic)), FlexText(grid_, i, SalType).trimmed(),
                         FlexText(grid_, i, Narration).trimmed(), FlexText(grid_, i, Name).trimmed()});
    // Every line goes in one SaveSheet call, in the order sheetLines listed them.
    saveShown(addNew, [&] { l.SaveSheet(addNew, lines); });
}

}  // namespace kovra
