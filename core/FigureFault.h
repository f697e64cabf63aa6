#pragma once
// Why a figure handed to a save may not be stored as it is: the engine
// refuses whole what the screens refuse (a figure below zero where no
// screen types a minus, or with more decimals than its column keeps),
// never storing it cut to what would show.

#include "Decimal.h"

#include <QString>
#include <optional>

namespace kovra {

// The fault as the end of a sentence that names the figure: "is below
// zero" (unless `mayBeNegative`), "has more than N decimals" (more than
// `places`, the decimals its column keeps as the screens take it: an
// amount or percent two, a quantity three), "is above M" (above `most`,
// when given: a percent's 100); none when it may be stored.
std::optional<QString> FigureFault(Decimal figure, int places, bool mayBeNegative = false,
                                   std::optional<Decimal> most = std::nullopt);
// The same for a figure as the clerk is typing it (a minus alone, or a
// figure with more decimals than the ten-thousandths hold, included), read
// by the one reader of typed figures (ReadTypedFigure); none for a text
// that holds no fault yet.
std::optional<QString> TypedFigureFault(QStringView text, int places, bool mayBeNegative = false,
                                        std::optional<Decimal> most = std::nullopt);

// What one figure may hold, as its cell or box takes it and as a save
// stores it: the decimals its column keeps, whether it may be below zero,
// and the most it may be (a percent: 100).
struct FigureLimit {
    const char* name;  // as a refusal names it: "Cess", "tax percent", "TAX %"
    int places;
    bool mayBeNegative = false;
    std::optional<Decimal> most;
    std::optional<QString> fault(Decimal figure) const;
};

// A percent as every window takes it and every save stores it: two
// decimals, none below zero, none above 100. A tax or discount of more than
// the whole makes a line's tax larger than its value and its net below zero.
FigureLimit PercentLimit(const char* name);

// The refusal of a figure by its limit, as a box says it when the figure is
// typed ("Cess is below zero."); a save adds that nothing was saved.
QString figureRefusal(const FigureLimit& limit, const QString& fault);

}  // namespace kovra
