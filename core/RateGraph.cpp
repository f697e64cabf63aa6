/*
 * Reads the rates of Temp_GraphRt between two dates, turns them into labelled points either one
 * per row or as one average per calendar month, and writes the points into a workbook copied from
 * a registered template. Both views share one ordered query, and that order is what lets the
 * monthly view group rows without sorting. Writing registers both layouts, opens a work copy,
 * points ChartFile at it, fills rows and closes.
 */
#include "RateGraph.h"
#include "Chart.h"
#include "Seams.h"
#include "Spreadsheet.h"
#include "TextFormat.h"

#include <QLocale>

namespace kovra {

namespace {

const QString kDateTemplate = QStringLiteral("Rate.xls");
const QString kMonthTemplate = QStringLiteral("MonthRate.xls");

struct DatedRate {
    QDate date;
    Decimal rate;
};

std::vector<DatedRate> ratesBetween(Connection& c, const QDate& from, const QDate& to)
{
    std::vector<DatedRate> out;
    // BETWEEN includes both end dates; the ORDER BY is what MonthWiseRates relies on to find each
    // month as one unbroken run.
    QSqlQuery q = c.exec(QStringLiteral("SELECT Tp_Date, Tp_Rate FROM Temp_GraphRt WHERE Tp_Date BETWEEN ? AND ? "
                                        "ORDER BY Tp_Date"),
                         {from, to});
    while (q.next())
        out.push_back({toDate(q.value(0)), Decimal::fromDb(q.value(1))});
    return out;
}

XlTemplate rateLayout(const QString& name, const QString& labelHeading, const QString& title)
{
    XlTemplate t;
    t.name = name;
    t.headings = {labelHeading, QStringLiteral("Rate")};
    t.columnWidths = {14, 14};
    // Index 1 is the second heading, "Rate".
    t.numericColumns = {1};
    XlChart chart;
    chart.title = title;
    chart.xAxisTitle = labelHeading;
    chart.yAxisTitle = QStringLiteral("Rate");
    t.chart = chart;
    return t;
}

}  // namespace

std::vector<RatePoint> DateWiseRates(Connection& c, const QDate& from, const QDate& to)
{
    std::vector<RatePoint> out;
    for (const DatedRate& r : ratesBetween(c, from, to))
        out.push_back({r.date.toString(QStringLiteral("MM/dd/yyyy")), r.rate});
    return out;
}

std::vector<RatePoint> MonthWiseRates(Connection& c, const QDate& from, const QDate& to)
{
    std::vector<RatePoint> out;
    const auto rates = ratesBetween(c, from, to);  // in date order, so months come in order too
    // The outer loop has no step of its own: the inner loop consumes one month's run, and it
    // always takes at least the first row, so n is never zero at the division.
    for (size_t i = 0; i < rates.size();) {
        const QDate first = rates[i].date;
        Decimal sum;
        int n = 0;
        // The year is compared too, so April 2025 and April 2026 stay separate points. Example:
        // rates 10 on 3 Apr, 11 on 20 Apr and 12 on 2 May give "Apr 26" at 10.5 and "May 26" at
        // 12.
        for (; i < rates.size() && rates[i].date.year() == first.year() && rates[i].date.month() == first.month(); ++i) {
            sum += rates[i].rate;
            ++n;
        }
        // The C locale keeps month names in English whatever the system's locale is.
        const QString label = QLocale::c().monthName(first.month(), QLocale::ShortFormat) + u' '
                              + first.toString(QStringLiteral("yy"));
        // Cutting toward zero means 32 / 3 gives 10.666…, never rounded up at the last kept digit.
        out.push_back({label, sum.divide(Decimal(n), Rounding::TowardZero)});
    }
    return out;
}

void registerRateTemplates()
{
    XlRegisterTemplate(rateLayout(kDateTemplate, QStringLiteral("Date"), QStringLiteral("Date-wise Rate")));
    XlRegisterTemplate(rateLayout(kMonthTemplate, QStringLiteral("Month"), QStringLiteral("Month-wise Average Rate")));
}

bool WriteRateWorkbook(bool monthWise, const std::vector<RatePoint>& points)
{
    // The layouts are registered on every write, so no separate setup call has to come first.
    registerRateTemplates();
    const QString work = seams::paths().filePath(seams::paths().reportsFolder(),
                                                 monthWise ? QStringLiteral("MonthRate.xlsx") : QStringLiteral("Rate.xlsx"));
    if (!XlOpenCopy(monthWise ? kMonthTemplate : kDateTemplate, work, true))
        return false;
    // ChartFile is set before any cell is written, so it names the copy even if closing fails.
    ChartFile = XlWorkbookPath();
    // Row 1 is left to the layout's headings.
    long row = 2;
    for (const RatePoint& p : points) {
        XlSetCell(QStringLiteral("A"), row, p.label);
        XlSetCell(QStringLiteral("B"), row, FormatAmount(p.rate));
        ++row;
    }
    return XlCloseWorkbook();
}

}  // namespace kovra
