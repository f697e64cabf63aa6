#pragma once
// The widths that let boxes and grid columns show their figures whole: the
// largest amount the books accept with its digit groups (a box narrower than
// that shows "502.56" for 7,502.56, scrolled to its end), a dd/mm/yyyy date,
// and a column's own heading. Measured in the control's own font, so a
// screen calls these once its styling has set the fonts.

#include <QString>

class QLineEdit;
class QTableView;
class QWidget;

namespace kovra {

// The largest amount the books accept, as the screens write it.
const QString& largestAmountText();
// The widest quantity a line shows: seven whole digits and three decimals,
// as it is typed.
const QString& largestQuantityText();

// What a grid column holds. Undeclared, a column is known by its heading
// (see columnFloor); a screen that knows better declares it, as the bill
// lines declare their rate, quantity and percentages, and a column that
// holds nothing under an amount's heading.
enum class ColumnHolds { Text, Figure, Amount, Balance, Quantity, Percent, Date };
void declareColumn(QTableView* grid, int col, ColumnHolds holds);
ColumnHolds columnHolds(const QTableView* grid, int col);

// The width a box needs to show the largest amount whole.
int amountBoxWidth(const QLineEdit* box);
// Widens the box to that width at least (a layout then grows its window).
void fitAmountBox(QLineEdit* box);
// The width a box needs to show `text` whole, and the box widened to it at
// least: a box is never laid out narrower than what it shows (a folder's
// path), and a window short of room scrolls inside itself instead.
int boxWidthFor(const QLineEdit* box, const QString& text);
void fitBoxTo(QLineEdit* box, const QString& text);
// A masked box (a date, a time) widened to show its whole mask filled in.
void fitMaskedBox(QLineEdit* box);

// The narrowest a grid column may be: its heading and, for a column of
// amounts or dates (known by its heading), the largest amount (with "Dr" or
// "Cr" after a balance) or a dd/mm/yyyy date, in the grid's own fonts.
int columnFloor(const QTableView* grid, int col);
// Sets a column to `pixels`, never narrower than its floor; 0 or less hides it.
void setColumnPixels(QTableView* grid, int col, int pixels);
// Widens every shown column of the grid to its floor.
void fitColumnsToFloor(QTableView* grid);

// True for a column of figures or dates (known by its heading: amounts,
// quantities, rates, numbers, dates), which never gives up width.
bool figureColumn(const QTableView* grid, int col);

// The smallest size, in points, a grid's cells and headings are drawn in
// to bring its columns into view.
inline constexpr double SmallestGridPoints = 8.0;

// Keeps the grid's shown columns whole in view from now on, whenever it is
// filled, given new columns or resized: a grid in a child window first
// widens its window as far as the free part of the area allows; what is
// still missing is taken from what the figure columns have beyond their
// widest figure (the widest they may hold, or, for days and numbers, the
// widest they show), then from its widest text columns (a ledger name,
// particulars) down to the widest line of words they show on one line (a
// name, "To Opening Balance", that fits the width the screen gave the
// column), and only then from the text columns down to their headings. The
// grid draws its cells and headings a half point smaller at a time (not
// below SmallestGridPoints) where that shows more of those lines whole, and
// where its columns do not fit otherwise, so that every column shows its
// widest figure whole; in a child window, what does not fit even at the
// smallest size widens
// the window's body, scrolled to inside the window. A column gets its own
// width, and the grid its own size, back when the room returns (the window
// maximised, or laid out again for a larger main window).
void keepColumnsInView(QTableView* grid);
// The grids of `screen` kept in view work their columns out again, from the
// widths and fonts the screen gave them (its window laid out afresh).
void refitColumns(QWidget* screen);

}  // namespace kovra
