#include "PickList.h"
#include "FigureWidths.h"
#include "Database.h"
#include "FormStyle.h"
#include "GridRoutines.h"
#include "KeyHandling.h"
#include "Seams.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kovra {

namespace {

const char* const kWidthsProperty = "kovraListWidths";

void applyWidths(QTableWidget* grid)
{
    const QVariantList widths = grid->property(kWidthsProperty).toList();
    for (int c = 0; c < widths.size() && c < grid->columnCount(); ++c) {
        const int w = widths[c].toInt();
        grid->setColumnHidden(c, w <= 0);
        if (w > 0)
            grid->setColumnWidth(c, twipsToPixels(w));
    }
    // A column of figures shows its widest figure whole, wider than its
    // screen's width when need be (a bill's net of a crore); names may be cut.
    const QFontMetrics fm(grid->font());
    for (int c = 0; c < grid->columnCount(); ++c) {
        if (grid->isColumnHidden(c) || !figureColumn(grid, c))
            continue;
        int widest = 0;
        for (int r = 0; r < grid->rowCount(); ++r)
            if (const QTableWidgetItem* item = grid->item(r, c))
                widest = qMax(widest, fm.horizontalAdvance(item->text()));
        if (widest > 0)
            grid->setColumnWidth(c, qMax(grid->columnWidth(c), widest + 12));  // the cell's margins
    }
}

bool fill(Connection& c, QTableWidget* grid, const ListQuery& query)
{
    if (query.sql.trimmed().isEmpty()) {
        seams::prompt().message(QStringLiteral("Blank Query"));
        return false;
    }
    QSqlQuery q = c.exec(query.sql, query.binds);
    const bool any = q.next();
    const QSqlRecord rec = q.record();
    QStringList heads;
    for (int i = 0; i < rec.count(); ++i)
        heads << rec.fieldName(i);
    grid->clearContents();
    grid->setRowCount(0);
    grid->setColumnCount(rec.count());
    grid->setHorizontalHeaderLabels(heads);
    if (!any) {
        // An empty list under its own heading: the rows and heading of the
        // list shown before would be picked as if they were this list's.
        ClearFlex(grid, 2);
        applyWidths(grid);
        return false;
    }
    int row = 0;
    do {
        grid->insertRow(row);
        for (int i = 0; i < rec.count(); ++i) {
            const QVariant v = q.value(i);
            auto* item = new QTableWidgetItem(v.isNull() ? QString() : v.toString());
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            grid->setItem(row, i, item);
        }
        ++row;
    } while (q.next());
    applyWidths(grid);
    grid->setCurrentCell(0, 0);
    return true;
}

void searchKey(Connection& c, int& keyCode, bool& searchFlag, QString& searchText, PickListHost& screen,
               QTableWidget* grid)
{
    const int column = grid ? grid->currentColumn() : 0;
    switch (keyCode) {
    case 37:  // Left: back to the start, searching by the first (flag on) or second column
        if (column == 0) {
            searchText.clear();
            searchFlag = true;
        } else if (column == 1) {
            searchText.clear();
            searchFlag = false;
        }
        break;
    case 39:
        if (column == 1) {
            searchText.clear();
            searchFlag = false;
        }
        break;
    case 13: case 46:
        searchText.clear();
        break;
    case 38: case 40:
        return;  // the grid moves its own selection
    default:
        break;
    }
    if (keyCode >= 65 && keyCode <= 90)
        searchText += QChar(keyCode);
    else if (keyCode == 189 || keyCode == 109)
        searchText += u'-';
    else if (keyCode == 32)
        searchText += u' ';
    else
        searchText += KeyToChar(keyCode, false);

    const ListQuery query = screen.GetQuery();
    if (query.sql.trimmed().isEmpty()) {
        // No list at all ("Blank Query", said once): the search text cannot
        // change that, so it is not tried again.
        fill(c, grid, query);
        ClearFlex(grid, 2);
        return;
    }
    if (fill(c, grid, query))
        return;
    // Nothing continues the typed text: start again from the last key alone.
    ClearFlex(grid, 2);
    searchText = searchText.right(1);
    if (!fill(c, grid, screen.GetQuery()))
        ClearFlex(grid, 2);
}

}  // namespace

void ListSearchKey(int& keyCode, bool& searchFlag, QString& searchText, PickListHost& screen, QTableWidget* grid)
{
    searchKey(Cn(), keyCode, searchFlag, searchText, screen, grid);
}

void ListSearchKeyCompany(int& keyCode, bool& searchFlag, QString& searchText, PickListHost& screen, QTableWidget* grid)
{
    searchKey(CnCompany(), keyCode, searchFlag, searchText, screen, grid);
}

