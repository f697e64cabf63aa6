#pragma once
// The payroll statements read from the pay records, salary payments and
// salary advances: the PF and ESI statement, an employee's personal ledger,
// the salary payable statement of a month and the two salary-advance
// statements. Each reads its rows in one query per table and writes its text
// file in the reports folder (RptFile names it); those that can find nothing
// return false after writing their heads, and the screen says "No Record
// Found" and shows no viewer.

#include <QDate>
#include <QString>
#include <functional>

namespace kovra {

// Rows done and rows in all, for a long statement's progress.
using StatementProgress = std::function<void(int done, int total)>;

// "PfRpt.txt": the period's pay records that carry an employee PF
// contribution, by employee, their totals and the PF and ESI summaries with
// the employer's shares at the statutory rates.
bool writePfStatement(const QDate& from, const QDate& to);

// "PerLedg.txt": the employee's salary account month by month from April to
// the To date's month (a To date in December to March runs to March).
// `today` stands for the clock.
void writePersonalLedger(const QDate& from, const QDate& to, const QString& name, int refNo,
                         const QDate& today = QDate::currentDate());

// "SalPayRpt.txt": the salary payments of the From date's month in one
// category (all for "CONSOLIDATED"), a line for each employee whose pay
// record carries a leave adjustment, and the month's salary paid.
bool writeSalaryPayable(const QDate& from, const QDate& to, const QString& category, int categoryCode);

// "PenSal.txt" and "Adv.txt": the advances paid in the period at one site (all
// for "CONSOLIDATED"), by employee.
bool writeAdvancePending(const QDate& from, const QDate& to, const QString& site, const StatementProgress& progress = {});
bool writeAdvanceRegister(const QDate& from, const QDate& to, const QString& site, const StatementProgress& progress = {});

}  // namespace kovra
