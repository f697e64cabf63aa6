#include "Ledger.h"

#include "Acc.h"
#include "BookQueries.h"
#include "DataAccess.h"
#include "Database.h"
#include "LoginState.h"

#include <QSqlQuery>
#include <algorithm>

namespace kovra::books {

namespace {

struct Account {
    QString code, name, crdr;
};

// The accounts to list: one by its code, or every account but cash in name
// order, letter case ignored (equal names by code).
std::vector<Account> accountsOf(const QString& code)
{
    std::vector<Account> out;
    QSqlQuery q = code.isEmpty()
        ? Cn().exec(QStringLiteral("SELECT Ac_Code, Ac_Name, ac_crdr FROM Ac_Mst"))
        : Cn().exec(QStringLiteral("SELECT Ac_Code, Ac_Name, ac_crdr FROM Ac_Mst WHERE Ac_Code = ?"), {code});
    const QString cash = CashAcCode.trimmed();
    while (q.next()) {
        Account a{q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed()};
        if (code.isEmpty() && a.code.compare(cash, Qt::CaseInsensitive) == 0)
            continue;
        out.push_back(std::move(a));
    }
    std::stable_sort(out.begin(), out.end(), [](const Account& a, const Account& b) {
        const int c = a.name.compare(b.name, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.code < b.code;
    });
    return out;
}

const QString kUnderline = QString(37, u'_');
const QString kDoubleRule = QString(19, u'=');

}  // namespace

bool Ledger::LedgerWithoutNarr(BookGrid& grid, const QDate& from, const QDate& to, QString& acCode, int brnchCd)
{
    return run(grid, from, to, acCode, brnchCd, false);
}

bool Ledger::LedgerWithNarr(BookGrid& grid, const QDate& from, const QDate& to, QString& acCode, int brnchCd)
{
    return run(grid, from, to, acCode, brnchCd, true);
}

void Ledger::AddLedgerRow(BookGrid& grid, const Row& r)
{
    const int row = grid.lineRow();
    grid.setDate(row, ColDate, r.date);
    grid.setText(row, ColParticulars, r.particulars);
    if (r.credit)
        grid.setAmount(row, ColCredit, *r.credit);
    else
        grid.setText(row, ColCredit, r.creditText);
    if (r.debit)
        grid.setAmount(row, ColDebit, *r.debit);
    else
        grid.setText(row, ColDebit, r.debitText);
    if (r.balance)
        grid.setAmount(row, ColBalance, *r.balance, r.side);
    else
        grid.clearCell(row, ColBalance);
    grid.setPlain(row, ColPlain, r.plain);
    if (r.refNo > 0)
        grid.setNumber(row, ColRefNo, r.refNo);
    else
        grid.clearCell(row, ColRefNo);
    grid.setText(row, ColGroup, r.group.trimmed());
    grid.fitRowHeight(row, ColParticulars, int(r.particulars.size()));
}

bool Ledger::run(BookGrid& grid, const QDate& from, const QDate& to, QString& acCode, int brnchCd,
                 bool withNarration)
{
    // Everything is read before the grid changes, so a failing query leaves it as it was.
    const QString code = acCode.trimmed();
    const std::vector<Account> accounts = accountsOf(code);
    std::map<QString, LedgerBalance> openings;
    if (code.isEmpty()) {
        openings = Acc::GetPeriodBalances(from, to, brnchCd, site);
    } else if (!accounts.empty()) {
        LedgerBalance& b = openings[code];
        const ScopedSiteChoice sites(site);  // the opening's site is the ledger's own
        Acc::GetOpBal(code, from, to, brnchCd, b.opBalDr, b.opBalCr);
    }
    const std::vector<BookPosting> postings =
        accounts.empty() ? std::vector<BookPosting>{} : periodPostings(from, to, brnchCd, code, site, withNarration, false);
    const Names names = namesOf(postings);
    // Each account's postings, in the order read (date, then Trn_RefNo).
    QHash<QString, std::vector<const BookPosting*>> byAccount;
    for (const BookPosting& p : postings) {
        const QString dc = p.dCode.trimmed();
        const QString cc = p.cCode.trimmed();
        byAccount[cc].push_back(&p);
        if (dc != cc)
            byAccount[dc].push_back(&p);
    }
    const bool printContra = SetPrintLedger == u"Y";

    // The plain balance keeps its width in the listing with narration.
    const int plainWidth = grid.cols() > ColPlain ? grid.colWidth(ColPlain) : -1;
    grid.beginUpdate();
    grid.layOut({.format = withNarration
                     ? QStringLiteral("<Date |< |< Particulars |> |>Debit |> |>Credit|> |>Cl.Bal.Rs|>TrnRefNo|>group")
                     : QStringLiteral("<Date |< |< Particulars |> |>Debit |> |>Credit|> |>Cl.Bal.Rs|>TrnefNo|>group"),
                 .cols = 12,
                 .widths = {1500, 0, withNarration ? 4750 : 4300, 0, 2000, 0, 2000, 0, 2500, 0, 0,
                            withNarration ? plainWidth : 0},
                 .headingAligns = {},
                 .wordWrap = true});
    if (accounts.empty()) {
        grid.endUpdate();
        return false;
    }

    const int total = int(postings.size());
    int done = 0;
    const QString dr = withNarration ? QStringLiteral(" Dr. ") : QStringLiteral("Dr.");
    const QString cr = withNarration ? QStringLiteral(" Cr. ") : QStringLiteral("Cr.");
    for (const Account& account : accounts) {
        acCode = account.code;
        const LedgerBalance opening = openings.count(account.code) ? openings.at(account.code) : LedgerBalance{};
        Decimal drSum = opening.opBalDr;
        Decimal crSum = opening.opBalCr;
        Decimal balance = drSum - crSum;
        const auto found = byAccount.constFind(account.code);
        const std::vector<const BookPosting*> none;
        const std::vector<const BookPosting*>& own = found == byAccount.constEnd() ? none : *found;
        if (own.empty() && balance.isZero())
            continue;
        const QString& group = account.name;

        if (!withNarration)
            AddLedgerRow(grid, {});
        AddLedgerRow(grid, {.particulars = account.name});
        AddLedgerRow(grid, {.particulars = kUnderline});

        const Decimal zero;
        if (balance > Decimal()) {
            drSum = balance;
            crSum = Decimal();
            AddLedgerRow(grid, {.date = from, .particulars = QStringLiteral("  To Opening Balance"), .debit = &balance,
                                .group = group});
        } else if (balance.isNegative()) {
            crSum = balance.abs();
            drSum = Decimal();
            AddLedgerRow(grid, {.date = from, .particulars = QStringLiteral("  By Opening Balance"), .credit = &crSum,
                                .group = group});
        } else if (account.crdr == u"D") {
            AddLedgerRow(grid, {.date = from, .particulars = QStringLiteral("  To Opening Balance"), .debit = &zero,
                                .group = group});
        } else {
            AddLedgerRow(grid, {.date = from, .particulars = QStringLiteral("  By Opening Balance"), .credit = &zero,
                                .group = group});
        }

        for (const BookPosting* p : own) {
            if (progress && ++done % 100 == 0)
                progress(done, total);
            const bool credited = account.code == p->cCode.trimmed();
            const Decimal amount = p->amount;
            if (credited)
                crSum += amount;
            else
                drSum += amount;
            balance = drSum - crSum;
            const QString contra = names.value(credited ? p->dCode.trimmed() : p->cCode.trimmed());
            QString narration;
            if (withNarration) {
                QString narr1 = p->narration;
                narration = GetNarrationSuffix(0, narr1).trimmed();
            }
            QString particulars = credited ? QStringLiteral("  By ") : QStringLiteral("  To ");
            if (printContra)
                particulars += contra;
            else if (withNarration)
                particulars += narration;
            const Decimal magnitude = balance.abs();
            Row row{.date = p->date, .particulars = particulars, .balance = &magnitude,
                    .side = balance.isNegative() ? cr : dr, .refNo = p->refNo, .group = group, .plain = magnitude};
            (credited ? row.credit : row.debit) = &amount;
            AddLedgerRow(grid, row);
            if (withNarration && printContra && !narration.isEmpty())
                AddLedgerRow(grid, {.particulars = QStringLiteral("     ") + narration, .group = group});
        }

        const QString rule(18, u'_');
        if (!balance.isNegative()) {
            AddLedgerRow(grid, {.date = to, .particulars = QStringLiteral("By Balance C/D"), .credit = &balance,
                                .balance = &balance, .side = QStringLiteral(" Dr. "), .group = group});
            AddLedgerRow(grid, {.debitText = withNarration ? QString(19, u'_') : rule, .creditText = rule,
                                .group = group});
            AddLedgerRow(grid, {.particulars = QStringLiteral("Total"), .debit = &drSum, .credit = &drSum,
                                .group = group});
            AddLedgerRow(grid, {.debitText = kDoubleRule, .creditText = kDoubleRule, .group = group});
            AddLedgerRow(grid, {.particulars = QStringLiteral("To Balance B/D"), .debit = &balance, .group = group});
        } else {
            const Decimal magnitude = balance.abs();
            AddLedgerRow(grid, {.date = to, .particulars = QStringLiteral("To Balance C/D"), .debit = &magnitude,
                                .balance = &magnitude, .side = QStringLiteral(" Cr. "), .group = group});
            AddLedgerRow(grid, {.debitText = rule, .creditText = rule, .group = group});
            AddLedgerRow(grid, {.particulars = QStringLiteral("Total"), .debit = &crSum, .credit = &crSum,
                                .group = group});
            AddLedgerRow(grid, {.debitText = kDoubleRule, .creditText = kDoubleRule, .group = group});
            AddLedgerRow(grid, {.particulars = QStringLiteral("By Balance B/D"), .credit = &magnitude, .group = group});
        }
    }
    grid.endUpdate();
    return false;
}

}  // namespace kovra::books
