#include "LedgerDayTotals.h"

#include <QSqlQuery>
#include <algorithm>

namespace kovra::daytotals {

namespace {

// The lock every drawer of a posting number takes (GetNextNo over
// "Trn_Nos"). The PostgreSQL triggers take it too, so any writer of the
// totals holds it before its first total row: one lock order for all.
const QString kWriterLock = QStringLiteral("next:trn_nos");

// What one row of a totals table covers: one day, a calendar month, or its
// month from the 1st up to its day.
enum class Span { Day, Month, MonthToDate };

// The totals tables: per posting day, per calendar month (keyed by its first
// day) and per month to each day. Same columns under their own prefixes.
struct Totals {
    const char* table;
    const char* prefix;
    Span span;
};
const Totals kDays{"Trn_DayTot", "Dt", Span::Day};
const Totals kMonths{"Trn_MonTot", "Mt", Span::Month};
const Totals kToDate{"Trn_MtdTot", "Md", Span::MonthToDate};
const Totals kAll[] = {kDays, kMonths, kToDate};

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
// first day of its month. On SQLite a date is text, and a posting written
// outside the program may carry a time after the day ('2025-10-09
// 10:00:00'): every table keys it by its first ten characters, so a day's
// row is found by the day's date like any other posting's. The running
// totals of a month key each posting by its day first; spread() then counts
// it on every later day of its month.
QString dateKey(const Totals& t, Backend b, const QString& date)
{
    if (t.span == Span::Month)
        return b == Backend::SQLite ? QStringLiteral("substr(%1, 1, 8) || '01'").arg(date)
                                    : QStringLiteral("CAST(date_trunc('month', %1) AS DATE)").arg(date);
    return b == Backend::SQLite ? QStringLiteral("substr(%1, 1, 10)").arg(date) : date;
}

// The days of a month from the day `day` (an expression) to the month's end,
// as `k` of the numbers 0 to 30 added to it: the expression of the day k
// days on, the numbers' table, and the condition that keeps the day inside
// its month. SQLite keeps no series function a trigger may use, so the
// numbers come from a JSON list, and the days are worked out from the date
// text's parts: SQLite compiles a posting's trigger at each insert, so its
// statements are kept short, and date() would be called for each of the 31
// numbers. A text that is no date gives no day at all.
struct MonthDays {
    QString day, numbers, inMonth;
};
MonthDays monthDaysFrom(Backend b, const QString& day)
{
    if (b == Backend::SQLite) {
        QStringList numbers;
        for (int k = 0; k <= 30; ++k)
            numbers << QString::number(k);
        const QString dayOfMonth = QStringLiteral("CAST(substr(%1, 9, 2) AS INTEGER)").arg(day);
        const QString year = QStringLiteral("CAST(substr(%1, 1, 4) AS INTEGER)").arg(day);
        // The month's length from a list of two digits a month, February's
        // day more in a leap year.
        const QString monthLength =
            QStringLiteral("substr('312831303130313130313031', substr(%1, 6, 2) * 2 - 1, 2) "
                           "+ (substr(%1, 6, 2) = '02' AND %2 % 4 = 0 AND (%2 % 100 <> 0 OR %2 % 400 = 0))")
                .arg(day, year);
        return {QStringLiteral("substr(%1, 1, 8) || substr('0' || (%2 + k.value), -2)").arg(day, dayOfMonth),
                QStringLiteral("json_each('[%1]') k").arg(numbers.join(u',')),
                QStringLiteral("substr(%1, 6, 2) BETWEEN '01' AND '12' AND %2 >= 1 AND %2 + k.value <= %3")
                    .arg(day, dayOfMonth, monthLength)};
    }
    const QString on = QStringLiteral("CAST(%1 + k AS DATE)").arg(day);
    return {on, QStringLiteral("generate_series(0, 30) AS k"),
            QStringLiteral("EXTRACT(MONTH FROM %1) = EXTRACT(MONTH FROM %2)").arg(on, day)};
}

// The rows of `sides` as table `t` counts them: for the running totals each
// side once on its day and on every later day of its month.
QString spread(const Totals& t, Backend b, const QString& sides)
{
    if (t.span != Span::MonthToDate)
        return sides;
    const MonthDays days = monthDaysFrom(b, QStringLiteral("x.d"));
    return QStringLiteral("SELECT x.c AS c, %1 AS d, x.b AS b, x.s AS s, x.dr AS dr, x.cr AS cr, x.n AS n "
                          "FROM (%2) x, %3 WHERE %4")
        .arg(days.day, sides, days.numbers, days.inMonth);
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
        .arg(spread(t, b, sides), d);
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

// One side of the posting `row` (NEW or OLD) added to its totals, signed:
// one row, or for the running totals one a day up to the month's end.
QString sqliteAdd(const Totals& t, const char* row, const char* code, bool debit, const char* sign)
{
    const QString amount = QStringLiteral("%1COALESCE(%2.Trn_Amt, 0)").arg(QLatin1String(sign), QLatin1String(row));
    const QString postingDate = QStringLiteral("%1.Trn_Date").arg(QLatin1String(row));
    QString date = dateKey(t, Backend::SQLite, postingDate), from, within;
    if (t.span == Span::MonthToDate) {
        const MonthDays days = monthDaysFrom(Backend::SQLite, postingDate);
        date = days.day;
        from = QStringLiteral(" FROM ") + days.numbers;
        within = QStringLiteral(" AND ") + days.inMonth;
    }
    return insertInto(t)
        + QStringLiteral("SELECT %1.%2, %3, COALESCE(%1.Trn_BrCd, ''), COALESCE(%1.Trn_Site, 0), %4, %5, %6%7 "
                         "WHERE %1.%2 IS NOT NULL AND %1.Trn_Date IS NOT NULL%8 %9;\n")
              .arg(QLatin1String(row), QLatin1String(code), date, debit ? amount : QStringLiteral("0"),
                   debit ? QStringLiteral("0") : amount, QLatin1String(sign) + u'1', from, within,
                   addTo(t, QStringLiteral("excluded")));
}

// The totals of one side of OLD removed once no posting is left in them.
// The running totals' rows are sought by their days one by one: their key
// leads with the day.
QString sqliteDropEmpty(const Totals& t, const char* code)
{
    QString date = QStringLiteral("= ") + dateKey(t, Backend::SQLite, QStringLiteral("OLD.Trn_Date"));
    if (t.span == Span::MonthToDate) {
        const MonthDays days = monthDaysFrom(Backend::SQLite, QStringLiteral("OLD.Trn_Date"));
        date = QStringLiteral("IN (SELECT %1 FROM %2 WHERE %3)").arg(days.day, days.numbers, days.inMonth);
    }
    return QStringLiteral("DELETE FROM %1 WHERE %2 = OLD.%3 AND %4 %5 "
                          "AND %6 = COALESCE(OLD.Trn_BrCd, '') AND %7 = COALESCE(OLD.Trn_Site, 0) AND %8 = 0;\n")
        .arg(QLatin1String(t.table), column(t, "Code"), QLatin1String(code), column(t, "Date"), date,
             column(t, "BrCd"), column(t, "Site"), column(t, "Count"));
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
             spread(t, Backend::PostgreSQL, sidesOf(QStringLiteral("old_rows"), {})), column(t, "Code"),
             column(t, "Date"), column(t, "BrCd"), column(t, "Site"), column(t, "Count"));
}

void installPostgres(Connection& c)
{
    const QString lock = serverLockStep(lockKey(kWriterLock));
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

bool exists(Connection& c, const Totals& t)
{
    const QString name = QLatin1String(t.table);
    return c.backend() == Backend::SQLite
        ? c.scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"), {name}).isValid()
        : !c.scalar(QStringLiteral("SELECT to_regclass(?)"), {name.toLower()}).isNull();
}

// The running totals from the stored day totals, each row made once: every
// day row's sums up to its day in its month, spread over its day and the
// days up to the ledger's next posting day in the month (or the month's
// end). Spreading each day row to the month's end and grouping, as check()
// does, would sort some sixteen times as many rows.
QString runningFromDays(Backend b)
{
    const QString month = b == Backend::SQLite ? QStringLiteral("substr(Dt_Date, 1, 7)")
                                               : QStringLiteral("date_trunc('month', Dt_Date)");
    const MonthDays days = monthDaysFrom(b, QStringLiteral("x.d"));
    return QStringLiteral("SELECT x.c, %1, x.b, x.s, x.dr, x.cr, x.n FROM ("
                          "SELECT Dt_Code AS c, Dt_Date AS d, Dt_BrCd AS b, Dt_Site AS s, SUM(Dt_Dr) OVER w AS dr, "
                          "SUM(Dt_Cr) OVER w AS cr, SUM(Dt_Count) OVER w AS n, LEAD(Dt_Date) OVER w AS nextDay "
                          "FROM Trn_DayTot WINDOW w AS (PARTITION BY Dt_Code, Dt_BrCd, Dt_Site, %2 ORDER BY Dt_Date)"
                          ") x, %3 WHERE %4 AND (x.nextDay IS NULL OR %1 < x.nextDay)")
        .arg(days.day, month, days.numbers, days.inMonth);
}

// Table `t`'s totals from the stored day totals, `t` emptied first.
void fromDays(Connection& c, const Totals& t)
{
    c.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t.table)));
    c.exec(insertInto(t) + (t.span == Span::MonthToDate ? runningFromDays(c.backend())
                                                         : QStringLiteral("SELECT c, d, b, s, dr, cr, n FROM (%1) g")
                                                               .arg(grouped(t, c.backend(), stored(kDays)))));
}

}  // namespace

