#pragma once
// The bank voucher screen "BANK ENTRY": the cash voucher screen with the cash
// account replaced by a bank account chosen on the screen (head 138), kept in
// "BankRecPay_Trn" with its posting of the kinds "C" and "BRPM". A payment is
// never refused for the bank's balance.

#include "RecPayScreen.h"

class QLineEdit;

namespace kovra {

class FrmBankRecAndPmt : public RecPayScreen {
    Q_OBJECT
public:
    // The bank list (kind 2): every account of head 138.
    static constexpr int BankList = 2;

    explicit FrmBankRecAndPmt(QWidget* parent = nullptr);

    // As FrmRecAndPmt::drillIn, for a posting of kind "BRPM". The bank in
    // hand is taken from the voucher when it is opened.
    static FrmBankRecAndPmt* drillIn(int trnNo, QWidget* parent = nullptr);

    ListQuery GetQuery() override;

protected:
    QString counterCode() const override { return bankCode_; }
    std::unique_ptr<VoucherRecord> newRecord() override;
    bool readyToSave() override { return !bankCode_.isEmpty(); }
    void settleCounter() override;
    QString saveDateMessage() const override { return QStringLiteral("Incorrect Date"); }
    QString deleteActivity() const override { return QStringLiteral("BankRec and Pmt Entry"); }
    bool checksBalance() const override { return false; }
    QStringList ledgerExclusions() const override;
    SqlPart searchScope() const override;
    void afterAdd() override;
    void listPicked(int row) override;
    QWidget* upFromBillno() override;
    QWidget* firstFocus() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* txtBank_;
    QString bankCode_;  // the bank in hand: kept by Add, Save, Modify and Delete
};

}  // namespace kovra
