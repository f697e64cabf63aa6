#pragma once
// The trial balance's outputs: the four printed reports through the work
// table "Rep_Crys" and the two-amount text print "RptTrial.txt".
//
// "Rep_Crys" holds each workstation's report rows under its name in Rc_Host,
// numbered from 1 in Rc_index; Rc_1 to Rc_10 are texts (the payroll
// registers store their numbers there as text too). A trial balance row is:
// Rc_1 serial, Rc_2 particulars, Rc_3 opening text, Rc_4 debits, Rc_5
// credits, Rc_6 closing debit, Rc_7 closing credit, Rc_8 group name ("Total"
// on the difference and total rows).
//
// The net forms leave out a head whose opening, closing debit and closing
// credit are all zero, each read by its full value ("1,234.00 Dr" is
// 1234); "Difference in Opening" and "Total" are always kept. The
// ledger-wise reports list rows in grid order, the group-wise ones by group
// name, then particulars, both without regard to case.

#include "BookGrid.h"
#include "ReportLayout.h"
#include "ReportRows.h"
#include "ReportValues.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace kovra::books {

enum class TrialOutput { LegerWise, GroupWise, LegerWiseNet, GroupWiseNet };

const report::WorkTable& repCrysTable();

// The "Rep_Crys" values (Rc_1 to Rc_8) of every grid row the output keeps.
QList<QVariantList> trialCrysRows(const BookGrid& grid, TrialOutput output);
// Replaces this workstation's rows of "Rep_Crys" (Rc_1 onwards, as many as
// each row holds) in one transaction. Throws DbError.
void writeRepCrys(const QList<QVariantList>& rows);
// This workstation's rows as the output lists them.
report::ReportRows trialReportRows(TrialOutput output);
// "RepTrialnew" or "RepTrialnewGrp".
QString trialLayoutName(TrialOutput output);
// The book's values with "SubHeaf": a blank and the From date's text.
report::ReportValues trialReportValues(const QString& caption, const QString& fromDateText);

// Writes the rows, then shows the report (throws DbError, ReportError).
void showTrialReport(const BookGrid& grid, TrialOutput output, const QString& caption, const QString& fromDateText);

// The layouts "RepTrialnew" (rows in order) and "RepTrialnewGrp" (rows under
// their group's name).
report::Layout trialLayout(bool grouped);

// "RptTrial.txt": the closing balances, "Debit Bal" under "Debit" and
// "Credit Bal" under "Credit". Throws PrintFileError.
void writeTrialBalanceText(const BookGrid& grid, const QString& title);

}  // namespace kovra::books
