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
// amount or percent two, a quantity three); none when it may be stored.
std::optional<QString> FigureFault(Decimal figure, int places, bool mayBeNegative = false);

}  // namespace kovra
