// The sales bill's figures: lines, line discounts, buckets, net total,
// bill discount, cess and the round-off to whole rupees.

#include "SalesArithmetic.h"
#include "ExactFigure.h"

#include <gtest/gtest.h>

using namespace kovra;
using namespace kovra::sales;

namespace {

Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }
QString str(Decimal d) { return d.toString(2); }

}  // namespace

TEST(SalesArithmetic, LinesAreCutOnceFromTheirExactValue)
{
    struct Case {
        const char *rate, *qty, *taxPer, *disAmt, *gross, *tax, *total;
    };
    const Case cases[] = {
        {"105", "3", "5", "0", "300.00", "15.00", "315.00"},
        // The rate without tax is 87.336244...: the total and the value each cut
        // from the exact figure, the tax the one less the other, so the line
        // totals its rate x quantity and its value and tax add up on paper.
        {"100", "1", "14.5", "0", "87.33", "12.67", "100.00"},
        {"100", "3", "14.5", "0", "262.00", "38.00", "300.00"},
        {"250", "", "5", "0", "0.00", "0.00", "0.00"},             // no quantity: nothing
        {"1050", "1", "5", "10", "990.00", "49.50", "1039.50"},    // the discount comes off the value
        {"10", "1.239", "0", "0", "12.39", "0.00", "12.39"},       // the quantity keeps its three decimals
        {"12", "2.555", "0", "0", "30.66", "0.00", "30.66"},
        {"10", "1.2345", "0", "0", "12.34", "0.00", "12.34"},      // and no more
        {"10", "1", "0", "20", "-10.00", "0.00", "-10.00"},        // a discount above the value
        {"99.99", "7", "12.5", "0", "622.16", "77.77", "699.93"},
    };
    for (const Case& c : cases) {
        const LineAmounts a = lineAmounts(cellValue(QString::fromLatin1(c.rate)), cellValue(QString::fromLatin1(c.qty)),
                                          dec(c.taxPer), dec(c.disAmt));
        SCOPED_TRACE(std::string(c.rate) + " x " + c.qty + " @ " + c.taxPer);
        EXPECT_EQ(str(a.gross), QString::fromLatin1(c.gross));
        EXPECT_EQ(str(a.tax), QString::fromLatin1(c.tax));
        EXPECT_EQ(str(a.total), QString::fromLatin1(c.total));
    }
    // A tax percent of -100 cannot be typed; it gives zeros, not a crash.
    EXPECT_TRUE(lineAmounts(dec("100"), dec("1"), dec("-100"), Decimal()).total.isZero());
    // Figures too large for an amount give zeros rather than a wrong value.
    EXPECT_TRUE(lineAmounts(dec("900000000000000"), dec("900000000000000"), Decimal(5), Decimal()).gross.isZero());
}

// On a table of rates, tax percents and quantities: the total is rate x
// quantity cut to paise, the value the exact value cut, the tax the one less
// the other and never more than a paisa from the exact tax. The earlier rule
// (CutTax, what bills stored before hold) cuts the tax on its own.
TEST(SalesArithmetic, ALineTotalsItsRateTimesItsQuantity)
{
    const char* const rates[] = {"100", "105", "47.62", "99.99", "1.01", "12345.67", "0.05"};
    const char* const taxes[] = {"0", "1", "4", "5", "12.5", "14.5"};
    const char* const qtys[] = {"1", "3", "4", "2.555", "0.001", "17.125"};
    for (const char* rate : rates)
        for (const char* taxPer : taxes)
            for (const char* qty : qtys) {
                SCOPED_TRACE(std::string(rate) + " x " + qty + " @ " + taxPer);
                const Decimal r = dec(rate), q = dec(qty), t = dec(taxPer);
                const LineAmounts a = lineAmounts(r, q, t, Decimal());
                EXPECT_EQ(a.total, ExactFigure({r, q}, {}, 2, Rounding::TowardZero));
                EXPECT_EQ(a.gross, ExactFigure({r, q, Decimal(100)}, {Decimal(100) + t}, 2, Rounding::TowardZero));
                EXPECT_EQ(a.gross + a.tax, a.total);
                const Decimal exactTax = ExactFigure({r, q, t}, {Decimal(100) + t}, 4, Rounding::TowardZero);
                EXPECT_LE((a.tax - exactTax).abs(), dec("0.01"));  // exactTax is cut at its fourth decimal
                const LineAmounts before = lineAmounts(r, q, t, Decimal(), LineRule::CutTax);
                EXPECT_EQ(before.gross, a.gross);
                EXPECT_EQ(before.tax, exactTax.cut(2));
            }
}

