#pragma once
// A PostgreSQL connection's libpq connection (the program's own driver,
// PgDriver.h, holds it), for what goes on the line beside Connection::exec:
// typed statements, rows streamed in and out, a look at an idle socket.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <libpq-fe.h>

namespace kovra {

// Null on SQLite or when the connection is closed.
PGconn* libpqConnection(const QSqlDatabase& db);

// The server's answer itself behind rows a PostgreSQL connection's exec
// returned, for readers that take its values as the server's text; null for
// any other query. Lives as long as `q`.
const PGresult* serverResult(const QSqlQuery& q);

}  // namespace kovra
