/*
 * Builds the trade register windows on TradeRegisterWindow. Each constructor adds its options or
 * buttons and the hidden VAT buttons, then calls finish with the From date box. Each ShowReport
 * reads the period and passes a register writer to showReport or showPeriodReport. FrmSalesReport
 * turns its checked option into a SalesBook, and its event filter sends any key but Esc on an
 * option to the From date. The item-wise sales windows share ItemSalesWindow's options, and the
 * item-wise purchase window adds a button for the real amounts.
 */
#include "FrmTradeRegisters.h"

#include "Database.h"
#include "FormStyle.h"
#include "KeyHandling.h"
#include "TradeRegisters.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kovra {

// ---------------- FrmSalesReport ----------------

FrmSalesReport::FrmSalesReport(QWidget* parent)
    : TradeRegisterWindow(QStringLiteral("FrmSalesReport"), QStringLiteral("SalesReport"), parent)
{
    // The third argument true presets "All"; with none of Bill, Est or Vat checked, ShowReport
    // falls to SalesBook::All.
    optBill_ = addOption("OptBill", QStringLiteral("8A"));
    optEst_ = addOption("OptEst", QStringLiteral("8B"));
    optAll_ = addOption("OptAll", QStringLiteral("All"), true);
    optVat_ = addOption("OptVat", QStringLiteral("Vat"));
    // The shop options have no register of their own; they stay hidden.
    for (const char* site : {"OptSite1", "OptSite2", "OptSite3"}) {
        // mid(3) drops the leading "Opt", so "OptSite1" is captioned "Site1".
        QRadioButton* o = addOption(site, QString::fromLatin1(site).mid(3));
        o->hide();
        connect(o, &QRadioButton::clicked, this, &FrmSalesReport::backToFrom);
    }
    // Only the four visible options get the key filter, since the site options stay hidden.
    for (QRadioButton* o : {optBill_, optEst_, optAll_, optVat_})
        o->installEventFilter(this);
    addHiddenVatButtons(false);  // no VAT report here
    finish(medFromDate());
}

bool FrmSalesReport::eventFilter(QObject* watched, QEvent* event)
{
    auto* option = qobject_cast<QRadioButton*>(watched);
    // Only key presses on a radio button are taken here; Esc goes on to the base filter so the
    // cancel button still answers it.
    if (option && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) {
        // Any key but Esc (the cancel button's) on an option goes on to the
        // From date; a blank still chooses the option.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space)
            option->setChecked(true);
        backToFrom();
        // Returning true consumes the key, so it never reaches the option's own handling, such as
        // arrows moving between options.
        return true;
    }
    return TradeRegisterWindow::eventFilter(watched, event);
}

void FrmSalesReport::ShowReport()
{
    QDate from, to;
    period(from, to);
    // The options are tested in order Bill, Est, Vat; for example, with "Vat" checked the book is
    // SalesBook::Vat, and with "All" checked it is SalesBook::All.
    const SalesBook book = optBill_->isChecked()  ? SalesBook::A8
                           : optEst_->isChecked() ? SalesBook::B8
                           : optVat_->isChecked() ? SalesBook::Vat
                                                  : SalesBook::All;
    // The lambda reads from, to and book by reference, so they must outlive the call to
    // showReport, which they do as locals of this method.
    showReport([&] { WriteSalesRegister(Cn(), from, to, book); });
}

// ---------------- item-wise sales windows ----------------

ItemSalesWindow::ItemSalesWindow(const QString& name, const QString& caption, QWidget* parent)
    : TradeRegisterWindow(name, caption, parent)
{
    addOption("OptAll", QStringLiteral("All"), true);
    addOption("OptSite1", QStringLiteral("Site1"));
    addOption("OptSite2", QStringLiteral("Site2"));
    addOption("OptSite3", QStringLiteral("Site3"));
    // Every radio button child found at this point gets the click link, so a click on any option
    // moves to the From date.
    for (QRadioButton* o : findChildren<QRadioButton*>())
        connect(o, &QRadioButton::clicked, this, &ItemSalesWindow::backToFrom);
    addHiddenVatButtons(true);
    finish(medFromDate());
}

FrmSalesReportItemWise::FrmSalesReportItemWise(QWidget* parent)
    : ItemSalesWindow(QStringLiteral("FrmSalesReportItemWise"), QStringLiteral("SalesReport(ItemWise)"), parent)
{
}

void FrmSalesReportItemWise::ShowReport()
{
    showPeriodReport(&WriteItemSalesRegister);
}

FrmSaleGP::FrmSaleGP(QWidget* parent) : ItemSalesWindow(QStringLiteral("FrmSaleGP"), QStringLiteral("GP(ItemWise)"), parent)
{
}

void FrmSaleGP::ShowReport()
{
    showPeriodReport(&WriteSalesGrossProfit);
}

// ---------------- purchase and damage windows ----------------

FrmPurchaseReport::FrmPurchaseReport(QWidget* parent)
    : TradeRegisterWindow(QStringLiteral("FrmPurchaseReport"), QStringLiteral("PurchaseReport"), parent)
{
    addHiddenVatButtons(false);  // no VAT report here
    finish(medFromDate());
}

void FrmPurchaseReport::ShowReport()
{
    showPeriodReport(&WritePurchaseRegister);
}

FrmPurchaseReportItenWise::FrmPurchaseReportItenWise(QWidget* parent)
    : TradeRegisterWindow(QStringLiteral("FrmPurchaseReportItenWise"), QStringLiteral("PurchaseReport(ItemWise)"), parent)
{
    QPushButton* realAmt = addButton("Command3", QStringLiteral("ShowRealAmt"));
    // The button is sized in twips, 1215 by 495, converted to pixels.
    realAmt->setMinimumSize(twipsToPixels(1215), twipsToPixels(495));
    connect(realAmt, &QPushButton::clicked, this, &FrmPurchaseReportItenWise::ShowRealAmt);
    addHiddenVatButtons(true);
    finish(medFromDate());
}

void FrmPurchaseReportItenWise::ShowReport()
{
    showPeriodReport(&WriteItemPurchaseRegister);
}

void FrmPurchaseReportItenWise::ShowRealAmt()
{
    QDate from, to;
    if (!period(from, to))
        return;  // as Enter: nothing until both boxes hold dates
    showReport([&] { WritePurchaseRealAmounts(Cn(), from, to); });
}

FrmDamageReportItemWise::FrmDamageReportItemWise(QWidget* parent)
    : TradeRegisterWindow(QStringLiteral("FrmDamageReportItemWise"), QStringLiteral("Damage Report(ItemWise)"), parent)
{
    addHiddenVatButtons(true);
    finish(medFromDate());
}

void FrmDamageReportItemWise::ShowReport()
{
    showPeriodReport(&WriteItemDamageRegister);
}

}  // namespace kovra
