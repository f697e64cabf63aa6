#pragma once
// "Sales Purchase Comparision" and "Sales Purchase Summery": purchases set
// beside sales of the same vehicle, and day by day the purchase lines beside
// the sales lines.

#include "PickList.h"
#include "PickedCode.h"
#include "TradeRegisterWindow.h"

class QLineEdit;

namespace kovra {

// Enter in the To date runs ShowReport (all parties) while TxtClient is
// blank, else ShowSalesAndPurchaseComparision for the client last picked;
// F1 in a date box opens the client list, and a pick runs the client's
// report at once.
class FrmSalesAndPurchaseComparison : public TradeRegisterWindow, public PickListHost {
    Q_OBJECT
public:
    explicit FrmSalesAndPurchaseComparison(QWidget* parent = nullptr);
    ListQuery GetQuery() override;
    void ShowReport() override;
    void ShowSalesAndPurchaseComparision();

    QLineEdit* txtClient() const { return txtClient_; }
    PickList* list() const { return fraList_; }
    QString clientCode() const { return client_.code().toString(); }

protected:
    void run() override;
    void listKey() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clientPicked(int row);

    QLineEdit* txtClient_;
    PickList* fraList_;
    // The client picked for the box: a name typed over it is the client it
    // names, and one that no client has opens the list.
    PickedCode client_;
};

class FrmSalesAndPurchaseSummary : public TradeRegisterWindow {
    Q_OBJECT
public:
    explicit FrmSalesAndPurchaseSummary(QWidget* parent = nullptr);
    void ShowReport() override;
};

}  // namespace kovra
