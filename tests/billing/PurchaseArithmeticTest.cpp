// The purchase bill's arithmetic: a line's gross, tax and total from its
// cells, the line discount both ways, the tax buckets and the net total.

#include "PurchaseBill.h"
#include "SalesArithmetic.h"

#include <gtest/gtest.h>
#include <limits>

using namespace kovra;
using namespace kovra::purchase;

namespace {

Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

}  // namespace

TEST(PurchaseArithmetic, LineAmounts)
{
    struct Case {
        const char *rate, *qty, *taxPer, *disAmt, *gross, *tax, *total;
    };
    const Case cases[] = {
        // The rate is read cut to paise: 10.55 x 3.
        {"10.555", "3", "0", "0", "31.65", "0", "31.65"},
        // Discount 10 off 200, tax 12.5 % on what is left.
        {"100", "2", "12.5", "10", "190", "23.75", "213.75"},
        // The tax is not cut: 10.55 at 12.5 % gives 1.31875, shown 1.31; the total 11.86875.
        {"10.55", "1", "12.5", "0", "10.55", "1.3187", "11.8687"},
        // The product is cut to paise before the discount: 3.33 x 3.33 = 11.0889.
        {"3.33", "3.33", "0", "1", "10.08", "0", "10.08"},
        // One lakh twenty-five thousand read in full, digit groups and all.
        {"1,25,000.00", "1", "4", "0", "125000", "5000", "130000"},
        // A discount above rate x quantity gives a negative line, not a failure.
        {"0", "0", "4", "50", "-50", "-2", "-52"},
        // Figures beyond any amount give zeros.
        {"999999999999", "999999999999", "0", "0", "0", "0", "0"},
    };
    for (const Case& c : cases) {
        const LineAmounts a = lineAmounts(sales::cellValue(QString::fromLatin1(c.rate)), dec(c.qty), dec(c.taxPer),
                                          dec(c.disAmt));
        EXPECT_EQ(a.gross, dec(c.gross)) << c.rate;
        EXPECT_EQ(a.tax, dec(c.tax)) << c.rate;
        EXPECT_EQ(a.total, dec(c.total)) << c.rate;
    }
}

TEST(PurchaseArithmetic, LineDiscountBothWays)
{
    EXPECT_EQ(discountFromPercent(dec("100"), dec("5"), dec("2")), dec("10"));
    EXPECT_EQ(percentFromDiscount(dec("10"), dec("100"), dec("2")), dec("5"));
    // Rate x quantity of 0: no percent, and no failure.
    EXPECT_EQ(percentFromDiscount(dec("10"), dec("0"), dec("2")), Decimal());
    EXPECT_EQ(percentFromDiscount(dec("10"), dec("100"), Decimal()), Decimal());
}

TEST(PurchaseArithmetic, BucketsAndTotals)
{
    struct Case {
        const char* taxPer;
        int bucket;
    };
    for (const Case& c : {Case{"4", 0}, Case{"12.5", 1}, Case{"1", 2}, Case{"0", 3}, Case{"5", -1}, Case{"14.5", -1}})
        EXPECT_EQ(bucketOf(dec(c.taxPer)), c.bucket) << c.taxPer;

    // The 12.5 % line of 190 and a 5 % line of 100: the 5 % line counts in the
    // bill's gross, tax and net but in no bucket.
    const BillTotals t = billTotals({{dec("190"), dec("23.75"), dec("213.75"), dec("12.5")},
                                     {dec("100"), dec("5"), dec("105"), dec("5")},
                                     {dec("10.559"), dec("0.1059"), dec("10.6649"), dec("1")}});
    EXPECT_EQ(t.gross, dec("300.55"));
    EXPECT_EQ(t.tax, dec("28.85"));
    EXPECT_EQ(t.total, dec("329.41"));
    EXPECT_EQ(t.bucketGross[1], dec("190"));
    EXPECT_EQ(t.bucketTax[1], dec("23.75"));
    EXPECT_EQ(t.bucketGross[2], dec("10.55"));
    EXPECT_EQ(t.bucketTax[2], dec("0.10"));
    EXPECT_EQ(t.bucketGross[0], Decimal());
    EXPECT_EQ(t.bucketGross[3], Decimal());
}

TEST(PurchaseArithmetic, NetTotal)
{
    // The unloading charge is taken off the supplier's bill, the other addition added.
    Charges c{dec("1000"), dec("125"), dec("-20"), Decimal(), dec("50"), dec("10")};
    EXPECT_EQ(beforeDiscount(c), dec("1055"));
    EXPECT_EQ(netTotal(c), dec("1045"));
    // The discount percent is taken on the net before the discount: the same whatever discount is in the box.
    EXPECT_EQ(billDiscount(c, dec("10")), dec("105.5"));
    c.discount = dec("105.5");
    EXPECT_EQ(billDiscount(c, dec("10")), dec("105.5"));
    EXPECT_EQ(billDiscount(c, Decimal()), Decimal());
    EXPECT_EQ(creditAmount(dec("1045"), dec("500")), dec("545"));

    // Figures beyond any amount give 0, never a failure while typing.
    const Decimal huge = Decimal::fromRaw(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(netTotal({huge, huge, Decimal(), Decimal(), Decimal(), Decimal()}), Decimal());
    EXPECT_EQ(creditAmount(-huge, huge), Decimal());
    EXPECT_EQ(billTotals({{huge, Decimal(), Decimal(), Decimal(4)}, {huge, Decimal(), Decimal(), Decimal(4)}}).gross, Decimal());
}

TEST(PurchaseArithmetic, LineDiscountsAreExactFigures)
{
    // 10.01 x 0.05 % x 100 is exactly 0.5005 (rounding each step gave 0.5000).
    EXPECT_EQ(discountFromPercent(dec("10.01"), dec("0.05"), dec("100")), dec("0.5005"));
    EXPECT_EQ(discountFromPercent(dec("-10.01"), dec("0.05"), dec("100")), dec("-0.5005"));
    // A percent worked back is rounded once, to the two places a line
    // stores: 1 off 3 x 1 is 33.33 %, 2 off it 66.67 %, and 23.18 off
    // 90 x 17.172 (1,545.48) is 1.50 % (1.4999 shown beside a stored 1.49 before).
    EXPECT_EQ(percentFromDiscount(dec("1"), dec("3"), dec("1")), dec("33.33"));
    EXPECT_EQ(percentFromDiscount(dec("2"), dec("3"), dec("1")), dec("66.67"));
    EXPECT_EQ(percentFromDiscount(dec("23.18"), dec("90"), dec("17.172")), dec("1.5"));
    // Beside an amount its percent gives, the percent stands as it is;
    // beside another amount it is that amount's.
    EXPECT_EQ(percentBesideDiscount(dec("1.5"), dec("23.18"), dec("90"), dec("17.172")), dec("1.5"));
    EXPECT_EQ(percentBesideDiscount(dec("7.99"), dec("0.79"), dec("10"), dec("1")), dec("7.99"));
    EXPECT_EQ(percentBesideDiscount(dec("1.5"), dec("20"), dec("90"), dec("17.172")), dec("1.29"));
}
