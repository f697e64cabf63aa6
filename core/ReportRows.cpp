/*
 * Carries report rows as column names and value lists: fromQuery copies every row of an executed
 * query, readWorkTable and readRows build the SQL and call it, and writeWorkRows replaces one
 * host's rows of a work table. Table, column and sort names are spliced into SQL text, so each is
 * first checked with isPlainIdentifier and refused with ReportError; values always go as bound
 * parameters. Columns are looked up without regard to letter case.
 */
#include "ReportRows.h"
#include "DataAccess.h"
#include "Database.h"
#include "ReportError.h"
#include "Seams.h"

#include <QSqlRecord>

namespace kovra::report {

namespace {

void requirePlain(const QString& name, const char* what)
{
    // `what` names the kind of name in the message, for example "sort column".
    if (!isPlainIdentifier(name))
        throw ReportError(QStringLiteral("The %1 \"%2\" is not a plain name.").arg(QLatin1String(what), name));
}

void requirePlain(const WorkTable& t)
{
    requirePlain(t.table, "work table");
    requirePlain(t.hostColumn, "host column");
    requirePlain(t.indexColumn, "index column");
}

// "Col", "Col ASC" or "Col DESC" as SQL; anything else is refused.
QString sortEntry(const QString& entry)
{
    // Whitespace is collapsed first: "  Rl_ClBal   desc " becomes "Rl_ClBal DESC"; an empty entry
    // or one of three or more words is refused.
    const QStringList parts = entry.simplified().split(u' ', Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.size() > 2)
        throw ReportError(QStringLiteral("The sort order \"%1\" is not a column name.").arg(entry));
    requirePlain(parts[0], "sort column");
    if (parts.size() == 1)
        return parts[0];
    const QString dir = parts[1].toUpper();
    if (dir != u"ASC" && dir != u"DESC")
        throw ReportError(QStringLiteral("The sort order \"%1\" is not a column name.").arg(entry));
    return parts[0] + u' ' + dir;
}

}  // namespace

ReportRows::ReportRows(QStringList columns, QList<QVariantList> rows)
    : columns_(std::move(columns)), rows_(std::move(rows))
{
}

ReportRows ReportRows::fromQuery(QSqlQuery& query)
{
    const QSqlRecord rec = query.record();
    QStringList columns;
    // Names come from the query's record, and each row takes one value per field in that order, so
    // row lengths match the column count.
    for (int i = 0; i < rec.count(); ++i)
        columns << rec.fieldName(i);
    QList<QVariantList> rows;
    while (query.next()) {
        QVariantList row;
        row.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i)
            row << query.value(i);
        rows << std::move(row);
    }
    return ReportRows(std::move(columns), std::move(rows));
}

int ReportRows::columnIndex(const QString& name) const
{
    // A linear search; with duplicate names the first one wins.
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant ReportRows::value(int row, int column) const
{
    // Out-of-range indexes, including the -1 of a missing column, give an invalid QVariant rather
    // than failing.
    if (row < 0 || row >= rows_.size() || column < 0 || column >= rows_[row].size())
        return {};
    return rows_[row][column];
}

QVariant ReportRows::value(int row, const QString& column) const
{
    return value(row, columnIndex(column));
}

QString workHost() { return seams::workstation().computerName().trimmed(); }

ReportRows readWorkTable(Connection& c, const WorkTable& t, const QStringList& orderBy, const QString& host)
{
    requirePlain(t);
    QStringList order;
    for (const QString& e : orderBy)
        order << sortEntry(e);
    // With no sort given, rows come back in the order they were written, 1, 2, 3 ...
    if (order.isEmpty())
        order << t.indexColumn;
    QSqlQuery q = c.exec(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY %3")
                             .arg(t.table, t.hostColumn, order.join(QStringLiteral(", "))),
                         {host});
    return ReportRows::fromQuery(q);
}

ReportRows readRows(Connection& c, const QString& sql, const QVariantList& binds)
{
    QSqlQuery q = c.exec(sql, binds);
    return ReportRows::fromQuery(q);
}

void writeWorkRows(Connection& c, const WorkTable& t, const QStringList& columns, const QList<QVariantList>& rows,
                   const QString& host)
{
    requirePlain(t);
    for (const QString& col : columns) {
        requirePlain(col, "column");
        // The writer fills the host and index itself, so a caller's column of the same name in any
        // letter case is refused.
        if (col.compare(t.hostColumn, Qt::CaseInsensitive) == 0 || col.compare(t.indexColumn, Qt::CaseInsensitive) == 0)
            throw ReportError(QStringLiteral("The column \"%1\" is filled by the writer itself.").arg(col));
    }
    // Every check runs before the transaction opens, so bad input leaves the table untouched.
    for (const QVariantList& row : rows)
        if (row.size() != columns.size())
            throw ReportError(QStringLiteral("A row for \"%1\" has %2 values for %3 columns.")
                                  .arg(t.table).arg(row.size()).arg(columns.size()));

    // Host and index come first, then the caller's columns, with one "?" per name: two columns
    // give four placeholders.
    QStringList names{t.hostColumn, t.indexColumn};
    names << columns;
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(t.table, names.join(QStringLiteral(", ")),
                                    QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")));

    WriteTransaction tx(c);
    // Two outputs of one workstation at once would number the same rows.
    tx.lock(t.table + u'/' + host);
    // This host's old rows are deleted inside the same transaction, so numbering restarts at 1
    // with nothing left over.
    c.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(t.table, t.hostColumn), {host});
    qlonglong index = 0;
    for (const QVariantList& row : rows) {
        // The pre-increment makes the first row 1.
        QVariantList binds{host, ++index};
        binds << row;
        c.exec(insert, binds);
    }
    // Reached only after every insert has run; a throwing insert skips the commit.
    tx.commit();
}

}  // namespace kovra::report
