#pragma once
// Statements over a table's columns in the order of a row's values, for the
// payroll tables whose routines take every column (pay records, salary and
// advance payments). Every value is bound.

#include "Database.h"
#include "EntrySession.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kovra::payroll {

// INSERT INTO table (c1, c2, ...) VALUES (?, ?, ...)
inline QString insertStatement(const QString& table, const QStringList& columns)
{
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(QStringLiteral(", ")), QStringList(columns.size(), QStringLiteral("?")).join(u", "));
}

// UPDATE table SET c2 = ?, ... WHERE c1 = ?; bind with updateValues().
inline QString updateStatement(const QString& table, const QStringList& columns)
{
    QStringList sets;
    for (qsizetype i = 1; i < columns.size(); ++i)
        sets << columns[i] + QStringLiteral(" = ?");
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(table, sets.join(QStringLiteral(", ")), columns.first());
}

// The row's values with its key (the first) moved to the end.
inline QVariantList updateValues(const QVariantList& values)
{
    QVariantList v = values.mid(1);
    v << values.first();
    return v;
}

// Rewrites the header a modify opened. A statement that changes no row (the
// document was deleted meanwhile, or none was opened) throws DbError "Record
// Not Found for Updation", so the caller's transaction rolls the whole save
// back and nothing is reported saved that was not.
inline void updateOpened(Connection& c, const QString& sql, const QVariantList& binds)
{
    if (c.affected(sql, binds) == 0)
        throw DbError(QString::fromLatin1(EntrySession::NotFound));
}

// A date, or a database Null when there is none.
inline QVariant dateOrNull(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>()); }

}  // namespace kovra::payroll
