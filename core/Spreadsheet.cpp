/*
 * Builds .xlsx workbooks in memory from template layouts registered in code, then writes them with
 * libxlsxwriter. XlRegisterTemplate fills a process-wide table keyed by the lower-cased file name.
 * XlOpenCopy picks a layout, writes the empty workbook at once and holds it as the one open
 * workbook; XlSetCell adds text to its cell map. XlCloseWorkbook writes it through a ".part" file
 * renamed into place and keeps a copy by path for XlSavedWorkbook. All state lives in three
 * function-local statics, so opening a workbook drops any unsaved one.
 */
#include "Spreadsheet.h"
#include "Decimal.h"
#include "Seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <filesystem>
#include <stdexcept>
#include <xlsxwriter.h>

namespace kovra {

namespace {

QHash<QString, XlTemplate>& templates()
{
    static QHash<QString, XlTemplate> t;
    return t;
}

// Empty when no workbook is open: XlSetCell then stores nothing and XlCloseWorkbook returns true
// without writing.
std::optional<XlWorkbookData>& openWorkbook()
{
    static std::optional<XlWorkbookData> w;
    return w;
}

// Keyed by workbookPath, so "a.xls" and "a.xlsx" name the same entry.
std::map<QString, XlWorkbookData>& savedWorkbooks()
{
    static std::map<QString, XlWorkbookData> s;
    return s;
}

// Workbooks are always written as .xlsx, whatever suffix the caller's name carries.
QString workbookPath(const QString& path)
{
    const QFileInfo fi(path);
    // completeBaseName drops only the last suffix: "/tmp/Rate.xls" becomes "/tmp/Rate.xlsx",
    // "r.tar.gz" becomes "r.tar.xlsx".
    return QDir(fi.absolutePath()).filePath(fi.completeBaseName() + QStringLiteral(".xlsx"));
}

// The number format that shows a value the way its text was written:
// "1,234.50" -> "#,##0.00", "987.5" -> "0.0". Digit grouping follows the
// reader's locale, so Indian readers see lakhs and crores.
QString numberFormatFor(const QString& text)
{
    const QString t = text.trimmed();
    const int point = t.indexOf(u'.');
    // Counts the characters after the first point: "1,234.50" has its point at index 5 of 8
    // characters, so 8 - 5 - 1 = 2 decimals.
    const int decimals = point < 0 ? 0 : int(t.size()) - point - 1;
    QString fmt = t.contains(u',') ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (decimals > 0)
        fmt += u'.' + QString(decimals, u'0');
    return fmt;
}

class WorkbookWriter {
public:
    // file_ is declared before wb_, so it is built first and its bytes exist when workbook_new
    // reads them; a null result is what ok() reports.
    explicit WorkbookWriter(const QString& file) : file_(file.toUtf8()), wb_(workbook_new(file_.constData())) {}
    ~WorkbookWriter()
    {
        if (wb_)
            workbook_close(wb_);  // only after a failure: close() releases it otherwise
    }
    bool ok() const { return wb_ != nullptr; }

    // Writes everything and closes the file; "" on success, else the reason.
    QString write(const XlWorkbookData& data)
    {
        const XlTemplate& t = data.layout;
        const QByteArray sheetName = t.sheetName.toUtf8();
        lxw_worksheet* ws = workbook_add_worksheet(wb_, sheetName.constData());
        if (!ws)
            return QStringLiteral("the sheet could not be added");
        lxw_format* bold = workbook_add_format(wb_);
        format_set_bold(bold);
        for (int c = 0; c < t.columnWidths.size(); ++c)
            worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), t.columnWidths[c], nullptr);
        for (int c = 0; c < t.headings.size(); ++c)
            worksheet_write_string(ws, lxw_row_t(std::max(t.headingRow, 1) - 1), lxw_col_t(c), t.headings[c].toUtf8().constData(), bold);
        for (const auto& [at, text] : data.cells) {
            // Stored rows count from 1 while libxlsxwriter counts from 0; columns are already
            // zero-based.
            const auto row = lxw_row_t(at.first - 1);
            const auto col = lxw_col_t(at.second);
            std::optional<Decimal> number;
            // Only numeric columns try a parse; text that does not parse is written as a string.
            if (t.numericColumns.contains(at.second))
                number = Decimal::parse(text);
            if (number)
                worksheet_write_number(ws, row, col, number->toDouble(), format(numberFormatFor(text)));
            else
                worksheet_write_string(ws, row, col, text.toUtf8().constData(), nullptr);
        }
        if (t.chart)
            addChart(ws, sheetName, *t.chart, t, std::max(data.lastRow(), 2));
        const lxw_error err = workbook_close(wb_);
        // workbook_close has already freed the workbook; the null keeps the destructor from
        // closing it a second time.
        wb_ = nullptr;
        return err == LXW_NO_ERROR ? QString() : QString::fromUtf8(lxw_strerror(err));
    }

private:
    // One format object per distinct number format, shared by every cell that shows it.
    lxw_format* format(const QString& numFormat)
    {
        auto it = formats_.find(numFormat);
        if (it != formats_.end())
            return it->second;
        lxw_format* f = workbook_add_format(wb_);
        format_set_num_format(f, numFormat.toUtf8().constData());
        formats_[numFormat] = f;
        return f;
    }

