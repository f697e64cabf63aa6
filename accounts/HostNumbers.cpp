#include "HostNumbers.h"

#include "DataAccess.h"
#include "Seams.h"

namespace kovra {

void RecordNextNumber(Connection& c, const HostNumberTable& t)
{
    WriteTransaction tx(c);
    const qint64 next = GetNextNo(c,
                                  QStringLiteral("SELECT MAX(n) FROM (SELECT MAX(%1) AS n FROM %2 "
                                                 "UNION ALL SELECT MAX(%1) FROM %3) x")
                                      .arg(t.number, t.numbers, t.rows),
                                  {}, t.numbers);
    c.affected(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(t.numbers, t.number, t.host),
           {QVariant::fromValue<qlonglong>(next), seams::workstation().hostName()});
    tx.commit();
}

void HoldHostNumbers(Connection& c, const HostNumberTable& t)
{
    WriteTransaction tx(c);
    GetNextNo(c, QStringLiteral("SELECT MAX(%1) FROM %2").arg(t.number, t.numbers), {}, t.numbers);
    tx.commit();
}

int DrawHostNumber(Connection& c, const HostNumberTable& t, const QString& what)
{
    WriteTransaction tx(c);
    RecordNextNumber(c, t);
    // The workstation's last number, read from the end of its index entries:
    // as MAX() the server's plan could read every number the workstation had
    // drawn (all of them while the table's statistics know few of its rows),
    // a save slower with each one drawn.
    const QVariant v = c.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %1 DESC LIMIT 1")
                                    .arg(t.number, t.numbers, t.host),
                                {seams::workstation().hostName()});
    if (!v.isValid() || v.isNull())
        throw DbError(QStringLiteral("Not Found: the %1 number drawn for this workstation could not be read back. "
                                     "Nothing was saved.")
                          .arg(what));
    tx.commit();
    return v.toInt();
}

}  // namespace kovra
