#pragma once
// The SQL console's rules: one statement per run (refused here and by the
// database itself), "Exec Query" applied in one transaction together with
// its activity row (committed only when the statement succeeded), "Show" run
// read-only in a transaction that is always rolled back, on a connection
// opened for it and closed after, so a query shows rows and changes nothing,
// not even the company connection's settings or locks. The activity log keeps the whole text.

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

// Runs the trimmed `sql` and logs "Setup Execute" with it through `logger`,
// both in one transaction on `c`. Throws DbError (nothing applied, nothing
// logged) when the statement fails; refuses two statements the same way.
void execute(Connection& c, const QString& sql, User& logger);

// Runs `sql` on a connection of its own to `c`'s database, in a read-only
// transaction that is then rolled back, and returns its rows (columns
// headed by their names; none for a statement without rows), then logs
// "Setup Show" with it through `c`. Throws DbError as execute does.
std::unique_ptr<QStandardItemModel> show(Connection& c, const QString& sql, User& logger);

}  // namespace sqlconsole
}  // namespace kovra
