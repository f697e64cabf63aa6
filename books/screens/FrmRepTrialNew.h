#pragma once
// The trial balance window: the date step only; Enter in the To date runs
// the trial balance of the period into the grid, and Enter or a double click
// on a line opens that head's ledger with narration for the same period in
// a window of its own. The four buttons at the foot print the trial balance
// ledger-wise or group-wise, in full or net of the heads that carry no
// balance; the text print "RptTrial.txt" is behind the hidden "&Print".

#include "BookReportScreen.h"
#include "TrialReport.h"

namespace kovra::books {

class FrmRepTrialNew : public BookReportScreen {
    Q_OBJECT
public:
    explicit FrmRepTrialNew(QWidget* parent = nullptr);

    // Enter in the From date is being handled.
    bool DateEnterBusy = false;
    // The caption of the last result, trimmed (the title of the text print).
    QString ReportCaption;
    // The last ledger window the drill opened (for the caller and tests).
    QWidget* lastLedger() const { return lastLedger_; }

    // One of the four reports of the grid (after a run when none has been made).
    void showReport(TrialOutput output);
    // "RptTrial.txt" in the report viewer.
    void printReport();

protected:
    void compute(const QDate& from, const QDate& to) override;
    QString captionTitle() const override { return QStringLiteral("TRIAL BALANCE AS ON  "); }
    void lineAction(qint64 refNo) override;
    void fromDateEsc() override;
    int resultFocusColumn() const override { return 2; }
    void toDateEnter() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowTrialBalance();
    QDate from_, to_;
    QWidget* lastLedger_ = nullptr;
};

}  // namespace kovra::books
