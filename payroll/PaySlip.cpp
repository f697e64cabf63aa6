/*
 * Validates, computes, saves and removes pay-slip runs. ValidateDates checks a period against its
 * salary type's calendar rules and, for work "A", against the last run of that type. SaveRun then
 * works inside one write transaction: it holds the document, writes the header through
 * SavePaySlip_Trn, and turns ComputeRun's lines into postings and PaySlip_Sub rows. Each line
 * reaches SavePaySlip_Sub through the object's Pss fields. Members use cn() (the constructor's
 * connection, else the shared one), while the static checks use Cn() directly.
 */
#include "PaySlip.h"

#include "HeldReferences.h"

#include "AccTran.h"
#include "DataAccess.h"
#include "NameAtSave.h"
#include "Database.h"
#include "LoginState.h"
#include "PostedDocument.h"
#include "Seams.h"
#include "SheetSave.h"
#include "TableRows.h"

#include <QSqlQuery>
#include <map>

namespace kovra {

namespace {

// The posting kind of a run, used to delete its postings and to describe the document whose lock
// is held.
const QString SlipKind = QString::fromLatin1(kinds::SalaryPayable.code);

void say(const QString& text) { seams::prompt().message(text); }

// A number in a narration: one blank before it, or its minus sign.
QString narrNumber(Decimal n) { return n.isNegative() ? n.toString() : u' ' + n.toString(); }

// A NULL column, such as a sum over no rows or a left-join miss, reads as zero instead of reaching
// fromDb.
Decimal amountOf(const QVariant& v) { return v.isNull() ? Decimal() : Decimal::fromDb(v); }

}  // namespace

QString weekdayName(const QDate& date)
{
    // Qt numbers Monday 1 to Sunday 7, so dayOfWeek() - 1 indexes this table; fixed English text
    // keeps the comparison with the configured week days independent of the locale.
    static const char* const names[] = {"MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY", "SUNDAY"};
    // An invalid date, standing for an empty box, yields an empty string.
    return date.isValid() ? QString::fromLatin1(names[date.dayOfWeek() - 1]) : QString();
}

Connection& PaySlipTrn::cn() const { return c_ ? *c_ : Cn(); }

void PaySlipTrn::SavePaySlip_Trn(bool addNew)
{
    Connection& c = cn();
    // These values are built before the insert branch renumbers the header, so only the update
    // path uses them; that path keeps the loaded PstRefNo and PstNo.
    const QVariantList values{PstBranch, PstDate, PstFromDate, PstNo, PstSalType, PstSite, PstToDate, PstTotAmt.toDb()};
    if (addNew) {
        // Both numbers are drawn separately as the largest stored value plus one, so the pay-slip
        // number need not equal the reference number.
        PstRefNo = int(GetNextNo(c, QStringLiteral("SELECT MAX(Pst_RefNo) FROM PaySlip_Trn")));
        PstNo = int(GetNextNo(c, QStringLiteral("SELECT MAX(Pst_No) FROM PaySlip_Trn")));
        c.exec(QStringLiteral("INSERT INTO PaySlip_Trn (Pst_RefNo, Pst_Branch, Pst_Date, Pst_FromDate, Pst_No, "
                              "Pst_SalType, Pst_Site, Pst_ToDate, Pst_TotAmt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {PstRefNo, PstBranch, PstDate, PstFromDate, PstNo, PstSalType, PstSite, PstToDate, PstTotAmt.toDb()});
    } else {
        // The reference number is appended last to bind the WHERE clause.
        QVariantList binds = values;
        binds << PstRefNo;
        payroll::updateOpened(c, QStringLiteral("UPDATE PaySlip_Trn SET Pst_Branch = ?, Pst_Date = ?, Pst_FromDate = ?, Pst_No = ?, "
                              "Pst_SalType = ?, Pst_Site = ?, Pst_ToDate = ?, Pst_TotAmt = ? WHERE Pst_RefNo = ?"),
               binds);
    }
}

// Nothing is computed here: the caller fills every Pss field first, as SaveRun does once per line.
void PaySlipTrn::SavePaySlip_Sub()
{
    cn().exec(QStringLiteral("INSERT INTO PaySlip_Sub (Pss_Basic, Pss_Branch, Pss_EmpAccCode, Pss_RefNo, Pss_SalType, "
                             "Pss_Site, Pss_SlNo, Pss_TotAmt, Pss_TotAttn) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {PssBasic.toDb(), PssBranch, PssEmpAccCode, PssRefNo, PssSalType, PssSite, PssSlNo, PssTotAmt.toDb(),
               PssTotAttn.toDb()});
}

bool PaySlipTrn::GetPaySlip_Trn()
{
    RecordSet r;
    // When no header matches, the Pst fields keep their previous values.
    if (!r.open(cn(), QStringLiteral("SELECT * FROM PaySlip_Trn WHERE Pst_RefNo = ?"), {PstRefNo}))
        return false;
    PstBranch = int(r.number(QStringLiteral("Pst_Branch")));
    PstDate = r.date(QStringLiteral("Pst_Date"));
    PstFromDate = r.date(QStringLiteral("Pst_FromDate"));
    PstNo = int(r.number(QStringLiteral("Pst_No")));
    PstSalType = r.text(QStringLiteral("Pst_SalType"));
    PstSite = int(r.number(QStringLiteral("Pst_Site")));
    PstToDate = r.date(QStringLiteral("Pst_ToDate"));
    PstTotAmt = r.amount(QStringLiteral("Pst_TotAmt"));
    return true;
}

DocumentKind PaySlipTrn::document()
{
    // The run's lines are listed as its one child query, so holding or naming the document covers
    // header and lines alike.
    return postedDocument(QStringLiteral("Pay slip"), QStringLiteral("SELECT * FROM PaySlip_Trn WHERE Pst_RefNo = ?"),
                          {QStringLiteral("SELECT * FROM PaySlip_Sub WHERE Pss_RefNo = ?")}, SlipKind);
}

void PaySlipTrn::RemovePaySlip(int trnNo, const OpenedDocument& opened)
{
    Connection& c = cn();
    WriteTransaction tx(c);
    // The lock is taken before anything is deleted, so a run changed since it was opened is
    // refused with nothing removed.
    holdDocument(c, document(), trnNo, opened, DocumentAction::Delete);
    AccTran(c).DelTrans(trnNo, SlipKind);
    c.exec(QStringLiteral("DELETE FROM PaySlip_Trn WHERE Pst_RefNo = ?"), {trnNo});
    c.exec(QStringLiteral("DELETE FROM PaySlip_Sub WHERE Pss_RefNo = ?"), {trnNo});
    tx.commit();
}

bool PaySlipTrn::DeletePaySlip(int trnNo, const OpenedDocument& opened)
{
    if (!seams::prompt().askYesNo(QStringLiteral("Delete the Pay Slip  Entry (Y/N)"), {}, false))
        return false;
    RemovePaySlip(trnNo, opened);
    return true;
}

bool PaySlipTrn::AttendanceExists(const QDate& from, const QDate& to, QString salType)
{
    salType = salType.trimmed().toUpper();
    // The code reads an invalid value as no matching attendance row for the type in the period.
    const QVariant found = Cn().scalar(
        QStringLiteral("SELECT 1 FROM Attn_Sub WHERE Ats_Date BETWEEN ? AND ? AND Ats_SalType = ?"), {from, to, salType});
    if (found.isValid())
        return true;
    say(QStringLiteral("No Attendance Entry Found for the Given Period"));
    return false;
}

bool PaySlipTrn::GetNextProcessDates(QDate& from, QDate& to, QString salType)
{
    salType = salType.trimmed().toUpper();
    // MAX over no rows comes back null and is read here as an invalid date, which means no earlier
    // run.
    const QDate last = toDate(Cn().scalar(
        QStringLiteral("SELECT MAX(Pst_ToDate) FROM PaySlip_Trn WHERE Pst_SalType = ?"), {salType}));
    if (!last.isValid())
        return false;
    from = last.addDays(1);
    if (salType == u"D")
        to = from;
    else if (salType == u"W")
        to = from.addDays(6);
    else if (salType == u"M")
        to = from.addMonths(1).addDays(-1);
    return true;
}

bool PaySlipTrn::ValidateDates(const QDate& from, const QDate& to, QString salType, const QString& work)
{
    salType = salType.trimmed().toUpper();
    if (!from.isValid()) {
        say(QStringLiteral("Invalid From Date"));
        return false;
    }
    if (!to.isValid()) {
        say(QStringLiteral("Invalid To Date"));
        return false;
    }
    // Daily and weekly periods need attendance before their shape is checked; monthly periods are
    // not checked for attendance.
    if (salType == u"D") {
        if (!AttendanceExists(from, to, salType))
            return false;
        if (to != from) {
            say(QStringLiteral("Invalid Dates  for Daily Salary Process"));
            return false;
        }
    } else if (salType == u"W") {
        if (!AttendanceExists(from, to, salType))
            return false;
        const QString first = loginState().PayWeekFirstDay, last = loginState().PayWeekLastDay;
        if (weekdayName(from) != first) {
            say(QStringLiteral("Invalid From Date For Weekly Salary Process. The Week Day Should be ") + first);
            return false;
        }
        if (weekdayName(to) != last) {
            say(QStringLiteral("Invalid To Date For Weekly Salary Process. The Week Day Should be ") + last);
            return false;
        }
        // PayWeekSpan counts days from the first to the last, so a Monday to Sunday week has a
        // span of 6.
        if (from.daysTo(to) != loginState().PayWeekSpan) {
            say(QStringLiteral("Invalid Dates For Weekly Salary Process"));
            return false;
        }
    } else if (salType == u"M") {
        if (from.day() != 1) {
            say(QStringLiteral("Invalid From Date for Monthly Salary Process"));
            return false;
        }
        const QDate after = to.addDays(1);
        // Each side is a month index (year × 12 + month), so the day after `to` must fall in the
        // month after `from`'s. From the 1st of a 31-day month, `to` on the 31st passes, since the
        // next day opens the following month. `to` on the 30th is refused, since the 31st is still
        // the same month. The index also carries December into January.
        if (after.year() * 12 + after.month() != from.year() * 12 + from.month() + 1) {
            say(QStringLiteral("Invalid Dates for Monthly Salary Process"));
            return false;
        }
    } else {
        say(QStringLiteral("Invalid  Salary Type.  Enter ('D' or 'M' or 'W')"));
        return false;
    }
    // Only work "A" compares the period with earlier runs.
    if (work != u"A")
        return true;
    // Any run of the type ending on or after `from` overlaps this period or lies after it, so the
    // clerk is told its last paid day.
    const QDate done = ProcessedUpTo(Cn(), salType, from);
    if (!done.isValid())
        return true;
    say(Processed(done));
    return false;
}

QDate PaySlipTrn::ProcessedUpTo(Connection& c, QString salType, const QDate& from)
{
    return toDate(c.scalar(QStringLiteral("SELECT MAX(Pst_ToDate) FROM PaySlip_Trn WHERE Pst_SalType = ? AND Pst_ToDate >= ?"),
                           {salType.trimmed().toUpper(), from}));
}

QString PaySlipTrn::Processed(const QDate& done)
{
    return QStringLiteral("Pay Slip  has been Processed Up To ") + done.toString(QStringLiteral("dd/MM/yyyy"));
}

// This reads outside any transaction, and the saved number is drawn again at insert, so the two
// can differ.
int PaySlipTrn::NextPayslipNo() { return int(GetNextNo(QStringLiteral("SELECT MAX(Pst_No) FROM PaySlip_Trn"))); }

std::vector<PaySlipLine> PaySlipTrn::ComputeRun() const
{
    Connection& c = cn();
    std::vector<PaySlipLine> lines;
    const QVariantList period{PstFromDate, PstToDate};
    // Daily and weekly runs (and any type other than "M") build one line per site and ledger from
    // attendance alone.
    if (PstSalType.trimmed().toUpper() != u"M") {
        // Every employee and site with attendance in the period, whatever the
        // attendance's own salary type.
        QSqlQuery q = c.exec(
            QStringLiteral("SELECT a.Ats_Site, a.Ats_EmpAccCode, a.amt, a.days, s.St_Name, e.Emp_Refno, e.Emp_Name FROM "
                           "(SELECT COALESCE(Ats_Site, 0) AS Ats_Site, Ats_EmpAccCode, "
                           "CAST(SUM(Ats_Amt) AS BIGINT) AS amt, CAST(SUM(Ats_Attendance) AS BIGINT) AS days "
                           "FROM Attn_Sub WHERE Ats_Date BETWEEN ? AND ? GROUP BY COALESCE(Ats_Site, 0), Ats_EmpAccCode) a "
                           "LEFT JOIN Site_Mst s ON s.St_Refno = a.Ats_Site "
                           "LEFT JOIN Emp_Mst e ON e.Emp_Refno = (SELECT MIN(Emp_Refno) FROM Emp_Mst "
                           "WHERE Emp_AccCode = a.Ats_EmpAccCode) "
                           "ORDER BY a.Ats_Site, a.Ats_EmpAccCode"),
            period);
        // Each row sums a site's (NULL site as 0) attendance amount and days for one ledger, cast
        // to whole numbers. The left join picks the lowest employee number holding that ledger, so
        // several employees sharing a ledger still give one row. A ledger no employee holds leaves
        // the number 0 and the name empty.
        while (q.next()) {
            // Fields in declaration order: ledger code, site, amount, an empty second narration,
            // employee number and name.
            PaySlipLine l{q.value(1).toString().trimmed(), q.value(0).toInt(), amountOf(q.value(2)), {},
                          q.value(5).toInt(), q.value(6).toString().trimmed()};
            const Decimal days = amountOf(q.value(3));
            // With 6 days at a site, the narration reads " 6 - Duty at " and the site name, which
            // is empty when the site is not in Site_Mst.
            if (days > Decimal())
                l.narration2 = narrNumber(days) + QStringLiteral(" - Duty at ") + q.value(4).toString().trimmed();
            // A line whose amount sums to zero is dropped even when it has days.
            if (!l.amount.isZero())
                lines.push_back(l);
        }
        return lines;
    }
    // Monthly: basic, less the leave of the period, plus its attendance.
    std::map<QString, std::pair<Decimal, Decimal>> leave;  // amount, days
    // Leave and attendance are totalled per ledger across every site; totals of ledgers without an
    // active monthly employee are never read.
    QSqlQuery lq = c.exec(QStringLiteral("SELECT Lvs_EmpAccCode, CAST(SUM(Lvs_Amt) AS BIGINT), CAST(SUM(Lvs_Leave) AS BIGINT) "
                                         "FROM Leave_Sub WHERE Lvs_Date BETWEEN ? AND ? GROUP BY Lvs_EmpAccCode"),
                          period);
    while (lq.next())
        leave[lq.value(0).toString().trimmed()] = {amountOf(lq.value(1)), amountOf(lq.value(2))};
    std::map<QString, Decimal> attendance;
    QSqlQuery aq = c.exec(QStringLiteral("SELECT Ats_EmpAccCode, CAST(SUM(Ats_Amt) AS BIGINT) FROM Attn_Sub "
                                         "WHERE Ats_Date BETWEEN ? AND ? GROUP BY Ats_EmpAccCode"),
                          period);
    while (aq.next())
        attendance[aq.value(0).toString().trimmed()] = amountOf(aq.value(1));
    QSqlQuery eq = c.exec(QStringLiteral("SELECT Emp_AccCode, Emp_Basic, Emp_Refno, Emp_Name FROM Emp_Mst WHERE Emp_SalType = 'M' "
                                         "AND Emp_Active = 'A' ORDER BY Emp_AccCode, Emp_Refno"));
    // Ordering by code, then number, makes the first row of each ledger its lowest-numbered
    // employee, whose basic is the one used.
    QString previous;
    while (eq.next()) {
        const QString code = eq.value(0).toString().trimmed();
        if (code.isEmpty() || code == previous)
            continue;  // one line per ledger, with the first employee's basic
        previous = code;
        const auto lv = leave.find(code);
        const Decimal leaveAmt = lv == leave.end() ? Decimal() : lv->second.first;
        const Decimal leaveDays = lv == leave.end() ? Decimal() : lv->second.second;
        const auto at = attendance.find(code);
        // Basic 10000, leave 500 and attendance 300 give 9800, filed under site 0.
        PaySlipLine l{code, 0, amountOf(eq.value(1)) - leaveAmt + (at == attendance.end() ? Decimal() : at->second), {},
                      eq.value(2).toInt(), eq.value(3).toString().trimmed()};
        // Leave of 2 days worth 500 reads "Leaves -  2 Deduct Rs.  500".
        if (leaveAmt > Decimal())
            l.narration2 = QStringLiteral("Leaves - ") + narrNumber(leaveDays) + QStringLiteral(" Deduct Rs.")
                           + narrNumber(leaveAmt);
        if (!l.amount.isZero())
            lines.push_back(l);
    }
    return lines;
}

QString PaySlipTrn::narration1() const
{
    const QString f = QStringLiteral("dd-MM-yy");
    // The dates are written as dd-MM-yy, and the pay-slip number comes from PstNo, so this is
    // called after the header has its number.
    return u'(' + PstFromDate.toString(f) + QStringLiteral(" To ") + PstToDate.toString(f)
           + QStringLiteral(")  -  P.Slip.No:") + QString::number(PstNo);
}

const QString PaySlipTrn::NoSalaryTypeText = QStringLiteral("Enter Salary Type For Process");

void PaySlipTrn::SaveRun(bool addNew, const OpenedDocument& opened)
{
    // A run pays one salary type: without one it pays no one, and no later
    // run's period would be measured from it.
    if (PstSalType.trimmed().isEmpty())
        throw DbError(NoSalaryTypeText);
    Connection& c = cn();
    // From here, a failure before the commit leaves nothing written.
    WriteTransaction tx(c);
    if (!addNew) {
        // A modified run drops its old postings and lines before the duplicate check and before
        // recomputing, so its new lines replace them rather than add to them.
        holdDocument(c, document(), PstRefNo, opened);
        AccTran(c).DelTrans(PstRefNo, SlipKind);
        c.exec(QStringLiteral("DELETE FROM PaySlip_Sub WHERE Pss_RefNo = ?"), {PstRefNo});
    }
    // One run a period: another run of the type and period, stored
    // meanwhile here or elsewhere, is refused, in the words the screen's
    // early check uses.
    payroll::refuseTakenKey(c, QStringLiteral("pay slip ") + PstSalType.trimmed().toUpper(), [&] {
        // A run saved again keeps its period, even one a company held twice.
        const bool taken = KeyHeldByAnother(c, QStringLiteral("PaySlip_Trn"), QStringLiteral("Pst_RefNo"),
                                            QStringLiteral("Pst_SalType = ? AND Pst_FromDate = ? AND Pst_ToDate = ?"),
                                            {PstSalType.trimmed().toUpper(), PstFromDate, PstToDate},
                                            addNew ? QVariant() : QVariant(PstRefNo));
        // An empty text means the type and period are free; otherwise the refusal names the
        // period's last day.
        return taken ? Processed(PstToDate) : QString();
    });
    SavePaySlip_Trn(addNew);
    nameDocumentWrite(c, document(), QString::number(PstRefNo));
    AccTran t(c);
    t.TrnDate = PstToDate;
    t.TrnDCode = WagesAcCode;
    t.TrnBrCd = QString::number(BranchCode);
    t.TrnTrnNo = PstRefNo;
    // Set after SavePaySlip_Trn, so a new run's narration carries its freshly drawn pay-slip
    // number.
    t.TrsNarr1 = narration1();
    // Lines are computed inside the transaction, from attendance and leave only, so the deleted
    // old lines do not affect them.
    const std::vector<PaySlipLine> lines = ComputeRun();
    // Every employee paid is there, held against its Delete until the
    // commit: a run never posts to a ledger that is gone. The lines are
    // worked out from attendance, not picked: one gone since the run read
    // him is named as the run read him, as the payroll windows name an
    // employee deleted since it was picked (his number first, so a deletion
    // is told as one; his ledger's code too, which a move to another group
    // rewrites). A line of a ledger no employee held when the run read it
    // (a company kept from before, or an employee gone before the run began)
    // is not on file, named by the ledger's name where it is still there;
    // and an employee is paid only into a ledger on file.
    std::vector<Reference> refs;
    for (const PaySlipLine& l : lines) {
        if (l.empRefno != 0) {
            refs.push_back({Referenced::Employee, l.empRefno, l.empName});
            refs.push_back({Referenced::EmployeeLedger, l.empAccCode, l.empName});
        } else {
            // With no employee read for the ledger, the refusal names the ledger by its account
            // name where one exists, else by its code.
            const QString ledger =
                c.scalar(QStringLiteral("SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = ?"), {l.empAccCode}).toString().trimmed();
            refs.push_back({Referenced::EmployeeLedger, l.empAccCode,
                            QStringLiteral("The employee of ledger %1")
                                .arg(ledger.isEmpty() ? l.empAccCode : ledger + QStringLiteral(" (") + l.empAccCode + u')'),
                            false});
        }
    }
    holdReferences(c, std::move(refs));
    // Asked once every employee is held (a deletion or a move is told by
    // his name first): his ledger cannot go while the lock is held.
    std::vector<Reference> ledgers;
    for (const PaySlipLine& l : lines)
        ledgers.push_back(
            {Referenced::Ledger, l.empAccCode, QStringLiteral("The ledger %1 of %2").arg(l.empAccCode, l.empName), false});
    holdReferences(c, std::move(ledgers));
    // Each line posts once, crediting its ledger from the wages ledger set above, then stores its
    // PaySlip_Sub row with the run's reference.
    for (const PaySlipLine& l : lines) {
        t.TrsNarr2 = l.narration2;
        t.TrnCCode = l.empAccCode;
        t.TrnAmt = l.amount;
        t.TrnSite = l.site;
        t.PostSalaryPayable();
        PssBranch = BranchCode;
        PssEmpAccCode = l.empAccCode;
        PssRefNo = PstRefNo;
        PssSalType = PstSalType.trimmed();
        PssSite = l.site;
        // Every line gets serial 1, and basic and attendance are stored as zero; only the total
        // amount is kept.
        PssSlNo = 1;
        PssTotAmt = l.amount;
        PssBasic = PssTotAttn = Decimal();
        SavePaySlip_Sub();
    }
    tx.commit();
}

}  // namespace kovra
