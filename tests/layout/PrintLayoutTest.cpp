// Every registered print layout filled with the largest figures the books
// accept (amounts at the cap, quantities of seven digits, their totals) and
// drawn: no item may come out cut. A sales invoice once printed Qty "000"
// for 10,000 and the tax of 1,66,666.66 as "6,666.66", the report layer
// clipping each item to a box sized for everyday figures.

#include "AmountInWords.h"
#include "FigureCap.h"
#include "FigureWidths.h"
#include "ProgramScreens.h"
#include "ReportRender.h"

#include <QDate>
#include <QFontMetricsF>
#include <gtest/gtest.h>

using namespace kovra;
using namespace kovra::report;

namespace {

const QString kDate = QStringLiteral("28/12/2026");
const Decimal kLargestQuantity(9999999);

// What a column of the item's format holds at its widest. A right-aligned
// text column is a figure the book wrote out itself (a balance with "Dr").
// Names and particulars are left to the layouts' own tests.
QVariant widestValue(const Item& i)
{
    switch (i.format) {
    case Format::Money: return QVariant::fromValue(qint64(MaxFigureRaw));
    case Format::Number: return QVariant::fromValue(qint64(kLargestQuantity.raw()));
    case Format::Amount: return largestAmountText();
    case Format::Date: return QDate(2026, 12, 28);
    case Format::Text: break;
    }
    if (i.align == Align::Right)
        return largestAmountText() + QStringLiteral(" Dr");
    // Other texts: a date, or a serial or bill number.
    return i.text.contains(QStringLiteral("date"), Qt::CaseInsensitive) ? kDate : QStringLiteral("9999");
}

QList<const Band*> bandsOf(const Layout& l)
{
    QList<const Band*> bands{&l.reportHeader, &l.pageHeader, &l.detail, &l.pageFooter, &l.reportFooter};
    for (const Group& g : l.groups)
        bands << &g.header << &g.footer;
    return bands;
}

// Two rows of the widest figures, and the named values a form fills: its
// figures right-aligned, the amount in words of the cap.
std::pair<ReportRows, ReportValues> widestFill(const Layout& l)
{
    QStringList columns;
    QVariantList row;
    ReportValues values;
    const auto addColumn = [&](const QString& name, const QVariant& v) {
        if (!columns.contains(name, Qt::CaseInsensitive)) {
            columns << name;
            row << v;
        }
    };
    for (const Band* b : bandsOf(l))
        for (const Item& i : b->items) {
            if (i.kind == Item::Kind::Field)
                addColumn(i.text, widestValue(i));
            else if (i.kind == Item::Kind::Sum)
                addColumn(i.text, i.format == Format::Money ? QVariant::fromValue(qint64(MaxFigureRaw))
                                                            : QVariant(largestAmountText()));
            else if (i.kind == Item::Kind::Value)
                values.insert(i.text, i.wrap                     ? AmountInWords(MaxFigure())
                                      : i.align == Align::Right ? largestAmountText()
                                                                : kDate);
        }
    for (const Group& g : l.groups)
        addColumn(g.column, kDate);
    return {ReportRows(columns, {row, row}), values};
}

TEST(PrintLayout, EveryLayoutPrintsTheLargestFiguresWhole)
{
    registerProgramScreens();
    const QStringList names = layoutNames();
    ASSERT_GT(names.size(), 10);
    QStringList cut;
    for (const QString& name : names) {
        const Layout l = layoutNamed(name);
        const auto [rows, values] = widestFill(l);
        const PageModel model = paginate(l, rows, values);
        for (const Page& page : model.pages)
            for (const TextRun& run : page.texts)
                if (drawnCut(run))
                    cut << QStringLiteral("%1 \"%2\" in %3 twips").arg(name, run.text).arg(run.width);
    }
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

TEST(PrintLayout, AFigureWiderThanItsBoxIsDrawnSmallerNeverCut)
{
    struct Case {
        const char* text;
        int width;
        bool smaller;
    };
    const Case cases[] = {
        {"10000", 273, true},                // a quantity in the invoice's narrowest box
        {"1,66,666.66", 705, true},          // a line's tax
        {"9,999,99,99,999.99", 1146, true},  // the cap in a total's box
        {"150.00", 1000, false},             // an everyday figure keeps its size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextRun run;
        run.text = QString::fromLatin1(c.text);
        run.width = c.width;
        run.height = 255;
        run.size = 9;
        run.align = Align::Right;
        const QFont f = drawnFont(run);
        EXPECT_EQ(f.pixelSize() < 9 * 20, c.smaller);
        EXPECT_LE(QFontMetricsF(f).horizontalAdvance(run.text), c.width);
        EXPECT_FALSE(drawnCut(run));
    }
    // A box too small even at the smallest size says so.
    TextRun tiny;
    tiny.text = largestAmountText();
    tiny.width = 200;
    tiny.height = 255;
    EXPECT_TRUE(drawnCut(tiny));
}

}  // namespace
