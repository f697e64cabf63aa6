/*
 * Writes the cash book into a BookGrid. The cash ledger's opening and the period's postings are
 * read first; the grid is then laid out and filled between beginUpdate and endUpdate. run writes
 * an opening line and a line per cash posting, with an optional narration line. At each change of
 * date it adds a closing balance, a total and the next day's opening. CashBookDaily writes only
 * the closing balances of the days. Both carry the running debit and credit totals from day to
 * day, so each day closes onto the balance brought forward.
 */
#include "CashBook.h"

#include "Acc.h"
#include "BookQueries.h"
#include "DataAccess.h"
#include "LoginState.h"
#include "User.h"

namespace kovra::books {

namespace {

// AddCashBookLine colours lines by exact equality with these texts, so their spacing is part of
// the match.
const QString kClosingDr = QStringLiteral("By                    Closing Balance");
const QString kClosingCr = QStringLiteral("To                    Closing Balance");
const QString kOpeningDr = QStringLiteral("To Opening Balance");
const QString kOpeningCr = QStringLiteral("By Opening Balance");
const QString kTotal = QStringLiteral("Total");

void recordActivity(const QDate& from, const QDate& to)
{
    const QString format = QStringLiteral("dd/MM/yyyy");
    CurrentUser().UserActivity(QStringLiteral("Cash Book"), from.toString(format), to.toString(format));
}

// The cash opening at `from` and the period's cash postings, read before the
// grid changes so that a failing query leaves the grid as it was.
struct CashPeriod {
    Decimal opDr, opCr;
    std::vector<BookPosting> postings;
};

// The narrations are read only when listed (each column read costs on a busy month).
CashPeriod readCashPeriod(const QDate& from, const QDate& to, int brnchCd, int site, bool narrations)
{
    CashPeriod p;
    Acc::GetOpBal(CashAcCode, from, to, brnchCd, p.opDr, p.opCr, site);
    p.postings = periodPostings(from, to, brnchCd, CashAcCode.trimmed(), 0, narrations);
    return p;
}

}  // namespace

void CashBook::InitCashBookCols(BookGrid& grid)
{
    // The format has eleven sections for the eleven columns. Zero widths hide the spacer columns
    // and the RefNo and TrnType columns, which still hold each line's reference number and kind.
    grid.layOut({.format = QStringLiteral("<Date |< |<Bill/Vch No|< |< Particulars |> |>Debit |> |>Credit|>RefNo|>TrnType"),
                 .cols = 11,
                 .widths = {1400, 0, 1850, 0, 4900, 0, 2000, 0, 2000, 0, 0},
                 .headingAligns = {{ColDebit, BookGrid::Align::Right}, {ColCredit, BookGrid::Align::Right}},
                 .wordWrap = true});
}

void CashBook::AddCashBookLine(const QDate& date, const QString& bill, const QString& particulars,
                               const Decimal* debit, const Decimal* credit, BookGrid& grid, qint64 refNo,
                               const QString& kind)
{
    const int row = grid.lineRow();
    grid.setDate(row, ColDate, date);
    grid.setText(row, ColBill, bill);
    grid.setText(row, ColParticulars, particulars);
    // A null amount clears the cell, so a one-sided line leaves the other column blank.
    grid.setAmount(row, ColDebit, debit);
    grid.setAmount(row, ColCredit, credit);
    // A refNo of 0 marks a line that is no posting (opening, closing or total), and its cell is
    // cleared rather than showing 0.
    if (refNo)
        grid.setNumber(row, ColRefNo, refNo);
    else
        grid.clearCell(row, ColRefNo);
    grid.setText(row, ColTrnType, kind);
    // At 4900 twips the row grows once the particulars pass about 32 characters. For example, 49
    // characters gives 7350 / 4900 = 1.5, which rounds to 2 because halves go to even.
    grid.fitRowHeight(row, ColParticulars, int(particulars.size()));
    // The colours are given as &HBBGGRR: the "To" closing's debit is red, the "By" closing's
    // credit is green, and both sides of a total line are blue.
    if (particulars == kClosingCr)
        grid.setCellColor(row, ColDebit, BookGrid::fromBgr(0x0000FF));
    if (particulars == kClosingDr)
        grid.setCellColor(row, ColCredit, BookGrid::fromBgr(0x00FF00));
    if (bill == kTotal) {
        grid.setCellColor(row, ColDebit, BookGrid::fromBgr(0xFF0000));
        grid.setCellColor(row, ColCredit, BookGrid::fromBgr(0xFF0000));
    }
}

bool CashBook::CashBookRptAsOnDate(BookGrid& grid, const QDate& from, const QDate& to, int brnchCd)
{
    recordActivity(from, to);
    // Only this entry records the user activity; the variant with narrations does not.
    return run(grid, from, to, brnchCd, false);
}

bool CashBook::CashBookRptAsOnDateWithNarr(BookGrid& grid, const QDate& from, const QDate& to, int brnchCd)
{
    return run(grid, from, to, brnchCd, true);
}

bool CashBook::run(BookGrid& grid, const QDate& from, const QDate& to, int brnchCd, bool withNarration)
{
    const CashPeriod period = readCashPeriod(from, to, brnchCd, site, withNarration);
    const Names names = namesOf(period.postings);
    const QString cash = CashAcCode.trimmed();

    grid.beginUpdate();
    InitCashBookCols(grid);
    Decimal drTotal, crTotal;
    auto line = [&](const QDate& date, const QString& bill, const QString& particulars, const Decimal* dr,
                    const Decimal* cr, qint64 refNo = 0, const QString& kind = {}) {
        AddCashBookLine(date, bill, particulars, dr, cr, grid, refNo, kind);
    };
    // The day closed: the cash carried down, the day's total and, when a
    // next day follows, its opening.
    auto closeDay = [&](const QDate* nextDay) {
        // balance = debits - credits. For example, Dr 1000 and Cr 700 give 300, written as "By
        // closing" 300 under credit with a total of 1000/1000; the next day then opens "To" 300
        // with Dr 300 and Cr 0. A zero balance takes the else branch and writes a "To" closing of
        // 0.
        const Decimal balance = SqlSubtract(drTotal, crTotal);
        if (balance > Decimal()) {
            line({}, {}, kClosingDr, nullptr, &balance);
            line({}, kTotal, {}, &drTotal, &drTotal);
            if (nextDay)
                line(*nextDay, {}, kOpeningDr, &balance, nullptr);
            drTotal = balance;
            crTotal = Decimal();
        } else {
            const Decimal carried = balance.abs();
            line({}, {}, kClosingCr, &carried, nullptr);
            line({}, kTotal, {}, &crTotal, &crTotal);
            if (nextDay)
                line(*nextDay, {}, kOpeningCr, nullptr, &carried);
            drTotal = Decimal();
            crTotal = carried;
        }
    };

    // A negative opening is shown on the credit side as its absolute value; zero or positive goes
    // to debit.
    const Decimal opening = SqlSubtract(period.opDr, period.opCr);
    if (opening.isNegative()) {
        crTotal = opening.abs();
        line(from, {}, kOpeningCr, nullptr, &crTotal);
    } else {
        drTotal = opening;
        line(from, {}, kOpeningDr, &drTotal, nullptr);
    }

    if (!period.postings.empty()) {
        QDate day = from;
        int done = 0;
        const int total = int(period.postings.size());
        for (const BookPosting& p : period.postings) {
            ++done;
            if (progress && done % 100 == 0)
                progress(done, total);
            // The first posting, even after the From date, goes on under the period's opening.
            if (p.date != day && done > 1)
                closeDay(&p.date);
            bool written = false;
            // Credit is tested first, so a posting with cash on both sides is taken as a payment
            // only. A posting matching neither side writes nothing and gets no narration line.
            if (p.cCode.trimmed() == cash) {
                crTotal += p.amount;
                // Payments show the voucher number and receipts the bill number. An unknown ledger
                // code leaves only "By " or "To ".
                line(p.date, p.vchNo, QStringLiteral("By ") + names.value(p.dCode.trimmed()), nullptr, &p.amount,
                     p.refNo, p.type);
                written = true;
            } else if (p.dCode.trimmed() == cash) {
                drTotal += p.amount;
                line(p.date, p.billNo, QStringLiteral("To ") + names.value(p.cCode.trimmed()), &p.amount, nullptr,
                     p.refNo, p.type);
                written = true;
            }
            if (withNarration && written) {
                QString narr1 = p.narration.trimmed();
                const QString narration = GetNarrationSuffix(0, narr1).trimmed();
                if (!narration.isEmpty())
                    line({}, {}, QStringLiteral("    ") + narration, nullptr, nullptr);
            }
            day = p.date;
        }
        // The last day closes without a next opening. With no postings, only the opening line is
        // written.
        closeDay(nullptr);
    }
    grid.endUpdate();
    // run always returns false, whatever was written.
    return false;
}

void CashBook::CashBookDaily(BookGrid& grid, const QDate& from, const QDate& to, int brnchCd, bool negative)
{
    recordActivity(from, to);
    const CashPeriod period = readCashPeriod(from, to, brnchCd, site, false);
    const QString cash = CashAcCode.trimmed();

    grid.beginUpdate();
    InitCashBookCols(grid);
    // The opening stays unnetted in the totals; no opening line is written.
    Decimal drTotal = period.opDr, crTotal = period.opCr;
    // When the first posting falls after `from`, done is 1 and the opening is netted into the
    // totals without a line being written.
    auto closeDay = [&](const QDate& day, bool write) {
        const Decimal balance = SqlSubtract(drTotal, crTotal);
        if (balance > Decimal()) {
            // With `negative` set, positive balances are netted but not written, so only the days
            // closing on the credit side appear.
            if (write && !negative)
                AddCashBookLine(day, {}, kClosingDr, nullptr, &balance, grid);
            drTotal = balance;
            crTotal = Decimal();
        } else {
            const Decimal carried = balance.abs();
            if (write)
                AddCashBookLine(day, {}, kClosingCr, &carried, nullptr, grid);
            drTotal = Decimal();
            crTotal = carried;
        }
    };

    QDate day = from;
    int done = 0;
    const int total = int(period.postings.size());
    for (const BookPosting& p : period.postings) {
        ++done;
        if (progress && done % 100 == 0)
            progress(done, total);
        if (p.date != day)
            closeDay(day, done > 1);
        // Cash on both sides counts as a payment.
        if (p.cCode.trimmed() == cash)
            crTotal += p.amount;
        else if (p.dCode.trimmed() == cash)
            drTotal += p.amount;
        day = p.date;
    }
    // The last day's closing is always written; a period without postings leaves only the heading
    // and one empty row.
    if (!period.postings.empty())
        closeDay(day, true);
    grid.endUpdate();
}

}  // namespace kovra::books
