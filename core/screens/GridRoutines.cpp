/*
 * Implements the grid addressing of GridRoutines.h on QTableWidget: FlexText and SetFlexText send
 * row 0 to the horizontal header items and row n to table row n-1, and every higher routine
 * (delete, insert, copy, swap, clear) is built on them through rowTexts and setRowTexts. Rows
 * therefore move as texts only, cell by cell; an item's background and other properties stay with
 * its table cell. GridLinesOf, RefuseRowWithoutHead and NothingToSave carry the Save rule for
 * entry grids, and LoadRowIntoControls fills controls from a query on Cn().
 */
#include "GridRoutines.h"
#include "FigureWidths.h"
#include "DataAccess.h"
#include "FormStyle.h"
#include "KeyHandling.h"
#include "Seams.h"
#include "TextFormat.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextEdit>

namespace kovra {

namespace {

// Entry c of the list is the text of column c, so setRowTexts can write it back to the same
// columns.
QStringList rowTexts(const QTableWidget* grid, int row)
{
    QStringList out;
    for (int c = 0; c < FlexCols(grid); ++c)
        out << FlexText(grid, row, c);
    return out;
}

// Columns past the end of `texts` get "", so an empty list empties the row. Existing items only
// have their text changed, so their colours stay where they are.
void setRowTexts(QTableWidget* grid, int row, const QStringList& texts)
{
    for (int c = 0; c < FlexCols(grid); ++c)
        SetFlexText(grid, row, c, texts.value(c));
}

void emptyRow(QTableWidget* grid, int row)
{
    setRowTexts(grid, row, {});
}

// A cell holding only spaces counts as blank.
bool rowIsBlank(const QTableWidget* grid, int row)
{
    for (int c = 0; c < FlexCols(grid); ++c)
        if (!FlexText(grid, row, c).trimmed().isEmpty())
            return false;
    return true;
}

// The columns two grids share; a mismatch is reported but not refused.
int sharedColumns(const QTableWidget* a, const QTableWidget* b)
{
    // The message is shown on every call with unequal grids, and the copy or swap then goes on
    // over the narrower width.
    if (FlexCols(a) != FlexCols(b))
        seams::prompt().message(QStringLiteral("Column Numbers are Not Equal"));
    return qMin(FlexCols(a), FlexCols(b));
}

}  // namespace

// A table with no rows still counts one row, the heading.
int FlexRows(const QTableWidget* grid) { return grid->rowCount() + 1; }
int FlexCols(const QTableWidget* grid) { return grid->columnCount(); }

void SetFlexRows(QTableWidget* grid, int rows)
{
    // A request below 1 gives an empty table rather than a negative count; SetFlexRows(grid, 2)
    // leaves one table row.
    grid->setRowCount(qMax(rows - 1, 0));
}

QString FlexText(const QTableWidget* grid, int row, int col)
{
    // Any cell outside the grid reads as "", including row FlexRows(grid), which is one past the
    // last.
    if (col < 0 || col >= grid->columnCount() || row < 0 || row >= FlexRows(grid))
        return {};
    const QTableWidgetItem* item = row == 0 ? grid->horizontalHeaderItem(col) : grid->item(row - 1, col);
    return item ? item->text() : QString();
}

void SetFlexText(QTableWidget* grid, int row, int col, const QString& text)
{
    if (col < 0 || col >= grid->columnCount() || row < 0 || row >= FlexRows(grid))
        return;
    QTableWidgetItem* item = row == 0 ? grid->horizontalHeaderItem(col) : grid->item(row - 1, col);
    if (item) {
        item->setText(text);
        return;
    }
    // Writing "" into a cell that has no item creates nothing, so emptying rows never fills the
    // grid with blank items.
    if (text.isEmpty())
        return;  // no item reads as empty already
    if (row == 0)
        grid->setHorizontalHeaderItem(col, new QTableWidgetItem(text));
    else
        grid->setItem(row - 1, col, new QTableWidgetItem(text));
}

// Cutting to two rows drops every table row after the first together with its items. Emptying row
// 1 clears the only one kept, and the rows added back have no items, so every row reads empty
// while the headings are left alone.
void ClearFlex(QTableWidget* grid, int rowCount)
{
    if (!grid)
        return;
    SetFlexRows(grid, 2);
    emptyRow(grid, 1);
    SetFlexRows(grid, rowCount);
}

void FlexClearRows(QTableWidget* grid, int fromRow, int toRow)
{
    // The start is raised to 1, so the heading row is never cleared, and a toRow past the end
    // stops at the last row.
    for (int r = qMax(fromRow, 1); r <= toRow && r < FlexRows(grid); ++r)
        emptyRow(grid, r);
}

// Always returns 0. Example: rows 1 to 3 filled, rows 4 and 5 blank, row 2 deleted. `end` drops
// from 5 to 3, row 2 takes row 3's texts and is renumbered "2", and row 3 is emptied.
int FlexDeleteRow(int row, QTableWidget* grid, bool keepNumbers)
{
    const int last = FlexRows(grid) - 1;
    if (row <= 0 || row > last)
        return 0;
    // Every row below moves up, down to the last that holds anything: a line
    // below a row without a serial number (added in Modify, or typed past a
    // gap) moves with the others and is never lost.
    int end = last;
    while (end > row && rowIsBlank(grid, end))
        --end;
    for (int j = row; j < end; ++j) {
        setRowTexts(grid, j, rowTexts(grid, j + 1));
        // Each moved row is numbered by its new position j, and blank rows get no number.
        if (!keepNumbers && !rowIsBlank(grid, j))
            SetFlexText(grid, j, 0, QString::number(j));
    }
    emptyRow(grid, end);
    return 0;
}

void FlexBackspace(QTableWidget* grid, int row, int col)
{
    const QString t = FlexText(grid, row, col);
    SetFlexText(grid, row, col, t.size() < 2 ? QString() : t.left(t.size() - 1));
}

void FlexJoinCells(QTableWidget*, int, int, int) {}

// Only the columns from the current one (0 when there is none) to the last are coloured. Empty
// cells get an item so that they can carry the colour, and the current cell moves to the coloured
// row.
void FlexColorRow(QTableWidget* grid, int row, const QColor& color)
{
    if (row < 1 || row >= FlexRows(grid))
        return;
    const int col = qMax(grid->currentColumn(), 0);
    grid->setCurrentCell(row - 1, col);
    for (int c = col; c < FlexCols(grid); ++c) {
        QTableWidgetItem* item = grid->item(row - 1, c);
        if (!item) {
            item = new QTableWidgetItem;
            grid->setItem(row - 1, c, item);
        }
        item->setBackground(color);
    }
    grid->setCurrentCell(row - 1, col);
}

void SetupFlexHeader(QTableWidget* grid, int rows, const QList<QPair<QString, int>>& columns)
{
    // clear() removes the items and the header items but keeps the counts, which are then set from
    // `columns`.
    grid->clear();
    grid->setColumnCount(int(columns.size()));
    SetFlexRows(grid, rows);
    for (int c = 0; c < columns.size(); ++c) {
        grid->setHorizontalHeaderItem(c, new QTableWidgetItem(columns[c].first));
        setColumnPixels(grid, c, twipsToPixels(columns[c].second));
    }
}

void CopyFlexRow(const QTableWidget* from, int fromRow, QTableWidget* to, int toRow)
{
    // Row 0 is allowed on either side, so the headings can be copied as well.
    const int cols = sharedColumns(from, to);
    for (int c = 0; c < cols; ++c)
        SetFlexText(to, toRow, c, FlexText(from, fromRow, c));
}

void SwapFlexRows(QTableWidget* a, int rowA, QTableWidget* b, int rowB)
{
    const int cols = sharedColumns(a, b);
    for (int c = 0; c < cols; ++c) {
        const QString t = FlexText(a, rowA, c);
        SetFlexText(a, rowA, c, FlexText(b, rowB, c));
        SetFlexText(b, rowB, c, t);
    }
}

// Example: rows 1 to 3 with text in row 3's column 1, insert at 2. The grid grows to rows 1 to 4,
// row 4 takes row 3, row 3 takes row 2, and row 2 is emptied. When that cell is empty the grid
// does not grow, and the shift writes over the last row.
void FlexInsertRow(QTableWidget* grid, int row)
{
    if (row < 1 || row >= FlexRows(grid))
        return;
    if (!FlexText(grid, FlexRows(grid) - 1, 1).isEmpty())
        SetFlexRows(grid, FlexRows(grid) + 1);
    for (int r = FlexRows(grid) - 1; r > row; --r)
        setRowTexts(grid, r, rowTexts(grid, r - 1));
    emptyRow(grid, row);
}

namespace {
// Deletes a row by moving the rows below it up and lowering the row count; the
// only row of a two-row grid is emptied instead.
void deleteRow(QTableWidget* grid, int row, bool trimmed)
{
    const int rows = FlexRows(grid);
    if (row < 1 || row >= rows)
        return;
    if (rows == 2) {
        emptyRow(grid, row);
        return;
    }
    // When `trimmed` is set, the moved texts lose their leading and trailing spaces; the deleted
    // row's own texts are simply overwritten.
    for (int r = row; r < rows - 1; ++r) {
        QStringList t = rowTexts(grid, r + 1);
        if (trimmed)
            for (QString& s : t)
                s = s.trimmed();
        setRowTexts(grid, r, t);
    }
    SetFlexRows(grid, rows - 1);
}
}  // namespace

void FlexDeleteRow2(QTableWidget* grid, int row) { deleteRow(grid, row, true); }
void FlexDeleteRow3(QTableWidget* grid, int row) { deleteRow(grid, row, false); }

void FlexNumericKey(QTableWidget* grid, int keyCode)
{
    if (keyCode >= vk::Left && keyCode <= vk::Down)
        return;
    const QString ch = KeyToChar(keyCode, false);
    // Table row -1 (no current cell) becomes row 0 and is refused, so the heading is never typed
    // into.
    const int row = grid->currentRow() + 1, col = grid->currentColumn();
    if (ch.isEmpty() || row < 1 || col < 0)
        return;
    const QString cell = FlexText(grid, row, col);
    // A cell holding only "." or "0." is replaced by the key instead of extended: "0." then 5
    // gives "5".
    const bool afresh = cell == QLatin1String(".") || cell == QLatin1String("0.");
    SetFlexText(grid, row, col, afresh ? ch : cell + ch);
}

void LoadRowIntoControls(const QString& query, const QVariantList& binds, const std::vector<RowTarget>& targets)
{
    RecordSet rs;
    // When the query fails, every target is left as it was.
    if (!rs.open(Cn(), query, binds))
        return;
    // Fields beyond the last target and targets beyond the last field are ignored, and a null
    // QString* target is skipped.
    for (int i = 0; i < rs.fieldCount() && i < int(targets.size()); ++i) {
        const QString v = NullToText(rs.value(i));
        if (auto* const* s = std::get_if<QString*>(&targets[i])) {
            if (*s)
                **s = v;
            continue;
        }
        // Widgets of other types are left unchanged. An editable combo takes the value as its edit
        // text; a non-editable one selects a matching item.
        QWidget* w = std::get<QWidget*>(targets[i]);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setText(v);
        else if (auto* c = qobject_cast<QComboBox*>(w))
            c->isEditable() ? c->setEditText(v) : c->setCurrentText(v);
        else if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(v);
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            p->setPlainText(v);
        else if (auto* t = qobject_cast<QTextEdit*>(w))
            t->setPlainText(v);
    }
}

QString FlexFormatString(const QTableWidget* grid)
{
    QString out;
    if (!grid)
        return out;
    for (int c = 0; c < grid->columnCount(); ++c) {
        const QTableWidgetItem* h = grid->horizontalHeaderItem(c);
        // A column without a header item still adds "|<", so the string always has one part per
        // column.
        out += (h ? h->text() : QString()) + QStringLiteral("|<");
    }
    return out;
}

// Example: row 1 has head "A", row 2 is blank, row 3 has "5" in column 2 but no head, and row 4
// has head "B". Then rows is {1, 4} and headless is 3; only the first such row is kept.
GridLines GridLinesOf(const QTableWidget* grid, int headColumn, const QSet<int>& prefilled)
{
    GridLines out;
    for (int r = 1; r < FlexRows(grid); ++r) {
        if (!FlexText(grid, r, headColumn).trimmed().isEmpty()) {
            out.rows.push_back(r);
            continue;
        }
        if (out.headless != 0)
            continue;
        for (int c = 1; c < FlexCols(grid); ++c)
            if (!prefilled.contains(c) && !FlexText(grid, r, c).trimmed().isEmpty()) {
                out.headless = r;
                break;
            }
    }
    return out;
}

QString RowWithoutHead(int row, const QString& head)
{
    return QStringLiteral("Row %1 has no %2: choose its %2, or press Delete on it to remove the row").arg(row).arg(head);
}

bool RefuseRowWithoutHead(QTableWidget* grid, const GridLines& lines, int headColumn, const QString& head)
{
    if (lines.headless == 0)
        return false;
    seams::prompt().message(RowWithoutHead(lines.headless, head), {}, MsgIcon::Critical);
    // The flex row is turned back into a table row with the -1.
    grid->setCurrentCell(lines.headless - 1, headColumn);
    grid->setFocus();
    return true;
}

QString NothingToSave(const QString& document, const QString& head)
{
    // The two-argument arg() fills both places in one pass, so a "%2" inside `document` is not
    // replaced by `head`.
    return QStringLiteral("Nothing to save: the %1 has no %2").arg(document, head);
}

}  // namespace kovra
