#include "FigureWidths.h"

#include "FigureCap.h"
#include "ScreenDispatch.h"
#include "TextFormat.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QSet>
#include <QPointer>
#include <QRegularExpression>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <cmath>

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

// Whole pixels, rounded up: a text laid out a fraction wider than its cell
// is drawn cut short with an ellipsis.
int widestLine(const QFontMetricsF& fm, const QString& text)
{
    qreal w = 0;
    for (const QString& line : text.split(u'\n'))
        w = qMax(w, fm.horizontalAdvance(line));
    return int(std::ceil(w));
}

}  // namespace

const QString& largestAmountText()
{
    // The cap on every figure the books take, written as the screens write it.
    static const QString t = FormatAmount(MaxFigure());
    return t;
}

int boxWidthFor(const QLineEdit* box, const QString& text)
{
    const QMargins m = box->textMargins();
    const int frame = box->hasFrame() ? 2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box) : 0;
    // QLineEdit keeps two pixels of its own each side of the text, and the caret one more.
    return box->fontMetrics().horizontalAdvance(text) + 2 * 2 + 1 + frame + m.left() + m.right();
}

int amountBoxWidth(const QLineEdit* box) { return boxWidthFor(box, largestAmountText()); }

void fitBoxTo(QLineEdit* box, const QString& text)
{
    box->setMinimumWidth(qMax(box->minimumWidth(), boxWidthFor(box, text)));
    if (box->maximumWidth() < box->minimumWidth())
        box->setMaximumWidth(box->minimumWidth());
}

void fitAmountBox(QLineEdit* box) { fitBoxTo(box, largestAmountText()); }

void fitMaskedBox(QLineEdit* box)
{
    const QString mask = box->inputMask().section(u';', 0, 0);
    if (mask.isEmpty())
        return;
    // The widest the mask shows: a digit in each place ("88/88/8888").
    QString widest;
    for (const QChar c : mask)
        widest += QStringLiteral("90AaNnXxDdHhBb#").contains(c) ? u'8' : c;
    fitBoxTo(box, widest);
}

const QString& largestQuantityText()
{
    static const QString t = QStringLiteral("9999999.999");
    return t;
}

namespace {

const char* const kDeclared = "kovraColumnHolds";

// The style's text margin each side of a cell's text, and the grid line.
int cellPadding(const QTableView* grid)
{
    return 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + (grid->showGrid() ? 1 : 0);
}

// The column's floor with the given fonts for its cells and its heading.
int floorIn(const QTableView* grid, int col, const QFont& cellFont, const QFont& headFont)
{
    const QFontMetricsF cells(cellFont, grid), heads(headFont, grid->horizontalHeader());
    const QAbstractItemModel* model = grid->model();
    if (!model)
        return 0;
    const QString heading = model->headerData(col, Qt::Horizontal).toString().trimmed();
    const QHeaderView* h = grid->horizontalHeader();
    QStyle* style = grid->style();
    const int headPad = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h) + 2;
    const int cellPad = cellPadding(grid);
    // No section is drawn narrower than the heading's least, even one without a heading.
    const int floor = qMax(h->minimumSectionSize(), h->isHidden() ? 0 : widestLine(heads, heading) + headPad);
    const auto with = [&](const QString& widest) { return qMax(floor, widestLine(cells, widest) + cellPad); };
    switch (columnHolds(grid, col)) {
    case ColumnHolds::Date:
        return with(kDate);
    case ColumnHolds::Amount:
        return with(largestAmountText());
    case ColumnHolds::Balance:
        return with(largestAmountText() + QStringLiteral(" Dr. "));
    case ColumnHolds::Quantity:
        return with(largestQuantityText());
    case ColumnHolds::Percent:
        return with(QStringLiteral("99.99"));
    case ColumnHolds::Text:
    case ColumnHolds::Figure:
        break;
    }
    return floor;
}

}  // namespace

void declareColumn(QTableView* grid, int col, ColumnHolds holds)
{
    QVariantHash declared = grid->property(kDeclared).toHash();
    declared.insert(QString::number(col), int(holds));
    grid->setProperty(kDeclared, declared);
}

ColumnHolds columnHolds(const QTableView* grid, int col)
{
    const QVariant declared = grid->property(kDeclared).toHash().value(QString::number(col));
    if (declared.isValid())
        return ColumnHolds(declared.toInt());
    if (!grid->model())
        return ColumnHolds::Text;
    const QString heading = grid->model()->headerData(col, Qt::Horizontal).toString().trimmed();
    if (heading.contains(dateHeading()))
        return ColumnHolds::Date;
    if (headedAsText(grid->model(), col))
        return ColumnHolds::Text;
    if (heading.contains(amountHeading()) && !heading.contains(notAmountHeading()))
        return heading.contains(balanceHeading()) ? ColumnHolds::Balance : ColumnHolds::Amount;
    if (heading.contains(amountHeading()) || heading.contains(otherFigureHeading()))
        return ColumnHolds::Figure;
    return ColumnHolds::Text;
}

