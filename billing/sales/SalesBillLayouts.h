#pragma once
// The printed sales bill: three form layouts, the tax invoice "DtrBillA"
// (series "A"), the retail invoice "DtrBill" (series "B") and the estimate
// "DtrEstimate" (series "S"), laid out in twips for the state's invoice
// forms. The detail band prints the bill's "Sls_Sub" rows in the order they
// were written, its filler rows included, so the form always shows the same
// number of ruled rows. Every label filled at run time is a named value under
// its control's name ("LblBillNo").

#include "ReportLayout.h"
#include "ReportRows.h"
#include "ReportValues.h"

#include <QString>

namespace kovra {

class Connection;
class Sales;

namespace sales {

inline constexpr char TaxInvoiceLayout[] = "DtrBillA";
inline constexpr char RetailInvoiceLayout[] = "DtrBill";
inline constexpr char EstimateLayout[] = "DtrEstimate";

report::Layout taxInvoiceLayout();
report::Layout retailInvoiceLayout();
report::Layout estimateLayout();
// Registers the three layouts under their names.
void registerSalesBillLayouts();

// The invoice layout of a series: the retail invoice for "B", the tax invoice otherwise.
QString invoiceLayoutFor(const QString& series);

// The bill's "Sls_Sub" rows, filler rows included, in the order they were written.
report::ReportRows salesBillPrintRows(Connection& c, int refNo);

// The letterhead: the first five labels of a layout's report header get the
// company's name, two address lines, phone and the heading (trimmed).
void ShowReportDetails(const QString& layoutName, report::ReportValues& values, const QString& heading);

// The labels of a saved bill: client, number, date, the company's tax
// numbers and form name on an invoice, the totals and the net in words; and
// "RepHead", the preview's caption ("TAX INVOICE 12").
report::ReportValues invoiceValues(const Sales& bill, const QString& layoutName);
report::ReportValues estimateValues(const Sales& bill);

// Shows the bill through `layoutName` without waiting; when its window is
// closed the filler rows of every bill are removed again.
void showSalesBill(Connection& c, const Sales& bill, const QString& layoutName);

}  // namespace sales
}  // namespace kovra
