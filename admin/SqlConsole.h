#pragma once
// The SQL console's rules: one statement per run (refused here and by the
// database itself), each logged before it runs, "Exec Query" applied in one
// transaction, "Show" run read-only in a transaction that is always rolled
// back, on a connection opened for it and closed after (a read-only file on
// SQLite, the server's reading login on PostgreSQL), so a query shows rows
// and changes nothing: not a file, not the company connection's settings or
// locks, not another session, and holds none of the program's locks (which
// that login cannot take). The activity log keeps the whole text.

#include <QString>
#include <functional>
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

// How Show runs: a statement runs off the caller's thread, under a time
// limit, reading a bounded number of rows.
struct ShowOptions {
    // Called on the caller's thread while the statement runs; it returns
    // once `finished` answers true. `cancel` stops the statement on the
    // server. Without it the caller simply waits.
    std::function<void(const std::function<bool()>& finished, const std::function<void()>& cancel)> wait;
    int timeLimitSeconds = 0;  // 0: the setting (ConnectionSettings::showTimeLimit)
    int maxRows = 10000;
    // And at most this many characters of values, so that wide rows cannot
    // take the program's memory (the first row is shown whatever its size).
    qint64 maxSize = 32 * 1024 * 1024;
    // Set to the words telling that the rows stopped at maxRows or maxSize; empty otherwise.
    QString* note = nullptr;
};

// Runs `sql` on a connection of its own to `c`'s database, in a read-only
// transaction that is then rolled back, and returns its rows (columns
// headed by their names; none for a statement without rows); "Setup Show"
// is logged through `logger` before the statement runs, and settled as
// execute's row is. On PostgreSQL that connection logs in as the reading
// login (ConnectionSettings::readerUser), which must read the companies'
// tables and nothing else: no superuser, no member of a predefined role or
// of the program's own login, no reader of pg_authid, no replication or
// row-security bypass. Otherwise throws DbError saying how to mend it,
// having run and logged nothing. A sound login not yet let into the company
// is let in here (the program's login owns the company). A statement that
// runs past the time limit, or is cancelled, is stopped (on a server by its
// own timer at the latest) and throws DbError saying so, logged "Stopped: ". Throws DbError as execute does.
std::unique_ptr<QStandardItemModel> show(Connection& c, const QString& sql, User& logger, const ShowOptions& options = {});

// What execute and Show say when the activity row they write before the
// statement could not be written: the statement was not run.
QString notRunText();
// What Show says when it was cancelled, and when its rows stopped at `rows`
// rows of `size` characters in all.
QString cancelledText();
// With no row kept, the first row alone passed `cap` characters.
QString rowLimitText(int rows, qint64 size, qint64 cap = 0);

// A value as its cell shows it: a longer one cut to its first
// kShownCellCharacters characters, saying how long it is. Cells of a
// megabyte each held the window for most of a minute while the grid laid
// them out and drew them.
constexpr int kShownCellCharacters = 1000;
QString shownCellText(const QString& value);

// What Show says when the server has no reading login `reader` (as a
// statement names it), or the setting names none: how to mend it.
QString readerMissingText(const QString& reader);

}  // namespace sqlconsole
}  // namespace kovra
