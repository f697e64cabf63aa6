#pragma once
// Enter or a double click on a line of the day book, the cash book or the
// ledger opens the voucher behind its posting: a cash or bank voucher, or a
// journal, in a new window of its entry screen with the voucher listed in the
// browse grid and the screen set to modify it and close after saving. Which
// screens a book opens is its family's:
//
//             day book          cash book       ledger
//   "RCPM"    FrmRecAndPmt      FrmRecAndPmt    FrmRecAndPmt
//   "BRPM"    FrmBankRecAndPmt  nothing         FrmBankRecAndPmt
//   "JRNL"    FrmJournalNew     FrmJournal      FrmJournal
//
// Other kinds (sales, purchases, global entries, contra, compound entries,
// salary, quotation work) open nothing; the ledger shows a purchase's
// narration itself.

#include <QtGlobal>

class QWidget;

namespace kovra::books {

enum class BookFamily { DayBook, CashBook, Ledger };

// Opens the voucher of posting trnRefNo beside `book` (as a child window of
// the main window when the book is one, else as a window of its own) and
// returns it; nullptr when the number is 0, the posting or its voucher is
// gone, or the kind opens nothing. A database error is shown.
QWidget* DrillDown(qint64 trnRefNo, BookFamily family, QWidget* book);

}  // namespace kovra::books
