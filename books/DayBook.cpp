/*
 * Builds the day book in the grid from the cash opening, the period's postings, their ledger names
 * and the journals' grouped figures, all read before the grid is touched. run walks the postings
 * in order and keeps debit and credit totals that start from the opening and are closed and
 * reopened at each change of day or month. AddDayBookLine writes every line and colours the
 * closing and Total lines by their text. journalsOf lets a journal of several rows show its common
 * ledger once. The narration search lists matching postings with no opening, closings or totals.
 */
#include "DayBook.h"

#include "Acc.h"
#include "BookQueries.h"
#include "DataAccess.h"
#include "Database.h"
#include "LoginState.h"

#include <QHash>
#include <QSqlQuery>

namespace kovra::books {

namespace {

// AddDayBookLine matches these texts exactly to colour a line, so the two credit-side spellings,
// which differ only in their blanks, must both stay as they are.
const QString kClosingDr = QStringLiteral("By                    Closing Balance");
const QString kClosingCr = QStringLiteral("To                    Closing  Balance");
const QString kFinalClosingCr = QStringLiteral("To                    Closing Balance");
const QString kTotal = QStringLiteral("Total");

// Per journal: its row count and total; per journal and debited ledger: the
// count and the sum of those rows.
struct Journals {
    struct Figures {
        int count = 0;
        Decimal sum;
    };
    QHash<int, Figures> whole;
    QHash<QPair<int, QString>, Figures> byDebit;
};

Journals journalsOf(const QDate& from, const QDate& to)
{
    Journals j;
    // Takes every row of each journal that has a row in the period, even rows dated outside it, so
    // counts and sums cover the whole journal; `to.addDays(1)` with `<` includes the day `to`.
    QSqlQuery q = Cn().exec(
        QStringLiteral("SELECT Trn_TrnNo, Trn_DCode, COUNT(*), CAST(COALESCE(SUM(Trn_Amt), 0) AS BIGINT) FROM Trn_Mst "
                       "WHERE Trn_TrnType = 'JRNL' AND Trn_TrnNo IN (SELECT Trn_TrnNo FROM Trn_Mst "
                       "WHERE Trn_TrnType = 'JRNL' AND Trn_Date >= ? AND Trn_Date < ?) "
                       "GROUP BY Trn_TrnNo, Trn_DCode"),
        {from, to.addDays(1)});
    while (q.next()) {
        const int no = q.value(0).toInt();
        const int count = q.value(2).toInt();
        const Decimal sum = Decimal::fromDb(q.value(3));
        Journals::Figures& w = j.whole[no];
        w.count += count;
        w.sum += sum;
        // The groups are keyed on untrimmed codes, so codes that differ only in padding fold into
        // one key here, hence `+=` rather than `=`.
        Journals::Figures& d = j.byDebit[{no, q.value(1).toString().trimmed()}];
        d.count += count;
        d.sum += sum;
    }
    return j;
}

}  // namespace

void DayBook::InitDayBookCols(BookGrid& grid)
{
    grid.layOut({.format = QStringLiteral("<Date |< |<Bill/Vch No|< |< Particulars |> |>Debit |> |>Credit"),
                 .cols = 10,
                 .widths = {1500, 0, 2000, 0, 4800, 0, 2000, 0, 2000},
                 .headingAligns = {{ColDebit, BookGrid::Align::Right}, {ColCredit, BookGrid::Align::Right}},
                 .wordWrap = true});
}

void DayBook::AddDayBookLine(BookGrid& grid, const QDate& date, const QString& bill, const QString& particulars,
                             const Decimal* debit, const Decimal* credit, qint64 refNo)
{
    const int row = grid.lineRow();
    grid.setDate(row, ColDate, date);
    grid.setText(row, ColBill, bill);
    grid.setText(row, ColParticulars, particulars);
    grid.setAmount(row, ColDebit, debit);
    grid.setAmount(row, ColCredit, credit);
    grid.setNumber(row, ColRefNo, refNo);
    grid.fitRowHeight(row, ColParticulars, int(particulars.size()));
    // Only these exact texts are coloured: the debit cell of either credit-side closing, the
    // credit cell of the debit-side closing and both amounts of a Total line.
    if (particulars == kClosingCr || particulars == kFinalClosingCr)
        grid.setCellColor(row, ColDebit, BookGrid::fromBgr(0x0000FF));
    if (particulars == kClosingDr)
        grid.setCellColor(row, ColCredit, BookGrid::fromBgr(0x00FF00));
    if (bill == kTotal) {
        grid.setCellColor(row, ColDebit, BookGrid::fromBgr(0xFF0000));
        grid.setCellColor(row, ColCredit, BookGrid::fromBgr(0xFF0000));
    }
}

Decimal DayBook::JrnlTotal(int trnNo)
{
    return Decimal::fromDb(Cn().scalar(
        QStringLiteral("SELECT CAST(SUM(Trn_Amt) AS BIGINT) FROM Trn_Mst WHERE Trn_TrnNo = ? AND Trn_TrnType = 'JRNL'"),
        {trnNo}));
}

bool DayBook::DayBookRptAsOnDate(BookGrid& grid, const QDate& from, const QDate& to, int brnchCd)
{
    return run(grid, from, to, brnchCd, false);
}

bool DayBook::DayBookRptAsOnDateWithNarr(BookGrid& grid, const QDate& from, const QDate& to, int brnchCd)
{
    return run(grid, from, to, brnchCd, true);
}

bool DayBook::run(BookGrid& grid, const QDate& from, const QDate& to, int brnchCd, bool withNarration)
{
    // Everything is read before the grid changes, so a failing query leaves it as it was.
    Decimal opDr, opCr;
    {
        // The opening covers the same sites as the postings listed.
        const ScopedSiteChoice sites(site);
        Acc::GetOpBal(CashAcCode, from, to, brnchCd, opDr, opCr);
    }
    const std::vector<BookPosting> postings = periodPostings(from, to, brnchCd);
    const Names names = namesOf(postings);
    const Journals journals = journalsOf(from, to);
    const QString cash = CashAcCode.trimmed();

    grid.beginUpdate();
    InitDayBookCols(grid);
    Decimal drTotal, crTotal;
    auto line = [&](const QDate& date, const QString& bill, const QString& particulars, const Decimal* dr,
                    const Decimal* cr, qint64 refNo) { AddDayBookLine(grid, date, bill, particulars, dr, cr, refNo); };

    // A zero opening goes to the debit side as "To Opening Balance" with 0.
    const Decimal opening = opDr - opCr;
    if (opening.isNegative()) {
        crTotal = opening.abs();
        line(from, {}, QStringLiteral("By Opening Balance"), nullptr, &crTotal, 0);
    } else {
        drTotal = opening;
        line(from, {}, QStringLiteral("To Opening Balance"), &drTotal, nullptr, 0);
    }

    if (!postings.empty()) {
        QDate lastDate = postings.front().date;
        int lastMonth = lastDate.month();
        int lastJournal = 0;
        int journalRow = 1;
        int done = 0;
        for (const BookPosting& p : postings) {
            // Here `done` counts postings, not grid lines.
            if (progress && ++done % 100 == 0)
                progress(done, int(postings.size()));
            const bool newPeriod = closingMonthly ? p.date.month() != lastMonth : p.date != lastDate;
            if (newPeriod) {
                // Example: debits 500 and credits 200 leave 300. That gives "By Closing Balance"
                // 300 on credit, a Total of 500 on both sides, the next opening "To" 300, and then
                // totals of 300 and 0. A balance of 0 or less takes the other branch, so a day
                // ending at 0 closes with 0 on the debit side.
                const Decimal balance = drTotal - crTotal;
                if (balance > Decimal()) {
                    line({}, {}, kClosingDr, nullptr, &balance, 0);
                    line({}, kTotal, {}, &drTotal, &drTotal, 0);
                    line(p.date, {}, QStringLiteral("To Opening Balance"), &balance, nullptr, 0);
                    drTotal = balance;
                    crTotal = Decimal();
                } else {
                    const Decimal carried = balance.abs();
                    line({}, {}, kClosingCr, &carried, nullptr, 0);
                    line({}, kTotal, {}, &crTotal, &crTotal, 0);
                    line({}, {}, QStringLiteral("BY Opening Balance"), nullptr, &carried, 0);
                    drTotal = Decimal();
                    crTotal = carried;
                }
            }

            const QString dc = p.dCode.trimmed();
            const QString cc = p.cCode.trimmed();
            const Decimal a = p.amount;
            auto by = [&](const QString& bill, const Decimal& amount) {
                line(p.date, bill, QStringLiteral("By ") + names.value(dc), nullptr, &amount, p.refNo);
                crTotal += amount;
            };
            auto toLine = [&](const QString& bill, const Decimal& amount) {
                line(p.date, bill, QStringLiteral("To ") + names.value(cc), &amount, nullptr, p.refNo);
                drTotal += amount;
            };
            bool inLongJournal = false;
            bool journalEnds = false;
            // A posting outside a journal that credits cash shows once, with its voucher number
            // and the debited ledger's name; one that debits cash shows once, with its bill number
            // and the credited ledger's name.
            if (p.trnType != u"JRNL" && cc == cash) {
                by(p.vchNo, a);
            } else if (p.trnType != u"JRNL" && dc == cash) {
                toLine(p.billNo, a);
            } else if (p.trnType == u"JRNL") {
                const Journals::Figures whole = journals.whole.value(p.trnNo);
                const Journals::Figures debit = journals.byDebit.value({p.trnNo, dc});
                const int n = whole.count;
                // On the first row of a journal of several rows, a ledger debited on every row is
                // shown once with the journal's whole sum, plus this row's credit; otherwise the
                // credited ledger is shown once with the whole sum. Example: rows debiting D and
                // crediting C1 100, C2 50 and C3 25 give By D 175 and To C1 100, then To C2 50 and
                // To C3 25.
                if (p.trnNo != lastJournal && n > 1) {
                    inLongJournal = true;
                    if (debit.count == n) {
                        // A side that is the cash account gets no line and adds nothing to the
                        // totals.
                        if (dc != cash)
                            by(p.billNo, debit.sum);
                        if (cc != cash)
                            toLine(p.billNo, a);
                    } else {
                        if (cc != cash)
                            toLine(p.billNo, whole.sum);
                        if (dc != cash)
                            by(p.billNo, a);
                    }
                    // lastJournal changes only on a journal's first row, so its later rows take
                    // the next branch.
                    lastJournal = p.trnNo;
                } else if (p.trnNo == lastJournal && n > 1) {
                    inLongJournal = true;
                    ++journalRow;
                    if (debit.count == n) {
                        if (cc != cash)
                            toLine(p.billNo, a);
                    } else if (dc != cash) {
                        by(p.billNo, a);
                    }
                    // journalRow counts the rows from 1; reaching n ends the journal, which lets
                    // its narration follow the last row and resets the count.
                    journalEnds = journalRow >= n;
                } else {
                    // A journal of one row shows each side that is not cash, the To line without a
                    // bill number.
                    if (dc != cash)
                        by(p.billNo, a);
                    if (cc != cash)
                        toLine({}, a);
                }
            } else {
                by(p.billNo, a);
                toLine({}, a);
            }

            // Within a journal of several rows the narration waits for its last row; an empty
            // narration adds no line.
            if (withNarration && (!inLongJournal || journalEnds)) {
                QString narr1 = p.narration.trimmed();
                const QString narration = GetNarrationSuffix(0, narr1);
                if (!narration.isEmpty())
                    line({}, {}, QStringLiteral("    ") + narration, nullptr, nullptr, 0);
            }
            if (journalEnds)
                journalRow = 1;
            lastDate = p.date;
            lastMonth = p.date.month();
        }

        // The period's last closing matches a daily one but opens no new day; with no postings
        // only the opening line is written.
        const Decimal balance = drTotal - crTotal;
        if (balance > Decimal()) {
            line({}, {}, kClosingDr, nullptr, &balance, 0);
            line({}, kTotal, {}, &drTotal, &drTotal, 0);
        } else {
            const Decimal carried = balance.abs();
            line({}, {}, kFinalClosingCr, &carried, nullptr, 0);
            line({}, kTotal, {}, &crTotal, &crTotal, 0);
        }
    }
    grid.endUpdate();
    return false;
}

bool DayBook::DayBookRptNarration(BookGrid& grid, const QDate& from, const QDate& to, int brnchCd,
                                  const QString& narration, QString& srhAcCode)
{
    const QString ledger = srhAcCode.trimmed();
    srhAcCode.clear();
    const std::vector<BookPosting> postings = periodPostings(from, to, brnchCd, ledger);
    const Names names = namesOf(postings);
    const QString cash = CashAcCode.trimmed();

    grid.beginUpdate();
    InitDayBookCols(grid);
    int done = 0;
    for (const BookPosting& p : postings) {
        // Counts every posting read, whether it is kept or skipped.
        if (progress && ++done % 100 == 0)
            progress(done, int(postings.size()));
        QString narr1 = p.narration.trimmed();
        const QString suffix = GetNarrationSuffix(0, narr1).trimmed();
        // QString::contains is true for an empty text, so an empty `narration` keeps every
        // posting.
        if (!suffix.contains(narration, Qt::CaseInsensitive))
            continue;
        const QString dc = p.dCode.trimmed();
        const QString cc = p.cCode.trimmed();
        const Decimal a = p.amount;
        // Journals are not grouped here: any posting on cash shows once, others on both sides.
        if (cc == cash) {
            AddDayBookLine(grid, p.date, p.vchNo, QStringLiteral("By ") + names.value(dc), nullptr, &a, p.refNo);
        } else if (dc == cash) {
            AddDayBookLine(grid, p.date, p.billNo, QStringLiteral("To ") + names.value(cc), &a, nullptr, p.refNo);
        } else {
            AddDayBookLine(grid, p.date, p.billNo, QStringLiteral("By ") + names.value(dc), nullptr, &a, p.refNo);
            AddDayBookLine(grid, {}, {}, QStringLiteral("To ") + names.value(cc), &a, nullptr, p.refNo);
        }
        AddDayBookLine(grid, {}, {}, QStringLiteral("    ") + suffix, nullptr, nullptr, 0);
    }
    grid.endUpdate();
    return false;
}

}  // namespace kovra::books
