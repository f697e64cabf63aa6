#pragma once
// The arithmetic of a sales bill, without widgets: the tax-exclusive rate of
// a line typed with tax included, the line's gross, tax and total, the line
// discount from its percent, the bill's totals in four tax buckets, the cess,
// the bill discount, the net total and its round-off to whole rupees.
//
// Every figure a clerk sees is cut (not rounded) to paise, and each is cut
// once from the exact value: a line's total and gross are worked out from
// rate, quantity and tax percent as exact fractions (no rate without tax
// stored at four decimals in between), and its tax is the total less the
// gross, so a line totals its rate x quantity (100.00 at 14.5 % is 87.33 and
// 12.67) and adds up on the screen and on the printed bill alike.

#include "Decimal.h"

#include <QString>
#include <array>
#include <vector>

namespace kovra::sales {

// A cell or box of a bill read whole (its leading number, digit-group
// commas skipped), worked-out figures above the typed cap included; empty
// or unreadable text counts as 0.
Decimal cellValue(const QString& text);

// The rate without tax: rate x 100 / (100 + tax percent), at four decimals
// (for display; the line itself is computed exactly).
Decimal rateWithoutTax(Decimal rate, Decimal taxPer);

struct LineAmounts {
    Decimal gross, tax, total;  // each cut to paise
};
// How a line's tax is taken: the total less the gross, both cut from the
// exact figures (WholeTotal: the line totals rate x quantity less its
// discount with tax), or, as bills stored by earlier releases hold it, the
// exact tax cut on its own (CutTax: the total a paisa short where both
// cuts fall).
enum class LineRule { WholeTotal, CutTax };
// One line from its cells: the quantity is cut to the thousandths its column
// takes, the tax percent and discount amount to paise, the rate is taken
// whole. The total and the gross are each cut to paise from the exact
// figure and the tax is the one less the other (`rule`). A tax percent of
// -100 (which the grid cannot take) gives zeros.
LineAmounts lineAmounts(Decimal rate, Decimal qty, Decimal taxPer, Decimal disAmt,
                        LineRule rule = LineRule::WholeTotal);

// The line discount from its percent: the unit discount (rate without tax x
// percent / 100, rounded to paise, halves up) times the quantity.
Decimal lineDiscount(Decimal rate, Decimal taxPer, Decimal disPer, Decimal qty);

// The tax buckets: lines of 5, 14.5, 1 and 0 percent, shown under the
// captions "4%", "12.5%", "1%" and "0%". -1 for any other percent.
inline constexpr int BucketCount = 4;
using BucketRates = std::array<Decimal, BucketCount>;
// The sales buckets' percents: 5, 14.5, 1 and 0.
const BucketRates& salesBucketRates();
int bucketOf(Decimal taxPer, const BucketRates& rates = salesBucketRates());

// What the bill totals read of one grid row (each cell cut to paise).
struct LineCells {
    Decimal gross, tax, total, taxPer;
};
struct BillTotals {
    Decimal gross, tax, total;  // total: the sum of the line totals
    std::array<Decimal, BucketCount> bucketGross{}, bucketTax{};
};
// Lines of a percent outside `rates` go to no bucket but still count in the totals.
BillTotals billTotals(const std::vector<LineCells>& rows, const BucketRates& rates = salesBucketRates());

// The bill's charges as the footer boxes hold them.
struct Charges {
    Decimal gross, tax, cessPer, coolie, freight, discount;
};
struct NetTotal {
    Decimal cess;  // tax x cess percent / 100, cut
    Decimal net;   // gross + tax + cess + coolie + freight - discount, cut
    // The net before the bill discount: the base of the discount percent.
    Decimal beforeDiscount;
};
NetTotal netTotal(const Charges& c);

// The bill discount from its percent, on the net before any bill discount,
// so Enter pressed twice gives the same discount. 0 for a percent of 0 or less.
Decimal billDiscount(Decimal beforeDiscount, Decimal percent);

// The cess percent box's quick figures: cess and gross + tax + cess.
struct CessFigures {
    Decimal cess, total;
};
CessFigures cessFigures(Decimal gross, Decimal tax, Decimal cessPer);

// The commission: gross x percent / 100 (worked out; the bill keeps only
// the percent).
Decimal commission(Decimal gross, Decimal percent);

// The net rounded to whole rupees when it has paise: below 50 paise down,
// from 50 up, negative nets to the next whole number above or below. With no
// paise nothing changes (the round-off box keeps its text).
struct RoundOff {
    bool changed = false;
    QString netText;       // the whole rupees, no decimals, no grouping
    QString roundOffText;  // "-0.25" when rounded down, "0.25" when up
};
RoundOff roundNet(Decimal net);

}  // namespace kovra::sales
