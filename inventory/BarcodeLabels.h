#pragma once
// Price labels for the label printer (EPL2): three labels side by side per
// row, each with the item's name, a barcode of its user code, the code as
// text and the sale rate. The script is stored as a form in the printer and
// printed row by row.

#include "Decimal.h"

#include <QString>
#include <QStringList>

namespace kovra {

// The name under which the label layout is stored in the printer.
inline constexpr const char* LabelFormName = "KOVLBL";

// Rows of three labels for a typed label count: the count / 3 rounded up
// (1 -> 1, 4 -> 2, 10 -> 4), so no label asked for is lost. The count is the
// box's leading number ("5abc" -> 5); none, or none above 0, gives 0 rows.
int LabelRows(const QString& countText);

// A value as the script quotes it: the quote and the backslash escaped with a
// backslash, control characters left out, so that no text ends its field or
// reaches the printer as a command.
QString LabelQuoted(const QString& value);

// The 26 lines of the script: the name's first 15 characters, the user code,
// "MRP : " and the rate through FormatAmount, and the rows.
QStringList LabelScript(const QString& itemName, const QString& userCode, Decimal rate, int rows);

// Writes the script as "BarCode.Vlm" in the reports folder (single-byte,
// carriage return and line feed; RptFile names it) and sends it raw to
// `printer`. Throws PrintFileError when the file cannot be written and
// PrintError when it cannot be printed.
void PrintBarcodeLabels(const QString& itemName, const QString& userCode, Decimal rate, const QString& countText,
                        const QString& printer);

}  // namespace kovra
