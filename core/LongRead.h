#pragma once
// A read of many rows. SQLite steps through them (forward-only); a
// forward-only query on PostgreSQL takes its rows one message at a time,
// several times slower over tens of thousands of rows, so there the result
// comes in one piece.

#include "Database.h"

namespace kovra {

// Runs one SELECT with bound values for reading from start to end; throws DbError on failure.
QSqlQuery longRead(Connection& c, const QString& sql, const QVariantList& binds = {});

}  // namespace kovra
