// Plans: the commission split over six levels, the item-line amounts, and
// a plan saved with its lines as one whole.

#include "DataAccess.h"
#include "KitMst.h"
#include "KitPlan.h"
#include "PlanArithmetic.h"
#include "TestSupport.h"

using namespace kovra;

namespace {

// Dereferences the parse result directly, so the text must be a number Decimal::parse accepts.
Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

// Builds the input of one commission calculation as text, the way the boxes hold it. Production
// 200 and distribution 100 are fixed, so each case varies only the total to divide, the price and
// the six level amounts, with an empty string for a level left blank.
Commission commission(const char* total, const char* price, std::array<const char*, 6> amounts)
{
    Commission c;
    c.total = QLatin1String(total);
    c.production = QStringLiteral("200");
    c.distribution = QStringLiteral("100");
    c.price = QLatin1String(price);
    for (int i = 0; i < 6; ++i)
        c.amounts[i] = QLatin1String(amounts[i]);
    return c;
}

}  // namespace

TEST(Commission, SplitsTheTotalOverTheLevels)
{
    struct Case {
        const char* what;
        Commission in;
        bool ok;
        CommissionFocus focus;
        std::array<const char*, 6> rates;
        const char* balance;
        const char* totalCompany;
        int colour;
    };
    // Worked "balance left" case: amounts 100+80+60+40+20+10 = 310 of the total 1000 leave 690,
    // each rate is the amount over the total (100/1000 = 10.00), and the company total is 200 +
    // 100 + 690 = 990. The rate 200/300 = 66.666... is cut to 66.66. Amounts of 1100 against 1000
    // give -100 and a company total of 200. A price of 1299.99 below 1000 + 200 + 100 = 1300 stops
    // the call before any output is written.
    const Case cases[] = {
        {"balance left", commission("1000", "5000", {"100", "80", "60", "40", "20", "10"}), true,
         CommissionFocus::None, {"10.00", "8.00", "6.00", "4.00", "2.00", "1.00"}, "690", "990", BalanceGreen},
        {"rate cut, not rounded", commission("300", "5000", {"200", "", "", "", "", ""}), true, CommissionFocus::None,
         {"66.66", "", "", "", "", ""}, "100", "400", BalanceGreen},
        {"over the total", commission("1000", "5000", {"600", "500", "", "", "", ""}), false, CommissionFocus::None,
         {"60.00", "50.00", "", "", "", ""}, "-100", "200", BalanceRed},
        {"exactly the total", commission("1000", "5000", {"500", "500", "", "", "", ""}), true,
         CommissionFocus::None, {"50.00", "50.00", "", "", "", ""}, "0", "300", BalanceYellow},
        {"price below total and shares", commission("1000", "1299.99", {"100", "", "", "", "", ""}), false,
         CommissionFocus::Price, {"", "", "", "", "", ""}, "", "", 0},
        {"no total", commission("", "5000", {"100", "", "", "", "", ""}), false, CommissionFocus::TotDivAmt,
         {"", "", "", "", "", ""}, "", "", 0},
    };
    // Each case is copied, so the outputs written into one case never feed the next.
    for (Case c : cases) {
        EXPECT_EQ(CalcCommission(c.in), c.ok) << c.what;
        // The focus stays None when the call succeeds or only the balance is off, and names Price
        // or TotDivAmt when that field stopped the calculation.
        EXPECT_EQ(c.in.focus, c.focus) << c.what;
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(c.in.rates[i], QLatin1String(c.rates[i])) << c.what << " level " << i + 1;
        EXPECT_EQ(c.in.balance, QLatin1String(c.balance)) << c.what;
        EXPECT_EQ(c.in.totalCompany, QLatin1String(c.totalCompany)) << c.what;
        EXPECT_EQ(c.in.balanceColour, c.colour) << c.what;
    }
}

TEST(Commission, ALevelWithARateKeepsIt)
{
    // With a rate already on level 1, the amount 300 is kept and the rate is not recomputed from
    // it, which would give 30.00; the balance is 1000 - 300 = 700.
    Commission c = commission("1000", "5000", {"300", "", "", "", "", ""});
    c.rates[0] = QStringLiteral("10.00");
    EXPECT_TRUE(CalcCommission(c));
    EXPECT_EQ(c.rates[0], QStringLiteral("10.00"));
    EXPECT_EQ(c.amounts[0], QStringLiteral("300"));
    EXPECT_EQ(c.balance, QStringLiteral("700"));
}

