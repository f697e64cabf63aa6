#pragma once
// The printed layouts of the books, registered by name with the report layer.

#include "ReportLayout.h"

namespace kovra::books {

// "RepCashBook": the day book and the cash book from "Rep_Ledger", grouped by
// Rl_Group (a day, a month or "TOTAL") under the company's name, the caption
// and the page number; columns Date, Bill/Vch No, Particulars, Debit, Credit.
report::Layout cashBookLayout();

// Registers every layout of the books.
void registerLayouts();

}  // namespace kovra::books
