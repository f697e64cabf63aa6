#pragma once
// The entry grid of the billing screens (sales, purchase, damage): a
// QTableWidget without a floating editor, whose key engine types into the
// current cell itself.
//
// Each screen describes its columns once (heading, width, what can be typed
// there). The engine then:
// - Delete: removes the row (the rows below move up and are renumbered) when
//   it is pressed on the item's code or name, or the row has no item; else
//   empties the cell; either way the line at the cursor is worked out again
//   (`typed`, with the emptied cell's column);
// - in a number column, the first key after any move replaces the cell
//   (LastTypedCol), later keys add to it; digits and "." only; the line is
//   recomputed after every key (`typed`); a figure with more decimals than
//   its column keeps (a rate two, a quantity three) is refused whole;
// - in a code column, digits, capitals, "-", "/" and " ": the first after
//   any move replaces the cell's code, later ones add to it;
// - Backspace drops a character in the columns that allow it;
// - every other key (F1, F8, Enter, ...) goes to the screen (`key`) after
//   the typing step; arrow keys and the mouse move as the table moves.
// Rows are counted as the screens count them: row 0 is the heading, lines
// are rows 1 and up (GridRoutines.h).

#include "NumberEntry.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <set>
#include <vector>

class QTableWidget;

namespace kovra {

enum class CellKind { Fixed, Number, Code };

// Save's refusal of a row it would not store (%1 the row) beside one
// without its item (RowWithoutHead): an item without the quantity its line
// needs.
inline const char* const RowWithoutQuantity =
    "Row %1 has no quantity: type its quantity, or press Delete on its item to remove the row";
// The same for an item without the rate its line needs (a store note's).
inline const char* const RowWithoutRate =
    "Row %1 has no rate: type its rate, or press Delete on its item to remove the row";

struct BillColumn {
    QString heading;
    int twips = 0;  // 0 hides the column
    CellKind kind = CellKind::Fixed;
    bool backspace = false;  // Backspace drops the last character
    bool right = false;      // right-aligned
};

class BillGrid : public QObject {
    Q_OBJECT
public:
    // Takes over `table`: its columns, widths and keys.
    BillGrid(QTableWidget* table, std::vector<BillColumn> columns, int rows, int codeColumn, int nameColumn);

    QTableWidget* table() const { return table_; }
    // Column widths again, after the screen's styling changed the fonts.
    void fitColumns();
    int rows() const;  // counting the heading row
    int row() const;
    int col() const;
    QString text(int row, int col) const;
    void setText(int row, int col, const QString& text);
    // Moves the current cell and brings it into view.
    void setCell(int row, int col);
    void setCol(int col) { setCell(row(), col); }

    // The grid emptied and given `rows` rows (the heading included).
    void reset(int rows);
    void NextColumn();
    // To the code column of the next row; nothing when the current cell is
    // blank or the row is the last.
    void NextRow();
    // Adds a row and moves to its code column; nothing when the current cell is blank.
    void IncrementRow();
    // Serial numbers 1 to rows - 1 in column 0.
    void PrepareSerialNo();

    // The column that took the last typed key; -1 after any move.
    int LastTypedCol = -1;
    // Longest text a number cell takes: the largest figure the books take
    // with four decimals (99999999999.9999).
    int numberLength = 16;

    // A key reached a number cell of this row (or Delete took a cell or the
    // row): `col` is the column whose figure the clerk typed or emptied
    // (the key typed into it, or it is the cell typed into since the cursor
    // came), -1 when no figure was (a move, a key that types nothing, a
    // row removed).
    std::function<void(int row, int col)> typed;
    // The two columns whose product is the line's figure (rate and
    // quantity); -1 when the grid has none.
    int rateColumn = -1, qtyColumn = -1;
    // A typed key that would make its cell, or the line's figure, larger
    // than the books take refuses the figure whole: the cell goes back to
    // what it held before the clerk began typing into it, and the screen
    // shows its message.
    std::function<void()> tooLarge;
    // A figure the clerk's key would make in cell (row, col) that its line
    // cannot keep (a percent above 100): the reason, told at once, and the
    // key is not taken; none when it may stand.
    std::function<std::optional<QString>(int row, int col, const QString& figure)> refusedAsTyped;
    // Every figure of a line, typed or worked out (rate, quantity, tax and
    // discount, the gross, tax and total cells), checked before Save.
    std::vector<int> figureColumns;
    // The first line with a figure above what the books take, or whose
    // rate x quantity is; 0 when every line is within.
    int lineAboveCap() const;
    // The first row that shows something beside its serial number but no
    // item name: no save stores it, so Save refuses it (RowWithoutHead).
    // 0 when there is none.
    int rowWithoutItem() const;
    // A key is about to start a new figure in cell (row, col) over the one
    // it shows (the cell still shows it).
    std::function<void(int row, int col)> typingBegins;
    // What the current cell showed before the clerk began typing into it
    // (what it shows when no typing has begun there).
    QString textBeforeTyping() const;
    // A mark the screen keeps on a line (what the clerk did there): it goes
    // with its row when the row is removed, moves up with the lines below
    // it, and is cleared by reset.
    void setMarked(int row, bool on);
    bool marked(int row) const;

    // Every key but Delete and the cell-editing keys, after the typing step
    // (virtual-key codes: 13 Enter, 112 F1, 119 F8, ...).
    std::function<void(int keyCode)> key;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void engine(int keyCode);
    bool figureTooLarge(int row) const;
    bool productTooLarge(int row) const;
    // The decimals column `c` keeps: the rate (as the line stores it) and
    // an amount or percent two, the quantity three.
    int placesOf(int c) const;
    void refuseTyping();
    TypingStart typing_;
    std::set<int> marked_;
    QTableWidget* table_;
    std::vector<BillColumn> columns_;
    int codeColumn_, nameColumn_;
};

}  // namespace kovra