bool FillFlex(QTableWidget* grid, const ListQuery& query) { return fill(Cn(), grid, query); }
bool FillFlexCompany(QTableWidget* grid, const ListQuery& query) { return fill(CnCompany(), grid, query); }

void SetListWidths(QTableWidget* grid, std::initializer_list<int> twips)
{
    QVariantList widths;
    for (int w : twips)
        widths << w;
    grid->setProperty(kWidthsProperty, widths);
    applyWidths(grid);
}

namespace {

// Moves a shown frame left (or up), or narrows it, into the part of its
// window in view; its grid then scrolls sideways.
void keepInView(QWidget* frame)
{
    static bool keeping = false;
    QWidget* parent = frame->parentWidget();
    if (keeping || !parent || !frame->isVisible())
        return;
    // What of the parent is in view: every widget it lies in clips it (a
    // window scrolling inside itself, the main window's area).
    const auto onScreen = [](const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
    QRect view = onScreen(parent);
    for (const QWidget* w = parent; !w->isWindow() && w->parentWidget();) {
        w = w->parentWidget();
        view &= onScreen(w);
    }
    view.translate(-parent->mapToGlobal(QPoint(0, 0)));
    if (view.isEmpty())
        return;
    QRect g = frame->geometry();
    g.setWidth(qMin(g.width(), view.width()));
    g.setHeight(qMin(g.height(), view.height()));
    if (g.right() > view.right())
        g.moveRight(view.right());
    if (g.bottom() > view.bottom())
        g.moveBottom(view.bottom());
    if (g.left() < view.left())
        g.moveLeft(view.left());
    if (g.top() < view.top())
        g.moveTop(view.top());
    if (g != frame->geometry()) {
        keeping = true;
        frame->setGeometry(g);
        keeping = false;
    }
}

}  // namespace

// ---------------- the frame ----------------

PickList::PickList(const QString& title, PickListHost& host, QWidget* parent, Source source)
    : QGroupBox(title, parent), host_(host), source_(source)
{
    setObjectName(QStringLiteral("FraList"));
    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("MsfList"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setTabKeyNavigation(false);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(grid_);
    resize(480, 240);
    hide();
    installEventFilter(this);

    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (isListed(row)) {
            searchText.clear();
            emit picked(row);
        }
    });
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int column, int, int) {
        if (stayInFirstColumn && column > 0 && row >= 0)
            grid_->setCurrentCell(row, 0);
    });
}

QString PickList::cell(int row, int column) const
{
    const QTableWidgetItem* item = grid_->item(row, column);
    return item ? item->text().trimmed() : QString();
}

bool PickList::isListed(int row) const
{
    if (row < 0 || row >= grid_->rowCount())
        return false;
    for (int c = 0; c < grid_->columnCount(); ++c)
        if (!cell(row, c).isEmpty())
            return true;
    return false;
}

void PickList::searchKey(int keyCode)
{
    try {
        if (source_ == Source::CompanyList)
            ListSearchKeyCompany(keyCode, searchFlag, searchText, host_, grid_);
        else
            ListSearchKey(keyCode, searchFlag, searchText, host_, grid_);
    } catch (const DbError& e) {
        seams::prompt().message(e.text(), {}, MsgIcon::Critical);
    }
}

void PickList::open()
{
    searchKey(46);
    show();
    raise();
    grid_->setFocus();
}

void PickList::typeFirst(int keyCode)
{
    searchText.clear();
    searchKey(keyCode);
}

bool PickList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this) {
        if (event->type() == QEvent::Show || event->type() == QEvent::Move || event->type() == QEvent::Resize)
            keepInView(this);
        // A window scrolling inside itself may scroll once the list has the
        // focus, carrying the list with it.
        if (event->type() == QEvent::Show)
            QTimer::singleShot(0, this, [this] { keepInView(this); });
        return QGroupBox::eventFilter(watched, event);
    }
    if (watched != grid_)
        return QGroupBox::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut && hideOnFocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            hide();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = KeyCodeOf(static_cast<QKeyEvent*>(event));
    switch (key) {
    case 27:
        hide();
        emit closed();
        return true;
    case 13:
        if (isListed(grid_->currentRow())) {
            searchText.clear();
            emit picked(grid_->currentRow());
            return true;
        }
        // Nothing at all to pick (no category yet in a new company): the
        // screen goes on as after a pick, where it says so.
        if (searchText.isEmpty() && !isListed(0) && isSignalConnected(QMetaMethod::fromSignal(&PickList::nothingToPick))) {
            hide();
            emit nothingToPick();
            return true;
        }
        searchKey(key);
        return true;
    case 38: case 40: case 33: case 34: case 35: case 36:
        return false;  // the grid moves its selection
    case 37: case 39:
        searchKey(key);
        return false;  // and the grid moves its current column
    case 9:
        return false;
    default:
        searchKey(key);
        return true;
    }
}

}  // namespace kovra
