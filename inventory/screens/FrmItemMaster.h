#pragma once
// The item screen "ITEM MAINTENANCE": adds, modifies and deletes items, lists
// them with their stock value, and recomputes the stored purchase totals.

#include "BankScreen.h"
#include "ItemMaster.h"
#include "PickedCode.h"

namespace kovra {

class FrmItemMaster : public BankScreen {
    Q_OBJECT
public:
    enum ListKind { Items = 1, Categories = 2, Accounts = 3, Units = 4 };

    explicit FrmItemMaster(QWidget* parent = nullptr);

    ListQuery GetQuery() override;
    // Loads the item whose code the record holds into the boxes (not the
    // name), and the current name of its category.
    void GetItmRecord();

protected:
    void picked(int row) override;
    bool hasPick() const override { return item_.ItmCode != 0; }
    void forgetPick() override { item_.ItmCode = 0; }
    // The list hidden, the focus to the box a pick from it leads to.
    void goOnFromList();
    bool valid() override;
    bool duplicates() override { return false; }
    RowChange write(bool addNew) override;
    RowChange deleteRow() override;
    DeleteOn deleteOn() const override { return DeleteOn::Save; }
    // After a deletion the boxes are emptied and the mode stays "D".
    void afterDelete() override;
    // After an added item: the boxes emptied, "Y" in MNSTK, no code proposed until Add.
    void nextNew() override;
    void add() override;
    void view() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void proposeCode();
    // The category box as it stands, as Enter takes it: a name typed over
    // the pick is looked up, and one no category has opens the list (false).
    bool settleCategory();
    bool specialKey(QObject* watched, int code);
    void updateStock();
    void updatePurchaseTotals();
    // "&Print BarCode": the item's labels to the label printer (KotPrinter), then Save.
    void printBarCodes();

    QLineEdit *txtUsCd_, *txtItemName_, *txtPrhRate_, *txtRate_, *txtTax_, *txtUnit_, *txtEol_, *txtEoq_,
        *txtPrhDis_, *txtSlsDis_, *txtCategory_, *txtOpStk_, *txtCurStk_, *txtBCodeNo_, *txtMnstk_, *txtAcName_;
    // The category picked for the box beside it; none files the item under "ALL ITEMS".
    PickedCode category_;
    ItemMaster item_;
};

}  // namespace kovra
