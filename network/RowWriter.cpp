/*
 * Builds a parameterised INSERT or UPDATE for one row from a table name, a key column and a ",
 * "-separated column list, binding the key and the values in the same order.
 */
#include "RowWriter.h"

#include <QStringList>

namespace kovra::network {

void writeRow(Connection& c, const QString& table, const QString& keyColumn, qint64 key, const QString& columns,
              const QVariantList& values, bool addNew)
{
    const QStringList names = columns.split(QStringLiteral(", "));
    if (addNew) {
        // With columns "A, B" this gives "INSERT INTO T (K, A, B) VALUES (?, ?, ?)", with the key
        // bound first.
        c.exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?%4)")
                   .arg(table, keyColumn, columns, QStringLiteral(", ?").repeated(names.size())),
               QVariantList{key} + values);
        return;
    }
    // "A, B" becomes "A = ?, B = ?"; the values bind first and the key last, for the WHERE clause.
    const QString sets = names.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ?");
    if (c.affected(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(table, sets, keyColumn), values + QVariantList{key})
        == 0)
        throw DbError(QStringLiteral("Record Not Found for Updation"));
}

}  // namespace kovra::network
