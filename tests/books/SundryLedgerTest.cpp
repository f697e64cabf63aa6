// The sundry debtors' and creditors' ledgers as their grids show them, and
// the balance lists of debtors, creditors and wages.

#include "BalanceLists.h"
#include "BooksFixture.h"
#include "SundryLedger.h"

#include <functional>

namespace kovra::test {
namespace {

using books::BookGrid;

// PartyBooksTest adds a second debtor and a second creditor, and helpers that write master,
// opening and employee rows directly through Cn(), so each case decides exactly what the ledgers
// and lists read.
class PartyBooksTest : public BooksTest {
public:
    using BooksTest::post;
    // Sales is the credit head of the sale postings, which the ledger shows as "To  SALES A/C".
    static constexpr const char* Sales = "31100001";
    static constexpr const char* Anand = "13200002";   // a second debtor, before RAVI TRADERS by name
    static constexpr const char* Kiran = "26300002";   // a second creditor

    // BooksTest::SetUp may mark the test skipped; returning then keeps the two inserts from
    // running on a skipped test.
    void SetUp() override
    {
        BooksTest::SetUp();
        if (IsSkipped())
            return;
        // The codes share the leading digits 132 and 263 of RAVI TRADERS (13200001) and MEENA
        // AGENCIES (26300001), and the ledgers and lists below show each new party beside that
        // one.
        ledger(Anand, "anand stores");
        ledger(Kiran, "KIRAN SUPPLIES");
    }
    // The same text goes to Ac_Name and Ac_lisName, so the expected rows show this name exactly as
    // given, lower case included.
    void ledger(const char* code, const char* name)
    {
        Cn().exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_lisName, Ac_Class, ac_crdr, Ac_FS) "
                                 "VALUES (?, ?, ?, 0, 'D', 'F')"),
                  {QString::fromLatin1(code), QString::fromLatin1(name), QString::fromLatin1(name)});
    }
    // The account's row for that branch is deleted before inserting, so a second call replaces the
    // opening instead of adding a second row; opening(Party, "5000", "0") leaves one row of 5,000
    // debit at branch 1.
    void opening(const char* code, const char* dr, const char* cr, int branch = 1)
    {
        Cn().exec(QStringLiteral("DELETE FROM Ac_Sub WHERE As_Code = ? AND As_Branch = ?"),
                  {QString::fromLatin1(code), branch});
        Cn().exec(QStringLiteral("INSERT INTO Ac_Sub (As_Code, As_OpBalDr, As_OpBalCr, As_Branch) VALUES (?, ?, ?, ?)"),
                  {QString::fromLatin1(code), dec(dr).toDb(), dec(cr).toDb(), branch});
    }
    // Emp_AccCode ties the employee to a ledger, and the wages list shows Emp_Name, so SUNIL
    // appears rather than SUNIL WAGES.
    void employee(int refNo, const char* name, const char* code)
    {
        Cn().exec(QStringLiteral("INSERT INTO Emp_Mst (Emp_Refno, Emp_Name, Emp_AccCode) VALUES (?, ?, ?)"),
                  {refNo, QString::fromLatin1(name), QString::fromLatin1(code)});
    }
    // "date|particulars|debit|credit|balance" per data row, or the seven columns of a balance list.
    static QStringList gridLines(const BookGrid& g, std::initializer_list<int> columns)
    {
        QStringList out;
        // Row 0 is the heading, so data starts at row 1; an empty cell leaves two bars side by
        // side, which is why a blank five-column row reads "||||".
        for (int r = 1; r < g.rows(); ++r) {
            QStringList cells;
            for (int c : columns)
                cells << g.text(r, c);
            out << cells.join(u'|');
        }
        return out;
    }
};

// ---------------- sundry ledgers ----------------

