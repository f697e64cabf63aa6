#pragma once
// The chart viewer ("Report Viewer"): shows the workbook named by ChartFile
// when it loads, its chart drawn in the program beside the sheet's cells,
// and opens the workbook itself in the desktop's spreadsheet program.

#include "Chart.h"

#include <QWidget>

class QPushButton;
class QTableWidget;

namespace kovra {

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
