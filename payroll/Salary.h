#pragma once
// Salary payments: which employees were paid how much in a month, through
// which cash or bank description. One "Sal_Trn" header per payment, one
// "Sal_Sub" line per employee; each saved line also carries the employee's
// running salary balance into "Emp_Mst" (Emp_OpSal, Emp_CrDr as 'CREDIT' or
// 'DEBIT'). Nothing is posted to the accounts.

#include "Decimal.h"
#include "SheetSave.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace kovra {

class Connection;

// The header and line values in column order.
struct SalTrnRow {
    int refNo = 0;
    QString site, year, month;
    QDate date;
    QString pFlag;
};
struct SalSubRow {
    int refNo = 0, pRefNo = 0;
    QString site, year, month, code, status, acCd;
    Decimal netSal;  // the amount paid; also stored as Ss_GivenSal
    QDate srDate;
    int empCode = 0, catCode = 0, monthNo = 0;
    Decimal totSal, opSal;
    QString pFlag;
};

// The table routines, every value bound. sp_insert_Sal_Trn draws the number
// under the transaction's lock (run it inside a WriteTransaction);
// sp_insert_Sal_Sub puts the line under `payment`, the header the same
// caller inserted; sp_update_Sal_Sub inserts under row.refNo (the lines were
// deleted first).
int sp_insert_Sal_Trn(Connection& c, const SalTrnRow& row);
void sp_update_Sal_Trn(Connection& c, const SalTrnRow& row);
void Sp_delete_Sal_Trn(Connection& c, int refNo);
void sp_insert_Sal_Sub(Connection& c, int payment, const SalSubRow& row);
void sp_update_Sal_Sub(Connection& c, const SalSubRow& row);
void Sp_delete_Sal_Sub(Connection& c, int refNo);

// The net salary payable of an employee: the pay record's payable (Ps_Basic
// + Ps_Da + Ps_Leave - Ps_LpLeave - Ps_OthDed - Ps_Pf_Emp - Ps_Esi_Emp of the
// last record of the run for the employee; 0 without one) less every advance
// line of the employee with that month name and year, whatever its D/C.
struct SalaryPayable {
    Decimal payable, advances, net;
};
SalaryPayable netPayable(int payRun, int empCode, const QString& month, const QString& year);
// The employee's salary balance (Emp_OpSal), 0 without a row.
Decimal salaryBalance(int empCode);
// The employee's category code, 0 without a row.
int employeeCategory(int empCode);
// The balance after a payment: the balance less (net payable - paid); on the
// side "D" a balance below 1 loses its minus sign.
Decimal balanceAfter(Decimal balance, Decimal netPayable, Decimal paid, const QString& side);

// One grid row of a payment, as saved and as loaded.
struct SalaryLine {
    QString code;       // employee name
    QString year;       // the row's year
    QDate srDate;       // the row's date
    QString acCd;       // "CASH IN HAND" or a description
    Decimal paid;       // "Amount"
    QString side;       // "C/R": "C" stores 'CREDIT', anything else 'DEBIT'
    int empCode = 0;
    QString site;
    int catCode = 0;
    Decimal totSal;     // the net payable
    Decimal balance;    // "OpSal": the new balance saved into Emp_Mst; as loaded, the balance before the payment
    // A line of a saved payment: the balance stored with it (Ss_OpSal, the
    // balance before the payment was first saved) and the employee it was
    // saved for, and whether Enter on "C/R" computed its balance again. None
    // for a line new to the payment.
    std::optional<Decimal> stored;
    int storedEmpCode = 0;
    bool recomputed = false;
    // Still the saved line's employee: the balance rests on the stored one.
    // Another employee picked on the line makes it new to the payment.
    bool keepsStored() const { return stored && storedEmpCode == empCode; }
};

struct SalaryPaymentEntry {
    int refNo = 0;
    QDate date;
    QString year, month;
    std::vector<SalaryLine> lines;
};

class Salary {
public:
    // A line.
    Decimal SsOpSal, SsTotSal;
    int SsMonthNo = 0, SsCatCode = 0, SsEmpCode = 0;
    QString SsPFlag;
    QDate SsSrDate;
    Decimal SsNetSal;
    QString SsAcCd, SsStatus, SsCode, SsMonth, SsYear, SsSite;
    int SsPRefNo = 0, SsRefno = 0;
    // The header.
    QString StPFlag;
    int StRefno = 0;
    QDate StDate;
    QString StMonth, StYear, StSite;

    // Inserts the header when StRefno is 0 (its number is remembered for the
    // lines that follow), otherwise rewrites it; then StRefno is 0.
    void SaveTrnSalary();
    // Inserts the line under SsRefno, or under the header this object
    // inserted last when SsRefno is 0; logs "Save Salary " or "Edit Salary "
    // with SsMonth; then SsRefno is 0.
    void SaveSubSalary();

    // Saves a payment in one transaction: a modified payment's old lines
    // deleted (refNo not 0), the header, then each line up to the first one
    // without an employee. An old line that no line keeps (its row now names
    // another employee, or is gone) is taken out first: its employee's balance
    // goes back to the one stored with it. A new line stores the employee's
    // balance as it stands and writes the line's balance and side into
    // Emp_Mst. A line that keeps its stored balance changes the employee's
    // balance only when it was computed again, to the stored balance less
    // (net payable - paid). Returns the payment's number; nullopt, writing
    // nothing, when the first line names no employee. A failure leaves
    // nothing of the save (DbError passes on). A modified payment is held to
    // `opened` (DbError when it changed since).
    std::optional<int> SavePayment(int refNo, const QDate& date, const QString& year, const QString& month,
                                   const std::vector<SalaryLine>& lines, const OpenedDocument& opened = {});
    // Where the payments are kept.
    static constexpr payroll::SheetTables Payment{"Salary payment", "Sal_Trn", "St_Refno", "Sal_Sub", "Ss_Refno"};
    // The header and its lines, removed together, held to `opened` likewise.
    // Balances stay as they are.
    static void DeletePayment(int refNo, const OpenedDocument& opened = {});
    // A payment with its lines by line number; nullopt when its header is not on file.
    static std::optional<SalaryPaymentEntry> LoadPayment(int refNo);
    // Writes "Sal.txt", the month's lines by name; false (no file) when the
    // month has none. `date` gives the title's month name.
    static bool WriteReport(const QDate& date, const QString& year, const QString& month);

private:
    int inserted_ = 0;
};

// The full English name of a month, as the boxes and the tables keep it.
QString payrollMonthName(const QDate& date);

}  // namespace kovra
