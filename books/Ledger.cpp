/*
 * run gathers the accounts, their openings and their postings first, then lays the grid out and
 * hands each account to an AccountBlock, which turns the opening and each posting into Row values
 * and writes them through AddLedgerRow. One account's postings stream from a PostingReader, while
 * the general ledger's are read as one list and grouped per account by pointer. A block keeps its
 * debit and credit sums and its balance between calls, so postings must reach it in ledger order
 * and close must follow the last one.
 */
#include "Ledger.h"

#include "Acc.h"
#include "BookQueries.h"
#include "DataAccess.h"
#include "Database.h"
#include "LoginState.h"

#include <QSqlQuery>
#include <algorithm>
#include <optional>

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
    // Cash is dropped only from the general ledger; asked for by its own code, it is still listed.
    const QString cash = CashAcCode.trimmed();
    while (q.next()) {
        Account a{q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed()};
        if (code.isEmpty() && a.code.compare(cash, Qt::CaseInsensitive) == 0)
            continue;
        out.push_back(std::move(a));
    }
    std::stable_sort(out.begin(), out.end(), [](const Account& a, const Account& b) {
        // Names that are equal but for case fall back to a case-sensitive comparison of the codes.
        const int c = a.name.compare(b.name, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.code < b.code;
    });
    return out;
}

const QString kUnderline = QString(37, u'_');
const QString kDoubleRule = QString(19, u'=');

// One account's block of the ledger, written as its postings come: the
// name rows and the opening once the account has a posting or an opening
// balance, a row per posting with the running balance, and the closing
// block. An account with neither lists nothing.
class AccountBlock {
public:
    // The opening's two parts seed the sums, so the balance starts at their difference: 800 Dr and
    // 300 Cr give 500. The referenced account, names and add function must outlive the block.
    AccountBlock(BookGrid& grid, const Account& account, const LedgerBalance& opening, const QDate& from,
                 const QDate& to, bool withNarration, bool printContra, const Names& names,
                 const std::function<void(BookGrid&, const Ledger::Row&)>& add)
        : grid_(grid), account_(account), from_(from), to_(to), withNarration_(withNarration),
          printContra_(printContra), names_(names), add_(add), drSum_(opening.opBalDr), crSum_(opening.opBalCr),
          balance_(drSum_ - crSum_), dr_(withNarration ? QStringLiteral(" Dr. ") : QStringLiteral("Dr.")),
          cr_(withNarration ? QStringLiteral(" Cr. ") : QStringLiteral("Cr."))
    {
    }

    void posting(const BookPosting& p)
    {
        // The opening comes first, so the name rows and the opening precede this row and the sums
        // are reset before this amount is added.
        open();
        // A posting is a credit when this account is its credit side, otherwise a debit. A posting
        // with the same code on both sides is listed once, as a credit.
        const bool credited = account_.code == p.cCode.trimmed();
        if (credited)
            crSum_ += p.amount;
        else
            drSum_ += p.amount;
        balance_ = drSum_ - crSum_;
        const QString contraCode = credited ? p.dCode.trimmed() : p.cCode.trimmed();
        QString narration;
        if (withNarration_) {
            QString narr1 = p.narration;
            narration = GetNarrationSuffix(0, narr1).trimmed();
        }
        QString particulars;
        if (printContra_) {
            // The same few other accounts recur on most rows: their texts are made once.
            auto& texts = credited ? byTexts_ : toTexts_;
            auto it = texts.constFind(contraCode);
            // The texts are cached per direction, because the same account reads "By" on credits
            // and "To" on debits.
            if (it == texts.constEnd())
                it = texts.insert(contraCode, (credited ? QStringLiteral("  By ") : QStringLiteral("  To "))
                                                  + names_.value(contraCode));
            particulars = *it;
        } else {
            particulars = (credited ? QStringLiteral("  By ") : QStringLiteral("  To "))
                          + (withNarration_ ? narration : QString());
        }
        const Decimal amount = p.amount;
        // The balance is shown as a magnitude with a side: dr_ when the debits lead or tie, cr_
        // otherwise. Sums of 500 Dr and 700 Cr show 200 with cr_.
        const Decimal magnitude = balance_.abs();
        // The pointers are to locals; add_ writes their values into the grid before this method
        // returns.
        Ledger::Row row{.date = p.date, .particulars = particulars, .balance = &magnitude,
                        .side = balance_.isNegative() ? cr_ : dr_, .refNo = p.refNo, .group = account_.name,
                        .plain = magnitude};
        (credited ? row.credit : row.debit) = &amount;
        add_(grid_, row);
        if (withNarration_ && printContra_ && !narration.isEmpty())
            add_(grid_, {.particulars = QStringLiteral("     ") + narration, .group = account_.name});
    }

