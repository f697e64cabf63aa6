/*
 * Fills the receipts and payments grid in one of two forms. Each public builder first reads every
 * balance (the ledger heads and one or two grouped balance maps) and only then touches the grid.
 * Then prepare lays out the grid and resets the serial number and both totals. Line,
 * receiptOrPayment and paymentOrReceipt append lines and add to creditTotal_ and debitTotal_.
 * closingLines evens the two sides and writes the total. The grid update that prepare begins is
 * ended by the builder, after closingLines, so these steps must run in that order on one Trial.
 */
#include "ReceiptsPayments.h"

#include "Acc.h"
#include "BookQueries.h"
#include "LoginState.h"

#include <map>

namespace kovra::books {

namespace {

using BalanceMap = std::map<QString, LedgerBalance>;

const LedgerBalance& balanceOf(const BalanceMap& all, const QString& code)
{
    // A code missing from the map gets this default-constructed balance, so the returned reference
    // stays valid whatever code is asked for.
    static const LedgerBalance none{};
    const auto it = all.find(code);
    return it == all.end() ? none : it->second;
}

bool isBank(const QString& code) { return code.startsWith(QLatin1String("138")); }
bool isCash(const QString& code) { return code.startsWith(QLatin1String("137")); }

}  // namespace

void Trial::InitCols()
{
    colSlNo = 0;
    colSpace1 = 1;
    colParticulars = 2;
    colSpace2 = 3;
    colCredit = 4;
    colSpace3 = 5;
    colDebit = 6;
    colClBal = 7;
    colAcCode = 8;
}

void Trial::prepare(BookGrid& grid)
{
    // The caller ends the update once its lines are written.
    grid.beginUpdate();
    InitCols();
    // Column 7 (colClBal) is not in the list and keeps -1. Width 0 hides the spacers and the code
    // column.
    std::vector<int> widths(size_t(colAcCode) + 1, -1);
    const std::pair<int, int> set[] = {{colSlNo, 1500},  {colSpace1, 0}, {colParticulars, 4000}, {colSpace2, 0},
                                       {colCredit, 2000}, {colSpace3, 0}, {colDebit, 2000},      {colAcCode, 0}};
    for (const auto& [col, twips] : set)
        widths[size_t(col)] = twips;
    grid.layOut({.format = QStringLiteral("<Sl No |< |< Particulars |> |>Credit |> |>Debit"),
                 .cols = 9,
                 .widths = widths,
                 .headingAligns = {},
                 .wordWrap = true});
    // Reset here so that a second run on the same Trial neither continues the numbering nor adds
    // to the old totals.
    serial_ = 0;
    creditTotal_ = debitTotal_ = Decimal();
}

void Trial::WrtToFlex(const QString& wtSlno, const QString& wtPartiCulars, const QString& wtCredit,
                      const QString& wtDebit, BookGrid& flxNm, const QString& wtAcCode, const QString& wtClBal)
{
    // WrtToFlex writes into the grid's line row; line then relies on that being the last row.
    const int r = flxNm.lineRow();
    const std::pair<int, const QString*> cells[] = {{colSlNo, &wtSlno},   {colParticulars, &wtPartiCulars},
                                                    {colCredit, &wtCredit}, {colDebit, &wtDebit},
                                                    {colClBal, &wtClBal}, {colAcCode, &wtAcCode}};
    for (const auto& [col, t] : cells)
        flxNm.setText(r, col, *t);
    // Word wrap is on, so the row height follows the length of the particulars.
    flxNm.fitRowHeight(r, colParticulars, int(wtPartiCulars.length()));
}

void Trial::line(BookGrid& grid, const QString& particulars, const Decimal* credit, const Decimal* debit,
                 const QString& code, bool numbered)
{
    // Only numbered lines advance the serial; the difference and total lines are written without a
    // number. Amounts are set afterwards as typed values on the last row, and a null pointer
    // leaves that cell empty.
    WrtToFlex(numbered ? QString::number(++serial_) : QString(), particulars, {}, {}, grid, code);
    const int r = grid.rows() - 1;
    if (credit)
        grid.setAmount(r, colCredit, *credit);
    if (debit)
        grid.setAmount(r, colDebit, *debit);
}

void Trial::receiptOrPayment(BookGrid& grid, const QString& particulars, const Decimal& balance, const QString& code)
{
    // A positive balance is a receipt (credit column). Zero or a negative balance becomes a
    // payment of its negation; -500, for example, writes 500 as a debit, and zero writes a payment
    // of 0.
    if (balance > Decimal()) {
        creditTotal_ += balance;
        line(grid, particulars, &balance, nullptr, code);
    } else {
        const Decimal payment = -balance;
        debitTotal_ += payment;
        line(grid, particulars, nullptr, &payment, code);
    }
}

void Trial::paymentOrReceipt(BookGrid& grid, const QString& particulars, const Decimal& balance, const QString& code)
{
    // The mirror of receiptOrPayment: 500 is a payment (debit), and -500 is a receipt of 500.
    if (balance > Decimal()) {
        debitTotal_ += balance;
        line(grid, particulars, nullptr, &balance, code);
    } else {
        const Decimal receipt = -balance;
        creditTotal_ += receipt;
        line(grid, particulars, &receipt, nullptr, code);
    }
}

void Trial::closingLines(BookGrid& grid)
{
    // The shorter side gets the difference, so both totals end equal. For example, debits of 1200
    // and credits of 1000 give 200 on the credit side, and the total line shows 1200 on each side.
    // When the sides are equal, no difference line is written.
    const Decimal difference = debitTotal_ - creditTotal_;
    const QString text = QStringLiteral("Difference in Opening");
    if (difference > Decimal()) {
        line(grid, text, &difference, nullptr, {}, false);
        creditTotal_ += difference;
    } else if (difference < Decimal()) {
        const Decimal short_ = -difference;
        line(grid, text, nullptr, &short_, {}, false);
        debitTotal_ += short_;
    }
    line(grid, QStringLiteral("Total"), &creditTotal_, &debitTotal_, {}, false);
}

bool Trial::TrialBalPeriodical(BookGrid& flxName, const QDate& rptFromDate, const QDate& rptToDate, int brnchCd,
                               int siteSel)
{
    // Everything is read before the grid changes.
    const QString cash = CashAcCode.trimmed();
    // A negative site selection is treated as no site (0).
    const int site = std::max(siteSel, 0);
    const std::vector<LedgerHead> heads = ledgerHeadsByName();
    const BalanceMap balances = Acc::GetPeriodBalances(rptFromDate, rptToDate, brnchCd, site);
    // The closing cash counts every site.
    const Decimal closingCash = site > 0 ? Acc::GetClBalAsOn(cash, rptToDate, brnchCd)
                                         : balanceOf(balances, cash).closing();

    prepare(flxName);
    receiptOrPayment(flxName, QStringLiteral("Opening CASH IN HAND"), balanceOf(balances, cash).opening(), cash);
    for (const LedgerHead& h : heads) {
        if (h.code == cash)
            continue;
        const LedgerBalance& b = balanceOf(balances, h.code);
        // A head gets a line only when its movements add up to more than zero. The totals below
        // still take its movements.
        if (b.periodDr + b.periodCr > Decimal())
            line(flxName, h.name, &b.periodCr, &b.periodDr, h.code);
        debitTotal_ += b.periodDr;
        creditTotal_ += b.periodCr;
    }
    paymentOrReceipt(flxName, QStringLiteral("Closing CASH IN HAND"), closingCash, cash);
    closingLines(flxName);
    flxName.endUpdate();
    return true;
}

bool Trial::TrialBalSummary(BookGrid& flxName, const QDate& rptFromDate, const QDate& rptToDate, int brnchCd,
                            int siteSel)
{
    const QString cash = CashAcCode.trimmed();
    const int site = std::max(siteSel, 0);
    const std::vector<LedgerHead> heads = ledgerHeadsByName();
    // Read without a site, so movements and closings always cover every site.
    const BalanceMap all = Acc::GetPeriodBalances(rptFromDate, rptToDate, brnchCd);
    // Openings follow the site; movements and closings count every site.
    const BalanceMap ofSite = site > 0 ? Acc::GetPeriodBalances(rptFromDate, rptToDate, brnchCd, site) : BalanceMap{};
    // The site's map is read only when a site is chosen; otherwise the openings come from the
    // all-sites map.
    const BalanceMap& openings = site > 0 ? ofSite : all;

    prepare(flxName);
    receiptOrPayment(flxName, QStringLiteral("Opening CASH IN HAND"), balanceOf(openings, cash).opening(), cash);
    for (const LedgerHead& h : heads) {
        const Decimal opening = balanceOf(openings, h.code).opening();
        // Only bank heads with a nonzero opening are listed among the openings.
        if (isBank(h.code) && !opening.isZero())
            receiptOrPayment(flxName, QStringLiteral("Opening ") + h.name, opening, h.code);
    }
    for (const LedgerHead& h : heads) {
        const LedgerBalance& b = balanceOf(all, h.code);
        // Net movement as debit minus credit. A positive net is a payment and a negative net a
        // receipt; cash and bank heads are left out, as their openings and closings stand on their
        // own lines.
        const Decimal net = b.periodDr - b.periodCr;
        if (!isBank(h.code) && !isCash(h.code) && !net.isZero())
            paymentOrReceipt(flxName, h.name, net, h.code);
    }
    // The closing cash comes from the all-sites map even when a site is chosen.
    paymentOrReceipt(flxName, QStringLiteral("Closing CASH IN HAND"), balanceOf(all, cash).closing(), cash);
    for (const LedgerHead& h : heads) {
        const Decimal closing = balanceOf(all, h.code).closing();
        if (isBank(h.code) && !closing.isZero())
            paymentOrReceipt(flxName, QStringLiteral("Closing ") + h.name, closing, h.code);
    }
    closingLines(flxName);
    flxName.endUpdate();
    return true;
}

}  // namespace kovra::books
