#include "LedgerDayTotals.h"

#include <QSqlQuery>
#include <algorithm>

namespace kovra::daytotals {

namespace {

// The lock every drawer of a posting number takes (GetNextNo over
// "Trn_Nos"). The PostgreSQL triggers take it too, so any writer of the
// totals holds it before its first total row: one lock order for all.
const QString kWriterLock = QStringLiteral("next:trn_nos");

// The totals tables: per posting day, per week of a month and per calendar
// month (keyed by the week's or the month's first day). Same columns under
// their own prefixes.
struct Totals {
    const char* table;
    const char* prefix;
    Span span;
};
const Totals kDays{"Trn_DayTot", "Dt", Span::Day};
const Totals kWeeks{"Trn_WkTot", "Wt", Span::Week};
const Totals kMonths{"Trn_MonTot", "Mt", Span::Month};
const Totals kAll[] = {kDays, kWeeks, kMonths};

QString column(const Totals& t, const char* name)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(t.prefix), QLatin1String(name));
}

QString keyOf(const Totals& t)
{
    return QStringLiteral("%1, %2, %3, %4")
        .arg(column(t, "Code"), column(t, "Date"), column(t, "BrCd"), column(t, "Site"));
}

// The table's date for the posting date `date`: the day itself, or the
// first day of its week or of its month. On SQLite a date is text, and a
// posting written outside the program may carry a time after the day
// ('2025-10-09 10:00:00'): every table keys it by its first ten characters,
// so a day's row is found by the day's date like any other posting's.
QString dateKey(const Totals& t, Backend b, const QString& date)
{
    switch (t.span) {
    case Span::Day:
        return b == Backend::SQLite ? QStringLiteral("substr(%1, 1, 10)").arg(date) : date;
    case Span::Week:
        return b == Backend::SQLite
            ? QStringLiteral("substr(%1, 1, 8) || CASE WHEN substr(%1, 9, 2) < '08' THEN '01' "
                             "WHEN substr(%1, 9, 2) < '15' THEN '08' WHEN substr(%1, 9, 2) < '22' THEN '15' "
                             "ELSE '22' END")
                  .arg(date)
            : QStringLiteral("CAST(date_trunc('month', %1) AS DATE) "
                             "+ LEAST(CAST(EXTRACT(DAY FROM %1) AS INTEGER) - 1, 21) / 7 * 7")
                  .arg(date);
    case Span::Month:
        break;
    }
    return b == Backend::SQLite ? QStringLiteral("substr(%1, 1, 8) || '01'").arg(date)
                                : QStringLiteral("CAST(date_trunc('month', %1) AS DATE)").arg(date);
}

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

// The totals of `sides` per key of table `t`.
QString grouped(const Totals& t, Backend b, const QString& sides)
{
    const QString d = dateKey(t, b, QStringLiteral("d"));
    return QStringLiteral("SELECT c, %2 AS d, b, s, CAST(SUM(dr) AS BIGINT) AS dr, CAST(SUM(cr) AS BIGINT) AS cr, "
                          "CAST(SUM(n) AS INTEGER) AS n FROM (%1) x GROUP BY c, %2, b, s")
        .arg(sides, d);
}

// The stored totals of table `t` under the names of grouped()'s columns.
QString stored(const Totals& t)
{
    return QStringLiteral("SELECT %1 AS c, %2 AS d, %3 AS b, %4 AS s, CAST(%5 AS BIGINT) AS dr, "
                          "CAST(%6 AS BIGINT) AS cr, CAST(%7 AS INTEGER) AS n FROM %8")
        .arg(column(t, "Code"), column(t, "Date"), column(t, "BrCd"), column(t, "Site"), column(t, "Dr"),
             column(t, "Cr"), column(t, "Count"), QLatin1String(t.table));
}

QString addTo(const Totals& t, const QString& excluded)
{
    const QString table = QLatin1String(t.table);
    QStringList sets;
    for (const char* name : {"Dr", "Cr", "Count"})
        sets << QStringLiteral("%1 = %2.%1 + %3.%1").arg(column(t, name), table, excluded);
    return QStringLiteral("ON CONFLICT (%1) DO UPDATE SET %2").arg(keyOf(t), sets.join(QStringLiteral(", ")));
}

QString insertInto(const Totals& t)
{
    return QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5) ")
        .arg(QLatin1String(t.table), keyOf(t), column(t, "Dr"), column(t, "Cr"), column(t, "Count"));
}

// ---------------- SQLite: row triggers ----------------