    void close()
    {
        // An account that was never opened and whose balance is zero writes nothing, which keeps
        // accounts with no opening and no postings out of the general ledger.
        if (!opened_ && balance_.isZero())
            return;
        open();
        const QString& group = account_.name;
        const QString rule(18, u'_');
        // A debit or zero balance is carried down on the credit side, so both sides total drSum_.
        // With 500 Dr and 300 Cr, a C/D credit of 200 is written, Total shows 500 twice, and 200
        // is brought down as a debit.
        if (!balance_.isNegative()) {
            add_(grid_, {.date = to_, .particulars = QStringLiteral("By Balance C/D"), .credit = &balance_,
                         .balance = &balance_, .side = QStringLiteral(" Dr. "), .group = group});
            add_(grid_, {.debitText = withNarration_ ? QString(19, u'_') : rule, .creditText = rule, .group = group});
            add_(grid_, {.particulars = QStringLiteral("Total"), .debit = &drSum_, .credit = &drSum_, .group = group});
            add_(grid_, {.debitText = kDoubleRule, .creditText = kDoubleRule, .group = group});
            add_(grid_, {.particulars = QStringLiteral("To Balance B/D"), .debit = &balance_, .group = group});
        } else {
            // A credit balance mirrors this, with both sides totalling crSum_.
            const Decimal magnitude = balance_.abs();
            add_(grid_, {.date = to_, .particulars = QStringLiteral("To Balance C/D"), .debit = &magnitude,
                         .balance = &magnitude, .side = QStringLiteral(" Cr. "), .group = group});
            add_(grid_, {.debitText = rule, .creditText = rule, .group = group});
            add_(grid_, {.particulars = QStringLiteral("Total"), .debit = &crSum_, .credit = &crSum_, .group = group});
            add_(grid_, {.debitText = kDoubleRule, .creditText = kDoubleRule, .group = group});
            add_(grid_, {.particulars = QStringLiteral("By Balance B/D"), .credit = &magnitude, .group = group});
        }
    }

private:
    // The name rows and the opening, before the first posting.
    void open()
    {
        if (opened_)
            return;
        opened_ = true;
        const QString& group = account_.name;
        // Without narration, a blank row separates the accounts.
        if (!withNarration_)
            add_(grid_, {});
        add_(grid_, {.particulars = account_.name});
        add_(grid_, {.particulars = kUnderline});
        const Decimal zero;
        // A nonzero opening is reduced to its net on one side, so 800 Dr and 300 Cr enter the
        // Total as 500 Dr and 0 Cr.
        if (balance_ > Decimal()) {
            drSum_ = balance_;
            crSum_ = Decimal();
            add_(grid_, {.date = from_, .particulars = QStringLiteral("  To Opening Balance"), .debit = &balance_,
                         .group = group});
        } else if (balance_.isNegative()) {
            crSum_ = balance_.abs();
            drSum_ = Decimal();
            add_(grid_, {.date = from_, .particulars = QStringLiteral("  By Opening Balance"), .credit = &crSum_,
                         .group = group});
        } else if (account_.crdr == u"D") {
            add_(grid_, {.date = from_, .particulars = QStringLiteral("  To Opening Balance"), .debit = &zero,
                         .group = group});
        } else {
            add_(grid_, {.date = from_, .particulars = QStringLiteral("  By Opening Balance"), .credit = &zero,
                         .group = group});
        }
    }

