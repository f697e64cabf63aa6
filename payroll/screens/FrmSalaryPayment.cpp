/*
 * Salary payment screen on the PaymentScreen grid: each row pays one employee for the month and
 * year in the boxes, its amount proposed from the net payable of a pay run, and its last columns
 * show the balance the save would leave. payRuns_ holds per row the run picked and the run paid
 * from, and balancesWithout_ caches each employee's balance without the payment in hand; clearGrid
 * empties both. A pick from the pay records fills a row, while a pick of a saved payment loads it
 * through loadPayment with loading_ set so followMonth does not work its lines out again. Save
 * checks every line in admitLines before saveDocument turns the rows into SalaryLine values
 * through lineAt.
 */
#include "FrmSalaryPayment.h"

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
#include <QScopeGuard>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace kovra {

using namespace payroll;

namespace {

// The cash or bank proposed for each row picked from the pay records.
const QString kCash = QStringLiteral("CASH IN HAND");

}  // namespace

// The columns follow the Col enum's order; the zero-width ones are hidden and carry what lineAt
// reads.
FrmSalaryPayment::FrmSalaryPayment(QWidget* parent)
    : PaymentScreen({"FrmSalaryPayment", "Salary Payment", "SALARY PAYMENT", "MsfSalPay",
                     {{"No.", 800}, {"Employee Name", 4500}, {"Month", 1000}, {"Year", 1000}, {"Date", 1200},
                      {"Cash / Bank", 2300}, {"Amount", 1500}, {"C/R", 500}, {"EmpCode", 0}, {"SiteName", 0},
                      {"CatCode", 0}, {"TotSal", 0}, {"OpSal", 1200}},
                     {Amount, EmpCode},
                     "CMDCLOSE",
                     true,
                     SavedPayments,
                     "Delete the Salary (Y/N",
                     "Salary",
                     {Amount, TotSal, OpSal},
                     false,
                     {Side}},
                    parent)
{
    // A line is of the payment's month and year: the grid follows them as
    // they are typed, each line's net payable worked out again for them.
    for (QLineEdit* box : {txtMonth_, txtYear_})
        connect(box, &QLineEdit::textChanged, this, [this] { guarded([this] { followMonth(); }); });
}

FrmSalaryPayment::~FrmSalaryPayment() = default;

ListQuery FrmSalaryPayment::GetQuery()
{
    const Dialect d = Cn().dialect();
    // The search text is matched as a prefix.
    const QVariant search = LikePrefix(fraList_->searchText.trimmed());
    switch (listKind_) {
    case PayRecords:
        // Bound in order to the LIKE, the month box and the year box; listPicked reads Ps_Site,
        // Ps_EmpCode and Ps_Refno from columns 2 to 4.
        return {QStringLiteral("SELECT Ps_Code AS \"Employee Name\", Ps_Month AS \"Month\", Ps_Site, Ps_EmpCode, Ps_Refno "
                               "FROM Pay_Sub WHERE ")
                    + d.likeNoCase(QStringLiteral("Ps_Code"))
                    + QStringLiteral(" AND Ps_Month = ? AND Ps_Year = ? ORDER BY Ps_Code, Ps_Refno, Ps_P_Refno"),
                {search, txtMonth_->text().trimmed(), txtYear_->text().trimmed()}};
    case SavedPayments:
        // listPicked reads St_Refno from column 2.
        return {QStringLiteral("SELECT St_Month AS \"Month\", %1 AS \"Date\", St_Refno FROM Sal_Trn WHERE ")
                        .arg(listedDate(QStringLiteral("St_Date")))
                    + d.likeNoCase(QStringLiteral("St_Month")) + QStringLiteral(" ORDER BY St_Date, St_Refno"),
                {search}};
    case Descriptions:
        return {QStringLiteral("SELECT Dm_Name AS \"Name\", Dm_Code FROM Desc_Mst WHERE ") + d.likeNoCase(QStringLiteral("Dm_Name"))
                    + QStringLiteral(" ORDER BY Dm_Name"),
                {search}};
    }
    // An unknown list kind gives an empty query.
    return {};
}

void FrmSalaryPayment::openPayRecords(bool withMonth)
{
    // With the month the Month column is shown; without it the Ps_Refno column is shown instead.
    if (withMonth)
        openList(PayRecords, {3800, 2500, 0, 0, 0}, 6600);
    else
        openList(PayRecords, {3800, 0, 0, 0, 2500}, 6600);
}

