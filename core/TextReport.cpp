/*
 * Writes paged text reports in two styles that share the Rpt* globals below for file, width,
 * title, column head and page counts. TextReport::RptPrintLine adds headings itself: the company
 * name and address on a report's first page, a page label, the title and column head on every
 * page, and a form feed after 60 lines. DosReport::columnar runs a query and lays its rows out in
 * columns, with group headings and optional subtotals. Every line goes through PFCls, which writes
 * it both to the whole report and to a separate numbered file per page in the Range folder. The
 * callers set RptTitle, RptColNames and RptWidth before a report. PFCls opens the files on the
 * first line and closes them only when called with feof.
 */
#include "TextReport.h"
#include "PrintAmount.h"
#include "DataAccess.h"
#include "LoginState.h"
#include "Seams.h"
#include "TextFormat.h"

#include <QDir>
#include <QFileInfo>

namespace kovra {

QString RptFile;
int RptWidth = 80;
QString RptTitle;
QString RptColHead;
int RptPageLines = 60;
qint64 RptPagesDone = 0;
int RptPageCount = 0;
QStringList RptColNames;

namespace {
constexpr int kLinesPerPage = 60;
}

// A relative name is placed in the reports folder; an absolute path is used as given.
QString reportFilePath(const QString& name)
{
    if (QFileInfo(name).isAbsolute())
        return name;
    return seams::paths().filePath(seams::paths().reportsFolder(), name);
}

// ---------------- TextReport ----------------

void TextReport::open(const QString& fileName)
{
    const QString path = reportFilePath(fileName);
    out_.open(path);
    // The resolved path is kept in RptFile. Zeroed counters make the first RptPrintLine write the
    // company heading.
    RptFile = path;
    lineNo_ = 0;
    pageNo_ = 0;
}

void TextReport::writeLine(const QString& text)
{
    out_.writeLine(text);
}

void TextReport::RptPrintLine(const QString& text, bool endFlag, const PageStyle& style)
{
    // RptPageLines is shared with DosReport, so every TextReport line resets it to 60.
    RptPageLines = kLinesPerPage;
    if (lineNo_ == 0)
        lineNo_ = 1;

    if (endFlag) {
        // With closingRuleOnPage, the closing rule is left out when nothing was written since the
        // last page began (lineNo_ still 1).
        if (!style.closingRuleOnPage || lineNo_ > 1)
            out_.writeLine(DashLine(RptWidth));
        if (style.countsPages)
            RptPagesDone = pageNo_;
        // Clearing both counters makes the next report on this object start again with the company
        // heading.
        pageNo_ = 0;
        lineNo_ = 0;
        out_.writeLine(PrnFormFeed);
        return;
    }

    if (lineNo_ == 1) {
        // pageNo_ 0 means the report's first page, the only one that carries the company name and
        // address.
        if (pageNo_ == 0) {
            out_.writeLine(CenterText(CmpName, RptWidth));
            out_.writeLine(CenterText(CmpAdd1, RptWidth));
            out_.writeLine(QString());
            lineNo_ += 3;
        }
        ++pageNo_;
        out_.writeLine(FixWidth(style.pageLabel + QString::number(pageNo_), RptWidth, true));
        out_.writeLine(QString());
        if (!RptTitle.trimmed().isEmpty()) {
            out_.writeLine(CenterText(RptTitle, RptWidth));
            out_.writeLine(QString());
            lineNo_ += 2;
        }
        if (style.ruleAboveHeads) {
            out_.writeLine(DashLine(RptWidth));
            ++lineNo_;
        }
        out_.writeLine(RptColHead);
        out_.writeLine(DashLine(RptWidth));
        lineNo_ += 3;
    }

    out_.writeLine(text);
    if (lineNo_ < kLinesPerPage) {
        ++lineNo_;
    } else {
        out_.writeLine(PrnFormFeed);
        lineNo_ = 1;
    }
}

void TextReport::close()
{
    out_.commit();
}

// ---------------- DosReport ----------------

QString DosReport::rangeFolder()
{
    return QDir(seams::paths().reportsFolder()).filePath(QStringLiteral("Range"));
}

QString DosReport::pageFilePath(int page)
{
    return seams::paths().filePath(rangeFolder(), QString::number(page) + QStringLiteral(".Txt"));
}

void DosReport::writeBoth(const QString& line)
{
    report_.writeLine(line);
    page_.writeLine(line);
}

qint64 DosReport::PFCls(const QString& line, bool feof)
{
    // count_ 0 marks the first line of a report. The report file is opened here, not by the
    // caller, after RptFile is resolved against the reports folder.
    if (count_ == 0) {
        RptFile = reportFilePath(RptFile);
        report_.open(RptFile);
    }
    ++count_;
    qint64 result = count_;
    // A page length below 1 would divide by zero: such a report is one page.
    const bool pageStarts = count_ == 1 || (RptPageLines > 0 && count_ % RptPageLines == 0);
    if (pageStarts) {
        RptPageCount = RptPageLines > 0 ? int(count_ / RptPageLines) + 1 : 1;
        page_.commit();
        page_.open(pageFilePath(RptPageCount));
        writeBoth(RptTitle);
        writeBoth(RptColHead);
        // The rule counts as a line of the page, but never begins a page itself.
        ++count_;
        writeBoth(PrintLine(RptWidth));
        writeBoth(line);
        // At a page start the caller is told the line after the heading lines, not count_ itself.
        result = count_ + 2;
    } else {
        writeBoth(line);
    }
    if (feof) {
        // count_ back to 0 lets the next PFCls call open a new report. Both files are committed
        // only here, so a report that never sends feof is never written out.
        count_ = 0;
        page_.commit();
        report_.commit();
    }
    return result;
}

QString DosReport::PrintLine(int lngth) const
{
    int width = lngth;
    // The rule is three characters shorter on an 80-column report and six shorter on a 132-column
    // one. FixWidth still caps it at 132.
    if (RptWidth == 80)
        width = lngth - 3;
    else if (RptWidth == 132)
        width = lngth - 6;
    return FixWidth(QString(400, u'-'), width);
}

QString DosReport::GroupingCls(const QString& fieldValue)
{
    // A value is returned only when it differs, after trimming, from the previous one, so a group
    // heading prints once per run of equal values. A value of blanks after an empty one also
    // counts as new. lastGroup_ is kept between reports on the same object.
    if (fieldValue.trimmed() != lastGroup_.trimmed() || (!fieldValue.isEmpty() && lastGroup_.isEmpty())) {
        lastGroup_ = fieldValue;
        return fieldValue;
    }
    return {};
}

void DosReport::DosReportCls(const QString& fileName, int pageLines, int groupColumn, const QString& query,
                             const QVariantList& binds, bool serialNumbers, const QList<int>& widths)
{
    columnar(fileName, pageLines, groupColumn, query, binds, serialNumbers, widths, false);
}

void DosReport::DosReportSubTotCls(const QString& fileName, int pageLines, int groupColumn, const QString& query,
                                   const QVariantList& binds, bool serialNumbers, const QList<int>& widths)
{
    columnar(fileName, pageLines, groupColumn, query, binds, serialNumbers, widths, true);
}

void DosReport::columnar(const QString& fileName, int pageLines, int groupColumn, const QString& query,
                         const QVariantList& binds, bool serialNumbers, QList<int> widths, bool subTotals)
{
    RptPageLines = pageLines;
    RptFile = fileName;
    RecordSet rs;
    if (!rs.open(Cn(), query, binds))
        return;

    // A negative width marks an amount column (right-aligned through PrintAmount and totalled).
    // Its absolute value is the column width. Columns beyond the shorter of the query's fields and
    // `widths` are ignored.
    const int cols = qMin(rs.fieldCount(), int(widths.size()));
    if (RptWidth == 132) {
        for (int& w : widths)
            w = int(Decimal(w).multiply(Decimal(132)).divide(Decimal(80)).toUnits(Rounding::HalfEven));
    }
    if (subTotals && !serialNumbers && !widths.isEmpty())
        widths[0] += widths[0] < 0 ? -5 : 5;
    auto shown = [&](int c) { return c != groupColumn; };
    auto isAmount = [&](int c) { return widths[c] < 0; };

    QString prefix;
    if (serialNumbers)
        prefix = FixWidth(subTotals ? QStringLiteral("SlNo") : QString(), 5);
    RptColHead = prefix;
    for (int c = 0; c < cols; ++c)
        if (shown(c))
            RptColHead += FixWidth(RptColNames.value(c), std::abs(widths[c]), isAmount(c));

    std::vector<Decimal> sub(cols), gross(cols);
    auto totalLine = [&](const QString& label, std::vector<Decimal>& sums) {
        QString line = QString(serialNumbers ? 5 : 0, u' ');
        for (int c = 0; c < cols; ++c) {
            if (!shown(c))
                continue;
            const int w = std::abs(widths[c]);
            line += isAmount(c) ? PrintAmount(sums[c], w) : QString(w, u' ');
        }
        // The label overwrites the start of the line when those characters are blank. Otherwise it
        // goes in front and the line grows by the label's length.
        if (line.left(label.size()).trimmed().isEmpty())
            line = label + line.mid(label.size());
        else
            line = label + line;
        PFCls(line);
        // Sums are cleared after each total line, which restarts the group's subtotal. Gross is
        // printed only once, at the end.
        std::fill(sums.begin(), sums.end(), Decimal());
    };

    bool anyGroup = false;
    qint64 rowNo = 0;
    for (; !rs.eof(); rs.moveNext()) {
        if (groupColumn >= 0 && groupColumn < cols) {
            const QString g = GroupingCls(NullToText(rs.value(groupColumn)));
            if (!g.isEmpty()) {
                // The previous group's subtotal is written before the new heading, but not before
                // the first group.
                if (subTotals && anyGroup)
                    totalLine(QStringLiteral("Sub Total : "), sub);
                anyGroup = true;
                PFCls(QString());
                PFCls(g);
                PFCls(DashLine(int(g.size())));
            }
        }
        QString line;
        for (int c = 0; c < cols; ++c) {
            if (!shown(c))
                continue;
            const int w = std::abs(widths[c]);
            if (isAmount(c)) {
                const Decimal v = Decimal::fromDb(rs.value(c));
                sub[c] += v;
                gross[c] += v;
                line += PrintAmount(v, w);
            } else {
                line += FixWidth(NullToText(rs.value(c)), w);
            }
        }
        // Serial numbers run through the whole report; they do not restart in each group.
        ++rowNo;
        if (serialNumbers)
            line.prepend(FixWidth(QString::number(rowNo), 5));
        PFCls(line);
    }
    if (subTotals) {
        if (anyGroup)
            totalLine(QStringLiteral("Sub Total : "), sub);
        totalLine(QStringLiteral("Gross Total : "), gross);
    }
    // The closing empty line carries feof, which resets the line count and commits the report and
    // its last page file.
    PFCls(QString(), true);
    seams::prompt().message(QStringLiteral("Report Created"));
}

}  // namespace kovra
