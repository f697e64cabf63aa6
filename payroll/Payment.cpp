/*
 * Writes monthly pay runs (Pay_Trn) and their per-employee records (Pay_Sub), each save in its own
 * write transaction. The column lists fix the bind order, and trnValues and subValues yield values
 * in that same order. A run inserted by SavePayTrn has its number kept in inserted_. A later
 * SavePaySub with PsRefno 0 files its record under that run.
 */
#include "Payment.h"

#include "DataAccess.h"
#include "Database.h"
#include "TableRows.h"
#include "User.h"

#include <QStringList>

namespace kovra {

using payroll::dateOrNull;

namespace {

// The first value, the run number, is overwritten on insert with the drawn number.
const QStringList kTrnColumns{"Pt_RefNo", "Pt_Site", "Pt_Year", "Pt_Month", "Pt_Date", "Pt_PstDt", "Pt_Type", "Pt_PFlag"};

// The forty columns of a pay record, in the order of the record's values.
const QStringList kSubColumns{
    "Ps_Refno",   "Ps_P_Refno", "Ps_Site",   "Ps_Year",     "Ps_Month",  "Ps_Code",   "Ps_EmpCode", "Ps_LeaveD",
    "Ps_LpLeaveD", "Ps_Leave",  "Ps_LpLeave", "Ps_SalDay",  "Ps_Basic",  "Ps_Da",     "Ps_Hra",     "Ps_StAll",
    "Ps_Incent",  "Ps_SpAll",   "Ps_OffOt",  "Ps_OtherAll", "Ps_Gross",  "Ps_Pf_Emp", "Ps_Epf_Emp", "Ps_Esi_Emp",
    "Ps_Pf_Emr",  "Ps_Epf_Emr", "Ps_Esi_Emr", "Ps_AdvRec",  "Ps_LonRec", "Ps_PrfTax", "Ps_IncTax",  "Ps_OthDed",
    "Ps_NetDed",  "Ps_NetSal",  "Ps_Date",   "Ps_PdtDt",    "Ps_PFlag",  "Ps_MonthNo", "Ps_Type",   "Ps_Salary"};

}  // namespace

int Sp_insert_Pay_Trn(Connection& c, const QVariantList& values)
{
    // Drawn as the largest stored run number plus one, inside the caller's transaction, so the
    // incoming first value is ignored.
    const int run = int(GetNextNo(c, QStringLiteral("SELECT MAX(Pt_RefNo) FROM Pay_Trn")));
    QVariantList v = values;
    v[0] = run;
    c.exec(payroll::insertStatement(QStringLiteral("Pay_Trn"), kTrnColumns), v);
    return run;
}

void Sp_update_Pay_Trn(Connection& c, const QVariantList& values)
{
    payroll::updateOpened(c, payroll::updateStatement(QStringLiteral("Pay_Trn"), kTrnColumns), payroll::updateValues(values));
}

void Sp_update_Pay_Sub(Connection& c, const QVariantList& values)
{
    c.exec(payroll::insertStatement(QStringLiteral("Pay_Sub"), kSubColumns), values);
}

// The record's first value, Ps_Refno, becomes `run`, and the row is then inserted like any other.
void Sp_insert_Pay_Sub(Connection& c, int run, const QVariantList& values)
{
    QVariantList v = values;
    v[0] = run;
    Sp_update_Pay_Sub(c, v);
}

QVariantList Payment::trnValues() const
{
    return {PtRefNo, PtSite, PtYear, PtMonth, dateOrNull(ptDate), dateOrNull(PtPstDt), PtType, PtPFlag};
}

QVariantList Payment::subValues() const
{
    // Decimal amounts go through toDb(); ints and texts are bound as they stand, and dates go
    // through dateOrNull.
    const auto a = [](const Decimal& d) { return d.toDb(); };
    return {PsRefno,      PsPRefNo,      PsSite,       PsYear,         PsMonth,     PsCode,       PsEmpCode,
            a(PsLeaveD),  a(PsLpLeaveD), a(PsLeave),   a(PsLpLeave),   a(PsSalDay), a(PsBasic),   a(PsDA),
            a(PsHra),     a(PsStall),    a(PsIncent),  a(PsSpall),     a(PsOffOt),  a(PsOtherall), a(PsGross),
            PsPfEmp,      a(PsEpfEmp),   PsEsiEmp,     a(PsPfEmr),     a(PsEpfEmr), a(PsEsiEmr),  a(PsAdvrec),
            a(PsLonrec),  a(PsPrfTax),   a(PsIncTax),  a(PsOthDed),    a(PsNetDed), a(PsNetSal),  dateOrNull(PsDate),
            dateOrNull(PsPdtDt), PsPFlag, PsMonthNo,   PsType,         a(PsSalary)};
}

int Payment::SavePayTrn()
{
    Connection& c = Cn();
    WriteTransaction tx(c);
    int run = PtRefNo;
    if (PtRefNo == 0)
        run = inserted_ = Sp_insert_Pay_Trn(c, trnValues());
    else
        Sp_update_Pay_Trn(c, trnValues());
    // The log picks "Add" or "Edit" from PtRefNo, so it must come before PtRefNo is reset below.
    CurrentUser().UserActivity(PtRefNo == 0 ? QStringLiteral("Add PayTrn") : QStringLiteral("Edit PayTrn"), PtMonth);
    tx.commit();
    PtRefNo = 0;
    return run;
}

void Payment::SavePaySub()
{
    Connection& c = Cn();
    WriteTransaction tx(c);
    // With PsRefno 0, the record goes under inserted_, which stays 0 until this object has
    // inserted a run.
    if (PsRefno == 0)
        Sp_insert_Pay_Sub(c, inserted_, subValues());
    else
        Sp_update_Pay_Sub(c, subValues());
    tx.commit();
    PsRefno = 0;
}

}  // namespace kovra
