/*
 * Builds a one-series line chart from a workbook and paints it. ChartSeriesOf turns the workbook's
 * chart into labels and values. ChartPoints places each value inside the plot area given by
 * ChartPlotArea. PaintChart draws the title, grid, labels, line and markers. The grid labels and
 * the points both come from scaleOf over the same values, so each grid line's number matches the
 * height at which the points are drawn.
 */
#include "Chart.h"
#include "Spreadsheet.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kovra {

QString ChartFile;

namespace {

// The value range that spans the plot's height, from bottom (lo) to top (hi).
struct ValueScale {
    double lo = 0, hi = 1;
};

// Values far above zero get a baseline near them, as spreadsheet charts do;
// otherwise the axis starts at zero.
ValueScale scaleOf(const std::vector<Decimal>& values)
{
    // With no values the range is 0 to 1.
    if (values.empty())
        return {};
    const auto [mn, mx] = std::minmax_element(values.begin(), values.end());
    const double lo = mn->toDouble(), hi = mx->toDouble();
    ValueScale s;
    // A baseline near the data is used only when the smallest value exceeds five sixths of the
    // largest. For 90..100, 90 > 83.3, so lo = 90 - 10 = 80. For 10..100 the axis starts at 0.
    if (lo > 0 && lo > hi * 5 / 6)
        s.lo = std::max(0.0, lo - std::max(hi - lo, 1.0));
    else
        s.lo = std::min(0.0, lo);
    // If all values are equal, the range is opened to one unit above lo. For all zeros this gives
    // 0 to 1, or 1.05 after the margin below.
    s.hi = hi > s.lo ? hi : s.lo + 1;
    // A 5% margin above the top value: for 80..100, hi becomes 101.
    s.hi += (s.hi - s.lo) * 0.05;
    return s;
}

}  // namespace

ChartSeries ChartSeriesOf(const XlWorkbookData& wb)
{
    ChartSeries s;
    if (!wb.layout.chart)
        return s;
    const XlChart& c = *wb.layout.chart;
    s.title = c.title;
    s.name = wb.layout.headings.value(c.valueColumn);
    // Reads rows 2 through the last row, so row 1 is skipped.
    for (int row = 2; row <= wb.lastRow(); ++row) {
        s.labels << wb.cell(row, c.categoryColumn);
        // A cell that does not parse as a number becomes a default Decimal rather than being
        // dropped, so labels and values stay the same length.
        s.values.push_back(Decimal::parse(wb.cell(row, c.valueColumn)).value_or(Decimal()));
    }
    return s;
}

QRectF ChartPlotArea(const QRectF& whole)
{
    return whole.adjusted(96, 40, -24, -40);
}

QList<QPointF> ChartPoints(const ChartSeries& series, const QRectF& plot)
{
    QList<QPointF> out;
    const auto n = series.values.size();
    if (n == 0)
        return out;
    const ValueScale s = scaleOf(series.values);
    // Each point sits in the middle of its own slot. With 4 values over 400 pixels, the x
    // positions are left+50, 150, 250 and 350.
    const double step = plot.width() / double(n);
    for (size_t i = 0; i < n; ++i) {
        const double v = series.values[i].toDouble();
        out << QPointF(plot.left() + (double(i) + 0.5) * step, plot.bottom() - (v - s.lo) / (s.hi - s.lo) * plot.height());
    }
    return out;
}

void PaintChart(QPainter& p, const QRectF& whole, const ChartSeries& series)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(whole, Qt::white);
    const QRectF plot = ChartPlotArea(whole);
    p.setPen(Qt::black);
    p.drawText(QRectF(whole.left(), whole.top(), whole.width(), plot.top() - whole.top()), Qt::AlignCenter, series.title);

    // Value grid: five steps with their values at the left.
    const ValueScale s = scaleOf(series.values);
    const QFontMetricsF fm(p.font());
    for (int i = 0; i <= 5; ++i) {
        const double y = plot.bottom() - plot.height() * i / 5;
        p.setPen(QColor(0xd9, 0xd9, 0xd9));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(Qt::black);
        const QString text = QString::number(s.lo + (s.hi - s.lo) * i / 5, 'f', 2);
        p.drawText(QRectF(whole.left(), y - fm.height() / 2, plot.left() - whole.left() - 6, fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, text);
    }
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawLine(plot.bottomLeft(), plot.topLeft());

    const QList<QPointF> points = ChartPoints(series, plot);
    if (!points.isEmpty()) {
        // Labels under the axis, thinned out so that they never overlap.
        const double step = plot.width() / points.size();
        // Labels are 80 pixels wide and drawn at least 70 apart. With a 20-pixel step, only every
        // 4th label is drawn.
        const int every = std::max(1, int(std::ceil(70.0 / step)));
        for (int i = 0; i < points.size(); i += every)
            p.drawText(QRectF(points[i].x() - 40, plot.bottom() + 4, 80, fm.height() + 2), Qt::AlignHCenter | Qt::AlignTop,
                       series.labels.value(i));
        p.setPen(QPen(ChartLineColor, 2));
        p.drawPolyline(points.constData(), int(points.size()));
        p.setBrush(ChartLineColor);
        for (const QPointF& pt : points)
            p.drawEllipse(pt, 3, 3);
    }
    if (!series.name.isEmpty()) {  // the value axis's title, upright along it
        p.setPen(Qt::black);
        // Moves the origin to the left edge at mid-plot and turns the text upright; restore()
        // below undoes both changes.
        p.translate(whole.left() + 2, plot.center().y());
        p.rotate(-90);
        p.drawText(QRectF(-plot.height() / 2, 0, plot.height(), fm.height() + 2), Qt::AlignHCenter | Qt::AlignTop,
                   series.name);
    }
    p.restore();
}

}  // namespace kovra
