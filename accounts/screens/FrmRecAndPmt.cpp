/*
 * Binds the shared receipt-and-payment screen to cash: the Cash voucher tables, CashAcCode as the
 * counter account, Recpay records, and a drill-in built by the shared drillInto template.
 */
#include "FrmRecAndPmt.h"

#include "LoginState.h"

namespace kovra {

FrmRecAndPmt::FrmRecAndPmt(QWidget* parent)
    : RecPayScreen(voucher_tables::Cash, QStringLiteral("FrmRecAndPmt"), QStringLiteral("CASH ENTRY"),
                   QStringLiteral("MsfRP"), parent)
{
    load();
}

QString FrmRecAndPmt::counterCode() const { return CashAcCode; }

std::unique_ptr<VoucherRecord> FrmRecAndPmt::newRecord() { return std::make_unique<Recpay>(); }

FrmRecAndPmt* FrmRecAndPmt::drillIn(int trnNo, QWidget* parent)
{
    return drillInto<FrmRecAndPmt, Recpay>(trnNo, parent);
}

}  // namespace kovra
