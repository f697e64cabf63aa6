#pragma once
// What the payroll and store windows open, stored as their own engines
// store it, for the tests of windows that hold what they opened.

#include "Advance.h"
#include "Database.h"
#include "Employee.h"
#include "QtnTrn.h"

#include <QDate>
#include <QLocale>
#include <gtest/gtest.h>

namespace kovra::test {

// The ledger of a new employee, who is also the party of a quotation.
inline QString employee(const char* name)
{
    Employee e;
    e.EmpName = QString::fromLatin1(name);
    e.EmpCrDr = QStringLiteral("D");
    e.EmpSalType = QStringLiteral("M");
    e.EmpActive = QStringLiteral("A");
    e.EmpBasic = Decimal(9000);
    EXPECT_TRUE(e.SaveEmp_Mst(true));
    return e.EmpAccCode;
}

inline int employeeNo(const QString& ledger)
{
    return Cn().scalar(QStringLiteral("SELECT Emp_Refno FROM Emp_Mst WHERE Emp_AccCode = ?"), {ledger}).toInt();
}

// Quotation 1 of 5,000 to `party`, on `day`, posted.
inline void quotation(const QString& party, const QDate& day)
{
    Cn().exec("INSERT INTO Site_Mst (St_Refno, St_Name) VALUES (1, 'HARBOUR')");
    QtnTrn q;
    q.QtAccCode = party;
    q.QtAccName = QStringLiteral("ANIL");
    q.QtBranch = 1;
    q.QtDate = day;
    q.QtNarr = QStringLiteral("HALL");
    q.QtAmt = Decimal(5000);
    q.QtSite = 1;
    q.QtTypeOfWork = QStringLiteral("PAINTING");
    q.SaveAndPost(true);
}

// A muster day `ref` on `day`: one employee in at 09:00, out at `out`.
inline void musterDay(int ref, const QDate& day, int employeeRef, const char* out)
{
    Cn().exec("INSERT INTO IO_Trn (It_Refno, It_Site, It_Date) VALUES (?, '1', ?)", {ref, day});
    Cn().exec("INSERT INTO IO_Sub (Is_Refno, Is_site, Is_Date, Is_Code, Is_Slno, Is_EmpCode, Is_InTime, IS_OutTime, "
              "Is_EmpLeave, Is_Month) VALUES (?, '', ?, 'ANIL', 1, ?, '09:00:00', ?, 0, ?)",
              {ref, day, employeeRef, QString::fromLatin1(out), QLocale::c().monthName(day.month())});
}

inline void advance(const QDate& day, int employeeRef, int amount)
{
    AdvanceLine v;
    v.code = QStringLiteral("ANIL");
    v.empCode = employeeRef;
    v.crDr = QStringLiteral("D");
    v.salAdv = Decimal(amount);
    Advance().SaveEntry(0, day, QLocale::c().monthName(day.month()), QString::number(day.year()), {v});
}

// A store issue note (`issue`) or issue return `ref` numbered `number`: one
// line of `qty` of item 1 at 25.
inline void storeNote(bool issue, int ref, int number, qint64 qty)
{
    Cn().exec(QString::fromLatin1(issue ? "INSERT INTO Iss_Trn (Ist_Refno, Ist_No, Ist_Date, Ist_Total, Ist_From, Ist_To, "
                                          "Ist_Fs) VALUES (?, ?, '2024-06-15', ?, 0, 0, 'F')"
                                        : "INSERT INTO Rec_Trn (Ret_RefNo, Ret_No, Ret_Date, Ret_Total, Ret_From, Ret_To, "
                                          "Ret_Fs) VALUES (?, ?, '2024-06-15', ?, 0, 0, 'F')"),
              {ref, number, 250000 * qty});
    Cn().exec(QString::fromLatin1(issue ? "INSERT INTO Iss_Sub (Iss_Refno, Iss_Slno, Iss_ItmIssId, Iss_ItCd, Iss_Name, "
                                          "Iss_Rate, Iss_Qty, Iss_Total, Iss_No, Iss_Fs) VALUES (?, 1, ?, 1, 'SUGAR', "
                                          "250000, ?, ?, ?, 'F')"
                                        : "INSERT INTO Rec_Sub (Res_Refno, Res_Slno, Res_ItmIssId, Res_ItCd, Res_Name, "
                                          "Res_Rate, Res_Qty, Res_Total, Res_No, Res_Fs) VALUES (?, 1, ?, 1, 'SUGAR', "
                                          "250000, ?, ?, ?, 'F')"),
              {ref, ref, qty * 10000, 250000 * qty, number});
}

// Everything the payroll and store windows keep deleted, for the next case.
inline void clearPayrollAndStore()
{
    // The employees' ledgers go with them: a ledger keeps its name from the next employee of that name.
    for (const char* t : {"Ac_Sub WHERE As_Code", "Ac_Mst WHERE Ac_Code"})
        Cn().exec(QStringLiteral("DELETE FROM %1 IN (SELECT Emp_AccCode FROM Emp_Mst)").arg(QLatin1String(t)));
    for (const char* t : {"Qtn_Trn", "Trn_Mst", "Trn_Sub", "Inc_Slab", "IO_Trn", "IO_Sub", "General_SetUp", "Adv_Trn",
                          "Adv_Sub", "Emp_Mst", "Site_Mst", "Iss_Trn", "Iss_Sub", "Rec_Trn", "Rec_Sub", "Itm_Mst", "Attn_Trn",
                          "Attn_Sub", "Leave_Trn", "Leave_Sub", "PaySlip_Trn", "PaySlip_Sub", "Emp_Dsg", "Sls_Trn", "Sls_Sub",
                          "Dmg_Trn", "Dmg_Sub"})
        Cn().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
}

}  // namespace kovra::test
