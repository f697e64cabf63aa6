#include "TableDetails.h"
#include "Database.h"
#include "Schema.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlRecord>
#include <algorithm>

namespace kovra::generator {

namespace {

// The catalogue's column types in the type names and stored lengths of the
// old server: text columns count two bytes a character, approximate numbers
// are "float". Amounts (BIGINT, whole ten-thousandths of a rupee) keep a name
// of their own, "bigint": a class reading them as "float" would hold 125.00
// as 1,250,000. The few BIGINT columns of whole numbers are marked in the
// schema files (ColumnDetail::wholeNumber).
const char* const kSqliteView =
    "CREATE VIEW TableDetails AS SELECT m.name AS Tbl_Name, p.name AS Field_Name, "
    "CASE WHEN upper(p.type) LIKE 'VARCHAR%' THEN 'nvarchar' "
    "WHEN upper(p.type) = 'INTEGER' THEN 'int' "
    "WHEN upper(p.type) = 'BIGINT' THEN 'bigint' "
    "WHEN upper(p.type) IN ('DOUBLE PRECISION', 'REAL') THEN 'float' "
    "WHEN upper(p.type) LIKE 'NUMERIC%' OR upper(p.type) LIKE 'DECIMAL%' THEN 'numeric' "
    "WHEN upper(p.type) IN ('DATE', 'TIMESTAMP') THEN 'datetime' "
    "WHEN upper(p.type) IN ('BLOB', 'BYTEA') THEN 'image' "
    "WHEN instr(p.type, '(') > 0 THEN lower(trim(substr(p.type, 1, instr(p.type, '(') - 1))) "
    "ELSE lower(p.type) END AS Type_Name, "
    "CASE WHEN upper(p.type) LIKE 'VARCHAR%' "
    "THEN 2 * CAST(substr(p.type, instr(p.type, '(') + 1, instr(p.type, ')') - instr(p.type, '(') - 1) AS INTEGER) "
    "WHEN upper(p.type) = 'INTEGER' THEN 4 "
    "WHEN upper(p.type) IN ('BIGINT', 'DOUBLE PRECISION', 'REAL') THEN 8 "
    "WHEN upper(p.type) LIKE 'NUMERIC%' OR upper(p.type) LIKE 'DECIMAL%' THEN 9 "
    "WHEN upper(p.type) IN ('DATE', 'TIMESTAMP') THEN 8 "
    "WHEN upper(p.type) IN ('BLOB', 'BYTEA') THEN 16 "
    "ELSE 0 END AS Data_Len "
    "FROM sqlite_master m, pragma_table_info(m.name) p "
    "WHERE m.type IN ('table', 'view')";

// The PostgreSQL twin of the SQLite view, with the same type names and lengths. A varchar length
// comes from character_maximum_length, doubled, and an unlimited varchar gives 0 through COALESCE.
// The SQLite view instead cuts the length out of the brackets: for "VARCHAR(30)" '(' is at 8 and
// ')' at 11, substr(type, 9, 2) is "30", giving 60. Only the current schema's columns are listed.
const char* const kPostgresView =
    "CREATE VIEW TableDetails AS SELECT c.table_name::text AS Tbl_Name, c.column_name::text AS Field_Name, "
    "CASE WHEN c.data_type = 'character varying' THEN 'nvarchar' "
    "WHEN c.data_type = 'integer' THEN 'int' "
    "WHEN c.data_type = 'bigint' THEN 'bigint' "
    "WHEN c.data_type IN ('double precision', 'real') THEN 'float' "
    "WHEN c.data_type = 'numeric' THEN 'numeric' "
    "WHEN c.data_type = 'date' OR c.data_type LIKE 'timestamp%' THEN 'datetime' "
    "WHEN c.data_type = 'bytea' THEN 'image' "
    "ELSE lower(c.data_type::text) END AS Type_Name, "
    "CASE WHEN c.data_type = 'character varying' THEN 2 * COALESCE(c.character_maximum_length, 0) "
    "WHEN c.data_type = 'integer' THEN 4 "
    "WHEN c.data_type IN ('bigint', 'double precision', 'real') THEN 8 "
    "WHEN c.data_type = 'numeric' THEN 9 "
    "WHEN c.data_type = 'date' OR c.data_type LIKE 'timestamp%' THEN 8 "
    "WHEN c.data_type = 'bytea' THEN 16 "
    "ELSE 0 END AS Data_Len "
    "FROM information_schema.columns c WHERE c.table_schema = current_schema()";

// Only DbError is swallowed; any other exception still reaches the caller. This lets each drop and
// create run whether or not the one before it worked.
void execIgnoringError(Connection& c, const QString& sql)
{
    try {
        c.exec(sql);
    } catch (const DbError&) {
        // The object was not there to drop, or is there already.
    }
}

// Names of the schema files: those a CREATE TABLE defines come first, so a
// column spelled two ways in the files keeps its table's spelling.
struct Spellings {
    // Both map a lower-case key to the first spelling seen. defined takes CREATE TABLE names and
    // the leading word of each line inside a table's body. mentioned takes every identifier on any
    // line, keywords included. schemaSpelling tries defined first.
    QHash<QString, QString> defined, mentioned;
    // Filled only from lines inside a table's body whose comment holds the words "whole number",
    // matched case-sensitively.
    QSet<QString> wholeNumbers;  // "table.column", lower case
};

// Both parts are lower-cased, so "Trip.KM" and "trip.km" give the same key.
QString columnKey(const QString& table, const QString& column) { return (table + u'.' + column).toLower(); }

// A later spelling of the same name in another case is ignored. With files read in name order, the
// earliest file and line win.
void keepFirst(QHash<QString, QString>& names, const QString& name)
{
    const QString key = name.toLower();
    if (!names.contains(key))
        names.insert(key, name);
}

Spellings loadSpellings()
{
    Spellings s;
    static const QRegularExpression ident(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
    // Group 2 captures the table name; group 1 is the optional IF NOT EXISTS.
    static const QRegularExpression createTable(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+(IF\\s+NOT\\s+EXISTS\\s+)?([A-Za-z_][A-Za-z0-9_]*)"),
                                                QRegularExpression::CaseInsensitiveOption);
    // Names are sorted, which fixes which spelling comes first. With no files, every lookup
    // returns the name unchanged.
    QStringList files = QDir(QStringLiteral(":/schema")).entryList(QDir::Files, QDir::Name);
    for (const QString& file : files) {
        QFile f(QStringLiteral(":/schema/") + file);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        // Set by a CREATE TABLE line and cleared by the first line ending in ';', which may be
        // that same line.
        QString table;  // the table whose columns the lines define
        const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
        for (const QString& raw : lines) {
            // A comment after a column marks it; its words name nothing.
            const qsizetype dashes = raw.indexOf(QLatin1String("--"));
            // With no "--", left(-1) keeps the whole line.
            const QString line = raw.left(dashes).trimmed();
            const bool markedWhole = dashes >= 0 && raw.mid(dashes).contains(QLatin1String("whole number"));
            if (line.isEmpty())
                continue;
            const auto create = createTable.match(line);
            // The CREATE TABLE line itself gives no column, because the column branch is the else
            // branch.
            if (create.hasMatch()) {
                keepFirst(s.defined, create.captured(2));
                table = create.captured(2);
            } else if (!table.isEmpty()) {
                const auto first = ident.match(line);
                // Only an identifier at the very start of the line counts, so "Amount BIGINT,"
                // records Amount and a line opening with "(" records nothing.
                if (first.hasMatch() && first.capturedStart() == 0) {
                    keepFirst(s.defined, first.captured());
                    if (markedWhole)
                        s.wholeNumbers.insert(columnKey(table, first.captured()));
                }
            }
            // Tested after the comment is cut off, so a ';' inside a comment does not end the
            // table.
            if (line.endsWith(u';'))
                table.clear();
            // Runs for every line, CREATE lines included.
            auto it = ident.globalMatch(line);
            while (it.hasNext())
                keepFirst(s.mentioned, it.next().captured());
        }
    }
    return s;
}

const Spellings& spellings()
{
    // Loaded on the first call and kept for the program's life; C++ makes this first
    // initialisation thread-safe.
    static const Spellings s = loadSpellings();
    return s;
}

ColumnDetail rowOf(const QSqlQuery& q)
{
    // Columns 0 to 3 follow kColumnsSql's order. Table and column names are respelled; the type
    // name stays as the view gives it.
    ColumnDetail d{schemaSpelling(q.value(0).toString()), schemaSpelling(q.value(1).toString()), q.value(2).toString(),
                   q.value(3).toInt()};
    // Both conditions are needed: a mark on a column whose type is not "bigint" leaves wholeNumber
    // false.
    d.wholeNumber = d.typeName == u"bigint" && spellings().wholeNumbers.contains(columnKey(d.table, d.field));
    return d;
}

// Each caller appends one dialect condition, with the name to match bound as its one value.
const char* const kColumnsSql = "SELECT Tbl_Name, Field_Name, Type_Name, Data_Len FROM TableDetails WHERE ";

}  // namespace

// defined is tried before mentioned; a name in neither comes back exactly as passed.
QString schemaSpelling(const QString& name)
{
    const Spellings& s = spellings();
    const QString key = name.toLower();
    if (auto it = s.defined.constFind(key); it != s.defined.constEnd())
        return *it;
    if (auto it = s.mentioned.constFind(key); it != s.mentioned.constEnd())
        return *it;
    return name;
}

void CreateGeneratorObjects(Connection& c)
{
    // The table is dropped, then the view, then both are made again. Any step that fails, such as
    // dropping what is absent, is passed over. Every backend other than PostgreSQL gets the SQLite
    // view.
    execIgnoringError(c, QStringLiteral("DROP TABLE Simple_Code"));
    execIgnoringError(c, QStringLiteral("DROP VIEW TableDetails"));
    execIgnoringError(c, QStringLiteral("CREATE TABLE Simple_Code (Ctrl_Name VARCHAR(50), Ctrl_Caption VARCHAR(50), "
                                        "Ctrl_Index NUMERIC(18,0))"));
    execIgnoringError(c, QString::fromLatin1(c.backend() == Backend::PostgreSQL ? kPostgresView : kSqliteView));
}

QList<ColumnDetail> tableColumns(Connection& c, const QString& table)
{
    QList<ColumnDetail> rows;
    // The table name is bound, not spliced into the text, and compared without regard to letter
    // case.
    QSqlQuery q = c.exec(QLatin1String(kColumnsSql) + c.dialect().equalsNoCase(QStringLiteral("Tbl_Name")), {table});
    while (q.next())
        rows.append(rowOf(q));
    // Column name, then type name, letter case aside (the old server's order).
    std::stable_sort(rows.begin(), rows.end(), [](const ColumnDetail& a, const ColumnDetail& b) {
        // A stable sort keeps the query's order for rows equal in both keys.
        const int byName = a.field.compare(b.field, Qt::CaseInsensitive);
        if (byName != 0)
            return byName < 0;
        return a.typeName.compare(b.typeName, Qt::CaseInsensitive) < 0;
    });
    return rows;
}

ColumnDetail columnByName(Connection& c, const QString& table, const QString& field)
{
    // Ordered by table name, so when `table` has no such column the row kept is that of the first
    // table in the server's sort order.
    QSqlQuery q = c.exec(QLatin1String(kColumnsSql) + c.dialect().equalsNoCase(QStringLiteral("Field_Name")) +
                             QStringLiteral(" ORDER BY Tbl_Name"),
                         {field});
    // Stays default-built, with an empty field, when no row comes back.
    ColumnDetail first;
    while (q.next()) {
        ColumnDetail row = rowOf(q);
        // The requested table wins at once, whatever its place in the order.
        if (row.table.compare(table, Qt::CaseInsensitive) == 0)
            return row;
        if (first.field.isEmpty())
            first = row;
    }
    return first;
}

QString catalogueTableName(Connection& c, const QString& table)
{
    // The view has one row per column, so LIMIT 1 keeps a single copy of the name. An unknown
    // table gives an invalid QVariant and so an empty string.
    const QVariant v = c.scalar(QStringLiteral("SELECT Tbl_Name FROM TableDetails WHERE ") +
                                    c.dialect().equalsNoCase(QStringLiteral("Tbl_Name")) + QStringLiteral(" LIMIT 1"),
                                {table});
    return v.isValid() ? v.toString() : QString();
}

QStringList columnsInTableOrder(Connection& c, const QString& table)
{
    const QString name = catalogueTableName(c, table);
    if (name.isEmpty())
        return {};
    // WHERE 1 = 0 returns no rows, but the record still carries the column names in table order.
    // The name comes from the catalogue and is quoted as an identifier.
    QSqlQuery q = c.exec(QStringLiteral("SELECT * FROM ") + quotedIdentifier(name) + QStringLiteral(" WHERE 1 = 0"));
    const QSqlRecord r = q.record();
    QStringList columns;
    for (int i = 0; i < r.count(); ++i)
        columns.append(schemaSpelling(r.fieldName(i)));
    return columns;
}

}  // namespace kovra::generator
