#pragma once
// Ledger day totals ("Trn_DayTot"): per ledger, branch, site and posting day
// the debits, credits and number of posting sides of "Trn_Mst"; the same per
// calendar month ("Trn_MonTot"), whose row also holds the month's running
// figures: its postings on days 1 to k for every day k up to the 30th
// ("Mt_D01" .. "Mt_D30" debits, "Mt_C01" .. credits, "Mt_N01" .. posting
// sides; the month's own figures serve its last day). A posting changes one
// month row whatever its day. The balance queries sum these instead of the
// postings, so they cost ledgers and days (or months), not postings; every
// ledger's figures for a period cost the month rows up to its end, an edge
// inside a month no more rows than the whole month.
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
#include <QStringList>
#include <optional>

namespace kovra::daytotals {

// The column of "Trn_MonTot" holding `figure` ("Dr", "Cr" or "Count") of
// the month's postings on its days 1 to `day`: the month's own column from
// the 31st on, "0" before the 1st. The day is a number, never text. The
// first form names the columns as SQLite keeps them; the second what back
// end `b` stores (on PostgreSQL an element of the month's list "Mt_Run",
// day k's debits, credits and posting sides at 3k-2, 3k-1 and 3k).
QString monthUpToDay(const char* figure, int day);
QString monthUpToDay(Backend b, const char* figure, int day);

// Adds the running figures' columns to the month totals when missing (the
// day and month totals are in schema/accounts.sql); on PostgreSQL their
// list, written from the columns of a company that kept them so.
void addRunningFigures(Connection& c);

// True on PostgreSQL when the month totals hold their running figures as
// columns: addRunningFigures() then writes the whole table again with their
// list (a step of its own in the upgrade).
bool runningFiguresToList(Connection& c);

// Creates (or re-creates) the triggers that keep the totals. Called by the
// schema's apply inside its transaction.
void installTriggers(Connection& c);

// The functions and triggers installTriggers() makes on PostgreSQL, named as
// a backup's table of contents names them ("trn_daytot_keep()", and a
// trigger after its table: "trn_mst trn_daytot_ins"). A restore loads none
// of them from the file: the schema's apply makes them anew.
QStringList postgresFunctions();
QStringList postgresTriggers();

// Merges the day totals stored under a date with a time after the day (as
// the SQLite triggers kept a posting whose date text had one, before every
// table keyed a posting by its day) into the day's own row, so no reading
// of a day can miss them. Nothing to do on PostgreSQL, whose dates are days.
void keyDaysByDate(Connection& c);

// True when the day and month totals exist with the months' running
// figures; when the day and month totals do (a company from before the
// running figures, or with them in a table of their own, "Trn_MtdTot").
bool tableExists(Connection& c);
bool dayAndMonthTotalsExist(Connection& c);

// Fills the month totals with their running figures from the day totals, in
// one transaction: the upgrade of a company that kept the day and month
// totals.
void fillRunningFigures(Connection& c);

// Recomputes every total from "Trn_Mst" in one transaction (joining the
// caller's when one is open).
void rebuild(Connection& c);

// The first key (by ledger, day, branch, site; the day totals first, then
// the month totals with their running figures) whose stored total differs
// from the sum of its postings, or is missing on either side.
struct Difference {
    QString table;  // "Trn_DayTot" or "Trn_MonTot"
    QString code;
    QDate date;
    QString branch;
    int site = 0;
};
std::optional<Difference> check(Connection& c);

}  // namespace kovra::daytotals
