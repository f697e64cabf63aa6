#include "FigureCap.h"

#include "Database.h"
#include "ExactFigure.h"
#include "TextFormat.h"

#include <stdexcept>

namespace kovra {

Decimal::Reading ReadTypedFigure(QStringView text)
{
    const Decimal::Reading r = Decimal::readLeading(text);
    if (r.ok() && AboveCap(r.value))
        return {Decimal::Reading::TooLarge, {}};
    return r;
}

Decimal TypedFigure(QStringView text) { return ReadTypedFigure(text).value; }

void RefusePostingAboveCap(Decimal amount)
{
    if (AboveCap(amount))
        throw DbError(QStringLiteral("A posting of %1 is more than the books take (%2 at most); nothing was saved.")
                          .arg(FormatAmount(amount), FormatAmount(MaxFigure())));
}

bool ProductTooLarge(Decimal a, Decimal b)
{
    try {
        return AboveCap(ExactFigure({a, b}, {}, 4, Rounding::TowardZero));
    } catch (const std::overflow_error&) {
        return true;
    }
}

}  // namespace kovra
