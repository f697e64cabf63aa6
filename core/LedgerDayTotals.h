#pragma once
// Ledger day totals ("Trn_DayTot"): per ledger, branch, site and posting day
// the debits, credits and number of posting sides of "Trn_Mst"; the same per
// week of a month ("Trn_WkTot": days 1 to 7, 8 to 14, 15 to 21 and 22 to the
// month's end) and per calendar month ("Trn_MonTot"). The balance queries sum
// these instead of the postings, so they cost ledgers and days (or weeks, or
// months), not postings.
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

// What one row of a totals table covers.
enum class Span { Day, Week, Month };

// The first day of the span holding `date`, and of the span after it.
QDate spanStart(Span span, const QDate& date);
QDate nextSpanStart(Span span, const QDate& date);

// Creates (or re-creates) the triggers that keep the totals. Called by the
// schema's apply inside its transaction.
void installTriggers(Connection& c);

// Merges the day totals stored under a date with a time after the day (as
// the SQLite triggers kept a posting whose date text had one, before every
// table keyed a posting by its day) into the day's own row, so no reading
// of a day can miss them. Nothing to do on PostgreSQL, whose dates are days.
void keyDaysByDate(Connection& c);

// True when every totals table exists in the database.
bool tableExists(Connection& c);

// Recomputes every total from "Trn_Mst" in one transaction (joining the
// caller's when one is open).
void rebuild(Connection& c);

// The first key (by ledger, day, branch, site; the day totals first, then
// the week and the month totals) whose stored total differs from the sum of its postings, or
// is missing on either side.
struct Difference {
    QString table;  // "Trn_DayTot", "Trn_WkTot" or "Trn_MonTot"
    QString code;
    QDate date;
    QString branch;
    int site = 0;
};
std::optional<Difference> check(Connection& c);

}  // namespace kovra::daytotals
