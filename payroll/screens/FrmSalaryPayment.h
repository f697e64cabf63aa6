#pragma once
// "Salary Payment": the month's payments to employees against their pay
// records, with each employee's running salary balance, and the month's
// payments as a text report.

#include "PaymentScreen.h"
#include "Salary.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kovra {

class FrmSalaryPayment : public payroll::PaymentScreen {
    Q_OBJECT
public:
    explicit FrmSalaryPayment(QWidget* parent = nullptr);
    ~FrmSalaryPayment() override;
    ListQuery GetQuery() override;

    enum ListKind { PayRecords = 1, SavedPayments = 2, Descriptions = 3 };
    enum Col { No = 0, Name, Month, Year, Date, CashBank, Amount, Side, EmpCode, SiteName, CatCode, TotSal, OpSal };

private:
    bool gridKey(QKeyEvent* e, int key, int row, int col) override;
    void dateEnter() override;
    void journalKey() override;
    void listPicked(int row) override;
    void clearGrid() override;
    bool admitLines(const std::vector<int>& rows) override;
    bool saveDocument(int refNo, const QDate& date, const std::vector<int>& rows) override;
    void deleteDocument(int refNo) override;
    bool writeReport(const QDate& date, const QString& year, const QString& month) override;

    void openPayRecords(bool withMonth);
    // The row's net payable from its pay record into "Amount" and "TotSal".
    void showNetPayable(int row);
    // Every line's month and year those of the boxes, its "TotSal" worked
    // out again for them, and the balances after.
    void followMonth();
    bool loading_ = false;  // a stored payment is being shown as it stands
    void updateBalance(int row);
    void loadPayment();

    // Row `row` as the save takes it.
    SalaryLine lineAt(int row) const;
    // Each row's "OpSal" becomes the balance the save will leave its
    // employee, its "C/R" the side of that balance; its "Month" and "Year"
    // those of the payment.
    void showBalances();
    // A row's pay runs: the one its record was picked from (or its stored
    // line was paid from), and the one it is paid from, of the payment's
    // month and year: the run picked while it is of them, else the
    // employee's last run of the month (payRunOfMonth).
    struct RowRun {
        int picked = 0, paid = 0;
    };
    RowRun& payRun(int row);
    // Row `row`'s run paid from, for the month and year in the boxes.
    void followRun(int row);
    std::vector<RowRun> payRuns_;
    // Each employee's balance without the payment in hand, as first read.
    std::map<int, Decimal> balancesWithout_;

    std::unique_ptr<Salary> salary_;
};

}  // namespace kovra
