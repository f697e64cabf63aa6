#pragma once
// The statement screens over the pay records, salary payments and salary
// advances: PF and ESI, the personal ledger, the salary payable statement and
// the two salary-advance statements.

#include "StatementScreen.h"
#include "Statements.h"

namespace kovra::payroll {

// "Pf Statement": Enter in the To box writes "PfRpt.txt"; the category list
// shown at opening does not narrow it.
class FrmPfReport : public StatementScreen {
    Q_OBJECT
public:
    explicit FrmPfReport(QWidget* parent = nullptr);

protected:
    void run() override;
};

// "Personal Ledger": the period starts on 1 April; Enter in the To box lists
// the employees and picking one writes "PerLedg.txt".
class FrmPersonalLedRpt : public StatementScreen {
    Q_OBJECT
public:
    explicit FrmPersonalLedRpt(QWidget* parent = nullptr);

protected:
    void run() override;
    void picked() override;
};

// "Salary Payble Statement": a category picked at opening (F1 in the To box
// lists them again); Enter in the To box lists the sites and picking one
// writes "SalPayRpt.txt" for the From date's month. One statement at a time.
class FrmSalaryPaybleRpt : public StatementScreen {
    Q_OBJECT
public:
    explicit FrmSalaryPaybleRpt(QWidget* parent = nullptr);
    bool busy() const { return busy_; }

protected:
    void run() override;
    void listKey() override;
    void picked() override;
    // Nothing to pick stands for every category; on the site list, which
    // does not narrow the statement, it writes the statement all the same.
    void nothingPicked() override { picked(); }

private:
    QString category_;
    int categoryCode_ = 0;
    bool busy_ = false;
};

// "Salary Advance Pending" ("PenSal.txt") and "Salary Advance Register"
// ("Adv.txt"): a site picked at opening or after F1 in the To box; Enter in
// the To box writes the statement.
class AdvanceStatementScreen : public StatementScreen {
    Q_OBJECT
protected:
    using Writer = bool (*)(const QDate&, const QDate&, const QString&, const StatementProgress&);
    AdvanceStatementScreen(const QString& name, const QString& caption, int listWidth, Writer write, QWidget* parent);
    void run() override;
    void listKey() override;

private:
    int listWidth_;
    Writer write_;
};

class FrmSalaryAdvancePenRpt : public AdvanceStatementScreen {
    Q_OBJECT
public:
    explicit FrmSalaryAdvancePenRpt(QWidget* parent = nullptr);
};

class FrmSalAdvRegRpt : public AdvanceStatementScreen {
    Q_OBJECT
public:
    explicit FrmSalAdvRegRpt(QWidget* parent = nullptr);
};

}  // namespace kovra::payroll
