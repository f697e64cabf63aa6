#include "BulkInsert.h"
#include "ColumnWidths.h"

#include <QSqlError>
#include <algorithm>

namespace kovra {

namespace {

// SQLite through Qt's driver: every "?" of a statement is given a name, and
// SQLite looks each name up among all those before it while it reads the
// statement, so a statement's cost grows with the square of its values (a
// batch of 200 postings, 3,200 values, spent two thirds of a copy's time
// there). Its batches stay at about this many values.
constexpr int SqliteValuesPerStatement = 256;

}  // namespace

BulkInsert::BulkInsert(Connection& c, const QString& table, const QStringList& columns, int rowsPerStatement)
    : c_(c), table_(table), columns_(columns),
      per_(c.backend() == Backend::SQLite
               ? std::max(1, std::min(rowsPerStatement, SqliteValuesPerStatement / int(std::max<qsizetype>(columns.size(), 1))))
               : rowsPerStatement)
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
