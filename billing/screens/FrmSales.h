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

    // The client chosen from the list or loaded with a bill.
    QString ClientAcCode;
    int ClientCode = 0;
    QString ClientAdd1, ClientAdd2, ClientCity, ClientDistrict, ClientState;
    QDate BalanceDate;
    int LoadedRefNo = 0;
    QString BillNoToSave, LoadedPFlag;
    int Staff1Code = 0, Staff2Code = 0;
    QString Staff1AcCode, Staff2AcCode;

    // After a save: the printed bill and estimate come with the bill layouts.
    virtual void createWindowsBill() {}
    virtual void createWindowsEstimate() {}

protected:
    void add() override;
    void modify() override;
    void remove() override;
    void save() override;
    void view() override;
    void listPicked(int row) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool boxKey(QLineEdit* box, int keyCode, QKeyEvent* event) override;
    void gridKey(int keyCode);
    void stockCheck();
    void openItemList(bool byEnter);
    void openClientList();
    void modifyOrDelete(const QString& mode, QPushButton* button);
    void fillLine(int row, int itmCode, const QString& listedName);
    void showPreviousRate(int row, int itmCode);
    void GetRecord();
    void deleteBill();
    void clearClient();
    // The address fields of ClientAcCode from the client master.
    ClientAddress readClientAddress();
    void roundOff();
    void clearBill();
    QString nextBNumber() const;

    BillGrid* grid_;
    QTableWidget* MsfSales;
    Sales record_;
};

}  // namespace kovra
