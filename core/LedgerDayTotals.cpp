#include "LedgerDayTotals.h"

#include "HeldReferences.h"

#include "Schema.h"

#include <QSqlQuery>
#include <algorithm>
#include <vector>

namespace kovra::daytotals {

namespace {

// The lock every drawer of a posting number takes (GetNextNo over
// "Trn_Nos"). The PostgreSQL triggers take it too, so any writer of the
// totals holds it before its first total row: one lock order for all.
const QString kWriterLock = QString::fromLatin1(PostingNumbersLock);

// What one row of a totals table covers: one day, or a calendar month (then
// with its running figures: the month's postings up to each of its days).
enum class Span { Day, Month };

// The totals tables: per posting day and per calendar month (keyed by its
// first day). The same columns under their own prefixes.
struct Totals {
    const char* table;
    const char* prefix;
    Span span;
};
const Totals kDays{"Trn_DayTot", "Dt", Span::Day};
const Totals kMonths{"Trn_MonTot", "Mt", Span::Month};
const Totals kAll[] = {kDays, kMonths};

QString column(const Totals& t, const char* name)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(t.prefix), QLatin1String(name));
}

QStringList keyColumns(const Totals& t)
{
    return {column(t, "Code"), column(t, "Date"), column(t, "BrCd"), column(t, "Site")};
}

QString keyOf(const Totals& t) { return keyColumns(t).join(QStringLiteral(", ")); }

// The figures every total keeps: its postings' debits, credits and posting
// sides (the names grouped() gives their sums, and the letter of a month's
// running figure).
struct FigureName {
    const char* name;
    const char* side;
    char letter;
};
const FigureName kFigureNames[] = {{"Dr", "dr", 'D'}, {"Cr", "cr", 'C'}, {"Count", "n", 'N'}};

// A month's running figures are kept for its days 1 to 30: the 31st's (and
// any month's last day's) are the month's own.
constexpr int kRunningDays = 30;

// One figure column of a totals table: all its postings' (upTo 0) or, in a
// month's row, those on its days 1 to upTo. In this order: the whole
// figures first (the most read), then each day's three together.
struct Figure {
    QString column;
    const char* side;  // "dr", "cr" or "n"
    int upTo;
    int element = 0;  // a running figure's place in the month's list (from 1)
};
std::vector<Figure> figuresOf(const Totals& t)
{
    std::vector<Figure> out;
    for (const FigureName& f : kFigureNames)
        out.push_back({column(t, f.name), f.side, 0});
    if (t.span == Span::Month)
        for (int day = 1; day <= kRunningDays; ++day)
            for (const FigureName& f : kFigureNames)
                out.push_back({monthUpToDay(f.name, day), f.side, day, int(out.size()) - 2});
    return out;
}

// On PostgreSQL a month's running figures are one list ("Mt_Run", BIGINT[],
// right after the whole figures, day by day as the columns are on SQLite):
// an edge's figure is one more column to take apart whatever its day, where
// the columns cost every column up to the day's on every month row read.
const char* const kRunList = "Mt_Run";
constexpr int kRunElements = 3 * kRunningDays;

bool asList(const Totals& t, Backend b)
{
    return t.span == Span::Month && b == Backend::PostgreSQL;
}

// Where figure `f` of table `t` is stored: its column, or its element.
QString storedAs(const Totals& t, Backend b, const Figure& f)
{
    return f.upTo == 0 || !asList(t, b) ? f.column
                                        : QStringLiteral("%1[%2]").arg(QLatin1String(kRunList)).arg(f.element);
}

// A month's running figures as the list stored, each element `each` of its
// figure.
template <typename Each>
QString runList(const Totals& t, Each each)
{
    QStringList items;
    for (const Figure& f : figuresOf(t))
        if (f.upTo > 0)
            items << each(f);
    return QStringLiteral("CAST(ARRAY[%1] AS BIGINT[])").arg(items.join(QStringLiteral(", ")));
}

// The table's date for the posting date `date`: the day itself, or the
// first day of its month. On SQLite a date is text, and a posting written
// outside the program may carry a time after the day ('2025-10-09
// 10:00:00'): every table keys it by its first ten characters, so a day's
// row is found by the day's date like any other posting's.
QString dateKey(const Totals& t, Backend b, const QString& date)
{
    if (t.span == Span::Month)
        return b == Backend::SQLite ? QStringLiteral("substr(%1, 1, 8) || '01'").arg(date)
                                    : QStringLiteral("CAST(date_trunc('month', %1) AS DATE)").arg(date);
    return b == Backend::SQLite ? QStringLiteral("substr(%1, 1, 10)").arg(date) : date;
}

