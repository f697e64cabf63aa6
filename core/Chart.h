#pragma once
// A line chart of one series, as the chart viewer and printed reports draw
// it, and the workbook the viewer shows.

#include "Decimal.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <vector>

class QPainter;

namespace kovra {

struct XlWorkbookData;

// The workbook the viewer shows; set before the viewer is opened.
extern QString ChartFile;

// One series of a chart: a label and a value per point.
struct ChartSeries {
    QString title;
    QString name;
    QStringList labels;
    std::vector<Decimal> values;
};

// The series of a workbook's chart (empty without a chart).
ChartSeries ChartSeriesOf(const XlWorkbookData& workbook);

// Chart geometry: the plot area inside the whole drawing, and where each
// point of the series falls in it.
QRectF ChartPlotArea(const QRectF& whole);
QList<QPointF> ChartPoints(const ChartSeries& series, const QRectF& plot);
inline const QColor ChartLineColor{0x1f, 0x4e, 0x9a};

// Draws a line chart of the series: title, value grid and labels, the line
// with a marker per point.
void PaintChart(QPainter& p, const QRectF& whole, const ChartSeries& series);

}  // namespace kovra