void FrmSalaryPayment::dateEnter()
{
    // Enter on the date does nothing while deleting.
    if (session_.is(VoucherMode::Delete))
        return;
    if (takeDate())
        medJourDate_->setFocus();
}

void FrmSalaryPayment::journalKey()
{
    // Grid rows are one below flex rows, so r + 1 is the current line; with no current row the
    // first line is used.
    muster_->numberRows();
    const int r = std::max(grid_->currentRow(), 0);
    SetFlexText(grid_, r + 1, Side, QStringLiteral("C"));
    grid_->setCurrentCell(r, Name);
    grid_->setFocus();
}

void FrmSalaryPayment::clearGrid()
{
    // The per-row runs and cached balances belong to the rows just cleared.
    PaymentScreen::clearGrid();
    payRuns_.clear();
    balancesWithout_.clear();
}

FrmSalaryPayment::RowRun& FrmSalaryPayment::payRun(int row)
{
    // Grows on demand; rows never reached hold runs of 0.
    if (row >= int(payRuns_.size()))
        payRuns_.resize(row + 1);
    return payRuns_[row];
}

void FrmSalaryPayment::followRun(int row)
{
    RowRun& run = payRun(row);
    // The run paid from is worked out again from the run picked, the row's employee and the boxes'
    // month and year.
    run.paid = payRunOfMonth(run.picked, wholeNumber(FlexText(grid_, row, EmpCode)), txtMonth_->text(), txtYear_->text());
}

bool FrmSalaryPayment::gridKey(QKeyEvent* e, int key, int row, int col)
{
    // A row without an employee is removed by Delete and the rows below move
    // up: their pay runs move with them.
    if (key == vk::Delete && FlexText(grid_, row, Name).trimmed().isEmpty() && row < int(payRuns_.size()))
        payRuns_.erase(payRuns_.begin() + row);
    // Whatever the key changed, the balances shown follow.
    const auto balancesAfter = qScopeGuard([this] { showBalances(); });
    if (commonKey(key, row, col))
        return true;
    if (col == CashBank) {
        // A row that is not open takes no typing in the cash/bank, date or amount columns.
        if (!muster_->rowOpen(row))
            return true;
        appendText(row, col, key, true);
    } else if (col == Date || col == Amount) {
        if (!muster_->rowOpen(row))
            return true;
        typeAmount(e, row, col, key, true);
    } else if (col == Side) {
        typeSide(row, col, key);
    }
    switch (key) {
    case vk::Return:
        switch (col) {
        case Name:
            // Enter on an empty name while adding opens the pay records with their month column.
            if (session_.is(VoucherMode::Add) && FlexText(grid_, row, Name).isEmpty())
                openPayRecords(true);
            else
                nextColumn(row, col);
            break;
        case Month: case Year: case CashBank:
            nextColumn(row, col);
            break;
        case Date:
            // Leaving the date proposes the net payable as the amount.
            showNetPayable(row);
            nextColumn(row, col);
            break;
        case Amount:
            // The typed amount is shown reformatted.
            SetFlexText(grid_, row, col, FormatAmount(ValD(FlexText(grid_, row, col))));
            nextColumn(row, col);
            break;
        case Side:
            // Enter on C/R adds a row if needed and moves on; see updateBalance.
            updateBalance(row);
            break;
        default:
            break;
        }
        return true;
    case vk::F1:
        if (col == Name)
            openPayRecords(false);
        else if (col == CashBank)
            openList(Descriptions, {6000, 0}, 6600);
        return true;
    case vk::Back:
        // Backspace edits only the columns from Month to EmpCode.
        if (col >= Month && col <= EmpCode)
            FlexBackspace(grid_, row, col);
        return true;
    // Arrow keys are left to the grid.
    case vk::Left: case vk::Up: case vk::Right: case vk::Down:
        return false;
    default:
        return true;  // keys never reach the cells directly
    }
}

void FrmSalaryPayment::followMonth()
{
    // Set while a stored payment is loading, whose lines are shown as stored.
    if (loading_)
        return;
    // Each line's pay record is the employee's own of the month typed: a
    // run picked under another month is none of its.
    for (const int r : lines().rows) {
        followRun(r);
        // Only TotSal follows the month; an amount already typed stays.
        SetFlexText(grid_, r, TotSal,
                    FormatAmount(netPayable(payRun(r).paid, wholeNumber(FlexText(grid_, r, EmpCode)), txtMonth_->text(),
                                            txtYear_->text())
                                     .net));
    }
    showBalances();
}

