// The day book as its grid shows it: dates, bill or voucher numbers,
// particulars, amounts, reference numbers and the colours of the amount cells.

#include "BooksFixture.h"
#include "DayBook.h"

#include <functional>

namespace kovra::test {
namespace {

using books::BookGrid;
using books::DayBook;

// The expected closing row when cash in hand is positive: the amount sits on the By side and the
// row's last field carries reference 0 followed by cell 8 coloured green. The "two days" case
// shows it as 250.00 after 100 + 200 - 50.
const QString Green = QStringLiteral("||By                    Closing Balance||%1|0 8:green");
// Each day or month ends with a Total row that repeats one figure on both sides, with cells 6 and
// 8 in blue. In "two days" that figure is 300.00, which is opening 100 plus receipt 200 on one
// side and payment 50 plus closing 250 on the other.
QString total(const char* amount) { return QStringLiteral("|Total||%1|%1|0 6:blue 8:blue").arg(QLatin1String(amount)); }

// One run of the day book: how postings are made, which report method is called, whether closing
// is monthly, the period, and the grid lines expected.
struct DayBookCase {
    const char* name;
    std::function<void(BooksTest&)> setUp;
    bool withNarration = false;
    bool monthly = false;
    // The expected rows show 2026 for a two-argument d, so the default period runs over the whole
    // year to 31 March 2027.
    QDate from = d(1, 4), to = d(31, 3, 2027);
    QStringList expected;
};

// Lifts the fixture's posting helpers to public so that the case lambdas, which receive a plain
// BooksTest&, can call them after a cast.
class DayBookTest : public BooksTest {
public:
    using BooksTest::cashOpening;
    using BooksTest::post;
};

TEST_F(DayBookTest, GridsOfTheEdgeCases)
{
    const DayBookCase cases[] = {
        {"a credit opening and no postings",
         [](BooksTest& t) { static_cast<DayBookTest&>(t).cashOpening("1000", "1500"); },
         false, false, d(1, 4), d(31, 3, 2027),
         {"01/04/2026||By Opening Balance||500.00|0"}},
        {"two days, closed day by day",
         [](BooksTest& t) {
             // Opening 100, then a receipt of 200 and a payment of 50 on 1 April leave 250. On 2
             // April that 250 opens the day and a receipt of 30 brings it to 280.
             auto& f = static_cast<DayBookTest&>(t);
             f.cashOpening("100", "0");
             f.post({1, d(1, 4), Cash, Party, "200", "RCPM", 0, "B1", "V1"});
             f.post({2, d(1, 4), Rent, Cash, "50", "RCPM", 0, "B2", "V2"});
             f.post({3, d(2, 4), Cash, Party, "30", "RCPM", 0, "B3", "V3"});
         },
         false, false, d(1, 4), d(31, 3, 2027),
         {"01/04/2026||To Opening Balance|100.00||0", "01/04/2026|B1|To RAVI TRADERS|200.00||1",
          "01/04/2026|V2|By RENT A/C||50.00|2", Green.arg("250.00"), total("300.00"),
          "02/04/2026||To Opening Balance|250.00||0", "02/04/2026|B3|To RAVI TRADERS|30.00||3", Green.arg("280.00"),
          total("280.00")}},
        {"payments beyond the cash in hand",
         [](BooksTest& t) {
             // A payment of 150 against an opening of 100 leaves a deficit of 50. It shows as a
             // red To closing row and opens the next day on the By side, where a further 20 makes
             // it 70.
             auto& f = static_cast<DayBookTest&>(t);
             f.cashOpening("100", "0");
             f.post({1, d(1, 4), Rent, Cash, "150", "RCPM", 0, "", "V1"});
             f.post({2, d(2, 4), Rent, Cash, "20", "RCPM", 0, "", "V2"});
         },
         false, false, d(1, 4), d(31, 3, 2027),
         {"01/04/2026||To Opening Balance|100.00||0", "01/04/2026|V1|By RENT A/C||150.00|1",
          "||To                    Closing  Balance|50.00||0 6:red", total("150.00"), "||BY Opening Balance||50.00|0",
          "02/04/2026|V2|By RENT A/C||20.00|2", "||To                    Closing Balance|70.00||0 6:red",
          total("70.00")}},
        {"monthly closing: 31 March and 1 April part, April of two years do not",
         [](BooksTest& t) {
             // 31 March and 1 April fall in different months, so a closing sits between them. 1
             // April 2026 and 15 April 2027 share the month and get none: 100 + 40 - 10 gives 130,
             // and the total is 140.
             auto& f = static_cast<DayBookTest&>(t);
             f.post({1, d(31, 3), Cash, Party, "100", "RCPM", 0, "B1"});
             f.post({2, d(1, 4), Cash, Party, "40", "RCPM", 0, "B2"});
             f.post({3, d(15, 4, 2027), Rent, Cash, "10", "RCPM", 0, "", "V3"});
         },
         false, true, d(1, 3), d(30, 4, 2027),
         {"01/03/2026||To Opening Balance|0.00||0", "31/03/2026|B1|To RAVI TRADERS|100.00||1", Green.arg("100.00"),
          total("100.00"), "01/04/2026||To Opening Balance|100.00||0", "01/04/2026|B2|To RAVI TRADERS|40.00||2",
          "15/04/2027|V3|By RENT A/C||10.00|3", Green.arg("130.00"), total("140.00")}},
        {"a journal of three rows debiting one account",
         [](BooksTest& t) {
             // Three rows of journal 7 debit the same account. The day book shows one By row
             // carrying their sum of 600, then a To row for each credited account. Cash is
             // untouched, so the closing is 0.00 in red.
             auto& f = static_cast<DayBookTest&>(t);
             f.post({1, d(5, 4), Purchase, Supplier, "100", "JRNL", 7, "J7"});
             f.post({2, d(5, 4), Purchase, Party, "200", "JRNL", 7, "J7"});
             f.post({3, d(5, 4), Purchase, Salesman, "300", "JRNL", 7, "J7"});
         },
         false, false, d(5, 4), d(5, 4),
         {"05/04/2026||To Opening Balance|0.00||0", "05/04/2026|J7|By PURCHASE  A/C||600.00|1",
          "05/04/2026|J7|To MEENA AGENCIES|100.00||1", "05/04/2026|J7|To RAVI TRADERS|200.00||2",
          "05/04/2026|J7|To ARUN|300.00||3", "||To                    Closing Balance|0.00||0 6:red", total("600.00")}},
        {"a journal crediting one party against three debits",
         [](BooksTest& t) {
             // The mirror case: one credited party is shown as a single To row for 10 + 20 + 30 =
             // 60, followed by a By row for each debit.
             auto& f = static_cast<DayBookTest&>(t);
             f.post({1, d(5, 4), Rent, Party, "10", "JRNL", 8, "J8"});
             f.post({2, d(5, 4), Wages, Party, "20", "JRNL", 8, "J8"});
             f.post({3, d(5, 4), Salesman, Party, "30", "JRNL", 8, "J8"});
         },
         false, false, d(5, 4), d(5, 4),
         {"05/04/2026||To Opening Balance|0.00||0", "05/04/2026|J8|To RAVI TRADERS|60.00||1",
          "05/04/2026|J8|By RENT A/C||10.00|1", "05/04/2026|J8|By WAGES AND COOLIE  A/C||20.00|2",
          "05/04/2026|J8|By ARUN||30.00|3", "||To                    Closing Balance|0.00||0 6:red", total("60.00")}},
        {"a transfer between two accounts other than cash, and a one-row journal",
         [](BooksTest& t) {
             // Neither posting touches cash, so each posting yields a By row and a To row, and
             // only the first carries the bill number. The total is 500 + 25 = 525.
             auto& f = static_cast<DayBookTest&>(t);
             f.post({1, d(5, 4), Bank, Party, "500", "CNT", 0, "C1", "X1"});
             f.post({2, d(5, 4), Rent, Bank, "25", "JRNL", 9, "J9"});
         },
         false, false, d(5, 4), d(5, 4),
         {"05/04/2026||To Opening Balance|0.00||0", "05/04/2026|C1|By STATE BANK||500.00|1",
          "05/04/2026||To RAVI TRADERS|500.00||1", "05/04/2026|J9|By RENT A/C||25.00|2",
          "05/04/2026||To STATE BANK|25.00||2", "||To                    Closing Balance|0.00||0 6:red",
          total("525.00")}},
        {"narration lines: one per posting, one per journal after its last row",
         [](BooksTest& t) {
             auto& f = static_cast<DayBookTest&>(t);
             // A posting with a narration is followed by its own narration line. Journal J4 gets a
             // single line, taken from its last row. V5 has no narration and gets no line. Cash is
             // 75 - 5 = 70, and the total is 75 + 1 + 2 + 3 = 81.
             f.post({1, d(5, 4), Cash, Party, "75", "RCPM", 0, "B1", "", "cash sale"});
             f.post({2, d(5, 4), Purchase, Supplier, "1", "JRNL", 4, "J4", "", "first"});
             f.post({3, d(5, 4), Purchase, Party, "2", "JRNL", 4, "J4", "", "second"});
             f.post({4, d(5, 4), Purchase, Salesman, "3", "JRNL", 4, "J4", "", "third"});
             f.post({5, d(5, 4), Rent, Cash, "5", "RCPM", 0, "", "V5"});
         },
         true, false, d(5, 4), d(5, 4),
         {"05/04/2026||To Opening Balance|0.00||0", "05/04/2026|B1|To RAVI TRADERS|75.00||1",
          "||    (cash sale)|||0", "05/04/2026|J4|By PURCHASE  A/C||6.00|2", "05/04/2026|J4|To MEENA AGENCIES|1.00||2",
          "05/04/2026|J4|To RAVI TRADERS|2.00||3", "05/04/2026|J4|To ARUN|3.00||4", "||    (third)|||0",
          "05/04/2026|V5|By RENT A/C||5.00|5", Green.arg("70.00"), total("81.00")}},
    };
    for (const DayBookCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing both posting tables and resetting the cash opening to zero keeps each case from
        // seeing the postings of the one before it.
        Cn().exec(QStringLiteral("DELETE FROM Trn_Mst"));
        Cn().exec(QStringLiteral("DELETE FROM Trn_Sub"));
        cashOpening("0", "0");
        // A case may replace the zero opening, as the first case does with 1000 and 1500, which
        // shows as By 500.00.
        c.setUp(*this);
        BookGrid grid;
        DayBook book;
        // The flag is read during the run, so it must be set before the report method is called.
        book.closingMonthly = c.monthly;
        // The last argument is the branch. Here it is 1, while the site test below passes -1 to
        // take every branch.
        if (c.withNarration)
            book.DayBookRptAsOnDateWithNarr(grid, c.from, c.to, 1);
        else
            book.DayBookRptAsOnDate(grid, c.from, c.to, 1);
        EXPECT_EQ(lines(grid), c.expected);
    }
}

TEST_F(DayBookTest, LaysOutTheGridAndHonoursBranchAndSite)
{
    // The opening of 100, plus 40 posted on 1 April at site 3, gives the 140 that opens 2 April.
    // The site neither removes nor adds to it.
    cashOpening("100", "0");
    // Before the period: one posting at site 3, which an opening of all sites counts.
    post({1, d(1, 4), Cash, Party, "40", "RCPM", 0, "B1"});
    Cn().exec(QStringLiteral("UPDATE Trn_Mst SET Trn_Site = 3"));
    // This posting belongs to branch "2", so a run for branch 1 leaves it out.
    post({2, d(2, 4), Cash, Party, "7", "RCPM", 0, "B2", "", "", "2"});
    SelSiteCode = 5;  // left by another screen: not read by the day book

    BookGrid grid;
    DayBook().DayBookRptAsOnDate(grid, d(2, 4), d(2, 4), 1);
    EXPECT_EQ(lines(grid).first(), "02/04/2026||To Opening Balance|140.00||0");
    // The count includes the heading, so two rows means the heading and the opening line.
    EXPECT_EQ(grid.rows(), 2) << "the other branch's posting is left out";
    EXPECT_EQ(grid.cols(), 10);
    EXPECT_EQ(grid.heading(2), "Bill/Vch No");
    EXPECT_EQ(grid.colWidth(4), 4800);
    // A width of 0 keeps column 5 in the grid but hides it from view.
    EXPECT_EQ(grid.colWidth(5), 0);
    EXPECT_EQ(grid.headingAlignment(6), BookGrid::Align::Right);

    DayBook all;
    // Branch -1 takes every branch, so the branch-2 posting now appears.
    all.DayBookRptAsOnDate(grid, d(2, 4), d(2, 4), -1);
    EXPECT_TRUE(lines(grid).contains("02/04/2026|B2|To RAVI TRADERS|7.00||2"));
    // Resets the global so that tests run afterwards do not find 5 left in it.
    SelSiteCode = 0;
}

TEST_F(DayBookTest, NarrationSearch)
{
    // Of these five narrations, three contain "rent" in some case. "wages" and the empty narration
    // must not match.
    post({1, d(5, 4), Cash, Party, "10", "RCPM", 0, "B1", "", "Paid RENT for May"});
    post({2, d(6, 4), Rent, Cash, "20", "RCPM", 0, "", "V2", "rent of shop"});
    post({3, d(7, 4), Rent, Bank, "30", "BRPM", 0, "B3", "", "Current rent"});
    post({4, d(8, 4), Wages, Cash, "40", "RCPM", 0, "", "V4", "wages"});
    post({5, d(9, 4), Rent, Cash, "50", "RCPM", 0, "", "V5", ""});

    BookGrid grid;
    QString ledger;
    // The search ignores case, as "rEnT" shows. The result has no opening, closing or total rows;
    // each match is followed by its narration line. The bank posting B3 does not touch cash, so it
    // shows both its By and To rows.
    DayBook().DayBookRptNarration(grid, d(1, 4), d(31, 3, 2027), -1, QStringLiteral("rEnT"), ledger);
    EXPECT_EQ(lines(grid), (QStringList{"05/04/2026|B1|To RAVI TRADERS|10.00||1", "||    (Paid RENT for May)|||0",
                                        "06/04/2026|V2|By RENT A/C||20.00|2", "||    (rent of shop)|||0",
                                        "07/04/2026|B3|By RENT A/C||30.00|3", "||To STATE BANK|30.00||3",
                                        "||    (Current rent)|||0"}));

    ledger = QString::fromLatin1(Bank);
    // Narrowed to the bank ledger, only B3 remains: its two rows and its narration.
    DayBook().DayBookRptNarration(grid, d(1, 4), d(31, 3, 2027), -1, QStringLiteral("rent"), ledger);
    EXPECT_EQ(lines(grid).size(), 3) << lines(grid).join(u'\n').toStdString();
    EXPECT_TRUE(ledger.isEmpty()) << "the picked ledger serves one run";

    // With no match the grid still holds the heading and one row of blank fields.
    DayBook().DayBookRptNarration(grid, d(1, 4), d(31, 3, 2027), -1, QStringLiteral("nothing like it"), ledger);
    EXPECT_EQ(grid.rows(), 2) << "heading and one empty row";
    EXPECT_EQ(lines(grid), QStringList{"|||||"});
}

TEST_F(DayBookTest, AFailingRunLeavesTheGridAsItWas)
{
    post({1, d(5, 4), Cash, Party, "10", "RCPM", 0, "B1"});
    BookGrid grid;
    DayBook().DayBookRptAsOnDate(grid, d(1, 4), d(30, 4), 1);
    const QStringList before = lines(grid);
    // Renaming Trn_Sub makes the report's query fail, which is reported as DbError.
    Cn().exec(QStringLiteral("ALTER TABLE Trn_Sub RENAME TO Trn_Sub_Gone"));
    EXPECT_THROW(DayBook().DayBookRptAsOnDate(grid, d(1, 4), d(30, 4), 1), DbError);
    // The table is renamed back so that the check and the fixture's later work find it again.
    Cn().exec(QStringLiteral("ALTER TABLE Trn_Sub_Gone RENAME TO Trn_Sub"));
    EXPECT_EQ(lines(grid), before);
}

TEST_F(DayBookTest, JournalTotal)
{
    // Journal 7 sums only its JRNL postings, 100.50 + 200 = 300.50. The CNT posting also numbered
    // 7 is not counted.
    post({1, d(5, 4), Purchase, Supplier, "100.50", "JRNL", 7});
    post({2, d(5, 4), Purchase, Party, "200", "JRNL", 7});
    post({3, d(5, 4), Purchase, Party, "999", "CNT", 7});
    EXPECT_EQ(DayBook::JrnlTotal(7), dec("300.50"));
    // A journal number with no postings gives a default-constructed Decimal.
    EXPECT_EQ(DayBook::JrnlTotal(8), Decimal());
}

}  // namespace
}  // namespace kovra::test
