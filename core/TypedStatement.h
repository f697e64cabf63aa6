#pragma once
// A statement a person typed (the SQL console), run as exactly one statement
// with nothing bound. PostgreSQL gets it through libpq's extended protocol,
// whose parser refuses a second command however it hides in quotes or
// comments (Qt's driver prepares with an SQL PREPARE sent through the simple
// protocol, which runs whatever follows a ";" as well); SQLite's prepare
// refuses any text left over.

#include <QList>
#include <QStringList>
#include <memory>

namespace kovra {

class Connection;

// The statement's rows: headings, and every value as text (a null reads as
// ""). No headings for a statement without rows.
struct TypedRows {
    QStringList columns;
    QList<QStringList> rows;
    bool cut = false;  // more rows came than were asked for: the rest were not read
    qint64 size = 0;   // the characters of the values kept
};

// Runs `sql` on `c`; throws DbError (with the server's SQLSTATE) on failure.
// With `maxRows` above 0, reads at most that many rows and stops the
// statement there (cut tells), so a statement of millions of rows costs
// no more memory than the rows kept; with `maxSize` above 0, stops too
// before a row that would take the values kept past that many characters,
// the first row included, so wide rows are bounded as well: on PostgreSQL
// such a row is stopped as it comes in, however wide its values (the
// connection is then closed: the server may be sending it already).
TypedRows runTypedStatement(Connection& c, const QString& sql, int maxRows = 0, qint64 maxSize = 0);

// Stops the statement running on a connection from another thread: on
// PostgreSQL the connection's line is closed (the connection is done with)
// and the server cancels the statement (as a cancel request, over a
// connection of its own), on SQLite the library interrupts it. The
// statement then fails with DbError.
class StatementCancel {
public:
    // Taken on the connection's own thread, once it is open.
    static std::shared_ptr<StatementCancel> of(Connection& c);
    virtual ~StatementCancel() = default;
    // Safe from any thread while the connection is open.
    virtual void cancel() = 0;
};

}  // namespace kovra
