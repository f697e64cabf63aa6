#pragma once
// What the books take: no typed figure, and no figure a line works out from
// typed figures, above MaxFigure(), 99999999999.99 (eleven whole digits,
// shown 9,999,99,99,999.99). Sums of such figures stay far inside the
// 64-bit ten-thousandths in which amounts are kept (docs/LAYERS.md says why).

#include "Decimal.h"

namespace kovra {

inline constexpr std::int64_t MaxFigureRaw = 9999999999999LL * 100;
constexpr Decimal MaxFigure() { return Decimal::fromRaw(MaxFigureRaw); }
constexpr bool AboveCap(Decimal v) { return v.raw() > MaxFigureRaw || v.raw() < -MaxFigureRaw; }
// True when a x b is above the cap (or too large to form at all).
bool ProductTooLarge(Decimal a, Decimal b);

}  // namespace kovra
