#pragma once
// Typing a figure: number boxes and the number cells of the entry grids take
// only what a figure may hold, whether it is typed key by key or pasted.
// What they hold is read by the one reader, Decimal::readLeading.

#include <QString>
#include <QStringView>
#include <functional>

class QLineEdit;

namespace kovra {

// What a number cell or box keeps of typed or pasted text: digits, one
// point, digit-group commas before it and a leading minus; letters, a
// second point and every other character are dropped.
QString NumberText(QStringView text);

// A number box: what is typed or pasted keeps only NumberText, and the box
// has room for the largest figure the books take as the screens show it.
// With `when`, only while it holds (an editor that moves between columns).
void SetNumberBox(QLineEdit* box, std::function<bool()> when = {});
// True when `typed` may be added to the number cell text `text`.
bool NumberCellTakes(const QString& text, const QString& typed);
// A number cell's text after the key `keyCode`: its digit or point added
// when the cell may take it (KeyToChar without letters), else unchanged.
QString TypeNumberKey(const QString& text, int keyCode);

}  // namespace kovra