void FrmSalaryPayment::showNetPayable(int row)
{
    followRun(row);
    const SalaryPayable p =
        netPayable(payRun(row).paid, wholeNumber(FlexText(grid_, row, EmpCode)), txtMonth_->text(), txtYear_->text());
    // Amount and TotSal both get the net payable.
    SetFlexText(grid_, row, Amount, FormatAmount(p.net));
    SetFlexText(grid_, row, TotSal, FormatAmount(p.net));
}

SalaryLine FrmSalaryPayment::lineAt(int r) const
{
    SalaryLine l;
    l.code = FlexText(grid_, r, Name);
    // Through ValD so the year is stored in its numeric form.
    l.year = ValD(FlexText(grid_, r, Year)).toString();
    // A date that does not parse gives an invalid QDate; admitLines refuses such lines before a
    // save.
    l.srDate = QDate::fromString(FlexText(grid_, r, Date).trimmed(), QStringLiteral("dd/MM/yyyy"));
    l.acCd = FlexText(grid_, r, CashBank);
    l.paid = ValD(FlexText(grid_, r, Amount));
    l.empCode = wholeNumber(FlexText(grid_, r, EmpCode));
    l.site = FlexText(grid_, r, SiteName);
    l.catCode = wholeNumber(FlexText(grid_, r, CatCode));
    l.totSal = ValD(FlexText(grid_, r, TotSal));
    // Rows without a run entry are paid from run 0.
    l.payRun = r < int(payRuns_.size()) ? payRuns_[r].paid : 0;
    return l;
}

void FrmSalaryPayment::showBalances()
{
    const std::vector<int> rows = lines().rows;
    std::vector<SalaryLine> shown;
    for (const int r : rows)
        shown.push_back(lineAt(r));
    // The effects are summed per employee, so two lines of one employee both show the balance
    // after both.
    const std::map<int, Decimal> effects = salaryEffects(shown);
    const auto date = dateIn(medDate_);
    // A month number of 0 is shown as an empty Month cell.
    const QString month = QString::number(payrollMonthNumber(txtMonth_->text(), date.value_or(QDate())));
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = rows[i], emp = shown[i].empCode;
        SetFlexText(grid_, r, Month, month == u"0" ? QString() : month);
        SetFlexText(grid_, r, Year, txtYear_->text().trimmed());
        auto known = balancesWithout_.find(emp);
        // Each employee's balance is read once and cached until the grid is cleared or a payment
        // is loaded.
        if (known == balancesWithout_.end())
            known = balancesWithout_.emplace(emp, balanceWithout(session_.number(), emp)).first;
        const Decimal after = known->second + effects.at(emp);
        SetFlexText(grid_, r, OpSal, FormatAmount(after));
        SetFlexText(grid_, r, Side, salarySide(after).left(1));
    }
}

void FrmSalaryPayment::updateBalance(int row)
{
    // Enter on the last row adds a numbered row below it.
    if (row == FlexRows(grid_) - 1) {
        SetFlexRows(grid_, FlexRows(grid_) + 1);
        SetFlexText(grid_, row + 1, No, QString::number(row + 1));
    }
    showBalances();
    // The move happens only from a filled cell; the row current after it,
    // the same row when there was none, gets "C".
    int current = row;
    if (!FlexText(grid_, row, Side).isEmpty()) {
        muster_->moveTo(row + 1, Name);
        current = row + 1;
    }
    SetFlexText(grid_, current, Side, QStringLiteral("C"));
}

void FrmSalaryPayment::listPicked(int listRow)
{
    hideList();
    // The flex row of the current grid row.
    const int row = grid_->currentRow() + 1;
    switch (listKind_) {
    case PayRecords: {
        SetFlexText(grid_, row, No, QString::number(row));
        SetFlexText(grid_, row, Name, fraList_->cell(listRow, 0));
        SetFlexText(grid_, row, Date, medDate_->text());
        SetFlexText(grid_, row, CashBank, kCash);
        const int emp = wholeNumber(fraList_->cell(listRow, 3));
        SetFlexText(grid_, row, EmpCode, QString::number(emp));
        SetFlexText(grid_, row, SiteName, fraList_->cell(listRow, 2));
        // The run picked is Ps_Refno; the run paid from stays 0 until showNetPayable works it out.
        payRun(row) = {wholeNumber(fraList_->cell(listRow, 4)), 0};
        SetFlexText(grid_, row, CatCode, QString::number(employeeCategory(emp)));
        // The row is whole from the pick: its amount proposed, whatever keys
        // or clicks follow before Save.
        showNetPayable(row);
        showBalances();
        grid_->setCurrentCell(row - 1, Month);
        grid_->setFocus();
        break;
    }
    case SavedPayments: {
        // The payment's lines are shown as stored, not worked out again for its month.
        loading_ = true;
        // loading_ is cleared on leaving this case, after loadPayment has run.
        const auto loaded = qScopeGuard([this] { loading_ = false; });
        txtMonth_->setText(fraList_->cell(listRow, 0));
        // openDocument takes the payment by its St_Refno and loads it through loadPayment.
        openDocument(wholeNumber(fraList_->cell(listRow, 2)), Salary::Payment, [this] { loadPayment(); });
        if (session_.is(VoucherMode::Modify))
            medDate_->setFocus();
        else
            cmdSave_->setFocus();
        break;
    }
    case Descriptions:
        SetFlexText(grid_, row, CashBank, fraList_->cell(listRow, 0));
        grid_->setCurrentCell(row - 1, Amount);
        grid_->setFocus();
        break;
    default:
        break;
    }
}

