#pragma once
// Ledger day totals ("Trn_DayTot"): per ledger, branch, site and posting day
// the debits, credits and number of posting sides of "Trn_Mst"; the same per
// calendar month ("Trn_MonTot") and per month up to each of its days
// ("Trn_MtdTot": a row for every day from the ledger's first posting day in
// the month to the month's end, holding the month's postings up to that
// day). The balance queries sum these instead of the postings, so they cost
// ledgers and days (or months), not postings; every ledger's figures for a
// period cost its whole months and one set of running totals per edge
// inside a month.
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

// Creates the months' running totals' table when missing ("Trn_MtdTot"; the
// day and month totals are in schema/accounts.sql). Keyed by the day first,
// so an edge reads one day's rows in one range; on SQLite without rowid, so
// the rows are the key's own tree, read and kept in one; on PostgreSQL with
// the figures in the key's index.
void createRunningTotals(Connection& c);

// Creates (or re-creates) the triggers that keep the totals. Called by the
// schema's apply inside its transaction.
void installTriggers(Connection& c);

// Merges the day totals stored under a date with a time after the day (as
// the SQLite triggers kept a posting whose date text had one, before every
// table keyed a posting by its day) into the day's own row, so no reading
// of a day can miss them. Nothing to do on PostgreSQL, whose dates are days.
void keyDaysByDate(Connection& c);

// True when every totals table exists in the database; when the day and
// month totals do (a company from before the running totals).
bool tableExists(Connection& c);
bool dayAndMonthTotalsExist(Connection& c);

// Fills the running totals of the months from the day totals, in one
// transaction: the upgrade of a company that kept the day and month totals.
void addMonthToDate(Connection& c);

// Recomputes every total from "Trn_Mst" in one transaction (joining the
// caller's when one is open).
void rebuild(Connection& c);

// The first key (by ledger, day, branch, site; the day totals first, then
// the month totals and the running totals) whose stored total differs from
// the sum of its postings, or is missing on either side.
struct Difference {
    QString table;  // "Trn_DayTot", "Trn_MonTot" or "Trn_MtdTot"
    QString code;
    QDate date;
    QString branch;
    int site = 0;
};
std::optional<Difference> check(Connection& c);

}  // namespace kovra::daytotals
