#pragma once
// "Rep_Ledger", the work table behind the printed day book, cash book, ledger
// and receipts and payments: each workstation's rows under its name in
// Rl_Host, numbered from 1 in Rl_Index, replaced whole by each output.

#include "BookGrid.h"
#include "ReportRows.h"

#include <QList>
#include <QString>
#include <optional>

namespace kovra::books {

struct RepLedgerRow {
    QString date, slNo, name, drAmt, crAmt, clAmt;
    std::optional<Decimal> clBal;  // the plain balance (ledger rows only)
    QString group;
};

const report::WorkTable& repLedgerTable();

// Replaces this workstation's rows with `rows`, in one transaction.
void writeRepLedger(const QList<RepLedgerRow>& rows);

// How a two-sided book's lines are grouped in print.
enum class BookGrouping {
    ByDay,    // each day's lines under its date; an opening under the next line's date
    ByMonth,  // under the full name of their month
    AllTotal, // every line in "TOTAL"
};

// The rows of a day book or cash book grid (columns 0, 2, 4, 6 and 8 as
// date, bill or voucher number, particulars, debit and credit), texts
// trimmed and uncut, each with its group: "TOTAL" for a "Total" line;
// otherwise, from row 2 on, a dated line's date (or month); otherwise an
// "Opening" line takes the date of the line after it (empty when none; by
// month its own month, or when undated the month of the next dated line);
// any other line stays in the group before it, which starts as row 2's date.
QList<RepLedgerRow> twoSidedBookRows(const BookGrid& grid, BookGrouping grouping);

}  // namespace kovra::books
