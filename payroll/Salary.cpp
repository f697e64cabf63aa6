/*
 * Records salary payments as a Sal_Trn header with one Sal_Sub line per employee paid. Each line
 * holds the net payable the employee's pay record gives (Pay_Sub less the month's Adv_Sub
 * advances) and the amount paid. A line's effect is paid less net payable, and saving or deleting
 * moves each employee's balance in Emp_Mst by the change in effect and shifts Ss_OpSal on that
 * employee's later payments; salaryBalanceFaults checks the balances against the lines.
 * SavePayment retries savePaymentOnce, which checks the lines and then writes the header through
 * SaveTrnSalary (leaving a new key in inserted_) and each line through SaveSubSalary, using the St
 * and Ss member fields.
 */
#include "Salary.h"

#include "HeldReferences.h"
#include "PrintAmount.h"

#include "DataAccess.h"
#include "Database.h"
#include "TableRows.h"
#include "TextFormat.h"
#include "TextReport.h"
#include "User.h"

#include <algorithm>
#include <tuple>

namespace kovra {

using payroll::dateOrNull;

namespace {

// The column order matches trnValues; sp_insert_Sal_Trn replaces the first value with the new key.
const QStringList kTrnColumns{"St_Refno", "St_Site", "St_Year", "St_Month", "St_Date", "St_PFlag"};
// The sixteen line values, then Ss_GivenSal (the amount paid once more) and the pay run.
const QStringList kSubColumns{"Ss_Refno",   "Ss_P_Refno", "Ss_Site",    "Ss_Year",  "Ss_Month", "Ss_Code",
                              "Ss_Status",  "SS_AcCd",    "Ss_NetSal",  "Ss_SrDate", "Ss_EmpCode", "Ss_CatCode",
                              "Ss_MonthNo", "Ss_TotSal",  "Ss_OpSal",   "Ss_PFlag", "Ss_GivenSal", "Ss_PayRun"};

QVariantList trnValues(const SalTrnRow& r) { return {r.refNo, r.site, r.year, r.month, dateOrNull(r.date), r.pFlag}; }

// Written as the Ss_Status of every line that a save writes.
const QString kStatus = QStringLiteral("PAID");

// The lines a save writes: those before the first one without an employee.
std::vector<SalaryLine>::const_iterator savedEnd(const std::vector<SalaryLine>& lines)
{
    // A line whose employee code is blank or only spaces ends the list, and any filled lines after
    // it are ignored.
    return std::find_if(lines.begin(), lines.end(), [](const SalaryLine& l) { return l.code.trimmed().isEmpty(); });
}

// The effect of the saved line a record set stands on.
Decimal storedEffect(const RecordSet& r)
{
    // Ss_NetSal holds the paid amount, so the effect is the paid amount less the net payable.
    return salaryLineEffect(r.amount(QStringLiteral("Ss_TotSal")), r.amount(QStringLiteral("Ss_NetSal")));
}

// The effect of payment `refNo`'s saved lines by employee.
std::map<int, Decimal> savedEffects(Connection& c, int refNo)
{
    std::map<int, Decimal> out;
    RecordSet r;
    // Several lines for one employee in the same payment add up to a single effect.
    if (r.open(c, QStringLiteral("SELECT Ss_EmpCode, Ss_TotSal, Ss_NetSal FROM Sal_Sub WHERE Ss_Refno = ?"), {refNo}))
        for (; !r.eof(); r.moveNext())
            out[int(r.number(QStringLiteral("Ss_EmpCode")))] += storedEffect(r);
    return out;
}

// Moves the employee's balance by `d`, its side word following the new
// sign, and the balance before (Ss_OpSal) of its payments numbered above
// `after` with it.
void moveBalance(Connection& c, int emp, const Decimal& d, int after)
{
    // Both expressions read the row as it was before this statement.
    c.exec(QStringLiteral("UPDATE Emp_Mst SET Emp_OpSal = COALESCE(Emp_OpSal, 0) + ?, "
                          "Emp_CrDr = CASE WHEN COALESCE(Emp_OpSal, 0) + ? < 0 THEN 'DEBIT' ELSE 'CREDIT' END "
                          "WHERE Emp_Refno = ?"),
           {d.toDb(), d.toDb(), emp});
    // A zero move still runs the first update, which rewrites Emp_CrDr from the balance's sign,
    // but needs no shift of later payments. Example: an Emp_OpSal of 200 moved by −500 becomes
    // −300, DEBIT. The test Ss_Refno > after leaves the payment itself and earlier payments
    // untouched.
    if (!d.isZero())
        c.exec(QStringLiteral("UPDATE Sal_Sub SET Ss_OpSal = COALESCE(Ss_OpSal, 0) + ? WHERE Ss_EmpCode = ? AND Ss_Refno > ?"),
               {d.toDb(), emp, after});
}

// Moves each employee's balance by the difference payment `refNo` makes
// (its new effect less its old), the side word following the new sign, and
// the balance before of the employee's later payments with it. Employees in
// code order, so that two saves lock them in the same order. Answers each
// employee's balance before the payment: the opening plus every earlier
// payment, the balance less this payment and every later one. The
// payment's own old lines must be gone already.
std::map<int, Decimal> moveBalances(Connection& c, int refNo, const std::map<int, Decimal>& oldEffects,
                                    const std::map<int, Decimal>& newEffects)
{
    // An employee found only in the old lines gets minus the old effect, one found only in the new
    // lines gets the new effect, and one found in both gets the change, which may be zero.
    std::map<int, Decimal> difference;
    for (const auto& [emp, effect] : newEffects)
        difference[emp] += effect;
    for (const auto& [emp, effect] : oldEffects)
        difference[emp] -= effect;
    std::map<int, Decimal> before;
    for (const auto& [emp, d] : difference) {
        moveBalance(c, emp, d, refNo);
        // Example: opening 1000, one later payment of effect +100, and this new payment's effect
        // −500. Emp_OpSal goes from 1100 to 600, and 600 − (−500) − 100 gives 1000 as the balance
        // before this payment.
        Decimal b = Decimal::fromDb(c.scalar(QStringLiteral("SELECT Emp_OpSal FROM Emp_Mst WHERE Emp_Refno = ?"), {emp}));
        if (const auto it = newEffects.find(emp); it != newEffects.end())
            b -= it->second;
        RecordSet r;
        if (r.open(c, QStringLiteral("SELECT Ss_TotSal, Ss_NetSal FROM Sal_Sub WHERE Ss_EmpCode = ? AND Ss_Refno > ?"), {emp, refNo}))
            for (; !r.eof(); r.moveNext())
                b -= storedEffect(r);
        before[emp] = b;
    }
    return before;
}

}  // namespace

void takeOutSalaryPayment(Connection& c, int refNo)
{
    // There are no new lines, so every employee of the payment is moved by minus its saved effect;
    // the returned balances are not needed.
    moveBalances(c, refNo, savedEffects(c, refNo), {});
}

QString salaryLineRefusal(int refNo, int no, const SalaryLine& l, const QString& month, const QString& year)
{
    // The paid amount may not be negative, but the net payable may be; the first refusal found is
    // returned.
    for (const auto& [what, figure, mayBeNegative] :
         {std::tuple{QStringLiteral("amount"), l.paid, false}, std::tuple{QStringLiteral("net payable"), l.totSal, true}})
        if (QString words = payroll::paymentFigureRefusal(no, l.code, what, figure, mayBeNegative); !words.isEmpty())
            return words;
    // The line is refused when payRunOfMonth does not give back the chosen run for this employee,
    // month and year, because the run belongs to another month.
    if (l.payRun != 0 && payRunOfMonth(l.payRun, l.empCode, month, year) != l.payRun)
        return QStringLiteral("Line %1 (%2): its pay record is not of %3 %4, the payment's month: pick the employee again. "
                              "Nothing was saved.")
            .arg(no)
            .arg(l.code.trimmed(), month.trimmed(), year.trimmed());
    const SalaryPayable p = netPayable(l.payRun, l.empCode, month, year);
    // Without a pay record there is no net payable to check the line against.
    if (!p.found)
        return payroll::invalidData();
    // An empty string means the line is accepted.
    if (l.totSal == p.net.cut(2))
        return {};
    // What a payment saved before shows for the line, kept while its month and year stay.
    if (refNo != 0
        && Cn().scalar(QStringLiteral("SELECT 1 FROM Sal_Sub JOIN Sal_Trn ON St_Refno = Ss_Refno WHERE Ss_Refno = ? AND "
                                      "Ss_EmpCode = ? AND Ss_TotSal = ? AND St_Month = ? AND St_Year = ? LIMIT 1"),
                       {refNo, l.empCode, l.totSal.toDb(), storedMonthName(month), year.trimmed()})
               .isValid())
        return {};
    // Example: a line carrying 7225 whose pay record now gives 7300, with no earlier save of this
    // payment holding 7225, is refused and both amounts are shown.
    return QStringLiteral("Line %1 (%2): the net payable %3 is not what its pay record gives now, %4: pick the employee "
                          "again. Nothing was saved.")
        .arg(no)
        .arg(l.code.trimmed(), FormatAmount(l.totSal), FormatAmount(p.net.cut(2)));
}

int sp_insert_Sal_Trn(Connection& c, const SalTrnRow& row)
{
    // The key comes from GetNextNo over the largest St_Refno and takes the place of row.refNo in
    // the values.
    const int key = int(GetNextNo(c, QStringLiteral("SELECT MAX(St_Refno) FROM Sal_Trn")));
    QVariantList v = trnValues(row);
    v[0] = key;
    c.exec(payroll::insertStatement(QStringLiteral("Sal_Trn"), kTrnColumns), v);
    return key;
}

void sp_update_Sal_Trn(Connection& c, const SalTrnRow& row)
{
    payroll::updateOpened(c, payroll::updateStatement(QStringLiteral("Sal_Trn"), kTrnColumns), payroll::updateValues(trnValues(row)));
}

void Sp_delete_Sal_Trn(Connection& c, int refNo) { c.exec(QStringLiteral("DELETE FROM Sal_Trn WHERE St_Refno = ?"), {refNo}); }

void sp_update_Sal_Sub(Connection& c, const SalSubRow& r)
{
    // Always writes a new Sal_Sub row; savePaymentOnce removes a payment's old lines before it
    // writes them again under the same number. Ss_GivenSal repeats netSal.
    c.exec(payroll::insertStatement(QStringLiteral("Sal_Sub"), kSubColumns),
           {r.refNo, r.pRefNo, r.site, r.year, r.month, r.code, r.status, r.acCd, r.netSal.toDb(), dateOrNull(r.srDate),
            r.empCode, r.catCode, r.monthNo, r.totSal.toDb(), r.opSal.toDb(), r.pFlag, r.netSal.toDb(), r.payRun});
}

void sp_insert_Sal_Sub(Connection& c, int payment, const SalSubRow& row)
{
    // Works on a copy, so the caller's row keeps its own number; only refNo is set to the
    // payment's key.
    SalSubRow r = row;
    r.refNo = payment;
    sp_update_Sal_Sub(c, r);
}

void Sp_delete_Sal_Sub(Connection& c, int refNo) { c.exec(QStringLiteral("DELETE FROM Sal_Sub WHERE Ss_Refno = ?"), {refNo}); }

SalaryPayable netPayable(int payRun, int empCode, const QString& month, const QString& year)
{
    SalaryPayable p;
    const QString columns =
        QStringLiteral("SELECT Ps_Basic, Ps_Da, Ps_Leave, Ps_LpLeave, Ps_OthDed, Ps_Pf_Emp, Ps_Esi_Emp FROM Pay_Sub ");
    RecordSet r;
    // With a pay run, only that run's records are read. Without one, every run of the month is
    // read, ordered so that the latest run's last record comes last.
    const bool found =
        payRun != 0
            ? r.open(Cn(), columns + QStringLiteral("WHERE Ps_Refno = ? AND Ps_EmpCode = ? ORDER BY Ps_P_Refno"), {payRun, empCode})
            : r.open(Cn(), columns + QStringLiteral("WHERE Ps_EmpCode = ? AND Ps_Month = ? AND Ps_Year = ? ORDER BY Ps_Refno, Ps_P_Refno"),
                     {empCode, storedMonthName(month), year.trimmed()});
    if (found) {
        p.found = true;
        for (; !r.eof(); r.moveNext()) {  // the last record counts
            // The PF and ESI amounts pass through int, so any fraction is dropped. Example: Basic
            // 8000 + DA 2000 − LP leave 500 − PF 1200 − ESI 75 gives 8225.
            p.payable = r.amount(QStringLiteral("Ps_Basic")) + r.amount(QStringLiteral("Ps_Da"))
                        + r.amount(QStringLiteral("Ps_Leave")) - r.amount(QStringLiteral("Ps_LpLeave"))
                        - r.amount(QStringLiteral("Ps_OthDed")) - Decimal(int(r.number(QStringLiteral("Ps_Pf_Emp"))))
                        - Decimal(int(r.number(QStringLiteral("Ps_Esi_Emp"))));
        }
    }
    // The advances are taken whether or not a pay record was found; with none, the net is minus
    // the advances. Example: a payable of 8225 less advances of 1000 gives a net of 7225.
    p.advances = Decimal::fromDb(Cn().scalar(QStringLiteral("SELECT CAST(COALESCE(SUM(As_SalAdv), 0) AS BIGINT) FROM Adv_Sub "
                                                            "WHERE As_EmpCode = ? AND As_Month = ? AND As_Year = ?"),
                                             {empCode, storedMonthName(month), year.trimmed()}));
    p.net = p.payable - p.advances;
    return p;
}

// Answers 0 when the employee has no pay record that month, since an empty scalar converts to 0.
int payRunOfMonth(int picked, int empCode, const QString& month, const QString& year)
{
    // The run picked first, then the latest.
    return Cn().scalar(QStringLiteral("SELECT Ps_Refno FROM Pay_Sub WHERE Ps_EmpCode = ? AND Ps_Month = ? AND Ps_Year = ? "
                                      "ORDER BY CASE WHEN Ps_Refno = ? THEN 0 ELSE 1 END, Ps_Refno DESC LIMIT 1"),
                       {empCode, storedMonthName(month), year.trimmed(), picked})
        .toInt();
}

Decimal salaryBalance(int empCode)
{
    return Decimal::fromDb(Cn().scalar(QStringLiteral("SELECT Emp_OpSal FROM Emp_Mst WHERE Emp_Refno = ?"), {empCode}));
}

int employeeCategory(int empCode)
{
    return Cn().scalar(QStringLiteral("SELECT Emp_CtgCode FROM Emp_Mst WHERE Emp_Refno = ?"), {empCode}).toInt();
}

// Positive when more was paid than was payable. Example: payable 5000 and paid 4500 give −500,
// which moves the balance toward DEBIT.
Decimal salaryLineEffect(const Decimal& totSal, const Decimal& paid) { return paid.cut(2) - totSal.cut(2); }

QString salarySide(const Decimal& balance)
{
    // A balance of exactly zero counts as CREDIT.
    return balance < Decimal() ? QStringLiteral("DEBIT") : QStringLiteral("CREDIT");
}

std::map<int, Decimal> salaryEffects(const std::vector<SalaryLine>& lines)
{
    std::map<int, Decimal> out;
    // Several lines for one employee add into one effect; lines from the first blank code onward
    // are left out, just as a save leaves them out.
    for (auto l = lines.begin(), end = savedEnd(lines); l != end; ++l)
        out[l->empCode] += salaryLineEffect(l->totSal, l->paid);
    return out;
}

Decimal balanceWithout(int refNo, int empCode)
{
    // The stored balance less what this payment saved for the employee; a refNo of 0, a payment
    // not yet saved, takes nothing off.
    Decimal b = salaryBalance(empCode);
    if (refNo != 0)
        if (const auto it = savedEffects(Cn(), refNo); it.count(empCode))
            b -= it.at(empCode);
    return b;
}

namespace {

// Every employee's balance reckoned from the saved lines, by employee: the
// opening (Ss_OpSal of the first line) plus every line's effect.
std::map<int, Decimal> reckonedBalances(Connection& c, const QString& where, const QVariantList& binds)
{
    std::map<int, Decimal> out;
    RecordSet r;
    if (r.open(c, QStringLiteral("SELECT Ss_EmpCode, Ss_OpSal, Ss_TotSal, Ss_NetSal FROM Sal_Sub ") + where
                      + QStringLiteral(" ORDER BY Ss_EmpCode, Ss_Refno, Ss_P_Refno"),
               binds))
        for (; !r.eof(); r.moveNext()) {
            const int emp = int(r.number(QStringLiteral("Ss_EmpCode")));
            // Only the first line of each employee (the earliest payment and lowest line number,
            // by the ORDER BY) seeds the opening; the Ss_OpSal of later lines is ignored.
            const auto [it, first] = out.try_emplace(emp, r.amount(QStringLiteral("Ss_OpSal")));
            it->second += storedEffect(r);
        }
    return out;
}

}  // namespace

Decimal reckonSalaryBalance(Connection& c, int empCode)
{
    const auto reckoned = reckonedBalances(c, QStringLiteral("WHERE Ss_EmpCode = ?"), {empCode});
    if (const auto it = reckoned.find(empCode); it != reckoned.end())
        return it->second;
    // An employee with no saved lines has only the stored balance.
    return Decimal::fromDb(c.scalar(QStringLiteral("SELECT Emp_OpSal FROM Emp_Mst WHERE Emp_Refno = ?"), {empCode}));
}

void setSalaryOpening(Connection& c, int empCode, const Decimal& opening)
{
    RecordSet r;
    // With no saved lines, the stored balance simply becomes the opening.
    if (!r.open(c, QStringLiteral("SELECT Ss_OpSal FROM Sal_Sub WHERE Ss_EmpCode = ? ORDER BY Ss_Refno, Ss_P_Refno"), {empCode})) {
        c.exec(QStringLiteral("UPDATE Emp_Mst SET Emp_OpSal = ? WHERE Emp_Refno = ?"), {opening.toDb(), empCode});
        return;
    }
    // Moves the stored balance and the Ss_OpSal of every payment (all numbers above 0) by the
    // change. Example: a first line with Ss_OpSal 1000 and a new opening of 1200 move everything
    // by 200.
    moveBalance(c, empCode, opening - r.amount(QStringLiteral("Ss_OpSal")), 0);
}

QStringList salaryBalanceFaults(Connection& c)
{
    const auto reckoned = reckonedBalances(c, QString(), {});
    QStringList faults;
    RecordSet r;
    if (r.open(c, QStringLiteral("SELECT Emp_Refno, Emp_OpSal FROM Emp_Mst ORDER BY Emp_Refno")))
        for (; !r.eof(); r.moveNext()) {
            const int emp = int(r.number(QStringLiteral("Emp_Refno")));
            const Decimal stored = r.amount(QStringLiteral("Emp_OpSal"));
            const auto it = reckoned.find(emp);
            // Employees with no saved lines are not checked.
            if (it != reckoned.end() && it->second != stored)
                faults << QStringLiteral("%1: stored %2, reckoned %3").arg(emp).arg(stored.toString(), it->second.toString());
        }
    return faults;
}

void Salary::SaveTrnSalary()
{
    Connection& c = Cn();
    WriteTransaction tx(c);
    const SalTrnRow row{StRefno, StSite, StYear, StMonth, StDate, StPFlag};
    // A StRefno of 0 inserts the header and leaves its new key in inserted_ for SaveSubSalary; any
    // other value rewrites that header.
    if (StRefno == 0)
        inserted_ = sp_insert_Sal_Trn(c, row);
    else
        sp_update_Sal_Trn(c, row);
    tx.commit();
    // Reset so that the next call inserts unless StRefno is set again.
    StRefno = 0;
}

void Salary::SaveSubSalary()
{
    Connection& c = Cn();
    WriteTransaction tx(c);
    const SalSubRow row{SsRefno, SsPRefNo, SsSite, SsYear, SsMonth, SsCode, SsStatus, SsAcCd, SsNetSal,
                        SsSrDate, SsEmpCode, SsCatCode, SsMonthNo, SsTotSal, SsOpSal, SsPFlag, SsPayRun};
    // An SsRefno of 0 files the line under inserted_, the header SaveTrnSalary last inserted, so
    // SaveTrnSalary has to run first.
    if (SsRefno == 0)
        sp_insert_Sal_Sub(c, inserted_, row);
    else
        sp_update_Sal_Sub(c, row);
    // Logged before SsRefno is reset, so the zero test still tells a new line from an edit.
    CurrentUser().UserActivity(SsRefno == 0 ? QStringLiteral("Save Salary ") : QStringLiteral("Edit Salary "), SsMonth);
    tx.commit();
    SsRefno = 0;
}

std::optional<int> Salary::SavePayment(int refNo, const QDate& date, const QString& year, const QString& month,
                                       const std::vector<SalaryLine>& lines, const OpenedDocument& opened)
{
    // No lines, or a blank first line, saves nothing and gives no number.
    if (lines.empty() || lines.front().code.trimmed().isEmpty())
        return std::nullopt;
    // Stored as the salary and the advances look the month up, or refused.
    const PayPeriodReading period = readPayPeriod(month, year);
    if (!period.refusal.isEmpty())
        throw DbError(period.refusal);
    // A ledger merge or group change moves the rows of every employee on a
    // ledger in its own order while this save moves its employees' in code
    // order: the server gives one of them up, and this one runs again whole.
    Connection& c = Cn();
    // Each attempt repeats the whole transaction, including the line checks and the balance moves.
    return retryWriteConflicts(c, [&]() -> std::optional<int> {
        return savePaymentOnce(c, refNo, date, period.period.year, period.period.month, lines, opened);
    });
}

int Salary::savePaymentOnce(Connection& c, int refNo, const QDate& date, const QString& year, const QString& month,
                            const std::vector<SalaryLine>& lines, const OpenedDocument& opened)
{
    WriteTransaction tx(c);
    std::map<int, Decimal> oldEffects;
    // The old effects are read here, before the old lines are deleted below, because moveBalances
    // needs them.
    if (refNo != 0) {
        holdDocument(c, payroll::sheetDocument(Payment), refNo, opened);
        oldEffects = savedEffects(c, refNo);
    }
    // A payment gone meanwhile is told as its header's rewrite tells it,
    // before its lines are looked at; theirs are looked at before the old
    // lines go: a line may keep what the payment stored.
    if (refNo != 0 && !c.scalar(QStringLiteral("SELECT 1 FROM Sal_Trn WHERE St_Refno = ?"), {refNo}).isValid())
        throw DbError(QString::fromLatin1(payroll::EntrySession::NotFound));
    int no = 0;
    // Lines are numbered from 1 for the refusal text; the first refusal throws, so the transaction
    // commits nothing.
    for (auto l = lines.begin(), end = savedEnd(lines); l != end; ++l)
        if (const QString words = salaryLineRefusal(refNo, ++no, *l, month, year); !words.isEmpty())
            throw DbError(words);
    // The old lines are removed because the lines are written again under the same number.
    if (refNo != 0)
        Sp_delete_Sal_Sub(c, refNo);
    StRefno = refNo;
    StDate = date;
    StYear = year.trimmed();
    StMonth = month.trimmed();
    StPFlag = QStringLiteral("N");
    StSite = QStringLiteral("1");
    SaveTrnSalary();
    // SaveTrnSalary has already reset StRefno, so a new payment's number comes from inserted_.
    const int saved = refNo != 0 ? refNo : inserted_;
    nameDocumentWrite(c, payroll::sheetDocument(Payment), QString::number(saved));
    // Every employee paid is there, held against its Delete until the
    // commit; asked before their rows are moved, as the Delete (holding the
    // same lock) deletes them.
    std::vector<Reference> refs;
    for (auto l = lines.begin(), end = savedEnd(lines); l != end; ++l)
        refs.push_back({Referenced::Employee, l->empCode, l->code});
    holdReferences(c, std::move(refs));
    // The balances move before the lines are written, so that each line can store its employee's
    // balance before the payment.
    const std::map<int, Decimal> before = moveBalances(c, saved, oldEffects, salaryEffects(lines));
    no = 0;
    for (auto line = lines.begin(), end = savedEnd(lines); line != end; ++line) {
        const SalaryLine& l = *line;
        // A refNo of 0 makes SaveSubSalary file the line under inserted_.
        SsRefno = refNo;
        SsMonthNo = payrollMonthNumber(month, date);
        // Ss_P_Refno numbers the saved lines from 1, in the order they were entered.
        SsPRefNo = ++no;
        SsSite = l.site.trimmed();
        SsYear = year.trimmed();
        SsMonth = month.trimmed();
        SsCode = l.code.trimmed();
        SsStatus = kStatus;
        SsAcCd = l.acCd.trimmed();
        SsNetSal = l.paid.cut(2);
        SsTotSal = l.totSal.cut(2);
        SsEmpCode = l.empCode;
        SsCatCode = l.catCode;
        SsSrDate = l.srDate;
        SsPFlag = QStringLiteral("N");
        // Every line of the same employee stores the same balance before.
        SsOpSal = before.at(l.empCode);
        SsPayRun = l.payRun;
        SaveSubSalary();
    }
    tx.commit();
    return saved;
}

void Salary::DeletePayment(int refNo, const OpenedDocument& opened)
{
    // Moves its employees' balances as a save does: run again whole likewise.
    retryWriteConflicts(Cn(), [&] {
        // The callback moves the employees' balances back as part of the work deleteSheet does.
        payroll::deleteSheet(refNo, Payment, opened, [refNo](Connection& c) { takeOutSalaryPayment(c, refNo); });
    });
}

namespace {

// The employee's pay run of the month whose net payable is `net`, the
// latest of several; 0 when none is.
int payRunPaying(int empCode, const QString& month, const QString& year, const Decimal& net)
{
    // The runs are read in ascending order, so the last one that matches, the latest, wins.
    int found = 0;
    RecordSet r;
    if (r.open(Cn(), QStringLiteral("SELECT DISTINCT Ps_Refno FROM Pay_Sub WHERE Ps_EmpCode = ? AND Ps_Month = ? AND "
                                    "Ps_Year = ? ORDER BY Ps_Refno"),
               {empCode, storedMonthName(month), year.trimmed()}))
        for (; !r.eof(); r.moveNext()) {
            const int run = int(r.number(QStringLiteral("Ps_Refno")));
            if (netPayable(run, empCode, month, year).net.cut(2) == net.cut(2))
                found = run;
        }
    return found;
}

}  // namespace

std::optional<SalaryPaymentEntry> Salary::LoadPayment(int refNo)
{
    RecordSet r;
    if (!r.open(Cn(), QStringLiteral("SELECT * FROM Sal_Trn WHERE St_Refno = ?"), {refNo}))
        return std::nullopt;
    SalaryPaymentEntry p;
    p.refNo = refNo;
    p.date = r.date(QStringLiteral("St_Date"));
    p.year = r.text(QStringLiteral("St_Year")).trimmed();
    p.month = r.text(QStringLiteral("St_Month")).trimmed();
    // The same record set is opened again, this time for the lines; when none are found the entry
    // has no lines.
    if (r.open(Cn(), QStringLiteral("SELECT * FROM Sal_Sub WHERE Ss_Refno = ? ORDER BY Ss_P_Refno"), {refNo})) {
        for (; !r.eof(); r.moveNext()) {
            SalaryLine l;
            l.code = r.text(QStringLiteral("Ss_Code")).trimmed();
            l.year = r.text(QStringLiteral("SS_Year")).trimmed();
            l.srDate = r.date(QStringLiteral("Ss_SrDate"));
            l.acCd = r.text(QStringLiteral("SS_AcCd")).trimmed();
            l.paid = r.amount(QStringLiteral("Ss_GivenSal"));
            l.empCode = int(r.number(QStringLiteral("Ss_EmpCode")));
            l.site = r.text(QStringLiteral("Ss_Site")).trimmed();
            l.catCode = int(r.number(QStringLiteral("Ss_CatCode")));
            l.totSal = r.amount(QStringLiteral("Ss_TotSal"));
            l.balance = r.amount(QStringLiteral("Ss_OpSal"));
            l.payRun = int(r.number(QStringLiteral("Ss_PayRun")));
            // A stored run that is still of this month is kept. Otherwise, and for lines saved
            // without a run, the run is found again from the saved net payable, and 0 is used when
            // none matches.
            if (l.payRun == 0 || payRunOfMonth(l.payRun, l.empCode, p.month, p.year) != l.payRun)
                l.payRun = payRunPaying(l.empCode, p.month, p.year, l.totSal);
            p.lines.push_back(l);
        }
    }
    return p;
}

bool Salary::WriteReport(const QDate& date, const QString& year, const QString& month)
{
    RecordSet r;
    // Answers false with no file written when the month has no lines.
    if (!r.open(Cn(),
                QStringLiteral("SELECT Ss_Code, Ss_Status, Ss_NetSal FROM Sal_Sub WHERE Ss_Year = ? AND Ss_Month = ? "
                               "ORDER BY Ss_Code, Ss_Refno, Ss_P_Refno"),
                {year.trimmed(), storedMonthName(month)}))
        return false;
    TextReport rpt(QStringLiteral("Sal.txt"));
    RptWidth = 79;
    // The month name in the title comes from date, while the rows are chosen by the month
    // argument.
    RptTitle = QStringLiteral("Salary Payment Entry On  %1 %2           ").arg(payrollMonthName(date), year.trimmed());
    RptColHead = FixWidth(QStringLiteral("SlNo"), 5) + QString(4, u' ') + FixWidth(QStringLiteral("Employee Name"), 37)
                 + QString(2, u' ') + FixWidth(QStringLiteral("Status"), 15) + QString(5, u' ')
                 + FixWidth(QStringLiteral("Net Salary"), 15);
    Decimal total;
    int n = 0;
    // An employee's lines from several payments print one after another, numbered in order.
    for (; !r.eof(); r.moveNext()) {
        const Decimal net = r.amount(QStringLiteral("Ss_NetSal"));
        total += net;
        rpt.RptPrintLine(FixWidth(QString::number(++n), 5, true) + QString(4, u' ')
                         + FixWidth(r.text(QStringLiteral("Ss_Code")).trimmed(), 37) + QString(2, u' ')
                         + FixWidth(r.text(QStringLiteral("Ss_Status")).trimmed(), 15) + u' '
                         + PrintAmount(net, 15));
    }
    rpt.RptPrintLine(DashLine(79));
    rpt.RptPrintLine(QString(5, u' ') + QStringLiteral("NetTotal :- ") + QString(50, u' ') + PrintAmount(total, 12));
    rpt.RptPrintLine(DashLine(79));
    rpt.RptPrintLine(QString(), true);
    rpt.close();
    return true;
}

}  // namespace kovra