TEST(Commission, ALevelAmountIsRoundedOnceFromItsRate)
{
    // 24.6901 x 0.5 % is exactly 0.1234505: 0.1235, not 0.1234 from a product rounded first.
    for (const auto& [total, amount] : {std::pair{"24.6901", "0.1235"}, std::pair{"24.6899", "0.1234"}}) {
        Commission c = commission(total, "5000", {"", "", "", "", "", ""});
        c.rates[0] = QStringLiteral("0.5");
        // With ratesLocked cleared and the amount blank, the amount is worked out from the rate:
        // 24.6899 x 0.5 % = 0.1234495, which gives 0.1234 beside the first pair's 0.1235.
        c.ratesLocked = false;
        CalcCommission(c);
        EXPECT_EQ(c.amounts[0], QLatin1String(amount)) << total;
    }
}

TEST(ItemLines, AmountsAreExactToThePaisa)
{
    struct Case {
        const char *rate, *tax, *qty, *discount, *gross, *taxAmt, *net;
    };
    // The rate includes tax: 118 at 18 % for quantity 2 gives net 236, gross 236 / 1.18 = 200.00
    // and tax 36.00. With no tax, 2.5 x 100 = 250 less the discount 10 gives 240. In the 150 case,
    // gross 127.11 and tax 22.88 add to 149.99 while the net stays 150.00.
    const Case cases[] = {
        {"118", "18", "2", "0", "200.00", "36.00", "236.00"},
        {"105", "5", "3", "0", "300.00", "15.00", "315.00"},
        // Steps cut or rounded to four places would make the net 149.99.
        {"150", "18", "1", "0", "127.11", "22.88", "150.00"},
        {"100", "0", "2.5", "10", "240.00", "0.00", "240.00"},
        {"118", "18", "1", "0", "100.00", "18.00", "118.00"},
        // Too large to hold: nothing, never a wrapped negative figure.
        {"99999999", "0", "99999999", "0", "0.00", "0.00", "0.00"},
    };
    for (const Case& c : cases) {
        const LineAmounts a = KitLineAmounts(dec(c.rate), dec(c.qty), dec(c.discount), dec(c.tax));
        // Each figure is compared as shown at two places, through toString(2).
        EXPECT_EQ(a.gross.toString(2), QLatin1String(c.gross)) << c.rate << '/' << c.tax << '/' << c.qty;
        EXPECT_EQ(a.tax.toString(2), QLatin1String(c.taxAmt)) << c.rate << '/' << c.tax << '/' << c.qty;
        EXPECT_EQ(a.net.toString(2), QLatin1String(c.net)) << c.rate << '/' << c.tax << '/' << c.qty;
    }
}

namespace {

// Each test gets the company database from CompanyDbTest, with items 5 to 8 filed before it runs.
class Plans : public test::CompanyDbTest {
protected:
    // The items the kits' lines name: a save refuses an item not on file.
    void SetUp() override
    {
        test::CompanyDbTest::SetUp();
        // When the base class skipped the test there is no database to insert into.
        if (IsSkipped())
            return;
        for (const auto& [code, name] : {std::pair{5, "SOAP"}, {6, "OIL"}, {7, "PASTE"}, {8, "COMB"}})
            Cn().exec(QStringLiteral("INSERT INTO Itm_Mst (Itm_Code, Itm_UsCd, Itm_Name) VALUES (?, ?, ?)"),
                      {code, QString::number(code), QString::fromLatin1(name)});
    }
    // The six level amounts total 310 of the 1000 to divide, leaving 690. The padded lower-case
    // name lets the read-back show it trimmed and upper-cased.
    KitMst plan()
    {
        KitMst k;
        k.KmName = QStringLiteral(" starter kit ");
        k.KmKpCode = 1;
        k.KmPrice = Decimal(5000);
        k.KmPrdCompany = Decimal(200);
        k.KmDstCompany = Decimal(100);
        k.KmTotDivAmt = Decimal(1000);
        k.KmLevels = 6;
        k.KmLAmt = {Decimal(100), Decimal(80), Decimal(60), Decimal(40), Decimal(20), Decimal(10)};
        k.KmLRate = {Decimal(10), Decimal(8), Decimal(6), Decimal(4), Decimal(2), Decimal(1)};
        return k;
    }
    // Every line carries the figures of the first item-line case: rate 118 at 18 % for quantity 2,
    // gross 200, tax 36, net 236. Only the serial number, item code and name differ.
    static KitLine line(qint64 slNo, qint64 item, const char* name)
    {
        return {slNo, item, QLatin1String(name), Decimal(118), Decimal(2), Decimal(200), Decimal(18), Decimal(36), Decimal(236)};
    }
    // The names of a plan's stored lines, in the order GetItems returns them.
    QStringList names(qint64 code)
    {
        QStringList out;
        for (const KitLine& l : KitMst::GetItems(code))
            out << l.KrItName;
        return out;
    }
};

}  // namespace

