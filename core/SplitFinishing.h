#pragma once
// Finishing a company split at the first login into each half. The split
// marks the letterhead's "Add_Ph2" with "MIN" in the company that carries on
// with the later financial year and "MAX" in the one that keeps the earlier.
//  MIN: each ledger's opening becomes its balance as on the day before the
//       financial year; postings, cash vouchers, journals, global entries and
//       activity rows dated before the year go.
//  MAX: the same documents dated after the year go, and so do the bills,
//       notes, stock documents and payroll sheets after it; openings stay.
// Bank vouchers go with the cash vouchers. The later company keeps the
// earlier bills and notes: its stock counts from them.
// Lines whose document is gone (narrations of postings, journal and global
// entry lines) go with it. Everything, with the reset of the marker to one
// blank, is one transaction: a finishing that fails leaves the company as it
// was, marker included, and runs again at the next login.

#include <QDate>

namespace kovra {

class Connection;

enum class SplitFinish {
    NotMarked,        // no marker: nothing to do
    UnknownMarker,    // another text (a telephone number, "min"): left as it is
    NoFinancialYear,  // marked, but "Acc_Setup" holds no financial year
    Min,
    Max,
};

SplitFinish finishCompanySplit(Connection& c);

// Deletes the postings, cash and bank vouchers, journals, global entries and
// activity rows dated before `bound` (before = true) or after it (with the
// company's other documents after it), then the lines whose document is
// gone. The caller holds the transaction.
void deleteDocumentsBeyond(Connection& c, bool before, const QDate& bound);

}  // namespace kovra
