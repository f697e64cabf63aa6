#pragma once
// "Quotation Works Entry": work at an agreed price for a party, posted as
// payable to the party's ledger; the party, type of work and site come from
// pick lists (F1).

#include "PayrollScreens.h"
#include "ShownRecord.h"

class QLineEdit;

namespace kovra {

class FrmQtn : public payroll::MasterScreen {
    Q_OBJECT
public:
    explicit FrmQtn(QWidget* parent = nullptr);

    // The list of the current state: 1 entries, 2 ledger heads, 3 types of
    // work already used, 4 sites.
    ListQuery GetQuery() override;

protected:
    void cmdAdd() override;
    void cmdModify() override;
    void cmdDelete() override;
    void cmdView() override;
    void cmdSave() override;
    void listPicked(int row) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool valid();
    void getDetails();
    void showList(int state);

    QLineEdit *txtNo_, *txtAccCode_, *medDate_, *txtTypeOfWork_, *txtSite_, *txtAmt_, *txtNarr_;
    int site_ = 0, listState_ = 1;
    QString accCode_;
    bool saving_ = false;
    ShownRecord shown_{this, QStringLiteral("Quotation")};  // the entry picked, held for its change or deletion
};

}  // namespace kovra