struct SundryCase {
    const char* name;
    // Runs after the loop has emptied the postings and these parties' openings, so it states the
    // case's whole data.
    std::function<void(PartyBooksTest&)> setUp;
    // True selects SundryCreditorsLedger, false the debtors' ledger.
    bool creditors = false;
    const char* account = "";  // "" for every account of the head
    // True calls CrLedgerWithNarr, which adds narration rows and blank spacer rows; false calls
    // LedgerWithoutNarr.
    bool withNarration = false;
    QStringList expected;
};

TEST_F(PartyBooksTest, SundryLedgerGrids)
{
    // Shared by the first two cases. Traced: a 5,000 Dr opening plus the 2,000 sale gives Dr.
    // 7,000.00, less the 4,000 receipt gives Dr. 3,000.00. Totals of 7,000 against 4,000 then
    // close at 3,000 on the To side.
    auto sale = [](PartyBooksTest& t) {
        t.opening(Party, "5000", "0");
        // The last field is the narration, which appears under the posting only in the narrated
        // grid.
        t.post({1, d(10, 4), Party, Sales, "2000", "SALE", 0, "", "", "bill 12"});
        t.post({2, d(20, 4), Cash, Party, "4000", "RCPM", 0, "", "", "cash received"});
    };
    const SundryCase cases[] = {
        {"opening debit 5,000, a sale of 2,000 and a receipt of 4,000", sale, false, Party, false,
         {"|RAVI TRADERS|||", "|  To Opening Balance|5,000.00||",
          "10/04/2026|  To  SALES A/C|2,000.00||Dr. 7,000.00", "20/04/2026|  By  CASH IN HAND||4,000.00|Dr. 3,000.00",
          "|Total|7,000.00|4,000.00|", "|  To Closing Balance|3,000.00||"}},
        {"the same with narration", sale, false, Party, true,
         {"||||", "|RAVI TRADERS|||", "|  To Opening Balance|5,000.00||", "|    |||",
          "10/04/2026|  To  SALES A/C|2,000.00||Dr. 7,000.00", "|     bill 12|||", "|    |||",
          "20/04/2026|  By  CASH IN HAND||4,000.00|Dr. 3,000.00", "|     cash received|||", "||||",
          "|Total|7,000.00|4,000.00|", "|  To Closing Balance|3,000.00||"}},
        {"a debit posting that leaves a credit balance; a credit one narrated after four blanks",
         [](PartyBooksTest& t) {
             // An opening of 500 on the credit side. The 200 debit brings it to Cr. 300.00 and the
             // 50 credit to Cr. 350.00, closing By 350.00 against totals of 200 and 550.
             t.opening(Party, "0", "500");
             t.post({1, d(5, 4), Party, Rent, "200", "JRNL", 0, "", "", "rent recovered"});
             // Its narration row has four blanks before the text, against five under the debit
             // posting above.
             t.post({2, d(6, 4), Cash, Party, "50", "RCPM", 0, "", "", "advance"});
         },
         false, Party, true,
         {"||||", "|RAVI TRADERS|||", "|  By Opening Balance||500.00|", "|    |||",
          "05/04/2026|  To  RENT A/C|200.00||Cr. 300.00", "|     rent recovered|||", "|    |||",
          "06/04/2026|  By  CASH IN HAND||50.00|Cr. 350.00", "|    advance|||", "||||", "|Total|200.00|550.00|",
          "|  By Closing Balance||350.00|"}},
        {"every debtor without narration: one without postings shows its name and opening only",
         [](PartyBooksTest& t) {
             t.opening(Anand, "100", "0");
             // RAVI TRADERS has no Ac_Sub row here, yet it still shows a zero opening, on the By
             // side; the narrated case below prints the same zero on the To side.
             t.post({1, d(5, 4), Party, Sales, "80"});
             t.post({2, d(6, 4), Supplier, Cash, "15"});  // a creditor's posting: not on the debtors' ledger
         },
         false, "", false,
         {"|anand stores|||", "|  To Opening Balance|100.00||", "|RAVI TRADERS|||", "|  By Opening Balance||0.00|",
          "05/04/2026|  To  SALES A/C|80.00||Dr. 80.00", "|Total|80.00|0.00|", "|  To Closing Balance|80.00||"}},
        {"with narration every debtor closes when any account moved in the period",
         [](PartyBooksTest& t) {
             // Neither debtor has a posting, yet each gets Total and Closing rows because the
             // supplier's posting falls in the period; anand closes To 100.00 from totals of 100
             // and 0.
             t.opening(Anand, "100", "0");
             t.post({1, d(6, 4), Supplier, Cash, "15"});  // no debtor moved, the period did
         },
         false, "", true,
         {"||||", "|anand stores|||", "|  To Opening Balance|100.00||", "||||", "|Total|100.00|0.00|",
          "|  To Closing Balance|100.00||", "||||", "|RAVI TRADERS|||", "|  To Opening Balance|0.00||", "||||",
          "|Total|0.00|0.00|", "|  To Closing Balance|0.00||"}},
        {"a zero opening and no posting in the period, with narration: no closing",
         [](PartyBooksTest&) {}, false, Party, true,
         {"||||", "|RAVI TRADERS|||", "|  To Opening Balance|0.00||"}},
        {"every creditor, a posting before the period in the opening, another branch left out",
         [](PartyBooksTest& t) {
             // Kiran starts at 300 Cr. The 700 credit on 31 March falls before the 1 April start
             // and joins the opening, so it reads 1,000.00, and the 250 debit leaves Cr. 750.00.
             t.opening(Kiran, "0", "300");
             t.post({1, d(31, 3), Purchase, Kiran, "700"});
             t.post({2, d(8, 4), Kiran, Cash, "250"});
             // The eleventh field places this posting at branch 2, so the branch-1 ledger leaves
             // it out.
             t.post({3, d(9, 4), Kiran, Cash, "99", "RCPM", 0, "", "", "", "2"});
             t.post({4, d(9, 4), Party, Sales, "10"});  // a debtor's
         },
         true, "", false,
         {"|KIRAN SUPPLIES|||", "|  By Opening Balance||1,000.00|", "08/04/2026|  To  CASH IN HAND|250.00||Cr. 750.00",
          "|Total|250.00|1,000.00|", "|  By Closing Balance||750.00|", "|MEENA AGENCIES|||",
          "|  By Opening Balance||0.00|"}},
    };
    for (const SundryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from no postings and no openings for the three parties, so one case's
        // data cannot reach the next one's grid.
        Cn().exec(QStringLiteral("DELETE FROM Trn_Mst"));
        Cn().exec(QStringLiteral("DELETE FROM Trn_Sub"));
        Cn().exec(QStringLiteral("DELETE FROM Ac_Sub WHERE As_Code IN (?, ?, ?)"),
                  {QString::fromLatin1(Party), QString::fromLatin1(Anand), QString::fromLatin1(Kiran)});
        c.setUp(*this);
        BookGrid grid;
        QString code = QString::fromLatin1(c.account);
        books::SundryDebetorssLedger debtors;
        books::SundryCreditorsLedger creditors;
        // The cast gives the conditional operator a common type; both objects are built each time
        // and only the chosen one is used.
        books::SundryLedger& ledger = c.creditors ? static_cast<books::SundryLedger&>(creditors) : debtors;
        // Both calls take the period 1 April to 31 March 2027, the account code (empty for every
        // account of the head) and branch 1.
        if (c.withNarration)
            ledger.CrLedgerWithNarr(grid, d(1, 4), d(31, 3, 2027), code, 1);
        else
            ledger.LedgerWithoutNarr(grid, d(1, 4), d(31, 3, 2027), code, 1);
        // Only the even columns carry text in these expectations; the odd ones are not compared.
        EXPECT_EQ(gridLines(grid, {0, 2, 4, 6, 8}), c.expected);
        // The layout is checked in every case: nine columns, particulars 4000 wide and column 7 at
        // zero width.
        EXPECT_EQ(grid.cols(), 9);
        EXPECT_EQ(grid.colWidth(2), 4000);
        EXPECT_EQ(grid.colWidth(7), 0);
    }
}

