#pragma once
// Exact money, rates, quantities and percentages: a 64-bit count of
// ten-thousandths. Binary floating point never touches an amount.

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <optional>

namespace kovra {

enum class Rounding {
    TowardZero,  // cut: drop the extra digits
    HalfEven,    // banker's rounding
    HalfUp,      // half away from zero
};

class Decimal {
public:
    static constexpr int Scale = 4;
    static constexpr std::int64_t One = 10000;

    constexpr Decimal() = default;
    // Explicit, so a count never silently becomes rupees.
    constexpr explicit Decimal(int units) : raw_(std::int64_t(units) * One) {}

    static constexpr Decimal fromRaw(std::int64_t raw) { Decimal d; d.raw_ = raw; return d; }
    static Decimal fromUnits(std::int64_t units);
    // What a text holds: an amount, no number at all, or a number larger
    // than an amount can be. Reading typed text never throws.
    struct Reading;
    // Reads "-1,23,456.7890", " 12.5 ", "+3". Digit-group commas are ignored;
    // digits past the fourth decimal are handled by `mode`.
    static Reading read(QStringView text, Rounding mode = Rounding::TowardZero);
    // The longest leading number of the text ("12abc" -> 12, "abc" -> no value,
    // a number past the 64-bit ten-thousandths -> too large). No cap of the
    // books here: a typed figure is read through ReadTypedFigure (FigureCap.h).
    static Reading readLeading(QStringView text);
    // read() as an optional: empty, malformed or too large text gives nullopt.
    static std::optional<Decimal> parse(QStringView text, Rounding mode = Rounding::TowardZero);
    // The longest leading number of the text ("12abc" -> 12, "abc" -> 0),
    // read whole; 0 only past the 64-bit ten-thousandths.
    static Decimal leadingNumber(QStringView text);
    // Only for values that arrive as floating point from outside (never amounts we keep).
    static Decimal fromDouble(double value, Rounding mode = Rounding::HalfEven);

    constexpr std::int64_t raw() const { return raw_; }
    double toDouble() const { return double(raw_) / One; }
    std::int64_t toUnits(Rounding mode = Rounding::TowardZero) const { return round(0, mode).raw_ / One; }

    // Rounds to `places` decimals (0..4).
    Decimal round(int places, Rounding mode) const;
    Decimal cut(int places) const { return round(places, Rounding::TowardZero); }

    Decimal multiply(Decimal other, Rounding mode = Rounding::HalfEven) const;
    Decimal divide(Decimal other, Rounding mode = Rounding::HalfEven) const;  // throws on zero

    Decimal operator-() const;
    Decimal operator+(Decimal o) const;
    Decimal operator-(Decimal o) const;
    Decimal& operator+=(Decimal o) { return *this = *this + o; }
    Decimal& operator-=(Decimal o) { return *this = *this - o; }
    Decimal operator*(Decimal o) const { return multiply(o); }
    Decimal operator/(Decimal o) const { return divide(o); }
    constexpr auto operator<=>(const Decimal&) const = default;

    bool isZero() const { return raw_ == 0; }
    bool isNegative() const { return raw_ < 0; }
    Decimal abs() const { return raw_ < 0 ? -*this : *this; }

    // Plain text, "-" for negatives, no grouping. places < 0: as few decimals
    // as the value needs ("2500.75", "300"); otherwise exactly that many,
    // reached by `mode`.
    QString toString(int places = -1, Rounding mode = Rounding::TowardZero) const;

    // The database boundary: BIGINT ten-thousandths on both back ends. fromDb
    // takes integers only (a sum that comes back as a fraction or a double
    // was not cast and would be read wrong): anything else throws DbError.
    QVariant toDb() const { return QVariant::fromValue<qlonglong>(raw_); }
    static Decimal fromDb(const QVariant& v);

private:
    std::int64_t raw_ = 0;
};

struct Decimal::Reading {
    enum Kind { Value, NoValue, TooLarge };
    Kind kind = NoValue;
    Decimal value;  // zero unless kind is Value
    bool ok() const { return kind == Value; }
    bool tooLarge() const { return kind == TooLarge; }
};

}  // namespace kovra

Q_DECLARE_METATYPE(kovra::Decimal)
