// The ledger as its grid shows it: every column the outputs read back
// (date, particulars, debit, credit, balance text, reference number, group,
// plain balance) for one account and for the general ledger.

#include "BooksFixture.h"
#include "Ledger.h"

#include <functional>

namespace kovra::test {
namespace {

using books::BookGrid;
using books::Ledger;

// Tests call Ledger directly on a BookGrid over the BooksTest database; post is made public so the
// case lambdas, which receive the fixture by reference, can call it.
class LedgerTest : public BooksTest {
public:
    using BooksTest::post;

    void SetUp() override
    {
        BooksTest::SetUp();
        // Cases set SetPrintLedger, a global, so its value is saved here and restored in TearDown.
        savedPrintLedger_ = SetPrintLedger;
    }
    void TearDown() override
    {
        SetPrintLedger = savedPrintLedger_;
        BooksTest::TearDown();
    }

    void opening(const char* code, const char* dr, const char* cr)
    {
        // Replaces the branch-1 opening row of the account; deleting first keeps repeated calls
        // from leaving two rows for one code.
        Cn().exec(QStringLiteral("DELETE FROM Ac_Sub WHERE As_Code = ? AND As_Branch = 1"), {QString::fromLatin1(code)});
        // Both the debit and the credit opening may be non-zero; the equal-sides cases rely on
        // that.
        Cn().exec(QStringLiteral("INSERT INTO Ac_Sub (As_Code, As_OpBalDr, As_OpBalCr, As_Branch) VALUES (?, ?, ?, 1)"),
                  {QString::fromLatin1(code), dec(dr).toDb(), dec(cr).toDb()});
    }