// The grid is first given a size and leftover text, so the checks show the ledger rebuilds it:
// false is returned and only the heading and one blank row remain.
TEST_F(PartyBooksTest, SundryLedgerOfAMissingAccountListsNothing)
{
    BookGrid grid;
    grid.setCols(3);
    grid.setRows(4);
    grid.setText(3, 0, QStringLiteral("another account's line"));
    // This fixture inserts no row for this code.
    QString code = QStringLiteral("13299999");
    EXPECT_FALSE(books::SundryDebetorssLedger().LedgerWithoutNarr(grid, d(1, 4), d(31, 3, 2027), code, 1));
    EXPECT_EQ(grid.rows(), 2) << "the heading and one empty row";
    EXPECT_EQ(grid.text(1, 0), u"");
    EXPECT_EQ(grid.heading(2), u" Particulars ");
}

// ---------------- balance lists ----------------

enum class List { Debtors, Creditors, Wages };

struct BalanceCase {
    const char* name;
    List list;
    // True calls TrialBalAsOnDate and false calls TrialBalPeriodical, with from and to passed as
    // they stand.
    bool asOn;
    QDate from, to;
    // -1 takes every branch, as the every-branch case uses.
    int branch = 1;
    QStringList expected;  // "serial|particulars|credit|debit"
};

