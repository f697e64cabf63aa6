#pragma once
// Grid routines over QTableWidget, addressed the way the entry screens think
// of their grids: row 0 is the heading row (the table's horizontal header),
// rows 1 and up are the table's rows 0 and up. So a grid of "2 rows" is the
// heading and one blank row. Cells without an item read as "".

#include <QColor>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <variant>
#include <vector>

class QTableWidget;
class QWidget;

namespace kovra {

// Rows counting the heading row, and columns.
int FlexRows(const QTableWidget* grid);
int FlexCols(const QTableWidget* grid);
void SetFlexRows(QTableWidget* grid, int rows);
QString FlexText(const QTableWidget* grid, int row, int col);
void SetFlexText(QTableWidget* grid, int row, int col, const QString& text);

// The grid emptied to the heading row and one blank row, then brought to
// rowCount rows (the heading keeps its texts).
void ClearFlex(QTableWidget* grid, int rowCount);
// Every cell of rows fromRow to toRow emptied.
void FlexClearRows(QTableWidget* grid, int fromRow, int toRow);
// Removes a row of an entry grid by moving every row below it up, without
// changing the row count (the last row that held anything is emptied).
// Unless keepNumbers, column 0 of each moved row that holds anything is
// renumbered as the serial number.
int FlexDeleteRow(int row, QTableWidget* grid, bool keepNumbers);
// The cell loses its last character (a cell of one character becomes empty).
void FlexBackspace(QTableWidget* grid, int row, int col);
// Kept for the callers that join cells of a book; it changes nothing.
void FlexJoinCells(QTableWidget* grid, int row1, int row2, int col);

void FlexColorRow(QTableWidget* grid, int row, const QColor& color);
// Clears the grid and gives it `rows` rows and one column per (heading, width in twips) pair.
void SetupFlexHeader(QTableWidget* grid, int rows, const QList<QPair<QString, int>>& columns);
// Copy and swap rows between two grids, cell by cell; grids with different
// column counts show "Column Numbers are Not Equal" and go on with the columns they share.
void CopyFlexRow(const QTableWidget* from, int fromRow, QTableWidget* to, int toRow);
void SwapFlexRows(QTableWidget* a, int rowA, QTableWidget* b, int rowB);
// Opens an empty row at `row`, moving the rows below down (a row is added
// first when the last row's column 1 is not empty).
void FlexInsertRow(QTableWidget* grid, int row);
// Deletes a row, moving the rows below up (trimmed) and lowering the row
// count; row 1 of a two-row grid is only emptied.
void FlexDeleteRow2(QTableWidget* grid, int row);
// Deletes a row, moving the rows below up and lowering the row count; a
// two-row grid keeps its row, emptied.
void FlexDeleteRow3(QTableWidget* grid, int row);
// Types the digit or point of a key code into the current cell.
void FlexNumericKey(QTableWidget* grid, int keyCode);

// The rows a Save of an entry grid stores, the same rule in every window.
// A row is a line when its head cell (the employee, the ledger, the item)
// holds something, wherever it stands: empty rows between lines are closed
// up and the lines keep the order shown. A row that shows something in
// another cell but has no head is no line, and is never silently left out:
// `headless` names the first such row (0 when there is none) for Save to
// refuse. Column 0 (the serial number) and the `prefilled` columns, which
// the window fills by itself on the row after the last line, are not the
// clerk's and count for nothing.
struct GridLines {
    std::vector<int> rows;
    int headless = 0;
    bool empty() const { return rows.empty(); }
};
GridLines GridLinesOf(const QTableWidget* grid, int headColumn, const QSet<int>& prefilled = {});

// Save's words for a row with something on it but no head, `head` naming
// what it lacks: "Row 3 has no employee: choose its employee, or press
// Delete on it to remove the row".
QString RowWithoutHead(int row, const QString& head);
// Save's refusal of `lines.headless`: the words above (critical), the
// cursor on that row's head cell. False when there is no such row.
bool RefuseRowWithoutHead(QTableWidget* grid, const GridLines& lines, int headColumn, const QString& head);
// Save's words for a document without a line: "Nothing to save: the sheet
// has no employee".
QString NothingToSave(const QString& document, const QString& head);

// Runs a query and copies each column of its first row into the matching
// target: the text of a control, or a text variable.
using RowTarget = std::variant<QWidget*, QString*>;
void LoadRowIntoControls(const QString& query, const QVariantList& binds, const std::vector<RowTarget>& targets);

// "A|<B|<" from a grid's column headings.
QString FlexFormatString(const QTableWidget* grid);

}  // namespace kovra