void FrmSalaryPayment::loadPayment()
{
    const auto payment = Salary::LoadPayment(session_.number());
    if (!payment) {
        seams::prompt().message(QStringLiteral("Invalid Salary "));
        return;
    }
    // The cached balances were of the payment in hand before this one.
    balancesWithout_.clear();
    medDate_->setText(dateText(payment->date));
    txtYear_->setText(payment->year);
    int i = 0;
    for (const SalaryLine& l : payment->lines) {
        // Lines start at row 1, and the grid keeps a spare row after the last line.
        if (++i >= FlexRows(grid_) - 1)
            SetFlexRows(grid_, FlexRows(grid_) + 1);
        SetFlexText(grid_, i, No, QString::number(i));
        SetFlexText(grid_, i, Name, l.code);
        SetFlexText(grid_, i, Date, l.srDate.isValid() ? dateText(l.srDate) : QString());
        SetFlexText(grid_, i, CashBank, l.acCd);
        SetFlexText(grid_, i, Amount, plain(l.paid));
        SetFlexText(grid_, i, EmpCode, QString::number(l.empCode));
        SetFlexText(grid_, i, SiteName, l.site);
        SetFlexText(grid_, i, CatCode, QString::number(l.catCode));
        SetFlexText(grid_, i, TotSal, plain(l.totSal));
        payRun(i) = {l.payRun, l.payRun};  // the run the line was paid from
    }
    showBalances();
}

bool FrmSalaryPayment::admitLines(const std::vector<int>& rows)
{
    // The line's limits as the save applies them, told before it: what the
    // grid shows is what is stored, or nothing is.
    int no = 0;
    for (const int r : rows) {
        // A date typed that is none would be stored as no date at all.
        if (const QString date = FlexText(grid_, r, Date).trimmed();
            !date.isEmpty() && !QDate::fromString(date, QStringLiteral("dd/MM/yyyy")).isValid()) {
            seams::prompt().message(QStringLiteral("Line %1 (%2): its date %3 is no date; type it as dd/mm/yyyy. Nothing was saved.")
                                        .arg(no + 1)
                                        .arg(FlexText(grid_, r, Name).trimmed(), date),
                                    {}, MsgIcon::Critical);
            // Flex row r is grid row r - 1.
            grid_->setCurrentCell(r - 1, Date);
            grid_->setFocus();
            return false;
        }
        // Lines are numbered in the order checked, from 1; the first refusal stops the save.
        const QString refusal = salaryLineRefusal(session_.number(), ++no, lineAt(r), txtMonth_->text(), txtYear_->text());
        if (!refusal.isEmpty()) {
            seams::prompt().message(refusal, {}, MsgIcon::Critical);
            grid_->setCurrentCell(r - 1, Name);
            grid_->setFocus();
            return false;
        }
    }
    return true;
}

bool FrmSalaryPayment::saveDocument(int refNo, const QDate& date, const std::vector<int>& rows)
{
    std::vector<SalaryLine> lines;
    for (const int r : rows)
        lines.push_back(lineAt(r));
    // The Salary object is made on the first save and kept for later ones.
    if (!salary_)
        salary_ = std::make_unique<Salary>();
    // The save counts as done when SavePayment returns a value.
    return salary_->SavePayment(refNo, date, txtYear_->text(), txtMonth_->text(), lines).has_value();
}

void FrmSalaryPayment::deleteDocument(int refNo) { Salary::DeletePayment(refNo); }

bool FrmSalaryPayment::writeReport(const QDate& date, const QString& year, const QString& month)
{
    return Salary::WriteReport(date, year, month);
}

}  // namespace kovra
