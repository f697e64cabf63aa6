#pragma once
// The employee screen: add, modify, delete and list employees. Each save
// goes through Employee, which keeps the employee's ledger head with it; a
// delete removes the head, its balances row and the employee together when
// the chart allows the head to go.

#include "PayrollScreens.h"
#include "ShownRecord.h"

class QLineEdit;

namespace kovra {

class FrmEmpMstNew : public payroll::MasterScreen {
    Q_OBJECT
public:
    explicit FrmEmpMstNew(QWidget* parent = nullptr);

    // Employees, designations or sections (list kinds 1, 2, 3) starting with the search text.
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
    void clearBoxes();
    void showList(int kind);
    void getDetails();
    void deleteEmployee();
    bool valid();
    // A one-letter box's keys: true when the key was taken.
    bool letterKey(QLineEdit* box, int keyCode, int keyAscii);
    void defaults();

    QLineEdit *txtName_, *txtBasic_, *txtWph_, *txtSalType_, *txtOpSal_, *txtCrDr_, *txtDsgCode_, *txtSecCode_,
        *txtActive_;
    int listKind_ = 1;
    int dsgCode_ = 0, secCode_ = 0;
    QString accCode_;
    // The opening as the opened employee showed it: a save that leaves it so
    // keeps the salary balance the payments carry in the employee's row.
    Decimal loadedOpSal_;
    QString loadedCrDr_;
    ShownRecord shown_{this, QStringLiteral("Employee")};  // the employee picked, held for its change or deletion
};

}  // namespace kovra
