// The trial balance as its grid shows it: which heads are listed and with
// which serial, the opening text, the closing side, the difference row and
// the total row, for the year of the books' company.

#include "BooksFixture.h"
#include "TrialBalance.h"

#include <functional>

namespace kovra::test {
namespace {

using books::BookGrid;
using books::TrialNew;

// TrialBalanceTest adds a branch-1 opening writer and a renamer to the BooksTest company.
class TrialBalanceTest : public BooksTest {
public:
    using BooksTest::post;

    // The branch-1 row is deleted before inserting, so only one opening stands; dr and cr go
    // through dec(), so "500", "0" is 500 debit.
    void opening(const char* code, const char* dr, const char* cr)
    {
        Cn().exec(QStringLiteral("DELETE FROM Ac_Sub WHERE As_Code = ? AND As_Branch = 1"), {QString::fromLatin1(code)});
        Cn().exec(QStringLiteral("INSERT INTO Ac_Sub (As_Code, As_OpBalDr, As_OpBalCr, As_Branch) VALUES (?, ?, ?, 1)"),
                  {QString::fromLatin1(code), dec(dr).toDb(), dec(cr).toDb()});
    }
    // Only Ac_Name changes; the grid shows it and orders heads by it, as the case-insensitive case
    // checks.
    void rename(const char* code, const QString& name)
    {
        Cn().exec(QStringLiteral("UPDATE Ac_Mst SET Ac_Name = ? WHERE Ac_Code = ?"), {name, QString::fromLatin1(code)});
    }

