/*
 * Builds the payroll entry grids, whose cells take keystrokes rather than editors, and handles the
 * keys the sheet grids share. makeEntryGrid turns editing off and installs a delegate that sets
 * each column's alignment. A screen passes the grid's key codes to sheetGridKey, which clears
 * cells or deletes rows itself and passes typed keys to typeIntoCell. The grid helpers count rows
 * with the heading as row 0, so grid row r is helper row r + 1. The same file makes the masked
 * date boxes, reads and writes their dd/MM/yyyy text, and builds the SQL that lists a DATE column
 * that way.
 */
#include "SheetGrid.h"
#include "NumberEntry.h"

#include "DataAccess.h"
#include "FormStyle.h"
#include "GridRoutines.h"
#include "KeyHandling.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <functional>

namespace kovra::payroll {

namespace {

// Chooses each cell's alignment from its column alone, always vertically centred, so no item needs
// its own alignment set.
class AlignDelegate final : public QStyledItemDelegate {
public:
    AlignDelegate(std::function<bool(int)> right, QObject* parent) : QStyledItemDelegate(parent), right_(std::move(right)) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = Qt::AlignVCenter | (right_(index.column()) ? Qt::AlignRight : Qt::AlignLeft);
    }

private:
    std::function<bool(int)> right_;
};

}  // namespace

QTableWidget* makeEntryGrid(QWidget* parent, const char* name, int rows, const QList<QPair<QString, int>>& columns,
                            int firstRightAligned)
{
    auto* grid = new QTableWidget(parent);
    grid->setObjectName(QLatin1String(name));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setTabKeyNavigation(false);
    grid->verticalHeader()->hide();
    // The grid owns the delegate. With firstRightAligned = 3, columns 3, 4 and on are
    // right-aligned; with the default -1, no column is.
    grid->setItemDelegate(new AlignDelegate([firstRightAligned](int c) { return firstRightAligned >= 0 && c >= firstRightAligned; }, grid));
    SetupFlexHeader(grid, rows, columns);
    // A width of 0 hides the column and a negative width gives it 64 pixels. A positive width is
    // not changed here.
    for (int c = 0; c < columns.size(); ++c) {
        if (columns[c].second == 0)
            grid->setColumnHidden(c, true);
        else if (columns[c].second < 0)
            grid->setColumnWidth(c, 64);
    }
    return grid;
}

void alignRight(QTableWidget* grid, const QSet<int>& columns)
{
    // The view does not delete a delegate it is given, so the one it replaces is deleted once the
    // new one is in place.
    QAbstractItemDelegate* old = grid->itemDelegate();
    grid->setItemDelegate(new AlignDelegate([columns](int c) { return columns.contains(c); }, grid));
    delete old;
}

bool typeIntoCell(QTableWidget* grid, int row, int col, int keyCode, bool allowLetters)
{
    const QString ch = KeyToChar(keyCode, allowLetters);
    if (ch.isEmpty())
        return false;
    QString text = FlexText(grid, row, col);
    // Typing into a number cell that shows "0" starts a new figure: "0" and then 5 gives "5", not
    // "05". A lone "." is kept, so "." and then 5 gives ".5".
    if (!allowLetters && ValD(text).isZero() && text != u".")
        text.clear();
    if (!allowLetters && !NumberCellTakes(text, ch))
        return true;  // taken, and dropped
    SetFlexText(grid, row, col, text + ch);
    return true;
}

SheetKey sheetGridKey(QTableWidget* grid, int keyCode, const QSet<int>& entryColumns, const QSet<int>& letterColumns,
                      QWidget* save)
{
    // Helper row numbering: the first data row of the grid, row 0, is row 1. A row below 1 or a
    // negative column means there is no current cell.
    const int row = grid->currentRow() + 1, col = grid->currentColumn();
    if (row < 1 || col < 0)
        return SheetKey::Unhandled;
    const bool entry = entryColumns.contains(col);
    switch (keyCode) {
    case vk::Delete:
        if (entry && !FlexText(grid, row, col).isEmpty()) {
            SetFlexText(grid, row, col, QString());
        } else {
            FlexDeleteRow(row, grid, false);
            // Grid row row - 1 is the position of the deleted row, so the caret stays in place on
            // the line that moved up, in column 1.
            grid->setCurrentCell(row - 1, 1);
        }
        return SheetKey::Handled;
    case vk::Back:
        if (entry)
            FlexBackspace(grid, row, col);
        return SheetKey::Handled;
    case 119:  // F8
        if (save)
            save->setFocus();
        // Returns Ignored after moving the focus, so the caller swallows F8.
        return SheetKey::Ignored;
    case vk::Return: case vk::Escape: case vk::F1:
    case vk::Left: case vk::Up: case vk::Right: case vk::Down:
    case 33: case 34: case 35: case 36: case vk::Tab:
        // Returns Unhandled for navigation and dialog keys, so the caller's own handling runs.
        return SheetKey::Unhandled;
    default:
        if (!entry)
            return SheetKey::Ignored;
        // A key that types nothing returns Ignored, so it is swallowed and not passed on.
        return typeIntoCell(grid, row, col, keyCode, letterColumns.contains(col)) ? SheetKey::Handled : SheetKey::Ignored;
    }
}

QLineEdit* makeDateBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setInputMask(QStringLiteral("99/99/9999"));
    box->setMaximumWidth(twipsToPixels(1500));
    return box;
}

std::optional<QDate> dateIn(const QLineEdit* box)
{
    // The parse is strict. A partly filled mask or a date such as 31/02/2024 is invalid and gives
    // nullopt.
    const QDate d = QDate::fromString(box->text(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QString dateText(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

QString listedDate(const QString& column)
{
    // The date is cast to text as yyyy-mm-dd. Positions 9, 6 and 1 then pick out the day, month
    // and year, so 2024-03-15 becomes 15/03/2024.
    return QStringLiteral("substr(CAST(%1 AS VARCHAR(10)), 9, 2) || '/' || substr(CAST(%1 AS VARCHAR(10)), 6, 2) || '/' "
                          "|| substr(CAST(%1 AS VARCHAR(10)), 1, 4)")
        .arg(column);
}

}  // namespace kovra::payroll
