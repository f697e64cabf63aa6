#pragma once
// The receipts and payments window: "&Summary" or "&Detailed" and the
// period; Enter in the To date runs the account into the grid, Enter or a
// double click on a line opens that head's ledger with narration for the
// same period in a window of its own. "&Show" prints the account through
// the workstation's rows of "Rep_Ledger"; the hidden "&Print" writes
// "RptTrial.txt" through the balance statements' two-amount print.

#include "BookReportScreen.h"

class QGroupBox;
class QRadioButton;

namespace kovra::books {

class FrmRepTrial : public BookReportScreen {
    Q_OBJECT
public:
    explicit FrmRepTrial(QWidget* parent = nullptr);

    // The caption of the last result, trimmed (the title of the text print).
    QString ReportCaption;
    // The last ledger window a line opened (for the caller and tests).
    QWidget* lastLedger() const { return lastLedger_; }

    // The result face with its caption.
    void ShowTrialBalance();
    // "&Show" (after a run when none has been made).
    void showReport();
    // "&Print": "RptTrial.txt" in the report viewer.
    void printReport();

protected:
    void compute(const QDate& from, const QDate& to) override;
    QString captionTitle() const override;
    void lineAction(qint64 refNo) override;
    void fromDateEsc() override;
    int resultFocusColumn() const override { return 2; }
    void toDateEnter() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGroupBox* fraPeriod_;
    QRadioButton* optAsOnDate_;
    QRadioButton* optPeriodical_;
    QDate from_, to_;
    QWidget* lastLedger_ = nullptr;
};

}  // namespace kovra::books
