#include "Database.h"
#include "FigureCap.h"
#include "ExactFigure.h"
#include "DataAccess.h"
#include "Decimal.h"
#include "TextFormat.h"

#include <gtest/gtest.h>
#include <type_traits>
#include <vector>

using kovra::AboveCap;
using kovra::Decimal;
using kovra::ExactFigure;
using kovra::MaxFigure;
using kovra::Rounding;

namespace {
Decimal D(const char* s) { return *Decimal::parse(QString::fromLatin1(s)); }
}

TEST(Decimal, ParsesAndPrints)
{
    struct Case { const char* in; const char* out; } cases[] = {
        {"0", "0"}, {"2500.75", "2500.75"}, {"-12.3456", "-12.3456"}, {"1,23,456.50", "123456.5"},
        {" +3 ", "3"}, {".5", "0.5"}, {"-0.0001", "-0.0001"}, {"-0", "0"}, {"922337203685477.5807", "922337203685477.5807"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(D(c.in).toString(), QString::fromLatin1(c.out)) << c.in;
    for (const char* bad : {"", " ", "abc", "1.2.3", "12abc", "-", "."})
        EXPECT_FALSE(Decimal::parse(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(Decimal, TypedTextNeverThrowsAndTellsTooLargeFromNoValue)
{
    using R = Decimal::Reading;
    struct Case { const char* in; R::Kind whole; R::Kind leading; const char* leadingValue; } cases[] = {
        {"922337203685477.5807", R::Value, R::Value, "922337203685477.5807"},  // the largest that fits
        {"922337203685477.5808", R::TooLarge, R::TooLarge, "0"},
        {"922337203685478", R::TooLarge, R::TooLarge, "0"},
        {"-922337203685478", R::TooLarge, R::TooLarge, "0"},
        {"1000000000000000", R::TooLarge, R::TooLarge, "0"},  // one slip on the 0 key
        {"99999999999999999999999999999999999999999", R::TooLarge, R::TooLarge, "0"},
        {"9999999999999999x", R::NoValue, R::TooLarge, "0"},
        {"12abc", R::NoValue, R::Value, "12"},
        {"abc", R::NoValue, R::NoValue, "0"},
        {"1.00000000000000000000000000000000000000001", R::Value, R::Value, "1"},
    };
    for (const auto& c : cases) {
        const QString in = QString::fromLatin1(c.in);
        EXPECT_EQ(Decimal::read(in).kind, c.whole) << c.in;
        EXPECT_EQ(Decimal::readLeading(in).kind, c.leading) << c.in;
        EXPECT_EQ(Decimal::leadingNumber(in).toString(), QString::fromLatin1(c.leadingValue)) << c.in;
        EXPECT_EQ(Decimal::parse(in).has_value(), c.whole == R::Value) << c.in;
    }
    // A sticky digit far past the fourth decimal still tells above half from half.
    EXPECT_EQ(Decimal::parse(QStringLiteral("0.00005000000000000000001"), Rounding::HalfEven)->toString(),
              QStringLiteral("0.0001"));
    // A count never becomes rupees by itself.
    static_assert(!std::is_convertible_v<int, Decimal>);
}

TEST(Decimal, OneReaderOfTypedFiguresReadsTheLeadingNumber)
{
    using R = Decimal::Reading;
    struct Case { const char* in; R::Kind kind; const char* value; } cases[] = {
        {"2.5.", R::Value, "2.5"},      // a second point ends the number
        {"1e3", R::Value, "1"},         // no exponents
        {"12abc", R::Value, "12"},
        {"-", R::NoValue, "0"},
        {".", R::NoValue, "0"},
        {"", R::NoValue, "0"},
        {"   ", R::NoValue, "0"},
        {"0001.50", R::Value, "1.5"},
        {"12345678901234567890", R::TooLarge, "0"},
        {"-12345678901234567890.5x", R::TooLarge, "0"},
        {"2,34,567.89.1", R::Value, "234567.89"},  // digit groups as amounts are shown
        {" -7.25 kg", R::Value, "-7.25"},
        {"+.5", R::Value, "0.5"},
        {"1.23456", R::Value, "1.2345"},  // cut past the fourth decimal
        {"--5", R::NoValue, "0"},
    };
    for (const auto& c : cases) {
        const QString in = QString::fromLatin1(c.in);
        const R r = Decimal::readLeading(in);
        EXPECT_EQ(r.kind, c.kind) << c.in;
        EXPECT_EQ(r.value.toString(), QString::fromLatin1(c.value)) << c.in;
        EXPECT_EQ(kovra::ValD(in).toString(), QString::fromLatin1(c.value)) << c.in;
    }
}

// Figures the program worked out (a bill line's total with tax, a trial
// balance head, a footer sum) and numbers that are not amounts may stand
// above the typed cap: every reader but the typed one takes them whole.
TEST(Decimal, WorkedOutFiguresAboveTheCapAreReadWhole)
{
    struct Case { const char* in; const char* whole; const char* shown; } cases[] = {
        {"10,125,00,00,000.00", "101250000000", "10,125,00,00,000.00"},
        {"-12,000,00,00,000.00", "-120000000000", "-12,000,00,00,000.00"},
        {"100000000001", "100000000001", "10,000,00,00,001.00"},
        {"476190428565952.381", "476190428565952.381", "476,19,042,85,65,952.38"},
    };
    for (const auto& c : cases) {
        const QString in = QString::fromLatin1(c.in);
        const QString whole = QString::fromLatin1(c.whole);
        EXPECT_EQ(Decimal::readLeading(in).value.toString(), whole) << c.in;
        EXPECT_EQ(Decimal::leadingNumber(in).toString(), whole) << c.in;
        EXPECT_EQ(kovra::ValD(in).toString(), whole) << c.in;
        EXPECT_EQ(kovra::FormatAmount(in), QString::fromLatin1(c.shown)) << c.in;
        // The typed reader alone refuses them.
        EXPECT_TRUE(kovra::ReadTypedFigure(in).tooLarge()) << c.in;
        EXPECT_TRUE(kovra::TypedFigure(in).isZero()) << c.in;
    }
}

// A figure typed over "50.00" with the caret at its end read "50.0090" and
// was taken; a column of two decimals refuses it whole, as it refuses a figure
// above the cap. Noughts past the places lose nothing and pass.
TEST(Decimal, TypedFiguresWithMoreDecimalsThanTheColumnKeepsAreRefused)
{
    using kovra::AmountPlaces;
    using kovra::QuantityPlaces;
    struct Case { const char* in; int places; bool refused; } cases[] = {
        {"50.0090", kovra::AmountPlaces, true},   {"50.009", AmountPlaces, true},  {"50.001", AmountPlaces, true},
        {"50.00", AmountPlaces, false},    {"50.0000", AmountPlaces, false}, {"50.5", AmountPlaces, false},
        {"50", AmountPlaces, false},       {"1,50,000.25", AmountPlaces, false}, {"-0.125", AmountPlaces, true},
        {"1.125", QuantityPlaces, false},  {"1.1255", QuantityPlaces, true}, {"12.5.9", AmountPlaces, false},
        {" 7.10 ", AmountPlaces, false},   {"", AmountPlaces, false},       {"abc", AmountPlaces, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kovra::TooManyDecimals(QString::fromLatin1(c.in), c.places), c.refused) << c.in << " at " << c.places;
}

TEST(Decimal, TypedFiguresAboveTheCapAreTooLarge)
{
    using R = Decimal::Reading;
    struct Case { const char* in; R::Kind kind; } cases[] = {
        {"99999999999.99", R::Value},   {"-99999999999.99", R::Value},    {"9,999,99,99,999.99", R::Value},
        {"99999999999.991", R::TooLarge},  // above 99999999999.99 by a thousandth
        {"100000000000", R::TooLarge},  {"-100000000000", R::TooLarge},   {"99999999999.9901x", R::TooLarge},
    };
    for (const auto& c : cases) {
        const QString in = QString::fromLatin1(c.in);
        EXPECT_EQ(kovra::ReadTypedFigure(in).kind, c.kind) << c.in;
        EXPECT_EQ(kovra::AmountTooLarge(in), c.kind == R::TooLarge) << c.in;
        // Read whole, every one of them is a figure.
        EXPECT_EQ(Decimal::readLeading(in).kind, R::Value) << c.in;
    }
    EXPECT_EQ(MaxFigure().toString(2), QStringLiteral("99999999999.99"));
    EXPECT_FALSE(AboveCap(MaxFigure()));
    EXPECT_TRUE(AboveCap(MaxFigure() + Decimal::fromRaw(1)));
    // Sums of many figures at the cap still fit: over nine thousand of them.
    Decimal sum;
    for (int i = 0; i < 9000; ++i)
        sum += MaxFigure();
    EXPECT_EQ(sum.toString(2), QStringLiteral("899999999999910.00"));
}

TEST(Decimal, ExtraDecimalsFollowTheRoundingMode)
{
    EXPECT_EQ(Decimal::parse(QStringLiteral("2345678.99999"))->toString(), QStringLiteral("2345678.9999"));
    EXPECT_EQ(Decimal::parse(QStringLiteral("0.00005"), Rounding::HalfUp)->toString(), QStringLiteral("0.0001"));
    EXPECT_EQ(Decimal::parse(QStringLiteral("0.00005"), Rounding::HalfEven)->toString(), QStringLiteral("0"));
    EXPECT_EQ(Decimal::parse(QStringLiteral("-0.00015"), Rounding::HalfEven)->toString(), QStringLiteral("-0.0002"));
}

TEST(Decimal, RoundsToPlacesInEveryMode)
{
    struct Case { const char* in; int places; Rounding mode; const char* out; } cases[] = {
        {"2.345", 2, Rounding::TowardZero, "2.34"}, {"2.345", 2, Rounding::HalfUp, "2.35"},
        {"2.345", 2, Rounding::HalfEven, "2.34"},   {"2.355", 2, Rounding::HalfEven, "2.36"},
        {"-2.345", 2, Rounding::TowardZero, "-2.34"}, {"-2.345", 2, Rounding::HalfUp, "-2.35"},
        {"-2.345", 2, Rounding::HalfEven, "-2.34"}, {"-2.3451", 2, Rounding::HalfEven, "-2.35"},
        {"0.5", 0, Rounding::HalfEven, "0"},        {"1.5", 0, Rounding::HalfEven, "2"},
        {"2.5", 0, Rounding::HalfUp, "3"},          {"-2.5", 0, Rounding::HalfUp, "-3"},
        {"2345678.999", 2, Rounding::TowardZero, "2345678.99"}, {"-0.009", 2, Rounding::TowardZero, "0"},
        {"7.1234", 4, Rounding::HalfUp, "7.1234"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(D(c.in).round(c.places, c.mode).toString(), QString::fromLatin1(c.out))
            << c.in << " to " << c.places << " mode " << int(c.mode);
}

TEST(Decimal, Arithmetic)
{
    EXPECT_EQ(D("0.3") - D("0.1"), D("0.2"));
    EXPECT_EQ(D("5") - D("-3"), D("8"));
    EXPECT_EQ(D("2500.75") + D("300"), D("2800.75"));
    EXPECT_EQ(-D("12.5"), D("-12.5"));
    EXPECT_EQ(D("1.5").multiply(D("1.5")), D("2.25"));
    EXPECT_EQ(D("0.0005").multiply(D("0.5"), Rounding::HalfUp), D("0.0003"));
    EXPECT_EQ(D("0.0005").multiply(D("0.5"), Rounding::HalfEven), D("0.0002"));
    EXPECT_EQ(D("0.0005").multiply(D("0.5"), Rounding::TowardZero), D("0.0002"));
    EXPECT_EQ(D("-0.0005").multiply(D("0.5"), Rounding::HalfUp), D("-0.0003"));
    EXPECT_EQ(D("1000").divide(D("3"), Rounding::TowardZero), D("333.3333"));
    EXPECT_EQ(D("2").divide(D("3"), Rounding::HalfUp), D("0.6667"));
    EXPECT_EQ(D("-2").divide(D("3"), Rounding::HalfUp), D("-0.6667"));
    EXPECT_THROW(D("1").divide(Decimal()), std::domain_error);
    EXPECT_LT(D("-1"), D("0.0001"));
}

TEST(Decimal, ExactCombinationsRoundOnce)
{
    const auto R0 = Rounding::TowardZero, HE = Rounding::HalfEven, HU = Rounding::HalfUp;
    struct Case {
        std::vector<const char*> factors, divisors;
        int places;
        Rounding mode;
        const char* out;
    } cases[] = {
        // A purchase cost with 14.5 % tax: exactly 230.49995, so 230 whole rupees
        // (rounding the tax to four places first made it 230.50 and then 231).
        {{"201.31", "114.5"}, {"100"}, 0, HU, "230"},
        {{"1.31", "114.5"}, {"100"}, 0, HU, "1"},
        // An average rate cut to paise: 0.11999..., never 0.12.
        {{"359.99"}, {"3000"}, 2, R0, "0.11"},
        {{"10.555", "3"}, {}, 2, R0, "31.66"},
        // Exactly half a paisa and half a rupee, both signs, in every mode.
        {{"0.01"}, {"2"}, 2, HU, "0.01"},   {{"0.01"}, {"2"}, 2, HE, "0"},    {{"0.01"}, {"2"}, 2, R0, "0"},
        {{"0.03"}, {"2"}, 2, HE, "0.02"},   {{"-0.01"}, {"2"}, 2, HU, "-0.01"}, {{"-0.01"}, {"2"}, 2, HE, "0"},
        {{"-0.03"}, {"2"}, 2, HE, "-0.02"}, {{"-0.03"}, {"2"}, 2, R0, "-0.01"},
        {{"1"}, {"2"}, 0, HU, "1"},         {{"1"}, {"2"}, 0, HE, "0"},       {{"3"}, {"2"}, 0, HE, "2"},
        {{"-1"}, {"2"}, 0, HU, "-1"},       {{"-3"}, {"2"}, 0, HE, "-2"},     {{"-1"}, {"2"}, 0, R0, "0"},
        // Just above and below the half.
        {{"0.0101"}, {"2"}, 2, HE, "0.01"}, {{"0.0099"}, {"2"}, 2, HU, "0"},
        // More than four places in between, none lost: 1 / 3 x 3 is 1.
        {{"1", "3"}, {"3"}, 4, R0, "1"},    {{"1"}, {"3", "0.5"}, 4, HE, "0.6667"},
        // Products past 64 bits, and a third factor past 128 bits that the divisors cancel.
        {{"900000000000000", "900000000000000"}, {"900000000000000"}, 4, HE, "900000000000000"},
        {{"900000000000000", "900000000000000", "900000000000000"}, {"900000000000000", "900000000000000"}, 4, HE,
         "900000000000000"},
    };
    for (const Case& c : cases) {
        std::vector<Decimal> f, d;
        for (const char* t : c.factors)
            f.push_back(D(t));
        for (const char* t : c.divisors)
            d.push_back(D(t));
        Decimal got;
        switch (f.size() * 10 + d.size()) {
        case 10: got = ExactFigure({f[0]}, {}, c.places, c.mode); break;
        case 11: got = ExactFigure({f[0]}, {d[0]}, c.places, c.mode); break;
        case 12: got = ExactFigure({f[0]}, {d[0], d[1]}, c.places, c.mode); break;
        case 20: got = ExactFigure({f[0], f[1]}, {}, c.places, c.mode); break;
        case 21: got = ExactFigure({f[0], f[1]}, {d[0]}, c.places, c.mode); break;
        case 32: got = ExactFigure({f[0], f[1], f[2]}, {d[0], d[1]}, c.places, c.mode); break;
        default: FAIL() << "no form for " << f.size() << " factors and " << d.size() << " divisors";
        }
        EXPECT_EQ(got.toString(), QString::fromLatin1(c.out)) << c.factors.size() << " factors, first " << c.factors[0];
    }
    // Too large is reported, never wrapped; a zero divisor is an error.
    EXPECT_THROW(ExactFigure({D("900000000000000"), D("2")}, {}, 4, HE), std::overflow_error);
    EXPECT_THROW(ExactFigure({D("900000000000000"), D("900000000000000"), D("900000000000000")}, {}, 4, HE),
                 std::overflow_error);
    EXPECT_THROW(ExactFigure({D("1")}, {Decimal()}, 2, HE), std::domain_error);
}

TEST(Decimal, WideIntermediatesAndOverflow)
{
    // 10^11 * 10^3 overflows 64 bits in ten-thousandths squared, but not the result.
    EXPECT_EQ(D("100000000000").multiply(D("1000")), D("100000000000000"));
    EXPECT_EQ(D("900000000000000").divide(D("900000000000000")), D("1"));
    EXPECT_EQ(D("900000000000000").multiply(D("0.5")), D("450000000000000"));
    EXPECT_THROW(D("900000000000000").multiply(D("2")), std::overflow_error);
    EXPECT_THROW(D("900000000000000") + D("100000000000000"), std::overflow_error);
    EXPECT_THROW(-Decimal::fromRaw(INT64_MIN), std::overflow_error);
}

TEST(Decimal, FixedPlacesAndDatabaseBoundary)
{
    EXPECT_EQ(D("12").toString(2), QStringLiteral("12.00"));
    EXPECT_EQ(D("-0.001").toString(2), QStringLiteral("0.00"));
    EXPECT_EQ(D("2.999").toString(2, Rounding::HalfUp), QStringLiteral("3.00"));
    EXPECT_EQ(D("1234.5678").toDb().toLongLong(), 12345678);
    EXPECT_EQ(Decimal::fromDb(QVariant::fromValue<qlonglong>(-5)), D("-0.0005"));
    EXPECT_EQ(Decimal::fromDb(QVariant()), Decimal());
    // Integers only: "125000" is 12.5 in ten-thousandths, and a sum that came
    // back as a fraction or a double (not cast to BIGINT) is a database error,
    // not a silently different amount.
    EXPECT_EQ(Decimal::fromDb(QStringLiteral("125000")), D("12.5"));
    EXPECT_THROW(Decimal::fromDb(QStringLiteral("12.5")), kovra::DbError);
    EXPECT_THROW(Decimal::fromDb(QVariant(125000.0)), kovra::DbError);
    EXPECT_EQ(Decimal::leadingNumber(QStringLiteral("12abc")), D("12"));
    EXPECT_EQ(Decimal::leadingNumber(QStringLiteral("abc")), Decimal());
    EXPECT_EQ(Decimal::fromDouble(0.1), D("0.1"));
}