    // "date|particulars|debit|credit|balance|refNo|group|plain" per data row.
    static QStringList ledgerLines(const BookGrid& g)
    {
        QStringList out;
        // Row 0 is the heading, so data starts at row 1; the eight columns are the ones the
        // outputs read back.
        for (int r = 1; r < g.rows(); ++r) {
            QStringList cells;
            for (int c : {0, 2, 4, 6, 8, 9, 10, 11})
                cells << g.text(r, c);
            out << cells.join(u'|');
        }
        return out;
    }

private:
    QString savedPrintLedger_;
};

// Blank row: every checked cell empty except the plain balance, which reads 0.
const QString Blank = QStringLiteral("|||||||0");
// The underline row puts 37 underscores in the particulars.
const QString Underline = QStringLiteral("|") + QString(37, u'_') + QStringLiteral("||||||0");
QString nameRow(const char* name) { return QStringLiteral("|%1||||||0").arg(QLatin1String(name)); }
// Rules rows underline the debit and credit columns; the debit rule is 18 wide by default and 19
// in the with-narration case that passes 19.
QString rules(const char* group, int debitWidth = 18)
{
    return QStringLiteral("||%1|%2|||%3|0").arg(QString(debitWidth, u'_'), QString(18, u'_'), QLatin1String(group));
}
// Double rules put 19 equals signs on both sides in every case that uses them.
QString doubleRule(const char* group)
{
    return QStringLiteral("||%1|%1|||%2|0").arg(QString(19, u'='), QLatin1String(group));
}

// One grid case: a setUp that fills the database, the account to run, the narration choice, the
// SetPrintLedger value, the site, and the expected lines, where {""} means the grid holds only the
// heading and one empty row.
struct LedgerCase {
    const char* name;
    std::function<void(LedgerTest&)> setUp;
    const char* account;  // "" for the general ledger
    bool withNarration = false;
    const char* printLedger = "Y";
    // 0 in every case except "site 3 only", where 3 limits the run to postings with Trn_Site 3.
    int site = 0;
    QStringList expected;
};

TEST_F(LedgerTest, GridsOfTheEdgeCases)
{
    const LedgerCase cases[] = {
        {"an opening of 1,000 and a credit of 300",
         [](LedgerTest& t) {
             // 1,000 Dr less 300 leaves 700 Dr, closed by a 700 credit C/D so both sides total
             // 1,000, and brought down as a 700 debit.
             t.opening(Party, "1000", "0");
             t.post({7, d(5, 4), Cash, Party, "300"});
         },
         Party, false, "Y", 0,
         {Blank, nameRow("RAVI TRADERS"), Underline,
          "01/04/2026|  To Opening Balance|1,000.00||||RAVI TRADERS|0",
          "05/04/2026|  By CASH IN HAND||300.00|700.00Dr.|7|RAVI TRADERS|700",
          "31/03/2027|By Balance C/D||700.00|700.00 Dr. ||RAVI TRADERS|0", rules("RAVI TRADERS"),
          "|Total|1,000.00|1,000.00|||RAVI TRADERS|0", doubleRule("RAVI TRADERS"),
          "|To Balance B/D|700.00||||RAVI TRADERS|0"}},
        {"a debit balance of 100 turned into a credit of 50",
         [](LedgerTest& t) {
             // 100 Dr less 150.25 is 50.25 Cr, so the C/D moves to the debit side: debits 100 +
             // 50.25 = 150.25 match the 150.25 credit.
             t.opening(Party, "100", "0");
             t.post({3, d(6, 4), Rent, Party, "150.25"});
         },
         Party, false, "Y", 0,
         {Blank, nameRow("RAVI TRADERS"), Underline,
          "01/04/2026|  To Opening Balance|100.00||||RAVI TRADERS|0",
          "06/04/2026|  By RENT A/C||150.25|50.25Cr.|3|RAVI TRADERS|50.25",
          "31/03/2027|To Balance C/D|50.25||50.25 Cr. ||RAVI TRADERS|0", rules("RAVI TRADERS"),
          "|Total|150.25|150.25|||RAVI TRADERS|0", doubleRule("RAVI TRADERS"),
          "|By Balance B/D||50.25|||RAVI TRADERS|0"}},
        {"equal opening sides on a debit account",
         [](LedgerTest& t) {
             // The opening row shows 200 - 200 = 0.00 on the debit side, yet both 200s count in
             // the totals: debit 200 + 10 C/D = 210, credit 200 + 10 = 210.
             t.opening(Party, "200", "200");
             t.post({1, d(2, 4), Cash, Party, "10"});
         },
         Party, false, "Y", 0,
         {Blank, nameRow("RAVI TRADERS"), Underline, "01/04/2026|  To Opening Balance|0.00||||RAVI TRADERS|0",
          "02/04/2026|  By CASH IN HAND||10.00|10.00Cr.|1|RAVI TRADERS|10",
          "31/03/2027|To Balance C/D|10.00||10.00 Cr. ||RAVI TRADERS|0", rules("RAVI TRADERS"),
          "|Total|210.00|210.00|||RAVI TRADERS|0", doubleRule("RAVI TRADERS"),
          "|By Balance B/D||10.00|||RAVI TRADERS|0"}},
        {"equal opening sides on a credit account",
         [](LedgerTest& t) {
             // Making Rent a credit-nature account moves its opening row to the By side; the loop
             // sets it back to 'D' before every case.
             Cn().exec(QStringLiteral("UPDATE Ac_Mst SET ac_crdr = 'C' WHERE Ac_Code = ?"), {QString::fromLatin1(Rent)});
             t.opening(Rent, "50", "50");
             // Totals: debit 50 + 5 = 55, credit 50 + 5 C/D = 55.
             t.post({1, d(2, 4), Rent, Cash, "5"});
         },
         Rent, false, "Y", 0,
         {Blank, nameRow("RENT A/C"), Underline, "01/04/2026|  By Opening Balance||0.00|||RENT A/C|0",
          "02/04/2026|  To CASH IN HAND|5.00||5.00Dr.|1|RENT A/C|5",
          "31/03/2027|By Balance C/D||5.00|5.00 Dr. ||RENT A/C|0", rules("RENT A/C"),
          "|Total|55.00|55.00|||RENT A/C|0", doubleRule("RENT A/C"), "|To Balance B/D|5.00||||RENT A/C|0"}},
        {"equal opening sides and no postings: not listed",
         [](LedgerTest& t) { t.opening(Party, "200", "200"); },
         Party, false, "Y", 0, {""}},
        {"no postings and an opening credit of 500",
         [](LedgerTest& t) { t.opening(Party, "0", "500"); },
         Party, false, "Y", 0,
         {Blank, nameRow("RAVI TRADERS"), Underline, "01/04/2026|  By Opening Balance||500.00|||RAVI TRADERS|0",
          "31/03/2027|To Balance C/D|500.00||500.00 Cr. ||RAVI TRADERS|0", rules("RAVI TRADERS"),
          "|Total|500.00|500.00|||RAVI TRADERS|0", doubleRule("RAVI TRADERS"),
          "|By Balance B/D||500.00|||RAVI TRADERS|0"}},
        {"the other account left out",
         [](LedgerTest& t) {
             // With SetPrintLedger "N" the contra account's name is left out, leaving "  To " and
             // "  By " with nothing after them.
             t.post({1, d(2, 4), Party, Cash, "40"});
             t.post({2, d(3, 4), Cash, Party, "10"});
         },
         Party, false, "N", 0,
         {Blank, nameRow("RAVI TRADERS"), Underline, "01/04/2026|  To Opening Balance|0.00||||RAVI TRADERS|0",
          "02/04/2026|  To |40.00||40.00Dr.|1|RAVI TRADERS|40", "03/04/2026|  By ||10.00|30.00Dr.|2|RAVI TRADERS|30",
          "31/03/2027|By Balance C/D||30.00|30.00 Dr. ||RAVI TRADERS|0", rules("RAVI TRADERS"),
          "|Total|40.00|40.00|||RAVI TRADERS|0", doubleRule("RAVI TRADERS"),
          "|To Balance B/D|30.00||||RAVI TRADERS|0"}},
        {"with narration, the other account and the narration on its own row",
         [](LedgerTest& t) {
             // The last field is the narration; with narration it gets its own indented row in
             // brackets, the grid starts at the name row with no blank row, and balances read
             // "25.00 Dr. " rather than "25.00Dr.".
             t.post({4, d(2, 4), Rent, Cash, "25", "RCPM", 0, "", "", "Rent"});
             t.post({5, d(3, 4), Rent, Bank, "5"});
         },
         Rent, true, "Y", 0,
         {nameRow("RENT A/C"), Underline, "01/04/2026|  To Opening Balance|0.00||||RENT A/C|0",
          "02/04/2026|  To CASH IN HAND|25.00||25.00 Dr. |4|RENT A/C|25", "|     (Rent)|||||RENT A/C|0",
          "03/04/2026|  To STATE BANK|5.00||30.00 Dr. |5|RENT A/C|30",
          "31/03/2027|By Balance C/D||30.00|30.00 Dr. ||RENT A/C|0", rules("RENT A/C", 19),
          "|Total|30.00|30.00|||RENT A/C|0", doubleRule("RENT A/C"), "|To Balance B/D|30.00||||RENT A/C|0"}},
        {"with narration in place of the other account",
         [](LedgerTest& t) { t.post({4, d(2, 4), Cash, Rent, "25", "RCPM", 0, "", "", "refund"}); },
         Rent, true, "N", 0,
         {nameRow("RENT A/C"), Underline, "01/04/2026|  To Opening Balance|0.00||||RENT A/C|0",
          "02/04/2026|  By (refund)||25.00|25.00 Cr. |4|RENT A/C|25",
          "31/03/2027|To Balance C/D|25.00||25.00 Cr. ||RENT A/C|0", rules("RENT A/C"),
          "|Total|25.00|25.00|||RENT A/C|0", doubleRule("RENT A/C"), "|By Balance B/D||25.00|||RENT A/C|0"}},
        {"site 3 only",
         [](LedgerTest& t) {
             // Debits of 25, 7 and 1; refs 1 and 3 are moved to site 3 below, so the site-3 run
             // shows 25 + 1 = 26 and skips the 7.
             t.post({1, d(2, 4), Rent, Cash, "25"});
             t.post({2, d(3, 4), Rent, Cash, "7"});
             t.post({3, d(4, 4), Rent, Cash, "1"});
             Cn().exec(QStringLiteral("UPDATE Trn_Mst SET Trn_Site = 3 WHERE Trn_RefNo <> 2"));
         },
         Rent, false, "Y", 3,
         {Blank, nameRow("RENT A/C"), Underline, "01/04/2026|  To Opening Balance|0.00||||RENT A/C|0",
          "02/04/2026|  To CASH IN HAND|25.00||25.00Dr.|1|RENT A/C|25",
          "04/04/2026|  To CASH IN HAND|1.00||26.00Dr.|3|RENT A/C|26",
          "31/03/2027|By Balance C/D||26.00|26.00 Dr. ||RENT A/C|0", rules("RENT A/C"),
          "|Total|26.00|26.00|||RENT A/C|0", doubleRule("RENT A/C"), "|To Balance B/D|26.00||||RENT A/C|0"}},
        {"the general ledger: accounts by name, cash never listed, a posting before the period in the opening",
         [](LedgerTest& t) {
             // Renamed to lower case "arun", yet expected before "RENT A/C", which plain byte
             // order would not give since 'a' sorts after 'R'.
             Cn().exec(QStringLiteral("UPDATE Ac_Mst SET Ac_Name = 'arun' WHERE Ac_Code = ?"),
                       {QString::fromLatin1(Salesman)});
             // Dated 31 March 2026, the day before the period, so the 9 debit shows only inside
             // arun's opening; RAVI TRADERS, with no posting or opening, gets no block.
             t.post({1, d(31, 3), Salesman, Cash, "9"});
             t.post({2, d(2, 4), Cash, Rent, "3"});
         },
         "", false, "Y", 0,
         {Blank, nameRow("arun"), Underline, "01/04/2026|  To Opening Balance|9.00||||arun|0",
          "31/03/2027|By Balance C/D||9.00|9.00 Dr. ||arun|0", rules("arun"), "|Total|9.00|9.00|||arun|0",
          doubleRule("arun"), "|To Balance B/D|9.00||||arun|0",
          Blank, nameRow("RENT A/C"), Underline, "01/04/2026|  To Opening Balance|0.00||||RENT A/C|0",
          "02/04/2026|  By CASH IN HAND||3.00|3.00Cr.|2|RENT A/C|3",
          "31/03/2027|To Balance C/D|3.00||3.00 Cr. ||RENT A/C|0", rules("RENT A/C"),
          "|Total|3.00|3.00|||RENT A/C|0", doubleRule("RENT A/C"), "|By Balance B/D||3.00|||RENT A/C|0"}},
        {"one account with nothing", [](LedgerTest&) {}, Party, false, "Y", 0, {""}},
    };
    // The cases share one database, so each starts by deleting all postings, zeroing every opening
    // balance and resetting Rent to debit nature.
    for (const LedgerCase& c : cases) {
        SCOPED_TRACE(c.name);
        Cn().exec(QStringLiteral("DELETE FROM Trn_Mst"));
        Cn().exec(QStringLiteral("DELETE FROM Trn_Sub"));
        Cn().exec(QStringLiteral("UPDATE Ac_Sub SET As_OpBalDr = 0, As_OpBalCr = 0"));
        Cn().exec(QStringLiteral("UPDATE Ac_Mst SET ac_crdr = 'D' WHERE Ac_Code = ?"), {QString::fromLatin1(Rent)});
        c.setUp(*this);
        // Set after setUp and before the run, since the expected particulars depend on it.
        SetPrintLedger = QString::fromLatin1(c.printLedger);
        BookGrid grid;
        Ledger ledger;
        ledger.site = c.site;
        QString code = QString::fromLatin1(c.account);
        if (c.withNarration)
            ledger.LedgerWithNarr(grid, d(1, 4), d(31, 3, 2027), code, 1);
        else
            ledger.LedgerWithoutNarr(grid, d(1, 4), d(31, 3, 2027), code, 1);
        // The sentinel means the ledger listed nothing: the heading row plus one blank row.
        if (c.expected == QStringList{""}) {
            EXPECT_EQ(grid.rows(), 2);
            EXPECT_EQ(grid.text(1, 2), "");
        } else {
            EXPECT_EQ(ledgerLines(grid), c.expected);
        }
    }
}

TEST_F(LedgerTest, LaysOutTheGridAndFitsLongParticulars)
{
    // Contra names giving particulars of 40 and 50 characters ("  By " + name).
    Cn().exec(QStringLiteral("UPDATE Ac_Mst SET Ac_Name = ? WHERE Ac_Code = ?"),
              {QString(35, u'A'), QString::fromLatin1(Bank)});
    Cn().exec(QStringLiteral("UPDATE Ac_Mst SET Ac_Name = ? WHERE Ac_Code = ?"),
              {QString(45, u'B'), QString::fromLatin1(Cash)});
    // Row 5 is the Bank posting and row 6 the Cash posting, after the blank, name, underline and
    // opening rows.
    post({1, d(2, 4), Bank, Party, "1"});
    post({2, d(3, 4), Cash, Party, "1"});
    SetPrintLedger = QStringLiteral("Y");
    BookGrid grid;
    QString code = QString::fromLatin1(Party);
    Ledger().LedgerWithoutNarr(grid, d(1, 4), d(31, 3, 2027), code, 1);
    // 40 characters still fit a single-height row, while 50 double the row height.
    ASSERT_EQ(grid.text(5, 2).size(), 40);
    EXPECT_EQ(grid.rowHeightFactor(5), 1);
    ASSERT_EQ(grid.text(6, 2).size(), 50);
    EXPECT_EQ(grid.rowHeightFactor(6), 2);

    // Without narration column 9 is headed "TrnefNo" and column 11, the plain balance, has width
    // 0, which hides it.
    EXPECT_EQ(grid.cols(), 12);
    EXPECT_EQ(grid.heading(9), "TrnefNo");
    EXPECT_EQ(grid.heading(10), "group");
    EXPECT_EQ(grid.colWidth(2), 4300);
    EXPECT_EQ(grid.colWidth(11), 0);
    EXPECT_EQ(grid.colAlignment(8), BookGrid::Align::Right);

    // With narration the particulars widen and the plain balance keeps its width.
    grid.setColWidth(11, 900);
    Ledger().LedgerWithNarr(grid, d(1, 4), d(31, 3, 2027), code, 1);
    EXPECT_EQ(grid.heading(9), "TrnRefNo");
    EXPECT_EQ(grid.colWidth(2), 4750);
    EXPECT_EQ(grid.colWidth(11), 900);

    // An account that does not exist lists nothing: the heading and one empty row, not the last account's lines.
    QString missing = QStringLiteral("99999999");
    Ledger().LedgerWithoutNarr(grid, d(1, 4), d(31, 3, 2027), missing, 1);
    EXPECT_EQ(grid.rows(), 2);
    EXPECT_EQ(grid.text(1, 2), "");
}

}  // namespace
}  // namespace kovra::test
