#pragma once
// Salary payments: which employees were paid how much in a month, through
// which cash or bank description. One "Sal_Trn" header per payment, one
// "Sal_Sub" line per employee; each saved line also carries the employee's
// running salary balance into "Emp_Mst" (Emp_OpSal, Emp_CrDr as 'CREDIT' or
// 'DEBIT'). Nothing is posted to the accounts.

#include "Decimal.h"
#include "PayPeriod.h"
#include "SheetSave.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <map>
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
    int payRun = 0;  // the pay run the net payable came from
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
// last record of the run for the employee; with run 0 the employee's last
// record of that month name and year) less every advance line of the
// employee with that month name and year, whatever its D/C. `found` is false
// when there is no such pay record (the payable is then 0).
struct SalaryPayable {
    Decimal payable, advances, net;
    bool found = false;
};
SalaryPayable netPayable(int payRun, int empCode, const QString& month, const QString& year);
// The pay run a line of `month` and `year` is paid from: `picked` when that
// run holds a record of the employee for that month and year, else the
// employee's last run of the month (0 when it has none): a run picked under
// another month is none of this month's.
int payRunOfMonth(int picked, int empCode, const QString& month, const QString& year);
// The employee's salary balance (Emp_OpSal), 0 without a row.
Decimal salaryBalance(int empCode);
// The employee's category code, 0 without a row.
int employeeCategory(int empCode);

// What a salary line does to its employee's balance: the amount paid less
// the net payable, each as the line stores it (cut to two decimals). The
// balance is the employee's opening plus the effect of every saved line.
Decimal salaryLineEffect(const Decimal& totSal, const Decimal& paid);
// The side word stored with a balance: 'DEBIT' below 0, else 'CREDIT'.
QString salarySide(const Decimal& balance);

// One grid row of a payment, as saved and as loaded.
struct SalaryLine {
    QString code;       // employee name
    QString year;       // the row's year
    QDate srDate;       // the row's date
    QString acCd;       // "CASH IN HAND" or a description
    Decimal paid;       // "Amount"
    int empCode = 0;
    QString site;
    int catCode = 0;
    Decimal totSal;     // the net payable
    Decimal balance;    // as loaded: Ss_OpSal, the employee's balance before this payment; a save ignores it
    // The pay run the line's record was picked from, stored with the line;
    // 0: the employee's last record of the month.
    int payRun = 0;
};

// The limits of a payment's line `no` (from 1), one table for the screen,
// which tells them before its save, and the engine, which applies them inside
// the save (payment `refNo`, 0 for a new one): the amount paid not below zero
// and to the paisa; the line's pay run, when it names one, of the payment's
// month and year; the net payable (TotSal) to the paisa and the one its pay
// record gives, the record of the line's pay run (or the employee's last of
// the month and year) less the employee's advances of the month and year;
// or, on a payment saved before under that month and year, the one its line
// of the employee already stores, so that a payment opened after its
// month's advances changed and saved as shown keeps what it showed. Without
// a pay record: invalidData(). The clerk's words when the line breaks a
// limit; empty when it keeps them all.
QString salaryLineRefusal(int refNo, int no, const SalaryLine& l, const QString& month, const QString& year);

// The effect of the lines a save writes (those before the first one without
// an employee), added up by employee.
std::map<int, Decimal> salaryEffects(const std::vector<SalaryLine>& lines);
// The employee's salary balance without the saved lines of payment `refNo`
// (as it stands when refNo is 0): what a screen adds its lines' effect to.
Decimal balanceWithout(int refNo, int empCode);

// The employee's salary balance reckoned from what is stored, independently
// of Emp_OpSal's running figure: the opening balance plus the effect of
// every saved salary line of the employee. The opening is the balance
// before the employee's first payment, Ss_OpSal of the employee's line in
// the lowest payment number (each line keeps the balance before its payment,
// moved by every later change); an employee without a line has nothing to
// reckon from, so its opening is Emp_OpSal itself (0 without a row).
Decimal reckonSalaryBalance(Connection& c, int empCode);
// Takes the saved lines of payment `refNo` out of their employees' salary
// balances, and out of the balance before of each employee's later
// payments, as deleting the payment does; the caller deletes its rows in the
// same transaction.
void takeOutSalaryPayment(Connection& c, int refNo);
// Gives employee `empCode` the salary opening `opening` (as the employee's
// own screen changes it): without a saved line Emp_OpSal is the opening;
// with lines its balance and the balance before of each of its payments move
// by the change, the side word following the balance's sign.
void setSalaryOpening(Connection& c, int empCode, const Decimal& opening);
// Every employee whose Emp_OpSal differs from its reckoning, as
// "<Emp_Refno>: stored <Emp_OpSal>, reckoned <reckoning>"; empty when all agree.
QStringList salaryBalanceFaults(Connection& c);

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
    int SsPayRun = 0;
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
    // without an employee. Each employee's balance (Emp_OpSal) moves by the
    // difference the save makes, the effect of its new lines less that of its
    // old ones, and its side word follows the sign; the lines of its later
    // payments keep their balance before (Ss_OpSal) by the same difference.
    // Each line stores the employee's balance before this payment: for a new
    // payment the balance as it stood, for a modified one the opening plus
    // every earlier payment. The month and year are stored as readPayPeriod
    // reads them, the payment refused (DbError with its words, nothing
    // written) when they are none. A line is of the payment's month and year (its
    // month number that of the month's name), and is refused, nothing
    // written, when it breaks salaryLineRefusal's limits (DbError with its
    // words). Returns the payment's number;
    // nullopt, writing nothing, when the first line names no employee. A
    // failure leaves nothing of the save (DbError passes on). A modified
    // payment is held to `opened` (DbError when it changed since).
    std::optional<int> SavePayment(int refNo, const QDate& date, const QString& year, const QString& month,
                                   const std::vector<SalaryLine>& lines, const OpenedDocument& opened = {});
    // Where the payments are kept.
    static constexpr payroll::SheetTables Payment{"Salary payment", "Sal_Trn", "St_Refno", "Sal_Sub", "Ss_Refno"};
    // The header and its lines, removed together, held to `opened` likewise;
    // the lines' effect is taken back out of their employees' balances (and
    // out of the balance before of their later payments).
    static void DeletePayment(int refNo, const OpenedDocument& opened = {});
    // A payment with its lines by line number; nullopt when its header is not
    // on file. A line stored without its pay run (before the run was kept),
    // or with a run of another month (kept before a line followed its
    // payment's month), takes the run of the month whose net payable is the
    // one it stored.
    static std::optional<SalaryPaymentEntry> LoadPayment(int refNo);
    // Writes "Sal.txt", the month's lines by name; false (no file) when the
    // month has none. `date` gives the title's month name.
    static bool WriteReport(const QDate& date, const QString& year, const QString& month);

private:
    int savePaymentOnce(Connection& c, int refNo, const QDate& date, const QString& year, const QString& month,
                        const std::vector<SalaryLine>& lines, const OpenedDocument& opened);
    int inserted_ = 0;
};

}  // namespace kovra
