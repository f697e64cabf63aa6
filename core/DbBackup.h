#pragma once
// Whole-database backup and restore on both back ends, in place of the
// server's BACKUP and RESTORE DATABASE.
//
// SQLite: a backup is a `VACUUM INTO` copy of the database file. A restore
// takes the file's rows and nothing else of it (no trigger, view, check or
// default): the program makes the company's own schema in a new database,
// copies the rows in column by column, and replaces the database's tables
// by that one's under an exclusive lock, in one transaction, so the
// database is either wholly restored or untouched.
// PostgreSQL: pg_dump and pg_restore (custom format), started with argument
// lists; the password, when one is set, travels in the child's environment.
// A file is checked first (BackupCheck.h); then, as on SQLite, only its rows
// are taken: the program makes the company's own schema in a new database,
// reads each table's rows out of the archive itself (CopyScript.h) and
// copies them into its own columns with COPY, and works the ledgers' totals
// out again; no statement of the file is ever run. A restore over an existing
// database loads a fresh database first and swaps the names only when the
// load succeeded, in one transaction; its working databases have names no
// company can hold and marks of their own. One of those names taken by a
// database without that mark stops it before it starts; a marked one that
// a restore cut short left behind is dropped.
//
// Every routine throws DbError on failure (DatabaseInUse when other
// connections keep the database open) and never reports success after one.

#include "Database.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

namespace kovra::backup {

class DatabaseInUse : public DbError {
public:
    using DbError::DbError;
};

// A restore whose last step (the swap) went unanswered with the server then
// out of reach: whether the company is as it was or as the backup is not
// known. The text says so; it is never "not restored".
class RestoreOutcomeUnknown : public DbError {
public:
    using DbError::DbError;
};

// The server's today: the workstation's clock on SQLite, CURRENT_DATE on PostgreSQL.
QDate serverDate(const ConnectionSettings& s);

// Writes a complete copy of database `name` to `file`, replacing an older
// file of that name only once the new copy is complete.
void backupDatabase(const ConnectionSettings& s, const QString& name, const QString& file);
// Writes a complete copy of database `name` to a file of a name no other
// file has: `path`, or when a file has it the same name with "_2", "_3",
// ... before its extension. The name is taken only once the copy is whole,
// and atomically, so a tool of the same second beside it takes another
// name and a copy cut short leaves nothing under a backup's name. Returns
// the name taken; throws DbError.
QString backupToFreeName(const ConnectionSettings& s, const QString& name, const QString& path);

// Loads `file` (made by backupDatabase) as database `name`. A missing
// database is created; an existing one is replaced, but only while no other
// connection uses it. Answers, as a sentence, what of a new company's rows
// (its settings row, its fixed ledgers) the file lacked and the company was
// given; empty when it lacked none.
QString restoreDatabase(const ConnectionSettings& s, const QString& name, const QString& file);

// Loads `file` as the new database `name`, which must not exist: a database
// of that name, even one that appeared since the caller looked, is never
// touched (DbError). A load that fails leaves no database behind. Answers
// as restoreDatabase does.
QString restoreAsNewDatabase(const ConnectionSettings& s, const QString& name, const QString& file);

// The tables a backup file holds, as named in it (PostgreSQL keeps unquoted
// names in lower case). DbError when the file is no backup this back end
// can read, or (PostgreSQL) holds entries no company's backup holds
// (BackupCheck.h), saying why. The statements themselves are checked when
// the file is loaded, before any database is made for it.
QStringList backupTables(const ConnectionSettings& s, const QString& file);

// The tables a company's rows are never taken into from a file, by name in
// lower case: its data version (the program's own, recorded as it makes the
// company), what is worked out from the postings (made again from those
// taken) and the program's lock rows (made as they are first used).
const QSet<QString>& workedOutTables();

// Sets the number tables of the company open on `c` (those the next posting
// and compound-entry line numbers are drawn from, accounts/HostNumbers.h)
// from the rows it holds: a row for each number those rows hold, none
// beyond. A company tool that writes such rows without drawing their
// numbers (a restore, a merge) calls it before its commit, so that the
// audit finds no posting without its number row and the next voucher
// draws the number after the rows.
void setNumberTables(Connection& c);

// The tables every company's backup holds, of any release: a file lacking
// one is no whole company and is never restored.
QStringList tablesOfEveryCompany();

// Those of tablesOfEveryCompany() that `held` (a file's tables, in any
// capitals) lacks.
QStringList tablesLacking(const QStringList& held);

// The company whose next restore drops the database `physical`: a working
// copy a restore of that company left when it was cut short. Empty when
// `physical` is no such copy (or on SQLite). `master` is connected to the
// server under the program's login.
QString companyOfLeftCopy(Connection& master, const QString& physical);

// SQLite: removes the working folders of restores cut short (the program
// killed, the machine stopped) from the data folder of `s`. A restore's
// folder is named for its company and made while the restore holds it
// (CompanyHold.h): a folder of a company no tool holds now is left over and
// goes, and one of a company held stays, as its restore may be running.
// `heldHere` names the company the caller itself holds for a restore: its
// folders are left over too. Nothing on PostgreSQL.
void clearLeftRestoreFolders(const ConnectionSettings& s, const QString& heldHere = {});

// Tests only: with false, a PostgreSQL restore runs a file's statements
// unchecked (its table of contents is still read), so that a test shows
// what the restore role alone keeps a file from reaching.
void checkStatements(bool on);

// Throws DatabaseInUse when another connection uses database `name`. With
// `own`, that connection, when open on `name`, is no other: it is looked
// past (on SQLite it takes the file alone for a moment itself).
void refuseInUse(const ConnectionSettings& s, const QString& name, Connection* own = nullptr);

// Drops database `name`, but only while no other connection uses it
// (DatabaseInUse otherwise).
void dropUnusedDatabase(const ConnectionSettings& s, const QString& name);

}  // namespace kovra::backup
