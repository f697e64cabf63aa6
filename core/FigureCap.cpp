#include "FigureCap.h"

#include "ExactFigure.h"

#include <stdexcept>

namespace kovra {

bool ProductTooLarge(Decimal a, Decimal b)
{
    try {
        return AboveCap(ExactFigure({a, b}, {}, 4, Rounding::TowardZero));
    } catch (const std::overflow_error&) {
        return true;
    }
}

}  // namespace kovra
