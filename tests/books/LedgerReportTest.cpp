// The printed ledger's rows, its page index, and the index checked against
// the pages on which the layouts really print each account.

#include "BooksFixture.h"
#include "Ledger.h"
#include "LedgerReport.h"
#include "ReportPagination.h"
#include "ReportRows.h"

namespace kovra::test {
namespace {

using books::BookGrid;
using books::Ledger;
using books::RepLedgerRow;

// Builds n rows that all belong to one account group and differ only in their numbered
// particulars, each with a debit of 1.00 and an empty closing balance, so pagination tests control
// exactly how many rows an account spans.
QList<RepLedgerRow> accountRows(const QString& group, int n)
{
    QList<RepLedgerRow> rows;
    for (int i = 0; i < n; ++i) {
        RepLedgerRow r;
        r.date = QStringLiteral("01/04/2026");
        r.name = QStringLiteral("  By line %1").arg(i + 1);
        r.drAmt = QStringLiteral("1.00");
        r.clBal = Decimal();
        r.group = group;
        rows.append(r);
    }
    return rows;
}

QList<int> pagesOf(const QList<books::PageIndexEntry>& index)
{
    // Keeps only the page of each index entry, in the index's own order, so a whole index compares
    // against a plain list of numbers.
    QList<int> pages;
    for (const auto& e : index)
        pages << e.page;
    return pages;
}

TEST(LedgerReportRows, CutsParticularsWithOneContinuationRow)
{
    // The grid has 12 columns and 6 rows; only rows 1 to 5 are filled, and row 1 has particulars
    // but no group.
    BookGrid grid;
    grid.setCols(12);
    grid.setRows(6);
    // Expected cuts: a dated line keeps 35 characters in its own row and an undated one 45, and
    // the remainder goes to a single continuation row.
    const QString dated = QString(35, u'a') + QString(15, u'b');                          // 50
    const QString undated = QString(45, u'c') + QString(15, u'd');                        // 60
    // At 70 characters the dated line gives 35 to its first row and 30 to the continuation, so the
    // last 5 characters are expected to be dropped rather than start a third row.
    const QString tooLong = QString(35, u'e') + QString(30, u'f') + QString(5, u'g');    // 70, dated
    grid.setText(1, Ledger::ColParticulars, QStringLiteral("RAVI TRADERS"));  // no group: left out
    grid.setDate(2, Ledger::ColDate, QDate(2026, 4, 5));
    grid.setText(2, Ledger::ColParticulars, dated);
    grid.setPlain(2, Ledger::ColPlain, dec("12.5"));
    grid.setText(3, Ledger::ColParticulars, undated);
    grid.setDate(4, Ledger::ColDate, QDate(2026, 4, 6));
    grid.setText(4, Ledger::ColParticulars, tooLong);
    grid.setText(5, Ledger::ColParticulars, QStringLiteral("Total"));
    for (int r = 2; r <= 5; ++r)
        grid.setText(r, Ledger::ColGroup, QStringLiteral("RAVI TRADERS"));

    const QList<RepLedgerRow> rows = books::ledgerReportRows(grid, 1);
    QStringList names;
    for (const RepLedgerRow& r : rows)
        names << r.date + u'|' + r.name;
    // Continuation rows carry no date, and the undated "Total" row fits in one row.
    EXPECT_EQ(names, (QStringList{"05/04/2026|" + QString(35, u'a'), "|" + QString(15, u'b'), "|" + QString(45, u'c'),
                                  "|" + QString(15, u'd'), "06/04/2026|" + QString(35, u'e'), "|" + QString(30, u'f'),
                                  "|Total"}));
    // The plain balance 12.5 lands in the first row's closing balance; the continuation row below
    // keeps the group but no debit amount.
    EXPECT_EQ(rows[0].clBal, dec("12.5"));
    EXPECT_EQ(rows[1].group, "RAVI TRADERS");
    EXPECT_TRUE(rows[1].drAmt.isEmpty());
}

TEST(LedgerPageIndex, StartPagesOfBothLayouts)
{
    // Three accounts of 30, 20 and 5 rows, 55 in all.
    const auto three = accountRows(QStringLiteral("A"), 30) + accountRows(QStringLiteral("B"), 20) +
                       accountRows(QStringLiteral("C"), 5);
    // In the running layout A and B both start on page 1 and C, starting after row 50, on page 2;
    // in the one-page-per-account layout each account starts a new page.
    EXPECT_EQ(pagesOf(books::pageIndex(three, false)), (QList<int>{1, 1, 2}));
    EXPECT_EQ(pagesOf(books::pageIndex(three, true)), (QList<int>{1, 2, 3}));
    // 92 rows of A leave B on page 3 and 93 push it to page 4, so in the one-page layout two pages
    // hold 92 of an account's rows but not 93.
    const auto long92 = accountRows(QStringLiteral("A"), 92) + accountRows(QStringLiteral("B"), 1);
    const auto long93 = accountRows(QStringLiteral("A"), 93) + accountRows(QStringLiteral("B"), 1);
    EXPECT_EQ(pagesOf(books::pageIndex(long92, true)), (QList<int>{1, 3}));
    EXPECT_EQ(pagesOf(books::pageIndex(long93, true)), (QList<int>{1, 4}));
    const auto entries = books::pageIndex(three, false);
    // Index numbers count accounts from 1, and the stored group name carries one trailing space.
    EXPECT_EQ(entries[1].index, 2);
    EXPECT_EQ(entries[1].group, "B ");
    // An empty row list gives an empty index, not a single entry.
    EXPECT_TRUE(books::pageIndex({}, false).isEmpty());
}

// Uses the BooksTest database fixture, which the work-table writes and reads below need.
class LedgerPrintedPages : public BooksTest {};

// The page on which each account's name first prints.
QMap<QString, int> firstPages(const report::PageModel& model, const QStringList& names)
{
    // Only the first sighting of each name is kept, and pages are numbered from 1 to match the
    // index; text runs that are not exactly an account name are ignored.
    QMap<QString, int> out;
    for (int p = 0; p < model.pages.size(); ++p)
        for (const report::TextRun& t : model.pages[p].texts)
            if (names.contains(t.text) && !out.contains(t.text))
                out.insert(t.text, p + 1);
    return out;
}

TEST_F(LedgerPrintedPages, TheIndexMatchesWhereEachLayoutPrintsTheAccounts)
{
    // Accounts of 30, 20, 60, 47, 93 and 2 rows, one with an apostrophe.
    const QStringList names{"ARUN", "D'SOUZA", "KUMAR", "LATHA", "MOHAN", "NAIR"};
    // Paired with the names by position; MOHAN's 93 rows need more than two pages in the one-page
    // layout, as the index test above shows.
    const int sizes[] = {30, 20, 60, 47, 93, 2};
    QList<RepLedgerRow> rows;
    for (int i = 0; i < names.size(); ++i)
        rows += accountRows(names[i], sizes[i]);
    // The rows go through the ledger work table and are read back, so the layouts paginate the
    // same stored data a print would.
    books::writeRepLedger(rows);
    const report::ReportRows stored = report::readWorkTable(Cn(), books::repLedgerTable());

    for (bool onePage : {false, true}) {
        SCOPED_TRACE(onePage ? "RepLedgerOnePage" : "RepLedger");
        // The index is computed from the in-memory rows while the pages come from the stored
        // table, so the test checks that the two paths agree.
        const QList<books::PageIndexEntry> index = books::pageIndex(rows, onePage);
        // The page table is written anew for each layout; reading it back checks the stored form,
        // including the trailing space in Rp_Group.
        books::writeRepPage(index);
        const report::ReportRows indexRows = report::readWorkTable(Cn(), books::repPageTable());
        // ASSERT stops this layout early unless the table holds exactly one row per account, since
        // the checks below index rows by name position.
        ASSERT_EQ(indexRows.rowCount(), names.size());
        const report::PageModel model =
            report::paginate(books::ledgerLayout(onePage), stored, report::ReportValues{});
        const QMap<QString, int> printed = firstPages(model, names);
        for (int i = 0; i < names.size(); ++i) {
            EXPECT_EQ(indexRows.value(i, QStringLiteral("Rp_Group")).toString(), names[i] + u' ');
            // A name that never prints maps to 0 through QMap::value, so a missing account fails
            // here instead of passing unnoticed; the name is streamed to show which account
            // failed.
            EXPECT_EQ(indexRows.value(i, QStringLiteral("Rp_Page")).toInt(), printed.value(names[i])) << names[i].toStdString();
        }
    }
}

}  // namespace
}  // namespace kovra::test
