#include "BulkInsert.h"
#include "ColumnWidths.h"

#include <QSqlError>

namespace kovra {

BulkInsert::BulkInsert(Connection& c, const QString& table, const QStringList& columns, int rowsPerStatement)
    : c_(c), table_(table), columns_(columns), per_(rowsPerStatement)
{
}

void BulkInsert::add(QVariantList row)
{
    columns::checkRow(table_, columns_, row);
    for (QVariant& v : row)
        pending_ << Connection::bindable(v);
    if (pending_.size() == per_ * columns_.size())
        flush();
}

void BulkInsert::flush()
{
    if (pending_.isEmpty())
        return;
    const int rows = int(pending_.size() / columns_.size());
    QSqlQuery* q = &full_;
    QSqlQuery partial(c_.handle());
    if (rows == per_) {
        if (!prepared_) {
            full_ = QSqlQuery(c_.handle());
            prepare(full_, rows);
            prepared_ = true;
        }
    } else {
        prepare(partial, rows);
        q = &partial;
    }
    for (int i = 0; i < pending_.size(); ++i)
        q->bindValue(i, pending_[i]);
    if (!q->exec())
        throw DbError(QStringLiteral("Bulk insert into %1 failed: %2").arg(table_, q->lastError().text()),
                      q->lastError().nativeErrorCode());
    pending_.clear();
}

void BulkInsert::prepare(QSqlQuery& q, int rows)
{
    const QString one = u'(' + QStringLiteral("?, ").repeated(columns_.size() - 1) + QStringLiteral("?)");
    QStringList values;
    for (int i = 0; i < rows; ++i)
        values << one;
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                            .arg(table_, columns_.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
    if (!q.prepare(sql))
        throw DbError(QStringLiteral("Cannot prepare the bulk insert into %1").arg(table_));
}

}  // namespace kovra