    // "serial|particulars|opening|debits|credits|debit bal|credit bal|code|group" per data row.
    static QStringList trialLines(const BookGrid& g)
    {
        QStringList out;
        for (int r = 1; r < g.rows(); ++r) {
            QStringList cells;
            // The Difference and Total rows leave the code column empty and put "Total" in column
            // 15.
            for (int c : {0, 2, 4, 6, 8, 10, 12, 14, 15})
                cells << g.text(r, c);
            out << cells.join(u'|');
        }
        return out;
    }
};

struct TrialCase {
    const char* name;
    std::function<void(TrialBalanceTest&)> setUp;
    // It is 0 in all cases but one; 3 keeps only postings whose Trn_Site is 3.
    int site = 0;
    QStringList expected;
};

TEST_F(TrialBalanceTest, GridsOfTheEdgeCases)
{
    const TrialCase cases[] = {
        {"heads without figures left out; equal movements close at 0.00 on the debit side; openings agree",
         [](TrialBalanceTest& t) {
             // Cash's 100 credit closes on the credit side and Rent's 100 debit on the debit side;
             // debits total 100 + 40 + 40 = 180.
             t.post({1, d(2, 4), Rent, Cash, "100"});
             // Party and Bank move 40 each way and close at 0.00, printed in the debit column.
             t.post({2, d(3, 4), Party, Bank, "40"});
             t.post({3, d(4, 4), Bank, Party, "40"});
             // Another branch and another year do not count.
             t.post({4, d(5, 4), Rent, Cash, "9", "RCPM", 0, "", "", "", "2"});
             // This posting falls on 5 April 2027, after the period ends on 31 March 2027, so it
             // is left out.
             t.post({5, d(5, 4, 2027), Rent, Cash, "8"});
         },
         0,
         {"1|CASH IN HAND|0.00 Dr|0.00|100.00||100.00|13700001|CASH IN HAND",
          "2|RAVI TRADERS|0.00 Dr|40.00|40.00|0.00||13200001|SUNDRY DEBTORS",
          "3|RENT A/C|0.00 Dr|100.00|0.00|100.00||42000001|",
          "4|STATE BANK|0.00 Dr|40.00|40.00|0.00||13800001|BANK ACCOUNTS",
          "|Total|0.00|180.00|180.00|100.00|100.00||Total"}},
        {"openings 500 short on the credit side",
         [](TrialBalanceTest& t) {
             // 500 debit with no credit opening to match gives a Difference in Opening row with
             // 500 in the credit-balance column. The closing totals read 500 each: cash 200 plus
             // party 300 on the debit side.
             t.opening(Party, "500", "0");
             t.post({1, d(2, 4), Cash, Party, "200"});
         },
         0,
         {"1|CASH IN HAND|0.00 Dr|200.00|0.00|200.00||13700001|CASH IN HAND",
          "2|RAVI TRADERS|500.00 Dr|0.00|200.00|300.00||13200001|SUNDRY DEBTORS",
          "|Difference in Opening|||||500.00||Total",
          "|Total|500.00|200.00|200.00|500.00|500.00||Total"}},
        {"openings 500 short on the debit side",
         [](TrialBalanceTest& t) { t.opening(Supplier, "0", "500"); },
         0,
         {"1|MEENA AGENCIES|500.00 Cr|0.00|0.00||500.00|26300001|SUNDRY CREDITORS",
          "|Difference in Opening||||500.00|||Total",
          "|Total|-500.00|0.00|0.00|500.00|500.00||Total"}},
        {"site 3 only",
         [](TrialBalanceTest& t) {
             t.post({1, d(2, 4), Rent, Cash, "25"});
             t.post({2, d(3, 4), Rent, Cash, "7"});
             // Only reference 1 moves to site 3, so the site-3 grid shows 25 and not 32.
             Cn().exec(QStringLiteral("UPDATE Trn_Mst SET Trn_Site = 3 WHERE Trn_RefNo = 1"));
         },
         3,
         {"1|CASH IN HAND|0.00 Dr|0.00|25.00||25.00|13700001|CASH IN HAND",
          "2|RENT A/C|0.00 Dr|25.00|0.00|25.00||42000001|",
          "|Total|0.00|25.00|25.00|25.00|25.00||Total"}},
        {"a posting before the period moves the opening; names compared without regard to case",
         [](TrialBalanceTest& t) {
             // Lower-case "arun" sorts before "Bank of india" only when case is ignored, since
             // plain character order puts capitals first.
             t.rename(Salesman, QStringLiteral("arun"));
             t.rename(Bank, QStringLiteral("Bank of india"));
             // Dated 31 March, before the 1 April start, it shows as a 9.00 Dr and a 9.00 Cr
             // opening, with no debits or credits in the period.
             t.post({1, d(31, 3), Salesman, Bank, "9"});
         },
         0,
         {"1|arun|9.00 Dr|0.00|0.00|9.00||47100001|EMPLOYEES",
          "2|Bank of india|9.00 Cr|0.00|0.00||9.00|13800001|BANK ACCOUNTS",
          "|Total|0.00|0.00|0.00|9.00|9.00||Total"}},
        {"no heads at all: the heading and one empty row",
         [](TrialBalanceTest&) { Cn().exec(QStringLiteral("DELETE FROM Ac_Mst")); },
         0,
         {"||||||||"}},
    };
    for (const TrialCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Postings are cleared and every opening is zeroed, so each case's setUp states its whole
        // data.
        Cn().exec(QStringLiteral("DELETE FROM Trn_Mst"));
        Cn().exec(QStringLiteral("DELETE FROM Trn_Sub"));
        Cn().exec(QStringLiteral("UPDATE Ac_Sub SET As_OpBalDr = 0, As_OpBalCr = 0"));
        c.setUp(*this);
        BookGrid grid;
        // A grid left by an earlier run is laid out again.
        grid.setRows(9);
        grid.setText(5, 2, QStringLiteral("stale"));
        TrialNew trial;
        // Branch 1 and the case's site; every other test in this file passes site 0.
        trial.TrialBalPeriodical(grid, d(1, 4), d(31, 3, 2027), 1, c.site);
        EXPECT_EQ(trialLines(grid), c.expected);
        // The layout is checked every time: 16 columns, column 14 at zero width and column 10
        // right-aligned.
        EXPECT_EQ(grid.cols(), 16);
        EXPECT_EQ(grid.heading(2), QStringLiteral(" Particulars "));
        EXPECT_EQ(grid.heading(12), QStringLiteral("Credit Bal"));
        EXPECT_EQ(grid.colWidth(2), 4500);
        EXPECT_EQ(grid.colWidth(14), 0);
        EXPECT_EQ(grid.colAlignment(10), BookGrid::Align::Right);
    }
}

// Postings of 1 get the three heads listed, since heads without figures are left out. By these
// numbers a 45-character name doubles the row height, and names of 30 or 31 characters do not.
TEST_F(TrialBalanceTest, LongNamesMakeTallerRows)
{
    rename(Party, QString(45, u'P'));
    rename(Supplier, QString(31, u'Q'));
    rename(Bank, QString(30, u'R'));
    post({1, d(2, 4), Party, Supplier, "1"});
    post({2, d(2, 4), Bank, Supplier, "1"});
    BookGrid grid;
    TrialNew().TrialBalPeriodical(grid, d(1, 4), d(31, 3, 2027), 1, 0);
    ASSERT_EQ(grid.text(1, 2), QString(45, u'P'));
    EXPECT_EQ(grid.rowHeightFactor(1), 2);
    ASSERT_EQ(grid.text(2, 2), QString(31, u'Q'));
    EXPECT_EQ(grid.rowHeightFactor(2), 1);
    ASSERT_EQ(grid.text(3, 2), QString(30, u'R'));
    EXPECT_EQ(grid.rowHeightFactor(3), 1);
}

TEST_F(TrialBalanceTest, ClosingTotalsAgreeOverAllBranches)
{
    // Openings of 1,000.50 each way balance, so no difference row appears.
    opening(Party, "1000.50", "0");
    opening(Supplier, "0", "1000.50");
    // This posting is at branch 2 and is counted because -1 takes all branches.
    post({1, d(2, 4), Rent, Cash, "10", "RCPM", 0, "", "", "", "2"});
    post({2, d(3, 4), Cash, Party, "700.25"});
    BookGrid grid;
    // The closing totals agree: 690.25 + 300.25 + 10.00 = 1,000.50 on the debit side, against
    // 1,000.50 credit.
    TrialNew().TrialBalPeriodical(grid, d(1, 4), d(31, 3, 2027), -1, 0);
    EXPECT_EQ(trialLines(grid),
              (QStringList{"1|CASH IN HAND|0.00 Dr|700.25|10.00|690.25||13700001|CASH IN HAND",
                           "2|MEENA AGENCIES|1,000.50 Cr|0.00|0.00||1,000.50|26300001|SUNDRY CREDITORS",
                           "3|RAVI TRADERS|1,000.50 Dr|0.00|700.25|300.25||13200001|SUNDRY DEBTORS",
                           "4|RENT A/C|0.00 Dr|10.00|0.00|10.00||42000001|",
                           "|Total|0.00|710.25|710.25|1,000.50|1,000.50||Total"}));
}

}  // namespace
}  // namespace kovra::test
