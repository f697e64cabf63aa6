#pragma once
// The cash book's fixed-width print and its spreadsheet.
//
// The print, "RepCashBook.txt" in the reports folder, is 80 characters wide:
// Date 10, Bill/VchNo 10, Particulars 30, Debit 12 and Credit 12, so that a
// crore of rupees fits; an amount that is still too long is printed whole.
// Pages hold 61 written lines; the company's name and address stand on page
// 1 only, "Page No" on each.
//
// The spreadsheet fills the layout "CashBookRpt.xls": the company in C2 to
// C5, the caption in C7, the grid with its headings from row 8 (Date, Bill/Vch
// No, Particulars, Debit, Credit in A to E), amounts stored as numbers.

#include "BookGrid.h"
#include "TextReport.h"

#include <QList>
#include <QString>

namespace kovra::books {

// The page writer of the cash book's print: the report's own pages, with
// "Page No  ", a rule above the column heads too, and a closing rule only on
// a begun page.
class CashBookPages {
public:
    explicit CashBookPages(TextReport& out) : out_(out) {}
    // Writes `text`; with `ended` closes the report instead (the text is not written).
    void PtF5(const QString& text, bool ended = false);
    int pageNo() const { return out_.pageNo(); }
    int lineNo() const { return out_.lineNo(); }

private:
    TextReport& out_;
};

// Writes the grid as "RepCashBook.txt" under `title` (the caption) and sets
// RptFile to it. Throws PrintFileError.
void writeCashBookText(const BookGrid& grid, const QString& title);

// The layout of "CashBookRpt.xls", shared by the statements that export in it.
void registerCashBookTemplate();
// Writes the grid into a new "CashBookRpt" workbook in the reports folder;
// its path, or "" when it could not be started or saved (the message shown).
QString exportCashBook(const BookGrid& grid, const QString& caption);
// The same for another statement: sheet columns A, B, ... take the grid
// columns `gridColumns` in that order (the cash book's are 0, 2, 4, 6, 8).
QString exportCashBook(const BookGrid& grid, const QString& caption, const QList<int>& gridColumns);

}  // namespace kovra::books
