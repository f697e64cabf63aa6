#include "FigureWidths.h"

#include "FigureCap.h"
#include "TextFormat.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QTableView>

namespace kovra {

namespace {

const QString kDate = QStringLiteral("28/12/2026");

// Headings of the columns that show amounts or dates in the books, vouchers
// and bills; a percentage, quantity or number column only looks like one.
const QRegularExpression& amountHeading()
{
    static const QRegularExpression r(
        QStringLiteral("amount|amt|debit|credit|receipt|payment|\\bbal|total|gross|net|^rate$|value|^dr$|^cr$|"
                       "salary|wages|paid|income|expense|advance|opening|closing"),
        QRegularExpression::CaseInsensitiveOption);
    return r;
}
const QRegularExpression& notAmountHeading()
{
    static const QRegularExpression r(QStringLiteral("%|no\\.?$|qty|days|code|name"),
                                      QRegularExpression::CaseInsensitiveOption);
    return r;
}
const QRegularExpression& balanceHeading()
{
    static const QRegularExpression r(QStringLiteral("bal|closing|opening"), QRegularExpression::CaseInsensitiveOption);
    return r;
}
const QRegularExpression& dateHeading()
{
    static const QRegularExpression r(QStringLiteral("date|^dt$"), QRegularExpression::CaseInsensitiveOption);
    return r;
}

int widestLine(const QFontMetrics& fm, const QString& text)
{
    int w = 0;
    for (const QString& line : text.split(u'\n'))
        w = qMax(w, fm.horizontalAdvance(line));
    return w;
}

}  // namespace

const QString& largestAmountText()
{
    // The cap on every figure the books take, written as the screens write it.
    static const QString t = FormatAmount(MaxFigure());
    return t;
}

int amountBoxWidth(const QLineEdit* box)
{
    const QMargins m = box->textMargins();
    const int frame = box->hasFrame() ? 2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box) : 0;
    // QLineEdit keeps two pixels of its own each side of the text, and the caret one more.
    return box->fontMetrics().horizontalAdvance(largestAmountText()) + 2 * 2 + 1 + frame + m.left() + m.right();
}

void fitAmountBox(QLineEdit* box)
{
    box->setMinimumWidth(amountBoxWidth(box));
    if (box->maximumWidth() < box->minimumWidth())
        box->setMaximumWidth(box->minimumWidth());
}

int columnFloor(const QTableView* grid, int col)
{
    const QAbstractItemModel* model = grid->model();
    if (!model)
        return 0;
    const QString heading = model->headerData(col, Qt::Horizontal).toString().trimmed();
    const QHeaderView* h = grid->horizontalHeader();
    QStyle* style = grid->style();
    const int headPad = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h) + 2;
    const int cellPad = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 2;
    int floor = h->isHidden() ? 0 : widestLine(h->fontMetrics(), heading) + headPad;
    const QFontMetrics cells = grid->fontMetrics();
    if (heading.contains(dateHeading()))
        floor = qMax(floor, cells.horizontalAdvance(kDate) + cellPad);
    else if (heading.contains(amountHeading()) && !heading.contains(notAmountHeading())) {
        const QString widest = heading.contains(balanceHeading()) ? largestAmountText() + QStringLiteral(" Dr. ")
                                                                  : largestAmountText();
        floor = qMax(floor, cells.horizontalAdvance(widest) + cellPad);
    }
    return floor;
}

void setColumnPixels(QTableView* grid, int col, int pixels)
{
    grid->setColumnHidden(col, pixels <= 0);
    if (pixels > 0)
        grid->setColumnWidth(col, qMax(pixels, columnFloor(grid, col)));
}

void fitColumnsToFloor(QTableView* grid)
{
    if (!grid->model())
        return;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (!grid->isColumnHidden(c) && grid->columnWidth(c) > 0)
            grid->setColumnWidth(c, qMax(grid->columnWidth(c), columnFloor(grid, c)));
}

}  // namespace kovra
