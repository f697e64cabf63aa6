#pragma once
// "Item Damage": goods written off as damaged, entered in the shape of a
// bill. A header (damage number, date, series "E" or "B", client, place),
// the line grid MsfDamage typed through the bill-grid engine, and a footer of
// totals worked out by the damage arithmetic. Save writes the entry in one
// transaction (SaveDamageEntry), posts nothing, and then prints the damage
// note or, for a modified "B" entry, the text tax invoice.

#include "BillScreen.h"
#include "Damage.h"
#include "DamageText.h"

class QLineEdit;
class QTableWidget;

namespace kovra {

class BillGrid;

class FrmDamage : public BillScreen {
    Q_OBJECT
public:
    explicit FrmDamage(QWidget* parent = nullptr);
    ~FrmDamage() override;

    // Columns of MsfDamage.
    enum Column {
        ColSlNo = 0, ColItemName, ColRate, ColQty, ColTaxPer, ColDisPer, ColDisAmt, ColGross, ColTaxAmt, ColTotal,
        ColItCd, ColUCode, ColSpare
    };
    static constexpr int GridRows = 100;

    ListQuery GetQuery() override;
    // The next number of a damage series ("E" or "B"): a proposal here; the
    // save draws the number it stores under the lock.
    qint64 GetNextDmgNo(const QString& series) const;

    // The arithmetic as the boxes and the grid hold it.
    void CalculateItemTotal(int row);
    void CalculateTotal();
    void CalculateNetTotal() override;
    // Rate, discount percent and tax percent of the current row from the item.
    void GetItem(int itmCode);
    // Only the tax percent of the current row, from its item.
    void GetItemTax(int itmCode);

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
    bool boxKey(QLineEdit* box, int keyCode, QKeyEvent* event) override;
    // An "E" entry looks its items up without tax.
    bool savedTaxFree() const override;

private:
    void gridKey(int keyCode);
    void openItemList();
    // Opens the entry LoadedRefNo, held as it is stored, and shows it.
    void GetRecord();
    void showRecord();
    void deleteEntry();
    // The saved entry as the print-outs read it, before the boxes are emptied.
    DamagePrint printed() const;
    void print(bool modified);

    BillGrid* grid_;
    QTableWidget* MsfDamage;
    Damage record_;
    // The entry picked for Modify or Delete, held as it was stored.
    ShownRecord shown_{this, QStringLiteral("Bill")};
};

}  // namespace kovra
