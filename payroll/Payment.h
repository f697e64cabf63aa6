#pragma once
// Monthly pay records: one "Pay_Trn" row per pay run and one "Pay_Sub"
// record per employee of the run. No screen fills them; the salary payment
// reads a record's payable, the payroll statements read the rest.

#include "Decimal.h"

#include <QDate>
#include <QString>
#include <QVariantList>

namespace kovra {

class Connection;

// The table routines, every value bound. The insert of a run draws its
// number under the transaction's lock (run it inside a WriteTransaction);
// Sp_insert_Pay_Sub puts the record under `run`, the run the same caller
// inserted. `values` are those of Payment's saves, in column order.
int Sp_insert_Pay_Trn(Connection& c, const QVariantList& values);
void Sp_update_Pay_Trn(Connection& c, const QVariantList& values);
void Sp_insert_Pay_Sub(Connection& c, int run, const QVariantList& values);
void Sp_update_Pay_Sub(Connection& c, const QVariantList& values);

class Payment {
public:
    QString PtType, PsType;
    int PsMonthNo = 0;
    Decimal PsSalDay, PsLpLeaveD, PsLeaveD;
    int PsEmpCode = 0;
    Decimal PsSalary;
    QString PsPFlag;
    QDate PsPdtDt, PsDate;

    Decimal PsNetSal, PsNetDed, PsOthDed, PsIncTax, PsPrfTax, PsLonrec, PsAdvrec, PsEsiEmr, PsEfpEmr, PsEpfEmr, PsPfEmr;
    int PsEsiEmp = 0;
    Decimal PsEpfEmp;
    int PsPfEmp = 0;
    Decimal PsGross, PsOtherall, PsOffOt, PsSpall, PsIncent, PsStall, PsHra, PsDA, PsBasic, PsLpLeave, PsLeave;

    QString PsCode, PsMonth, PsYear, PsSite;
    int PsPRefNo = 0, PsRefno = 0;

    QString PtPFlag;
    int PtRefNo = 0;
    QDate PtPstDt, ptDate;
    QString PtMonth, PtYear, PtSite;

    // Inserts the run when PtRefNo is 0 (its number is remembered for the
    // records that follow), otherwise rewrites it; logs "Add PayTrn" or
    // "Edit PayTrn" with PtMonth; then PtRefNo is 0. Returns the run's number.
    int SavePayTrn();
    // Inserts the record under PsRefno, or under the run this object
    // inserted last when PsRefno is 0; then PsRefno is 0.
    void SavePaySub();

private:
    QVariantList trnValues() const;
    QVariantList subValues() const;
    int inserted_ = 0;
};

}  // namespace kovra
