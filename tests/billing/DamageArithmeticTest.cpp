// The damage entry's figures: the rate cut before use, lines cut once from
// their exact values, the 4 / 12.5 / 1 / 0 buckets, the fixed one-percent
// cess of the totals, the line discount, and the round-off of the net.

#include "DamageArithmetic.h"

#include <gtest/gtest.h>

using namespace kovra;
using namespace kovra::damage;

namespace {

QString str(Decimal d) { return d.toString(2); }
Decimal val(const char* text) { return sales::cellValue(QString::fromLatin1(text)); }

}  // namespace

TEST(DamageArithmetic, LinesAndTheirBuckets)
{
    struct Case {
        const char *rate, *qty, *taxPer, *disAmt, *gross, *tax, *total;
        int bucket;  // -1: no bucket
    };
    const Case cases[] = {
        // Total and value each cut once from the exact line; the tax is the one less the other.
        {"112", "2", "12.5", "0", "199.11", "24.89", "224.00", 1},
        {"112", "2", "14.5", "0", "195.63", "28.37", "224.00", -1},  // a sales percent: no damage bucket
        {"105", "1", "5", "0", "100.00", "5.00", "105.00", -1},
        {"104", "1", "4", "0", "100.00", "4.00", "104.00", 0},
        {"101", "1", "1", "0", "100.00", "1.00", "101.00", 2},
        {"50", "3", "", "0", "150.00", "0.00", "150.00", 3},           // an empty percent is the 0 % bucket
        {"100.009", "3", "0", "0", "300.00", "0.00", "300.00", 3},     // the rate is cut to 100.00 first
        {"2,500.00", "1", "0", "0", "2500.00", "0.00", "2500.00", 3},  // grouped text read in full
        {"112", "2", "12.5", "19.92", "179.19", "22.40", "201.59", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rate) + " x " + c.qty + " @ " + c.taxPer);
        const sales::LineAmounts a = lineAmounts(val(c.rate), val(c.qty), val(c.taxPer), val(c.disAmt));
        EXPECT_EQ(str(a.gross), QString::fromLatin1(c.gross));
        EXPECT_EQ(str(a.tax), QString::fromLatin1(c.tax));
        EXPECT_EQ(str(a.total), QString::fromLatin1(c.total));
        EXPECT_EQ(sales::bucketOf(val(c.taxPer), bucketRates()), c.bucket);
    }
    // 10 % off 112 at 12.5 %: 9.9555... a unit, rounded to 9.96, for 2.
    EXPECT_EQ(str(sales::lineDiscount(val("112"), val("12.5"), val("10"), val("2"))), u"19.92");
}

TEST(DamageArithmetic, TotalsCarryAOnePercentCessBeforeTheNetIsCut)
{
    // Two lines taxed 24.88 and 5.00; a line of 14.5 % counts in the totals but in no bucket.
    const std::vector<sales::LineCells> rows = {
        {val("199.11"), val("24.88"), val("224.00"), val("12.5")},
        {val("100.00"), val("5.00"), val("105.00"), val("5")},
        {val("2,500.00"), val("0"), val("2,500.00"), val("")},
        {},  // an empty row
    };
    const EntryTotals t = entryTotals(rows);
    EXPECT_EQ(str(t.gross), u"2799.11");
    EXPECT_EQ(str(t.tax), u"29.88");
    EXPECT_EQ(t.cess.toString(4), u"0.2988");  // shown cut as 0.29
    EXPECT_EQ(t.net.toString(4), u"2829.2988");
    EXPECT_EQ(str(t.bucketGross[1]), u"199.11");
    EXPECT_EQ(str(t.bucketTax[1]), u"24.88");
    EXPECT_EQ(str(t.bucketGross[3]), u"2500.00");  // the empty row adds nothing
    EXPECT_EQ(str(t.bucketGross[0]), u"0.00");     // 5 % is no damage bucket
}

TEST(DamageArithmetic, NetTotalDiscountAndRoundOff)
{
    // The cess percent box replaces the fixed cess; an empty box counts 0.
    for (const auto& [cessPer, cess, net] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"1", "0.29", "329.17"}, {"", "0.00", "328.88"}, {"2", "0.59", "329.47"}}) {
        const sales::NetTotal n = sales::netTotal({val("299.00"), val("29.88"), val(cessPer), {}, {}, {}});
        EXPECT_EQ(str(n.cess), QString::fromLatin1(cess)) << cessPer;
        EXPECT_EQ(str(n.net), QString::fromLatin1(net)) << cessPer;
    }
    // The discount percent works on gross + tax + cess, so Enter twice gives the same discount.
    const sales::NetTotal before = sales::netTotal({val("299.00"), val("29.88"), val("1"), {}, {}, val("32.91")});
    EXPECT_EQ(str(sales::billDiscount(before.beforeDiscount, val("10"))), u"32.91");

    struct Round {
        const char *net, *shown, *roundOff;
        bool changed;
    };
    for (const Round& r : {Round{"2,345.56", "2346", "0.44", true}, Round{"2,345.30", "2345", "-0.30", true},
                           Round{"2,345.00", "", "", false}}) {
        const sales::RoundOff o = sales::roundNet(val(r.net));
        EXPECT_EQ(o.changed, r.changed) << r.net;
        EXPECT_EQ(o.netText, QString::fromLatin1(r.shown)) << r.net;
        EXPECT_EQ(o.roundOffText, QString::fromLatin1(r.roundOff)) << r.net;
    }
}
