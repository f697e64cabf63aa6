#pragma once
// The chart viewer ("Report Viewer"): shows the workbook named by ChartFile
// when it loads, its chart drawn in the program beside the sheet's cells,
// and opens the workbook itself in the desktop's spreadsheet program.

#include "Decimal.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <QWidget>
#include <vector>

class QPainter;
class QPushButton;
class QTableWidget;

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

class ChartView : public QWidget {
    Q_OBJECT
public:
    explicit ChartView(QWidget* parent = nullptr);
    void setSeries(ChartSeries s);
    const ChartSeries& series() const { return series_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    ChartSeries series_;
};

class FrmViewGraph : public QWidget {
    Q_OBJECT
public:
    // Shows a viewer of the current ChartFile (one viewer at a time; an open
    // one loads the file again and comes to the front).
    static FrmViewGraph* open();

    explicit FrmViewGraph(QWidget* parent = nullptr);
    ~FrmViewGraph() override;

    // Loads ChartFile into the chart and the cell grid.
    void loadChart();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    ChartView* oleGraph_;
    QTableWidget* msfSheet_;
    QPushButton* cmdOpen_;
    QPushButton* cmdClose_;
    QString shown_;
};

}  // namespace kovra