// The day of its month of the posting date `date`, a number.
QString dayOfMonth(Backend b, const QString& date)
{
    return b == Backend::SQLite ? QStringLiteral("CAST(substr(%1, 9, 2) AS INTEGER)").arg(date)
                                : QStringLiteral("CAST(EXTRACT(DAY FROM %1) AS INTEGER)").arg(date);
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

// The totals of `sides` per key of table `t`, a column per figure (the
// running figures named as the table's columns).
QString grouped(const Totals& t, Backend b, const QString& sides)
{
    QStringList sums;
    for (const Figure& f : figuresOf(t)) {
        const QString type = QLatin1String(qstrcmp(f.side, "n") == 0 ? "INTEGER" : "BIGINT");
        const QString what = QLatin1String(f.side);
        sums << (f.upTo == 0 ? QStringLiteral("CAST(SUM(%1) AS %2) AS %1").arg(what, type)
                             : QStringLiteral("CAST(SUM(CASE WHEN k <= %1 THEN %2 ELSE 0 END) AS %3) AS %4")
                                   .arg(QString::number(f.upTo), what, type, f.column));
    }
    const QString d = dateKey(t, b, QStringLiteral("d"));
    const QString rows = t.span == Span::Month
        ? QStringLiteral("SELECT x.*, %1 AS k FROM (%2) x").arg(dayOfMonth(b, QStringLiteral("x.d")), sides)
        : sides;
    return QStringLiteral("SELECT c, %2 AS d, b, s, %3 FROM (%1) y GROUP BY c, %2, b, s")
        .arg(rows, d, sums.join(QStringLiteral(", ")));
}

// The stored totals of table `t` under the names of grouped()'s columns.
QString stored(const Totals& t, Backend b)
{
    QStringList figures;
    for (const Figure& f : figuresOf(t))
        figures << (f.upTo == 0 ? QStringLiteral("%1 AS %2").arg(f.column, QLatin1String(f.side))
                                : QStringLiteral("%1 AS %2").arg(storedAs(t, b, f), f.column));
    return QStringLiteral("SELECT %1 AS c, %2 AS d, %3 AS b, %4 AS s, %5 FROM %6")
        .arg(column(t, "Code"), column(t, "Date"), column(t, "BrCd"), column(t, "Site"),
             figures.join(QStringLiteral(", ")), QLatin1String(t.table));
}

QString addTo(const Totals& t, Backend b, const QString& excluded)
{
    const QString table = QLatin1String(t.table);
    QStringList sets;
    for (const Figure& f : figuresOf(t))
        if (f.upTo == 0 || !asList(t, b))
            sets << QStringLiteral("%1 = %2.%1 + %3.%1").arg(f.column, table, excluded);
    if (asList(t, b))
        sets << QStringLiteral("%1 = %2").arg(QLatin1String(kRunList), runList(t, [&](const Figure& f) {
                    const QString element = storedAs(t, b, f);
                    return QStringLiteral("%1.%2 + %3.%2").arg(table, element, excluded);
                }));
    return QStringLiteral("ON CONFLICT (%1) DO UPDATE SET %2").arg(keyOf(t), sets.join(QStringLiteral(", ")));
}

QString insertInto(const Totals& t, Backend b)
{
    QStringList columns;
    for (const Figure& f : figuresOf(t))
        if (f.upTo == 0 || !asList(t, b))
            columns << f.column;
    if (asList(t, b))
        columns << QLatin1String(kRunList);
    return QStringLiteral("INSERT INTO %1 (%2, %3) ").arg(QLatin1String(t.table), keyOf(t), columns.join(QStringLiteral(", ")));
}

// What insertInto() takes from a row of grouped(): its columns, or on
// PostgreSQL a month's running figures gathered into their list.
QString valuesOf(const Totals& t, Backend b)
{
    return asList(t, b) ? QStringLiteral("c, d, b, s, dr, cr, n, ") + runList(t, [](const Figure& f) { return f.column; })
                        : QStringLiteral("*");
}

// ---------------- SQLite: row triggers ----------------

// One side of the posting `row` (NEW or OLD) added to its totals, signed.
// A month's running figure of day k takes the side when the posting's day
// is k or earlier: one row whatever the day. Only the side's own figures are
// named (a new row starts the others at 0): SQLite compiles a posting's
// triggers at each insert, so their statements are kept short.
QString sqliteAdd(const Totals& t, const char* row, const char* code, bool debit, const char* sign)
{
    const QString r = QLatin1String(row), signed1 = QLatin1String(sign) + u'1';
    const char* own = debit ? "dr" : "cr";
    QStringList columns, values, sets;
    for (const Figure& f : figuresOf(t)) {
        const bool amount = qstrcmp(f.side, own) == 0, count = qstrcmp(f.side, "n") == 0;
        if (!amount && !count) {
            if (f.upTo == 0) {
                columns << f.column;
                values << QStringLiteral("0");
            }
            continue;
        }
        columns << f.column;
        const QString upTo = QStringLiteral("(k <= %1)").arg(f.upTo);
        values << (f.upTo == 0 ? (amount ? QStringLiteral("a") : signed1)
                               : amount ? upTo + QStringLiteral(" * a") : QLatin1String(sign) + upTo);
        sets << QStringLiteral("%1 = %1 + excluded.%1").arg(f.column);
    }
    const QString postingDate = r + QStringLiteral(".Trn_Date");
    const QString day = t.span == Span::Month ? QStringLiteral(", %1 AS k").arg(dayOfMonth(Backend::SQLite, postingDate))
                                              : QString();
    return QStringLiteral("INSERT INTO %1 (%2, %3) SELECT %4.%5, %6, COALESCE(%4.Trn_BrCd, ''), COALESCE(%4.Trn_Site, 0), %7 "
                          "FROM (SELECT %8COALESCE(%4.Trn_Amt, 0) AS a%9) WHERE %4.%5 IS NOT NULL AND %4.Trn_Date IS NOT NULL "
                          "ON CONFLICT (%2) DO UPDATE SET %10;\n")
        .arg(QLatin1String(t.table), keyOf(t), columns.join(QStringLiteral(", ")), r, QLatin1String(code),
             dateKey(t, Backend::SQLite, postingDate), values.join(QStringLiteral(", ")), QLatin1String(sign), day)
        .arg(sets.join(QStringLiteral(", ")));
}

// The totals of one side of OLD removed once no posting is left in them.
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
// order; keys whose change is nil in every figure are left untouched (no row
// lock). A posting moved to another day of its month changes only the
// month's running figures.
QString pgAdd(const Totals& t, const QString& sides)
{
    QStringList changed;
    for (const Figure& f : figuresOf(t))
        changed << (f.upTo == 0 ? QLatin1String(f.side) : f.column) + QStringLiteral(" <> 0");
    const Backend b = Backend::PostgreSQL;
    return insertInto(t, b)
        + QStringLiteral("SELECT %4 FROM (%1) g WHERE %2 ORDER BY c, d, b, s %3;\n")
              .arg(grouped(t, b, sides), changed.join(QStringLiteral(" OR ")), addTo(t, b, QStringLiteral("EXCLUDED")),
                   valuesOf(t, b));
}

QString pgDropEmpty(const Totals& t)
{
    return QStringLiteral("DELETE FROM %1 t USING (SELECT DISTINCT c, %2 AS d, b, s FROM (%3) x) k "
                          "WHERE t.%4 = k.c AND t.%5 = k.d AND t.%6 = k.b AND t.%7 = k.s AND t.%8 = 0;\n")
        .arg(QLatin1String(t.table), dateKey(t, Backend::PostgreSQL, QStringLiteral("d")),
             sidesOf(QStringLiteral("old_rows"), {}), column(t, "Code"),
             column(t, "Date"), column(t, "BrCd"), column(t, "Site"), column(t, "Count"));
}

// The statement triggers on Trn_Mst and the one on its truncation, which
// calls trn_daytot_clear().
const struct {
    const char* name;
    const char* when;
} kPgRowTriggers[] = {
    {"trn_daytot_ins", "AFTER INSERT ON Trn_Mst REFERENCING NEW TABLE AS new_rows"},
    {"trn_daytot_del", "AFTER DELETE ON Trn_Mst REFERENCING OLD TABLE AS old_rows"},
    {"trn_daytot_upd", "AFTER UPDATE ON Trn_Mst REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows"},
};
constexpr const char* kPgTruncTrigger = "trn_daytot_trunc";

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
    for (const auto& t : kPgRowTriggers) {
        c.exec(QStringLiteral("DROP TRIGGER IF EXISTS %1 ON Trn_Mst").arg(QLatin1String(t.name)));
        c.exec(QStringLiteral("CREATE TRIGGER %1 %2 FOR EACH STATEMENT EXECUTE FUNCTION trn_daytot_keep()")
                   .arg(QLatin1String(t.name), QLatin1String(t.when)));
    }
    c.exec(QStringLiteral("DROP TRIGGER IF EXISTS %1 ON Trn_Mst").arg(QLatin1String(kPgTruncTrigger)));
    c.exec(QStringLiteral("CREATE TRIGGER %1 AFTER TRUNCATE ON Trn_Mst "
                          "FOR EACH STATEMENT EXECUTE FUNCTION trn_daytot_clear()").arg(QLatin1String(kPgTruncTrigger)));
}

