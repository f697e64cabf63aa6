/*
 * A Qt table model for book listings: grid row 0 is the heading and rows 1 to rows()-1 hold data,
 * shown as model rows from 0. Each column keeps its cells in blocks of kBlockRows slots, allocated
 * on first write. Each slot holds a 64-bit value and a 16-bit tag whose low kKindBits bits give
 * the kind and whose upper bits index a suffix. Texts are interned once in pool_, and colours and
 * height factors sit in maps keyed by row. beginUpdate and endUpdate nest so a batch ends in one
 * model reset, and a list is filled by layOut and then lineRow.
 */
#include "BookGrid.h"

#include "TextFormat.h"

#include <algorithm>

namespace kovra::books {

namespace {

Qt::Alignment toQt(BookGrid::Align a)
{
    // Every alignment keeps text at the top of the cell; Left is also the fallback.
    switch (a) {
    case BookGrid::Align::Right: return Qt::AlignRight | Qt::AlignTop;
    case BookGrid::Align::Center: return Qt::AlignHCenter | Qt::AlignTop;
    case BookGrid::Align::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

// The row goes in the high bits and the column in the low eight, so row 3, column 2 gives 770;
// setRows finds a key's row with key >> 8.
quint64 cellKey(int row, int col) { return (quint64(quint32(row)) << 8) | quint8(col); }

}  // namespace

BookGrid::BookGrid(QObject* parent) : QAbstractTableModel(parent) {}

void BookGrid::beginUpdate()
{
    // Only the outermost beginUpdate opens the reset, and the matching last endUpdate closes it;
    // an unmatched endUpdate is ignored.
    if (updating_++ == 0)
        beginResetModel();
}

void BookGrid::endUpdate()
{
    if (updating_ > 0 && --updating_ == 0)
        endResetModel();
}

void BookGrid::setFormatText(const QString& format)
{
    beginUpdate();
    // There is one column per '|' section. A leading '>' or '^' makes the cells and heading right
    // or centre aligned, '<' or no sign left, and the sign is dropped from the heading, so
    // ">Credit " becomes heading "Credit ". Clearing columns_ drops the old widths and cells too.
    const QStringList sections = format.split(u'|');
    columns_.clear();
    columns_.resize(size_t(sections.size()));
    for (size_t i = 0; i < columns_.size(); ++i) {
        fit(columns_[i]);
        QString s = sections[int(i)];
        Align a = Align::Left;
        if (s.startsWith(u'>'))
            a = Align::Right;
        else if (s.startsWith(u'^'))
            a = Align::Center;
        if (s.startsWith(u'<') || s.startsWith(u'>') || s.startsWith(u'^'))
            s.remove(0, 1);
        columns_[i].heading = s;
        columns_[i].align = columns_[i].headingAlign = a;
    }
    endUpdate();
}

void BookGrid::setCols(int n)
{
    beginUpdate();
    // Cells beyond the last column go with it.
    columns_.resize(size_t(std::max(n, 0)));
    for (Column& c : columns_)
        fit(c);
    endUpdate();
}

void BookGrid::fit(Column& c) const
{
    // Every column has room for `capacity_` cells; those past the data rows are empty.
    c.blocks.resize(size_t(capacity_ >> kBlockBits));
}

void BookGrid::reserve(int dataRows)
{
    if (dataRows <= capacity_)
        return;
    // The capacity rounds up to whole blocks: kBlockRows + 1 data rows reserve two blocks. It
    // never shrinks here; only setRows(1) sets it to 0.
    capacity_ = (dataRows + kBlockRows - 1) >> kBlockBits << kBlockBits;
    for (Column& c : columns_)
        fit(c);
}

std::pair<BookGrid::Block*, size_t> BookGrid::at(const Column& c, int row)
{
    // Rows are 1-based, so row 1 is slot 0 of block 0. A null block means no cell in it was ever
    // written, and row must lie within the capacity.
    return {c.blocks[size_t(row - 1) >> kBlockBits].get(), size_t(row - 1) & (kBlockRows - 1)};
}

void BookGrid::setRows(int n)
{
    // The heading row always stays, so n below 1 becomes 1.
    n = std::max(n, 1);
    const int data = n - 1;
    beginUpdate();
    if (data < dataRows_) {
        for (auto it = colors_.begin(); it != colors_.end();)
            it = int(it.key() >> 8) > data ? colors_.erase(it) : std::next(it);
        for (auto it = heights_.begin(); it != heights_.end();)
            it = it.key() > data ? heights_.erase(it) : std::next(it);
        // Dropped rows get tag Empty so they read blank if the grid grows again; their values
        // stay.
        for (Column& c : columns_)
            for (int r = data + 1; r <= dataRows_; ++r)
                if (const auto [block, i] = at(c, r); block)
                    block->tags[i] = Empty;
        if (data == 0) {
            // The pool is emptied only here, because cells of surviving rows still hold indexes
            // into it.
            pool_.clear();
            poolIndex_.clear();
            // Memory of a long run is given back, not kept for the next.
            capacity_ = 0;
            for (Column& c : columns_)
                c.blocks.clear();
        }
    }
    reserve(data);
    dataRows_ = data;
    endUpdate();
}

int BookGrid::addRow()
{
    // Before the increment, rows() is the grid index of the new row; its model row is one less.
    const int row = rows();
    if (!quiet())
        beginInsertRows({}, row - 1, row - 1);
    reserve(dataRows_ + 1);
    ++dataRows_;
    if (!quiet())
        endInsertRows();
    return row;
}

void BookGrid::layOut(const Layout& layout)
{
    beginUpdate();
    // setRows(1) first empties cells, colours, heights and the pool; setRows(2) then leaves one
    // empty data row for lineRow.
    setRows(1);
    setFormatText(layout.format);
    setCols(layout.cols);
    for (size_t c = 0; c < layout.widths.size(); ++c)
        setColWidth(int(c), layout.widths[c]);
    for (const auto& [col, align] : layout.headingAligns)
        setHeadingAlignment(col, align);
    wordWrap_ = layout.wordWrap;
    setRows(2);
    firstLineFree_ = true;
    endUpdate();
}

int BookGrid::lineRow()
{
    // The first lineRow after layOut reuses that empty row, and every later call appends, so three
    // calls return 1, 2 and 3.
    if (firstLineFree_ && rows() == 2) {
        firstLineFree_ = false;
        return 1;
    }
    firstLineFree_ = false;
    return addRow();
}

void BookGrid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= cols())
        return;
    columns_[size_t(col)].width = twips;
    if (!quiet())
        emit headerDataChanged(Qt::Horizontal, col, col);
}

int BookGrid::colWidth(int col) const
{
    return col >= 0 && col < cols() ? columns_[size_t(col)].width : 0;
}

BookGrid::Align BookGrid::colAlignment(int col) const
{
    return col >= 0 && col < cols() ? columns_[size_t(col)].align : Align::Left;
}

void BookGrid::setHeadingAlignment(int col, Align a)
{
    if (col >= 0 && col < cols())
        columns_[size_t(col)].headingAlign = a;
}

BookGrid::Align BookGrid::headingAlignment(int col) const
{
    return col >= 0 && col < cols() ? columns_[size_t(col)].headingAlign : Align::Left;
}

QString BookGrid::heading(int col) const
{
    return col >= 0 && col < cols() ? columns_[size_t(col)].heading : QString();
}

// ---------------- cells ----------------

quint32 BookGrid::intern(const QString& text)
{
    auto it = poolIndex_.constFind(text);
    if (it != poolIndex_.constEnd())
        return *it;
    // A text's index is its place in pool_; equal texts share one entry and a cell stores only the
    // index.
    const auto index = quint32(pool_.size());
    pool_.push_back(text);
    poolIndex_.insert(text, index);
    return index;
}

void BookGrid::put(int row, int col, Kind kind, qint64 v, quint16 suffix)
{
    // Out-of-range writes are ignored, and row 0, the heading, cannot be written here.
    if (row < 1 || row >= rows() || col < 0 || col >= cols())
        return;
    Column& c = columns_[size_t(col)];
    std::unique_ptr<Block>& block = c.blocks[size_t(row - 1) >> kBlockBits];
    if (!block)
        block = std::make_unique_for_overwrite<Block>();
    const size_t i = size_t(row - 1) & (kBlockRows - 1);
    block->values[i] = v;
    // The kind fills the low bits and the suffix index the rest; suffix index 2 gives kind | 2 <<
    // kKindBits.
    block->tags[i] = quint16(kind | (suffix << kKindBits));
    changed(row, col);
}

void BookGrid::changed(int row, int col)
{
    if (!quiet()) {
        const QModelIndex i = index(row - 1, col);
        emit dataChanged(i, i);
    }
}

void BookGrid::setText(int row, int col, const QString& text)
{
    if (text.isEmpty())
        clearCell(row, col);
    else
        put(row, col, Text, intern(text));
}

void BookGrid::setDate(int row, int col, const QDate& date)
{
    if (!date.isValid())
        clearCell(row, col);
    else
        put(row, col, Date, date.toJulianDay());
}

void BookGrid::setAmount(int row, int col, Decimal amount) { put(row, col, Amount, amount.raw()); }

void BookGrid::setAmount(int row, int col, const Decimal* amount)
{
    if (amount)
        setAmount(row, col, *amount);
    else
        clearCell(row, col);
}

void BookGrid::setNumber(int row, int col, qint64 number) { put(row, col, Number, number); }

void BookGrid::setPlain(int row, int col, Decimal amount) { put(row, col, Plain, amount.raw()); }

void BookGrid::setAmount(int row, int col, Decimal amount, const QString& suffix)
{
    // Each suffix is stored once in suffixes_; its index must fit in the 16 - kKindBits upper tag
    // bits, otherwise the amount is written as plain text with the suffix.
    qsizetype i = suffixes_.indexOf(suffix);
    if (i < 0) {
        if (suffixes_.size() >= (1 << (16 - kKindBits))) {  // never for the few sides a book writes
            setText(row, col, FormatAmount(amount) + suffix);
            return;
        }
        i = suffixes_.size();
        suffixes_.append(suffix);
    }
    put(row, col, SuffixedAmount, amount.raw(), quint16(i));
}

void BookGrid::clearCell(int row, int col)
{
    if (row < 1 || row >= rows() || col < 0 || col >= cols())
        return;
    const auto [block, i] = at(columns_[size_t(col)], row);
    // A cell already empty, or in a block never allocated, is left alone and raises no
    // dataChanged.
    if (!block || block->tags[i] == Empty)
        return;
    block->tags[i] = Empty;
    changed(row, col);
}

QString BookGrid::text(int row, int col) const
{
    if (row == 0)
        return heading(col);
    if (row < 1 || row >= rows() || col < 0 || col >= cols())
        return {};
    const auto [block, i] = at(columns_[size_t(col)], row);
    if (!block)
        return {};
    const qint64 v = block->values[i];
    const quint16 tag = block->tags[i];
    // The low kKindBits bits of the tag pick the decoding; Empty or any other kind gives an empty
    // string.
    switch (tag & ((1 << kKindBits) - 1)) {
    case Text: return pool_[size_t(v)];
    case Date: return QDate::fromJulianDay(v).toString(QStringLiteral("dd/MM/yyyy"));
    case Amount: return FormatAmount(Decimal::fromRaw(v));
    case Number: return QString::number(v);
    case Plain: return Decimal::fromRaw(v).toString();
    case SuffixedAmount: return FormatAmount(Decimal::fromRaw(v)) + suffixes_.at(tag >> kKindBits);
    }
    return {};
}

QVariant BookGrid::value(int row, int col) const
{
    if (row < 1 || row >= rows() || col < 0 || col >= cols())
        return {};
    const auto [block, i] = at(columns_[size_t(col)], row);
    if (!block)
        return {};
    const qint64 v = block->values[i];
    switch (block->tags[i] & ((1 << kKindBits) - 1)) {
    case Text: return pool_[size_t(v)];
    case Date: return QDate::fromJulianDay(v);
    case Amount: return QVariant::fromValue(Decimal::fromRaw(v));
    case Number: return QVariant::fromValue<qlonglong>(v);
    case Plain: return QVariant::fromValue(Decimal::fromRaw(v));
    // A suffixed amount has no typed value of its own, so it comes back as its display text.
    case SuffixedAmount: return text(row, col);
    }
    return {};
}

void BookGrid::setCellColor(int row, int col, const QColor& color)
{
    if (row < 1 || row >= rows())
        return;
    // An invalid colour removes the entry, so cellColor returns an invalid QColor and data gives
    // no ForegroundRole value.
    if (color.isValid())
        colors_.insert(cellKey(row, col), color.rgb());
    else
        colors_.remove(cellKey(row, col));
    changed(row, col);
}

QColor BookGrid::cellColor(int row, int col) const
{
    auto it = colors_.constFind(cellKey(row, col));
    return it == colors_.constEnd() ? QColor() : QColor::fromRgb(*it);
}

QColor BookGrid::fromBgr(quint32 bgr)
{
    // The low byte is red, the next green, the third blue, so 0x0000FF is pure red.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

void BookGrid::setRowHeightFactor(int row, int factor)
{
    if (row < 1 || row >= rows())
        return;
    // A factor of 1 is the default that rowHeightFactor returns, so it is kept out of the map.
    if (factor == 1)
        heights_.remove(row);
    else
        heights_.insert(row, factor);
    if (!quiet())
        emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
}

int BookGrid::rowHeightFactor(int row) const { return heights_.value(row, 1); }

void BookGrid::fitRowHeight(int row, int col, int length)
{
    const int width = colWidth(col);
    // Each character counts as 150 twips and the factor rounds half to even. Length 40 needs 6000;
    // in width 4000 that is factor 1 with rest 2000, exactly half and factor odd, so 2. Without
    // word wrap, or when the text fits, the factor is left as it was.
    const qint64 need = qint64(length) * 150;
    if (!wordWrap_ || width <= 0 || width >= need)
        return;
    qint64 factor = need / width;
    const qint64 rest = need % width;
    if (2 * rest > width || (2 * rest == width && factor % 2 == 1))
        ++factor;
    setRowHeightFactor(row, int(factor));
}

// ---------------- the model ----------------

int BookGrid::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows() - 1; }

int BookGrid::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols(); }

QVariant BookGrid::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // Model row 0 is grid row 1; the heading row shows through headerData instead.
    const int row = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole: return text(row, index.column());
    case Qt::TextAlignmentRole: return QVariant::fromValue(toQt(colAlignment(index.column())));
    case Qt::ForegroundRole: {
        const QColor c = cellColor(row, index.column());
        return c.isValid() ? QVariant(c) : QVariant();
    }
    default: return {};
    }
}

QVariant BookGrid::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers fall back to Qt's own numbering.
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole: return heading(section);
    case Qt::TextAlignmentRole: return QVariant::fromValue(toQt(headingAlignment(section)));
    default: return {};
    }
}

}  // namespace kovra::books
