#pragma once
// What the books take: no typed figure, and no figure a line works out from
// typed figures, above MaxFigure(), 99999999999.99 (eleven whole digits,
// shown 9,999,99,99,999.99). Sums of such figures stay far inside the
// 64-bit ten-thousandths in which amounts are kept (docs/LAYERS.md says why).

#include "Decimal.h"

namespace kovra {

// What a book or register says when its sums overflow (figures no screen
// takes, written by something else).
inline constexpr char TooLargeToAddUp[] = "The amounts of these books are too large to add up";
// The SQLSTATE of a number the database could not hold (a sum that
// overflows), which DbError carries on either back end.
inline constexpr char NumberOutOfRangeState[] = "22003";

inline constexpr std::int64_t MaxFigureRaw = 9999999999999LL * 100;
constexpr Decimal MaxFigure() { return Decimal::fromRaw(MaxFigureRaw); }
constexpr bool AboveCap(Decimal v) { return v.raw() > MaxFigureRaw || v.raw() < -MaxFigureRaw; }
// The reader of a figure a clerk typed, as the books take it: the leading
// number of the text (Decimal::readLeading), too large above the cap. Only
// where a typed figure is accepted; worked-out figures are read whole.
Decimal::Reading ReadTypedFigure(QStringView text);
// ReadTypedFigure()'s value; zero when there is none or it is above the cap
// (screens that take the figure ask AmountTooLarge first and say so).
Decimal TypedFigure(QStringView text);
// The decimals a column keeps of a typed figure: an amount or a percent two
// (as the screens show it), a quantity (days and hours too) three; a rate
// keeps what the ten-thousandths hold (Decimal::Scale). A whole number (a
// count, a kilometre reading) keeps none.
inline constexpr int AmountPlaces = 2;
inline constexpr int QuantityPlaces = 3;
inline constexpr int RatePlaces = Decimal::Scale;
// A rate on a line of a bill, store note or plan keeps two decimals: the
// line stores it with two and works its figures out from what it stores.
inline constexpr int LineRatePlaces = AmountPlaces;
// The largest whole number a column holds: an INTEGER column holds less
// than the books take, so a whole number typed for one is refused above it
// (never stored cut to it); a BIGINT column holds every figure the books take.
inline constexpr std::int64_t IntegerColumnLargest = 2147483647;
inline constexpr std::int64_t BigIntColumnLargest = MaxFigureRaw / Decimal::One;
// True when the leading number of `text` is beyond -largest..largest (or
// above the books' cap): a whole number its column cannot hold.
bool WholeNumberTooLarge(QStringView text, std::int64_t largest);
// True when the leading number of `text` carries a digit other than 0 past
// `places` decimals ("50.0090" for an amount): a figure its column cannot
// keep, refused whole like one above the cap, never cut to what shows.
bool TooManyDecimals(QStringView text, int places);
// Asked by every writer of postings before it writes one: a posting above
// the cap throws DbError, so the save rolls back whole and no path (a
// screen, a merge, the load tool) stores what the books cannot add up.
void RefusePostingAboveCap(Decimal amount);
// True when a x b is above the cap (or too large to form at all).
bool ProductTooLarge(Decimal a, Decimal b);

}  // namespace kovra
