#pragma once
// "Pay Register": every employee of a salary type with his ledger's opening,
// the period's credits (salary payable) and debits (payments), net and
// closing, and his days of attendance; Enter on a row opens his ledger.

#include "RegisterScreen.h"

namespace kovra {

class FrmPayRegisterRpt : public payroll::RegisterScreen {
    Q_OBJECT
public:
    explicit FrmPayRegisterRpt(QWidget* parent = nullptr);

protected:
    void fill(const QDate& from, const QDate& to) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openLedger();
    QLineEdit* txtEmpType_;
};

// "Site Job Register": days, the amount per day and the attendance amount of
// every site that earned in the period.
class FrmSiteJobRegisterRpt : public payroll::RegisterScreen {
    Q_OBJECT
public:
    explicit FrmSiteJobRegisterRpt(QWidget* parent = nullptr);

protected:
    void fill(const QDate& from, const QDate& to) override;
};

}  // namespace kovra
