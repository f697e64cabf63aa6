#include "SalesArithmetic.h"
#include "ExactFigure.h"
#include "FigureCap.h"

#include <limits>

namespace kovra::sales {

namespace {

using Wide = __int128;

constexpr Wide Million = 1000000;  // 100 % in ten-thousandths

// num / den, cut toward zero, as paise; 0 when the figure would not fit.
Decimal cutToPaise(Wide num, Wide den)
{
    if (den == 0)
        return {};
    const Wide paise = num / den;  // C++ division truncates toward zero
    const Wide raw = paise * 100;
    if (raw > std::numeric_limits<std::int64_t>::max() || raw < std::numeric_limits<std::int64_t>::min())
        return {};
    return Decimal::fromRaw(static_cast<std::int64_t>(raw));
}

bool fits(Wide a, Wide b)
{
    Wide out;
    return !__builtin_mul_overflow(a, b, &out);
}

}  // namespace

Decimal cellValue(const QString& text)
{
    return Decimal::leadingNumber(text);
}

Decimal rateWithoutTax(Decimal rate, Decimal taxPer)
{
    const Decimal base = Decimal(100) + taxPer;
    if (base.isZero())
        return {};
    return ExactFigure({rate, Decimal(100)}, {base}, 4, Rounding::HalfEven);
}

LineAmounts lineAmounts(Decimal rate, Decimal qty, Decimal taxPer, Decimal disAmt, LineRule rule)
{
    // In ten-thousandths r, q, t, d: gross = (r*q*100 - d*(1e6 + t)) / (1e4 * (1e6 + t)) rupees,
    // total = gross * (1e6 + t) / 1e6 = (r*q*100 - d*(1e6 + t)) / 1e10 rupees.
    // The tax is the total less the gross as shown, so a line's Value and
    // Tax add up to its Total on the screen and on paper, and the Total is
    // the rate x quantity the clerk reckons.
    const Wide r = rate.raw(), q = qty.cut(QuantityPlaces).raw(), t = taxPer.cut(2).raw(), d = disAmt.cut(2).raw();
    const Wide base = Million + t;
    if (base == 0 || !fits(r, q) || !fits(r * q, 100) || !fits(d, base))
        return {};
    const Wide num = r * q * 100 - d * base;  // gross x 1e4 x (1e6 + t)
    LineAmounts out;
    out.gross = cutToPaise(num, base * 100);
    if (rule == LineRule::WholeTotal) {
        out.total = cutToPaise(num, Wide(100000000));
        out.tax = out.total - out.gross;
        return out;
    }
    if (fits(num, t))
        out.tax = cutToPaise(num * t, base * Wide(100000000));
    out.total = out.gross + out.tax;
    return out;
}

Decimal lineDiscount(Decimal rate, Decimal taxPer, Decimal disPer, Decimal qty)
{
    // unit discount = r * p / (1e6 + t) ten-thousandths, rounded to paise.
    const Wide base = Million + Wide(taxPer.raw());
    if (base == 0 || !fits(rate.raw(), disPer.raw()))
        return {};
    const Wide num = Wide(rate.raw()) * disPer.raw();  // unit discount x base, in ten-thousandths
    // To paise (units of 100 ten-thousandths), halves away from zero.
    const Wide den = base * 100;
    Wide paise = num / den;
    const Wide rest = num % den;
    if ((rest < 0 ? -rest : rest) * 2 >= (den < 0 ? -den : den))
        paise += (num < 0) != (den < 0) ? -1 : 1;
    if (paise * 100 > std::numeric_limits<std::int64_t>::max() || paise * 100 < std::numeric_limits<std::int64_t>::min())
        return {};
    const Decimal unit = Decimal::fromRaw(static_cast<std::int64_t>(paise * 100));
    return unit.multiply(qty, Rounding::HalfEven);
}

const BucketRates& salesBucketRates()
{
    static const BucketRates rates = {Decimal(5), *Decimal::parse(u"14.5"), Decimal(1), Decimal(0)};
    return rates;
}

int bucketOf(Decimal taxPer, const BucketRates& rates)
{
    for (int i = 0; i < BucketCount; ++i)
        if (taxPer == rates[i])
            return i;
    return -1;
}

BillTotals billTotals(const std::vector<LineCells>& rows, const BucketRates& rates)
{
    BillTotals t;
    for (const LineCells& row : rows) {
        const Decimal gross = row.gross.cut(2), tax = row.tax.cut(2);
        t.gross += gross;
        t.tax += tax;
        t.total += row.total.cut(2);
        const int b = bucketOf(row.taxPer, rates);
        if (b >= 0) {
            t.bucketGross[b] += gross;
            t.bucketTax[b] += tax;
        }
    }
    return t;
}

NetTotal netTotal(const Charges& c)
{
    NetTotal n;
    n.cess = ExactFigure({c.tax, c.cessPer}, {Decimal(100)}, 2, Rounding::TowardZero);
    n.beforeDiscount = c.gross + c.tax + n.cess + c.coolie + c.freight;
    n.net = (n.beforeDiscount - c.discount).cut(2);
    return n;
}

Decimal billDiscount(Decimal beforeDiscount, Decimal percent)
{
    if (percent <= Decimal())
        return {};
    return ExactFigure({beforeDiscount, percent}, {Decimal(100)}, 4, Rounding::HalfEven);
}

CessFigures cessFigures(Decimal gross, Decimal tax, Decimal cessPer)
{
    CessFigures f;
    f.cess = ExactFigure({tax, cessPer}, {Decimal(100)}, 4, Rounding::HalfEven);
    f.total = gross + tax + f.cess;
    return f;
}

Decimal commission(Decimal gross, Decimal percent)
{
    return ExactFigure({gross, percent}, {Decimal(100)}, 4, Rounding::HalfEven);
}

RoundOff roundNet(Decimal net)
{
    RoundOff r;
    const Decimal paise = net.cut(2);
    // The largest whole number not above the net.
    Decimal whole = paise.cut(0);
    if (whole > paise)
        whole -= Decimal(1);
    const Decimal fraction = paise - whole;  // 0.00 .. 0.99
    if (fraction <= Decimal())
        return r;
    r.changed = true;
    const Decimal half = Decimal::fromRaw(Decimal::One / 2);
    if (fraction < half) {
        r.netText = whole.toString(0);
        r.roundOffText = QStringLiteral("-") + fraction.toString(2);
    } else {
        r.netText = (whole + Decimal(1)).toString(0);
        r.roundOffText = (Decimal(1) - fraction).toString(2);
    }
    return r;
}

}  // namespace kovra::sales
