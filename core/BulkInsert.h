#pragma once
// Rows written many at a time: multi-row INSERTs with bound values, the
// statement's text for a full batch made once and reused, so a long copy
// costs one round trip per batch and holds no more than one batch in memory.

#include "Database.h"

#include <QStringList>
#include <QVariantList>

namespace kovra {

class BulkInsert {
public:
    BulkInsert(Connection& c, const QString& table, const QStringList& columns, int rowsPerStatement);

    // Queues one row (values in the order of the columns); a full batch is written at once.
    void add(QVariantList row);
    // Writes the rows still queued. Throws DbError.
    void flush();

private:
    Connection& c_;
    QString table_;
    QStringList columns_;
    int per_;
    QString statement_;     // the INSERT for batches of statementRows_ rows
    int statementRows_ = 0;
    QVariantList pending_;
};

}  // namespace kovra
