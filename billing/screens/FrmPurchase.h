#pragma once
// "Item Purchase": the purchase bill screen. A header (supplier, site,
// vehicle, bill number, book letter, date), the line grid MsfPurchase typed
// through the bill-grid engine, and a footer of totals, discount, unloading
// charge, other addition, down payment and the accounts to pay from and book
// to. Save writes the bill, the items' purchase prices and the postings in
// one transaction (SavePurchaseBill), then starts a new bill.

#include "BillScreen.h"
#include "Purchase.h"
#include "PurchaseBill.h"
#include "PurchaseBillPrint.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace kovra {

class BillGrid;

class FrmPurchase : public BillScreen {
    Q_OBJECT
public:
    explicit FrmPurchase(QWidget* parent = nullptr);
    ~FrmPurchase() override;

    // Columns of MsfPurchase.
    enum Column {
        ColSlNo = 0, ColItemName, ColRate, ColQty, ColTaxPer, ColDisPer, ColDisAmt, ColGross, ColTaxAmt, ColTotal,
        ColItCd, ColUCode, ColLast
    };
    static constexpr int GridRows = 100;

    ListQuery GetQuery() override;

    // The arithmetic as the boxes and the grid hold it.
    void CalculateItemTotal(int row);
    void CalculateTotal();
    void CalculateNetTotal() override;

    // The two text bills; nothing on the screen calls them.
    void CreateBill();
    void CreatePreprint();

    // The supplier chosen from the list or loaded with a bill, and the bill's accounts.
    QString ClientAcCode;
    QString ClientAdd1, ClientAdd2, ClientCity, ClientDistrict;
    QString PurchasedForAcCode;
    QString NextBillNo;
    int LoadedRefNo = 0;
    Decimal NetAmount;
    Decimal TotalQty;

protected:
    void add() override;
    void modify() override;
    void remove() override;
    void save() override;
    // Shows the narration frame over the grid and focuses its box.
    void showNarration();
    void listPicked(int row) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool boxKey(QLineEdit* box, int keyCode, QKeyEvent* event) override;
    void gridKey(int keyCode);
    void insertItem();
    void openItemList();
    void openBoxList(PurchaseList kind);
    void fillLine(int row, int itmCode);
    void GetRecord();
    void clearCodes();
    void clearBill();
    void startAdd();
    void modifyOrDelete(const QString& mode, QPushButton* button);
    void writeText(PurchasePrint layout);
    // The bill as the window shows it, for the save.
    PurchaseBillInput typedBill() const;
    QString proposal() const;
    // A box whose code comes from a pick, taken as it stands (on Enter and
    // at Save): its code follows the name typed over the pick; a name that
    // names no entry opens the box's list and gives false.
    bool settlePick(PickedCode& pick, PurchaseList list);
    bool settlePicks();
    // SelSiteCode, PurchasePayAcCode and PurchasedForAcCode as their picks left them.
    void codesFromPicks();

    BillGrid* grid_;
    QTableWidget* MsfPurchase;
    QGroupBox* FraNarr;
    QLabel* LblClient;
    Purchase record_;
    bool NarrationAsked = false;
    PickedCode site_, payAccount_, purchasedFor_;
};

}  // namespace kovra
