#pragma once
// The trade register windows: the bill-wise sales register ("SalesReport"),
// the item-wise sales, purchase and damage registers, the item-wise gross
// profit and the bill-wise purchase register, each run for its period.

#include "TradeRegisterWindow.h"

class QRadioButton;

namespace kovra {

// "SalesReport": options "8A", "8B", "All" (preset) and "Vat"; a key on an
// option moves to the From date.
class FrmSalesReport : public TradeRegisterWindow {
    Q_OBJECT
public:
    explicit FrmSalesReport(QWidget* parent = nullptr);
    void ShowReport() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRadioButton *optBill_, *optEst_, *optAll_, *optVat_;
};

// The item-wise sales windows: "All" (preset) and "Site1" to "Site3", which
// select what "All" selects (sales lines carry no site); a click on an
// option moves to the From date.
class ItemSalesWindow : public TradeRegisterWindow {
    Q_OBJECT
protected:
    ItemSalesWindow(const QString& name, const QString& caption, QWidget* parent);
};

// "SalesReport(ItemWise)".
class FrmSalesReportItemWise : public ItemSalesWindow {
    Q_OBJECT
public:
    explicit FrmSalesReportItemWise(QWidget* parent = nullptr);
    void ShowReport() override;
};

// "GP(ItemWise)".
class FrmSaleGP : public ItemSalesWindow {
    Q_OBJECT
public:
    explicit FrmSaleGP(QWidget* parent = nullptr);
    void ShowReport() override;
};

// "PurchaseReport".
class FrmPurchaseReport : public TradeRegisterWindow {
    Q_OBJECT
public:
    explicit FrmPurchaseReport(QWidget* parent = nullptr);
    void ShowReport() override;
};

// "PurchaseReport(ItemWise)": "ShowRealAmt" (Command3) runs the register with
// the tax added, while both boxes hold dates.
class FrmPurchaseReportItenWise : public TradeRegisterWindow {
    Q_OBJECT
public:
    explicit FrmPurchaseReportItenWise(QWidget* parent = nullptr);
    void ShowReport() override;
    void ShowRealAmt();
};

// "Damage Report(ItemWise)".
class FrmDamageReportItemWise : public TradeRegisterWindow {
    Q_OBJECT
public:
    explicit FrmDamageReportItemWise(QWidget* parent = nullptr);
    void ShowReport() override;
};

}  // namespace kovra
