#pragma once
// The cash voucher screen "CASH ENTRY": one cash receipt or payment at a
// time against the cash account CashAcCode, kept in "RecPay_Trn" with its
// posting of the kinds "C" and "RCPM".

#include "RecPayScreen.h"

namespace kovra {

class FrmRecAndPmt : public RecPayScreen {
    Q_OBJECT
public:
    explicit FrmRecAndPmt(QWidget* parent = nullptr);

    // The books' drill-down: a new instance on the voucher numbered trnNo
    // (a posting's Trn_TrnNo of kind "RCPM"), its browse row 1 filled and
    // DrillingREPM set; Enter on the row opens the voucher, Save modifies it
    // and closes the instance. nullptr when there is no such voucher. The
    // caller shows the instance (and owns it until then).
    static FrmRecAndPmt* drillIn(int trnNo, QWidget* parent = nullptr);

protected:
    QString counterCode() const override;
    std::unique_ptr<VoucherRecord> newRecord() override;
    QString saveDateMessage() const override { return QStringLiteral("Icorrect Date"); }
    QString deleteActivity() const override { return QStringLiteral("Rec and Pmt Entry"); }
    bool checksBalance() const override { return true; }
};

}  // namespace kovra
