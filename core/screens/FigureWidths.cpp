#include "FigureWidths.h"

#include "FigureCap.h"
#include "TextFormat.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <algorithm>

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

// Headings of figure columns that are no amounts: quantities, rates,
// percentages, numbers and days.
const QRegularExpression& otherFigureHeading()
{
    static const QRegularExpression r(QStringLiteral("%|qty|quantity|rate|days|nos?\\.?$|^sl|^no"),
                                      QRegularExpression::CaseInsensitiveOption);
    return r;
}

// A heading set left-aligned over a column whose heading reads like an
// amount ("Debit" over the debited ledger's name in a browse list).
bool headedAsText(const QAbstractItemModel* model, int col)
{
    const QVariant a = model->headerData(col, Qt::Horizontal, Qt::TextAlignmentRole);
    return a.isValid() && (a.toInt() & Qt::AlignLeft);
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
    else if (heading.contains(amountHeading()) && !heading.contains(notAmountHeading()) &&
             !headedAsText(model, col)) {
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

bool figureColumn(const QTableView* grid, int col)
{
    if (!grid->model())
        return false;
    const QString heading = grid->model()->headerData(col, Qt::Horizontal).toString().trimmed();
    if (heading.contains(dateHeading()))
        return true;
    if (headedAsText(grid->model(), col))
        return false;
    return heading.contains(amountHeading()) || heading.contains(otherFigureHeading());
}

namespace {

// Watches one grid: the widths its screen gave each column are kept as its
// own, and the shown widths are worked out from them on every change.
class ColumnFitter : public QObject {
public:
    explicit ColumnFitter(QTableView* grid) : QObject(grid), grid_(grid)
    {
        QHeaderView* h = grid->horizontalHeader();
        connect(h, &QHeaderView::sectionResized, this, [this](int col, int, int size) {
            if (!fitting_) {
                own_.insert(col, size);
                schedule();
            }
        });
        connect(h, &QHeaderView::sectionCountChanged, this, [this] { schedule(); });
        grid->viewport()->installEventFilter(this);
        for (int c = 0; c < h->count(); ++c)
            own_.insert(c, h->sectionSize(c));
        schedule();
    }

    void fit()
    {
        pending_ = false;
        QTableView* g = grid_;
        if (!g || !g->model() || !g->isVisible())
            return;
        QHeaderView* h = g->horizontalHeader();
        const int last = h->stretchLastSection() ? h->count() - 1 : -1;
        QList<int> shown;
        int wanted = 0;
        for (int c = 0; c < h->count(); ++c) {
            if (h->isSectionHidden(c) || g->isColumnHidden(c))
                continue;
            shown << c;
            wanted += c == last ? columnFloor(g, c) : own_.value(c, h->sectionSize(c));
        }
        // The room the columns may use: the view without a horizontal bar.
        int missing = wanted - g->viewport()->width();
        if (missing > 0 && widenWindow(missing))
            missing = wanted - g->viewport()->width();
        // The widest text columns give up what is still missing, the widest first.
        QHash<int, int> width;
        for (int c : shown)
            width.insert(c, c == last ? h->sectionSize(c) : own_.value(c, h->sectionSize(c)));
        while (missing > 0) {
            int widest = -1;
            for (int c : shown)
                if (c != last && !figureColumn(g, c) && width[c] > columnFloor(g, c) &&
                    (widest < 0 || width[c] > width[widest]))
                    widest = c;
            if (widest < 0)
                break;
            // Down to the next widest text column or the heading, whichever is nearer.
            int next = columnFloor(g, widest);
            for (int c : shown)
                if (c != widest && c != last && !figureColumn(g, c) && width[c] < width[widest])
                    next = qMax(next, width[c]);
            const int give = qMin(missing, qMax(1, width[widest] - next));
            width[widest] -= give;
            missing -= give;
        }
        fitting_ = true;
        for (int c : shown)
            if (c != last && h->sectionSize(c) != width[c])
                h->resizeSection(c, width[c]);
        fitting_ = false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            schedule();
        return QObject::eventFilter(watched, event);
    }

private:
    void schedule()
    {
        if (pending_)
            return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] { fit(); });
    }

    // Widens the grid's window by up to `pixels`: a child window inside the
    // area's free part (moving it left where it would pass the right edge), a
    // window of its own as far as needed; false when there is no room.
    bool widenWindow(int pixels)
    {
        QMdiSubWindow* sub = nullptr;
        for (QWidget* w = grid_->parentWidget(); w && !sub; w = w->parentWidget())
            sub = qobject_cast<QMdiSubWindow*>(w);
        QWidget* frame = sub ? static_cast<QWidget*>(sub) : grid_->window();
        if (frame->isMaximized() || frame->isMinimized() || frame->isFullScreen())
            return false;
        if (!sub) {
            const int grow = qMin(pixels, frame->maximumWidth() - frame->width());
            if (grow <= 0)
                return false;
            frame->resize(frame->width() + grow, frame->height());
            return true;
        }
        if (!sub->mdiArea())
            return false;
        const QRect room = sub->mdiArea()->viewport()->rect();
        QRect g = frame->geometry();
        const int grow = qMin(pixels, qMin(room.width(), frame->maximumWidth()) - g.width());
        if (grow <= 0)
            return false;
        g.setWidth(g.width() + grow);
        if (g.right() > room.right())
            g.moveLeft(qMax(room.left(), room.right() - g.width() + 1));
        sub->setGeometry(g);
        return true;
    }

    QPointer<QTableView> grid_;
    QHash<int, int> own_;  // the width each column was given, by column
    bool fitting_ = false;
    bool pending_ = false;
};

}  // namespace

void keepColumnsInView(QTableView* grid)
{
    static const char* const kept = "kovraColumnsKeptInView";
    if (grid->property(kept).toBool())
        return;
    grid->setProperty(kept, true);
    new ColumnFitter(grid);
}

}  // namespace kovra
