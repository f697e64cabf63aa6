#pragma once
// "Advance Payment": salary advances of a date to a list of employees, each
// with the description it was paid through, and the month's advances as a
// text report.

#include "PaymentScreen.h"

#include <memory>

namespace kovra {

class Advance;

class FrmAdvancePayment : public payroll::PaymentScreen {
    Q_OBJECT
public:
    explicit FrmAdvancePayment(QWidget* parent = nullptr);
    ~FrmAdvancePayment() override;
    ListQuery GetQuery() override;

    enum ListKind { Employees = 1, Descriptions = 2, SavedEntries = 3 };
    // What Enter on an empty list of descriptions says.
    static const QString NoDescriptions;
    enum Col { No = 0, Name, CashBank, Side, SalAdv, Remarks, SiteName, AccCode, EmpCode, Salary, OpSal };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool gridKey(QKeyEvent* e, int key, int row, int col) override;
    void dateEnter() override;
    void listPicked(int row) override;
    bool saveDocument(int refNo, const QDate& date, const std::vector<int>& rows) override;
    void deleteDocument(int refNo) override;
    bool writeReport(const QDate& date, const QString& year, const QString& month) override;

    void openEmployees();
    void openDescriptions(int nameWidth);
    void loadEntry();

    std::unique_ptr<Advance> advance_;
};

}  // namespace kovra
