#pragma once
// The SQL console's rules: one statement per run (refused here and by the
// database itself), each logged before it runs, "Exec Query" applied in one
// transaction, "Show" run read-only in a transaction that is always rolled
// back, on a connection opened for it and closed after (a read-only file on
// SQLite, the server's reading login on PostgreSQL), so a query shows rows
// and changes nothing: not a file, not the company connection's settings or
// locks, not another session. The activity log keeps the whole text.

#include <QString>
#include <memory>

class QStandardItemModel;

namespace kovra {

class Connection;
class User;

namespace sqlconsole {

// True when `sql` holds a second statement after a ";" (quotes, quoted
// names, dollar quotes and comments are read through). A closing ";" alone
// is one statement.
bool hasSecondStatement(const QString& sql);
// The refusal of a text with two statements.
QString oneStatementText();

// Logs "Setup Execute" with `sql` through `logger`, then runs the trimmed
// statement in one transaction on `c`; the log row's new value then says
// "Ran" or "Refused: " with the database's words. Throws DbError (nothing
// applied) when the statement fails; refuses two statements the same way,
// before logging.
void execute(Connection& c, const QString& sql, User& logger);

// Runs `sql` on a connection of its own to `c`'s database, in a read-only
// transaction that is then rolled back, and returns its rows (columns
// headed by their names; none for a statement without rows); "Setup Show"
// is logged through `logger` once the connection is open, before the
// statement runs, and settled as execute's row is. On PostgreSQL that
// connection logs in as the reading login (ConnectionSettings::readerUser),
// which must read the companies' tables and nothing else: no superuser, no
// member of a predefined role or of the program's own login, no reader of
// pg_authid. Otherwise throws DbError saying how to mend it, having run and
// logged nothing. A sound login not yet let into the company is let in here
// (the program's login owns the company). Throws DbError as execute does.
std::unique_ptr<QStandardItemModel> show(Connection& c, const QString& sql, User& logger);

// What Show says when the server has no reading login `reader` (as a
// statement names it), or the setting names none: how to mend it.
QString readerMissingText(const QString& reader);

}  // namespace sqlconsole
}  // namespace kovra
