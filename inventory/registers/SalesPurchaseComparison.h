#pragma once
// The sales and purchase comparison ("SlsPRhCp.txt"): purchase bills set
// beside sales bills of the same vehicle, under a heading at every change of
// vehicle number. Each side is read with one query and the bills are paired
// here; vehicle numbers match without regard to letter case or trailing
// blanks. A failed query raises DbError, a failed write PrintFileError.

#include <QDate>
#include <QString>

namespace kovra {

class Connection;

// Every purchase of the period beside the earliest sale of the period on the
// same vehicle; a purchase whose vehicle has no sale prints nothing.
void WriteSalesPurchaseComparison(Connection& c, const QDate& from, const QDate& to);

// One client: its purchases beside the first sale of the same day and
// vehicle, with totals; a client without purchases in the period, or whose
// first purchase has no vehicle, gets its sales beside the purchases of the
// same day and vehicle instead.
void WriteClientSalesPurchaseComparison(Connection& c, const QDate& from, const QDate& to, const QString& acCode);

}  // namespace kovra
