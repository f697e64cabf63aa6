#pragma once
// "Salary Payment": the month's payments to employees against their pay
// records, with each employee's running salary balance, and the month's
// payments as a text report.

#include "PaymentScreen.h"

#include <memory>
#include <optional>
#include <vector>

namespace kovra {

class Salary;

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
    bool saveDocument(int refNo, const QDate& date) override;
    void deleteDocument(int refNo) override;
    bool writeReport(const QDate& date, const QString& year, const QString& month) override;

    void openPayRecords(bool withMonth);
    void showNetPayable(int row);
    void updateBalance(int row);
    void loadPayment();

    // What a row's balance rests on, by grid row: the balance stored with a
    // line of the loaded payment and the employee it was saved for, and
    // whether Enter on "C/R" computed the row's balance again since it was
    // loaded or proposed.
    struct LineBalance {
        std::optional<Decimal> stored;
        int storedEmpCode = 0;
        bool recomputed = false;
        // The row still names the saved line's employee, whose balance holds it.
        bool keepsStored(int empCode) const { return stored && storedEmpCode == empCode; }
    };
    LineBalance& lineBalance(int row);
    std::vector<LineBalance> lineBalances_;

    std::unique_ptr<Salary> salary_;
    int payRun_ = 0;   // the pay run of the last pay record picked
    int empCode_ = 0;  // the current employee
};

}  // namespace kovra