TEST_F(Plans, TheStoredCompanyTotalLeavesOutTheDistributionShare)
{
    KitMst k = plan();
    // The first plan saved into the empty table is given code 1.
    k.SaveWithLines(true, {line(1, 5, "SOAP"), line(2, 6, "OIL")});
    EXPECT_EQ(k.KmCode, 1);

    KitMst back;
    back.KmCode = 1;
    back.GetKit_Mst();
    EXPECT_EQ(back.KmName, QStringLiteral("STARTER KIT"));
    EXPECT_EQ(back.KmTotDivBalAmt, Decimal(690));
    // 890 is production 200 plus the balance 690; the 100 distribution share counted in
    // CalcCommission's 990 is not in it.
    EXPECT_EQ(back.KmTotCompany, Decimal(890));
    EXPECT_EQ(back.KmLAmt[5], Decimal(10));
    EXPECT_EQ(back.KmLRate[0], Decimal(10));
    const auto lines = KitMst::GetItems(1);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].KrItName, QStringLiteral("OIL"));
    EXPECT_EQ(lines[1].KrNetTotal, Decimal(236));
    // A name differing only in case counts as taken for a new plan (code 0), but not when checked
    // for plan 1, the plan that holds it.
    EXPECT_TRUE(KitMst::NameTaken(QStringLiteral("Starter Kit"), 0));
    EXPECT_FALSE(KitMst::NameTaken(QStringLiteral("Starter Kit"), 1));
}

TEST_F(Plans, AModifyReplacesTheLinesOrKeepsTheOldOnes)
{
    KitMst k = plan();
    k.SaveWithLines(true, {line(1, 5, "SOAP"), line(2, 6, "OIL"), line(3, 7, "PASTE")});
    k.KmPrice = Decimal(6000);
    // A modify with one line leaves only that line; the three old lines are gone.
    k.SaveWithLines(false, {line(1, 8, "COMB")});
    EXPECT_EQ(names(k.KmCode), QStringList{QStringLiteral("COMB")});

    // A second line of the same item is refused here, after the old lines were deleted.
    Cn().exec(QStringLiteral("CREATE UNIQUE INDEX Kit_Rate_Once ON Kit_Rate (Kr_Code, Kr_ItCd)"));
    k.KmPrice = Decimal(7000);
    EXPECT_THROW(k.SaveWithLines(false, {line(1, 5, "SOAP"), line(2, 5, "SOAP")}), DbError);
    // The failed save changed nothing: the COMB line is still there and the price read back is
    // 6000, not 7000. The header update, the deletion and the inserts stand or fall together.
    EXPECT_EQ(names(k.KmCode), QStringList{QStringLiteral("COMB")});
    KitMst back;
    back.KmCode = k.KmCode;
    back.GetKit_Mst();
    EXPECT_EQ(back.KmPrice, Decimal(6000));
}

// A plan and a plan type are found by their names: the saves refuse a
// blank one beneath the windows, nothing written.
TEST_F(Plans, APlanOrPlanTypeWithoutANameIsRefused)
{
    KitMst k = plan();
    k.KmName = QStringLiteral("   ");
    // A name of only spaces counts as no name.
    EXPECT_THROW(k.SaveWithLines(true, {line(1, 5, "SOAP")}), DbError);
    KitPlan t;
    t.KpName = QStringLiteral(" ");
    t.KpPrhNo = 1;
    EXPECT_THROW(t.SaveKitPlan_Type(true), DbError);
    // Neither refused save wrote anything to any of the three tables.
    EXPECT_EQ(Cn().scalar("SELECT COUNT(*) FROM Kit_Mst").toInt() + Cn().scalar("SELECT COUNT(*) FROM Kit_Rate").toInt()
                  + Cn().scalar("SELECT COUNT(*) FROM KitPlan_Type").toInt(),
              0);
}