// One set of postings serves every case, and the balances traced below are what the expected rows
// hold.
TEST_F(PartyBooksTest, BalanceListGrids)
{
    // RAVI TRADERS (132) ends in credit, MEENA AGENCIES (263) in debit, anand stores (132) at zero,
    // KIRAN SUPPLIES (263) in credit with an opening only.
    opening(Party, "100", "0");
    // RAVI TRADERS has a 100 Dr opening, less this 300 receipt, and ends 200 Cr, so it is on the
    // creditors' list as on 10 April. The periodical list shows only the 300 credited in the
    // period.
    post({1, d(5, 4), Cash, Party, "300"});
    // MEENA AGENCIES is debited 250 and so appears on the debtors' list, not the creditors'; at
    // the year's end it reads 250 + 1,000 = 1,250.
    post({2, d(6, 4), Supplier, Cash, "250"});
    // anand stores is debited and credited 40, nets to zero and appears on neither list.
    post({3, d(7, 4), Anand, Sales, "40"});
    post({4, d(8, 4), Cash, Anand, "40"});
    // KIRAN SUPPLIES has only this 75 Cr opening. It is on the as-on creditors' list but left out
    // of the periodical one, where it has no posting.
    opening(Kiran, "0", "75");
    post({5, d(20, 4), Supplier, Cash, "1000"});  // after the as-on date of 10 April
    // This posting is at branch 2, so only the every-branch case counts these 5, giving 250 + 5 =
    // 255.
    post({6, d(9, 4), Supplier, Cash, "5", "RCPM", 0, "", "", "", "2"});
    // Employees: one with debits and credits, one at zero, one without a ledger move.
    Cn().exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_lisName, Ac_Class, ac_crdr, Ac_FS) VALUES "
                             "('47000002', 'SUNIL WAGES', 'SUNIL WAGES', 0, 'D', 'F'), "
                             "('47000003', 'MANI WAGES', 'MANI WAGES', 0, 'D', 'F')"));
    // Only SUNIL and MANI get accounts inserted here; ARJUN uses the fixture's Wages account.
    employee(1, "SUNIL", "47000002");
    employee(2, "MANI", "47000003");
    employee(3, "ARJUN", Wages);
    // SUNIL's 900 Dr and then 1,200 Cr net to 300 on the credit side. MANI's 60 and ARJUN's 70 are
    // debits, so the totals are 300 credit and 130 debit. From 6 to 7 April only SUNIL's 1,200 and
    // MANI's 60 fall in the period.
    post({7, d(5, 4), "47000002", Cash, "900"});
    post({8, d(6, 4), Cash, "47000002", "1200"});
    post({9, d(7, 4), "47000003", Cash, "60"});
    post({10, d(8, 4), Wages, Cash, "70"});
    // The as-on cases pass the as-on date as from and the year's end as to.
    const QDate asOn = d(10, 4), yearEnd = d(31, 3, 2027);
    const BalanceCase cases[] = {
        {"debtors as on 10 April: the creditor in debit only, an empty row before Total", List::Debtors, true, asOn,
         yearEnd, 1, {"1|MEENA AGENCIES||250.00", "|||", "|Total||250.00"}},
        {"creditors as on 10 April: the debtor in credit, the opening-only creditor", List::Creditors, true, asOn,
         yearEnd, 1, {"1|KIRAN SUPPLIES|75.00|", "2|RAVI TRADERS|200.00|", "|||", "|Total|275.00|"}},
        {"debtors as on the year's end take the later posting", List::Debtors, true, yearEnd, yearEnd, 1,
         {"1|MEENA AGENCIES||1,250.00", "|||", "|Total||1,250.00"}},
        {"debtors of every branch", List::Debtors, true, asOn, yearEnd, -1,
         {"1|MEENA AGENCIES||255.00", "|||", "|Total||255.00"}},
        {"periodical creditors: the opening-only party left out, no empty row", List::Creditors, false, d(1, 4),
         yearEnd, 1, {"1|RAVI TRADERS|300.00|", "|Total|300.00|"}},
        {"periodical debtors of a period without postings: Total only", List::Debtors, false, d(1, 5), d(31, 5), 1,
         {"|Total||0.00"}},
        {"wages: each employee on the side of the net, both totals", List::Wages, true, asOn, yearEnd,
         1, {"1|ARJUN||70.00", "2|MANI||60.00", "3|SUNIL|300.00|", "|Total|300.00|130.00"}},
        {"periodical wages", List::Wages, false, d(6, 4), d(7, 4), 1, {"1|MANI||60.00", "2|SUNIL|1,200.00|",
                                                                       "|Total|1,200.00|60.00"}},
    };
    // Rows are numbered serially in name order, KIRAN before RAVI and ARJUN, MANI, SUNIL. As-on
    // lists put an empty row before Total and periodical ones do not.
    for (const BalanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        BookGrid grid;
        books::DebitorsTotal debtors;
        books::CredtorsTotal creditors;
        books::Wages wages;
        books::BalanceList& list = c.list == List::Debtors ? static_cast<books::BalanceList&>(debtors)
            : c.list == List::Creditors                   ? static_cast<books::BalanceList&>(creditors)
                                                          : wages;
        if (c.asOn)
            list.TrialBalAsOnDate(grid, c.from, c.to, c.branch);
        else
            list.TrialBalPeriodical(grid, c.from, c.to, c.branch);
        EXPECT_EQ(gridLines(grid, {0, 2, 4, 6}), c.expected);
        // Column 4 is credit and column 6 is debit in every list, so the expected strings put
        // credit before debit; the particulars column is wider in the as-on form.
        EXPECT_EQ(grid.heading(4), u"Credit ");
        EXPECT_EQ(grid.heading(6), u"Debit");
        EXPECT_EQ(grid.colWidth(2), c.asOn ? 6100 : 4000);
    }
}

// This test inserts no Emp_Mst row, so the wages list returns false and reduces the prefilled grid
// to its heading and one blank row, clearing the leftover name.
TEST_F(PartyBooksTest, BalanceListWithoutEmployeesWritesNothing)
{
    BookGrid grid;
    grid.setCols(7);
    grid.setRows(3);
    grid.setText(1, 2, QStringLiteral("RAVI TRADERS"));
    EXPECT_FALSE(books::Wages().TrialBalAsOnDate(grid, d(1, 4), d(31, 3, 2027), 1));
    EXPECT_EQ(grid.rows(), 2) << "the heading and one empty row";
    EXPECT_EQ(grid.text(1, 2), u"");
}

}  // namespace
}  // namespace kovra::test
