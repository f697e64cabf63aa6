#pragma once
// "Graph View": the purchase rates of a date range, day by day or as monthly
// averages, written into a workbook with a chart and shown in the chart
// viewer. Enter in the "To Date" box runs the chosen view; Esc closes.

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kovra {

class FrmGraph : public QWidget {
    Q_OBJECT
public:
    explicit FrmGraph(QWidget* parent = nullptr);

    // Reads the rates of the range and writes and shows the chosen view;
    // false when the dates are not valid or a step failed (reported).
    bool showRates();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLineEdit* medFromDate_;
    QLineEdit* medToDate_;
    QRadioButton* optDateWise_;
    QRadioButton* optMonthWise_;
    QLabel* lblProcess_;
    QPushButton* command1_;
};

}  // namespace kovra
