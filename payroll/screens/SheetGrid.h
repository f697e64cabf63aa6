#pragma once
// What the payroll entry grids share: a grid whose cells take keys rather
// than editors, the keys the attendance and leave sheets handle alike, the
// masked date box of a sheet, and the date as the sheet lists show it.

#include <QDate>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <optional>

class QLineEdit;
class QTableWidget;
class QWidget;

namespace kovra::payroll {

// An entry grid of `rows` rows counting the heading, one column per
// (heading, width in twips); columns of width 0 are hidden, columns from
// `firstRightAligned` on are right-aligned.
QTableWidget* makeEntryGrid(QWidget* parent, const char* name, int rows, const QList<QPair<QString, int>>& columns,
                            int firstRightAligned = -1);

// Shows exactly `columns` right-aligned.
void alignRight(QTableWidget* grid, const QSet<int>& columns);

// The character of a key typed into a cell (KeyToChar): a number cell whose
// value is 0 and whose text is not "." is emptied first; a text cell (letters
// allowed) only grows. False when the key types nothing.
bool typeIntoCell(QTableWidget* grid, int row, int col, int keyCode, bool allowLetters);

// The keys the sheet grids share, on the current cell: Delete empties an
// entry cell that holds text and otherwise deletes the row (renumbered, back
// to column 1); Backspace drops an entry cell's last character; F8 gives
// `save` the focus; another key types into an entry cell (letters only in
// `letterColumns`). Unhandled when the key is none of these.
enum class SheetKey { Unhandled, Handled, Ignored };
SheetKey sheetGridKey(QTableWidget* grid, int keyCode, const QSet<int>& entryColumns, const QSet<int>& letterColumns,
                      QWidget* save);

// A masked date box "99/99/9999" and the date it holds.
QLineEdit* makeDateBox(QWidget* parent, const char* name);
std::optional<QDate> dateIn(const QLineEdit* box);
QString dateText(const QDate& date);  // dd/MM/yyyy

// SQL giving a DATE column as dd/MM/yyyy on both back ends.
QString listedDate(const QString& column);

}  // namespace kovra::payroll
