#pragma once
// Typing a figure: number boxes and the number cells of the entry grids take
// only what a figure may hold, whether it is typed key by key or pasted.
// What a clerk typed is taken through ReadTypedFigure and AmountTooLarge
// (FigureCap.h, DataAccess.h), which hold the books' cap.

#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

class QLineEdit;

namespace kovra {

// What a number cell or box keeps of typed or pasted text: digits, one
// point, digit-group commas before it and a leading minus; letters, a
// second point and every other character are dropped.
QString NumberText(QStringView text);

// What a paste into a number box puts there: the pasted text without blanks
// when, without blanks and digit-group commas, it is one number
// ("1,500.50"); nothing for "Rs. 1,500", "12abc" or "1.2.3".
std::optional<QString> PastedNumber(QStringView text);

// A number box: a typed key keeps only NumberText, a paste is taken only
// when it is one number (PastedNumber), and the box has room for the
// largest figure the books take as the screens show it.
// With `when`, only while it holds (an editor that moves between columns).
void SetNumberBox(QLineEdit* box, std::function<bool()> when = {});
// True when `typed` may be added to the number cell text `text`.
bool NumberCellTakes(const QString& text, const QString& typed);
// A number cell's text after the key `keyCode`: its digit or point added
// when the cell may take it (KeyToChar without letters), else unchanged.
QString TypeNumberKey(const QString& text, int keyCode);

}  // namespace kovra
