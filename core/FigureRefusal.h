#pragma once
// One table of limits for every document a save stores: what a figure may
// hold (FigureLimit, FigureFault.h: its decimals, its sign, its most; every
// figure, besides, at most the books' limit, MaxFigure()) and how a save
// says it refuses one whole, nothing written.

#include "FigureFault.h"

#include <QStringView>

namespace kovra {

// An amount or a rate as a box or cell takes it: two decimals, none below
// zero (no amount box types a minus), none above the books' limit.
FigureLimit AmountLimit(const char* name);
// A quantity (days and hours too): three decimals, none below zero.
FigureLimit QuantityLimit(const char* name);

// The fault of a figure above the books' limit, as FigureFault says it:
// "is above the books' limit of 9,999,99,99,999.99".
QString AboveBooksLimit();

// The refusal of line `slNo`'s figure by its limit, as a grid says it
// when the figure is typed ("Line 1 (SOAP): the tax percent is above
// 100."); a save adds that nothing was saved.
QString lineFigureRefusal(int slNo, const QString& itemName, const FigureLimit& limit, const QString& fault);

// What a save says of a figure it refuses whole: `why` and that nothing was
// saved.
QString nothingSaved(const QString& why);

// Why a document's figure may not be stored, in a save's words: its fault
// by `limit` ("Amount has more than 2 decimals. Nothing was saved."), else,
// when `nothing` is given (the window's own words for a document of
// nothing: "Invalid Amount"), that text for a figure of 0; none when it may
// be stored.
std::optional<QString> figureRefused(const FigureLimit& limit, Decimal figure, const QString& nothing = {});

// A figure a number cell or box holds, handed to a save as its text: read
// as ReadTypedFigure reads it (FigureCap.h), but the whole text one number
// (digit-group commas, a sign, one point), since a box keeps nothing else.
// "1e15", "NaN", "inf" or "12abc" hold no figure (never their leading
// digits); empty text holds none either. Too large above the books' limit.
Decimal::Reading ReadWholeFigure(QStringView text);

}  // namespace kovra
