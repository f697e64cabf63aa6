#pragma once
// The result grid of a book or statement, as a table model without widgets:
// a heading row and data rows, laid out from a format text such as
// "<Date |< |<Bill/Vch No|> Debit" ('<' left, '>' right, '^' centre, one
// section per column), with column widths in twips (0 hides a column), cell
// texts, cell colours and a height factor per row.
//
// Rows are numbered as the books count them: row 0 is the heading, data rows
// start at 1, and a grid of "2 rows" is the heading and one empty row. The
// model shows the data rows (model row r is grid row r + 1) and the heading
// as its horizontal header.
//
// Cells are kept column by column as typed values (a date, an amount, a
// number, or a text kept once however often it recurs) and turned into text
// only when read, so a ledger of several hundred thousand lines fills and
// opens quickly.

#include "Decimal.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QDate>
#include <QHash>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

namespace kovra::books {

class BookGrid : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Align { Left, Right, Center };

    explicit BookGrid(QObject* parent = nullptr);

    // ---- layout ----
    // Headings and column alignments from a format text; the grid gets one
    // column per section (more may be added by setCols).
    void setFormatText(const QString& format);
    void setCols(int n);
    int cols() const { return int(columns_.size()); }
    // The grid cut to, or grown to, n rows counting the heading (n >= 1).
    void setRows(int n);
    int rows() const { return dataRows_ + 1; }
    // Appends an empty row and returns its number.
    int addRow();

    // How a computation lays out the grid before it writes its lines: the
    // format text, the number of columns, the widths of the first columns
    // (twips, 0 hides one; later columns keep the default), the headings
    // aligned otherwise than their columns, and word wrap.
    struct Layout {
        QString format;
        int cols = 0;
        std::vector<int> widths;
        std::vector<std::pair<int, Align>> headingAligns;
        bool wordWrap = false;
    };
    // The one way a computation starts: the layout applied and the rows
    // reset to the heading and one empty row, with no cell, colour or
    // height left of an earlier run. A run that lists nothing ends so too.
    void layOut(const Layout& layout);
    // The row a line goes into: row 1 for the first line after layOut, then
    // a new row each time.
    int lineRow();

    void setColWidth(int col, int twips);
    int colWidth(int col) const;
    Align colAlignment(int col) const;
    void setHeadingAlignment(int col, Align a);
    Align headingAlignment(int col) const;
    QString heading(int col) const;

    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on) { wordWrap_ = on; }

    // ---- cells (row >= 1) ----
    void setText(int row, int col, const QString& text);
    void setDate(int row, int col, const QDate& date);        // read as dd/MM/yyyy
    void setAmount(int row, int col, Decimal amount);          // read through FormatAmount
    void setAmount(int row, int col, const Decimal* amount);   // cleared when null
    // FormatAmount followed by a short text ("700.00Dr.", "500.00 Cr. ").
    void setAmount(int row, int col, Decimal amount, const QString& suffix);
    void setPlain(int row, int col, Decimal amount);           // read as Decimal::toString, no grouping
    void setNumber(int row, int col, qint64 number);
    void clearCell(int row, int col);
    // The cell's text; row 0 gives the heading, a missing cell "".
    QString text(int row, int col) const;
    // The typed value: QDate, Decimal, qint64 or QString; invalid when empty.
    QVariant value(int row, int col) const;

    // Text colour of a cell; invalid when it keeps the grid's colour.
    void setCellColor(int row, int col, const QColor& color);
    QColor cellColor(int row, int col) const;
    // A colour written as the books write it, &HBBGGRR (&H0000FF is red).
    static QColor fromBgr(quint32 bgr);

    // Row height as a multiple of the heading row's (1 by default).
    void setRowHeightFactor(int row, int factor);
    int rowHeightFactor(int row) const;
    // With word wrap on and the column narrower than length x 150 twips, the
    // row's height becomes the heading's times (length x 150 / width) rounded
    // to the nearest whole number, halves to even.
    void fitRowHeight(int row, int col, int length);
    // Rows whose factor is not 1, for the view.
    QList<int> tallRows() const { return heights_.keys(); }

    // Changes made between beginUpdate and endUpdate reach views as one reset.
    void beginUpdate();
    void endUpdate();

    // ---- the model ----
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    enum Kind : quint8 { Empty = 0, Text, Date, Amount, Number, Plain, SuffixedAmount };
    // A column: its layout and its cells, one value and one tag (the kind,
    // and for a suffixed amount its suffix) per data row (row r at index
    // r - 1), in blocks of a fixed number of rows made when first written: no
    // cell is an object of its own, a growing grid never copies its cells and
    // a column never written (the hidden spacers) takes no room.
    static constexpr int kBlockBits = 12;
    static constexpr int kBlockRows = 1 << kBlockBits;
    static constexpr int kKindBits = 3;
    // Only the tags start zeroed (empty); a value is read only where its tag
    // says it was written.
    struct Block {
        std::array<qint64, kBlockRows> values;  // a pool index, Julian day, ten-thousandths or number
        std::array<quint16, kBlockRows> tags{};  // kind | suffix << kKindBits
    };
    struct Column {
        QString heading;
        Align align = Align::Left;
        Align headingAlign = Align::Left;
        int width = -1;  // twips; -1 the grid's default
        std::vector<std::unique_ptr<Block>> blocks;  // null: every cell of the block is empty
    };
    // The cell's block and index in it; the block is null when never written.
    static std::pair<Block*, size_t> at(const Column& c, int row);

    void put(int row, int col, Kind kind, qint64 v, quint16 suffix = 0);
    void fit(Column& c) const;
    void reserve(int dataRows);
    quint32 intern(const QString& text);
    void changed(int row, int col);
    bool quiet() const { return updating_ > 0; }

    std::vector<Column> columns_;
    int dataRows_ = 0;
    int capacity_ = 0;
    std::vector<QString> pool_;
    QStringList suffixes_;
    QHash<QString, quint32> poolIndex_;
    QHash<quint64, QRgb> colors_;
    QHash<int, int> heights_;
    bool wordWrap_ = false;
    bool firstLineFree_ = false;
    int updating_ = 0;
};

}  // namespace kovra::books