bool exists(Connection& c, const Totals& t)
{
    return hasTable(c, QLatin1String(t.table));
}

// Table `t`'s totals from the stored day totals, `t` emptied first.
void fromDays(Connection& c, const Totals& t)
{
    c.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t.table)));
    const Backend b = c.backend();
    c.exec(insertInto(t, b) + QStringLiteral("SELECT %2 FROM (%1) g").arg(grouped(t, b, stored(kDays, b)), valuesOf(t, b)));
}

}  // namespace

QString monthUpToDay(const char* figure, int day)
{
    if (day <= 0)
        return QStringLiteral("0");
    if (day > kRunningDays)
        return QStringLiteral("Mt_") + QLatin1String(figure);
    const auto f = std::find_if(std::begin(kFigureNames), std::end(kFigureNames),
                                [&](const FigureName& n) { return qstrcmp(n.name, figure) == 0; });
    Q_ASSERT(f != std::end(kFigureNames));
    return QStringLiteral("Mt_%1%2").arg(QLatin1Char(f->letter)).arg(day, 2, 10, QLatin1Char('0'));
}

QString monthUpToDay(Backend b, const char* figure, int day)
{
    if (day <= 0 || day > kRunningDays || !asList(kMonths, b))
        return monthUpToDay(figure, day);
    const QString name = monthUpToDay(figure, day);
    for (const Figure& f : figuresOf(kMonths))
        if (f.column == name)
            return storedAs(kMonths, b, f);
    Q_ASSERT(false);
    return name;
}

