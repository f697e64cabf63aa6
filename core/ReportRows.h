#pragma once
// The rows a report prints: one workstation's rows of a work table, or the
// result of a fixed query with bound values. Columns are found by name
// without regard to letter case ("Rl_host" finds "Rl_Host").
//
// A work table holds report rows of every workstation side by side: a host
// column names the workstation, an index column numbers its rows 1, 2, 3 ...
// (the key is host and index). writeWorkRows is the one writer: it replaces
// this workstation's rows in one transaction and never touches another's.

#include <QList>
#include <QStringList>
#include <QVariant>

class QSqlQuery;

namespace kovra {
class Connection;
}

namespace kovra::report {

class ReportRows {
public:
    ReportRows() = default;
    ReportRows(QStringList columns, QList<QVariantList> rows);
    // Every row the (executed) query gives.
    static ReportRows fromQuery(QSqlQuery& query);

    const QStringList& columns() const { return columns_; }
    int columnCount() const { return int(columns_.size()); }
    int rowCount() const { return int(rows_.size()); }
    // -1 when there is no such column.
    int columnIndex(const QString& name) const;
    QVariant value(int row, int column) const;
    // An invalid QVariant when the column is missing.
    QVariant value(int row, const QString& column) const;

private:
    QStringList columns_;
    QList<QVariantList> rows_;
};

struct WorkTable {
    QString table;        // "Rep_Ledger"
    QString hostColumn;   // "Rl_Host"
    QString indexColumn;  // "Rl_Index"
};

// The workstation's name as its work rows carry it (trimmed).
QString workHost();

// SELECT * FROM <table> WHERE <host> = ? ORDER BY <orderBy>, the host bound.
// Each sort entry is a plain column name, optionally followed by ASC or DESC
// ("Rl_ClBal DESC"); an empty list sorts by the index column. Throws
// ReportError for a table, column or sort entry that is not plain.
ReportRows readWorkTable(Connection& c, const WorkTable& t, const QStringList& orderBy = {},
                         const QString& host = workHost());

// A fixed query with bound values (bill lines, trip sheets, contacts).
ReportRows readRows(Connection& c, const QString& sql, const QVariantList& binds = {});

// Replaces this workstation's rows of the work table with `rows` (each in the
// order of `columns`), numbered 1, 2, 3 ... in the index column, in one
// WriteTransaction: on any failure the earlier rows stay whole. The host and
// index columns are filled here and must not be among `columns`. Throws
// ReportError for bad names, DbError when the database refuses a row.
void writeWorkRows(Connection& c, const WorkTable& t, const QStringList& columns, const QList<QVariantList>& rows,
                   const QString& host = workHost());

}  // namespace kovra::report
