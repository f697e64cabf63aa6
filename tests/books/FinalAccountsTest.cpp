// The final accounts as their grids show them: which heads stand on which
// side, the stock lines, the gross, net and balancing lines, the totals and
// the empty row after them, for the year of the books' company.

#include "CompanyLeftBroken.h"
#include "BooksFixture.h"
#include "Acc.h"
#include "FinalAccounts.h"

#include <QSqlQuery>
#include <functional>

namespace kovra::test {
namespace {

using books::BookGrid;

// Picks the builder that `run` calls: AsOn hands the To date to BalanceSheetAson as both of its
// dates, and Periodical hands it the From and To dates.
enum class Statement { Trading, ProfitLoss, AsOn, Periodical };

// Fixture over BooksTest that adds two credit heads and helpers that write stock, class and
// opening-balance rows straight into the tables the statements read. The using-declarations make
// cashOpening and post public, so the case lambdas, which take the fixture by reference, can call
// them.
class FinalAccountsTest : public BooksTest {
public:
    using BooksTest::cashOpening;
    using BooksTest::post;
    // Heads the cases post against. SetUp inserts Commission and Capital; Sales is not inserted
    // here, and the grids show it as SALES A/C.
    static constexpr const char* Sales = "31100001";
    static constexpr const char* Commission = "34000001";
    static constexpr const char* Capital = "21100001";

    // Returns before any insert when the base setup skipped. Both heads get ac_crdr 'C' and are
    // written outside any case transaction, so every case of a test sees them.
    void SetUp() override
    {
        BooksTest::SetUp();
        if (IsSkipped())
            return;
        Cn().exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_lisName, Ac_Class, ac_crdr, Ac_FS) "
                                 "VALUES (?, 'COMMISSION RECEIVED', 'COMMISSION RECEIVED', 0, 'C', 'F')"),
                  {QString::fromLatin1(Commission)});
        Cn().exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_lisName, Ac_Class, ac_crdr, Ac_FS) "
                                 "VALUES (?, 'CAPITAL A/C', 'CAPITAL A/C', 0, 'C', 'F')"),
                  {QString::fromLatin1(Capital)});
    }
    // Writes one Cls_Stk row for class cls. The cases show that a class-4 row dated exactly the To
    // date counts as closing stock, and one dated 31/03/2026 counts as opening stock.
    void stock(int cls, const QDate& date, const char* value)
    {
        Cn().exec(QStringLiteral("INSERT INTO Cls_Stk (Cl_Code, Cl_Name, Cl_Stk, Cl_Date) VALUES (?, 'STOCK', ?, ?)"),
                  {cls, dec(value).toDb(), date});
    }
    // Deleting first leaves exactly one Class_Mst row for cls, named "CLASS n", however many times
    // it is called.
    void stockClass(int cls)
    {
        Cn().exec(QStringLiteral("DELETE FROM Class_Mst WHERE Cls_Code = ?"), {cls});
        Cn().exec(QStringLiteral("INSERT INTO Class_Mst (Cls_Code, Cls_Name) VALUES (?, ?)"),
                  {cls, QStringLiteral("CLASS %1").arg(cls)});
    }
    // Deleting first makes a second call replace the branch-1 opening rather than add to it. For
    // example, openingCredit(Capital, "15000") shows as CAPITAL A/C 15,000.00 on the liabilities
    // side of the as-on balance sheet.
    void openingCredit(const char* code, const char* cr)
    {
        Cn().exec(QStringLiteral("DELETE FROM Ac_Sub WHERE As_Code = ? AND As_Branch = 1"), {QString::fromLatin1(code)});
        Cn().exec(QStringLiteral("INSERT INTO Ac_Sub (As_Code, As_OpBalDr, As_OpBalCr, As_Branch) VALUES (?, 0, ?, 1)"),
                  {QString::fromLatin1(code), dec(cr).toDb()});
    }
    // Sales of 1,000 and purchases of 600 in cash.
    void trade()
    {
        // Both dates fall inside run's default period, so every statement built with the defaults
        // counts these postings.
        post({1, d(2, 4), Cash, Sales, "1000"});
        post({2, d(3, 4), Purchase, Cash, "600"});
    }

    // "left|amount|right|amount" per data row, " *" when the row is green.
    static QStringList statementLines(const BookGrid& g)
    {
        // Row 0 is skipped, so out holds the data rows only, down to the empty row the builders
        // append last.
        QStringList out;
        for (int r = 1; r < g.rows(); ++r) {
            QString line = QStringList{g.text(r, 0), g.text(r, 1), g.text(r, 2), g.text(r, 3)}.join(u'|');
            // Both column 0 and column 3 must be exactly (0,255,0); a row green in only one of
            // them gets no mark.
            if (g.cellColor(r, 0) == QColor(0, 255, 0) && g.cellColor(r, 3) == QColor(0, 255, 0))
                line += QStringLiteral(" *");
            out << line;
        }
        return out;
    }
    // The statement of the year, or of `from` to `to` (as on `to` for AsOn).
    static QStringList run(Statement s, const QDate& from = d(1, 4), const QDate& to = d(31, 3, 2027))
    {
        // A fresh grid for each call, so no row of an earlier statement can leak into the compared
        // lines.
        BookGrid g;
        switch (s) {
        case Statement::Trading: books::Trading().TradingAccount(g, from, to, 1); break;
        case Statement::ProfitLoss: books::ProfitLoss().ProfitLossAccount(g, from, to, 1); break;
        // The From argument has no effect here: both dates given to the builder are `to`.
        case Statement::AsOn: books::BalanceSheet().BalanceSheetAson(g, to, to, 1); break;
        case Statement::Periodical: books::BalanceSheet().BalanceSheetPeriodical(g, from, to, 1); break;
        }
        return statementLines(g);
    }
};

