#pragma once
// Text reports: fixed-width print files for dot-matrix printers, laid out in
// pages and handed to the report viewer.
//
// A report screen hands its report over through the report variables below:
//   TextReport rpt(QStringLiteral("Ledger.txt"));   // in the reports folder; sets RptFile
//   RptWidth = 80; RptTitle = ...; RptColHead = FixWidth(...) + ...;
//   for (...) rpt.RptPrintLine(line);
//   rpt.RptPrintLine(QString(), true);                // the end rule and form feed
//   rpt.close();
//   ScreenRegistry::openViewer(QStringLiteral("FrmViewReport"));
// The page and line counters live in the TextReport, so two reports never
// share a page count.

#include "PrintFile.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <map>
#include <memory>

namespace kovra {

// The report variables through which a report screen, the writers and the viewer meet.
extern QString RptFile;        // full path of the report file
extern int RptWidth;           // 80, or 132 for wide reports
extern QString RptTitle;       // may be empty
extern QString RptColHead;     // the column-heading line
extern int RptPageLines;       // lines per page (RptPrintLine: 60)
extern qint64 RptPagesDone;    // pages of the report RptPrintLine just finished
extern int RptPageCount;       // last page file started by DosReport::PFCls
extern QStringList RptColNames;  // column headings of the columnar writers, one per query column

// A report file in the per-user reports folder ("name" there; an absolute path stays as it is).
QString reportFilePath(const QString& name);

// How RptPrintLine heads and closes its pages where a report differs from
// the plain layout.
struct PageStyle {
    QString pageLabel = QStringLiteral("Page No: ");  // before the page number
    bool ruleAboveHeads = false;    // a dash rule above the column heads as well as below
    bool closingRuleOnPage = false; // the closing rule only when a page has lines
    bool countsPages = true;        // the closing sets RptPagesDone
};

// One report file written page by page.
class TextReport {
public:
    TextReport() = default;
    // Opens the report file and sets RptFile to its path. Throws PrintFileError.
    explicit TextReport(const QString& fileName) { open(fileName); }
    void open(const QString& fileName);

    // Lays Text into pages of 60 lines: the company name and first address
    // line on page 1, then on every page "Page No: n" right-aligned, the title
    // (when set), the column heads and a dash rule; a form-feed line after
    // each full page. endFlag writes the closing rule and form feed and sets
    // RptPagesDone. `style` changes the page head and the closing as it says.
    // Throws PrintFileError.
    void RptPrintLine(const QString& text, bool endFlag = false, const PageStyle& style = {});
    // A line written as it stands, for reports laid out by the screen itself.
    void writeLine(const QString& text);
    // Puts the file on the disk while it still waits to replace the older
    // report (a long report's close then only replaces it). Throws PrintFileError.
    void syncToDisk() { out_.syncToDisk(); }
    // Finishes the file; until then it does not replace an older report.
    void close();

    int lineNo() const { return lineNo_; }
    int pageNo() const { return pageNo_; }

private:
    PrintFileWriter out_;
    int lineNo_ = 0;  // line on the current page (0: no page begun)
    int pageNo_ = 0;  // pages begun
};

// A second writer that also splits the report into one file per page (the
// folder "Range" beside the reports), and builds columnar reports from a query.
class DosReport {
public:
    // One line into the report file and the current page file; a page begins
    // with the first line and every RptPageLines-th line counted (title,
    // column heads and a dash rule, the rule counted as a line). feof ends the
    // report. Returns the lines counted (plus the two heading lines at a page
    // start). Throws PrintFileError.
    qint64 PFCls(const QString& line, bool feof = false);
    // A dash rule for the report width (3 short of lngth for 80 columns, 6 for 132).
    QString PrintLine(int lngth) const;
    // The value when it starts a new group, else "".
    QString GroupingCls(const QString& fieldValue);

    // A columnar report of a query. Positive widths are left-aligned text
    // columns, negative ones right-aligned amount columns (stored amounts);
    // groupColumn (or -1) prints a heading at each new value instead of the
    // column. Ends with "Report Created".
    void DosReportCls(const QString& fileName, int pageLines, int groupColumn, const QString& query,
                      const QVariantList& binds, bool serialNumbers, const QList<int>& widths);
    // The same with sub-totals of the amount columns at each group change
    // ("Sub Total : ") and a grand total ("Gross Total : ").
    void DosReportSubTotCls(const QString& fileName, int pageLines, int groupColumn, const QString& query,
                            const QVariantList& binds, bool serialNumbers, const QList<int>& widths);

    static QString rangeFolder();
    static QString pageFilePath(int page);

private:
    void columnar(const QString& fileName, int pageLines, int groupColumn, const QString& query,
                  const QVariantList& binds, bool serialNumbers, QList<int> widths, bool subTotals);
    void writeBoth(const QString& line);
    PrintFileWriter report_;
    PrintFileWriter page_;
    qint64 count_ = 0;
    QString lastGroup_;
};

}  // namespace kovra
