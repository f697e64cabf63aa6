/*
 * Builds the party ledger of one head into a nine-column grid and prints that grid as an 80-column
 * text file. The head is the three-character code the subclass passes in. run reads the head's
 * accounts, their openings and the period's postings before the grid changes, and files each
 * posting under both of its accounts. It then writes one block per account: the name, the opening,
 * each posting with its running balance, and the total and closing when due. LedgerWithoutNarr and
 * CrLedgerWithNarr differ only in the narration flag they pass to run. writeSundryLedgerPrint
 * reads the finished grid back by fixed rows and columns, so it depends on the row order run
 * writes.
 */
#include "SundryLedger.h"

#include "Acc.h"
#include "BookQueries.h"
#include "Database.h"
#include "LoginState.h"
#include "PrintAmount.h"
#include "TextFormat.h"
#include "TextReport.h"

#include <QSqlQuery>
#include <algorithm>

namespace kovra::books {

namespace {

struct Account {
    QString code, name;
};

// The head's accounts, or the one account, by name (letter case ignored, equal names by code).
std::vector<Account> accountsOf(const QString& head, const QString& code)
{
    // An empty code selects every account whose code starts with the head. A given code is matched
    // exactly, whatever its first three characters.
    QSqlQuery q = code.isEmpty()
        ? Cn().exec(QStringLiteral("SELECT Ac_Code, Ac_Name FROM Ac_Mst WHERE substr(Ac_Code, 1, 3) = ?"), {head})
        : Cn().exec(QStringLiteral("SELECT Ac_Code, Ac_Name FROM Ac_Mst WHERE Ac_Code = ?"), {code});
    std::vector<Account> out;
    while (q.next())
        out.push_back({q.value(0).toString().trimmed(), q.value(1).toString().trimmed()});
    // Equal names compared without case fall back to code order, so the listing is fixed even when
    // two accounts share a name.
    std::stable_sort(out.begin(), out.end(), [](const Account& a, const Account& b) {
        const int c = a.name.compare(b.name, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.code < b.code;
    });
    return out;
}

// The sign picks the side: -300 gives "Cr. " and the formatted 300. Zero and positive balances are
// shown as debit.
QString balanceText(const Decimal& balance)
{
    return balance.isNegative() ? QStringLiteral("Cr. ") + FormatAmount(balance.abs())
                                : QStringLiteral("Dr. ") + FormatAmount(balance);
}

}  // namespace

bool SundryLedger::LedgerWithoutNarr(BookGrid& grid, const QDate& from, const QDate& to, QString& acCode, int brnchCd)
{
    return run(grid, from, to, acCode, brnchCd, false);
}

bool SundryLedger::CrLedgerWithNarr(BookGrid& grid, const QDate& from, const QDate& to, QString& acCode, int brnchCd)
{
    return run(grid, from, to, acCode, brnchCd, true);
}

void SundryLedger::AddLedgerRow(const QDate& date, const QString& particulars, const QString& debit,
                                const QString& credit, const QString& balance, BookGrid& grid)
{
    const int row = grid.lineRow();
    grid.setDate(row, ColDate, date);
    grid.setText(row, ColParticulars, particulars);
    grid.setText(row, ColDebit, debit);
    grid.setText(row, ColCredit, credit);
    grid.setText(row, ColBalance, balance);
}

bool SundryLedger::run(BookGrid& grid, const QDate& from, const QDate& to, QString& acCode, int brnchCd,
                       bool withNarration)
{
    // Everything is read before the grid changes, so a failing query leaves it as it was.
    const QString code = acCode.trimmed();
    // Only the trimmed code is used for reading; acCode itself is overwritten later with each
    // account listed.
    const std::vector<Account> accounts = accountsOf(head_, code);
    LedgerSet ledgers;
    // The balance and posting queries are narrowed the same way accountsOf is: by head when no
    // code is given, otherwise to the one code.
    if (code.isEmpty())
        ledgers.heads = QStringList{head_};
    else
        ledgers.codes = QStringList{code};
    std::map<QString, LedgerBalance> openings;
    std::vector<BookPosting> postings;
    Names names;
    bool periodMoved = false;
    // With no account, no balances or postings are read at all, and run returns false after laying
    // out the empty grid.
    if (!accounts.empty()) {
        // Balances are requested for the range from..from; only opBalDr and opBalCr of each result
        // are used below.
        openings = Acc::GetPeriodBalances(from, from, brnchCd, 0, ledgers);
        postings = periodPostings(from, to, brnchCd, ledgers, withNarration);
        names = namesOf(postings);
        // With narration the closing block follows whenever the period has any posting at all.
        periodMoved = withNarration && (!postings.empty() || anyPosting(from, to, brnchCd));
    }
    // Each posting is filed under its credit code and, when different, under its debit code, so it
    // shows in both accounts' blocks. A posting whose two codes match is filed once and is treated
    // as a credit below. The pointers refer into postings, which is not changed after this, so
    // they stay valid. Codes of accounts that are not listed are filed but never read.
    QHash<QString, std::vector<const BookPosting*>> byAccount;
    for (const BookPosting& p : postings) {
        const QString dc = p.dCode.trimmed(), cc = p.cCode.trimmed();
        byAccount[cc].push_back(&p);
        if (dc != cc)
            byAccount[dc].push_back(&p);
    }

    // beginUpdate and endUpdate bracket every grid write, and both return paths below call
    // endUpdate.
    grid.beginUpdate();
    grid.layOut({.format = QStringLiteral("<Date |< |< Particulars |> |>Debit |> |>Credit|> |>Cl.Bal.Rs"),
                 .cols = 9,
                 .widths = {1500, 0, 4000, 0, 2000, 0, 2000, 0, 2000},
                 .headingAligns = {},
                 .wordWrap = false});
    // No account (a code that does not exist): nothing listed.
    if (accounts.empty()) {
        grid.endUpdate();
        return false;
    }

    for (const Account& account : accounts) {
        // acCode is assigned per account, so after the loop it holds the last account in name
        // order.
        acCode = account.code;
        const auto found = openings.find(account.code);
        // The running sums start at the opening's two sides as they stand.
        Decimal drSum = found == openings.end() ? Decimal() : found->second.opBalDr;
        Decimal crSum = found == openings.end() ? Decimal() : found->second.opBalCr;
        // Example: an opening of Dr 5,000 and Cr 1,000 gives drSum 5000, crSum 1000 and balance
        // 4000. A later credit of 300 makes crSum 1300 and balance 3700, and Total shows 5000 and
        // 1300.
        Decimal balance = drSum - crSum;

        if (withNarration)
            AddLedgerRow({}, {}, {}, {}, {}, grid);
        AddLedgerRow({}, account.name, {}, {}, {}, grid);
        // A zero opening goes to the debit side with narration and to the credit side without;
        // either way a zero amount is printed.
        const bool debitOpening = withNarration ? !balance.isNegative() : balance > Decimal();
        if (debitOpening)
            AddLedgerRow({}, QStringLiteral("  To Opening Balance"), FormatAmount(balance), {}, {}, grid);
        else
            AddLedgerRow({}, QStringLiteral("  By Opening Balance"), {}, FormatAmount(balance.abs()), {}, grid);

        const auto own = byAccount.constFind(account.code);
        const bool moved = own != byAccount.constEnd();
        if (moved) {
            for (const BookPosting* p : *own) {
                // The side comes from this account's place in the posting. The row names the other
                // account, looked up in names by its trimmed code.
                const bool credited = account.code == p->cCode.trimmed();
                if (credited)
                    crSum += p->amount;
                else
                    drSum += p->amount;
                balance = drSum - crSum;
                if (withNarration)
                    AddLedgerRow({}, QStringLiteral("    "), {}, {}, {}, grid);
                const QString amount = FormatAmount(p->amount);
                if (credited)
                    AddLedgerRow(p->date, QStringLiteral("  By  ") + names.value(p->dCode.trimmed()), {}, amount,
                                 balanceText(balance), grid);
                else
                    AddLedgerRow(p->date, QStringLiteral("  To  ") + names.value(p->cCode.trimmed()), amount, {},
                                 balanceText(balance), grid);
                const QString narration = p->narration.trimmed();
                if (withNarration && !narration.isEmpty()) {
                    // The narration is indented by four blanks on a credited posting that leaves a
                    // credit balance, and by five otherwise.
                    const int blanks = credited && balance.isNegative() ? 4 : 5;
                    AddLedgerRow({}, QString(blanks, u' ') + narration, {}, {}, {}, grid);
                }
            }
        }
        // Without narration the closing block needs a posting of this account. With narration any
        // posting in the period is enough, even one of another account, so an idle account still
        // gets Total and its closing.
        if (withNarration ? periodMoved : moved) {
            if (withNarration)
                AddLedgerRow({}, {}, {}, {}, {}, grid);
            AddLedgerRow({}, QStringLiteral("Total"), FormatAmount(drSum), FormatAmount(crSum), {}, grid);
            const bool debitClosing = withNarration ? !balance.isNegative() : balance > Decimal();
            if (debitClosing)
                AddLedgerRow({}, QStringLiteral("  To Closing Balance"), FormatAmount(balance), {}, {}, grid);
            else
                AddLedgerRow({}, QStringLiteral("  By Closing Balance"), {}, FormatAmount(balance.abs()), {}, grid);
        }
    }
    grid.endUpdate();
    return true;
}

// ---------------- the text print ----------------

namespace {

// "|" date 10 "|" particulars 26 "|" debit 10 "|" credit 12 "|" balance 16 "|": 80 characters.
QString printRow(const QString& date, const QString& particulars, const QString& debit, const QString& credit,
                 const QString& balance)
{
    // Widths 10, 26, 10, 12 and 16 plus six bars make 80 characters.
    return u'|' + FixWidth(date, 10) + u'|' + FixWidth(particulars, 26) + u'|' + PrintAmount(debit, 10) + u'|'
           + PrintAmount(credit, 12) + u'|' + PrintAmount(balance, 16) + u'|';
}

}  // namespace

void writeSundryLedgerPrint(const BookGrid& grid, const QString& title, bool withNarration)
{
    using C = SundryLedger::Column;
    // The file is opened first; the width, title and column heading are all assigned before any
    // row is printed.
    TextReport out(QStringLiteral("RepLedger.txt"));
    RptWidth = 80;
    out.writeLine(QString(QChar(27)) + u'j' + QChar(255));
    RptTitle = title.trimmed();
    // The heading also adds up to 80 characters: 1+10+1+26+1+12, then five blanks, then 12 and 12.
    RptColHead = u'|' + FixWidth(QStringLiteral("Date"), 10) + u'|' + FixWidth(QStringLiteral("Particulars"), 26)
                 + u'|' + FixWidth(QStringLiteral("     Debit|"), 12) + QStringLiteral("     ")
                 + FixWidth(QStringLiteral("Credit|"), 12) + FixWidth(QStringLiteral("Cl.Bal.Rs|"), 12, true);

    // With narration, row 1 is the blank row run writes first, so the name sits on row 2 and the
    // opening on the row after it.
    const int nameRow = withNarration ? 2 : 1;
    const int openingRow = nameRow + 1;
    // Particulars keep their leading blanks ("  By  "); the other cells are trimmed.
    auto cell = [&grid](int row, int col) {
        return col == SundryLedger::ColParticulars ? grid.text(row, col) : grid.text(row, col).trimmed();
    };
    out.RptPrintLine(QString());
    out.RptPrintLine(PrnExpanded + cell(nameRow, C::ColParticulars).trimmed() + PrnNormal);
    out.RptPrintLine(QString());
    out.RptPrintLine(DashLine(80));
    // When the grid ends at the name row, the opening block and its dash line are left out.
    if (openingRow < grid.rows()) {
        out.RptPrintLine(printRow(QString(), cell(openingRow, C::ColParticulars), cell(openingRow, C::ColDebit),
                                  cell(openingRow, C::ColCredit), QString()));
        out.RptPrintLine(DashLine(80));
    }
    // Every row after the opening is printed except dated rows with both amounts or neither.
    // Undated rows (blanks, narration, Total, closing) print as they stand.
    for (int r = openingRow + 1; r < grid.rows(); ++r) {
        const QString date = cell(r, C::ColDate);
        const QString debit = cell(r, C::ColDebit), credit = cell(r, C::ColCredit);
        if (!date.isEmpty()) {
            // A dated row prints when it carries exactly one amount.
            if (debit.isEmpty() == credit.isEmpty())
                continue;
            out.RptPrintLine(printRow(date, cell(r, C::ColParticulars), debit, credit, cell(r, C::ColBalance)));
        } else {
            out.RptPrintLine(printRow(QString(), cell(r, C::ColParticulars), debit, credit, cell(r, C::ColBalance)));
        }
    }
    out.RptPrintLine(QString(), true);
    out.close();
}

}  // namespace kovra::books
