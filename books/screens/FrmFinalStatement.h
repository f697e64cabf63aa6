#pragma once
// The three final statement windows: the trading account, the profit and
// loss account and the balance sheet. The date step (the balance sheet's
// with its period step above) runs the statement into the grid; Esc in the
// grid empties its first row and goes back to the To date. "&Show" builds
// the statement when none is shown and otherwise prints it through the
// workstation's rows of "Rep_PandL"; "&Print" writes "RptTrial.txt"; the
// hidden "&Export To Excel" fills the cash book's workbook.
//
// A run is refused while one runs (ReportBusy, cleared on every path).

#include "BookReportScreen.h"

class QGroupBox;
class QRadioButton;

namespace kovra::books {

class FrmFinalStatement : public BookReportScreen {
    Q_OBJECT
public:
    // The result face with the caption: the caption start, the From date,
    // " To " and the To date.
    void ShowTrading();
    // "&Show": builds the statement when none is shown, else the report.
    void showReport();
    // "&Print": "RptTrial.txt" in the report viewer.
    void printReport();
    // "&Export To Excel": the workbook, then opened.
    void exportReport();

protected:
    FrmFinalStatement(const QString& name, const QString& title, const QString& gridName, const QString& captionStart,
                      QWidget* parent);
    QString captionTitle() const override { return captionStart_; }
    void fromDateEsc() override { close(); }
    int resultFocusColumn() const override { return 0; }
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Builds the statement the window would build from its date boxes now.
    virtual void buildFromDates() { toDateEnter(); }

private:
    QString captionStart_;
};

class FrmRepTrading : public FrmFinalStatement {
    Q_OBJECT
public:
    explicit FrmRepTrading(QWidget* parent = nullptr);

protected:
    void compute(const QDate& from, const QDate& to) override;
};

class FrmRepProfitLoss : public FrmFinalStatement {
    Q_OBJECT
public:
    explicit FrmRepProfitLoss(QWidget* parent = nullptr);

protected:
    void compute(const QDate& from, const QDate& to) override;
};

class FrmRepBalanceSheet : public FrmFinalStatement {
    Q_OBJECT
public:
    explicit FrmRepBalanceSheet(QWidget* parent = nullptr);

protected:
    void compute(const QDate& from, const QDate& to) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void buildFromDates() override;

private:
    // The balance sheet as on the From date.
    void runAsOn();
    void showDates(bool toDateToo);

    QGroupBox* fraPeriod_;
    QRadioButton* optAsOnDate_;
    QRadioButton* optPeriodical_;
    bool asOn_ = true;
};

}  // namespace kovra::books
