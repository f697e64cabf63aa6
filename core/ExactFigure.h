#pragma once
// Decimal's exact combined operation, for a figure worked out in more than
// one multiplication or division: the product of `factors` over the product
// of `divisors`, formed exactly in 128-bit integers (what they share
// cancelled first where a product would not fit) and rounded once, to
// `places` decimals (0..4) in `mode`. Throws std::overflow_error when a
// product or the result is too large (never wraps), std::domain_error on a
// zero divisor. (Kept beside Decimal.h, which nearly every file includes.)

#include "Decimal.h"

#include <initializer_list>

namespace kovra {

Decimal ExactFigure(std::initializer_list<Decimal> factors, std::initializer_list<Decimal> divisors, int places,
                    Rounding mode);

}  // namespace kovra
