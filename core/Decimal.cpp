/*
 * Implements Decimal's arithmetic, its reading and printing of text and its database boundary, all
 * on a signed 64-bit count of ten-thousandths. Every intermediate result is formed in 128-bit
 * integers and narrowed through checked(), which throws std::overflow_error instead of wrapping.
 * divRound is the one rounding routine; multiply, divide, round, read and ExactFigure all go
 * through it, so every mode rounds the same way everywhere. ExactFigure keeps a chain of products
 * exact by cancelling shared factors only when a product would not fit.
 */
#include "Decimal.h"

#include "Database.h"
#include "ExactFigure.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kovra {
namespace {

using i128 = __int128;

// Indexed by Scale - places, so places 0..4 gives the raw size of the last kept decimal: places 2
// gives 100 raw, which is 0.01.
constexpr std::int64_t kPow10[] = {1, 10, 100, 1000, 10000};

std::int64_t checked(i128 v)
{
    if (v > INT64_MAX || v < INT64_MIN)
        throw std::overflow_error("amount out of range");
    return std::int64_t(v);
}

// Divides n by d (d > 0) and rounds the quotient as `mode` says.
i128 divRound(i128 n, i128 d, Rounding mode)
{
    // divide and ExactFigure can pass a negative divisor; moving the sign onto n lets the tie test
    // below compare magnitudes only.
    if (d < 0) { n = -n; d = -d; }
    i128 q = n / d;  // truncates toward zero
    i128 r = n % d;
    if (r == 0 || mode == Rounding::TowardZero)
        return q;
    // Twice the remainder against d tells below, at or above half without fractions. For n=25,
    // d=10 (2.5): q=2, r=5, twice=10 equals d, so HalfUp gives 3 and HalfEven keeps 2 because q is
    // even; for n=-25, HalfUp gives -3.
    i128 twice = (r < 0 ? -r : r) * 2;
    bool away = false;
    if (twice > d)
        away = true;
    else if (twice == d)
        away = (mode == Rounding::HalfUp) || (q % 2 != 0);
    if (away)
        q += (n < 0) ? -1 : 1;
    return q;
}

}  // namespace

// The product is formed in 128 bits, so a unit count past the 64-bit raw range throws rather than
// wraps.
Decimal Decimal::fromUnits(std::int64_t units)
{
    return fromRaw(checked(i128(units) * One));
}

Decimal::Reading Decimal::read(QStringView text, Rounding mode)
{
    QStringView t = text.trimmed();
    if (t.isEmpty())
        return {};
    bool negative = false;
    qsizetype i = 0;
    if (t[0] == u'-' || t[0] == u'+') {
        negative = t[0] == u'-';
        ++i;
    }
    i128 value = 0;      // all digits kept, as one integer
    int fraction = 0;    // decimals kept
    bool anyDigit = false, point = false, tooLarge = false, sticky = false;
    for (; i < t.size(); ++i) {
        QChar c = t[i];
        // Commas are skipped anywhere before the point, so "1,2,3" reads as 123; a comma after the
        // point is no digit and makes the text no number.
        if (c == u',' && !point)
            continue;
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return {};
        anyDigit = true;
        const int digit = c.unicode() - u'0';
        if (!point) {
            // Once the whole part passes INT64_MAX it stops growing, which keeps it, with at most
            // 15 kept decimals and the extra sticky digit, inside 128 bits.
            if (value > INT64_MAX)
                tooLarge = true;  // keep reading: a later letter still makes it no number
            else
                value = value * 10 + digit;
        } else if (fraction < 15) {
            value = value * 10 + digit;
            ++fraction;
        } else if (digit != 0) {
            sticky = true;  // far below a ten-thousandth; only tells a half from above half
        }
    }
    if (!anyDigit)
        return {};
    if (tooLarge)
        return {Reading::TooLarge, {}};
    // A trailing 1 past the kept decimals turns an exact half at the 15th decimal into just above
    // half, so HalfEven and HalfUp round it away as they should.
    if (sticky) {
        value = value * 10 + 1;
        ++fraction;
    }
    if (negative)
        value = -value;
    i128 result = value;
    // Worked: "12.5" gives value 125 and fraction 1, padded to 125000 raw; "1.23456" gives
    // fraction 5, divisor 10 and, cut, 12345 raw.
    if (fraction <= Scale) {
        for (int k = fraction; k < Scale; ++k)
            result *= 10;
    } else {
        i128 divisor = 1;
        for (int k = Scale; k < fraction; ++k)
            divisor *= 10;
        result = divRound(value, divisor, mode);
    }
    // A value pushed past 64 bits by rounding becomes TooLarge, not an exception, since reading
    // typed text never throws.
    if (result > INT64_MAX || result < INT64_MIN)
        return {Reading::TooLarge, {}};
    return {Reading::Value, fromRaw(std::int64_t(result))};
}