    void addChart(lxw_worksheet* ws, const QByteArray& sheet, const XlChart& c, const XlTemplate& t, int lastRow)
    {
        lxw_chart* chart = workbook_add_chart(wb_, c.kind == XlChart::Kind::Line ? LXW_CHART_LINE : LXW_CHART_COLUMN);
        lxw_chart_series* series = chart_add_series(chart, nullptr, nullptr);
        // Zero-based rows 1 to lastRow-1 are sheet rows 2 to lastRow, below the headings: lastRow
        // 10 charts rows 2-10.
        chart_series_set_categories(series, sheet.constData(), 1, lxw_col_t(c.categoryColumn), lxw_row_t(lastRow - 1),
                                    lxw_col_t(c.categoryColumn));
        chart_series_set_values(series, sheet.constData(), 1, lxw_col_t(c.valueColumn), lxw_row_t(lastRow - 1),
                                lxw_col_t(c.valueColumn));
        // The series takes its name from the heading cell only when a heading stands over the
        // value column.
        if (c.valueColumn < t.headings.size())
            chart_series_set_name_range(series, sheet.constData(), 0, lxw_col_t(c.valueColumn));
        if (!c.title.isEmpty())
            chart_title_set_name(chart, c.title.toUtf8().constData());
        if (!c.xAxisTitle.isEmpty())
            chart_axis_set_name(chart->x_axis, c.xAxisTitle.toUtf8().constData());
        if (!c.yAxisTitle.isEmpty())
            chart_axis_set_name(chart->y_axis, c.yAxisTitle.toUtf8().constData());
        // Placed two columns right of the later column charted: columns 0 and 1 put it in column
        // D.
        worksheet_insert_chart(ws, 1, lxw_col_t(std::max(c.categoryColumn, c.valueColumn) + 2), chart);
    }

    QByteArray file_;
    lxw_workbook* wb_;
    std::map<QString, lxw_format*> formats_;
};

// Writes the workbook beside its final name and moves it there in one step,
// so a spreadsheet program never opens half a file.
QString saveWorkbook(const XlWorkbookData& data)
{
    const QString part = data.path + QStringLiteral(".part");
    // A .part left by an earlier failed save is cleared before writing.
    QFile::remove(part);
    WorkbookWriter w(part);
    if (!w.ok())
        return QStringLiteral("the file could not be created");
    const QString err = w.write(data);
    if (!err.isEmpty()) {
        QFile::remove(part);
        return err;
    }
    std::error_code ec;
    std::filesystem::rename(part.toStdString(), data.path.toStdString(), ec);
    if (ec) {
        QFile::remove(part);
        return QString::fromStdString(ec.message());
    }
    return {};
}

}  // namespace

int XlWorkbookData::lastRow() const
{
    // Starts at 1, so a workbook with no cells reports row 1.
    int last = 1;
    for (const auto& [at, text] : cells)
        last = std::max(last, at.first);
    return last;
}

QString XlWorkbookData::cell(int row, int column) const
{
    auto it = cells.find({row, column});
    return it == cells.end() ? QString() : it->second;
}

void XlRegisterTemplate(const XlTemplate& layout)
{
    // Lower-cased here and at the lookup in XlOpenCopy, so names match without regard to case; a
    // second registration replaces the first.
    templates().insert(layout.name.toLower(), layout);
}

int XlColumnIndex(const QString& letters)
{
    const QString l = letters.trimmed().toUpper();
    // At most three letters, up to "XFD" (16383). "AA" works out as 1, then 1*26+1 = 27, minus 1 =
    // 26.
    if (l.isEmpty() || l.size() > 3)
        return -1;
    int index = 0;
    for (QChar ch : l) {
        if (ch < u'A' || ch > u'Z')
            return -1;
        index = index * 26 + (ch.unicode() - u'A' + 1);
    }
    return index - 1;
}

bool XlOpenCopy(const QString& source, const QString& target, bool /*closeRunning*/)
{
    // Dropped before the lookup, so a failure leaves no workbook open.
    openWorkbook().reset();
    auto it = templates().constFind(QFileInfo(source).fileName().toLower());
    if (it == templates().constEnd()) {
        seams::prompt().message(QStringLiteral("Source File/Path Not Found"));
        return false;
    }
    const QFileInfo fi(target);
    XlWorkbookData data;
    data.path = workbookPath(target);
    data.layout = *it;
    // The copy of the template: the layout alone, written at once so that a
    // destination that cannot be written is known before any value is.
    if (!fi.absoluteDir().exists() || !saveWorkbook(data).isEmpty()) {
        seams::prompt().message(QStringLiteral("Destination File/Path Not Found"));
        return false;
    }
    openWorkbook() = std::move(data);
    return true;
}

void XlSetCell(const QString& column, long row, const QString& value)
{
    const int col = XlColumnIndex(column);
    // 1048576 is the last row an .xlsx sheet has; the address is checked even with no workbook
    // open, so a bad one always throws.
    if (col < 0 || row < 1 || row > 1048576)
        throw std::invalid_argument("not a cell address: " + column.toStdString() + std::to_string(row));
    if (openWorkbook())
        openWorkbook()->cells[{int(row), col}] = value;
}

bool XlCloseWorkbook()
{
    if (!openWorkbook())
        return true;
    // Taken out and released before the save, so a failed save still leaves no workbook open.
    XlWorkbookData data = std::move(*openWorkbook());
    openWorkbook().reset();
    const QString err = saveWorkbook(data);
    if (!err.isEmpty()) {
        seams::prompt().message(QStringLiteral("The workbook %1 could not be saved: %2").arg(data.path, err), {},
                                MsgIcon::Critical);
        return false;
    }
    // data.path already ends in .xlsx; workbookPath gives the same key XlSavedWorkbook looks up.
    savedWorkbooks()[workbookPath(data.path)] = std::move(data);
    return true;
}

QString XlWorkbookPath()
{
    return openWorkbook() ? openWorkbook()->path : QString();
}

std::optional<XlWorkbookData> XlSavedWorkbook(const QString& path)
{
    auto it = savedWorkbooks().find(workbookPath(path));
    if (it == savedWorkbooks().end())
        return std::nullopt;
    return it->second;
}

}  // namespace kovra