namespace {

// PostgreSQL: the running figures' list, after the whole figures. A month
// table without running figures takes it as a new column (its eighth); one
// holding them as columns (as SQLite keeps them) is written again with the
// list in their place, in key order, rather than the columns dropped: a
// dropped column stays in every row's layout, still taken apart on each read.
void addRunList(Connection& c)
{
    const QString table = QLatin1String(kMonths.table), list = QLatin1String(kRunList);
    if (schema::hasColumn(c, table, list))
        return;
    const QString zeros = QStringLiteral("array_fill(CAST(0 AS BIGINT), ARRAY[%1])").arg(kRunElements);
    const QString length = QStringLiteral("CONSTRAINT Trn_MonTot_RunLength CHECK (array_length(%1, 1) = %2)").arg(list).arg(kRunElements);
    if (!schema::hasColumn(c, table, monthUpToDay("Count", kRunningDays))) {
        c.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 BIGINT[] NOT NULL DEFAULT %3 %4").arg(table, list, zeros, length));
        return;
    }
    // The copy takes its columns' types from the table as it stands.
    QStringList kept = keyColumns(kMonths);
    for (const Figure& f : figuresOf(kMonths))
        if (f.upTo == 0)
            kept << f.column;
    QStringList rules;
    for (const QString& name : kept + QStringList{list})
        rules << QStringLiteral("ALTER %1 SET NOT NULL").arg(name);
    rules << QStringLiteral("ALTER %1 SET DEFAULT %2").arg(list, zeros) << QStringLiteral("ADD ") + length
          << QStringLiteral("ADD PRIMARY KEY (%1)").arg(keyOf(kMonths));
    const QString copy = table + QStringLiteral("_Run");
    // The triggers' order: the posting-number lock, then the table.
    WriteTransaction tx(c);
    tx.lock(kWriterLock);
    c.exec(QStringLiteral("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE").arg(table));
    c.exec(QStringLiteral("CREATE TABLE %1 AS SELECT %2, %3 AS %4 FROM %5 ORDER BY %6")
               .arg(copy, kept.join(QStringLiteral(", ")), runList(kMonths, [](const Figure& f) { return f.column; }), list,
                    table, keyOf(kMonths)));
    c.exec(QStringLiteral("DROP TABLE %1").arg(table));
    c.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(copy, table));
    c.exec(QStringLiteral("ALTER TABLE %1 %2").arg(table, rules.join(QStringLiteral(", "))));
    // A new table has no statistics: without them the periods' statement
    // was planned two to two and a half times slower at its edges.
    c.exec(QStringLiteral("ANALYZE %1").arg(table));
    tx.commit();
}

}  // namespace