// One table entry: a label for SCOPED_TRACE, a setup run inside the case's open transaction, the
// statement to build, and its lines as statementLines returns them.
struct FinalCase {
    const char* name;
    std::function<void(FinalAccountsTest&)> setUp;
    Statement statement;
    QStringList expected;
};

TEST_F(FinalAccountsTest, GridsOfTheEdgeCases)
{
    using S = Statement;
    // Wraps the member so it fits setUp's std::function signature.
    auto trade = [](FinalAccountsTest& t) { t.trade(); };
    // Opening cash 10,000 and stock 5,000 against capital 15,000; cash sales 8,000, purchases 4,000; stock 6,000 at the end.
    auto smallTrader = [](FinalAccountsTest& t) {
        t.cashOpening("10000", "0");
        t.openingCredit(Capital, "15000");
        t.stock(4, d(31, 3, 2026), "5000");
        t.post({1, d(2, 4), Cash, Sales, "8000"});
        t.post({2, d(3, 4), Purchase, Cash, "4000"});
        // Gross profit 8,000 sales + 6,000 closing stock − 5,000 opening stock − 4,000 purchases =
        // 5,000, with 14,000 on each side of the totals line.
        t.stock(4, d(31, 3, 2027), "6000");
    };
    const FinalCase cases[] = {
        {"no closing stock: the first heads on row 1, zero heads left out", trade, S::Trading,
         {"PURCHASE  A/C|600.00|SALES A/C|1,000.00", "GROSS PROFIT|400.00|| *", "|1,000.00||1,000.00", "|||"}},
        {"closing stock 5,000 on row 1 of the income side and in its total",
         [](FinalAccountsTest& t) {
             t.trade();
             // Income side 5,000 + 1,000 = 6,000 against purchases of 600, so the gross profit is
             // 5,400.
             t.stock(4, d(31, 3, 2027), "5000");
         },
         S::Trading,
         {"||CLOSING STOCK|5,000.00", "PURCHASE  A/C|600.00|SALES A/C|1,000.00", "GROSS PROFIT|5,400.00|| *",
          "|6,000.00||6,000.00", "|||"}},
        {"stock of the day before the To date, or of another class, counts as none",
         [](FinalAccountsTest& t) {
             t.trade();
             t.stock(4, d(30, 3, 2027), "5000");
             t.stock(7, d(31, 3, 2027), "800");
         },
         S::Trading,
         {"PURCHASE  A/C|600.00|SALES A/C|1,000.00", "GROSS PROFIT|400.00|| *", "|1,000.00||1,000.00", "|||"}},
        {"an income head with a debit balance of 100 stands among the expenses",
         [](FinalAccountsTest& t) {
             // Debiting Sales by 100 puts it on the expense side: 600 + 100 = 700 against no
             // income, so GROSS LOSS 700 stands on the right.
             t.post({1, d(2, 4), Sales, Cash, "100"});
             t.post({2, d(3, 4), Purchase, Cash, "600"});
         },
         S::Trading,
         {"PURCHASE  A/C|600.00||", "SALES A/C|100.00||", "||GROSS LOSS|700.00 *", "|700.00||700.00", "|||"}},
        {"... and the profit and loss account's gross agrees",
         [](FinalAccountsTest& t) {
             t.post({1, d(2, 4), Sales, Cash, "100"});
             t.post({2, d(3, 4), Purchase, Cash, "600"});
         },
         S::ProfitLoss, {"GROSS LOSS|700.00||", "||NET LOSS|700.00 *", "|700.00||700.00", "|||"}},
        {"gross exactly 0 in the trading account",
         [](FinalAccountsTest& t) {
             // With 600 each way the gross is 0. The trading account calls it GROSS PROFIT 0.00,
             // the profit and loss account GROSS LOSS 0.00, and the balance sheet NET LOSS 0.00.
             t.post({1, d(2, 4), Cash, Sales, "600"});
             t.post({2, d(3, 4), Purchase, Cash, "600"});
         },
         S::Trading, {"PURCHASE  A/C|600.00|SALES A/C|600.00", "GROSS PROFIT|0.00|| *", "|600.00||600.00", "|||"}},
        {"gross and net 0 in the profit and loss account",
         [](FinalAccountsTest& t) {
             t.post({1, d(2, 4), Cash, Sales, "600"});
             t.post({2, d(3, 4), Purchase, Cash, "600"});
         },
         S::ProfitLoss, {"GROSS LOSS|0.00||", "NET PROFIT|0.00|| *", "|0.00||0.00", "|||"}},
        {"net 0 in the balance sheet: NET LOSS 0.00 first among the assets",
         [](FinalAccountsTest& t) {
             t.post({1, d(2, 4), Cash, Sales, "600"});
             t.post({2, d(3, 4), Purchase, Cash, "600"});
         },
         S::AsOn, {"||NET LOSS|0.00", "|0.00||0.00", "|||"}},
        {"head 340 is left out of the trading account",
         [](FinalAccountsTest& t) {
             t.trade();
             // The 250 credited to Commission reaches neither side of the trading account, so the
             // gross stays 400.
             t.post({3, d(4, 4), Cash, Commission, "250"});
         },
         S::Trading,
         {"PURCHASE  A/C|600.00|SALES A/C|1,000.00", "GROSS PROFIT|400.00|| *", "|1,000.00||1,000.00", "|||"}},
        {"head 340 is income of the profit and loss account",
         [](FinalAccountsTest& t) {
             t.trade();
             t.post({3, d(4, 4), Cash, Commission, "250"});
             // Net profit 400 + 250 − 100 rent = 550. The income side totals 400 + 250 = 650.
             t.post({4, d(5, 4), Rent, Cash, "100"});
         },
         S::ProfitLoss,
         {"RENT A/C|100.00|GROSS PROFIT|400.00", "||COMMISSION RECEIVED|250.00", "NET PROFIT|550.00|| *",
          "|650.00||650.00", "|||"}},
        {"balance sheet whose sides agree: no BALANCE line",
         [](FinalAccountsTest& t) {
             // Cash in hand 1,000 − 600 + 250 − 100 = 550 equals the net profit, so the sides
             // agree without a balancing line.
             t.trade();
             t.post({3, d(4, 4), Cash, Commission, "250"});
             t.post({4, d(5, 4), Rent, Cash, "100"});
             // After the as-on date: not counted.
             t.post({5, d(1, 4, 2027), Rent, Cash, "70"});
         },
         S::AsOn, {"NET PROFIT|550.00|CASH IN HAND|550.00", "|550.00||550.00", "|||"}},
        {"liabilities 300 above the assets: BALANCE 300.00 among the assets",
         [](FinalAccountsTest& t) { t.openingCredit(Supplier, "300"); }, S::AsOn,
         {"MEENA AGENCIES|300.00|NET LOSS|0.00", "||BALANCE|300.00", "|300.00||300.00", "|||"}},
        {"opening stock 1,000 beside closing stock 5,000",
         [](FinalAccountsTest& t) {
             // Opening 1,000 and purchases 600 against closing 5,000 and sales 1,000: 6,000 −
             // 1,600 = 4,400 gross profit.
             t.trade();
             t.stock(4, d(31, 3, 2026), "1000");
             t.stock(4, d(31, 3, 2027), "5000");
         },
         S::Trading,
         {"OPENING STOCK|1,000.00|CLOSING STOCK|5,000.00", "PURCHASE  A/C|600.00|SALES A/C|1,000.00",
          "GROSS PROFIT|4,400.00|| *", "|6,000.00||6,000.00", "|||"}},
        {"... the profit and loss account's gross brings both in",
         [](FinalAccountsTest& t) {
             t.trade();
             t.stock(4, d(31, 3, 2026), "1000");
             t.stock(4, d(31, 3, 2027), "5000");
         },
         S::ProfitLoss, {"||GROSS PROFIT|4,400.00", "NET PROFIT|4,400.00|| *", "|4,400.00||4,400.00", "|||"}},
        {"... the balance sheet as on a date takes in the opening stock too, against the capital it stands for",
         [](FinalAccountsTest& t) {
             // Cash 1,000 − 600 = 400 plus closing stock 5,000 make 5,400. Net profit 4,400 plus
             // the capital of 1,000, which stands against the opening stock, make the same.
             t.trade();
             t.openingCredit(Capital, "1000");
             t.stock(4, d(31, 3, 2026), "1000");
             t.stock(4, d(31, 3, 2027), "5000");
         },
         S::AsOn,
         {"NET PROFIT|4,400.00|CASH IN HAND|400.00", "CAPITAL A/C|1,000.00||", "||CLOSING STOCK|5,000.00",
          "|5,400.00||5,400.00", "|||"}},
        {"a small trader's year: trading account",
         smallTrader, S::Trading,
         {"OPENING STOCK|5,000.00|CLOSING STOCK|6,000.00", "PURCHASE  A/C|4,000.00|SALES A/C|8,000.00",
          "GROSS PROFIT|5,000.00|| *", "|14,000.00||14,000.00", "|||"}},
        {"... its profit and loss account", smallTrader, S::ProfitLoss,
         {"||GROSS PROFIT|5,000.00", "NET PROFIT|5,000.00|| *", "|5,000.00||5,000.00", "|||"}},
        {"... and its balance sheet: the same net profit, both sides equal, no BALANCE line", smallTrader, S::AsOn,
         {"NET PROFIT|5,000.00|CASH IN HAND|14,000.00", "CAPITAL A/C|15,000.00||", "||CLOSING STOCK|6,000.00",
          "|20,000.00||20,000.00", "|||"}},
        {"periodical balance sheet: movements only, the stock of every class in and out, no stock line",
         [](FinalAccountsTest& t) {
             // The supplier's opening 300 does not show, only the 200 movement. Net profit 1,500
             // is 500 + 2,000 closing stock of both classes less the 1,000 opening; BALANCE 1,500
             // brings the assets from 200 up to 1,700.
             t.stockClass(4);
             t.stockClass(7);
             t.openingCredit(Supplier, "300");
             t.post({1, d(2, 4), Cash, Party, "200"});
             t.stock(4, d(31, 3, 2026), "1000");
             t.stock(4, d(31, 3, 2027), "500");
             t.stock(7, d(31, 3, 2027), "2000");
         },
         S::Periodical,
         {"NET PROFIT|1,500.00|CASH IN HAND|200.00", "RAVI TRADERS|200.00||", "||BALANCE|1,500.00",
          "|1,700.00||1,700.00", "|||"}},
        {"a company without figures still gets its result and totals lines", [](FinalAccountsTest&) {}, S::Trading,
         {"GROSS PROFIT|0.00|| *", "|0.00||0.00", "|||"}},
    };
    for (const FinalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Rolled back at the end, so each case starts from the fixture's company.
        WriteTransaction tx(Cn());
        c.setUp(*this);
        // Built over run's default period, which every expected list assumes.
        EXPECT_EQ(run(c.statement), c.expected);
    }
}

