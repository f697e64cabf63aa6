#pragma once
// The plan (package, kit) screen: price, dealer price, the two companies'
// shares, the total commission split over six sponsor levels by amount and
// rate, and the grid MsfSales of the items that make up the kit.

#include "NetworkScreen.h"
#include "PickedCode.h"

#include <array>

class QLineEdit;
class QTableWidget;

namespace kovra {

class CellTyping;

class FrmKitMst : public network::NetworkScreen {
    Q_OBJECT
public:
    // Columns of the item grid.
    enum Col {
        ColSlNo = 0, ColCode = 1, ColName = 2, ColRate = 3, ColQty = 4, ColGross = 5, ColDiscPct = 6, ColDiscAmt = 7,
        ColTaxPct = 8, ColTaxAmt = 9, ColBag = 10, ColNet = 11, ColItemCode = 12, ColSpare = 13
    };

    explicit FrmKitMst(QWidget* parent = nullptr);

    ListQuery GetQuery() override;
    // Fills the level rates, the balance (coloured) and the company total;
    // false, with the focus on the box concerned, when the plan cannot stand.
    bool CalcCommission();
    bool DuplicateName();
    bool Valid();
    // The amounts of one grid row, and the totals of all rows.
    void CalculateItemTotal(int row);
    void CalculateTotal();

    qint64 planCode() const { return planCode_; }

protected:
    void add() override;
    void modify() override;
    void remove() override;
    void save() override;
    void view() override;
    void picked(int row) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The plan type box as it stands, as Enter takes it: a name typed over
    // the pick is looked up, and one no plan type has opens the list (false).
    bool settlePlanType();
    void loadPlan();
    void pickItem(int row);
    // `types`: the key types into a cell (KeyTypes) rather than acting.
    void gridKey(int code, bool types, bool& handled);
    void nextRow();
    void emptyGrid();
    QString cell(int row, int col) const;
    void setCell(int row, int col, const QString& text);
    int currentRow() const;

    QLineEdit *txtName_, *txtKpCode_, *txtPrice_, *txtDlrPrice_, *txtPrdCompany_, *txtDstCompany_, *txtTotDivAmt_,
        *txtLevels_, *txtDivBal_, *txtTotCompany_;
    std::array<QLineEdit*, 6> txtLRate_{}, txtLAmt_{};
    QLineEdit *txtGross_, *txtTaxAmount_, *txtNetTotal_, *txtTotal_, *txtRountOff_, *txtType_;
    QTableWidget* msfSales_;

    qint64 planCode_ = 0;
    PickedCode planType_;  // the plan type picked for the box "Plan Type"
    int editedCol_ = -1;
    CellTyping* typing_ = nullptr;  // what the grid's cell held when the clerk began typing
};

}  // namespace kovra
