/*
 * Writes salary advances as one Adv_Trn header and numbered Adv_Sub lines, one per employee, and
 * reads them back or prints a month's advances. SaveEntry checks the lines and the pay period,
 * then fills the At* and As* members and calls SaveAdvTrn before each SaveAdvSub. SaveAdvTrn
 * leaves a new header's number in inserted_, and SaveAdvSub uses it as the line's parent. All of
 * this runs inside one write transaction, together with the document hold and the employee
 * references.
 */
#include "Advance.h"

#include "HeldReferences.h"

#include "FigureRefusal.h"
#include "Salary.h"
#include "PrintAmount.h"

#include "DataAccess.h"
#include "Database.h"
#include "TableRows.h"
#include "TextFormat.h"
#include "TextReport.h"
#include "User.h"

namespace kovra {

using payroll::dateOrNull;

namespace {

const QStringList kTrnColumns{"At_Refno", "At_Site", "At_Date", "At_Month", "At_PFlag"};
const QStringList kSubColumns{"As_Refno",  "As_P_Refno", "As_Site",    "As_Date",    "As_Code",  "As_AcCd",
                              "AS_CrDr",   "As_SalAdv",  "As_OthLon",  "As_PFlag",   "As_EmpCode", "As_EmpSal",
                              "As_Month",  "As_Year",    "As_MonthNo", "As_OpSal",   "As_Remark"};

QVariantList trnValues(const AdvTrnRow& r) { return {r.refNo, r.site, dateOrNull(r.date), r.month, r.pFlag}; }

}  // namespace

int sp_insert_Adv_Trn(Connection& c, const AdvTrnRow& row)
{
    // The new number is one past the highest At_Refno, as worked out by GetNextNo. The first value
    // in the row is replaced by it.
    const int key = int(GetNextNo(c, QStringLiteral("SELECT MAX(At_Refno) FROM Adv_Trn")));
    QVariantList v = trnValues(row);
    v[0] = key;
    c.exec(payroll::insertStatement(QStringLiteral("Adv_Trn"), kTrnColumns), v);
    return key;
}

void sp_update_Adv_Trn(Connection& c, const AdvTrnRow& row)
{
    payroll::updateOpened(c, payroll::updateStatement(QStringLiteral("Adv_Trn"), kTrnColumns), payroll::updateValues(trnValues(row)));
}

void Sp_delete_Adv_Trn(Connection& c, int refNo) { c.exec(QStringLiteral("DELETE FROM Adv_Trn WHERE At_Refno = ?"), {refNo}); }

// Writes a new Adv_Sub row through the insert statement, using the row's own As_Refno.
void sp_update_Adv_Sub(Connection& c, const AdvSubRow& r)
{
    c.exec(payroll::insertStatement(QStringLiteral("Adv_Sub"), kSubColumns),
           {r.refNo, r.pRefNo, r.site, dateOrNull(r.date), r.code, r.acCd, r.crDr, r.salAdv.toDb(), r.othLon.toDb(), r.pFlag,
            r.empCode, r.empSal.toDb(), r.month, r.year, r.monthNo, r.opSal.toDb(), r.remark});
}

void sp_insert_Adv_Sub(Connection& c, int entry, const AdvSubRow& row)
{
    // Gives the line the header number `entry` before it is written.
    AdvSubRow r = row;
    r.refNo = entry;
    sp_update_Adv_Sub(c, r);
}

void Sp_delete_Adv_Sub(Connection& c, int refNo) { c.exec(QStringLiteral("DELETE FROM Adv_Sub WHERE As_Refno = ?"), {refNo}); }

Decimal employeeBasic(int empCode)
{
    // The employee's Emp_Basic, read as a Decimal.
    return Decimal::fromDb(Cn().scalar(QStringLiteral("SELECT Emp_Basic FROM Emp_Mst WHERE Emp_Refno = ?"), {empCode}));
}

void Advance::SaveAdvTrn()
{
    Connection& c = Cn();
    WriteTransaction tx(c);
    const AdvTrnRow row{AtRefNo, AtSite, AtDate, AtMonth, AtPFlag};
    // A zero AtRefNo means a new header, whose number is kept in inserted_ for the lines.
    if (AtRefNo == 0)
        inserted_ = sp_insert_Adv_Trn(c, row);
    else
        sp_update_Adv_Trn(c, row);
    // Chosen before AtRefNo is reset, so a new header is logged as "Save Advance" and an existing
    // one as "Edit Advance".
    CurrentUser().UserActivity(AtRefNo == 0 ? QStringLiteral("Save Advance") : QStringLiteral("Edit Advance"), AtMonth);
    tx.commit();
    // Reset after the commit, so the next call is treated as a new header unless the caller sets
    // it again.
    AtRefNo = 0;
}

void Advance::SaveAdvSub()
{
    Connection& c = Cn();
    WriteTransaction tx(c);
    const AdvSubRow row{AsRefNo, AsPRefno, AsSite, AsDate, AsCode, AsAcCd, AsCrDr, AsSaladv, AsOthLon, AsPFlag,
                        AsEmpCode, AsEmpSal, AsMonth, AsYear, AsMonthNo, AsOpSal, AsRemark};
    // A zero AsRefNo attaches the line to the header just inserted (inserted_); otherwise the line
    // keeps its own number.
    if (AsRefNo == 0)
        sp_insert_Adv_Sub(c, inserted_, row);
    else
        sp_update_Adv_Sub(c, row);
    tx.commit();
    AsRefNo = 0;
}

std::optional<int> Advance::SaveEntry(int refNo, const QDate& date, const QString& month, const QString& year,
                                      const std::vector<AdvanceLine>& lines, const OpenedDocument& opened)
{
    // Lines are read up to the first blank code. With lines A, B, blank, C, only A and B are
    // checked and saved, as line numbers 1 and 2.
    if (lines.empty() || lines.front().code.trimmed().isEmpty())
        return std::nullopt;
    for (size_t i = 0; i < lines.size() && !lines[i].code.trimmed().isEmpty(); ++i) {
        payroll::refusePaymentAmount(int(i) + 1, lines[i].code, lines[i].salAdv);
        // An advance of nothing is no advance: nothing to set off.
        if (lines[i].salAdv.isZero())
            throw DbError(nothingSaved(QStringLiteral("Line %1 (%2) has no amount.").arg(i + 1).arg(lines[i].code.trimmed())));
    }
    // Stored as the salary payment looks a month's advances up, or refused:
    // an advance under any other spelling would never be set off.
    const PayPeriodReading period = readPayPeriod(month, year);
    // A refused pay period throws with the refusal text before anything is written.
    if (!period.refusal.isEmpty())
        throw DbError(period.refusal);
    Connection& c = Cn();
    WriteTransaction tx(c);
    // An existing entry is held against other edits, and its old lines are deleted, so the lines
    // below replace them.
    if (refNo != 0) {
        holdDocument(c, payroll::sheetDocument(Entry), refNo, opened);
        Sp_delete_Adv_Sub(c, refNo);
    }
    AtRefNo = refNo;
    AtSite = QStringLiteral("1");
    AtDate = date;
    AtPFlag = QStringLiteral("N");
    AtMonth = period.period.month;
    SaveAdvTrn();
    // The entry's number: the one passed in for an edit, or the new header's number for an add.
    const int saved = refNo != 0 ? refNo : inserted_;
    nameDocumentWrite(c, payroll::sheetDocument(Entry), QString::number(saved));
    int no = 0;
    for (const AdvanceLine& l : lines) {
        if (l.code.trimmed().isEmpty())
            break;
        // For an edit this is the entry's number; for an add it is 0, so SaveAdvSub uses inserted_
        // instead.
        AsRefNo = refNo;
        // Lines are numbered 1, 2, 3 in screen order, and LoadEntry reads them back in this order.
        AsPRefno = ++no;
        AsSite = l.site.trimmed();
        AsDate = date;
        AsMonth = period.period.month;
        AsYear = period.period.year;
        AsCode = l.code.trimmed();
        AsEmpCode = l.empCode;
        AsEmpSal = l.empSal;
        AsAcCd = l.acCd.trimmed();
        AsCrDr = l.crDr.trimmed();
        AsSaladv = l.salAdv;
        // Other loans are always written as zero from here.
        AsOthLon = Decimal();
        AsPFlag = QStringLiteral("N");
        AsRemark = l.remark.trimmed();
        AsOpSal = l.opSal;
        AsMonthNo = period.period.monthNo;
        SaveAdvSub();
    }
    // Every employee advanced is there, held against its Delete until the commit.
    std::vector<Reference> refs;
    for (const AdvanceLine& l : lines) {
        if (l.code.trimmed().isEmpty())
            break;
        refs.push_back({Referenced::Employee, l.empCode, l.code});
    }
    // Each employee's reference is recorded inside the same transaction, before the commit.
    holdReferences(c, std::move(refs));
    tx.commit();
    return saved;
}

void Advance::DeleteEntry(int refNo, const OpenedDocument& opened)
{
    payroll::deleteSheet(refNo, Entry, opened);
}

std::optional<AdvanceEntry> Advance::LoadEntry(int refNo)
{
    RecordSet r;
    // No entry when the header query does not open.
    if (!r.open(Cn(), QStringLiteral("SELECT * FROM Adv_Trn WHERE At_Refno = ?"), {refNo}))
        return std::nullopt;
    AdvanceEntry e;
    e.refNo = refNo;
    e.date = r.date(QStringLiteral("At_Date"));
    e.month = r.text(QStringLiteral("At_Month")).trimmed();
    // The description's name beside each line, in the one query.
    if (r.open(Cn(),
               QStringLiteral("SELECT Adv_Sub.*, (SELECT MIN(Dm_Name) FROM Desc_Mst WHERE CAST(Dm_Code AS VARCHAR(20)) = "
                              "TRIM(As_AcCd)) AS Desc_Name FROM Adv_Sub WHERE As_Refno = ? ORDER BY As_P_Refno"),
               {refNo})) {
        // The lines are read in their saved order. If the line query does not open, the entry
        // comes back without lines and with an empty year.
        for (; !r.eof(); r.moveNext()) {
            AdvanceLine l;
            l.code = r.text(QStringLiteral("As_Code")).trimmed();
            l.acName = r.text(QStringLiteral("Desc_Name")).trimmed();
            l.crDr = r.text(QStringLiteral("AS_CrDr")).trimmed();
            l.salAdv = r.amount(QStringLiteral("As_SalAdv"));
            l.remark = r.text(QStringLiteral("As_Remark")).trimmed();
            l.site = r.text(QStringLiteral("As_Site")).trimmed();
            l.acCd = r.text(QStringLiteral("As_AcCd")).trimmed();
            l.empCode = int(r.number(QStringLiteral("AS_EmpCode")));
            l.empSal = r.amount(QStringLiteral("As_EmpSal"));
            // The year is taken from the first line, since the header has no year column.
            if (e.lines.empty())
                e.year = r.text(QStringLiteral("As_Year")).trimmed();
            e.lines.push_back(l);
        }
    }
    return e;
}

bool Advance::WriteReport(const QDate& date, const QString& year, const QString& month)
{
    RecordSet r;
    // The month is converted with storedMonthName so that it matches the spelling SaveEntry
    // stored. False when the query does not open.
    if (!r.open(Cn(),
                QStringLiteral("SELECT As_Code, As_SalAdv, As_Remark FROM Adv_Sub WHERE As_Year = ? AND As_Month = ? "
                               "ORDER BY As_Code, As_Refno, As_P_Refno"),
                {year.trimmed(), storedMonthName(month)}))
        return false;
    TextReport rpt(QStringLiteral("Adv.txt"));
    RptWidth = 79;
    RptTitle = QStringLiteral("Advance Payment On ") + date.toString(QStringLiteral("dd/MM/yyyy"));
    RptColHead = FixWidth(QStringLiteral("SlNo"), 4) + QString(3, u' ') + FixWidth(QStringLiteral("Employee Name"), 25) + u' '
                 + FixWidth(QStringLiteral("Salary Advance"), 16, true) + QString(5, u' ')
                 + FixWidth(QStringLiteral("Remarks"), 25, true);
    Decimal total;
    int n = 0;
    // Rows are ordered by code, so serial numbers run in that order and the total is the sum of
    // all the month's advances.
    for (; !r.eof(); r.moveNext()) {
        const Decimal advance = r.amount(QStringLiteral("As_SalAdv"));
        total += advance;
        rpt.RptPrintLine(FixWidth(QString::number(++n), 4, true) + QString(2, u' ')
                         + FixWidth(r.text(QStringLiteral("As_Code")).trimmed(), 25) + u' '
                         + PrintAmount(advance, 16) + QString(5, u' ')
                         + FixWidth(r.text(QStringLiteral("As_Remark")).trimmed(), 20));
    }
    rpt.RptPrintLine(DashLine(79));
    rpt.RptPrintLine(QString(24, u' ') + QStringLiteral("Total :- ") + PrintAmount(total, 15));
    rpt.RptPrintLine(QString(), true);
    rpt.close();
    return true;
}

}  // namespace kovra
