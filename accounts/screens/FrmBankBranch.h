#pragma once
// The branch screen: branches of the banks with their IFSC, address and the
// display name the member register shows ("SBI ( MAIN Branch )").

#include "BankScreen.h"
#include "PickedCode.h"

namespace kovra {

class FrmBankBranch : public BankScreen {
    Q_OBJECT
public:
    enum ListKind { BranchList = 1, BankList = 2 };

    explicit FrmBankBranch(QWidget* parent = nullptr);

    // The branch list or the bank list; the grid's current column decides
    // which field the typed text is looked for in.
    ListQuery GetQuery() override;

protected:
    void picked(int row) override;
    bool valid() override;
    bool duplicates() override;
    RowChange write(bool addNew) override;
    RowChange deleteRow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadBranch(qint64 code);
    void buildDisplayName();
    // The bank box as it stands, as Enter takes it: a name typed over the
    // pick is looked up (its short code with it); false when no bank has it.
    bool settleBank();
    bool ifscTaken();
    void openBankScreen();

    QLineEdit* txtName_;
    QLineEdit* txtBmCode_;
    QLineEdit* txtUsCd_;
    QLineEdit* txtIFSC_;
    QLineEdit* txtAddress_;
    QLineEdit* txtDispName_;
    PickedCode bank_;  // the bank of the branch being edited, picked for the box "Bank Name"
};

}  // namespace kovra
