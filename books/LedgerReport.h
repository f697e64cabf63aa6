#pragma once
// The printed ledger: the grid's rows for "Rep_Ledger" (particulars cut to
// the printed width with one continuation row), the page index of its
// accounts for "Rep_Page", the peak and low balance rows, and the three
// layouts that print them.

#include "BookGrid.h"
#include "RepLedger.h"
#include "ReportLayout.h"

#include <QList>

namespace kovra::books {

// The grid's rows from firstRow on that belong to an account (column 10 not
// blank): particulars cut at 35 characters on a dated row, 45 on an undated
// one; the rest (to 65 or 90) on a continuation row holding only the
// particulars and the account.
QList<RepLedgerRow> ledgerReportRows(const BookGrid& grid, int firstRow);

// The posting rows from firstRow on whose plain balance is not zero, uncut.
QList<RepLedgerRow> balanceRows(const BookGrid& grid, int firstRow);

struct PageIndexEntry {
    int index = 0;   // from 1
    QString group;   // the account's name followed by one blank
    int page = 0;    // where the account begins in print
};

// The accounts in the order they print, each with its first page: 47 lines
// a page, an account's heading counting one ("RepLedger"), or each account
// on new pages of 46 rows (fullPage, "RepLedgerOnePage").
QList<PageIndexEntry> pageIndex(const QList<RepLedgerRow>& rows, bool fullPage);

const report::WorkTable& repPageTable();
// Replaces this workstation's "Rep_Page" rows, in one transaction.
void writeRepPage(const QList<PageIndexEntry>& entries);

// "RepLedger", "RepLedgerOnePage", "RepPageIndex" and "RepBalanceStatement"
// (the peak and low statements: every row naming its account, no groups).
report::Layout ledgerLayout(bool onePage);
report::Layout pageIndexLayout();
report::Layout balanceStatementLayout();
void registerLedgerLayouts();

}  // namespace kovra::books
