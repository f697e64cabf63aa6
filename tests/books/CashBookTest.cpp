// The cash book and the daily cash balance as their grids show them: dates,
// bill or voucher numbers, particulars, amounts, reference numbers and the
// colours of the amount cells; and the activity rows the runs leave.

#include "BooksFixture.h"
#include "CashBook.h"
#include "User.h"

#include <functional>

namespace kovra::test {
namespace {

using books::BookGrid;
using books::CashBook;

// The totals row: the same amount on both the debit and credit side, with the cells of columns 6
// and 8 coloured blue.
QString total(const char* amount) { return QStringLiteral("|Total||%1|%1| 6:blue 8:blue").arg(QLatin1String(amount)); }
// Cash left in hand closes the day on the By side, with the amount in the credit column and cell 8
// coloured green.
QString closingDr(const char* amount, const char* date = "")
{
    return QStringLiteral("%1||By                    Closing Balance||%2| 8:green")
        .arg(QLatin1String(date), QLatin1String(amount));
}
// A day that ends at or below zero closes on the To side in red; the "a day ending at 0" case
// shows that a zero balance takes this form.
QString closingCr(const char* amount, const char* date = "")
{
    return QStringLiteral("%1||To                    Closing Balance|%2|| 6:red")
        .arg(QLatin1String(date), QLatin1String(amount));
}

// Re-exports the fixture's helpers so the setUp lambdas in the case tables can call them through
// the test object.
class CashBookTest : public BooksTest {
public:
    using BooksTest::cashOpening;
    using BooksTest::post;
};

// One run of the cash book: the postings a case makes, the lines it expects, and which report,
// branch and period it uses.
struct CashBookCase {
    const char* name;
    std::function<void(CashBookTest&)> setUp;
    QStringList expected;
    // Picks CashBookRptAsOnDateWithNarr over CashBookRptAsOnDate.
    bool withNarration = false;
    // Branch 1 leaves out postings of other branches; -1 takes every branch, as the "all branches
    // together" case shows.
    int branch = 1;
    QDate from = d(1, 4), to = d(31, 3, 2027);
};

TEST_F(CashBookTest, GridsOfTheEdgeCases)
{
    const CashBookCase cases[] = {
        {"no cash posting: the opening alone",
         [](CashBookTest& t) { t.post({1, d(5, 4), Rent, Bank, "30", "BRPM", 0, "B1"}); },
         {"01/04/2026||To Opening Balance|0.00||"}},
        {"a credit opening", [](CashBookTest& t) { t.cashOpening("100", "250"); },
         {"01/04/2026||By Opening Balance||150.00|"}},
        {"a day ending at 0, then a second day",
         [](CashBookTest& t) {
             // A 100 opening spent in full leaves 0, and that 0 is carried into the next day as a
             // By opening.
             t.cashOpening("100", "0");
             t.post({1, d(1, 4), Rent, Cash, "100", "RCPM", 0, "B9", "V1"});
             t.post({2, d(2, 4), Cash, Party, "30", "RCPM", 0, "B2", "V9"});
         },
         {"01/04/2026||To Opening Balance|100.00||", "01/04/2026|V1|By RENT A/C||100.00|1", closingCr("0.00"),
          total("100.00"), "02/04/2026||By Opening Balance||0.00|", "02/04/2026|B2|To RAVI TRADERS|30.00||2",
          closingDr("30.00"), total("30.00")}},
        {"the first posting after the From date goes on under the opening",
         [](CashBookTest& t) {
             // Opening 10, plus 40 received, minus 15 paid, closes at 35; the day's total is 10 +
             // 40 = 50.
             t.cashOpening("10", "0");
             t.post({1, d(5, 4), Cash, Party, "40", "RCPM", 0, "B1"});
             t.post({2, d(5, 4), Wages, Cash, "15", "RCPM", 0, "", "V2"});
         },
         {"01/04/2026||To Opening Balance|10.00||", "05/04/2026|B1|To RAVI TRADERS|40.00||1",
          "05/04/2026|V2|By WAGES AND COOLIE  A/C||15.00|2", closingDr("35.00"), total("50.00")}},
        {"cash on both sides is a payment",
         [](CashBookTest& t) { t.post({1, d(5, 4), Cash, Cash, "20", "RCPM", 0, "B1", "V1"}); },
         {"01/04/2026||To Opening Balance|0.00||", "05/04/2026|V1|By CASH IN HAND||20.00|1", closingCr("20.00"),
          total("20.00")}},
        {"the head office leaves other branches out",
         [](CashBookTest& t) {
             // The trailing "2" puts this posting on branch 2.
             t.post({1, d(5, 4), Cash, Party, "70", "RCPM", 0, "B1", "", "", "2"});
             t.post({2, d(5, 4), Cash, Party, "5", "RCPM", 0, "B2"});
         },
         {"01/04/2026||To Opening Balance|0.00||", "05/04/2026|B2|To RAVI TRADERS|5.00||2", closingDr("5.00"),
          total("5.00")}},
        {"all branches together",
         [](CashBookTest& t) {
             t.post({1, d(5, 4), Cash, Party, "70", "RCPM", 0, "B1", "", "", "2"});
             t.post({2, d(5, 4), Cash, Party, "5", "RCPM", 0, "B2"});
         },
         {"01/04/2026||To Opening Balance|0.00||", "05/04/2026|B1|To RAVI TRADERS|70.00||1",
          "05/04/2026|B2|To RAVI TRADERS|5.00||2", closingDr("75.00"), total("75.00")},
         false, -1},
        {"narrations: none when empty, line breaks removed, each day's first posting too",
         [](CashBookTest& t) {
             // The CR LF pair is dropped outright, joining "sale" and "of" with no space.
             t.post({1, d(5, 4), Cash, Party, "75", "RCPM", 0, "B1", "", "cash sale\r\nof rice"});
             t.post({2, d(5, 4), Rent, Cash, "5", "RCPM", 0, "", "V2"});
             t.post({3, d(6, 4), Rent, Cash, "7", "RCPM", 0, "", "V3", "rent for May"});
             // A posting between rent and bank touches no cash, so V4 and its narration stay out
             // of the book.
             t.post({4, d(6, 4), Rent, Bank, "9", "BRPM", 0, "", "V4", "by cheque"});
         },
         {"01/04/2026||To Opening Balance|0.00||", "05/04/2026|B1|To RAVI TRADERS|75.00||1",
          "||    (cash saleof rice)|||", "05/04/2026|V2|By RENT A/C||5.00|2", closingDr("70.00"), total("75.00"),
          "06/04/2026||To Opening Balance|70.00||", "06/04/2026|V3|By RENT A/C||7.00|3", "||    (rent for May)|||",
          closingDr("63.00"), total("70.00")},
         true},
    };
    for (const CashBookCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no postings and a zero opening, so nothing carries over from an
        // earlier case; setUp may then set its own opening.
        Cn().exec(QStringLiteral("DELETE FROM Trn_Mst"));
        Cn().exec(QStringLiteral("DELETE FROM Trn_Sub"));
        cashOpening("0", "0");
        c.setUp(*this);
        BookGrid grid;
        CashBook book;
        if (c.withNarration)
            book.CashBookRptAsOnDateWithNarr(grid, c.from, c.to, c.branch);
        else
            book.CashBookRptAsOnDate(grid, c.from, c.to, c.branch);
        EXPECT_EQ(lines(grid), c.expected);
        // The grid always has 11 columns, however many lines it holds.
        EXPECT_EQ(grid.cols(), 11);
    }
}

TEST_F(CashBookTest, LayoutKindAndRowHeight)
{
    // "By " and a 57-character name: 60 characters want 9000 twips of a 4900-twip column.
    Cn().exec(QStringLiteral("UPDATE Ac_Mst SET Ac_Name = ? WHERE Ac_Code = ?"),
              {QString(57, u'R'), QString::fromLatin1(Rent)});
    post({1, d(5, 4), Rent, Cash, "10", "RCPM", 0, "", "V1"});
    BookGrid grid;
    CashBook().CashBookRptAsOnDate(grid, d(1, 4), d(31, 3, 2027), 1);
    // Row 1 is the opening line and row 2 the posting.
    EXPECT_EQ(grid.text(2, CashBook::ColParticulars).size(), 60);
    // 9000 twips over a 4900-twip column rounds up to a row twice the normal height.
    EXPECT_EQ(grid.rowHeightFactor(2), 2);
    EXPECT_EQ(grid.rowHeightFactor(1), 1);
    EXPECT_EQ(grid.text(2, CashBook::ColTrnType), "C");
    EXPECT_EQ(grid.text(1, CashBook::ColTrnType), "");
    EXPECT_EQ(grid.heading(10), "TrnType");
    // Hidden columns are the ones with zero width.
    for (int c : {1, 3, 5, 7, 9, 10})
        EXPECT_EQ(grid.colWidth(c), 0) << c;
    EXPECT_EQ(grid.headingAlignment(CashBook::ColCredit), BookGrid::Align::Right);
}

struct DailyCase {
    const char* name;
    std::function<void(CashBookTest&)> setUp;
    // Passed as CashBookDaily's last argument: when true, only days that close at zero or below
    // are listed.
    bool negative;
    QStringList expected;
};

TEST_F(CashBookTest, DailyBalances)
{
    const DailyCase cases[] = {
        {"no cash posting: one empty line, whatever the opening",
         [](CashBookTest& t) { t.cashOpening("500", "0"); }, false, {"|||||"}},
        {"a day ending at 0 is listed with -Ve Only",
         [](CashBookTest& t) {
             t.cashOpening("100", "0");
             t.post({1, d(3, 4), Rent, Cash, "100", "RCPM"});
         },
         true, {closingCr("0.00", "03/04/2026")}},
        {"a day with cash in hand still carries into the next",
         [](CashBookTest& t) {
             // With the flag set, day 1 (+200) is left out, and day 2 (200 - 250 = -50) is listed
             // in red.
             t.post({1, d(1, 4), Cash, Party, "200", "RCPM"});
             t.post({2, d(2, 4), Rent, Cash, "250", "RCPM"});
         },
         true, {closingCr("50.00", "02/04/2026")}},
        {"every day with a posting, none without, the opening in the first",
         [](CashBookTest& t) {
             // 10 + 5 + 1 = 16 in hand on 3/4, 16 - 20 = -4 on 7/4, and a cash-to-cash 4 counted
             // as a payment gives -8 on 9/4.
             t.cashOpening("10", "0");
             t.post({1, d(3, 4), Cash, Party, "5", "RCPM"});
             t.post({2, d(3, 4), Cash, Party, "1", "RCPM"});
             t.post({3, d(7, 4), Rent, Cash, "20", "RCPM"});
             t.post({4, d(9, 4), Cash, Cash, "4", "RCPM"});
         },
         false, {closingDr("16.00", "03/04/2026"), closingCr("4.00", "07/04/2026"), closingCr("8.00", "09/04/2026")}},
    };
    for (const DailyCase& c : cases) {
        SCOPED_TRACE(c.name);
        Cn().exec(QStringLiteral("DELETE FROM Trn_Mst"));
        Cn().exec(QStringLiteral("DELETE FROM Trn_Sub"));
        cashOpening("0", "0");
        c.setUp(*this);
        // The grid first holds a cash book, as on a screen that ran one before.
        BookGrid grid;
        // The extra posting makes the grid hold more than an opening line. Its Trn_Mst row is then
        // deleted before the daily run, so the expected lines show that run replacing the old
        // contents and taking nothing from posting 99.
        post({99, d(1, 4), Cash, Party, "1", "RCPM"});
        CashBook().CashBookRptAsOnDateWithNarr(grid, d(1, 4), d(1, 4), 1);
        ASSERT_GT(grid.rows(), 2);
        Cn().exec(QStringLiteral("DELETE FROM Trn_Mst WHERE Trn_RefNo = 99"));
        CashBook().CashBookDaily(grid, d(1, 4), d(30, 4), 1, c.negative);
        // The last line carries the last posting's day, not the To date.
        EXPECT_EQ(lines(grid), c.expected);
    }
}

TEST_F(CashBookTest, TheListingWithoutNarrationAndTheDailyBalanceRecordTheirDates)
{
    User& user = CurrentUser();
    // The user's setting is saved here and restored after the runs, so the tracking does not spill
    // into other tests.
    const bool tracked = user.TrackUserActions;
    user.TrackUserActions = true;
    Cn().exec(QStringLiteral("DELETE FROM Activity_Trn"));
    BookGrid grid;
    CashBook().CashBookRptAsOnDate(grid, d(1, 4), d(30, 4), 1);
    // The run with narration is expected to leave no activity row; only the other two runs appear.
    CashBook().CashBookRptAsOnDateWithNarr(grid, d(2, 4), d(30, 4), 1);
    CashBook().CashBookDaily(grid, d(3, 4), d(31, 5), 1, true);
    user.TrackUserActions = tracked;
    // Am_PreState and Am_PostState hold the From and To dates; ordering by the From date puts the
    // two rows in a fixed order.
    QSqlQuery q = Cn().exec(
        QStringLiteral("SELECT Am_Action, Am_PreState, Am_PostState FROM Activity_Trn ORDER BY Am_PreState"));
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString() + u'|' + q.value(1).toString() + u'|' + q.value(2).toString();
    EXPECT_EQ(rows, (QStringList{"Cash Book|01/04/2026|30/04/2026", "Cash Book|03/04/2026|31/05/2026"}));
}

}  // namespace
}  // namespace kovra::test
