/*
 * Finds this program's top-level windows by exact title and sets up one grid column: heading,
 * width converted from twips, and the alignment of its header and cells.
 */
#include "WindowRoutines.h"
#include "FormStyle.h"
#include "GridRoutines.h"

#include <QApplication>
#include <QTableWidget>
#include <QWidget>

namespace kovra::generator {

namespace {

QWidget* windowTitled(const QString& title)
{
    // The first match in topLevelWidgets order is used; hidden windows count too.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isWindow() && w->windowTitle() == title)
            return w;
    return nullptr;
}

}  // namespace

bool WindowExists(const QString& title) { return windowTitled(title) != nullptr; }

void CloseWindowByCaption(const QString& title)
{
    if (QWidget* w = windowTitled(title))
        w->close();
}

void SetGridColumn(QTableWidget* grid, int column, const QString& heading, int widthTwips, Qt::Alignment alignment)
{
    // An out-of-range column is ignored.
    if (column < 0 || column >= grid->columnCount())
        return;
    SetFlexText(grid, 0, column, heading);
    grid->setColumnWidth(column, twipsToPixels(widthTwips));
    if (QTableWidgetItem* head = grid->horizontalHeaderItem(column))
        head->setTextAlignment(alignment);
    for (int row = 0; row < grid->rowCount(); ++row) {
        QTableWidgetItem* cell = grid->item(row, column);
        // Missing items are created, so every row, row 0 included, carries the alignment.
        if (!cell) {
            cell = new QTableWidgetItem;
            grid->setItem(row, column, cell);
        }
        cell->setTextAlignment(alignment);
    }
}

}  // namespace kovra::generator