// A period from the first day a date box takes, 01/01/0001: the books read
// it on either back end as any period (no day before it is ever sent to
// the server), and give what the year gives when nothing was posted before
// it; the balance queries answer the same.
TEST_F(FinalAccountsTest, BooksFromTheFirstDayADateBoxTakes)
{
    // Sales 1,000, purchases 600, and closing stock 5,000 dated the To date.
    trade();
    stock(4, d(31, 3, 2027), "5000");
    const QDate first(1, 1, 1), to = d(31, 3, 2027);
    // AsOn stays out of this loop: from `first` it is built as on 01/01/0001, not over the year,
    // so it is checked only for not throwing.
    for (const Statement s : {Statement::Trading, Statement::ProfitLoss, Statement::Periodical}) {
        SCOPED_TRACE(int(s));
        QStringList fromFirst;
        EXPECT_NO_THROW(fromFirst = run(s, first));
        EXPECT_EQ(fromFirst, run(s));
    }
    EXPECT_NO_THROW(run(Statement::AsOn, first, first));
    // A credit balance comes back negative: sales credited 1,000 give −1000. As on 01/01/0001
    // nothing is posted yet, so the result is a zero Decimal.
    EXPECT_EQ(Acc::GetClBal(QString::fromLatin1(Sales), first, to, 1), dec("-1000"));
    EXPECT_EQ(Acc::GetClBalAsOn(QString::fromLatin1(Sales), first, 1), Decimal());
    Decimal dr, cr;
    // Nothing precedes the first day, so the call succeeds and both the debit and credit openings
    // come back zero.
    EXPECT_TRUE(Acc::GetOpBal(QString::fromLatin1(Purchase), first, to, 1, dr, cr));
    EXPECT_EQ(dr, Decimal());
    EXPECT_EQ(cr, Decimal());
}

