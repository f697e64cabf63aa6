#pragma once
// The VAT purchase list ("RawPrh_Trn") of a period: the text report
// "RawPrh.txt" and the spreadsheet "purchase.xlsx", both in the reports
// folder. Both read the list only; a NULL amount counts as 0. A failed query
// raises DbError and a failed write PrintFileError.

#include <QDate>
#include <QString>

namespace kovra {

class Connection;

// "RawPrh.txt": one 96-character line per document, laid out by itself (no
// page header), and the grand total of the net amounts.
void WriteVatPurchaseReport(Connection& c, const QDate& from, const QDate& to);

// "purchase.xlsx": the company name in E1, one row per document from row 3,
// every cell as text. Returns the workbook's path, "" when it could not be
// written (the message has been shown).
QString ExportVatPurchaseList(Connection& c, const QDate& from, const QDate& to);

}  // namespace kovra
