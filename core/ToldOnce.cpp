/*
 * Keeps a table of texts that are each told once. writeDown adds every text not already stored,
 * with the next number and Told 'N'. takeUntold returns the 'N' texts in number order and marks
 * them 'Y'. Both lock the table inside a write transaction, so two callers never give texts the
 * same number or take the same texts.
 */
#include "ToldOnce.h"
#include "Database.h"

#include <QSqlQuery>

namespace kovra::toldonce {

namespace {

QString column(const Notes& n, const char* name)
{
    return QLatin1String(n.prefix) + u'_' + QLatin1String(name);
}

}  // namespace

void writeDown(Connection& c, const Notes& n, const QStringList& texts)
{
    const QString table = QString::fromLatin1(n.table);
    WriteTransaction tx(c);
    tx.lock(table);
    // New numbers follow the row count: with three rows stored, two new texts get 4 and 5.
    qint64 no = c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toLongLong();
    for (const QString& text : texts)
        if (!c.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(table, column(n, "Text")), {text}).isValid())
            c.exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, 'N')")
                       .arg(table, column(n, "No"), column(n, "Text"), column(n, "Told")),
                   {++no, text});
    tx.commit();
}

QStringList takeUntold(Connection& c, const Notes& n)
{
    const QString table = QString::fromLatin1(n.table), told = column(n, "Told");
    WriteTransaction tx(c);
    tx.lock(table);
    QStringList texts;
    {
        QSqlQuery q = c.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 'N' ORDER BY %4")
                                 .arg(column(n, "Text"), table, told, column(n, "No")));
        while (q.next())
            texts << q.value(0).toString();
    }
    c.exec(QStringLiteral("UPDATE %1 SET %2 = 'Y' WHERE %2 = 'N'").arg(table, told));
    tx.commit();
    return texts;
}

}  // namespace kovra::toldonce
