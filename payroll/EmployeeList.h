#pragma once
// Payroll's list reports: a serial number and a few text columns per row.

#include <QList>
#include <QString>
#include <utility>

namespace kovra {

// Writes `file` in the reports folder from the query's rows: the heads of
// `columns` (text, width) after "SlNo" in 5, one line per row with its serial
// number (" 1", " 2", ...) and the query's columns in order, Null as empty.
void writeNumberedList(const QString& file, const QString& title, const QList<std::pair<QString, int>>& columns,
                       const QString& query);

// "EmpReg.Vlm": name and designation of every employee, in record-number
// order, under `heading` + " Details".
void writeEmployeeList(const QString& heading);

}  // namespace kovra
