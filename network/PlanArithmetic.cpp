#include "PlanArithmetic.h"
#include "ExactFigure.h"

#include "DataAccess.h"
#include "TextFormat.h"

namespace kovra {

namespace {

using Wide = __int128;

// A value at `scale` decimal places cut to two decimals, as a Decimal; 0
// when it is too large to hold (never a wrapped figure).
Decimal centsOf(Wide numerator, Wide denominator)
{
    const Wide cents = numerator / denominator;
    if (cents > INT64_MAX / 100 || cents < INT64_MIN / 100)
        return {};
    return Decimal::fromRaw(std::int64_t(cents) * 100);
}

}  // namespace

Decimal LevelRate(Decimal amount, Decimal total)
{
    if (total.isZero())
        return {};
    // amount / total x 100 in hundredths: raw x 100 x 100 / raw.
    return centsOf(Wide(amount.raw()) * 10000, Wide(total.raw()));
}

bool CalcCommission(Commission& c)
{
    const Decimal t = ValD(c.total), p = ValD(c.production), d = ValD(c.distribution), s = ValD(c.price);
    if (t <= Decimal())
        c.focus = CommissionFocus::TotDivAmt;
    else if (p <= Decimal())
        c.focus = CommissionFocus::PrdCompany;
    else if (d <= Decimal())
        c.focus = CommissionFocus::DstCompany;
    else if (s < t + p + d)
        c.focus = CommissionFocus::Price;
    else
        c.focus = CommissionFocus::None;
    if (c.focus != CommissionFocus::None)
        return false;

    Decimal levels;
    for (int i = 0; i < 6; ++i) {
        const Decimal rate = ValD(c.rates[i]);
        const Decimal amount = ValD(c.amounts[i]);
        if (rate > Decimal()) {
            if (!c.ratesLocked)
                c.amounts[i] = ExactFigure({t, rate}, {Decimal(100)}, 4, Rounding::HalfEven).toString();
        } else if (amount > Decimal()) {
            c.rates[i] = FormatAmount(LevelRate(amount, t));
        }
        levels += ValD(c.amounts[i]);
    }
    const Decimal balance = t - levels;
    c.balance = balance.toString();
    c.totalCompany = (p + d + balance).toString();
    c.balanceColour = balance > Decimal() ? BalanceGreen : balance < Decimal() ? BalanceRed : BalanceYellow;
    return levels <= t;
}

LineAmounts KitLineAmounts(Decimal rate, Decimal qty, Decimal discount, Decimal taxPercent)
{
    // Everything in ten-thousandths: p x q is at eight places, and so is
    // d x (100 + t); their difference over (100 + t) at four gives the gross.
    const Wide hundredPlusTax = Wide(Decimal(100).raw()) + taxPercent.raw();
    const Wide numerator = Wide(rate.raw()) * qty.raw() * 100 - Wide(discount.raw()) * hundredPlusTax;
    if (hundredPlusTax == 0)
        return {};
    LineAmounts out;
    // gross = numerator / (100 + t), from eight places to hundredths.
    out.gross = centsOf(numerator, hundredPlusTax * 100);
    // tax = gross x t / 100.
    out.tax = centsOf(numerator * taxPercent.raw(), hundredPlusTax * 100 * Wide(1000000));
    // net = numerator / 100, from eight places to hundredths.
    out.net = centsOf(numerator, Wide(100) * 1000000);
    return out;
}

}  // namespace kovra
