#pragma once
// "Item Sales": the sales bill screen. A header (bill number, date, type,
// client, place, tax number), the line grid MsfSales typed through the
// bill-grid engine, and a footer of totals and charges worked out by the
// sales arithmetic. Save writes the bill, its filler lines and its posting in
// one transaction (SaveSalesBill), then starts a new bill.

#include "BillScreen.h"
#include "Sales.h"
#include "SalesBill.h"


class QLineEdit;
class QTableWidget;

namespace kovra {

class BillGrid;

class FrmSales : public BillScreen {
    Q_OBJECT
public:
    explicit FrmSales(QWidget* parent = nullptr);
    ~FrmSales() override;

    // Columns of MsfSales.
    enum Column {
        ColSlNo = 0, ColItemCode, ColItemName, ColRate, ColBag, ColQty, ColTaxPer, ColDisPer, ColDisAmt,
        ColGross, ColTaxAmt, ColTotal, ColItCd, ColUCode
    };
    static constexpr int GridRows = 100;

    ListQuery GetQuery() override;

    // The arithmetic as the boxes and the grid hold it.
    void CalculateItemTotal(int row);
    void CalculateTotal();
    void CalculateNetTotal();

    // After a save: the printed bill and estimate come with the bill layouts.
    virtual void createWindowsBill() {}
    virtual void createWindowsEstimate() {}

protected:
    void add() override;
    void modify() override;
    void remove() override;
    void save() override;
    void view() override;
    void clearDocument() override;
    void listPicked(int row) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QStringList colouredBoxes() const override;
    void boxFocus(QLineEdit* box) override;
    bool boxKey(QLineEdit* box, int keyCode, QKeyEvent* event) override;

private:
    void gridKey(int keyCode);
    void stockCheck();
    void openItemList(bool byEnter);
    void fillLine(int row, int itmCode, const QString& listedName);
    void showPreviousRate(int row, int itmCode);
    void GetRecord();
    void deleteBill();
    QString nextBNumber() const;

    BillGrid* grid_;
    QTableWidget* MsfSales;
    Sales record_;
};

}  // namespace kovra
