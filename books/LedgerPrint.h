#pragma once
// The ledger as an 80-column text print for a dot-matrix printer
// ("RepLedger.txt" in the reports folder): its own pages with the company's
// heading, a carry block ("Closing Balance c/f", "Opening Balance b/f") every
// 49 rows and a closing line with the running totals; and the ledger copied
// into the spreadsheet template "LedgerRpt.xls".

#include "BookGrid.h"
#include "TextReport.h"

#include <QString>

namespace kovra::books {

// The page writer of the print: each line through PtF5, which begins a page
// (printer codes, "Page No", the company, the title when there is one, the
// column heads) at the top and ends it with a dash rule and a form feed
// after `linesPerPage` lines (60 when the printer setup gives 0).
class LedgerPageWriter {
public:
    LedgerPageWriter(TextReport& out, int linesPerPage);
    // ended: closes the report (a dash rule when a page is begun, a form feed); s is not written.
    void PtF5(const QString& s, bool ended = false);

private:
    TextReport& out_;
    int pageLines_;
    int pageNo_ = 0;
    int pageLine_ = 0;
};

// Writes the print of the ledger grid and returns its path; `title` is the
// result caption, withNarration whether the grid was computed with
// narration (its account name then stands in row 1). Throws PrintFileError.
QString printLedger(const BookGrid& grid, const QString& title, bool withNarration);

// The template "LedgerRpt.xls": the company in C2 to C5, the caption in C7,
// grid row n at sheet row 7 + n (date, particulars, debit, credit, balance).
void registerLedgerTemplate();
// The saved workbook's path; empty when it could not be started (no
// template, the target not writable) or saved.
QString exportLedger(const BookGrid& grid, const QString& caption);

}  // namespace kovra::books