    BookGrid& grid_;
    const Account& account_;
    QDate from_, to_;
    bool withNarration_, printContra_;
    const Names& names_;
    const std::function<void(BookGrid&, const Ledger::Row&)>& add_;
    Decimal drSum_, crSum_, balance_;
    QString dr_, cr_;
    // Particulars texts per contra code, one map for debits and one for credits.
    QHash<QString, QString> toTexts_, byTexts_;
    bool opened_ = false;
};

}  // namespace

bool Ledger::LedgerWithoutNarr(BookGrid& grid, const QDate& from, const QDate& to, QString& acCode, int brnchCd)
{
    return run(grid, from, to, acCode, brnchCd, false);
}

bool Ledger::LedgerWithNarr(BookGrid& grid, const QDate& from, const QDate& to, QString& acCode, int brnchCd)
{
    return run(grid, from, to, acCode, brnchCd, true);
}

// A pointed amount takes its column ahead of the rule text, and the balance cell is cleared when
// no balance is given. The reference shows only above 0, and the row height follows the length of
// the particulars.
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
    // Everything is read, or for one account its postings' query run, before
    // the grid changes, so a failing query leaves it as it was.
    const QString code = acCode.trimmed();
    // An unknown code leaves this empty, and then neither openings nor postings are read.
    const std::vector<Account> accounts = accountsOf(code);
    std::map<QString, LedgerBalance> openings;
    std::vector<BookPosting> postings;
    std::optional<PostingReader> one;  // one account's postings, listed as they are read
    Names names;
    int total = 0;
    if (code.isEmpty()) {
        openings = Acc::GetPeriodBalances(from, to, brnchCd, site);
        // byAccount points into this list, so the list must not change after grouping.
        postings = periodPostings(from, to, brnchCd, code, site, withNarration, false);
        names = namesOf(postings);
        total = int(postings.size());
    } else if (!accounts.empty()) {
        LedgerBalance& b = openings[code];
        const ScopedSiteChoice sites(site);  // the opening's site is the ledger's own
        Acc::GetOpBal(code, from, to, brnchCd, b.opBalDr, b.opBalCr);
        names = chartNames();
        // The count only feeds progress; the reader then yields the postings one at a time.
        total = postingCount(code, from, to, brnchCd, site);
        one.emplace(from, to, brnchCd, code, site, withNarration, false);
    }
    // Each account's postings of the general ledger, in the order read (date, then Trn_RefNo).
    QHash<QString, std::vector<const BookPosting*>> byAccount;
    // Each posting goes under its credit account and, when it differs, under its debit account
    // too, so a transfer shows in both ledgers.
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
    // This check comes after layOut, so an unmatched code still changes the grid's layout.
    if (accounts.empty()) {
        grid.endUpdate();
        return false;
    }

    const std::function<void(BookGrid&, const Row&)> add = [this](BookGrid& g, const Row& r) { AddLedgerRow(g, r); };
    int done = 0;
    // Progress is reported on every 100th posting, with total raised to done when more postings
    // are read than counted: 300 read against a count of 250 reports 300 of 300.
    const auto tick = [&] {
        if (progress && ++done % 100 == 0)
            progress(done, std::max(done, total));
    };
    if (one) {
        const Account& account = accounts.front();
        // acCode takes each listed account's stored code, so it ends as the last account's code.
        acCode = account.code;
        AccountBlock block(grid, account, openings[code], from, to, withNarration, printContra, names, add);
        BookPosting p;
        while (one->next(p)) {
            tick();
            block.posting(p);
        }
        block.close();
    } else {
        for (const Account& account : accounts) {
            acCode = account.code;
            // Accounts missing from the openings map start at zero.
            const LedgerBalance opening = openings.count(account.code) ? openings.at(account.code) : LedgerBalance{};
            AccountBlock block(grid, account, opening, from, to, withNarration, printContra, names, add);
            const auto own = byAccount.constFind(account.code);
            if (own != byAccount.constEnd()) {
                for (const BookPosting* p : *own) {
                    tick();
                    block.posting(*p);
                }
            }
            block.close();
        }
    }
    grid.endUpdate();
    return false;
}

}  // namespace kovra::books