int columnFloor(const QTableView* grid, int col)
{
    return floorIn(grid, col, grid->font(), grid->horizontalHeader()->font());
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

bool figureColumn(const QTableView* grid, int col) { return columnHolds(grid, col) != ColumnHolds::Text; }

namespace {

// The rows read for what a text column shows: as many as a view reads to
// size a column to its contents, so a long book fits as quickly as a short one.
constexpr int kRowsRead = 1000;

// The widths, in `cells`, of the texts of a column that are meant to be read
// on one line: those of the rows read that have room for one line only and
// hold a letter or a digit (a rule of underscores may be cut short).
QList<qreal> oneLineWidths(const QTableView* grid, int col, const QFont& cells)
{
    QList<qreal> widths;
    const QAbstractItemModel* model = grid->model();
    const QFontMetricsF fm(cells, grid);
    const int twoLines = 2 * int(std::ceil(fm.lineSpacing()));
    for (int r = 0; r < qMin(model->rowCount(), kRowsRead); ++r) {
        if (grid->isRowHidden(r) || grid->rowHeight(r) >= twoLines)
            continue;
        const QString text = model->index(r, col).data().toString();
        if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); }))
            widths << widestLine(fm, text);
    }
    return widths;
}

// The width, in `cells`, of the widest figure among the rows read of a
// figure column (texts holding a digit).
qreal widestFigure(const QTableView* grid, int col, const QFont& cells)
{
    const QAbstractItemModel* model = grid->model();
    const QFontMetricsF fm(cells, grid);
    qreal widest = 0;
    for (int r = 0; r < qMin(model->rowCount(), kRowsRead); ++r) {
        if (grid->isRowHidden(r))
            continue;
        const QString text = model->index(r, col).data().toString();
        if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }))
            widest = qMax(widest, fm.horizontalAdvance(text));
    }
    return widest;
}

// True for a column whose rows read hold figures and nothing else.
bool showsFiguresAlone(const QTableView* grid, int col)
{
    const QAbstractItemModel* model = grid->model();
    bool any = false;
    for (int r = 0; r < qMin(model->rowCount(), kRowsRead); ++r) {
        const QString text = model->index(r, col).data().toString();
        if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); }))
            return false;
        any = any || std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
    }
    return any;
}

