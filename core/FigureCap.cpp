/*
 * Holds figures to the books' cap (MaxFigure) and to a column's decimals, sign and ceiling, and
 * words a failed check as the sentence a screen shows. Typed text is read by ReadTypedFigure and
 * screened by TooManyDecimals before FigureFault judges the value. FigureLimit bundles one
 * column's name, places, sign rule and ceiling, so fault and figureRefused apply the same checks.
 * Writers of postings call RefusePostingAboveCap, which throws DbError so the save rolls back.
 */
#include "FigureCap.h"
#include "FigureFault.h"
#include "FigureRefusal.h"

#include "Database.h"
#include "ExactFigure.h"
#include "TextFormat.h"

#include <stdexcept>

namespace kovra {

Decimal::Reading ReadTypedFigure(QStringView text)
{
    const Decimal::Reading r = Decimal::readLeading(text);
    // A figure within the 64-bit range but above the cap, such as the twelve-digit "100000000000",
    // is reported TooLarge like one no Decimal can hold.
    if (r.ok() && AboveCap(r.value))
        return {Decimal::Reading::TooLarge, {}};
    return r;
}

Decimal TypedFigure(QStringView text) { return ReadTypedFigure(text).value; }

Decimal::Reading ReadWholeFigure(QStringView text)
{
    const Decimal::Reading r = Decimal::read(text);
    if (r.ok() && AboveCap(r.value))
        return {Decimal::Reading::TooLarge, {}};
    return r;
}

bool WholeNumberTooLarge(QStringView text, std::int64_t largest)
{
    const Decimal::Reading r = ReadTypedFigure(text);
    if (r.tooLarge())
        return true;
    const Decimal limit = Decimal::fromUnits(largest);
    // Text holding no number is never too large. Decimals count: "5.5" against largest 5 is too
    // large.
    return r.ok() && (r.value > limit || r.value < -limit);
}

namespace {
const char* const BelowZero = "is below zero";
QString moreDecimalsThan(int places) { return QStringLiteral("has more than %1 decimals").arg(places); }
}  // namespace

QString AboveBooksLimit() { return QStringLiteral("is above the books' limit of %1").arg(FormatAmount(MaxFigure())); }

std::optional<QString> FigureFault(Decimal figure, int places, bool mayBeNegative, std::optional<Decimal> most)
{
    // Checks run in a fixed order (sign, decimals, cap, ceiling) and the first failure is the one
    // reported.
    if (!mayBeNegative && figure.isNegative())
        return QString::fromLatin1(BelowZero);
    // Worked: 50.009 with places 2 cuts to 50.00, which differs, so it is refused.
    if (figure.cut(places) != figure)
        return moreDecimalsThan(places);
    if (AboveCap(figure))
        return AboveBooksLimit();
    if (most && figure > *most)
        return QStringLiteral("is above %1").arg(most->toString());
    return std::nullopt;
}

std::optional<QString> TypedFigureFault(QStringView text, int places, bool mayBeNegative, std::optional<Decimal> most)
{
    // A leading minus is refused from the text, so "-0" is refused too.
    if (!mayBeNegative && text.trimmed().startsWith(u'-'))
        return QString::fromLatin1(BelowZero);
    // Checked on the text because reading cuts digits past the fourth decimal: "1.00001" reads as
    // 1 and would pass FigureFault.
    if (TooManyDecimals(text, places))
        return moreDecimalsThan(places);
    const Decimal::Reading r = ReadTypedFigure(text);
    if (!r.ok())
        return std::nullopt;  // above the cap: refused as every box refuses it, at the move or Save
    return FigureFault(r.value, places, mayBeNegative, most);
}

std::optional<QString> FigureLimit::fault(Decimal figure) const
{
    return FigureFault(figure, places, mayBeNegative, most);
}

// A percent is never below zero and at most 100.
FigureLimit PercentLimit(const char* name) { return {name, AmountPlaces, false, Decimal(100)}; }
FigureLimit AmountLimit(const char* name) { return {name, AmountPlaces}; }
FigureLimit QuantityLimit(const char* name) { return {name, QuantityPlaces}; }

QString figureRefusal(const FigureLimit& limit, const QString& fault)
{
    return QStringLiteral("%1 %2.").arg(QLatin1String(limit.name), fault);
}

QString lineFigureRefusal(int slNo, const QString& itemName, const FigureLimit& limit, const QString& fault)
{
    return QStringLiteral("Line %1 (%2): the %3 %4.").arg(slNo).arg(itemName.trimmed(), QLatin1String(limit.name), fault);
}

QString nothingSaved(const QString& why) { return why + QStringLiteral(" Nothing was saved."); }

std::optional<QString> figureRefused(const FigureLimit& limit, Decimal figure, const QString& nothing)
{
    if (const auto fault = limit.fault(figure))
        return nothingSaved(figureRefusal(limit, *fault));
    // With `nothing` given, a zero figure that passes every check is refused with that text as it
    // stands.
    if (!nothing.isEmpty() && figure.isZero())
        return nothing;
    return std::nullopt;
}

bool TooManyDecimals(QStringView text, int places)
{
    // The leading number as Decimal::readLeading reads it: a sign, digits
    // and digit-group commas, one point and its decimals.
    const QStringView t = text.trimmed();
    qsizetype n = 0;
    if (n < t.size() && (t[n] == u'-' || t[n] == u'+'))
        ++n;
    while (n < t.size() && ((t[n] >= u'0' && t[n] <= u'9') || t[n] == u','))
        ++n;
    if (n >= t.size() || t[n] != u'.')
        return false;
    // Zeros past `places` are allowed: "50.0090" with places 2 passes both zeros and fails at the
    // 9 in the third decimal, while "50.0000" passes; the scan ends at the first non-digit.
    for (int decimal = 1; ++n < t.size() && t[n] >= u'0' && t[n] <= u'9'; ++decimal)
        if (decimal > places && t[n] != u'0')
            return true;
    return false;
}

void RefusePostingAboveCap(Decimal amount)
{
    if (AboveCap(amount))
        throw DbError(QStringLiteral("A posting of %1 is more than the books take (%2 at most); nothing was saved.")
                          .arg(FormatAmount(amount), FormatAmount(MaxFigure())));
}

bool ProductTooLarge(Decimal a, Decimal b)
{
    try {
        // ExactFigure's overflow means the product could not even be formed, which counts as above
        // the cap.
        return AboveCap(ExactFigure({a, b}, {}, 4, Rounding::TowardZero));
    } catch (const std::overflow_error&) {
        return true;
    }
}

}  // namespace kovra