bool runningFiguresToList(Connection& c)
{
    const QString table = QLatin1String(kMonths.table);
    return c.backend() == Backend::PostgreSQL && exists(c, kMonths)
        && schema::hasColumn(c, table, monthUpToDay("Count", kRunningDays))
        && !schema::hasColumn(c, table, QLatin1String(kRunList));
}

void addRunningFigures(Connection& c)
{
    if (c.backend() == Backend::PostgreSQL) {
        addRunList(c);
        return;
    }
    for (const Figure& f : figuresOf(kMonths))
        if (f.upTo > 0 && !schema::hasColumn(c, QLatin1String(kMonths.table), f.column))
            c.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3 NOT NULL DEFAULT 0")
                       .arg(QLatin1String(kMonths.table), f.column,
                            QLatin1String(qstrcmp(f.side, "n") == 0 ? "INTEGER" : "BIGINT")));
}

void installTriggers(Connection& c)
{
    if (c.backend() == Backend::SQLite)
        installSqlite(c);
    else
        installPostgres(c);
}

QStringList postgresFunctions()
{
    return {QStringLiteral("trn_daytot_keep()"), QStringLiteral("trn_daytot_clear()")};
}

QStringList postgresTriggers()
{
    QStringList out;
    for (const auto& t : kPgRowTriggers)
        out << QStringLiteral("trn_mst ") + QLatin1String(t.name);
    out << QStringLiteral("trn_mst ") + QLatin1String(kPgTruncTrigger);
    return out;
}

void keyDaysByDate(Connection& c)
{
    if (c.backend() != Backend::SQLite)
        return;
    WriteTransaction tx(c);
    const QString timed = QStringLiteral(" FROM Trn_DayTot WHERE Dt_Date <> substr(Dt_Date, 1, 10)");
    c.exec(insertInto(kDays, Backend::SQLite)
           + QStringLiteral("SELECT Dt_Code, substr(Dt_Date, 1, 10), Dt_BrCd, Dt_Site, SUM(Dt_Dr), SUM(Dt_Cr), SUM(Dt_Count)")
           + timed + QStringLiteral(" GROUP BY Dt_Code, substr(Dt_Date, 1, 10), Dt_BrCd, Dt_Site ")
           + addTo(kDays, Backend::SQLite, QStringLiteral("excluded")));
    c.exec(QStringLiteral("DELETE") + timed);
    tx.commit();
}

bool tableExists(Connection& c)
{
    // On PostgreSQL the running figures as columns count too: the upgrade
    // writes them into their list as they are.
    const QString table = QLatin1String(kMonths.table);
    return dayAndMonthTotalsExist(c)
        && (schema::hasColumn(c, table, monthUpToDay("Count", kRunningDays))
            || (c.backend() == Backend::PostgreSQL && schema::hasColumn(c, table, QLatin1String(kRunList))));
}

bool dayAndMonthTotalsExist(Connection& c)
{
    return exists(c, kDays) && exists(c, kMonths);
}

void fillRunningFigures(Connection& c)
{
    WriteTransaction tx(c);
    tx.lock(kWriterLock);
    fromDays(c, kMonths);
    tx.commit();
}

void rebuild(Connection& c)
{
    WriteTransaction tx(c);
    tx.lock(kWriterLock);
    c.exec(QStringLiteral("DELETE FROM Trn_DayTot"));
    c.exec(insertInto(kDays, c.backend()) + QStringLiteral("SELECT * FROM (%1) g")
                                   .arg(grouped(kDays, c.backend(), sidesOf(QStringLiteral("Trn_Mst"), {}))));
    // The months from the days: a fraction of the rows to group.
    fromDays(c, kMonths);
    tx.commit();
}

std::optional<Difference> check(Connection& c)
{
    // The months are summed from the postings' sums per day, not from each
    // posting: the same figures, a fraction of the rows to spread over the
    // running figures.
    const QString days = grouped(kDays, c.backend(), sidesOf(QStringLiteral("Trn_Mst"), {}));
    for (const Totals& t : kAll) {
        const QString expected = t.span == Span::Month ? grouped(t, c.backend(), days) : days;
        QSqlQuery q = c.exec(QStringLiteral("SELECT c, d, b, s FROM (SELECT * FROM (%1 EXCEPT %2) m "
                                            "UNION ALL SELECT * FROM (%2 EXCEPT %1) e) x ORDER BY c, d, b, s LIMIT 1")
                                 .arg(expected, stored(t, c.backend())));
        if (q.next())
            return Difference{QLatin1String(t.table), q.value(0).toString(), toDate(q.value(1)), q.value(2).toString(),
                              q.value(3).toInt()};
    }
    return std::nullopt;
}

}  // namespace kovra::daytotals