// One side of the posting `row` (NEW or OLD) added to its total, signed.
QString sqliteAdd(const Totals& t, const char* row, const char* code, bool debit, const char* sign)
{
    const QString amount = QStringLiteral("%1COALESCE(%2.Trn_Amt, 0)").arg(QLatin1String(sign), QLatin1String(row));
    const QString date = dateKey(t, Backend::SQLite, QStringLiteral("%1.Trn_Date").arg(QLatin1String(row)));
    return insertInto(t)
        + QStringLiteral("SELECT %1.%2, %3, COALESCE(%1.Trn_BrCd, ''), COALESCE(%1.Trn_Site, 0), %4, %5, %6 "
                         "WHERE %1.%2 IS NOT NULL AND %1.Trn_Date IS NOT NULL %7;\n")
              .arg(QLatin1String(row), QLatin1String(code), date, debit ? amount : QStringLiteral("0"),
                   debit ? QStringLiteral("0") : amount, QLatin1String(sign) + u'1', addTo(t, QStringLiteral("excluded")));
}

// The total of one side of OLD removed once no posting is left in it.
QString sqliteDropEmpty(const Totals& t, const char* code)
{
    return QStringLiteral("DELETE FROM %1 WHERE %2 = OLD.%3 AND %4 = %5 "
                          "AND %6 = COALESCE(OLD.Trn_BrCd, '') AND %7 = COALESCE(OLD.Trn_Site, 0) AND %8 = 0;\n")
        .arg(QLatin1String(t.table), column(t, "Code"), QLatin1String(code), column(t, "Date"),
             dateKey(t, Backend::SQLite, QStringLiteral("OLD.Trn_Date")), column(t, "BrCd"), column(t, "Site"),
             column(t, "Count"));
}

