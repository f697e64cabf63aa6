/*
 * Fills a sixteen-column grid with the trial balance of a period, reading all heads and their
 * balances before the grid changes. TrialBalPeriodical lays the grid out through FormatFleX, which
 * also resets the column numbers that writeRow and WrtToFlex use. It then writes one row per head
 * that has a closing balance or movement. When closing debits and credits disagree it adds a
 * balancing "Difference in Opening" row, and it ends with a Total row. writeRow keeps amounts
 * typed, while WrtToFlex writes every cell as text.
 */
#include "TrialBalance.h"

#include "Acc.h"
#include "Database.h"
#include "TextFormat.h"

#include <QSqlQuery>
#include <algorithm>
#include <vector>

namespace kovra::books {

namespace {

struct Head {
    QString code, name, group;
};

// Every head with its group's name (the "Hd_Levels" row of its code's first
// three characters), in name order without regard to case, ties by code.
std::vector<Head> headsByName()
{
    std::vector<Head> out;
    // The LEFT JOIN keeps heads with no Hd_Levels row; their group name reads as an empty text.
    QSqlQuery q = Cn().exec(QStringLiteral(
        "SELECT a.Ac_Code, a.Ac_Name, h.Hd_Name FROM Ac_Mst a "
        "LEFT JOIN Hd_Levels h ON h.Hd_Ident = SUBSTR(a.Ac_Code, 1, 3)"));
    while (q.next())
        out.push_back({q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                       q.value(2).toString().trimmed()});
    // Ties on the case-insensitive name fall back to code, so equal names keep a fixed order.
    std::stable_sort(out.begin(), out.end(), [](const Head& a, const Head& b) {
        const int c = a.name.compare(b.name, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.code < b.code;
    });
    return out;
}

QString openingText(const Decimal& opening)
{
    // A negative opening shows its magnitude with " Cr"; zero and positive openings show with "
    // Dr".
    return opening < Decimal() ? FormatAmount(-opening) + QStringLiteral(" Cr")
                               : FormatAmount(opening) + QStringLiteral(" Dr");
}

}  // namespace

void TrialNew::FormatFleX(BookGrid& flx)
{
    // The column numbers are set back to the class's starting values before each layout, matching
    // the sixteen-column format below.
    colSlNo = 0;
    colParticulars = 2;
    colOpBal = 4;
    colDebit = 6;
    colCredit = 8;
    colClBalDr = 10;
    colClBalCr = 12;
    colAcCode = 14;
    colGroup = 15;
    flx.layOut({.format = QStringLiteral("<Sl No |<**|< Particulars |>**|>Op.Bal|>**|>Debit Amt |>**|>Credit Amt|>**|"
                                         ">Debit Bal|>**|>Credit Bal|>**|>"),
                .cols = 16,
                .widths = {1500, 0, 4500, 0, 2200, 0, 2200, 0, 2200, 0, 2200, 0, 2200, 0, 0},
                .headingAligns = {},
                .wordWrap = true});
}

bool TrialNew::TrialBalPeriodical(BookGrid& flxName, const QDate& rptFromDate, const QDate& rptToDate, int brnchCd,
                                  int siteSel)
{
    // Everything is read before the grid changes, so a failing query leaves
    // the grid as it was.
    const std::vector<Head> heads = headsByName();
    // No balance query runs when there are no heads. A negative siteSel is passed as 0, the same
    // as 0 itself.
    const std::map<QString, LedgerBalance> balances =
        heads.empty() ? std::map<QString, LedgerBalance>{}
                      : Acc::GetPeriodBalances(rptFromDate, rptToDate, brnchCd, std::max(siteSel, 0));

    flxName.beginUpdate();
    FormatFleX(flxName);
    if (heads.empty()) {
        flxName.endUpdate();
        return false;
    }

    Decimal totalDr, totalCr, totalClDr, totalClCr;
    int serial = 0;
    const LedgerBalance none{};
    for (const Head& head : heads) {
        const auto it = balances.find(head.code);
        // A head with no balance entry is treated as a default LedgerBalance.
        const LedgerBalance& b = it != balances.end() ? it->second : none;
        const Decimal opening = b.opening();
        const Decimal closing = b.closing();
        // The period totals take in every head, including heads skipped below.
        totalDr += b.periodDr;
        totalCr += b.periodCr;
        const bool moved = !b.periodDr.isZero() || !b.periodCr.isZero() || !opening.isZero();
        // Positive closings go to Debit Bal. A zero closing is listed there too, but only for a
        // moved head, for example opening 0 with 500 debited and 500 credited. Unmoved heads with
        // a zero closing are skipped and take no serial number.
        if (closing > Decimal() || (closing.isZero() && moved)) {
            totalClDr += closing;
            writeRow(flxName, {QString::number(++serial), head.name, openingText(opening), &b.periodDr, &b.periodCr,
                               &closing, nullptr, head.code, head.group});
        } else if (closing < Decimal()) {
            const Decimal credit = -closing;
            totalClCr += credit;
            writeRow(flxName, {QString::number(++serial), head.name, openingText(opening), &b.periodDr, &b.periodCr,
                               nullptr, &credit, head.code, head.group});
        }
    }

    const QString total = QStringLiteral("Total");
    // Example: closing debits of 10,000 and credits of 9,500 give 500, written on the credit side.
    // totalClCr then becomes 10,000, so the Total row balances.
    const Decimal difference = totalClDr - totalClCr;
    if (difference > Decimal()) {
        writeRow(flxName, {{}, QStringLiteral("Difference in Opening"), {}, nullptr, nullptr, nullptr, &difference, {}, total});
        totalClCr += difference;
    } else if (difference < Decimal()) {
        const Decimal debit = -difference;
        writeRow(flxName, {{}, QStringLiteral("Difference in Opening"), {}, nullptr, nullptr, &debit, nullptr, {}, total});
        totalClDr += debit;
    }
    writeRow(flxName, {{}, total, {}, &totalDr, &totalCr, &totalClDr, &totalClCr, {}, total});
    // The signed difference, without a side ("-500.00" when credits were short).
    flxName.setAmount(flxName.rows() - 1, colOpBal, difference);
    flxName.endUpdate();
    return true;
}

void TrialNew::writeRow(BookGrid& flx, const Row& row)
{
    // The Row's amount pointers must stay alive until this returns; every caller passes locals of
    // its own scope.
    const int r = flx.lineRow();
    flx.setText(r, colSlNo, row.slNo);
    flx.setText(r, colParticulars, row.particulars);
    flx.setText(r, colOpBal, row.opBal);
    flx.setAmount(r, colDebit, row.debit);
    flx.setAmount(r, colCredit, row.credit);
    flx.setAmount(r, colClBalDr, row.clBalDr);
    flx.setAmount(r, colClBalCr, row.clBalCr);
    flx.setText(r, colAcCode, row.acCode);
    flx.setText(r, colGroup, row.group);
    flx.fitRowHeight(r, colParticulars, int(row.particulars.length()));
}

void TrialNew::WrtToFlex(const QString& wtSlno, const QString& wtPartiCulars, const QString& wtOpBal,
                         const QString& wtCredit, const QString& wtDebit, BookGrid& flxNm, const QString& wtAcCode,
                         const QString& wtClBalCr, const QString& wtClBalDr, const QString& wtGrpname)
{
    const int r = flxNm.lineRow();
    // Each text is paired with its column here, so the parameter order (credit before debit,
    // closing credit before closing debit) does not affect which cell it lands in.
    const std::pair<int, const QString*> cells[] = {
        {colSlNo, &wtSlno},     {colParticulars, &wtPartiCulars}, {colOpBal, &wtOpBal},
        {colCredit, &wtCredit}, {colDebit, &wtDebit},             {colAcCode, &wtAcCode},
        {colClBalCr, &wtClBalCr}, {colClBalDr, &wtClBalDr},       {colGroup, &wtGrpname}};
    for (const auto& [col, t] : cells)
        flxNm.setText(r, col, *t);
    flxNm.fitRowHeight(r, colParticulars, int(wtPartiCulars.length()));
}

}  // namespace kovra::books
