/*
 * Turns a ledger grid into rows for the "Rep_Ledger" and "Rep_Page" work tables, and builds the
 * layouts that print them. ledgerReportRows and balanceRows read the same grid columns through the
 * Ledger column constants. pageIndex walks the rows that ledgerReportRows returns, in order, and
 * gives each run of one account its first page, counting lines the way ledgerLayout pages them.
 * writeRepPage stores that index. The layout builders share the header, heading and detail
 * helpers, so every layout puts its columns at the same twips. registerLedgerLayouts makes all
 * four layouts available by name.
 */
#include "LedgerReport.h"

#include "Database.h"
#include "Ledger.h"

namespace kovra::books {

using namespace report;

QList<RepLedgerRow> ledgerReportRows(const BookGrid& grid, int firstRow)
{
    QList<RepLedgerRow> out;
    for (int r = firstRow; r < grid.rows(); ++r) {
        const QString group = grid.text(r, Ledger::ColGroup).trimmed();
        // Only rows naming an account are kept, so rows with a blank account column are dropped
        // here, whatever they hold.
        if (group.isEmpty())
            continue;
        RepLedgerRow row;
        row.date = grid.text(r, Ledger::ColDate).trimmed();
        const QString particulars = grid.text(r, Ledger::ColParticulars);
        // A dated row keeps 35 characters and an undated one 45. For example, a dated row with 50
        // characters of particulars prints the first 35 here and the last 15 on a continuation
        // row. Text beyond 65 (dated) or 90 (undated) characters is dropped.
        const int cut = row.date.isEmpty() ? 45 : 35;
        row.name = particulars.left(cut).trimmed();
        row.drAmt = grid.text(r, Ledger::ColDebit).trimmed();
        row.crAmt = grid.text(r, Ledger::ColCredit).trimmed();
        row.clAmt = grid.text(r, Ledger::ColBalance).trimmed();
        // clBal is set on every main row; continuation rows leave it empty, and writeRepLedger
        // then stores a null.
        row.clBal = grid.value(r, Ledger::ColPlain).value<Decimal>();
        row.group = group;
        out.append(row);
        if (particulars.size() > cut) {
            RepLedgerRow more;
            // Trimming happens after the cut, so blanks that fall at the cut are not printed.
            more.name = particulars.mid(cut, row.date.isEmpty() ? 45 : 30).trimmed();
            more.group = group;
            out.append(more);
        }
    }
    return out;
}

QList<RepLedgerRow> balanceRows(const BookGrid& grid, int firstRow)
{
    QList<RepLedgerRow> out;
    for (int r = firstRow; r < grid.rows(); ++r) {
        const Decimal plain = grid.value(r, Ledger::ColPlain).value<Decimal>();
        // Unlike ledgerReportRows, rows are not checked for an account here; any row with a
        // nonzero plain balance is kept, and its account may be blank.
        if (plain.isZero())
            continue;
        RepLedgerRow row;
        row.date = grid.text(r, Ledger::ColDate).trimmed();
        row.name = grid.text(r, Ledger::ColParticulars).trimmed();
        row.drAmt = grid.text(r, Ledger::ColDebit).trimmed();
        row.crAmt = grid.text(r, Ledger::ColCredit).trimmed();
        row.clAmt = grid.text(r, Ledger::ColBalance).trimmed();
        row.clBal = plain;
        row.group = grid.text(r, Ledger::ColGroup).trimmed();
        out.append(row);
    }
    return out;
}

QList<PageIndexEntry> pageIndex(const QList<RepLedgerRow>& rows, bool fullPage)
{
    // Each run of rows under one account is one account in print, as the
    // layouts break where the group changes.
    QList<PageIndexEntry> out;
    // Counts printed lines for the grouped layout: each account's rows plus one heading line. It
    // is unused when fullPage is set.
    int lineCount = 0;
    int startPage = 1;
    for (qsizetype i = 0; i < rows.size();) {
        const QString group = rows[i].group;
        qsizetype j = i;
        // Only adjacent rows are joined, so an account whose rows appear in two separate runs gets
        // two entries.
        while (j < rows.size() && rows[j].group == group)
            ++j;
        const int n = int(j - i);
        out.append({int(out.size()) + 1, group + u' ', startPage});
        lineCount += n + 1;
        // Running layout: the next account starts on the page its first line falls on. For
        // example, accounts of 30 and 20 rows give counts of 31 and then 52, so the second account
        // starts on page 1 and a third would start on page 52 / 47 + 1 = 2.
        if (!fullPage)
            startPage = lineCount / 47 + 1;
        else if (n > 46)
            startPage += n % 46 == 0 ? n / 46 : n / 46 + 1;
        else
            startPage += 1;
        i = j;
    }
    return out;
}

const report::WorkTable& repPageTable()
{
    static const report::WorkTable t{QStringLiteral("Rep_Page"), QStringLiteral("Rp_Host"), QStringLiteral("Rp_index")};
    return t;
}

void writeRepPage(const QList<PageIndexEntry>& entries)
{
    QList<QVariantList> values;
    values.reserve(entries.size());
    // Only the group and the page are stored; e.index is not written.
    for (const PageIndexEntry& e : entries)
        values.append({e.group, e.page});
    report::writeWorkRows(Cn(), repPageTable(), {QStringLiteral("Rp_Group"), QStringLiteral("Rp_Page")}, values);
}

namespace {

// Columns across the 10466 twips between the margins.
constexpr int kDate = 0, kName = 1250, kDebit = 5500, kCredit = 7050, kBalance = 8600, kAmount = 1500,
              kBalanceWidth = 1866;

// The rule sits 300 twips below the heading text, so a band that begins the headings at top needs
// at least top + 300 of height.
QList<Item> headings(int top)
{
    return {
        text("Date", kDate, top, 1200).bolded(),
        text("Particulars", kName, top, 4200).bolded(),
        text("Debit", kDebit, top, kAmount, Align::Right).bolded(),
        text("Credit", kCredit, top, kAmount, Align::Right).bolded(),
        text("Cl.Bal.Rs", kBalance, top, kBalanceWidth, Align::Right).bolded(),
        line(0, top + 300, 10466, top + 300),
    };
}

QList<Item> detailItems(int nameLeft, int nameWidth)
{
    return {
        field("Rl_Date", kDate, 0, 1200).sized(9),
        field("Rl_Name", nameLeft, 0, nameWidth).sized(9),
        field("Rl_DrAmt", kDebit, 0, kAmount, Align::Right).sized(9),
        field("Rl_CrAmt", kCredit, 0, kAmount, Align::Right).sized(9),
        field("Rl_ClAmt", kBalance, 0, kBalanceWidth, Align::Right).sized(9),
    };
}

Band pageHeader(bool withGroup)
{
    Band b;
    // The extra 300 twips hold the account line. With it, the headings move from 1000 to 1300 and
    // their rule sits at 1600, inside 1700; without it, the rule sits at 1300, inside 1400.
    b.height = withGroup ? 1700 : 1400;
    b.items = {
        value("CompanyName", 0, 0, 10466, Align::Center).bolded().sized(13),
        value("CompanyAdd1", 0, 300, 10466, Align::Center),
        value("RepHead", 0, 620, 7800).bolded(),
        pageText("Page %1 of %2", 7866, 620, 2600, Align::Right),
    };
    int top = 1000;
    if (withGroup) {
        b.items.append(groupValue(0, 0, top, 10466).bolded());
        top += 300;
    }
    b.items += headings(top);
    return b;
}

Band pageFooter()
{
    Band b;
    b.height = 300;
    b.items = {value("Print date", 0, 40, 3000).sized(8)};
    return b;
}

}  // namespace

report::Layout ledgerLayout(bool onePage)
{
    Layout l;
    l.name = onePage ? QStringLiteral("RepLedgerOnePage") : QStringLiteral("RepLedger");
    l.pageHeader = pageHeader(onePage);
    Group g;
    g.column = QStringLiteral("Rl_Group");
    // The one-page form starts each account on a new page and names it in the page header. The
    // running form puts the account in a 255-twip group header, the same height as a detail line.
    if (onePage) {
        g.newPage = true;  // the account's name stands in the page header
    } else {
        g.header.height = 255;
        g.header.items = {groupValue(0, 0, 0, 6000).bolded().sized(9)};
    }
    l.groups = {g};
    l.detail.height = 255;
    l.detail.items = detailItems(kName, 4200);
    l.pageFooter = pageFooter();
    // These must match pageIndex: 46 rows a page when each account starts a page, and 47 lines
    // (account headings included) otherwise. If they differ, the printed page numbers in the index
    // will not match the print.
    l.bodyLines = onePage ? 46 : 47;
    return l;
}

report::Layout pageIndexLayout()
{
    Layout l;
    l.name = QStringLiteral("RepPageIndex");
    l.pageHeader.height = 1400;
    l.pageHeader.items = {
        value("CompanyName", 0, 0, 10466, Align::Center).bolded().sized(13),
        value("CompanyAdd1", 0, 300, 10466, Align::Center),
        value("RepHead", 0, 620, 10466, Align::Center).bolded(),
        text("Sl No", 0, 1000, 1000).bolded(),
        text("Account", 1200, 1000, 7000).bolded(),
        text("Page", 8466, 1000, 2000, Align::Right).bolded(),
        line(0, 1300, 10466, 1300),
    };
    l.detail.height = 255;
    l.detail.items = {
        field("Rp_index", 0, 0, 1000),
        field("Rp_Group", 1200, 0, 7000),
        field("Rp_Page", 8466, 0, 2000, Align::Right),
    };
    return l;
}

report::Layout balanceStatementLayout()
{
    Layout l;
    l.name = QStringLiteral("RepBalanceStatement");
    l.pageHeader = pageHeader(false);
    // Two 255-twip lines per row. The second line holds the account in a smaller size under the
    // particulars, which is why this layout needs no groups.
    l.detail.height = 510;
    l.detail.items = detailItems(kName, 4200);
    l.detail.items.append(field("Rl_Group", kName, 255, 4200).sized(8));
    l.pageFooter = pageFooter();
    return l;
}

void registerLedgerLayouts()
{
    // The two ledger forms are wrapped in lambdas because ledgerLayout takes an argument and the
    // other builders do not.
    registerLayout(QStringLiteral("RepLedger"), [] { return ledgerLayout(false); });
    registerLayout(QStringLiteral("RepLedgerOnePage"), [] { return ledgerLayout(true); });
    registerLayout(QStringLiteral("RepPageIndex"), pageIndexLayout);
    registerLayout(QStringLiteral("RepBalanceStatement"), balanceStatementLayout);
}

}  // namespace kovra::books
