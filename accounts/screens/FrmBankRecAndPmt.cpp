/*
 * Runs the bank voucher screen on top of RecPayScreen, adding a read-only bank box above the grid.
 * bankCode_ holds the bank ledger in hand. It is chosen from the bank list, which then starts a
 * new voucher, or it is recovered from an opened posting in settleCounter. It feeds counterCode,
 * readyToSave, the ledger exclusions and the search scope, so nothing saves until a bank is set.
 * List kinds other than the bank list go to RecPayScreen.
 */
#include "FrmBankRecAndPmt.h"

#include "DataAccess.h"
#include "KeyHandling.h"
#include "LoginState.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>

namespace kovra {

namespace {

// The prefix of bank ledger codes, compared against the first three characters of Ac_Code.
const QString kBankHead = QStringLiteral("138");

QString ledgerName(const QString& code)
{
    return GetFieldValue(QStringLiteral("Ac_Code"), code, QStringLiteral("Ac_Mst"), QStringLiteral("Ac_Name")).toString();
}

}  // namespace

FrmBankRecAndPmt::FrmBankRecAndPmt(QWidget* parent)
    : RecPayScreen(voucher_tables::Bank, QStringLiteral("FrmBankRecAndPmt"), QStringLiteral("BANK ENTRY"),
                   QStringLiteral("MsfBP"), parent)
{
    auto* fraBank = new QGroupBox(QStringLiteral("BANK"), this);
    fraBank->setObjectName(QStringLiteral("FraBank"));
    txtBank_ = new QLineEdit(fraBank);
    txtBank_->setObjectName(QStringLiteral("TxtBank"));
    txtBank_->setReadOnly(true);
    auto* bankLayout = new QHBoxLayout(fraBank);
    bankLayout->addWidget(txtBank_);
    topArea_->insertWidget(0, fraBank);
    QWidget::setTabOrder(txtBank_, grid_);
    txtBank_->installEventFilter(this);
    lblClosingCaption_->setText(QStringLiteral("Balance "));
    load();
}

std::unique_ptr<VoucherRecord> FrmBankRecAndPmt::newRecord() { return std::make_unique<BankRecPay>(); }

FrmBankRecAndPmt* FrmBankRecAndPmt::drillIn(int trnNo, QWidget* parent)
{
    return drillInto<FrmBankRecAndPmt, BankRecPay>(trnNo, parent);
}

ListQuery FrmBankRecAndPmt::GetQuery()
{
    if (listKind_ != BankList)
        return RecPayScreen::GetQuery();
    SetListWidths(fraList_->grid(), {5000, 0});
    // The prefix is bound as a parameter. The code column has zero width and is read by listPicked
    // from column 1.
    return {QStringLiteral("SELECT Ac_Name AS \"Name of Head\", Ac_Code AS \"Code\" FROM Ac_Mst "
                           "WHERE substr(Ac_Code, 1, 3) = ? ORDER BY Ac_Name"),
            {kBankHead}};
}

// Names the cash account and the bank in hand to the base screen, so that neither is offered as
// the other side of a voucher.
QStringList FrmBankRecAndPmt::ledgerExclusions() const { return {CashAcCode, bankCode_}; }

SqlPart FrmBankRecAndPmt::searchScope() const
{
    // The bank code is bound twice, so a voucher matches with the bank on either its credit or its
    // debit side.
    return {QStringLiteral(" AND (Bp_CCode = ? OR Bp_DCode = ?)"), {bankCode_, bankCode_}};
}

void FrmBankRecAndPmt::afterAdd() { txtBank_->setText(ledgerName(bankCode_)); }

void FrmBankRecAndPmt::listPicked(int row)
{
    if (listKind_ != BankList) {
        RecPayScreen::listPicked(row);
        return;
    }
    txtBank_->setText(fraList_->cell(row, 0));
    bankCode_ = fraList_->cell(row, 1);
    // add() runs after bankCode_ is set, so the new voucher starts with this bank; afterAdd then
    // rewrites the box from Ac_Mst.
    add();
    hideList();
}

void FrmBankRecAndPmt::settleCounter()
{
    // A bank already in hand is kept. Otherwise the debit code is tried before the credit code.
    // For example, debit "13805" and credit "20011" give the bank "13805".
    if (!bankCode_.isEmpty())
        return;
    const AccTran& p = posting();
    if (p.TrnDCode.startsWith(kBankHead))
        bankCode_ = p.TrnDCode.trimmed();
    else if (p.TrnCCode.startsWith(kBankHead))
        bankCode_ = p.TrnCCode.trimmed();
    if (!bankCode_.isEmpty())
        txtBank_->setText(ledgerName(bankCode_));
}

QWidget* FrmBankRecAndPmt::upFromBillno() { return txtNar1_; }

QWidget* FrmBankRecAndPmt::firstFocus()
{
    // When drilling in, the base decides the first focus. Otherwise focus starts in the bank box,
    // whose focus opens the bank list.
    return DrillingREPM ? RecPayScreen::firstFocus() : txtBank_;
}

bool FrmBankRecAndPmt::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtBank_) {
        // The bank box only opens the bank list: on the focus, and on any key.
        if (event->type() == QEvent::FocusIn && !DrillingREPM
            && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            ShowList(BankList);
            return false;
        }
        // Every key except Tab opens the list and is consumed; Tab passes on, so the clerk can
        // leave the box.
        if (event->type() == QEvent::KeyPress && KeyCodeOf(static_cast<QKeyEvent*>(event)) != vk::Tab) {
            ShowList(BankList);
            return true;
        }
        return false;
    }
    return RecPayScreen::eventFilter(watched, event);
}

}  // namespace kovra