TEST(SalesArithmetic, CellsAreReadAtTheirFullValue)
{
    EXPECT_EQ(cellValue(QStringLiteral("2,345.50")), dec("2345.50"));
    EXPECT_EQ(cellValue(QStringLiteral("12,34,567.89")), dec("1234567.89"));
    EXPECT_TRUE(cellValue(QString()).isZero());
    EXPECT_TRUE(cellValue(QStringLiteral("abc")).isZero());
}

TEST(SalesArithmetic, LineDiscountFromItsPercent)
{
    struct Case {
        const char *rate, *taxPer, *disPer, *qty, *expected;
    };
    const Case cases[] = {
        {"105", "5", "10", "3", "30"},       // 10.00 a unit
        {"100", "14.5", "10", "2", "17.46"}, // 8.7336 a unit, rounded to 8.73
        {"0.05", "0", "50", "1", "0.03"},    // 0.025 rounds up
        {"100", "0", "0", "4", "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lineDiscount(dec(c.rate), dec(c.taxPer), dec(c.disPer), dec(c.qty)), dec(c.expected)) << c.rate;
}

TEST(SalesArithmetic, BillTotalsFillTheFourBuckets)
{
    for (const auto& [percent, bucket] : std::vector<std::pair<const char*, int>>{
             {"5", 0}, {"14.5", 1}, {"1", 2}, {"0", 3}, {"4", -1}, {"12.5", -1}, {"5.5", -1}})
        EXPECT_EQ(bucketOf(dec(percent)), bucket) << percent;

    const BillTotals t = billTotals({
        {dec("300"), dec("15"), dec("315"), Decimal(5)},
        {dec("2468.75"), Decimal(), dec("2468.75"), Decimal(0)},
        {dec("100"), dec("4"), dec("104"), Decimal(4)},   // in the totals, in no bucket
        {dec("87.339"), dec("12.669"), dec("100"), dec("14.5")},
        {},                                              // an empty row adds nothing
    });
    EXPECT_EQ(str(t.gross), u"2956.08");
    EXPECT_EQ(str(t.tax), u"31.66");
    EXPECT_EQ(str(t.total), u"2987.75");
    EXPECT_EQ(str(t.bucketGross[0]), u"300.00");
    EXPECT_EQ(str(t.bucketTax[0]), u"15.00");
    EXPECT_EQ(str(t.bucketGross[1]), u"87.33");
    EXPECT_EQ(str(t.bucketTax[1]), u"12.66");
    EXPECT_EQ(str(t.bucketGross[3]), u"2468.75");
    EXPECT_TRUE(t.bucketGross[2].isZero());
}

TEST(SalesArithmetic, NetTotalCessAndBillDiscount)
{
    // Cess 1 % of a tax of 150.00 adds 1.50.
    NetTotal n = netTotal({dec("1000"), dec("150"), Decimal(1), Decimal(), Decimal(), Decimal()});
    EXPECT_EQ(str(n.cess), u"1.50");
    EXPECT_EQ(str(n.net), u"1151.50");
    // Coolie and freight are added, the bill discount taken off.
    n = netTotal({dec("1000"), Decimal(), Decimal(), dec("20"), dec("30"), dec("50.25")});
    EXPECT_EQ(str(n.net), u"999.75");
    EXPECT_EQ(str(n.beforeDiscount), u"1050.00");

    // 10 % of a net of 1,000.00: a discount of 100 and a net of 900.00; the
    // percent is taken on the net before the discount, so Enter again gives the same.
    Charges c{dec("1000"), Decimal(), Decimal(), Decimal(), Decimal(), Decimal()};
    for (int press = 0; press < 2; ++press) {
        c.discount = billDiscount(netTotal(c).beforeDiscount, Decimal(10));
        EXPECT_EQ(c.discount, Decimal(100));
        EXPECT_EQ(str(netTotal(c).net), u"900.00");
    }
    EXPECT_TRUE(billDiscount(dec("1000"), Decimal()).isZero());

    const CessFigures f = cessFigures(dec("1000"), dec("150"), Decimal(2));
    EXPECT_EQ(f.cess, Decimal(3));
    EXPECT_EQ(f.total, dec("1153"));
    EXPECT_EQ(commission(dec("1000"), dec("2.5")), dec("25"));
}

TEST(SalesArithmetic, NetRoundsToWholeRupees)
{
    struct Case {
        const char* net;
        bool changed;
        const char *netText, *roundOff;
    };
    const Case cases[] = {
        {"875.10", true, "875", "-0.10"}, {"875.50", true, "876", "0.50"}, {"875.75", true, "876", "0.25"},
        {"875.25", true, "875", "-0.25"}, {"875.00", false, "", ""},      {"0.49", true, "0", "-0.49"},
        {"-10.25", true, "-10", "0.25"},  {"-10.75", true, "-11", "-0.25"}, {"-10.00", false, "", ""},
        {"12345.999", true, "12346", "0.01"},
    };
    for (const Case& c : cases) {
        const RoundOff r = roundNet(dec(c.net));
        EXPECT_EQ(r.changed, c.changed) << c.net;
        EXPECT_EQ(r.netText, QString::fromLatin1(c.netText)) << c.net;
        EXPECT_EQ(r.roundOffText, QString::fromLatin1(c.roundOff)) << c.net;
    }
}

TEST(SalesArithmetic, PercentFiguresAreRoundedOnceFromTheExactValue)
{
    // 24.6901 x 0.5 % is exactly 0.1234505: 0.1235 at four places. Rounding
    // the product first (12.3450) and then the hundredth gave 0.1234.
    struct Case { const char *base, *percent, *four; } cases[] = {
        {"24.6901", "0.5", "0.1235"}, {"-24.6901", "0.5", "-0.1235"},
        {"0.0001", "50", "0.0000"},   {"0.0001", "150", "0.0002"},  // halves to even
        {"-0.0001", "150", "-0.0002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        EXPECT_EQ(billDiscount(dec(c.base), dec(c.percent)).toString(4), QLatin1String(c.four));
        EXPECT_EQ(commission(dec(c.base), dec(c.percent)).toString(4), QLatin1String(c.four));
        EXPECT_EQ(cessFigures(Decimal(), dec(c.base), dec(c.percent)).cess.toString(4), QLatin1String(c.four));
    }
    // The net total's cess is cut once to paise: 33.33 x 0.03 % is 0.009999,
    // so no paisa (rounded to four places first it became 0.0100).
    EXPECT_EQ(str(netTotal({Decimal(), dec("33.33"), dec("0.03"), Decimal(), Decimal(), Decimal()}).cess), u"0.00");
    EXPECT_EQ(str(netTotal({Decimal(), dec("33.34"), dec("0.03"), Decimal(), Decimal(), Decimal()}).cess), u"0.01");
    EXPECT_EQ(str(netTotal({Decimal(), dec("-33.33"), dec("0.03"), Decimal(), Decimal(), Decimal()}).cess), u"0.00");
}
