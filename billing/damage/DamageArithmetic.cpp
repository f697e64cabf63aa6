/*
 * Damage figures built on the sales arithmetic: fixed bucket percents, a rate cut to paise before
 * the sales line rule, and sales totals extended by a cess and a net.
 */
#include "DamageArithmetic.h"

namespace kovra::damage {

const sales::BucketRates& bucketRates()
{
    static const sales::BucketRates rates = {Decimal(4), *Decimal::parse(u"12.5"), Decimal(1), Decimal(0)};
    return rates;
}

sales::LineAmounts lineAmounts(Decimal rate, Decimal qty, Decimal taxPer, Decimal disAmt, sales::LineRule rule)
{
    return sales::lineAmounts(rate.cut(2), qty, taxPer, disAmt, rule);
}

EntryTotals entryTotals(const std::vector<sales::LineCells>& rows)
{
    EntryTotals t;
    // Fills the inherited BillTotals part; cess and net are then derived from it.
    static_cast<sales::BillTotals&>(t) = sales::billTotals(rows, bucketRates());
    t.cess = t.tax.divide(Decimal(100), Rounding::HalfEven);  // exact: the tax has two decimals
    t.net = t.total + t.cess;
    return t;
}

}  // namespace kovra::damage