Decimal::Reading Decimal::readLeading(QStringView text)
{
    // The leading number: an optional sign, digits (digit-group commas
    // skipped), one point and more digits. Whatever follows (a second point,
    // a letter, an exponent) is not part of it.
    QStringView t = text.trimmed();
    // The scan stops at the first character outside a number and hands only that prefix to read():
    // "12abc" reads "12", "1.2.3" reads "1.2", and "abc" or a lone "-" leaves nothing to read, so
    // NoValue.
    qsizetype n = 0;
    if (n < t.size() && (t[n] == u'-' || t[n] == u'+'))
        ++n;
    bool point = false;
    for (; n < t.size(); ++n) {
        const QChar c = t[n];
        if (c >= u'0' && c <= u'9')
            continue;
        if (c == u',' && !point)
            continue;
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        break;
    }
    return read(t.left(n));
}

// Reading's value is zero unless its kind is Value, so both no number and too large give zero
// here.
Decimal Decimal::leadingNumber(QStringView text) { return readLeading(text).value; }

std::optional<Decimal> Decimal::parse(QStringView text, Rounding mode)
{
    Reading r = read(text, mode);
    if (!r.ok())
        return std::nullopt;
    return r.value;
}

Decimal Decimal::fromDouble(double value, Rounding mode)
{
    // Ten fixed decimals are more than Scale keeps, so `mode` rounds the text once to four.
    if (!std::isfinite(value))
        throw std::overflow_error("amount out of range");
    // Through the shortest decimal text, so 0.1 stays 0.1 and not 0.1000000000000000055.
    return parse(QString::number(value, 'f', 10), mode).value_or(Decimal());
}

Decimal Decimal::round(int places, Rounding mode) const
{
    // Places above Scale leave the value as it is; below zero they are taken as zero.
    if (places >= Scale)
        return *this;
    if (places < 0)
        places = 0;
    std::int64_t unit = kPow10[Scale - places];
    // A cut stays within 64 bits (C++ division truncates toward zero), and
    // every printed column's figure is cut: no 128-bit division for it.
    if (mode == Rounding::TowardZero)
        return fromRaw(raw_ / unit * unit);
    // Worked: raw 12345 (1.2345) to 2 places HalfEven: unit 100, q=123, remainder 45 is below
    // half, so 12300 (1.23). checked() is needed because rounding away can step past the 64-bit
    // range.
    return fromRaw(checked(divRound(raw_, unit, mode) * unit));
}

namespace {

// Euclid's algorithm on magnitudes; gcd(0, b) is |b|.
i128 gcd(i128 a, i128 b)
{
    if (a < 0) a = -a;
    if (b < 0) b = -b;
    while (b != 0) {
        const i128 t = a % b;
        a = b;
        b = t;
    }
    return a;
}

// n x by, kept exact: when the product would not fit, n and the
// denominator d are first divided by what they share.
void scaleChecked(i128& n, i128& d, i128 by)
{
    i128 out;
    if (!__builtin_mul_overflow(n, by, &out)) {
        n = out;
        return;
    }
    // Dividing n and d by what they share leaves n/d unchanged, so the result stays exact.
    const i128 g = gcd(n, d);
    if (g > 1) {
        n /= g;
        d /= g;
    }
    const i128 h = gcd(by, d);
    if (h > 1) {
        by /= h;
        d /= h;
    }
    if (__builtin_mul_overflow(n, by, &out))
        throw std::overflow_error("amount out of range");
    n = out;
}

}  // namespace

