#pragma once
// The PostgreSQL driver's own libpq connection, for the few things Qt's
// driver does not offer (typed statements, a look at an idle socket).

#include <QSqlDatabase>
#include <libpq-fe.h>

namespace kovra {

// Null on SQLite or when the connection is closed.
PGconn* libpqConnection(const QSqlDatabase& db);

}  // namespace kovra
