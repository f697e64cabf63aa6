/*
 * Leave sheets are saved, loaded and removed here, together with the leave amount each row costs.
 * SaveSheet runs the whole save through payroll::saveSheet in two steps. The first refuses a
 * second sheet of the same date and site and writes the "Leave_Trn" row. The second writes the
 * "Leave_Sub" rows and holds the site and employees they name. Both steps share the object's Lvt
 * and Lvs fields: SaveLeave_Trn sets LvtRefNo for a new sheet, and each row copies it before
 * SaveLeave_Sub writes the row.
 */
#include "Leave.h"
#include "FigureCap.h"
#include "HeldReferences.h"
#include "ExactFigure.h"

#include "DataAccess.h"
#include "NameAtSave.h"
#include "Database.h"
#include "LoginState.h"
#include "Schema.h"
#include "SheetSave.h"
#include "TableRows.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <stdexcept>

namespace kovra {

Decimal LeaveAmount(Decimal basic, Decimal days)
{
    // Truncation toward zero drops the digits past the second place without rounding up, so
    // 1234.5678 becomes 1234.56 and -1.239 becomes -1.23.
    const Rounding cut = Rounding::TowardZero;
    // The product basic x days is divided by PayMonthDays as one exact figure and cut only once at
    // the end, so no intermediate rounding builds up.
    const Decimal amount = ExactFigure({basic, days}, {Decimal(PayMonthDays)}, 2, cut);
    // Checked before returning so an amount the books cannot hold never reaches Leave_Sub;
    // SaveSheet lets the exception end the save.
    if (AboveCap(amount))
        throw std::overflow_error("amount out of range");
    return amount;
}

Connection& Leave::cn() const { return c_ ? *c_ : Cn(); }

void Leave::SaveLeave_Trn(bool addNew)
{
    Connection& c = cn();
    if (addNew) {
        // The next number follows the highest one stored; LvtRefNo is set here so that the rows
        // written afterwards carry it.
        LvtRefNo = int(GetNextNo(c, QStringLiteral("SELECT MAX(Lvt_RefNo) FROM Leave_Trn")));
        c.exec(QStringLiteral("INSERT INTO Leave_Trn (Lvt_Branch, Lvt_Date, Lvt_EntryDate, Lvt_RefNo, Lvt_Site) "
                              "VALUES (?, ?, ?, ?, ?)"),
               {LvtBranch, LvtDate, LvtEntryDate, LvtRefNo, LvtSite});
    } else {
        // LvtRefNo is only the WHERE key here; the sheet keeps its number.
        payroll::updateOpened(c, QStringLiteral("UPDATE Leave_Trn SET Lvt_Branch = ?, Lvt_Date = ?, Lvt_EntryDate = ?, Lvt_Site = ? "
                              "WHERE Lvt_RefNo = ?"),
               {LvtBranch, LvtDate, LvtEntryDate, LvtSite, LvtRefNo});
    }
}

void Leave::SaveLeave_Sub()
{
    // Every column comes from the Lvs fields, so all of them must be set for the row first; the
    // decimals go in through toDb.
    cn().exec(QStringLiteral("INSERT INTO Leave_Sub (Lvs_SlNo, Lvs_Amt, Lvs_Leave, Lvs_Basic, Lvs_Branch, Lvs_Date, "
                             "Lvs_EmpAccCode, Lvs_RefNo, Lvs_Site, Lvs_SalType, Lvs_narration) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {LvsSlNo, LvsAmt.toDb(), LvsLeave.toDb(), LvsBasic.toDb(), LvsBranch, LvsDate, LvsEmpAccCode, LvsRefNo,
               LvsSite, LvsSalType, LvsNarration});
}

bool Leave::GetLeave_Trn()
{
    RecordSet r;
    // When the sheet is not on file, the fields keep whatever they held before.
    if (!r.open(cn(), QStringLiteral("SELECT * FROM Leave_Trn WHERE Lvt_RefNo = ?"), {LvtRefNo}))
        return false;
    LvtBranch = int(r.number(QStringLiteral("Lvt_Branch")));
    LvtDate = r.date(QStringLiteral("Lvt_Date"));
    LvtEntryDate = r.date(QStringLiteral("Lvt_EntryDate"));
    LvtSite = int(r.number(QStringLiteral("Lvt_Site")));
    return true;
}

int Leave::SaveSheet(bool addNew, const std::vector<LeaveLine>& lines, const OpenedDocument& opened)
{
    // A sheet is kept under its date and site: one without a site is none
    // the window would save, nor one any sheet of the date and site finds.
    if (LvtSite <= 0)
        throw DbError(NoSiteText);
    Connection& c = cn();
    // The first step below checks and writes the sheet; the second writes its rows, which read
    // LvtRefNo and so depend on the sheet step having set it.
    return payroll::saveSheet(c, LvtRefNo, addNew, Sheet, opened,
                              [&] {
                                  // The key text joins the ISO date and the site number, so two
                                  // saves of one date and site contend for the same key.
                                  payroll::refuseTakenKey(
                                      c, QStringLiteral("leave sheet %1 %2").arg(LvtDate.toString(Qt::ISODate)).arg(LvtSite), [&] {
                                          // A new sheet passes 0, so any sheet already on the date
                                          // and site counts; an empty string means no refusal.
                                          if (!SheetHeldByAnother(c, LvtDate, LvtSite, addNew ? 0 : LvtRefNo))
                                              return QString();
                                          // The refusal names the site as Site_Mst holds it,
                                          // fetched only when another sheet has the date and site.
                                          return SheetTaken(LvtDate, c.scalar(QStringLiteral("SELECT St_Name FROM Site_Mst "
                                                                                             "WHERE St_Refno = ?"),
                                                                              {LvtSite})
                                                                         .toString());
                                      });
                                  SaveLeave_Trn(addNew);
                              },
                              [&] {
                                  // Rows are numbered 1 upward in the order given, whatever
                                  // numbers they carried before.
                                  int slNo = 0;
                                  for (const LeaveLine& l : lines) {
                                      LvsRefNo = LvtRefNo;
                                      LvsBranch = BranchCode;
                                      LvsLeave = l.leave;
                                      LvsBasic = l.basic;
                                      // This may throw std::overflow_error, which ends the save
                                      // with nothing written.
                                      LvsAmt = LeaveAmount(l.basic, l.leave);
                                      LvsEmpAccCode = l.empAccCode;
                                      LvsSalType = l.salType.trimmed();
                                      LvsDate = LvtDate;
                                      LvsSlNo = ++slNo;
                                      LvsNarration = l.narration.trimmed();
                                      LvsSite = LvtSite;
                                      SaveLeave_Sub();
                                  }
                                  // The site and every line's employee are
                                  // there, held against their Delete until
                                  // the commit.
                                  std::vector<Reference> refs{{Referenced::Site, LvtSite}};
                                  for (const LeaveLine& l : lines)
                                      refs.push_back({Referenced::EmployeeLedger, l.empAccCode, l.name});
                                  // The references are held after the rows are written, inside the
                                  // same save.
                                  holdReferences(c, std::move(refs));
                              });
}

void Leave::DeleteSheet(int refNo, const OpenedDocument& opened)
{
    payroll::deleteSheet(refNo, Sheet, opened);
}

int Leave::SheetOf(const QDate& date, int site)
{
    // When several sheets share the date and site, the lowest number is returned; with no row the
    // value is null, which toInt reads as 0.
    return Cn().scalar(QStringLiteral("SELECT Lvt_RefNo FROM Leave_Trn WHERE Lvt_Date = ? AND Lvt_Site = ? "
                                      "ORDER BY Lvt_RefNo LIMIT 1"),
                       {date, site})
        .toInt();
}

bool Leave::SheetHeldByAnother(Connection& c, const QDate& date, int site, int ownRefNo)
{
    // A zero ownRefNo is passed as a null value, so no sheet is left out of the search.
    return KeyHeldByAnother(c, QStringLiteral("Leave_Trn"), QStringLiteral("Lvt_RefNo"),
                            QStringLiteral("Lvt_Date = ? AND Lvt_Site = ?"), {date, site},
                            ownRefNo != 0 ? QVariant(ownRefNo) : QVariant());
}

const QString Leave::NoSiteText = QStringLiteral("Select the Site");

QString Leave::SheetTaken(const QDate& date, const QString& siteName)
{
    // The date is shown as dd/MM/yyyy and the site name trimmed.
    return QStringLiteral("%1 already has its leave sheet for %2: open it to change it.")
        .arg(date.toString(QStringLiteral("dd/MM/yyyy")), siteName.trimmed());
}

void Leave::CreateTables()
{
    // The table's own definition is the books' schema statement; it is only
    // run where the database lacks the table.
    Connection& c = Cn();
    // An existing table is left untouched, whatever its columns are.
    if (hasTable(c, QStringLiteral("Rep_Ledger")))
        return;
    // The statement is matched up to its first semicolon, so the definition itself must contain
    // none.
    static const QRegularExpression statement(QStringLiteral("CREATE TABLE IF NOT EXISTS Rep_Ledger \\([^;]*\\);"));
    const QRegularExpressionMatch m = statement.match(schema::fileText(QStringLiteral("books")));
    // When the schema text has no such statement, nothing is created and no error is raised.
    if (!m.hasMatch())
        return;
    // The create runs in its own write transaction and is committed at once.
    WriteTransaction tx(c);
    c.exec(m.captured(0));
    tx.commit();
}

}  // namespace kovra