// Worked: factors 2.5 and 3 (raw 25000, 30000), no divisors, places 4: n = 750000000, scaleUp -2
// makes d = 10^8, n times 10^4 is 7.5e12, units 75000, raw 75000, which is 7.5.
Decimal ExactFigure(std::initializer_list<Decimal> factors, std::initializer_list<Decimal> divisors, int places,
                    Rounding mode)
{
    constexpr int Scale = Decimal::Scale;
    places = std::clamp(places, 0, Scale);
    // value = prod(f / 1e4) / prod(d / 1e4); the result in units of
    // 10^-places is prod(f) x 10^places x 1e4^(nd - nf) / prod(d).
    i128 n = 1, d = 1;
    for (Decimal v : divisors) {
        if (v.raw() == 0)
            throw std::domain_error("division by zero");
        // Scaling the denominator passes a dummy 1 as its partner, so nothing is cancelled and an
        // overflowing product of divisors throws.
        i128 one = 1;
        scaleChecked(d, one, v.raw());
    }
    for (Decimal v : factors)
        scaleChecked(n, d, v.raw());
    // Each raw value carries a factor of 10^4; unequal counts of factors and divisors leave that
    // many surplus factors, evened out by these loops.
    const int scaleUp = int(divisors.size()) - int(factors.size());
    for (int k = 0; k < scaleUp; ++k)
        scaleChecked(n, d, Decimal::One);
    for (int k = 0; k > scaleUp; --k) {
        i128 one = 1;
        scaleChecked(d, one, Decimal::One);
    }
    scaleChecked(n, d, kPow10[places]);
    const i128 units = divRound(n, d, mode);
    i128 raw;
    if (__builtin_mul_overflow(units, i128(kPow10[Scale - places]), &raw))
        throw std::overflow_error("amount out of range");
    return Decimal::fromRaw(checked(raw));
}

Decimal Decimal::multiply(Decimal other, Rounding mode) const
{
    // Worked: 1.5 x 2.5 is 15000 x 25000 = 375000000 raw squared, over One 37500, which is 3.75.
    return fromRaw(checked(divRound(i128(raw_) * other.raw_, One, mode)));
}

Decimal Decimal::divide(Decimal other, Rounding mode) const
{
    if (other.raw_ == 0)
        throw std::domain_error("division by zero");
    return fromRaw(checked(divRound(i128(raw_) * One, other.raw_, mode)));
}

Decimal Decimal::operator-() const { return fromRaw(checked(-i128(raw_))); }
Decimal Decimal::operator+(Decimal o) const { return fromRaw(checked(i128(raw_) + o.raw_)); }
Decimal Decimal::operator-(Decimal o) const { return fromRaw(checked(i128(raw_) - o.raw_)); }

QString Decimal::toString(int places, Rounding mode) const
{
    Decimal v = places >= 0 ? round(places, mode) : *this;
    // Widened before negating, so the magnitude of INT64_MIN fits.
    i128 r = v.raw_;
    bool negative = r < 0;
    if (negative)
        r = -r;
    auto whole = static_cast<unsigned long long>(r / One);
    auto frac = static_cast<unsigned long long>(r % One);
    QString out = QString::number(whole);
    QString digits = QStringLiteral("%1").arg(frac, Scale, 10, QLatin1Char('0'));
    if (places < 0) {
        while (digits.endsWith(u'0'))
            digits.chop(1);
    } else {
        // Places above Scale were left unrounded and print at most the four decimals kept.
        digits = digits.left(places);
    }
    if (!digits.isEmpty())
        out += u'.' + digits;
    // The sign shows only on a nonzero printed value, so rounding to zero never prints "-0".
    if (negative && (whole != 0 || frac != 0))
        out.prepend(u'-');
    return out;
}

Decimal Decimal::fromDb(const QVariant& v)
{
    // Null or invalid reads as zero.
    if (v.isNull() || !v.isValid())
        return {};
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>();
    switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        return fromRaw(v.toLongLong());
    default:
        break;
    }
    // Drivers may hand a BIGINT back as text; only whole numbers are ours.
    if (v.metaType().id() == QMetaType::QString || v.metaType().id() == QMetaType::QByteArray) {
        static const QRegularExpression integer(QStringLiteral("^\\s*[-+]?[0-9]+\\s*$"));
        const QString s = v.toString();
        bool ok = false;
        const qlonglong raw = s.trimmed().toLongLong(&ok);
        // Both tests must pass: the pattern refuses fractions and exponents, and toLongLong
        // refuses whole numbers past 64 bits.
        if (ok && integer.match(s).hasMatch())
            return fromRaw(raw);
    }
    throw DbError(QStringLiteral("An amount came from the database as \"%1\" (%2), not as whole ten-thousandths")
                      .arg(v.toString(), QString::fromLatin1(v.metaType().name())));
}

}  // namespace kovra