void createRunningTotals(Connection& c)
{
    // PostgreSQL keeps the figures in the key's index, so a day's rows are
    // read from the index alone instead of a table page each.
    const bool sqlite = c.backend() == Backend::SQLite;
    c.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS Trn_MtdTot (Md_Code VARCHAR(8) NOT NULL, Md_Date DATE NOT NULL, "
                          "Md_BrCd VARCHAR(4) NOT NULL, Md_Site INTEGER NOT NULL, Md_Dr BIGINT NOT NULL, "
                          "Md_Cr BIGINT NOT NULL, Md_Count INTEGER NOT NULL, "
                          "PRIMARY KEY (Md_Date, Md_Code, Md_BrCd, Md_Site)%1)%2")
               .arg(sqlite ? QString() : QStringLiteral(" INCLUDE (Md_Dr, Md_Cr, Md_Count)"),
                    sqlite ? QStringLiteral(" WITHOUT ROWID") : QString()));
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
    return std::all_of(std::begin(kAll), std::end(kAll), [&](const Totals& t) { return exists(c, t); });
}

bool dayAndMonthTotalsExist(Connection& c)
{
    return exists(c, kDays) && exists(c, kMonths);
}

void addMonthToDate(Connection& c)
{
    WriteTransaction tx(c);
    tx.lock(kWriterLock);
    fromDays(c, kToDate);
    tx.commit();
}

void rebuild(Connection& c)
{
    WriteTransaction tx(c);
    tx.lock(kWriterLock);
    c.exec(QStringLiteral("DELETE FROM Trn_DayTot"));
    c.exec(insertInto(kDays) + QStringLiteral("SELECT c, d, b, s, dr, cr, n FROM (%1) g")
                                   .arg(grouped(kDays, c.backend(), sidesOf(QStringLiteral("Trn_Mst"), {}))));
    // The months and the running totals from the days: a fraction of the
    // rows to group.
    for (const Totals& t : {kMonths, kToDate})
        fromDays(c, t);
    tx.commit();
}

std::optional<Difference> check(Connection& c)
{
    // The running totals are spread from the postings' sums per day, not
    // from each posting: the same figures, a fraction of the rows.
    const QString days = grouped(kDays, c.backend(), sidesOf(QStringLiteral("Trn_Mst"), {}));
    for (const Totals& t : kAll) {
        const QString expected = t.span == Span::MonthToDate
            ? grouped(t, c.backend(), days)
            : grouped(t, c.backend(), sidesOf(QStringLiteral("Trn_Mst"), {}));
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
