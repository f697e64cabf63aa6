#pragma once
// One employee: the "Emp_Mst" row and, apart, the personal details of
// "Emp_Sub". Every employee is a ledger head of group "471" of the chart;
// its code (EmpAccCode) is the employee's key for everything payroll records
// and posts, and its opening balance lives in the ledger head and is mirrored
// in the row. A caller takes a fresh object for each load or save.

#include "Decimal.h"
#include "Database.h"

#include <QDate>
#include <QString>

namespace kovra {

class Employee {
public:
    // The date written into the dates the screens do not edit.
    static const QDate ZeroDate;  // 30/12/1899
    // The ledger group of every employee.
    static const QString LedgerHead;  // "471"

    // "Emp_Mst" (EmpPf is Emp_PF, EmpRefNo Emp_Refno).
    QString EmpActive;  // "A" active, "N" not
    QString EmpAccCode;
    QString EmpBank, EmpBankAc;
    Decimal EmpBasic;  // a day's wages for salary type "W", a month's pay otherwise
    Decimal EmpWph;    // wages per hour
    QString EmpCrDr;   // side of the opening balance: "C" or "D"
    int EmpCtgCode = 0;
    Decimal EmpDA;
    int EmpDsgCode = 0;
    QDate EmpDtEsiJn = ZeroDate, EmpDtJoin = ZeroDate, EmpDtPFJn = ZeroDate, EmpDtRsgn = ZeroDate;
    Decimal EmpEpf, EmpEsi;
    QString EmpEsiNo;
    Decimal EmpHra;
    QString EmpName;
    int EmpNoLeaves = 0;
    QString EmpOffDay;
    Decimal EmpOpLoan, EmpOpSal, EmpPf;
    QString EmpPFNo, EmpPolicyNo;
    Decimal EmpPremium;
    int EmpRefNo = 0;
    QString EmpSalType;  // "D" daily, "W" weekly, "M" monthly
    int EmpSecCode = 0, EmpSitCode = 0;
    // The designation, section, category and site as the window showed them
    // when picked: a refusal of one deleted meanwhile names it so.
    QString EmpDsgName, EmpSecName, EmpCtgName, EmpSitName;
    Decimal EmpSplAll;
    QString EmpStatus, EmpUsCd;

    // "Emp_Sub".
    QString EmsAdd1, EmsAdd2, EmsAdd3, EmsAdharId;
    int EmsAge = 0;
    QString EmsBlGroup, EmsCaste, EmsCity;
    QDate EmsDob = ZeroDate;
    QString EmsDrvLicNo, EmsEMail, EmsFName;
    Decimal EmsHeight;
    QString EmsHName, EmsMob, EmsMStatus, EmsMTongue, EmsName, EmsPAdd1, EmsPAdd2, EmsPAdd3, EmsPhone, EmsPhoto;
    int EmsRefNo = 0;
    QString EmsReligion, EmsSex, EmsSign, EmsState, EmsVotersId;
    Decimal EmsWeight;

    // False when a modify leaves the opening amount and side as they were
    // loaded: the ledger head's opening is written all the same, but the
    // row's Emp_OpSal and Emp_CrDr keep the running salary balance that the
    // salary payments carry there.
    bool OpeningChanged = true;

    // Saves the ledger head (group "471", the employee's name, the opening
    // balance on the side EmpCrDr when it is "C" or "D") and the row, every
    // column from the properties, in one transaction. A new employee gets its
    // ledger code and the next record number. A ledger that left group "471"
    // is asked about before anything is written. Shows "Saved Succesfully"
    // once committed; false, with nothing written, when the ledger's save
    // refuses or the row to update is gone, and, with its words, when the
    // opening's side is not C or D or the active flag not A or N (either
    // case: stored as the capital every list compares).
    bool SaveEmp_Mst(bool addNew);
    // The active flag as stored: "A" or "N" typed in either case; empty
    // for anything else, which a save refuses with ActiveRefusal().
    static QString StoredActive(const QString& typed);
    static QString ActiveRefusal();
    // Loads the row of the ledger code `accCode` (trimmed), or of EmpRefNo
    // when it is blank, then the opening balance and its side from the ledger
    // head, which win over the row's. False when no row was found (nothing
    // changes). A missing ledger head shows " Employee's Ledger Not Found".
    bool GetEmp_Mst(const QString& accCode);
    // Removes the ledger head, its balances rows and the employee of the
    // ledger `accCode` in one transaction. The caller has asked the chart
    // (Acc::DeleteAcc) and the user first; the chart's checks are repeated
    // inside the transaction, under the lock posting saves take for their
    // numbers, so a posting saved meanwhile keeps its ledger: then nothing is
    // deleted, the chart's message is shown after the rollback and the
    // answer is false.
    static bool DeleteWithLedger(const QString& accCode);
    // An employee with pay lines (attendance, leave, muster, pay slips,
    // salary or advance payments) is not deleted: PayLinesExist, else empty.
    static constexpr const char* PayLinesExist = "Transaction Exists. Cannot Delete the Employee";
    static QString PayLinesRefusal(Connection& c, const QString& accCode);

    // Inserts, or updates the row of EmsRefNo; shows "Saved Succesfully".
    bool SaveEmp_Sub(bool addNew);
    // Loads the personal details of EmsRefNo; false when there are none.
    bool GetEmp_Sub();
};

}  // namespace kovra
