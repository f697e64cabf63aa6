#include "Salary.h"
#include "PrintAmount.h"

#include "DataAccess.h"
#include "Database.h"
#include "TableRows.h"
#include "TextFormat.h"
#include "TextReport.h"
#include "User.h"

#include <QLocale>

#include <algorithm>
#include <set>

namespace kovra {

using payroll::dateOrNull;

namespace {

const QStringList kTrnColumns{"St_Refno", "St_Site", "St_Year", "St_Month", "St_Date", "St_PFlag"};
// The sixteen line values, then Ss_GivenSal: the amount paid once more.
const QStringList kSubColumns{"Ss_Refno",   "Ss_P_Refno", "Ss_Site",    "Ss_Year",  "Ss_Month", "Ss_Code",
                              "Ss_Status",  "SS_AcCd",    "Ss_NetSal",  "Ss_SrDate", "Ss_EmpCode", "Ss_CatCode",
                              "Ss_MonthNo", "Ss_TotSal",  "Ss_OpSal",   "Ss_PFlag", "Ss_GivenSal"};

QVariantList trnValues(const SalTrnRow& r) { return {r.refNo, r.site, r.year, r.month, dateOrNull(r.date), r.pFlag}; }

const QString kStatus = QStringLiteral("PAID");

// The lines a save writes: those before the first one without an employee.
std::vector<SalaryLine>::const_iterator savedEnd(const std::vector<SalaryLine>& lines)
{
    return std::find_if(lines.begin(), lines.end(), [](const SalaryLine& l) { return l.code.trimmed().isEmpty(); });
}

// Takes the saved lines of payment `refNo` that no line keeps out of their
// employees' balances: each goes back to the balance stored with its
// employee's first line, the balance before the payment held it.
void takeOutReplacedLines(Connection& c, int refNo, const std::vector<SalaryLine>& lines)
{
    std::set<int> kept;
    for (auto l = lines.begin(), end = savedEnd(lines); l != end; ++l)
        if (l->keepsStored())
            kept.insert(l->empCode);
    RecordSet r;
    if (!r.open(c, QStringLiteral("SELECT Ss_EmpCode, Ss_OpSal FROM Sal_Sub WHERE Ss_Refno = ? ORDER BY Ss_P_Refno"), {refNo}))
        return;
    for (; !r.eof(); r.moveNext()) {
        const int emp = int(r.number(QStringLiteral("Ss_EmpCode")));
        if (!kept.insert(emp).second)
            continue;
        c.exec(QStringLiteral("UPDATE Emp_Mst SET Emp_OpSal = ? WHERE Emp_Refno = ?"),
               {r.amount(QStringLiteral("Ss_OpSal")).toDb(), emp});
    }
}

}  // namespace

QString payrollMonthName(const QDate& date) { return QLocale::c().monthName(date.month()); }

int sp_insert_Sal_Trn(Connection& c, const SalTrnRow& row)
{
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
    c.exec(payroll::insertStatement(QStringLiteral("Sal_Sub"), kSubColumns),
           {r.refNo, r.pRefNo, r.site, r.year, r.month, r.code, r.status, r.acCd, r.netSal.toDb(), dateOrNull(r.srDate),
            r.empCode, r.catCode, r.monthNo, r.totSal.toDb(), r.opSal.toDb(), r.pFlag, r.netSal.toDb()});
}

void sp_insert_Sal_Sub(Connection& c, int payment, const SalSubRow& row)
{
    SalSubRow r = row;
    r.refNo = payment;
    sp_update_Sal_Sub(c, r);
}

void Sp_delete_Sal_Sub(Connection& c, int refNo) { c.exec(QStringLiteral("DELETE FROM Sal_Sub WHERE Ss_Refno = ?"), {refNo}); }

SalaryPayable netPayable(int payRun, int empCode, const QString& month, const QString& year)
{
    SalaryPayable p;
    RecordSet r;
    if (r.open(Cn(),
               QStringLiteral("SELECT Ps_Basic, Ps_Da, Ps_Leave, Ps_LpLeave, Ps_OthDed, Ps_Pf_Emp, Ps_Esi_Emp FROM Pay_Sub "
                              "WHERE Ps_Refno = ? AND Ps_EmpCode = ? ORDER BY Ps_P_Refno"),
               {payRun, empCode})) {
        for (; !r.eof(); r.moveNext()) {  // the last record counts
            p.payable = r.amount(QStringLiteral("Ps_Basic")) + r.amount(QStringLiteral("Ps_Da"))
                        + r.amount(QStringLiteral("Ps_Leave")) - r.amount(QStringLiteral("Ps_LpLeave"))
                        - r.amount(QStringLiteral("Ps_OthDed")) - Decimal(int(r.number(QStringLiteral("Ps_Pf_Emp"))))
                        - Decimal(int(r.number(QStringLiteral("Ps_Esi_Emp"))));
        }
    }
    p.advances = Decimal::fromDb(Cn().scalar(QStringLiteral("SELECT CAST(COALESCE(SUM(As_SalAdv), 0) AS BIGINT) FROM Adv_Sub "
                                                            "WHERE As_EmpCode = ? AND As_Month = ? AND As_Year = ?"),
                                             {empCode, month.trimmed(), year.trimmed()}));
    p.net = p.payable - p.advances;
    return p;
}

Decimal salaryBalance(int empCode)
{
    return Decimal::fromDb(Cn().scalar(QStringLiteral("SELECT Emp_OpSal FROM Emp_Mst WHERE Emp_Refno = ?"), {empCode}));
}

int employeeCategory(int empCode)
{
    return Cn().scalar(QStringLiteral("SELECT Emp_CtgCode FROM Emp_Mst WHERE Emp_Refno = ?"), {empCode}).toInt();
}

Decimal balanceAfter(Decimal balance, Decimal netPayable, Decimal paid, const QString& side)
{
    Decimal after = balance - (netPayable - paid);
    if (side == u"D" && after < Decimal(1))
        after = after.abs();
    return after;
}

void Salary::SaveTrnSalary()
{
    Connection& c = Cn();
    WriteTransaction tx(c);
    const SalTrnRow row{StRefno, StSite, StYear, StMonth, StDate, StPFlag};
    if (StRefno == 0)
        inserted_ = sp_insert_Sal_Trn(c, row);
    else
        sp_update_Sal_Trn(c, row);
    tx.commit();
    StRefno = 0;
}

void Salary::SaveSubSalary()
{
    Connection& c = Cn();
    WriteTransaction tx(c);
    const SalSubRow row{SsRefno, SsPRefNo, SsSite, SsYear, SsMonth, SsCode, SsStatus, SsAcCd, SsNetSal,
                        SsSrDate, SsEmpCode, SsCatCode, SsMonthNo, SsTotSal, SsOpSal, SsPFlag};
    if (SsRefno == 0)
        sp_insert_Sal_Sub(c, inserted_, row);
    else
        sp_update_Sal_Sub(c, row);
    CurrentUser().UserActivity(SsRefno == 0 ? QStringLiteral("Save Salary ") : QStringLiteral("Edit Salary "), SsMonth);
    tx.commit();
    SsRefno = 0;
}

std::optional<int> Salary::SavePayment(int refNo, const QDate& date, const QString& year, const QString& month,
                                       const std::vector<SalaryLine>& lines, const OpenedDocument& opened)
{
    if (lines.empty() || lines.front().code.trimmed().isEmpty())
        return std::nullopt;
    Connection& c = Cn();
    WriteTransaction tx(c);
    if (refNo != 0) {
        holdDocument(c, payroll::sheetDocument(Payment), refNo, opened);
        takeOutReplacedLines(c, refNo, lines);
        Sp_delete_Sal_Sub(c, refNo);
    }
    StRefno = refNo;
    StDate = date;
    StYear = year.trimmed();
    StMonth = month.trimmed();
    StPFlag = QStringLiteral("N");
    StSite = QStringLiteral("1");
    SaveTrnSalary();
    const int saved = refNo != 0 ? refNo : inserted_;
    nameDocumentWrite(c, payroll::sheetDocument(Payment), QString::number(saved));
    int no = 0;
    for (auto line = lines.begin(), end = savedEnd(lines); line != end; ++line) {
        const SalaryLine& l = *line;
        SsRefno = refNo;
        SsMonthNo = date.month();
        SsPRefNo = ++no;
        SsSite = l.site.trimmed();
        SsYear = l.year;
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
        // The balance in Emp_Mst already holds a saved line's payment: the
        // line keeps the balance it was first saved against.
        const bool keeps = l.keepsStored();
        SsOpSal = keeps ? l.stored->cut(2) : salaryBalance(l.empCode).cut(2);
        SaveSubSalary();
        if (keeps && !l.recomputed)
            continue;  // saved again untouched: the balance already holds it
        const QString side = l.side.trimmed();
        const Decimal balance = keeps ? balanceAfter(*l.stored, SsTotSal, SsNetSal, side) : l.balance;
        c.exec(QStringLiteral("UPDATE Emp_Mst SET Emp_OpSal = ?, Emp_CrDr = ? WHERE Emp_Refno = ?"),
               {balance.toDb(), side == u"C" ? QStringLiteral("CREDIT") : QStringLiteral("DEBIT"), l.empCode});
    }
    tx.commit();
    return saved;
}

void Salary::DeletePayment(int refNo, const OpenedDocument& opened)
{
    payroll::deleteSheet(refNo, Payment, opened);
}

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
            l.stored = l.balance;
            l.storedEmpCode = l.empCode;
            p.lines.push_back(l);
        }
    }
    return p;
}

bool Salary::WriteReport(const QDate& date, const QString& year, const QString& month)
{
    RecordSet r;
    if (!r.open(Cn(),
                QStringLiteral("SELECT Ss_Code, Ss_Status, Ss_NetSal FROM Sal_Sub WHERE Ss_Year = ? AND Ss_Month = ? "
                               "ORDER BY Ss_Code, Ss_Refno, Ss_P_Refno"),
                {year.trimmed(), month.trimmed()}))
        return false;
    TextReport rpt(QStringLiteral("Sal.txt"));
    RptWidth = 79;
    RptTitle = QStringLiteral("Salary Payment Entry On  %1 %2           ").arg(payrollMonthName(date), year.trimmed());
    RptColHead = FixWidth(QStringLiteral("SlNo"), 5) + QString(4, u' ') + FixWidth(QStringLiteral("Employee Name"), 37)
                 + QString(2, u' ') + FixWidth(QStringLiteral("Status"), 15) + QString(5, u' ')
                 + FixWidth(QStringLiteral("Net Salary"), 15);
    Decimal total;
    int n = 0;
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
