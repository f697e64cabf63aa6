#pragma once
// The arithmetic of a damage entry, without widgets. It is the sales bill's
// arithmetic with three differences: the typed rate is cut to paise before
// use, the tax buckets are the lines of 4, 12.5, 1 and 0 percent, and the
// totals carry a fixed cess of one percent of the tax (the cess percent box
// replaces it once the footer is worked out).

#include "SalesArithmetic.h"

namespace kovra::damage {

// The damage buckets' percents: 4, 12.5, 1 and 0 ("4%", "12.5%", "1%", "0%").
const sales::BucketRates& bucketRates();

// One line from its cells, each read cut to paise; the gross and total are
// then worked out from those values and each cut once, the tax is the one
// less the other (rate 112 at 12.5 % for 2: 199.11, 24.89 and 224.00).
sales::LineAmounts lineAmounts(Decimal rate, Decimal qty, Decimal taxPer, Decimal disAmt,
                               sales::LineRule rule = sales::LineRule::WholeTotal);

// The entry's totals with the fixed one-percent cess: `cess` is the exact
// cess (0.2988 of a tax of 29.88) and `net` the sum of the line totals plus
// that cess, not yet cut (the boxes show both cut to paise).
struct EntryTotals : sales::BillTotals {
    Decimal cess, net;
};
EntryTotals entryTotals(const std::vector<sales::LineCells>& rows);

}  // namespace kovra::damage
