#pragma once
// Small window and grid routines of the source generator.

#include <QString>
#include <Qt>

class QTableWidget;

namespace kovra::generator {

// True when one of this program's top-level windows has exactly that title.
bool WindowExists(const QString& title);
// Closes this program's top-level window of that title, when there is one.
void CloseWindowByCaption(const QString& title);

// Heading (row 0), width in twips and alignment of a grid column; the
// alignment holds for the column's cells and its heading.
void SetGridColumn(QTableWidget* grid, int column, const QString& heading, int widthTwips, Qt::Alignment alignment);

}  // namespace kovra::generator
