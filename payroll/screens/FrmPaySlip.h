#pragma once
// "Pay Slip Entry": a run of one salary type over a period, saved with its
// lines and salary-payable postings; modify runs it again under the same
// numbers, delete removes it with its postings.

#include "PayrollScreens.h"
#include "ShownRecord.h"

class QLineEdit;

namespace kovra {

class FrmPaySlip : public payroll::MasterScreen {
    Q_OBJECT
public:
    explicit FrmPaySlip(QWidget* parent = nullptr);

    // Pay slips whose number starts with the search text, newest first.
    ListQuery GetQuery() override;

protected:
    void cmdAdd() override;
    void cmdModify() override;
    void cmdDelete() override;
    void cmdView() override;
    void cmdSave() override;
    void listPicked(int row) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool valid();
    void proposeNextPeriod();
    void fromDateEntered();
    void forgetTypedDates();

    QLineEdit *txtNo_, *txtSalType_, *medDate_, *medFromDate_, *medToDate_, *txtTotAmt_;
    int slipNo_ = 0;
    bool saving_ = false;
    bool fromTyped_ = false, toTyped_ = false;  // typed by the clerk since the window filled them
    ShownRecord shown_{this, QStringLiteral("Pay Slip")};  // the run picked, held for its change or deletion
};

}  // namespace kovra
