// The day book's print rows: groups by day or month, "TOTAL" for totals,
// texts uncut, and each workstation's rows kept apart.

#include "BooksFixture.h"
#include "DayBook.h"
#include "ReportRows.h"
#include "RepLedger.h"

namespace kovra::test {
namespace {

using books::BookGrouping;

// Turns day book grids into two-sided print rows (twoSidedBookRows) and writes them to the ledger
// work table. BookGrouping sets each row's group to its day, its month or "TOTAL", and total rows
// are named only by their group. groupsOf reduces rows to "name@group" so whole sequences can be
// compared. Rows are written under a workstation's host, so one station's rows leave another's
// alone.
class RepLedgerTest : public BooksTest {};

QStringList groupsOf(const QList<books::RepLedgerRow>& rows)
{
    QStringList out;
    for (const auto& r : rows)
        out << r.name + u'@' + r.group;
    return out;
}

TEST_F(RepLedgerTest, GroupsByDayAndByMonth)
{
    // Cash opens at 10 and pays 50 of rent in April, leaving it 40 short, so April closes with 40
    // on the To side. May opens with that 40 on the By side, takes 100 and 5 from the party, and
    // closes with 105 - 40 = 65 on the By side.
    cashOpening("10", "0");
    post({1, d(30, 4), Rent, Cash, "50", "RCPM", 0, "", "V1"});
    post({2, d(2, 5), Cash, Party, "100", "RCPM", 0, "B2"});
    post({3, d(3, 5), Cash, Party, "5", "RCPM", 0, "B3"});

    books::BookGrid grid;
    books::DayBook monthly;
    // With monthly closing, the grid carries April's closing and May's opening, which the ByMonth
    // rows then group under their months.
    monthly.closingMonthly = true;
    monthly.DayBookRptAsOnDate(grid, d(1, 4), d(31, 5), 1);
    EXPECT_EQ(groupsOf(books::twoSidedBookRows(grid, BookGrouping::ByMonth)),
              (QStringList{"To Opening Balance@April", "By RENT A/C@April",
                           "To                    Closing  Balance@April", "@TOTAL",
                           "BY Opening Balance@May",  // undated: the month of the next dated line
                           "To RAVI TRADERS@May", "To RAVI TRADERS@May", "By                    Closing Balance@May",
                           "@TOTAL"}));

    books::DayBook daily;
    daily.DayBookRptAsOnDate(grid, d(1, 4), d(31, 5), 1);
    const QStringList byDay = groupsOf(books::twoSidedBookRows(grid, BookGrouping::ByDay));
    EXPECT_EQ(byDay.mid(0, 5), (QStringList{"To Opening Balance@30/04/2026", "By RENT A/C@30/04/2026",
                                            "To                    Closing  Balance@30/04/2026", "@TOTAL",
                                            "BY Opening Balance@02/05/2026"}));

    // The opening alone: no next line, so no group.
    grid.setRows(2);
    EXPECT_EQ(groupsOf(books::twoSidedBookRows(grid, BookGrouping::ByDay)), QStringList{"To Opening Balance@"});
    // AllTotal puts every row under "TOTAL", even the lone opening.
    EXPECT_EQ(groupsOf(books::twoSidedBookRows(grid, BookGrouping::AllTotal)), QStringList{"To Opening Balance@TOTAL"});
}

TEST_F(RepLedgerTest, WritesUncutTextsAndKeepsOtherWorkstations)
{
    const QString longName(100, u'N');
    Cn().exec(QStringLiteral("UPDATE Ac_Mst SET Ac_Name = ? WHERE Ac_Code = ?"), {longName, QString::fromLatin1(Rent)});
    const QString narration = QString(200, u'n');
    // A 40-character voucher number, a 200-character narration and a twelve-digit amount check
    // that nothing is cut when written.
    post({1, d(5, 4), Rent, Cash, "123456789012", "RCPM", 0, "", "VOUCHER-NUMBER-40-CHARACTERS-LONG-000001",
          narration.toLatin1().constData()});
    books::BookGrid grid;
    books::DayBook().DayBookRptAsOnDateWithNarr(grid, d(5, 4), d(5, 4), 1);

    // A row for another host is written first; writing this station's rows must leave it in place.
    report::writeWorkRows(Cn(), books::repLedgerTable(), {QStringLiteral("Rl_Name")}, {{QStringLiteral("other")}},
                          QStringLiteral("OTHER-PC"));
    books::writeRepLedger(books::twoSidedBookRows(grid, BookGrouping::ByDay));

    const report::ReportRows mine = report::readWorkTable(Cn(), books::repLedgerTable());
    ASSERT_EQ(mine.rowCount(), 5);
    EXPECT_EQ(mine.value(1, "Rl_Name").toString(), "By " + longName);
    EXPECT_EQ(mine.value(1, "Rl_SlNo").toString(), "VOUCHER-NUMBER-40-CHARACTERS-LONG-000001");
    // The twelve-digit amount keeps every digit in its formatted form.
    EXPECT_EQ(mine.value(1, "Rl_CrAmt").toString(), "12,345,67,89,012.00");
    // The narration gets a row of its own, in parentheses.
    EXPECT_EQ(mine.value(2, "Rl_Name").toString(), "(" + narration + ")");
    EXPECT_EQ(mine.value(4, "Rl_Group").toString(), "TOTAL");
    EXPECT_EQ(report::readWorkTable(Cn(), books::repLedgerTable(), {}, QStringLiteral("OTHER-PC")).rowCount(), 1);
}

}  // namespace
}  // namespace kovra::test
