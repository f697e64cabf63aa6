#include "HostNumbers.h"

#include "DataAccess.h"
#include "Seams.h"

namespace kovra {

namespace {

// The largest number either table holds, as a query.
QString largestQuery(const HostNumberTable& t)
{
    return QStringLiteral("SELECT MAX(n) FROM (SELECT MAX(%1) AS n FROM %2 UNION ALL SELECT MAX(%1) FROM %3) x")
        .arg(t.number, t.numbers, t.rows);
}

// The next number recorded under `host`, worked out, recorded and handed
// back by one statement: a save on a server waits for each statement's
// answer in turn, and this was three. 0 when no row came back. Both tables
// hold their numbers as INTEGER: past its largest a server refuses the
// number raw and SQLite would store one that reads back wrapped, so a
// number there is not drawn and the save is refused in words.
qint64 recordNext(Connection& c, const HostNumberTable& t, const QString& host)
{
    WriteTransaction tx(c);
    tx.lock(QStringLiteral("next:") + t.numbers.toLower());
    const QVariant v = c.scalar(QStringLiteral("INSERT INTO %1 (%2, %3) SELECT n + 1, ? FROM (SELECT COALESCE(MAX(n), 0) AS n "
                                               "FROM (SELECT MAX(%2) AS n FROM %1 UNION ALL SELECT MAX(%2) FROM %4) x) y "
                                               "WHERE n < 2147483647 RETURNING %2")
                                    .arg(t.numbers, t.number, t.host, t.rows),
                                {host});
    if (!v.isValid() || v.isNull())
        GetNextNo(c, largestQuery(t), {}, t.numbers);  // refuses the number past the largest, in words
    tx.commit();
    return v.isValid() && !v.isNull() ? v.toLongLong() : 0;
}

}  // namespace

void RecordNextNumber(Connection& c, const HostNumberTable& t) { recordNext(c, t, seams::workstation().hostName()); }

void HoldHostNumbers(Connection& c, const HostNumberTable& t)
{
    WriteTransaction tx(c);
    GetNextNo(c, QStringLiteral("SELECT MAX(%1) FROM %2").arg(t.number, t.numbers), {}, t.numbers);
    tx.commit();
}

int DrawHostNumber(Connection& c, const HostNumberTable& t, const QString& what)
{
    WriteTransaction tx(c);
    const QString host = seams::workstation().hostName();
    const qint64 drawn = recordNext(c, t, host);
    QVariant v = drawn > 0 ? QVariant::fromValue(drawn) : QVariant();
    // The number just recorded is the largest this workstation has (numbers
    // only grow, and the lock is held to the commit), so it is what reading
    // back the workstation's last number gives. Only a workstation whose
    // name changed meanwhile is read back by its name as it is now, from the
    // end of its index entries: as MAX() the server's plan could read every
    // number the workstation had drawn.
    if (const QString now = seams::workstation().hostName(); now != host)
        v = c.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %1 DESC LIMIT 1").arg(t.number, t.numbers, t.host),
                     {now});
    if (!v.isValid() || v.isNull())
        throw DbError(QStringLiteral("Not Found: the %1 number drawn for this workstation could not be read back. "
                                     "Nothing was saved.")
                          .arg(what));
    tx.commit();
    return v.toInt();
}

}  // namespace kovra
