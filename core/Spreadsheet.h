#pragma once
// Spreadsheet export: a statement fills a new .xlsx workbook cell by cell and
// the desktop's spreadsheet program opens it. There are no template
// workbooks on disk: each template's layout (sheet name, row-1 headings,
// column widths, which columns hold numbers, a chart) is described in code
// and registered under the template's file name.
//
// The order the statement screens follow:
//   XlOpenCopy(template, work file, true);   XlSetCell(...) per value;
//   XlCloseWorkbook();                       ShellOpenFile(work file);

#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <utility>

namespace kovra {

// A chart over the written rows: labels of one column against the values of
// another, from row 2 to the last row written.
struct XlChart {
    enum class Kind { Line, Column };
    Kind kind = Kind::Line;
    QString title;
    int categoryColumn = 0;  // zero-based: 0 is column A
    int valueColumn = 1;
    QString xAxisTitle, yAxisTitle;
};

struct XlTemplate {
    QString name;             // the template's file name, e.g. "Rate.xls"
    QString sheetName = QStringLiteral("Sheet1");
    QStringList headings;     // in headingRow, from column A
    int headingRow = 1;       // the sheet row the headings stand in
    QList<double> columnWidths;  // in characters, from column A
    // Zero-based columns whose values are numbers: text written there that
    // reads as a number (digit-group commas allowed) is stored as a number
    // showing as many decimals as the text had.
    QList<int> numericColumns;
    std::optional<XlChart> chart;
};

// Adds or replaces the layout of a template (matched without regard to case).
void XlRegisterTemplate(const XlTemplate& layout);

// A workbook's cells: (row from 1, zero-based column) -> text.
struct XlWorkbookData {
    QString path;
    XlTemplate layout;
    std::map<std::pair<int, int>, QString> cells;
    int lastRow() const;
    QString cell(int row, int column) const;
};

// Starts the workbook `target` (its suffix becomes .xlsx) from the layout of
// the template named by `source`'s file name. "Source File/Path Not Found"
// when no such template is registered, "Destination File/Path Not Found"
// when the target cannot be written; false then. Other programs' windows are
// never closed: `closeRunning` is accepted for the callers' sake only.
bool XlOpenCopy(const QString& source, const QString& target, bool closeRunning = true);
// The cell Column & Row ("A", 5 is A5) of the open workbook's first sheet
// gets Value. Nothing happens without an open workbook; a column that is
// not letters throws std::invalid_argument.
void XlSetCell(const QString& column, long row, const QString& value);
// Saves the open workbook and releases it. False (and the message shown)
// when the file could not be written.
bool XlCloseWorkbook();
// The path of the workbook XlOpenCopy opened (with its .xlsx suffix), or "".
QString XlWorkbookPath();

// What was last saved to `path` (either suffix) in this run; the chart viewer draws from it.
std::optional<XlWorkbookData> XlSavedWorkbook(const QString& path);

// Zero-based column of column letters ("A" 0, "Z" 25, "AA" 26); -1 when not letters.
int XlColumnIndex(const QString& letters);

}  // namespace kovra
