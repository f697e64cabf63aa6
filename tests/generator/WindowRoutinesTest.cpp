// Window look-up and closing by title, and a grid column's heading, width
// and alignment.

#include "FormStyle.h"
#include "GridRoutines.h"
#include "TestSupport.h"
#include "WindowRoutines.h"

#include <QTableWidget>
#include <QWidget>

using namespace kovra;
using namespace kovra::generator;

namespace {

TEST(WindowRoutines, FindsAndClosesATitledWindow)
{
    auto* w = new QWidget;
    // Closing must only hide this widget, so that isVisible can still be read afterwards and the
    // test deletes it itself.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->setWindowTitle(QStringLiteral("Employee Master"));
    w->show();
    EXPECT_TRUE(WindowExists(QStringLiteral("Employee Master")));
    EXPECT_FALSE(WindowExists(QStringLiteral("Employee")));  // the whole title only

    // A caption that matches no window leaves the shown window open.
    CloseWindowByCaption(QStringLiteral("Nothing Like It"));
    EXPECT_TRUE(w->isVisible());
    CloseWindowByCaption(QStringLiteral("Employee Master"));
    EXPECT_FALSE(w->isVisible());
    delete w;
    EXPECT_FALSE(WindowExists(QStringLiteral("Employee Master")));
}

TEST(WindowRoutines, SetGridColumnSetsHeadingWidthAndAlignment)
{
    QTableWidget grid;
    // The widths are in twips; FlexText row 0 reads the heading, as the check on the new heading
    // below shows.
    SetupFlexHeader(&grid, 3, {{QStringLiteral("Name"), 2000}, {QStringLiteral("Amount"), 1000}});
    SetFlexText(&grid, 1, 1, QStringLiteral("12.50"));

    SetGridColumn(&grid, 1, QStringLiteral("Balance"), 1500, Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(FlexText(&grid, 0, 1), QStringLiteral("Balance"));
    // The width given in twips is stored in pixels, so it is compared through the same conversion.
    EXPECT_EQ(grid.columnWidth(1), twipsToPixels(1500));
    EXPECT_EQ(grid.horizontalHeaderItem(1)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    // The alignment reaches every row's cell in the column, not just the heading, while the cell's
    // text stays as it was.
    for (int row = 0; row < grid.rowCount(); ++row)
        EXPECT_EQ(grid.item(row, 1)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter)) << row;
    EXPECT_EQ(FlexText(&grid, 1, 1), QStringLiteral("12.50"));
    EXPECT_EQ(FlexText(&grid, 0, 0), QStringLiteral("Name"));  // other columns untouched

    // The column index is past the two columns, so no column is added.
    SetGridColumn(&grid, 5, QStringLiteral("None"), 100, Qt::AlignLeft);  // no such column: nothing happens
    EXPECT_EQ(grid.columnCount(), 2);
}

}  // namespace
