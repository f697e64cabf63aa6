#pragma once
// The payroll registers and statement forms that need no pay records: the
// attendance register from the muster roll, the overtime register and the
// income-tax statement (frames without rows), the PF challan form, the
// pending-loan statement heads and the room-advance register. Each writes its
// text file in the reports folder (RptFile names it) for the report viewer.

#include <QDate>
#include <QString>

namespace kovra {

// "DD/mm/yyyy" as the titles print a date.
QString titleDate(const QDate& date);
// The title line of a period statement: `words` + " from  " + From + " To " + To.
QString periodTitle(const QString& words, const QDate& from, const QDate& to);

// "AttLst.txt": one line per day of the period for the employee (matched by
// name against the muster roll), "Absent" on a day without a line, and the
// count of days present. Reads the period's lines in one query.
void writeAttendanceRegister(const QDate& from, const QDate& to, const QString& employee);
// "OTRpt.txt": title, heads and total line, no rows.
void writeOverTimeRegister(const QDate& from, const QDate& to);
// "IncomeTaxRpt.txt": title, heads and total line, no rows.
void writeIncomeTaxStatement(const QDate& from, const QDate& to);
// "PfChallan.txt": a blank challan of the period (every amount 0.00).
void writePfChallan(const QDate& from, const QDate& to);
// "EmpList.txt": the heads of the pending-loan statement.
void writePendingLoanHeads(const QDate& from, const QDate& to);
// "AdvRpt.txt": the advances of a room's stays that arrived on or after
// `date`, the refunded column carrying the advance of a stay of status "V".
void writeRoomAdvanceRegister(const QDate& date, const QString& room);

}  // namespace kovra
