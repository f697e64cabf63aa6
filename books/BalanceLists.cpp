/*
 * Builds the debtors, creditors and wages lists into a BookGrid. partiesOf reads and sorts the
 * parties. run then fetches every balance in one Acc::GetPeriodBalances call, lays the grid out,
 * and writes one row per party whose balance lies on a side the list shows, ending with a Total
 * row. Both public entry points go through run and differ only in the date range and in whether
 * the closing balance or the period's net movement counts.
 */
#include "BalanceLists.h"

#include "Acc.h"
#include "Database.h"
#include "TextFormat.h"

#include <QSqlQuery>
#include <algorithm>

namespace kovra::books {

namespace {

struct Party {
    QString name, code;
};

// Parties by name, letter case ignored (equal names by code).
std::vector<Party> partiesOf(bool employees)
{
    // Employees are read from Emp_Mst by their ledger code; the other lists take the Ac_Mst
    // accounts whose code starts with 132 or 263.
    QSqlQuery q = employees
        ? Cn().exec(QStringLiteral("SELECT Emp_Name, Emp_AccCode FROM Emp_Mst"))
        : Cn().exec(QStringLiteral("SELECT Ac_Name, Ac_Code FROM Ac_Mst "
                                   "WHERE substr(Ac_Code, 1, 3) = '263' OR substr(Ac_Code, 1, 3) = '132'"));
    std::vector<Party> out;
    while (q.next())
        out.push_back({q.value(0).toString().trimmed(), q.value(1).toString().trimmed()});
    // Names compare without letter case and ties fall back to the code, so "abc" and "ABC" are
    // ordered by their codes.
    std::stable_sort(out.begin(), out.end(), [](const Party& a, const Party& b) {
        const int c = a.name.compare(b.name, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.code < b.code;
    });
    return out;
}

}  // namespace

bool BalanceList::TrialBalAsOnDate(BookGrid& flxName, const QDate& asOn, const QDate& rptToDate, int brnchCd)
{
    Q_UNUSED(rptToDate);
    // The one date is both ends of the range, and asOn = true makes run take the closing balance.
    return run(flxName, asOn, asOn, brnchCd, true);
}

bool BalanceList::TrialBalPeriodical(BookGrid& flxName, const QDate& rptFromDate, const QDate& rptToDate, int brnchCd)
{
    return run(flxName, rptFromDate, rptToDate, brnchCd, false);
}

void BalanceList::InitColumns()
{
    colSlNo = 0;
    colSep1 = 1;
    colParticulars = 2;
    colSep2 = 3;
    colCredit = 4;
    colSep3 = 5;
    colDebit = 6;
}

void BalanceList::WrtToFlex(const QString& wtSlno, const QString& wtParticulars, const QString& wtCredit,
                            const QString& wtDebit, BookGrid& flxNm)
{
    const int row = flxNm.lineRow();
    flxNm.setText(row, colSlNo, wtSlno);
    flxNm.setText(row, colParticulars, wtParticulars);
    flxNm.setText(row, colCredit, wtCredit);
    flxNm.setText(row, colDebit, wtDebit);
}

bool BalanceList::run(BookGrid& grid, const QDate& from, const QDate& to, int brnchCd, bool asOn)
{
    // Everything is read before the grid changes, so a failing query leaves it as it was.
    const std::vector<Party> parties = partiesOf(employees_);
    std::map<QString, LedgerBalance> balances;
    if (!parties.empty()) {
        LedgerSet ledgers;
        if (employees_) {
            for (const Party& p : parties)
                ledgers.codes << p.code;
        } else {
            // The debtors and creditors lists ask by the two heads instead of one code per
            // account.
            ledgers.heads = QStringList{QStringLiteral("132"), QStringLiteral("263")};
        }
        balances = Acc::GetPeriodBalances(from, to, brnchCd, 0, ledgers);
    }

    grid.beginUpdate();
    // Puts back the column numbers WrtToFlex writes to before the new layout is applied.
    InitColumns();
    grid.layOut({.format = QStringLiteral("<Sl No |< |< Particulars |> |>Credit |> |>Debit"),
                 .cols = 7,
                 .widths = {1500, 0, asOn ? 6100 : 4000, 0, 2000, 0, 2000},
                 .headingAligns = {},
                 .wordWrap = false});
    // With no party the grid keeps its heading and one empty row.
    if (parties.empty()) {
        grid.endUpdate();
        return false;
    }

    int serial = 0;
    Decimal creditTotal, debitTotal;
    for (const Party& party : parties) {
        // A party missing from the balance map is skipped, not listed at zero.
        const auto found = balances.find(party.code);
        if (found == balances.end())
            continue;
        const LedgerBalance& b = found->second;
        const Decimal balance = asOn ? b.closing() : b.periodDr - b.periodCr;
        const bool debit = balance > Decimal();
        const bool credit = balance.isNegative();
        // A row is kept when its side is one the list shows. For example, a balance of -250 in the
        // creditors list is a credit, so it is listed as 250 in Credit and added to creditTotal. A
        // zero balance is neither side, and Wages keeps both sides.
        if (!(debit && sides_ != Sides::Credit) && !(credit && sides_ != Sides::Debit))
            continue;
        ++serial;
        if (debit) {
            debitTotal += balance;
            WrtToFlex(QString::number(serial), party.name, {}, FormatAmount(balance), grid);
        } else {
            creditTotal += balance.abs();
            WrtToFlex(QString::number(serial), party.name, FormatAmount(balance.abs()), {}, grid);
        }
    }
    if (asOn && sides_ != Sides::Both)
        WrtToFlex({}, {}, {}, {}, grid);
    WrtToFlex({}, QStringLiteral("Total"), sides_ == Sides::Debit ? QString() : FormatAmount(creditTotal),
              sides_ == Sides::Credit ? QString() : FormatAmount(debitTotal), grid);
    grid.endUpdate();
    return true;
}

}  // namespace kovra::books
