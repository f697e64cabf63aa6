#include "LedgerDayTotals.h"

#include <QSqlQuery>

namespace kovra::daytotals {

namespace {

// The lock every drawer of a posting number takes (GetNextNo over
// "Trn_Nos"). The PostgreSQL triggers take it too, so any writer of the
// totals holds it before its first total row: one lock order for all.
const QString kWriterLock = QStringLiteral("next:trn_nos");

const char* const kKey = "Dt_Code, Dt_Date, Dt_BrCd, Dt_Site";

// The two sides of the postings in `rows` as total rows (c, d, b, s, dr, cr,
// n), each signed by `sign` ("" or "-"). Used over "Trn_Mst" itself and over
// PostgreSQL's transition tables.
QString sidesOf(const QString& rows, const QString& sign)
{
    const QString side = QStringLiteral(
        "SELECT %1 AS c, Trn_Date AS d, COALESCE(Trn_BrCd, '') AS b, COALESCE(Trn_Site, 0) AS s, "
        "%2 AS dr, %3 AS cr, %4 AS n FROM %5 WHERE %1 IS NOT NULL AND Trn_Date IS NOT NULL");
    const QString amount = sign + QStringLiteral("COALESCE(Trn_Amt, 0)");
    const QString zero = QStringLiteral("CAST(0 AS BIGINT)");
    const QString one = sign + QStringLiteral("1");
    return side.arg(QStringLiteral("Trn_DCode"), amount, zero, one, rows) + QStringLiteral(" UNION ALL ")
        + side.arg(QStringLiteral("Trn_CCode"), zero, amount, one, rows);
}

// The totals of `sides` per key.
QString grouped(const QString& sides)
{
    return QStringLiteral("SELECT c, d, b, s, CAST(SUM(dr) AS BIGINT) AS dr, CAST(SUM(cr) AS BIGINT) AS cr, "
                          "CAST(SUM(n) AS INTEGER) AS n FROM (%1) x GROUP BY c, d, b, s")
        .arg(sides);
}

QString addTo(const QString& excluded)
{
    return QStringLiteral("ON CONFLICT (%1) DO UPDATE SET Dt_Dr = Trn_DayTot.Dt_Dr + %2.Dt_Dr, "
                          "Dt_Cr = Trn_DayTot.Dt_Cr + %2.Dt_Cr, Dt_Count = Trn_DayTot.Dt_Count + %2.Dt_Count")
        .arg(QLatin1String(kKey), excluded);
}

// ---------------- SQLite: row triggers ----------------

// One side of the posting `row` (NEW or OLD) added to its total, signed.
QString sqliteAdd(const char* row, const char* code, bool debit, const char* sign)
{
    const QString amount = QStringLiteral("%1COALESCE(%2.Trn_Amt, 0)").arg(QLatin1String(sign), QLatin1String(row));
    return QStringLiteral("INSERT INTO Trn_DayTot (%1, Dt_Dr, Dt_Cr, Dt_Count) "
                          "SELECT %2.%3, %2.Trn_Date, COALESCE(%2.Trn_BrCd, ''), COALESCE(%2.Trn_Site, 0), %4, %5, %6 "
                          "WHERE %2.%3 IS NOT NULL AND %2.Trn_Date IS NOT NULL %7;\n")
        .arg(QLatin1String(kKey), QLatin1String(row), QLatin1String(code), debit ? amount : QStringLiteral("0"),
             debit ? QStringLiteral("0") : amount, QLatin1String(sign) + u'1', addTo(QStringLiteral("excluded")));
}

// The total of one side of OLD removed once no posting is left in it.
QString sqliteDropEmpty(const char* code)
{
    return QStringLiteral("DELETE FROM Trn_DayTot WHERE Dt_Code = OLD.%1 AND Dt_Date = OLD.Trn_Date "
                          "AND Dt_BrCd = COALESCE(OLD.Trn_BrCd, '') AND Dt_Site = COALESCE(OLD.Trn_Site, 0) "
                          "AND Dt_Count = 0;\n")
        .arg(QLatin1String(code));
}

void installSqlite(Connection& c)
{
    const QString added = sqliteAdd("NEW", "Trn_DCode", true, "") + sqliteAdd("NEW", "Trn_CCode", false, "");
    const QString removed = sqliteAdd("OLD", "Trn_DCode", true, "-") + sqliteAdd("OLD", "Trn_CCode", false, "-")
        + sqliteDropEmpty("Trn_DCode") + sqliteDropEmpty("Trn_CCode");
    const struct {
        const char* name;
        const char* event;
        QString body;
    } triggers[] = {
        {"Trn_DayTot_Ins", "INSERT", added},
        {"Trn_DayTot_Del", "DELETE", removed},
        {"Trn_DayTot_Upd", "UPDATE OF Trn_Date, Trn_DCode, Trn_CCode, Trn_Amt, Trn_BrCd, Trn_Site", removed + added},
    };
    for (const auto& t : triggers) {
        c.exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QLatin1String(t.name)));
        c.exec(QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON Trn_Mst FOR EACH ROW BEGIN\n%3END")
                   .arg(QLatin1String(t.name), QLatin1String(t.event), t.body));
    }
}

// ---------------- PostgreSQL: statement triggers ----------------

