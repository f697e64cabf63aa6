/*
 * Computes an attendance line's amount and saves, loads and deletes attendance sheets, each an
 * Attn_Trn header with numbered Attn_Sub lines. SaveSheet passes two steps to payroll::saveSheet.
 * The header step refuses a date and site that another sheet holds, then inserts or rewrites the
 * header and sets AttRefNo. The lines step copies each AttnLine into the public Ats* fields, which
 * SaveAttn_Sub inserts under that AttRefNo, and then holds the sites and employees the sheet
 * names. Every instance method works on cn(): the connection given at construction, or the
 * program's own.
 */
#include "Attn.h"

#include "AccTran.h"
#include "DataAccess.h"
#include "NameAtSave.h"
#include "Database.h"
#include "ExactFigure.h"
#include "FigureCap.h"
#include "HeldReferences.h"
#include "LoginState.h"
#include "SheetSave.h"
#include "TableRows.h"

#include <stdexcept>

namespace kovra {

// Worked case for a weekly line: basic 500 and days 2 give 1000; added 1.5 at rate 40 gives 60;
// deducted 0.5 at rate 40 gives 20; the amount is 1040.00.
Decimal CalcNetAmt(Decimal basic, Decimal days, Decimal added, Decimal deducted, Decimal rate, const QString& salType)
{
    const Rounding cut = Rounding::TowardZero;
    // basic / 25 x days: exact, cut once at the fourth place.
    const Decimal base = salType == u"W" ? basic.multiply(days, cut)
                                         : ExactFigure({basic, days}, {Decimal(PayMonthDays)}, 4, cut);
    // Each overtime product is cut toward zero on its own before the sum is cut to two places, so
    // the sum can fall a paisa below a single exact figure.
    const Decimal amount = (base + added.multiply(rate, cut) - deducted.multiply(rate, cut)).cut(2);
    // The cap test comes after rounding, so the grid never gets a figure the books cannot store.
    if (AboveCap(amount))
        throw std::overflow_error("amount out of range");
    return amount;
}

namespace {

// The sheet's site and every line's employee and site are there, held
// against their Delete until the commit: an employee deleted on another
// workstation since the sheet was filled is never paid, and no line names a
// site that is gone.
void holdLineReferences(Connection& c, int sheetSite, const std::vector<AttnLine>& lines)
{
    // The sheet's own site goes first, then a site and an employee ledger for each line; the
    // employee's name goes with the ledger so that a refusal can name it.
    std::vector<Reference> refs{{Referenced::Site, sheetSite}};
    for (const AttnLine& l : lines) {
        refs.push_back({Referenced::Site, l.site});
        refs.push_back({Referenced::EmployeeLedger, l.empAccCode, l.name});
    }
    holdReferences(c, std::move(refs));
}

}  // namespace

// A null connection pointer falls back to the program's connection.
Connection& Attn::cn() const { return c_ ? *c_ : Cn(); }

void Attn::SaveAttn_Sub()
{
    cn().exec(QStringLiteral("INSERT INTO Attn_Sub (Ats_SlNo, Ats_Amt, Ats_Attendance, Ats_Basic, Ats_Wph, Ats_AddHr, "
                             "Ats_DedHr, Ats_Branch, Ats_Date, Ats_EmpAccCode, Ats_RefNo, Ats_Site, Ats_SalType) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {AtsSlNo, AtsAmt.toDb(), AtsAttendance.toDb(), AtsBasic.toDb(), AtsWph.toDb(), AtsAddHr.toDb(),
               AtsDedHr.toDb(), AtsBranch, AtsDate, AtsEmpAccCode, AtsRefNo, AtsSite, AtsSalType});
}

bool Attn::GetAttn_Trn()
{
    RecordSet r;
    // The fields are assigned only after the row is found, so a false result leaves every Att*
    // field as it was.
    if (!r.open(cn(), QStringLiteral("SELECT * FROM Attn_Trn WHERE Att_RefNo = ?"), {AttRefNo}))
        return false;
    AttBranch = int(r.number(QStringLiteral("Att_Branch")));
    AttDate = r.date(QStringLiteral("Att_Date"));
    AttEntryDate = r.date(QStringLiteral("Att_EntryDate"));
    AttRefNo = int(r.number(QStringLiteral("Att_RefNo")));
    AttSite = int(r.number(QStringLiteral("Att_Site")));
    return true;
}

void Attn::SaveAttn_Trn(bool addNew)
{
    Connection& c = cn();
    if (addNew) {
        // The number is MAX + 1 as GetNextNo draws it; it is only safe from a duplicate when drawn
        // under the transaction's lock.
        AttRefNo = int(GetNextNo(c, QStringLiteral("SELECT MAX(Att_RefNo) FROM Attn_Trn")));
        c.exec(QStringLiteral("INSERT INTO Attn_Trn (Att_Branch, Att_Date, Att_EntryDate, Att_RefNo, Att_Site) "
                              "VALUES (?, ?, ?, ?, ?)"),
               {AttBranch, AttDate, AttEntryDate, AttRefNo, AttSite});
    } else {
        payroll::updateOpened(c, QStringLiteral("UPDATE Attn_Trn SET Att_Branch = ?, Att_Date = ?, Att_EntryDate = ?, Att_Site = ? "
                              "WHERE Att_RefNo = ?"),
               {AttBranch, AttDate, AttEntryDate, AttSite, AttRefNo});
    }
}

int Attn::SaveSheet(bool addNew, const std::vector<AttnLine>& lines, const OpenedDocument& opened)
{
    Connection& c = cn();
    // The header lambda runs first and sets AttRefNo, which the lines lambda then stamps on each
    // line.
    return payroll::saveSheet(c, AttRefNo, addNew, Sheet, opened,
                              [&] {
                                  // The lambda returns DateTaken's words when another sheet holds
                                  // the date and site, or an empty string to let the save go on; a
                                  // new sheet passes 0, so any stored sheet counts.
                                  payroll::refuseTakenKey(c, QStringLiteral("attendance date ") + AttDate.toString(Qt::ISODate), [&] {
                                      return DateHeldByAnother(c, AttDate, AttSite, addNew ? 0 : AttRefNo)
                                                 ? DateTaken(AttDate)
                                                 : QString();
                                  });
                                  SaveAttn_Trn(addNew);
                              },
                              [&] {
                                  // Serial numbers restart with every save, so three lines are
                                  // always stored as 1, 2 and 3, even after a modified sheet's old
                                  // lines are replaced.
                                  int slNo = 0;
                                  for (const AttnLine& l : lines) {
                                      AtsRefNo = AttRefNo;
                                      // Each line takes the login's BranchCode, not the header's
                                      // AttBranch.
                                      AtsBranch = BranchCode;
                                      AtsAttendance = l.attendance;
                                      AtsAddHr = l.addHr;
                                      AtsDedHr = l.dedHr;
                                      AtsWph = l.wph;
                                      AtsBasic = l.basic;
                                      AtsAmt = l.amt;
                                      AtsEmpAccCode = l.empAccCode;
                                      // The trim keeps "W " stored as "W", which CalcNetAmt
                                      // compares exactly.
                                      AtsSalType = l.salType.trimmed();
                                      AtsDate = AttDate;
                                      AtsSlNo = ++slNo;
                                      AtsSite = l.site;
                                      SaveAttn_Sub();
                                  }
                                  holdLineReferences(c, AttSite, lines);
                              });
}

void Attn::DeleteSheet(int refNo, const OpenedDocument& opened)
{
    payroll::deleteSheet(refNo, Sheet, opened);
}

int Attn::SheetOfDate(const QDate& date)
{
    // Only sheets of site 0 count; when a date has more than one, the lowest number wins, and with
    // no row the invalid result reads as 0.
    return Cn().scalar(QStringLiteral("SELECT Att_RefNo FROM Attn_Trn WHERE Att_Date = ? AND Att_Site = 0 "
                                      "ORDER BY Att_RefNo LIMIT 1"),
                       {date})
        .toInt();
}

bool Attn::DateHeldByAnother(Connection& c, const QDate& date, int site, int ownRefNo)
{
    // A new sheet passes a null QVariant, so no stored sheet is excluded.
    return KeyHeldByAnother(c, QStringLiteral("Attn_Trn"), QStringLiteral("Att_RefNo"),
                            QStringLiteral("Att_Date = ? AND Att_Site = ?"), {date, site},
                            ownRefNo != 0 ? QVariant(ownRefNo) : QVariant());
}

QString Attn::DateTaken(const QDate& date)
{
    return QStringLiteral("%1 already has its attendance sheet: open that date to change it.")
        .arg(date.toString(QStringLiteral("dd/MM/yyyy")));
}

}  // namespace kovra