// Watches one grid: the widths its screen gave each column, and the fonts of
// its cells and headings, are kept as its own, and what is shown is worked
// out from them on every change.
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
        // A grid filled anew may show wider lines of words than before.
        if (grid->model())
            connect(grid->model(), &QAbstractItemModel::modelReset, this, [this] { schedule(); });
        grid->viewport()->installEventFilter(this);
        grid->installEventFilter(this);
        h->installEventFilter(this);
        for (int c = 0; c < h->count(); ++c)
            own_.insert(c, h->sectionSize(c));
        ownCells_ = grid->font();
        ownHeads_ = h->font();
        schedule();
    }

    // Works the columns out again once events are done.
    void schedule()
    {
        if (pending_)
            return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] { fit(); });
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
        for (int c = 0; c < h->count(); ++c)
            if (!h->isSectionHidden(c) && !g->isColumnHidden(c))
                shown << c;
        const auto own = [&](int c) { return own_.value(c, h->sectionSize(c)); };
        const auto sum = [&](const QHash<int, int>& widths) {
            int total = 0;
            for (int c : shown)
                total += widths.value(c);
            return total;
        };
        // A column without a heading of figures that shows figures alone
        // (a pay register's unheaded "0.00") holds figures too.
        QSet<int> figureCols;
        for (int c : shown)
            if (figureColumn(g, c) || showsFiguresAlone(g, c))
                figureCols.insert(c);
        const auto text = [&](int c) { return c != last && !figureCols.contains(c); };

        // A size to draw the cells and headings in, and each column's floor at it.
        struct Size {
            QFont cells, heads;
            QHash<int, int> floors;
        };
        const qreal ownPoints = ownCells_.pointSizeF();
        // The widest figure each figure column shows, in the cells' own size:
        // a column of days or numbers is never narrower than what it holds
        // ("29..." was shown for 298.00 under "Days").
        const int cellPad = cellPadding(g);
        QHash<int, qreal> figures;
        for (int c : shown)
            if (c != last && figureCols.contains(c))
                figures.insert(c, widestFigure(g, c, ownCells_));
        const auto sizeAt = [&](qreal points) {
            Size s{ownCells_, ownHeads_, {}};
            if (points != ownPoints) {
                s.cells.setPointSizeF(points);
                if (s.heads.pointSizeF() > 0)
                    s.heads.setPointSizeF(qMax(1.0, s.heads.pointSizeF() - (ownPoints - points)));
            }
            for (int c : shown) {
                const qreal figure = figures.value(c);
                const int held = figure > 0 ? int(std::ceil(figure * (ownPoints > 0 ? points / ownPoints : 1))) + cellPad : 0;
                s.floors.insert(c, qMax(floorIn(g, c, s.cells, s.heads), held));
            }
            return s;
        };

        // The room the columns may use: the view without a horizontal bar,
        // its window widened first as far as the columns want.
        const Size ownSize = sizeAt(ownPoints);
        int wanted = 0;
        for (int c : shown)
            wanted += c == last ? ownSize.floors[c] : qMax(own(c), ownSize.floors[c]);
        if (wanted > g->viewport()->width())
            widenWindow(wanted - g->viewport()->width());
        const int room = g->viewport()->width();

        // The lines of words of each text column its screen gave room for
        // (one longer is cut short however large the window), measured once
        // in its own size and scaled to a smaller one.
        QHash<int, QList<qreal>> words;
        for (int c : shown) {
            if (!text(c))
                continue;
            QList<qreal>& fitting = words[c];
            for (qreal w : oneLineWidths(g, c, ownCells_))
                if (int(std::ceil(w)) + cellPad <= own(c))
                    fitting << w;
        }
        const auto wordWidth = [&](qreal w, qreal points) {
            return int(std::ceil(points == ownPoints ? w : w * points / ownPoints)) + cellPad;
        };

        // The widths at a size: each column its own, never below its floor;
        // where the room is short the figure columns give up what they have
        // beyond their widest figure, then the widest text columns what is
        // missing, the widest first, down to their widest line of words, then
        // down to their headings. `missing` is what is still out of view.
        const auto widthsAt = [&](const Size& s, qreal points, int& missing) {
            QHash<int, int> width, wordsWhole;
            for (int c : shown) {
                width.insert(c, c == last ? h->sectionSize(c) : qMax(own(c), s.floors[c]));
                int widest = 0;
                for (qreal w : words.value(c))
                    widest = qMax(widest, wordWidth(w, points));
                wordsWhole.insert(c, qMax(s.floors[c], widest));
            }
            missing = sum(width) - room;
            const auto textsGive = [&](const QHash<int, int>& least) {
                while (missing > 0) {
                    int widest = -1;
                    for (int c : shown)
                        if (text(c) && width[c] > least[c] && (widest < 0 || width[c] > width[widest]))
                            widest = c;
                    if (widest < 0)
                        break;
                    // Down to the next widest text column or its least, whichever is nearer.
                    int next = least[widest];
                    for (int c : shown)
                        if (c != widest && text(c) && width[c] < width[widest])
                            next = qMax(next, width[c]);
                    const int give = qMin(missing, qMax(1, width[widest] - next));
                    width[widest] -= give;
                    missing -= give;
                }
            };
            // The figure columns' room beyond their widest figure first: the
            // trial balance kept 100 px for a serial number of four digits
            // while its names were cut.
            while (missing > 0) {
                int roomiest = -1;
                for (int c : shown)
                    if (c != last && figureCols.contains(c) && width[c] > s.floors[c] &&
                        (roomiest < 0 || width[c] - s.floors[c] > width[roomiest] - s.floors[roomiest]))
                        roomiest = c;
                if (roomiest < 0)
                    break;
                const int give = qMin(missing, width[roomiest] - s.floors[roomiest]);
                width[roomiest] -= give;
                missing -= give;
            }
            textsGive(wordsWhole);
            textsGive(s.floors);
            return width;
        };
        // How many lines of words show whole at a size.
        const auto wholeAt = [&](const QHash<int, int>& width, qreal points) {
            int whole = 0;
            for (auto it = words.constBegin(); it != words.constEnd(); ++it)
                for (qreal w : *it)
                    whole += wordWidth(w, points) <= width[it.key()];
            return whole;
        };

        // The size the cells and headings are drawn in: among their own and
        // the smaller ones (half a point at a time) at which every column
        // shows its figure whole, the one that shows the most lines of words
        // whole, the largest of those; the smallest when none does.
        Size size = ownSize;
        int missing = 0;
        QHash<int, int> width = widthsAt(size, ownPoints, missing);
        int lines = 0;
        for (const QList<qreal>& w : words)
            lines += int(w.size());
        if (sum(ownSize.floors) > room || wholeAt(width, ownPoints) < lines) {
            int best = -1;
            for (qreal points = ownPoints; ownPoints > 0 && points >= SmallestGridPoints; points -= 0.5) {
                Size at = points == ownPoints ? ownSize : sizeAt(points);
                if (sum(at.floors) > room)
                    continue;
                int out = 0;
                const QHash<int, int> w = widthsAt(at, points, out);
                const int whole = wholeAt(w, points);
                if (whole > best) {
                    best = whole;
                    size = std::move(at);
                    width = w;
                    missing = out;
                }
            }
            if (best < 0) {
                // No size shows every column: the smallest shows the most of
                // them, the rest scrolled to.
                const qreal smallest = ownPoints > SmallestGridPoints ? SmallestGridPoints : ownPoints;
                size = smallest == ownPoints ? ownSize : sizeAt(smallest);
                width = widthsAt(size, smallest, missing);
            }
        }
        fitting_ = true;
        if (g->font() != size.cells)
            g->setFont(size.cells);
        // A heading styled with a font of its own follows the cells' size; one
        // without follows the grid's font by itself.
        if (h->testAttribute(Qt::WA_SetFont) && h->font() != size.heads)
            h->setFont(size.heads);
        for (int c : shown)
            if (c != last && h->sectionSize(c) != width[c])
                h->resizeSection(c, width[c]);
        fitting_ = false;
        // Columns still out of view in a child window short of room, once the
        // names and the font have given what they can: the window scrolls
        // inside itself, its body widened by what is missing.
        if (QMdiSubWindow* sub = missing > 0 ? childWindow() : nullptr) {
            if (scrollInsideFromNow(sub))
                schedule();
            else
                widenBody(missing);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (grid_ && watched == grid_->viewport() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            schedule();
        if (grid_ && event->type() == QEvent::FontChange && !fitting_) {
            // The screen's styling gave the grid or its headings a font of their own.
            if (watched == grid_)
                ownCells_ = grid_->font();
            if (watched == grid_->horizontalHeader() || watched == grid_)
                ownHeads_ = grid_->horizontalHeader()->font();
            schedule();
        }
        return QObject::eventFilter(watched, event);
    }

private:

    // Widens the grid's window by up to `pixels`: a child window inside the
    // area's free part (moving it left where it would pass the right edge), a
    // window of its own as far as needed; false when there is no room.
    QMdiSubWindow* childWindow() const
    {
        QMdiSubWindow* sub = nullptr;
        for (QWidget* w = grid_->parentWidget(); w && !sub; w = w->parentWidget())
            sub = qobject_cast<QMdiSubWindow*>(w);
        return sub;
    }

    bool widenWindow(int pixels)
    {
        QMdiSubWindow* sub = childWindow();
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
        const int grow = qMax(0, qMin(pixels, qMin(room.width(), frame->maximumWidth()) - g.width()));
        if (grow > 0) {
            g.setWidth(g.width() + grow);
            if (g.right() > room.right())
                g.moveLeft(qMax(room.left(), room.right() - g.width() + 1));
            sub->setGeometry(g);
        }
        return grow > 0;
    }

    // A window that scrolls inside itself widens its body by what its
    // columns still miss: they show whole, scrolled to in the window.
    void widenBody(int pixels)
    {
        QMdiSubWindow* sub = childWindow();
        QScrollArea* scroll = nullptr;
        for (QWidget* w = grid_->parentWidget(); w && w != sub && !scroll; w = w->parentWidget())
            scroll = qobject_cast<QScrollArea*>(w);
        if (QWidget* body = scroll ? scroll->widget() : nullptr)
            body->setMinimumWidth(qMax(body->minimumWidth(), body->width() + pixels));
    }

    QPointer<QTableView> grid_;
    QHash<int, int> own_;  // the width each column was given, by column
    QFont ownCells_, ownHeads_;  // the fonts the screen gave the cells and headings
    bool fitting_ = false;
    bool pending_ = false;
};

}  // namespace

void refitColumns(QWidget* screen)
{
    for (QTableView* grid : screen->findChildren<QTableView*>())
        for (QObject* o : grid->children())
            if (auto* fitter = dynamic_cast<ColumnFitter*>(o))
                fitter->schedule();
}

void keepColumnsInView(QTableView* grid)
{
    static const char* const kept = "kovraColumnsKeptInView";
    if (grid->property(kept).toBool())
        return;
    grid->setProperty(kept, true);
    new ColumnFitter(grid);
}

}  // namespace kovra
