#pragma once
// "Transaction Deletion": deletes in one go the postings of a ledger picked
// from the list, within a date range, on either or one side and within
// amount bounds, together with their cash vouchers, journals and global
// entries (see TranDeletion.h).

#include "Acc.h"
#include "PickList.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace kovra {

class FrmDeleteTran : public QWidget, public PickListHost {
    Q_OBJECT
public:
    static constexpr int LedgerList = 5;

    explicit FrmDeleteTran(QWidget* parent = nullptr);

    ListQuery GetQuery() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void chooseLedger();
    void picked(int row);
    void confirm();

    QLineEdit* txtLdgrName_;
    QLineEdit* txtLdgrDisp_;
    QLineEdit* medSrhFrom_;
    QLineEdit* medSrhDate_;
    QRadioButton* optDebit_;
    QRadioButton* optCredit_;
    QLineEdit* txtAmtFrom_;
    QLineEdit* txtAmtTo_;
    QLabel* lblRec_;
    PickList* fraList_;

    int listKind_ = LedgerList;
    Acc ledger_;  // the chosen ledger's code in AcCode
};

}  // namespace kovra
