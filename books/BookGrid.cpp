#include "BookGrid.h"

#include "TextFormat.h"

#include <algorithm>

namespace kovra::books {

namespace {

Qt::Alignment toQt(BookGrid::Align a)
{
    switch (a) {
    case BookGrid::Align::Right: return Qt::AlignRight | Qt::AlignTop;
    case BookGrid::Align::Center: return Qt::AlignHCenter | Qt::AlignTop;
    case BookGrid::Align::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

quint64 cellKey(int row, int col) { return (quint64(quint32(row)) << 8) | quint8(col); }

}  // namespace

BookGrid::BookGrid(QObject* parent) : QAbstractTableModel(parent) {}

void BookGrid::beginUpdate()
{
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
    const QStringList sections = format.split(u'|');
    columns_.assign(size_t(sections.size()), Column{});
    for (size_t i = 0; i < columns_.size(); ++i) {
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
    columns_.resize(size_t(std::max(n, 0)));
    // Cells beyond the last column are gone.
    if (std::any_of(cells_.begin(), cells_.end(), [n](const Cell& c) { return c.col >= n; })) {
        std::vector<Cell> kept;
        kept.reserve(cells_.size());
        for (size_t r = 0; r < rowStart_.size(); ++r) {
            const size_t end = rowEnd(int(r) + 1);
            const auto start = quint32(kept.size());
            for (size_t i = rowStart_[r]; i < end; ++i)
                if (cells_[i].col < n)
                    kept.push_back(cells_[i]);
            rowStart_[r] = start;
        }
        cells_ = std::move(kept);
    }
    endUpdate();
}

void BookGrid::setRows(int n)
{
    n = std::max(n, 1);
    const int data = n - 1;
    beginUpdate();
    if (data < int(rowStart_.size())) {
        cells_.resize(data == 0 ? 0 : rowEnd(data));
        rowStart_.resize(size_t(data));
        for (auto it = colors_.begin(); it != colors_.end();)
            it = int(it.key() >> 8) > data ? colors_.erase(it) : std::next(it);
        for (auto it = heights_.begin(); it != heights_.end();)
            it = it.key() > data ? heights_.erase(it) : std::next(it);
        if (data == 0) {
            pool_.clear();
            poolIndex_.clear();
        }
    } else {
        rowStart_.resize(size_t(data), quint32(cells_.size()));
    }
    endUpdate();
}

int BookGrid::addRow()
{
    const int row = rows();
    if (!quiet())
        beginInsertRows({}, row - 1, row - 1);
    rowStart_.push_back(quint32(cells_.size()));
    if (!quiet())
        endInsertRows();
    return row;
}

void BookGrid::layOut(const Layout& layout)
{
    beginUpdate();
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

size_t BookGrid::rowEnd(int row) const
{
    return size_t(row) < rowStart_.size() ? rowStart_[size_t(row)] : cells_.size();
}

const BookGrid::Cell* BookGrid::find(int row, int col) const
{
    if (row < 1 || row >= rows())
        return nullptr;
    for (size_t i = rowStart_[size_t(row - 1)], end = rowEnd(row); i < end; ++i)
        if (cells_[i].col == col)
            return &cells_[i];
    return nullptr;
}

quint32 BookGrid::intern(const QString& text)
{
    auto it = poolIndex_.constFind(text);
    if (it != poolIndex_.constEnd())
        return *it;
    const auto index = quint32(pool_.size());
    pool_.push_back(text);
    poolIndex_.insert(text, index);
    return index;
}

void BookGrid::put(int row, int col, Kind kind, qint64 v, quint16 suffix)
{
    if (row < 1 || row >= rows() || col < 0 || col >= cols())
        return;
    if (const Cell* c = find(row, col)) {
        auto* cell = const_cast<Cell*>(c);
        cell->kind = kind;
        cell->v = v;
        cell->suffix = suffix;
    } else {
        // Rows are written from the last one as a rule; an earlier row makes room.
        const size_t at = rowEnd(row);
        cells_.insert(cells_.begin() + qsizetype(at), Cell{v, quint8(col), kind, suffix});
        for (size_t r = size_t(row); r < rowStart_.size(); ++r)
            ++rowStart_[r];
    }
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
    qsizetype i = suffixes_.indexOf(suffix);
    if (i < 0) {
        if (suffixes_.size() >= 0xFFFF) {  // never for the few sides a book writes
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
    const Cell* c = find(row, col);
    if (!c)
        return;
    cells_.erase(cells_.begin() + (c - cells_.data()));
    for (size_t r = size_t(row); r < rowStart_.size(); ++r)
        --rowStart_[r];
    changed(row, col);
}

QString BookGrid::text(int row, int col) const
{
    if (row == 0)
        return heading(col);
    const Cell* c = find(row, col);
    if (!c)
        return {};
    switch (c->kind) {
    case Text: return pool_[size_t(c->v)];
    case Date: return QDate::fromJulianDay(c->v).toString(QStringLiteral("dd/MM/yyyy"));
    case Amount: return FormatAmount(Decimal::fromRaw(c->v));
    case Number: return QString::number(c->v);
    case Plain: return Decimal::fromRaw(c->v).toString();
    case SuffixedAmount: return FormatAmount(Decimal::fromRaw(c->v)) + suffixes_.at(c->suffix);
    }
    return {};
}

QVariant BookGrid::value(int row, int col) const
{
    const Cell* c = find(row, col);
    if (!c)
        return {};
    switch (c->kind) {
    case Text: return pool_[size_t(c->v)];
    case Date: return QDate::fromJulianDay(c->v);
    case Amount: return QVariant::fromValue(Decimal::fromRaw(c->v));
    case Number: return QVariant::fromValue<qlonglong>(c->v);
    case Plain: return QVariant::fromValue(Decimal::fromRaw(c->v));
    case SuffixedAmount: return text(row, col);
    }
    return {};
}

void BookGrid::setCellColor(int row, int col, const QColor& color)
{
    if (row < 1 || row >= rows())
        return;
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
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

void BookGrid::setRowHeightFactor(int row, int factor)
{
    if (row < 1 || row >= rows())
        return;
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
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole: return heading(section);
    case Qt::TextAlignmentRole: return QVariant::fromValue(toQt(headingAlignment(section)));
    default: return {};
    }
}

}  // namespace kovra::books
