#pragma once
// Deleting the postings of one ledger in a date range at once, optionally on
// one side only and within amount bounds, together with the cash vouchers,
// journals and global entries they came from. A journal or global entry goes
// as a whole document (header and lines), while its postings outside the
// condition stay; bank vouchers, compound entries, bills and payroll keep
// their documents and lose only the chosen postings.

#include "Database.h"
#include "Decimal.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

namespace kovra {

struct DeletionCondition {
    enum class Side { All, Debit, Credit };
    QString acCode;
    QDate from, to;  // both included
    Side side = Side::All;
    Decimal amtFrom, amtTo;  // 0: no bound
};

// One chosen posting and its source document.
struct ChosenPosting {
    int refNo = 0;
    int trnNo = 0;
    QString trnType;
};

// The postings the condition chooses, in number order.
std::vector<ChosenPosting> ChoosePostings(Connection& c, const DeletionCondition& condition);

// Deletes each posting with its source document in one transaction;
// `progress` is told the count (from 1) before each. Any failure rolls back
// the whole deletion and reaches the caller as DbError.
void DeletePostings(Connection& c, const std::vector<ChosenPosting>& postings,
                    const std::function<void(int)>& progress = {});

}  // namespace kovra
