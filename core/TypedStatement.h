#pragma once
// A statement a person typed (the SQL console), run as exactly one statement
// with nothing bound. PostgreSQL gets it through libpq's extended protocol,
// whose parser refuses a second command however it hides in quotes or
// comments (Qt's driver prepares with an SQL PREPARE sent through the simple
// protocol, which runs whatever follows a ";" as well); SQLite's prepare
// refuses any text left over.

#include <QList>
#include <QStringList>

namespace kovra {

class Connection;

// The statement's rows: headings, and every value as text (a null reads as
// ""). No headings for a statement without rows.
struct TypedRows {
    QStringList columns;
    QList<QStringList> rows;
};

// Runs `sql` on `c`; throws DbError (with the server's SQLSTATE) on failure.
TypedRows runTypedStatement(Connection& c, const QString& sql);

}  // namespace kovra
