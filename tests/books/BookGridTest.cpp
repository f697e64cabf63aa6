// The result grid: layout from a format text, the books' row numbering,
// typed cells read as text, colours and the row-height rule.

#include "BookGrid.h"
#include "PrintAmount.h"
#include "TestSupport.h"

#include <QSignalSpy>

namespace kovra::test {
namespace {

using books::BookGrid;

TEST(BookGridTest, FormatTextRowsAndCells)
{
    BookGrid g;
    // The markers <, ^ and > set each column's alignment to left, centre or right, and the text
    // after a marker becomes the heading in row 0. The format has four columns while the grid has
    // five.
    g.setFormatText(QStringLiteral("<Date |< |^Mid|>Debit "));
    g.setCols(5);
    g.setRows(2);
    ASSERT_EQ(g.cols(), 5);
    EXPECT_EQ(g.heading(0), "Date ");
    EXPECT_EQ(g.heading(3), "Debit ");
    EXPECT_EQ(g.text(0, 2), "Mid") << "row 0 is the heading";
    EXPECT_EQ(g.colAlignment(0), BookGrid::Align::Left);
    EXPECT_EQ(g.colAlignment(2), BookGrid::Align::Center);
    EXPECT_EQ(g.colAlignment(3), BookGrid::Align::Right);
    // rowCount is the model's count and leaves out the heading row, so a grid of 2 rows gives 1.
    EXPECT_EQ(g.rowCount(), 1) << "2 rows: the heading and one empty row";

    g.setDate(1, 0, QDate(2026, 4, 5));
    // The amount is shown in lakh grouping with two decimals: 1234567 becomes "12,34,567.00".
    g.setAmount(1, 3, Decimal(1234567));
    // addRow returns the index of the new grid row, here 2.
    EXPECT_EQ(g.addRow(), 2);
    g.setText(2, 1, QStringLiteral("By RENT"));
    g.setNumber(2, 4, 42);
    // A cell written into an earlier row after later rows exist.
    g.setText(1, 1, QStringLiteral("To CASH"));
    // Writing a cell of row 1 again after row 2 exists replaces the earlier text and leaves row 2
    // alone.
    g.setText(1, 1, QStringLiteral("To BANK"));
    EXPECT_EQ(g.text(1, 0), "05/04/2026");
    EXPECT_EQ(g.text(1, 1), "To BANK");
    EXPECT_EQ(g.text(1, 3), "12,34,567.00");
    EXPECT_EQ(g.text(2, 1), "By RENT");
    EXPECT_EQ(g.text(2, 4), "42");
    EXPECT_EQ(g.value(1, 3).value<Decimal>(), Decimal(1234567));
    EXPECT_EQ(g.text(2, 0), "");
    // The model index (1, 1) is grid row 2, because the heading row is not a model row.
    EXPECT_EQ(g.data(g.index(1, 1)).toString(), "By RENT") << "model row r is grid row r + 1";

    g.clearCell(1, 1);
    EXPECT_EQ(g.text(1, 1), "");
    EXPECT_EQ(g.text(2, 1), "By RENT");

    // fromBgr reads the low byte as red and the high byte as blue, so 0x0000FF is red and 0xFF0000
    // is blue.
    g.setCellColor(2, 1, BookGrid::fromBgr(0x0000FF));
    EXPECT_EQ(g.cellColor(2, 1), QColor(Qt::red)) << "&H0000FF is red";
    EXPECT_EQ(BookGrid::fromBgr(0xFF0000), QColor(Qt::blue));

    // Shrinking to 2 rows drops row 2's text and colour. A later row 2 starts empty.
    g.setRows(2);
    EXPECT_EQ(g.text(2, 1), "");
    EXPECT_FALSE(g.cellColor(2, 1).isValid()) << "a row cut off takes its colours with it";
    g.setText(1, 1, QStringLiteral("left over"));
    g.setCellColor(1, 1, QColor(Qt::red));
    g.setRowHeightFactor(1, 3);
    g.addRow();
    // layOut keeps the row count but clears text, colours and height factors. Widths {100, 0} set
    // columns 0 and 1, and column 2 gets none.
    g.layOut({.format = QStringLiteral("<A|>B"), .cols = 3, .widths = {100, 0}, .headingAligns = {}, .wordWrap = false});
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.cols(), 3);
    EXPECT_EQ(g.text(1, 1), "");
    EXPECT_FALSE(g.cellColor(1, 1).isValid());
    EXPECT_EQ(g.rowHeightFactor(1), 1);
    EXPECT_EQ(g.colWidth(1), 0);
    EXPECT_EQ(g.colWidth(2), -1) << "a column without a width keeps the default";
    // lineRow first hands out the empty row 1, then row 2.
    EXPECT_EQ(g.lineRow(), 1) << "the first line goes into the empty row";
    EXPECT_EQ(g.lineRow(), 2);
}

TEST(BookGridTest, RowHeightRule)
{
    BookGrid g;
    g.setCols(5);
    g.setColWidth(4, 4800);
    g.setRows(2);
    g.fitRowHeight(1, 4, 60);
    // With word wrap off, fitRowHeight leaves the factor at 1 even for a length of 60.
    EXPECT_EQ(g.rowHeightFactor(1), 1) << "word wrap off";
    g.setWordWrap(true);
    // length x 150 over 4800 twips: 32 fits; 33 rounds to 1; 48 is 1.5, the even 2; 80 is 2.5, the even 2; 81 is 3.
    const std::pair<int, int> cases[] = {{32, 1}, {33, 1}, {48, 2}, {60, 2}, {80, 2}, {81, 3}};
    for (const auto& [length, factor] : cases) {
        // Each case starts from a factor of 1, so no case depends on the one before it.
        g.setRowHeightFactor(1, 1);
        g.fitRowHeight(1, 4, length);
        EXPECT_EQ(g.rowHeightFactor(1), factor) << length;
    }
}

TEST(BookGridTest, UpdatesReachTheViewAsOneReset)
{
    BookGrid g;
    QSignalSpy resets(&g, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(&g, &QAbstractItemModel::rowsInserted);
    // Between beginUpdate and endUpdate, the column change, the row change and 500 added rows emit
    // no rowsInserted. endUpdate then emits a single modelReset.
    g.beginUpdate();
    g.setCols(3);
    g.setRows(2);
    for (int i = 0; i < 500; ++i)
        g.setText(g.addRow(), 1, QStringLiteral("line"));
    g.endUpdate();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(inserts.count(), 0);
    // After endUpdate, a plain addRow emits rowsInserted once.
    g.addRow();
    EXPECT_EQ(inserts.count(), 1);
}

TEST(PrintAmountTest, NeverCutsDigits)
{
    const struct {
        const char* text;
        int width;
        const char* printed;
    } cases[] = {
        {"1,234.50", 10, "  1,234.50"},
        {"12,34,567.89", 12, "12,34,567.89"},
        {"1,00,000.00", 10, " 100000.00"},   // grouped too long: without commas
        {"12,34,56,789.00", 10, "123456789.00"},  // still too long: whole
        {"", 6, "      "},
    };
    // The amount is padded on the left to the width. If the grouped text is too wide, the commas
    // go, and if it is still too wide it is printed whole, past the width.
    for (const auto& c : cases)
        EXPECT_EQ(PrintAmount(QString::fromLatin1(c.text), c.width), QString::fromLatin1(c.printed)) << c.text;
    // A Decimal goes through the same rule: "1,00,000.00" is 11 characters, so at width 10 it is
    // printed as " 100000.00".
    EXPECT_EQ(PrintAmount(Decimal(100000), 10), " 100000.00");
}

}  // namespace
}  // namespace kovra::test
