#pragma once
// The payroll register screens that need no pay records: attendance and
// overtime registers, the income-tax statement, the PF challan form, the
// bonus register and the employee list (its pending-loan statement heads).

#include "StatementScreen.h"

class QLineEdit;

namespace kovra::payroll {

// "Attendence Register": a site list at opening; Enter in the To box lists
// the active employees, and picking one writes "AttLst.txt".
class FrmAttendenceRpt : public StatementScreen {
    Q_OBJECT
public:
    explicit FrmAttendenceRpt(QWidget* parent = nullptr);
    QString siteName() const { return site_; }

protected:
    void run() override;
    void picked() override;

private:
    QString site_;
};

// "Over Time Register": the frame of the register, "OTRpt.txt".
class FrmOverTimeRpt : public StatementScreen {
    Q_OBJECT
public:
    explicit FrmOverTimeRpt(QWidget* parent = nullptr);

protected:
    void run() override;
};

// "Income Tax Statement": the frame of the statement, "IncomeTaxRpt.txt".
class FrmIncomeTaxRpt : public StatementScreen {
    Q_OBJECT
public:
    explicit FrmIncomeTaxRpt(QWidget* parent = nullptr);

protected:
    void run() override;
};

// "Pf Challan": a blank challan form of the period, "PfChallan.txt".
class FrmPfChallanRpt : public StatementScreen {
    Q_OBJECT
public:
    explicit FrmPfChallanRpt(QWidget* parent = nullptr);

protected:
    void run() override;
};

// "Bonus Register": a period and a bonus percentage; it writes nothing.
class FrmBonusRegisterRpt : public StatementScreen {
    Q_OBJECT
public:
    explicit FrmBonusRegisterRpt(QWidget* parent = nullptr);

protected:
    void run() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* txtBonus_;
};

// "Employee List": Enter in the To box lists the designations and writes the
// heads of the pending-loan statement, "EmpList.txt".
class FrmEmpListRpt : public StatementScreen {
    Q_OBJECT
public:
    explicit FrmEmpListRpt(QWidget* parent = nullptr);

protected:
    void run() override;
    void picked() override {}
};

}  // namespace kovra::payroll
