#pragma once
// Named values handed to a layout with its rows ("CompanyName", "RepHead",
// "Print date", a bill's labels): plain texts printed as they stand, never
// parsed, so a quote or any letter in a company name prints as typed.

#include <QMap>
#include <QString>

namespace kovra::report {

using ReportValues = QMap<QString, QString>;

// What every book output hands: "CompanyName" (CmpName), "RepHead" (the
// caption, trimmed), "CompanyAdd1" (CmpAdd1) and, only when the company
// setting SetPrintDate is "Y", "Print date" (today from the clock, dd/MM/yyyy).
ReportValues bookValues(const QString& caption);

}  // namespace kovra::report
