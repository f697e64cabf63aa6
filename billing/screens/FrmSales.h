#pragma once
// "Item Sales": the sales bill screen. A header (bill number, date, type,
// client, place, tax number), the line grid MsfSales typed through the
// bill-grid engine, and a footer of totals and charges worked out by the
// sales arithmetic. Save writes the bill, its filler lines and its posting in
// one transaction (SaveSalesBill), then starts a new bill.

#include "BillScreen.h"
#include "Sales.h"
#include "SalesBill.h"
#include "ReportValues.h"
#include "SalesBillText.h"
#include "ShownRecord.h"


class QLabel;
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
    void CalculateNetTotal() override;

    // After a save: the saved bill in its own preview window (tax or retail
    // invoice, or estimate); the screen goes on at once. Closing the preview
    // removes the filler lines of the printed form.
    virtual void createWindowsBill();
    virtual void createWindowsEstimate();
    // The letterhead of a layout: company name, address lines, phone and heading.
    void ShowReportDetails(const QString& layoutName, report::ReportValues& values, const QString& heading);
    // The bill on the screen as fixed-width text: the tax invoice "Sales.txt"
    // in the report viewer, and the estimate "esti.txt" handed to the program
    // of the setting "SalesBillCommand" (or the viewer when there is none).
    void CreateBill();
    void CreateEstimate();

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

private:
    void gridKey(int keyCode);
    void stockCheck();
    void openItemList(bool byEnter);
    void fillLine(int row, int itmCode, const QString& listedName);
    // The client's last rate for the item picked, in LblPrevRate (empty
    // when the client has bought it on no bill).
    void showPreviousRate(int itmCode);
    // An estimate ("S") looks its items up without tax.
    bool savedTaxFree() const override;
    // Opens the bill LoadedRefNo, held as it is stored, and shows it.
    void GetRecord();
    void showRecord();
    // In Modify or Delete, the Bill No box typed over the number of the bill
    // loaded: the window says so in its words, the focus on the box; true then.
    bool billNoNamesAnother();
    void deleteBill();
    QString nextBNumber() const;
    std::vector<sales::TextBillLine> textLines() const;

    BillGrid* grid_;
    QTableWidget* MsfSales;
    QLabel* LblPrevRate;  // the client's last rate for the item just picked
    Sales record_;
    // The bill opened, held through one place; its key box is the Bill No.
    ShownRecord shown_{this, QStringLiteral("Bill")};
};

}  // namespace kovra
