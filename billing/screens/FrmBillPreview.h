#pragma once
// The bill registers: "SALES BILL PREVIEW" (frmBillPreviewSalesBill) and
// "PURCHASE BILL PREVIEW" (frmBillPreviewPurchaseBill). The bills of a date
// range in the grid MsfSales with the total of their nets; Enter on a row
// reprints that bill in the report viewer; on the sales register a double
// click switches the bill's status between "Y" and "N". No menu opens them;
// they are registered by name.

#include "BillRegister.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace kovra {

class BillRegisterModel;

class FrmBillPreview : public QWidget {
    Q_OBJECT
public:
    explicit FrmBillPreview(BillRegisterKind kind, QWidget* parent = nullptr);
    ~FrmBillPreview() override;

    BillRegisterKind kind() const { return kind_; }
    const BillRegisterList& list() const;

    // Lists the bills of the date boxes' range in the chosen order.
    void DisplaySales();
    // Reprints the bill of the grid's current row.
    void CreateBill();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void switchStatus();
    // The bills whose status switch had no sure answer (the line to the
    // server cut, the change perhaps stored) read back and shown as stored.
    // True when the bill of grid row `row` was among them, or none could be
    // read (the clerk was told why): the action on it waits for the clerk
    // to see the status as stored.
    bool readBackUnsure(int row);

    BillRegisterKind kind_;
    QRadioButton* OptBillNo;
    QRadioButton* OptGuest;
    QLineEdit* MedFromDate;
    QLineEdit* MedToDate;
    QTableView* MsfSales;
    BillRegisterModel* model_;
    QLineEdit* TxtNetTotal;
    QLineEdit* TxtNetTax;
    QPushButton* CmdPrint;
    QPushButton* Command1;
    QList<int> unsure_;  // reference numbers of bills shown with status "?"
};

}  // namespace kovra
