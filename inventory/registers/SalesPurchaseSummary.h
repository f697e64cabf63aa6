#pragma once
// The sales and purchase summary ("SlsPRhSm.txt"): day by day, the n-th
// purchase line of the period beside the n-th sales line when both fall on
// the same day, each with its party, the item's type letter (the last
// character of the line's item name) and the quantity. The pairs go through
// the workstation's own rows of "Temp_SlsRpt", replaced in one transaction,
// so two workstations running it at once keep their rows apart. A failed
// query raises DbError, a failed write PrintFileError.

#include <QDate>
#include <QString>

namespace kovra {

class Connection;

void WriteSalesPurchaseSummary(Connection& c, const QDate& from, const QDate& to, const QString& workstation);

}  // namespace kovra