void installSqlite(Connection& c)
{
    QString added, removed, dropped;
    for (const Totals& t : kAll) {
        added += sqliteAdd(t, "NEW", "Trn_DCode", true, "") + sqliteAdd(t, "NEW", "Trn_CCode", false, "");
        removed += sqliteAdd(t, "OLD", "Trn_DCode", true, "-") + sqliteAdd(t, "OLD", "Trn_CCode", false, "-");
        dropped += sqliteDropEmpty(t, "Trn_DCode") + sqliteDropEmpty(t, "Trn_CCode");
    }
    const struct {
        const char* name;
        const char* event;
        QString body;
    } triggers[] = {
        {"Trn_DayTot_Ins", "INSERT", added},
        {"Trn_DayTot_Del", "DELETE", removed + dropped},
        {"Trn_DayTot_Upd", "UPDATE OF Trn_Date, Trn_DCode, Trn_CCode, Trn_Amt, Trn_BrCd, Trn_Site",
         removed + dropped + added},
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
QString pgAdd(const Totals& t, const QString& sides)
{
    return insertInto(t)
        + QStringLiteral("SELECT c, d, b, s, dr, cr, n FROM (%1) g WHERE dr <> 0 OR cr <> 0 OR n <> 0 "
                         "ORDER BY c, d, b, s %2;\n")
              .arg(grouped(t, Backend::PostgreSQL, sides), addTo(t, QStringLiteral("EXCLUDED")));
}

QString pgDropEmpty(const Totals& t)
{
    return QStringLiteral("DELETE FROM %1 t USING (SELECT DISTINCT c, %2 AS d, b, s FROM (%3) x) k "
                          "WHERE t.%4 = k.c AND t.%5 = k.d AND t.%6 = k.b AND t.%7 = k.s AND t.%8 = 0;\n")
        .arg(QLatin1String(t.table), dateKey(t, Backend::PostgreSQL, QStringLiteral("d")),
             sidesOf(QStringLiteral("old_rows"), {}), column(t, "Code"), column(t, "Date"), column(t, "BrCd"),
             column(t, "Site"), column(t, "Count"));
}

void installPostgres(Connection& c)
{
    const QString lock = QStringLiteral("PERFORM pg_advisory_xact_lock(%1);\n").arg(advisoryLockKey(kWriterLock));
    const QString added = sidesOf(QStringLiteral("new_rows"), {});
    const QString removed = sidesOf(QStringLiteral("old_rows"), QStringLiteral("-"));
    QString onInsert, onDelete, onUpdate, clear;
    for (const Totals& t : kAll) {
        onInsert += pgAdd(t, added);
        onDelete += pgAdd(t, removed) + pgDropEmpty(t);
        onUpdate += pgAdd(t, removed + QStringLiteral(" UNION ALL ") + added) + pgDropEmpty(t);
        clear += QStringLiteral("DELETE FROM %1;\n").arg(QLatin1String(t.table));
    }
    c.exec(QStringLiteral("CREATE OR REPLACE FUNCTION trn_daytot_keep() RETURNS trigger LANGUAGE plpgsql AS $body$\n"
                          "BEGIN\n%1"
                          "IF TG_OP = 'INSERT' THEN\n%2"
                          "ELSIF TG_OP = 'DELETE' THEN\n%3"
                          "ELSE\n%4"
                          "END IF;\nRETURN NULL;\nEND\n$body$")
               .arg(lock, onInsert, onDelete, onUpdate));
    c.exec(QStringLiteral("CREATE OR REPLACE FUNCTION trn_daytot_clear() RETURNS trigger LANGUAGE plpgsql AS $body$\n"
                          "BEGIN\n%1%2RETURN NULL;\nEND\n$body$")
               .arg(lock, clear));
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

QDate spanStart(Span span, const QDate& date)
{
    switch (span) {
    case Span::Day:
        return date;
    case Span::Week:
        return {date.year(), date.month(), std::min((date.day() - 1) / 7, 3) * 7 + 1};
    case Span::Month:
        break;
    }
    return {date.year(), date.month(), 1};
}

QDate nextSpanStart(Span span, const QDate& date)
{
    const QDate start = spanStart(span, date);
    if (span == Span::Day)
        return start.addDays(1);
    if (span == Span::Week && start.day() < 22)
        return start.addDays(7);
    return spanStart(Span::Month, start).addMonths(1);
}

void installTriggers(Connection& c)
{
    if (c.backend() == Backend::SQLite)
        installSqlite(c);
    else
        installPostgres(c);
}

void keyDaysByDate(Connection& c)
{
    if (c.backend() != Backend::SQLite)
        return;
    WriteTransaction tx(c);
    const QString timed = QStringLiteral(" FROM Trn_DayTot WHERE Dt_Date <> substr(Dt_Date, 1, 10)");
    c.exec(insertInto(kDays)
           + QStringLiteral("SELECT Dt_Code, substr(Dt_Date, 1, 10), Dt_BrCd, Dt_Site, SUM(Dt_Dr), SUM(Dt_Cr), SUM(Dt_Count)")
           + timed + QStringLiteral(" GROUP BY Dt_Code, substr(Dt_Date, 1, 10), Dt_BrCd, Dt_Site ")
           + addTo(kDays, QStringLiteral("excluded")));
    c.exec(QStringLiteral("DELETE") + timed);
    tx.commit();
}

bool tableExists(Connection& c)
{
    for (const Totals& t : kAll) {
        const QString name = QLatin1String(t.table);
        const bool exists = c.backend() == Backend::SQLite
            ? c.scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"), {name}).isValid()
            : !c.scalar(QStringLiteral("SELECT to_regclass(?)"), {name.toLower()}).isNull();
        if (!exists)
            return false;
    }
    return true;
}

void rebuild(Connection& c)
{
    WriteTransaction tx(c);
    tx.lock(kWriterLock);
    for (const Totals& t : kAll)
        c.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t.table)));
    c.exec(insertInto(kDays) + QStringLiteral("SELECT c, d, b, s, dr, cr, n FROM (%1) g")
                                   .arg(grouped(kDays, c.backend(), sidesOf(QStringLiteral("Trn_Mst"), {}))));
    // The weeks and months from the days: a fraction of the rows to group.
    for (const Totals& t : {kWeeks, kMonths})
        c.exec(insertInto(t) + QStringLiteral("SELECT c, d, b, s, dr, cr, n FROM (%1) g")
                                   .arg(grouped(t, c.backend(), stored(kDays))));
    tx.commit();
}

std::optional<Difference> check(Connection& c)
{
    for (const Totals& t : kAll) {
        const QString expected = grouped(t, c.backend(), sidesOf(QStringLiteral("Trn_Mst"), {}));
        QSqlQuery q = c.exec(QStringLiteral("SELECT c, d, b, s FROM (SELECT * FROM (%1 EXCEPT %2) m "
                                            "UNION ALL SELECT * FROM (%2 EXCEPT %1) e) x ORDER BY c, d, b, s LIMIT 1")
                                 .arg(expected, stored(t)));
        if (q.next())
            return Difference{QLatin1String(t.table), q.value(0).toString(), toDate(q.value(1)), q.value(2).toString(),
                              q.value(3).toInt()};
    }
    return std::nullopt;
}

}  // namespace kovra::daytotals
