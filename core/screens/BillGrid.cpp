#include "BillGrid.h"

#include "DataAccess.h"
#include "FigureCap.h"
#include "FigureWidths.h"
#include "FormStyle.h"
#include "GridRoutines.h"
#include "KeyHandling.h"
#include "NumberEntry.h"
#include "Seams.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <algorithm>
#include <stdexcept>

namespace kovra {

BillGrid::BillGrid(QTableWidget* table, std::vector<BillColumn> columns, int rows, int codeColumn, int nameColumn)
    : QObject(table), table_(table), columns_(std::move(columns)), codeColumn_(codeColumn), nameColumn_(nameColumn)
{
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setSelectionBehavior(QAbstractItemView::SelectItems);
    table_->verticalHeader()->hide();
    table_->setColumnCount(int(columns_.size()));
    QStringList headings;
    for (const BillColumn& c : columns_)
        headings << c.heading;
    table_->setHorizontalHeaderLabels(headings);
    fitColumns();
    reset(rows);
    table_->installEventFilter(this);
    table_->viewport()->installEventFilter(this);
    connect(table_, &QTableWidget::currentCellChanged, this, [this] { LastTypedCol = -1; });
}

void BillGrid::fitColumns()
{
    // Never narrower than its heading and its figures in the screen's font.
    for (int i = 0; i < int(columns_.size()); ++i)
        setColumnPixels(table_, i, columns_[i].twips > 0 ? twipsToPixels(columns_[i].twips) : 0);
}

int BillGrid::rows() const { return FlexRows(table_); }
int BillGrid::row() const { return table_->currentRow() + 1; }
int BillGrid::col() const { return table_->currentColumn(); }
QString BillGrid::text(int row, int col) const { return FlexText(table_, row, col); }

void BillGrid::setText(int row, int col, const QString& text)
{
    SetFlexText(table_, row, col, text);
    if (QTableWidgetItem* item = table_->item(row - 1, col); item && columns_[size_t(col)].right)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void BillGrid::setCell(int row, int col)
{
    if (row < 1 || row >= rows())
        return;
    table_->setCurrentCell(row - 1, col);
    if (QTableWidgetItem* item = table_->item(row - 1, col))
        table_->scrollToItem(item);
    else
        table_->scrollTo(table_->model()->index(row - 1, col));
}

void BillGrid::reset(int rows)
{
    ClearFlex(table_, rows);
    LastTypedCol = -1;
    marked_.clear();
}

QString BillGrid::textBeforeTyping() const { return typing_.textOr(text(row(), col())); }

void BillGrid::setMarked(int row, bool on)
{
    if (on)
        marked_.insert(row);
    else
        marked_.erase(row);
}

bool BillGrid::marked(int row) const { return marked_.count(row) != 0; }

void BillGrid::NextColumn() { setCell(row(), col() + 1); }

void BillGrid::NextRow()
{
    if (text(row(), col()).trimmed().isEmpty() || row() + 1 >= rows())
        return;
    setCell(row() + 1, codeColumn_);
}

void BillGrid::IncrementRow()
{
    if (text(row(), col()).trimmed().isEmpty())
        return;
    SetFlexRows(table_, rows() + 1);
    setCell(row() + 1, codeColumn_);
}

void BillGrid::PrepareSerialNo()
{
    for (int r = 1; r < rows(); ++r)
        setText(r, 0, QString::number(r));
}

bool BillGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == table_ && event->type() == QEvent::FocusOut)
        LastTypedCol = -1;
    // A click on a cell, the current one too, enters it afresh, as Enter
    // leaves it: the next key starts a new figure over the one it shows.
    if (watched == table_->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            LastTypedCol = -1;
            typing_.end();
        }
        return QObject::eventFilter(watched, event);
    }
    if (watched != table_ || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* press = static_cast<QKeyEvent*>(event);
    const int keyCode = KeyCodeOf(press);
    const bool moves = keyCode >= vk::Left && keyCode <= vk::Down;
    const bool tableKey = moves || keyCode == 33 || keyCode == 34 || keyCode == 35 || keyCode == 36;  // PgUp/PgDn/End/Home
    // A key held with Ctrl or Alt (a digit, a letter, the point, Delete) is a
    // shortcut no window took: it types nothing, so it never starts a new
    // figure over the one shown nor empties a cell. Moves and function keys
    // go on as before.
    const bool functionKey = keyCode >= vk::F1 && keyCode <= vk::F1 + 23;
    if (!tableKey && !functionKey && (press->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return true;
    // Reached without a line's cell (Esc from a list of the header leaves
    // the grid on the serial column, or on no cell): the keys start on the
    // line's code column, where Enter after the date puts them.
    if (!tableKey && rows() > 1 && (row() < 1 || col() < codeColumn_))
        setCell(std::max(row(), 1), codeColumn_);
    if (row() < 1 || col() < 0)
        return !tableKey;
    try {
        engine(keyCode);
    } catch (const std::overflow_error&) {
        // A line or sum worked out from accepted figures beyond the ten-thousandths.
        refuseTyping();
    }
    return !tableKey;
}

bool BillGrid::productTooLarge(int r) const
{
    if (rateColumn < 0 || qtyColumn < 0)
        return false;
    return ProductTooLarge(Decimal::leadingNumber(text(r, rateColumn)), Decimal::leadingNumber(text(r, qtyColumn)));
}

bool BillGrid::figureTooLarge(int r) const
{
    // A figure typed with more decimals than its column keeps is refused as
    // one above the cap is: the quantity keeps three, the rate (as the line
    // stores it), an amount or a percent two.
    const int c = col();
    const QString typedText = text(r, c);
    return AmountTooLarge(typedText) || TooManyDecimals(typedText, placesOf(c)) || productTooLarge(r);
}

int BillGrid::placesOf(int c) const
{
    return c == rateColumn ? LineRatePlaces : c == qtyColumn ? QuantityPlaces : AmountPlaces;
}

int BillGrid::lineAboveCap() const
{
    for (int r = 1; r < rows(); ++r) {
        for (const int c : figureColumns)
            if (c >= 0 && AmountTooLarge(text(r, c)))
                return r;
        if (productTooLarge(r))
            return r;
    }
    return 0;
}

int BillGrid::rowWithoutItem() const { return GridLinesOf(table_, nameColumn_).headless; }

void BillGrid::refuseTyping()
{
    // Refused whole: the cell as it was before the clerk began typing into
    // it, the line worked out again from it, and the next key starts afresh.
    const int r = row(), c = col();
    setText(r, c, typing_.textOr(text(r, c)));
    typing_.end();
    LastTypedCol = -1;
    if (typed)
        typed(r, c);
    if (tooLarge)
        tooLarge();
}

void BillGrid::engine(int keyCode)
{
    const int r = row(), c = col();
    if (keyCode == vk::Delete) {
        // A row without its item, or Delete on the item itself (its code or
        // name), goes whole and the lines below close the gap: a row never
        // keeps figures under an emptied item, which no save would store. A
        // line whose item has no code keeps its item: Delete on one of its
        // figures empties that figure only.
        const bool rowGoes = c == nameColumn_ || c == codeColumn_ || text(r, nameColumn_).trimmed().isEmpty();
        if (rowGoes) {
            FlexDeleteRow(r, table_, false);
            std::set<int> moved;
            for (const int m : marked_)
                if (m != r)
                    moved.insert(m > r ? m - 1 : m);
            marked_ = std::move(moved);
        } else
            setText(r, c, QString());
        // The line (or the one moved up into its place) and the sums are
        // worked out again at once: an emptied figure counts as none.
        typing_.end();
        LastTypedCol = -1;
        if (typed)
            typed(r, rowGoes ? -1 : c);
        return;
    }
    const bool moves = keyCode >= vk::Left && keyCode <= vk::Down;
    const CellKind kind = columns_[size_t(c)].kind;
    const QString was = text(r, c);
    // The column whose figure the clerk typed: this key changed it, or it is
    // the cell typed into since the cursor came (a figure retyped as it was
    // is typed too).
    const auto typedCol = [&] { return LastTypedCol == c || text(r, c) != was ? c : -1; };
    if (kind == CellKind::Number) {
        // Only a key that types a figure (or Backspace) starts a new one over
        // the cell's figure: F8 for the totals, F1 or a refused letter leave
        // a rate or quantity standing instead of wiping it unseen.
        const bool startsFigure = keyCode == vk::Back || !KeyToChar(keyCode, false).isEmpty();
        if (LastTypedCol != c && startsFigure) {
            if (typingBegins)
                typingBegins(r, c);
            typing_.end();
            typing_.key(text(r, c));
            setText(r, c, QString());
            LastTypedCol = c;
        }
        // A digit past the decimals the column keeps is not taken, as a
        // letter is not: the figure stands as typed so far, and nothing is
        // said while the clerk types.
        if (const QString before = text(r, c), after = TypeNumberKey(before, keyCode);
            after != before && after.size() <= numberLength && !TooManyDecimals(after, placesOf(c))) {
            // A figure its line cannot keep is refused as typed, with the
            // reason, never shown worked out and refused later at Save.
            if (const auto why = refusedAsTyped ? refusedAsTyped(r, c, after) : std::nullopt) {
                seams::prompt().message(*why);
                return;
            }
            setText(r, c, after);
            if (figureTooLarge(r))
                return refuseTyping();
        }
        if (typed)
            typed(r, typedCol());
    } else if (kind == CellKind::Code) {
        // A code typed over a line's code replaces it, as a figure typed over
        // a figure does: the first key after the cursor came starts a new
        // code, later keys add to it (appended, "1001" retyped as "1002"
        // read "10011002" and the line kept its old item).
        const QString typedChar = KeyToChar(keyCode, true);
        if (!typedChar.isEmpty()) {
            if (LastTypedCol != c) {
                typing_.end();
                setText(r, c, QString());
                LastTypedCol = c;
            }
            setText(r, c, text(r, c) + typedChar);
        }
    }
    if (keyCode == vk::Back) {
        if (columns_[size_t(c)].backspace) {
            FlexBackspace(table_, r, c);
            if (kind == CellKind::Number && typed)
                typed(r, typedCol());
        }
        return;
    }
    if (key && !moves)
        key(keyCode);
}

}  // namespace kovra