// The signed sides of the statement's rows added to their totals, in key
// order; keys whose change is nil are left untouched (no row lock).
QString pgAdd(const QString& sides)
{
    return QStringLiteral("INSERT INTO Trn_DayTot (%1, Dt_Dr, Dt_Cr, Dt_Count) "
                          "SELECT c, d, b, s, dr, cr, n FROM (%2) g WHERE dr <> 0 OR cr <> 0 OR n <> 0 "
                          "ORDER BY c, d, b, s %3;\n")
        .arg(QLatin1String(kKey), grouped(sides), addTo(QStringLiteral("EXCLUDED")));
}

QString pgDropEmpty()
{
    return QStringLiteral("DELETE FROM Trn_DayTot t USING (SELECT DISTINCT c, d, b, s FROM (%1) x) k "
                          "WHERE t.Dt_Code = k.c AND t.Dt_Date = k.d AND t.Dt_BrCd = k.b AND t.Dt_Site = k.s "
                          "AND t.Dt_Count = 0;\n")
        .arg(sidesOf(QStringLiteral("old_rows"), {}));
}

void installPostgres(Connection& c)
{
    const QString lock = QStringLiteral("PERFORM pg_advisory_xact_lock(%1);\n").arg(advisoryLockKey(kWriterLock));
    const QString added = sidesOf(QStringLiteral("new_rows"), {});
    const QString removed = sidesOf(QStringLiteral("old_rows"), QStringLiteral("-"));
    c.exec(QStringLiteral("CREATE OR REPLACE FUNCTION trn_daytot_keep() RETURNS trigger LANGUAGE plpgsql AS $body$\n"
                          "BEGIN\n%1"
                          "IF TG_OP = 'INSERT' THEN\n%2"
                          "ELSIF TG_OP = 'DELETE' THEN\n%3%4"
                          "ELSE\n%5%4"
                          "END IF;\nRETURN NULL;\nEND\n$body$")
               .arg(lock, pgAdd(added), pgAdd(removed), pgDropEmpty(), pgAdd(removed + QStringLiteral(" UNION ALL ") + added)));
    c.exec(QStringLiteral("CREATE OR REPLACE FUNCTION trn_daytot_clear() RETURNS trigger LANGUAGE plpgsql AS $body$\n"
                          "BEGIN\n%1DELETE FROM Trn_DayTot;\nRETURN NULL;\nEND\n$body$")
               .arg(lock));
    const struct {
        const char* name;
        const char* when;
    } triggers[] = {
        {"trn_daytot_ins", "AFTER INSERT ON Trn_Mst REFERENCING NEW TABLE AS new_rows"},
        {"trn_daytot_del", "AFTER DELETE ON Trn_Mst REFERENCING OLD TABLE AS old_rows"},
        {"trn_daytot_upd", "AFTER UPDATE ON Trn_Mst REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows"},
    };
    for (const auto& t : triggers) {
        c.exec(QStringLiteral("DROP TRIGGER IF EXISTS %1 ON Trn_Mst").arg(QLatin1String(t.name)));
        c.exec(QStringLiteral("CREATE TRIGGER %1 %2 FOR EACH STATEMENT EXECUTE FUNCTION trn_daytot_keep()")
                   .arg(QLatin1String(t.name), QLatin1String(t.when)));
    }
    c.exec(QStringLiteral("DROP TRIGGER IF EXISTS trn_daytot_trunc ON Trn_Mst"));
    c.exec(QStringLiteral("CREATE TRIGGER trn_daytot_trunc AFTER TRUNCATE ON Trn_Mst "
                          "FOR EACH STATEMENT EXECUTE FUNCTION trn_daytot_clear()"));
}

}  // namespace

void installTriggers(Connection& c)
{
    if (c.backend() == Backend::SQLite)
        installSqlite(c);
    else
        installPostgres(c);
}

bool tableExists(Connection& c)
{
    return c.backend() == Backend::SQLite
        ? c.scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'Trn_DayTot'")).isValid()
        : !c.scalar(QStringLiteral("SELECT to_regclass('trn_daytot')")).isNull();
}

void rebuild(Connection& c)
{
    WriteTransaction tx(c);
    tx.lock(kWriterLock);
    c.exec(QStringLiteral("DELETE FROM Trn_DayTot"));
    c.exec(QStringLiteral("INSERT INTO Trn_DayTot (%1, Dt_Dr, Dt_Cr, Dt_Count) SELECT c, d, b, s, dr, cr, n FROM (%2) g")
               .arg(QLatin1String(kKey), grouped(sidesOf(QStringLiteral("Trn_Mst"), {}))));
    tx.commit();
}

std::optional<Difference> check(Connection& c)
{
    const QString expected = grouped(sidesOf(QStringLiteral("Trn_Mst"), {}));
    const QString stored = QStringLiteral("SELECT Dt_Code AS c, Dt_Date AS d, Dt_BrCd AS b, Dt_Site AS s, "
                                          "CAST(Dt_Dr AS BIGINT) AS dr, CAST(Dt_Cr AS BIGINT) AS cr, "
                                          "CAST(Dt_Count AS INTEGER) AS n FROM Trn_DayTot");
    QSqlQuery q = c.exec(QStringLiteral("SELECT c, d, b, s FROM (SELECT * FROM (%1 EXCEPT %2) m "
                                        "UNION ALL SELECT * FROM (%2 EXCEPT %1) e) x ORDER BY c, d, b, s LIMIT 1")
                             .arg(expected, stored));
    if (!q.next())
        return std::nullopt;
    return Difference{q.value(0).toString(), toDate(q.value(1)), q.value(2).toString(), q.value(3).toInt()};
}

}  // namespace kovra::daytotals
