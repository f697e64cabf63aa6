#include "FinalAccounts.h"

#include "Acc.h"
#include "BookQueries.h"
#include "Database.h"
#include "LoginState.h"
#include "User.h"

#include <QSqlQuery>
#include <algorithm>
#include <map>

namespace kovra::books {

namespace {

// The statements are always the head office's.
const int kBranch = 1;
const int kStockClass = 4;

using Head = LedgerHead;

bool isTrading(const QString& code)
{
    return (code.startsWith(u'3') && !code.startsWith(QLatin1String("340"))) || code.startsWith(u'5');
}
bool isProfitLoss(const QString& code) { return code.startsWith(QLatin1String("340")) || code.startsWith(u'4'); }
bool isRevenue(const QString& code) { return code.startsWith(u'3') || code.startsWith(u'4') || code.startsWith(u'5'); }
bool isBalanceSheet(const QString& code) { return code.startsWith(u'1') || code.startsWith(u'2'); }

// Balances of every ledger, debit positive: the period's movement, or the
// closing at the end of the period (openings and everything posted up to it).
class Balances {
public:
    Balances(const QDate& from, const QDate& to) : all_(Acc::GetPeriodBalances(from, to, kBranch)) {}
    Decimal movement(const QString& code) const
    {
        const auto it = all_.find(code);
        return it == all_.end() ? Decimal() : it->second.periodDr - it->second.periodCr;
    }
    Decimal closing(const QString& code) const
    {
        const auto it = all_.find(code);
        return it == all_.end() ? Decimal() : it->second.closing();
    }

private:
    std::map<QString, LedgerBalance> all_;
};

// The stock recorded for exactly `date`: of one class, or of every class of
// "Class_Mst" when clCode is empty.
Decimal stockOn(const QDate& date, std::optional<int> clCode)
{
    // No stock is held before the first day a date box takes (the day
    // before 01/01/0001 is no date a server reads).
    if (date < QDate(1, 1, 1))
        return {};
    QSqlQuery q = clCode
        ? Cn().exec(QStringLiteral("SELECT Cl_Stk FROM Cls_Stk WHERE Cl_Date = ? AND Cl_Code = ?"), {date, *clCode})
        : Cn().exec(QStringLiteral("SELECT CAST(COALESCE(SUM(s.Cl_Stk), 0) AS BIGINT) FROM Cls_Stk s "
                                   "JOIN Class_Mst c ON c.Cls_Code = s.Cl_Code WHERE s.Cl_Date = ?"),
                    {date});
    return q.next() ? Decimal::fromDb(q.value(0)) : Decimal();
}

}  // namespace

// ---- the shared part ---------------------------------------------------

Decimal FinalStatement::GetCLStr(int clCode, const QDate& toDate) { return stockOn(toDate, clCode); }

Decimal FinalStatement::GetOpStr(int clCode, const QDate& frmDate) { return stockOn(frmDate.addDays(-1), clCode); }

void FinalStatement::InitCols()
{
    colLeftName = 0;
    colLeftAmount = 1;
    colRightName = 2;
    colRightAmount = 3;
}

void FinalStatement::prepare(BookGrid& grid, bool balanceSheet, const QString& action, const QDate& from,
                             const std::optional<QDate>& to)
{
    const QString format = QStringLiteral("dd/MM/yyyy");
    CurrentUser().UserActivity(action, from.toString(format), to ? QVariant(to->toString(format)) : QVariant());
    LeftRow = RightRow = 1;
    lines_.clear();
    InitCols();
    grid.layOut({.format = balanceSheet ? QStringLiteral("<LIABILITIES|<Amount(Rs.)|<ASSESTS|>Amount(Rs.)")
                                        : QStringLiteral("<Expense |<Amount(Rs.)|<Income|>Amount(Rs.)"),
                 .cols = 4,
                 .widths = {3500, 2000, 3500, 2000},
                 .headingAligns = {{colRightAmount, BookGrid::Align::Right}, {colLeftAmount, BookGrid::Align::Right}},
                 .wordWrap = false});
}

FinalStatement::Line& FinalStatement::line(int row)
{
    if (size_t(row) > lines_.size())
        lines_.resize(size_t(row));
    return lines_[size_t(row) - 1];
}

void FinalStatement::WrtLeft(const QString& name, const Amount& amount)
{
    Line& l = line(LeftRow++);
    l.leftName = name;
    l.leftAmount = amount;
}

void FinalStatement::WrtRight(const QString& name, const Amount& amount)
{
    Line& l = line(RightRow++);
    l.rightName = name;
    l.rightAmount = amount;
}

void FinalStatement::WrtBoth(const QString& text0, const Amount& amount1, const QString& text2,
                             const Amount& amount3)
{
    const int row = std::max(LeftRow, RightRow);
    Line& l = line(row);
    l = {text0, text2, amount1, amount3, marked(text0, text2)};
    LeftRow = RightRow = row + 1;
}

void FinalStatement::finish(BookGrid& grid)
{
    // The statement was built whole before the grid changes; it is as long as it needs.
    grid.beginUpdate();
    const QColor green(0, 255, 0);
    const Line none;
    for (int i = 0; i < LeftRow; ++i) {
        const Line& l = size_t(i) < lines_.size() ? lines_[size_t(i)] : none;
        const int r = grid.lineRow();
        grid.setText(r, colLeftName, l.leftName);
        grid.setAmount(r, colLeftAmount, l.leftAmount ? &*l.leftAmount : nullptr);
        grid.setText(r, colRightName, l.rightName);
        grid.setAmount(r, colRightAmount, l.rightAmount ? &*l.rightAmount : nullptr);
        if (l.green)
            for (int c : {colLeftName, colLeftAmount, colRightName, colRightAmount})
                grid.setCellColor(r, c, green);
    }
    grid.endUpdate();
}

// ---- trading account ---------------------------------------------------

bool Trading::marked(const QString& text0, const QString& text2) const
{
    return text0 == u"GROSS PROFIT" || text2 == u"GROSS LOSS";
}

bool Trading::TradingAccount(BookGrid& flxName, const QDate& rptFromDate, const QDate& rptToDate, int brnchCd)
{
    Q_UNUSED(brnchCd);
    // Everything is read first, so that a failing query leaves the grid as it was.
    const Decimal closingStock = GetCLStr(kStockClass, rptToDate);
    const Decimal openingStock = GetOpStr(kStockClass, rptFromDate);
    const std::vector<Head> heads = ledgerHeadsByName();
    const Balances balances(rptFromDate, rptToDate);

    prepare(flxName, false, QStringLiteral("Trading Account"), rptFromDate, rptToDate);
    const bool hasOpening = openingStock > Decimal(), hasClosing = closingStock > Decimal();
    if (hasOpening || hasClosing)
        WrtBoth(hasOpening ? QStringLiteral("OPENING STOCK") : QString(), hasOpening ? Amount(openingStock) : Amount(),
                hasClosing ? QStringLiteral("CLOSING STOCK") : QString(), hasClosing ? Amount(closingStock) : Amount());

    // Each head stands on the side of its balance, as the profit and loss
    // account's gross figure nets it.
    Decimal expense = hasOpening ? openingStock : Decimal();
    Decimal income = hasClosing ? closingStock : Decimal();
    for (const Head& h : heads) {
        if (!isTrading(h.code))
            continue;
        const Decimal b = balances.movement(h.code);
        if (b > Decimal()) {
            expense += b;
            WrtLeft(h.name, b);
        } else if (b < Decimal()) {
            income += -b;
            WrtRight(h.name, -b);
        }
    }

    const Decimal gross = income - expense;
    Decimal total;
    if (gross >= Decimal()) {
        WrtBoth(QStringLiteral("GROSS PROFIT"), gross, {}, {});
        total = income;
    } else {
        WrtBoth({}, {}, QStringLiteral("GROSS LOSS"), -gross);
        total = expense;
    }
    WrtBoth({}, total, {}, total);
    finish(flxName);
    return true;
}

// ---- profit and loss account --------------------------------------------

bool ProfitLoss::marked(const QString& text0, const QString& text2) const
{
    return text0 == u"NET PROFIT" || text2 == u"NET LOSS";
}

bool ProfitLoss::ProfitLossAccount(BookGrid& flxName, const QDate& rptFromDate, const QDate& rptToDate, int brnchCd)
{
    Q_UNUSED(brnchCd);
    const Decimal closingStock = GetCLStr(kStockClass, rptToDate);
    const Decimal openingStock = GetOpStr(kStockClass, rptFromDate);
    const std::vector<Head> heads = ledgerHeadsByName();
    const Balances balances(rptFromDate, rptToDate);

    prepare(flxName, false, QStringLiteral("Profit and Loss Account"), rptFromDate, rptToDate);
    Decimal credit = closingStock, debit = openingStock > Decimal() ? openingStock : Decimal();
    for (const Head& h : heads) {
        if (!isTrading(h.code))
            continue;
        const Decimal b = balances.movement(h.code);
        if (b > Decimal())
            debit += b;
        else
            credit += -b;
    }
    const Decimal gross = credit - debit;
    Decimal income, expense;
    if (gross > Decimal()) {
        WrtRight(QStringLiteral("GROSS PROFIT"), gross);
        income = gross;
    } else {
        WrtLeft(QStringLiteral("GROSS LOSS"), -gross);
        expense = -gross;
    }

    for (const Head& h : heads) {
        if (!isProfitLoss(h.code))
            continue;
        const Decimal b = balances.movement(h.code);
        if (b > Decimal()) {
            WrtLeft(h.name, b);
            expense += b;
        } else if (b < Decimal()) {
            WrtRight(h.name, -b);
            income += -b;
        }
    }

    const Decimal net = income - expense;
    Decimal total;
    if (net >= Decimal()) {
        WrtBoth(QStringLiteral("NET PROFIT"), net, {}, {});
        total = income;
    } else {
        WrtBoth({}, {}, QStringLiteral("NET LOSS"), -net);
        total = expense;
    }
    WrtBoth({}, total, {}, total);
    finish(flxName);
    return true;
}

// ---- balance sheet ------------------------------------------------------

bool BalanceSheet::BalanceSheetAson(BookGrid& flxName, const QDate& rptFromDate, const QDate& rptToDate, int brnchCd)
{
    Q_UNUSED(rptToDate);
    Q_UNUSED(brnchCd);
    return sheet(flxName, rptFromDate, rptFromDate, true);
}

bool BalanceSheet::BalanceSheetPeriodical(BookGrid& flxName, const QDate& rptFromDate, const QDate& rptToDate,
                                          int brnchCd)
{
    Q_UNUSED(brnchCd);
    return sheet(flxName, rptFromDate, rptToDate, false);
}

bool BalanceSheet::sheet(BookGrid& grid, const QDate& from, const QDate& to, bool asOn)
{
    // As on a date: closings, and the stock of class 4 brought into the year
    // and held on the date, so that its net figure is the profit and loss
    // account's from the year's first day to that date. For a period:
    // movements and the stock of every class, brought in and carried out.
    const Decimal closingStock = asOn ? GetCLStr(kStockClass, to) : Decimal();
    const Decimal stockIn = asOn ? GetOpStr(kStockClass, FinYearFrom) : stockOn(from.addDays(-1), std::nullopt);
    const Decimal stockOut = asOn ? closingStock : stockOn(to, std::nullopt);
    std::vector<Head> heads = ledgerHeadsByName();
    // A closing is the same sum however it is split into opening and period;
    // as on a date the period starts on its month's first day, so the totals
    // are read by whole months as for the trial balance, not day by day.
    const Balances balances(asOn ? QDate(to.year(), to.month(), 1) : from, to);
    auto balance = [&](const QString& code) { return asOn ? balances.closing(code) : balances.movement(code); };

    if (asOn)
        prepare(grid, true, QStringLiteral("BalanceSheetAson"), from, std::nullopt);
    else
        prepare(grid, true, QStringLiteral("Balance Sheet"), from, to);

    Decimal credit = stockOut, debit = stockIn;
    for (const Head& h : heads) {
        if (!isRevenue(h.code))
            continue;
        const Decimal b = balance(h.code);
        if (b > Decimal())
            debit += b;
        else
            credit += -b;
    }
    const Decimal net = credit - debit;
    Decimal left, right;
    if (net > Decimal()) {
        WrtLeft(QStringLiteral("NET PROFIT"), net);
        left = net;
    } else {
        WrtRight(QStringLiteral("NET LOSS"), -net);
        right = -net;
    }

    std::stable_sort(heads.begin(), heads.end(), [](const Head& a, const Head& b) { return a.code > b.code; });
    for (const Head& h : heads) {
        if (!isBalanceSheet(h.code))
            continue;
        const Decimal b = balance(h.code);
        if (b < Decimal()) {
            WrtLeft(h.name, -b);
            left += -b;
        } else if (b > Decimal()) {
            WrtRight(h.name, b);
            right += b;
        }
    }
    if (asOn && closingStock > Decimal()) {
        WrtBoth({}, {}, QStringLiteral("CLOSING STOCK"), closingStock);
        right += closingStock;
    }
    const Decimal difference = left - right;
    if (difference > Decimal())
        WrtBoth({}, {}, QStringLiteral("BALANCE"), difference);
    else if (difference < Decimal())
        WrtBoth(QStringLiteral("BALANCE"), -difference, {}, {});
    const Decimal total = std::max(left, right);
    WrtBoth({}, total, {}, total);
    finish(grid);
    return true;
}

}  // namespace kovra::books
