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
    if (rows != statementRows_) {
        const QString one = u'(' + QStringLiteral("?, ").repeated(columns_.size() - 1) + QStringLiteral("?)");
        QStringList values;
        for (int i = 0; i < rows; ++i)
            values << one;
        statement_ = QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                         .arg(table_, columns_.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
        statementRows_ = rows;
    }
    // Through the connection, as every statement: on PostgreSQL its answer is
    // awaited within the answer wait, and nothing is left prepared to free.
    c_.exec(statement_, pending_);
    pending_.clear();
}

}  // namespace kovra
