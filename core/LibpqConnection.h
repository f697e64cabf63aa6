#pragma once
// The PostgreSQL driver's own libpq connection, for the few things Qt's
// driver does not offer (typed statements, a look at an idle socket).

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
