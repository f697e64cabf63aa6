#include "TakenValues.h"

#include "Decimal.h"
#include "FigureCap.h"
#include "FigureRefusal.h"
#include "Schema.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <limits>

namespace kovra::backup {

namespace {

struct Range {
    qint64 least, most;
};

Range rangeOf(ColumnRule::Kind kind)
{
    switch (kind) {
    case ColumnRule::Figure:
        return {-MaxFigureRaw, MaxFigureRaw};
    case ColumnRule::Integer:
        return {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
    case ColumnRule::SmallInt:
        return {std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()};
    default:
        return {0, 0};
    }
}

bool isWhole(ColumnRule::Kind kind)
{
    return kind == ColumnRule::Figure || kind == ColumnRule::Integer || kind == ColumnRule::SmallInt;
}

QString notWholeText(ColumnRule::Kind kind)
{
    if (kind == ColumnRule::Figure)
        return QStringLiteral("is not a figure as the program keeps one (a whole number of ten-thousandths)");
    const Range r = rangeOf(kind);
    return QStringLiteral("is not a whole number from %1 to %2, as its column holds").arg(r.least).arg(r.most);
}

QString outOfRangeText(ColumnRule::Kind kind)
{
    return kind == ColumnRule::Figure ? AboveBooksLimit() : notWholeText(kind);
}

// The ten-thousandths in the smallest step of a figure kept to `places`
// decimals (1 for a figure that keeps all four).
qint64 stepOf(int places)
{
    qint64 step = 1;
    for (int p = places; p < Decimal::Scale; ++p)
        step *= 10;
    return step;
}

// Why the whole number of ten-thousandths `raw`, within its column's range,
// is no figure the column keeps (more decimals than it keeps); none when
// it is one.
std::optional<QString> placesFault(const ColumnRule& r, qint64 raw)
{
    if (r.kind == ColumnRule::Figure && raw % stepOf(r.places) != 0)
        return FigureFault(Decimal::fromRaw(raw), r.places, /*mayBeNegative=*/true);
    return std::nullopt;
}

// The figures the program keeps to fewer decimals than the ten-thousandths
// hold, by table and column: every save that writes one writes it so (a
// typed amount held to the paisa, a worked-out one cut to it), and the
// books show it so. One with more would show a figure other than the one
// the books add up (12.3457 shown as 12.34). A column not named keeps all
// four: a rate, a figure worked out to the fourth place, or one column kept
// for figures of more than one kind.
struct KeptPlaces {
    const char* table;
    const char* column;
    int places;
};
constexpr KeptPlaces kKeptPlaces[] = {
    {"Trn_Mst", "Trn_Amt", AmountPlaces},
    {"RecPay_Trn", "Rp_Amt", AmountPlaces},
    {"BankRecPay_Trn", "Bp_Amt", AmountPlaces},
    {"Jrnl_Trn", "Jt_Amt", AmountPlaces},
    {"Jrnl_Sub", "Js_Amt", AmountPlaces},
    {"Gbl_Trn", "Gt_Amt", AmountPlaces},
    {"Gbl_Sub", "Gs_Amt", AmountPlaces},
    {"CeBp_Trn", "Cp_Credit", AmountPlaces},
    {"CeBp_Trn", "Cp_Debit", AmountPlaces},
    {"CeBp_Trn", "Cp_Qty", QuantityPlaces},
};

int placesOf(const QString& table, const QString& column)
{
    for (const KeptPlaces& k : kKeptPlaces)
        if (table.compare(QLatin1String(k.table), Qt::CaseInsensitive) == 0
            && column.compare(QLatin1String(k.column), Qt::CaseInsensitive) == 0)
            return k.places;
    return Decimal::Scale;
}

QString dateText()
{
    return QStringLiteral("is not a date in the program's form (yyyy-MM-dd)");
}

QString widthText(int width)
{
    return QStringLiteral("is longer than the %1 characters its column holds").arg(width);
}

// A column's kind from the type the program declares (SQLite) or the
// server keeps (PostgreSQL's information_schema) for it.
ColumnRule::Kind kindOf(const QString& type)
{
    const QString t = type.trimmed().toUpper();
    if (t == u"BIGINT")
        return ColumnRule::Figure;
    if (t == u"INTEGER" || t == u"INT")
        return ColumnRule::Integer;
    if (t == u"SMALLINT")
        return ColumnRule::SmallInt;
    if (t == u"DATE")
        return ColumnRule::Date;
    if (t == u"TEXT" || t.startsWith(u"VARCHAR") || t.startsWith(u"CHARACTER") || t.startsWith(u"CHAR"))
        return ColumnRule::Text;
    return ColumnRule::Other;
}

int widthOf(const QString& type)
{
    static const QRegularExpression width(QStringLiteral("\\(\\s*(\\d+)\\s*\\)"));
    const auto m = width.match(type);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// The condition under which the whole number in column `x` is beyond its
// column's range or, for a figure, has more decimals than its column keeps.
QString wholeFault(const ColumnRule& r, const QString& x)
{
    const Range range = rangeOf(r.kind);
    QString fault = QStringLiteral("%1 > %2 OR %1 < %3").arg(x).arg(range.most).arg(range.least);
    if (const qint64 step = stepOf(r.places); r.kind == ColumnRule::Figure && step > 1)
        fault += QStringLiteral(" OR %1 % %2 <> 0").arg(x).arg(step);
    return fault;
}

// The condition under which column `x` of a SQLite row holds a value no
// save stores (the required value aside: a missing one never gets in).
QString sqliteFault(const ColumnRule& r, const QString& x)
{
    switch (r.kind) {
    case ColumnRule::Figure:
    case ColumnRule::Integer:
    case ColumnRule::SmallInt:
        return QStringLiteral("typeof(%1) NOT IN ('integer', 'null') OR ").arg(x) + wholeFault(r, x);
    case ColumnRule::Date:
        return QStringLiteral("%1 IS NOT NULL AND (typeof(%1) <> 'text' OR %1 IS NOT date(%1, '+0 days'))").arg(x);
    case ColumnRule::Text:
        if (r.width > 0)
            return QStringLiteral("typeof(%1) NOT IN ('text', 'null') OR length(%1) > %2").arg(x).arg(r.width);
        return QStringLiteral("typeof(%1) NOT IN ('text', 'null')").arg(x);
    case ColumnRule::Other:
        break;
    }
    return {};
}

// The same on PostgreSQL, whose own column types hold a value's type, form,
// width and an INTEGER's range: only a figure's BIGINT holds more than the
// books take, and decimals its column does not keep.
QString serverFault(const ColumnRule& r, const QString& x)
{
    return r.kind == ColumnRule::Figure ? wholeFault(r, x) : QString();
}

// Why the value `v` of `r`, of SQLite storage class `type` (a server's
// figure: "integer"), is none a save stores (its fault condition held).
QString valueWhy(const ColumnRule& r, const QVariant& v, const QString& type)
{
    if (isWhole(r.kind)) {
        if (type != u"integer")
            return notWholeText(r.kind);
        const qint64 raw = v.toLongLong();
        const Range range = rangeOf(r.kind);
        if (raw >= range.least && raw <= range.most)
            if (const auto why = placesFault(r, raw))
                return *why;
        return outOfRangeText(r.kind);
    }
    if (r.kind == ColumnRule::Date)
        return dateText();
    if (type != u"text")
        return QStringLiteral("is not text");
    return widthText(r.width);
}

// The value as a refusal shows it: a figure as the books show it, the
// rest as stored, cut to a readable length.
QString shownValue(const ColumnRule& r, const QString& text)
{
    if (r.kind == ColumnRule::Figure) {
        bool whole = false;
        const qint64 raw = text.toLongLong(&whole);
        if (whole)
            return Decimal::fromRaw(raw).toString();
    }
    return text.size() > 40 ? text.left(40) + QStringLiteral("...") : text;
}

}  // namespace

const ColumnRule* TableRules::column(const QString& name) const
{
    for (const ColumnRule& r : columns)
        if (r.name.compare(name, Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

TableRules tableRules(Connection& c, const QString& table)
{
    TableRules t;
    t.table = table;
    std::vector<std::pair<int, int>> key;  // place in the key, column
    if (c.backend() == Backend::SQLite) {
        QSqlQuery q = c.exec(QStringLiteral("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?, 'main') ORDER BY cid"),
                             {table});
        while (q.next()) {
            const QString type = q.value(1).toString();
            t.columns.push_back({q.value(0).toString(), kindOf(type), widthOf(type), q.value(2).toInt() != 0,
                                 placesOf(table, q.value(0).toString())});
            if (const int pk = q.value(3).toInt(); pk > 0)
                key.push_back({pk, int(t.columns.size()) - 1});
        }
    } else {
        QSqlQuery q = c.exec(
            QStringLiteral("SELECT column_name, data_type, coalesce(character_maximum_length, 0), is_nullable "
                           "FROM information_schema.columns WHERE table_schema = 'public' AND table_name = ? "
                           "AND is_generated = 'NEVER' ORDER BY ordinal_position"),
            {table});
        while (q.next())
            t.columns.push_back({q.value(0).toString(), kindOf(q.value(1).toString()), q.value(2).toInt(),
                                 q.value(3).toString() == u"NO", placesOf(table, q.value(0).toString())});
        QSqlQuery k = c.exec(QStringLiteral("SELECT a.attname, array_position(i.indkey::int2[], a.attnum) "
                                            "FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid "
                                            "AND a.attnum = ANY (i.indkey) "
                                            "WHERE i.indrelid = ('public.' || quote_ident(?))::regclass AND i.indisprimary"),
                             {table});
        while (k.next())
            for (size_t i = 0; i < t.columns.size(); ++i)
                if (t.columns[i].name == k.value(0).toString())
                    key.push_back({k.value(1).toInt(), int(i)});
    }
    if (key.empty()) {
        // A table without a primary key names its rows by the columns of
        // its first unique index on plain columns, where it has one.
        const QString sql = c.backend() == Backend::SQLite
                                ? QStringLiteral("SELECT l.name, i.seqno, i.name FROM pragma_index_list(?, 'main') l "
                                                 "JOIN pragma_index_info(l.name, 'main') i WHERE l.\"unique\" = 1 "
                                                 "AND l.name NOT IN (SELECT l2.name FROM pragma_index_list(?, 'main') l2 "
                                                 "JOIN pragma_index_info(l2.name, 'main') i2 WHERE i2.name IS NULL) "
                                                 "ORDER BY l.name, i.seqno")
                                : QStringLiteral("SELECT ic.relname, array_position(i.indkey::int2[], a.attnum), a.attname "
                                                 "FROM pg_index i JOIN pg_class ic ON ic.oid = i.indexrelid "
                                                 "JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = ANY (i.indkey) "
                                                 "WHERE i.indrelid = ('public.' || quote_ident(?))::regclass AND i.indisunique "
                                                 "AND i.indexprs IS NULL ORDER BY 1, 2");
        QSqlQuery q = c.exec(sql, c.backend() == Backend::SQLite ? QVariantList{table, table} : QVariantList{table});
        QString index;
        while (q.next()) {
            if (index.isEmpty())
                index = q.value(0).toString();
            if (q.value(0).toString() != index)
                break;
            for (size_t i = 0; i < t.columns.size(); ++i)
                if (t.columns[i].name.compare(q.value(2).toString(), Qt::CaseInsensitive) == 0)
                    key.push_back({q.value(1).toInt(), int(i)});
        }
    }
    std::sort(key.begin(), key.end());
    for (const auto& [place, column] : key)
        t.key.push_back(column);
    return t;
}

std::optional<QString> textFault(const ColumnRule& r, const std::optional<QByteArray>& value)
{
    if (!value)
        return r.required ? std::optional<QString>(QStringLiteral("requires a value")) : std::nullopt;
    if (isWhole(r.kind)) {
        static const QRegularExpression whole(QStringLiteral("^-?[0-9]+$"));
        if (!whole.match(QString::fromLatin1(*value)).hasMatch())
            return notWholeText(r.kind);
        bool ok = false;
        const qint64 v = value->toLongLong(&ok);
        const Range range = rangeOf(r.kind);
        if (!ok || v < range.least || v > range.most)
            return outOfRangeText(r.kind);
        if (const auto why = placesFault(r, v))
            return why;
    } else if (r.kind == ColumnRule::Date) {
        if (value->size() != 10 || !QDate::fromString(QString::fromLatin1(*value), QStringLiteral("yyyy-MM-dd")).isValid())
            return dateText();
    } else if (r.kind == ColumnRule::Text && r.width > 0 && value->size() > r.width
               && QString::fromUtf8(*value).toUcs4().size() > r.width) {
        return widthText(r.width);
    }
    return std::nullopt;
}

QString valueRefusal(const QString& table, const QString& row, const QString& column,
                     const std::optional<QString>& shown, const QString& why)
{
    if (!shown)
        return QStringLiteral("in the table %1, %2, the column %3 is empty, and it %4").arg(table, row, column, why);
    return QStringLiteral("in the table %1, %2, the column %3 holds \"%4\", which %5").arg(table, row, column, *shown, why);
}

QString keyText(const TableRules& t, const std::vector<QString>& keyValues, qint64 place)
{
    if (t.key.empty())
        return QStringLiteral("its row %1").arg(place);
    QStringList parts;
    for (size_t i = 0; i < t.key.size() && i < keyValues.size(); ++i)
        parts << t.columns[size_t(t.key[i])].name + u' ' + keyValues[i];
    return QStringLiteral("the row of ") + parts.join(QStringLiteral(", "));
}

void sqliteRefuseMissing(Connection& c, const TableRules& t, const QString& srcTable, const QHash<QString, QString>& read)
{
    QStringList keys;
    for (int k : t.key) {
        const QString from = read.value(t.columns[size_t(k)].name.toLower());
        keys << (from.isEmpty() ? QStringLiteral("NULL") : quotedIdentifier(from));
    }
    keys << QStringLiteral("rowid");
    for (const ColumnRule& r : t.columns) {
        const QString from = read.value(r.name.toLower());
        if (!r.required || from.isEmpty())
            continue;
        QSqlQuery q = c.exec(QStringLiteral("SELECT %1 FROM src.%2 WHERE %3 IS NULL LIMIT 1")
                                 .arg(keys.join(u','), quotedIdentifier(srcTable), quotedIdentifier(from)));
        if (!q.next())
            continue;
        std::vector<QString> values;
        for (size_t i = 0; i < t.key.size(); ++i)
            values.push_back(q.value(int(i)).toString());
        throw DbError(valueRefusal(t.table, keyText(t, values, q.value(int(t.key.size())).toLongLong()), r.name,
                                   std::nullopt, QStringLiteral("requires a value")));
    }
}

std::optional<QString> firstValueFault(Connection& c, const TableRules& t)
{
    const bool sqlite = c.backend() == Backend::SQLite;
    QStringList select, any;
    std::vector<const ColumnRule*> checked;
    for (int k : t.key)
        select << quotedIdentifier(t.columns[size_t(k)].name);
    // A row's place: on SQLite its rowid (a table of the program's always has
    // one), on a server its place in the table as read.
    select << (sqlite ? QStringLiteral("rowid") : QStringLiteral("kovra_place"));
    for (const ColumnRule& r : t.columns) {
        const QString x = quotedIdentifier(r.name);
        const QString fault = sqlite ? sqliteFault(r, x) : serverFault(r, x);
        if (fault.isEmpty())
            continue;
        checked.push_back(&r);
        select << QStringLiteral("(%1)").arg(fault) << x
               << (sqlite ? QStringLiteral("typeof(%1)").arg(x) : QStringLiteral("'integer'"));
        any << QStringLiteral("(%1)").arg(fault);
    }
    if (checked.empty())
        return std::nullopt;
    const QString from = sqlite ? QStringLiteral("main.%1").arg(quotedIdentifier(t.table))
                                : QStringLiteral("(SELECT *, row_number() OVER () AS kovra_place FROM public.%1) r")
                                      .arg(quotedIdentifier(t.table));
    QSqlQuery q = c.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 LIMIT 1")
                             .arg(select.join(u','), from, any.join(QStringLiteral(" OR "))));
    if (!q.next())
        return std::nullopt;
    std::vector<QString> values;
    for (size_t i = 0; i < t.key.size(); ++i)
        values.push_back(q.value(int(i)).toString());
    const QString row = keyText(t, values, q.value(int(t.key.size())).toLongLong());
    int at = int(t.key.size()) + 1;
    for (const ColumnRule* r : checked) {
        if (q.value(at).toInt() != 0) {
            const QVariant v = q.value(at + 1);
            return valueRefusal(t.table, row, r->name, shownValue(*r, v.toString()),
                                valueWhy(*r, v, q.value(at + 2).toString()));
        }
        at += 3;
    }
    return std::nullopt;
}

void sqliteRefuseValues(Connection& c, const TableRules& t)
{
    if (const auto why = firstValueFault(c, t))
        throw DbError(*why);
}

int cutToKeptPlaces(Connection& c, const QString& table)
{
    const QString db = c.backend() == Backend::SQLite ? QStringLiteral("main") : QStringLiteral("public");
    int changed = 0;
    for (const KeptPlaces& k : kKeptPlaces) {
        if (table.compare(QLatin1String(k.table), Qt::CaseInsensitive) != 0)
            continue;
        const QString x = QString::fromLatin1(k.column);
        const qint64 step = stepOf(k.places);
        // The remainder keeps the figure's sign on both back ends, so taking
        // it away cuts toward zero. On SQLite only a whole number is a figure
        // at all: any other value is left for the check of the values to name.
        QString where = QStringLiteral("%1 % %2 <> 0").arg(x).arg(step);
        if (c.backend() == Backend::SQLite)
            where = QStringLiteral("typeof(%1) = 'integer' AND ").arg(x) + where;
        changed += std::max(0, c.exec(QStringLiteral("UPDATE %1.%2 SET %3 = %3 - %3 % %4 WHERE %5")
                                          .arg(db, QLatin1String(k.table), x)
                                          .arg(step)
                                          .arg(where))
                                   .numRowsAffected());
    }
    return changed;
}

TableRules rulesOfVersion(TableRules t, int version)
{
    if (version < schema::FiguresKeptToPlaces)
        for (ColumnRule& r : t.columns)
            r.places = Decimal::Scale;
    return t;
}

bool cutToKeptPlaces(Connection& c)
{
    QSet<QString> tables;
    for (const KeptPlaces& k : kKeptPlaces)
        tables.insert(QString::fromLatin1(k.table));
    bool postings = false;
    for (const QString& table : tables)
        if (cutToKeptPlaces(c, table) > 0 && table.compare(u"Trn_Mst", Qt::CaseInsensitive) == 0)
            postings = true;
    return postings;
}

QString shownText(const ColumnRule& r, const QByteArray& value)
{
    return shownValue(r, QString::fromUtf8(value));
}

}  // namespace kovra::backup
