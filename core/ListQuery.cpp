/*
 * Builds the shared pieces of list queries: a LIKE bind for prefix matching and SQL expressions
 * that format amounts and dates the same way on SQLite and PostgreSQL.
 */
#include "ListQuery.h"
#include "Database.h"

namespace kovra {

QString LikePrefix(const QString& typed)
{
    return Dialect::escapeLike(typed) + u'%';
}

QString SqlAmountText(const QString& column)
{
    // Worked case: -5000 gives '-', 0, '.', then paise 50, so "-0.50"; paise below ten get a
    // leading zero.
    const QString paise = QStringLiteral("(abs(%1) % 10000 / 100)").arg(column);
    return QStringLiteral("(CASE WHEN %1 < 0 THEN '-' ELSE '' END || CAST(abs(%1) / 10000 AS VARCHAR(20)) || '.' || "
                          "CASE WHEN %2 < 10 THEN '0' ELSE '' END || CAST(%2 AS VARCHAR(2)))")
        .arg(column, paise);
}

QString SqlDateText(const QString& column)
{
    const QString iso = QStringLiteral("CAST(%1 AS VARCHAR(10))").arg(column);
    return QStringLiteral("substr(%1, 9, 2) || '/' || substr(%1, 6, 2) || '/' || substr(%1, 1, 4)").arg(iso);
}

}  // namespace kovra
