#pragma once
// Ledger day totals ("Trn_DayTot"): per ledger, branch, site and posting day
// the debits, credits and number of posting sides of "Trn_Mst"; and the same
// per calendar month ("Trn_MonTot"). The balance queries sum these instead of
// the postings, so they cost ledgers and days (or months), not postings.
//
// The totals are kept by triggers on "Trn_Mst" on both back ends, inside the
// writer's own transaction: no writer (posting, deletion, code rewrite,
// split finishing, company clearing, merge, a restore's load) can forget
// them. SQLite: row triggers. PostgreSQL: statement triggers over the
// statement's transition tables, so a bulk write updates each total once;
// they take the posting-number lock first, so writers of the totals queue in
// one order and never deadlock on them.

#include "Database.h"

#include <QDate>
#include <QString>
#include <optional>

namespace kovra::daytotals {

// Creates (or re-creates) the triggers that keep the totals. Called by the
// schema's apply inside its transaction.
void installTriggers(Connection& c);

// True when both totals tables exist in the database.
bool tableExists(Connection& c);

// Recomputes every total from "Trn_Mst" in one transaction (joining the
// caller's when one is open).
void rebuild(Connection& c);

// The first key (by ledger, day, branch, site; the day totals before the
// month totals) whose stored total differs from the sum of its postings, or
// is missing on either side.
struct Difference {
    QString table;  // "Trn_DayTot" or "Trn_MonTot"
    QString code;
    QDate date;
    QString branch;
    int site = 0;
};
std::optional<Difference> check(Connection& c);

}  // namespace kovra::daytotals