TEST_F(FinalAccountsTest, LayoutActivityAndLongStatements)
{
    BookGrid g;
    books::BalanceSheet().BalanceSheetAson(g, d(31, 3, 2027), d(31, 3, 2027), 1);
    EXPECT_EQ(g.heading(0), "LIABILITIES");
    EXPECT_EQ(g.heading(2), "ASSESTS");
    EXPECT_EQ(g.colWidth(0), 3500);
    EXPECT_EQ(g.colWidth(1), 2000);
    EXPECT_EQ(g.headingAlignment(1), BookGrid::Align::Right);
    // The build must leave an Activity_Trn row for the action: the pre-state holds the date as
    // dd/MM/yyyy (trimmed, so padding is allowed), and the post-state is NULL.
    QSqlQuery q = Cn().exec(QStringLiteral("SELECT Am_PreState, Am_PostState FROM Activity_Trn WHERE Am_Action = ?"),
                            {QStringLiteral("BalanceSheetAson")});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), "31/03/2027");
    EXPECT_TRUE(q.value(1).isNull());

    // A statement longer than 1000 lines is written whole.
    test::companyLeftBroken("postings are written straight into the ledger as the input under test, without the documents they belong to");
    WriteTransaction tx(Cn());
    for (int i = 0; i < 1100; ++i) {
        // Pads i to five digits, so i = 7 gives 51900007 and the last head is 51901099.
        const QString code = QStringLiteral("519%1").arg(i, 5, 10, QChar(u'0'));
        Cn().exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_lisName, Ac_Class, ac_crdr, Ac_FS) "
                                 "VALUES (?, ?, ?, 0, 'D', 'F')"),
                  {code, code, code});
        Cn().exec(QStringLiteral("INSERT INTO Trn_Mst (Trn_RefNo, Trn_Date, Trn_DCode, Trn_CCode, Trn_Amt, Trn_Type, "
                                 "Trn_Fs, Trn_BrCd, Trn_Site, Trn_TrnNo, Trn_TrnType) "
                                 "VALUES (?, ?, ?, ?, ?, 'C', 'F', '1', 0, ?, 'RCPM')"),
                  {i + 1, d(2, 4), code, QString::fromLatin1(Cash), dec("1").toDb(), i + 1});
    }
    // Committed, so the rows stay for the build below.
    tx.commit();
    // Reuses g. The 1,104 rows are header row 0, the 1,100 heads on rows 1 to 1100, GROSS LOSS on
    // 1101, the totals of 1,100 × 1.00 on 1102, and the empty row on 1103.
    books::Trading().TradingAccount(g, d(1, 4), d(31, 3, 2027), 1);
    ASSERT_EQ(g.rows(), 1104);
    EXPECT_EQ(g.text(1100, 0), "51901099");
    EXPECT_EQ(g.text(1101, 2), "GROSS LOSS");
    EXPECT_EQ(g.text(1102, 1), "1,100.00");
    EXPECT_EQ(g.text(1103, 0), "");
}

}  // namespace
}  // namespace kovra::test
