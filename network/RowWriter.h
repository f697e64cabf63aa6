#pragma once
// Writing one row of a register table by its key: an insert, or a rewrite
// of the row that must be there.

#include "Database.h"

#include <QString>
#include <QVariantList>

namespace kovra::network {

// Inserts the row (key first, then `columns`, ", "-separated, with `values`)
// or rewrites the row of `key`; a rewrite that finds no row throws DbError
// "Record Not Found for Updation", so nothing is reported saved that was not.
void writeRow(Connection& c, const QString& table, const QString& keyColumn, qint64 key, const QString& columns,
              const QVariantList& values, bool addNew);

}  // namespace kovra::network
