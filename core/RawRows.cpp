/*
 * Converts raw values and moves rows between the program and either backend without Qt's per-value
 * wrapping. readRawRows checks the connection, prepares it for long work, then either steps a
 * SQLite statement directly or walks the libpq result of an ordinary exec. Both readers reuse one
 * vector of values, overwritten for each row, so the pointer given to `row` means something only
 * during that call. RawRowWriter decides at construction: SQLite buffers values until a multi-row
 * insert is full, while PostgreSQL opens a COPY, appends escaped text and sends it in pieces.
 * finish() writes the remainder and closes the COPY; without it the rows are abandoned.
 */
#include "RawRows.h"
#include "LibpqConnection.h"

#include <QDate>
#include <QSqlDriver>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace kovra {

qint64 RawValue::toInt64() const
{
    switch (type) {
    case Integer:
        return integer;
    case Real:
        // The double is truncated toward zero, so 2.9 gives 2.
        return qint64(real);
    case Text: {
        bool ok = false;
        // fromRawData avoids a copy; surrounding spaces are trimmed, and text such as "12.5" fails
        // the parse and gives 0.
        const qint64 v = QByteArray::fromRawData(text, size).trimmed().toLongLong(&ok);
        return ok ? v : 0;
    }
    case Null:
        break;
    }
    return 0;
}

QString RawValue::toString() const
{
    switch (type) {
    case Integer:
        return QString::number(integer);
    case Real:
        // Seventeen significant digits let the double be read back exactly.
        return QString::number(real, 'g', 17);
    case Text:
        return QString::fromUtf8(text, size);
    case Null:
        break;
    }
    return {};
}

Decimal RawValue::amount() const
{
    switch (type) {
    case Integer:
        return Decimal::fromRaw(integer);
    case Null:
        return {};
    case Real:
        return Decimal::fromDb(QVariant(real));
    case Text:
        break;
    }
    // PostgreSQL's BIGINT as text: its digits read as they stand.
    qint64 raw = 0;
    // from_chars takes an optional minus and must consume every byte: "12345" goes to fromRaw
    // unchanged, while "12.5", " 12" or empty text go to Decimal::fromDb as a string.
    if (size > 0) {
        const auto [end, failed] = std::from_chars(text, text + size, raw);
        if (failed == std::errc() && end == text + size)
            return Decimal::fromRaw(raw);
    }
    return Decimal::fromDb(QVariant(toString()));
}

namespace {

sqlite3* sqliteHandle(Connection& c)
{
    const QVariant v = c.handle().driver()->handle();
    // The handle's type name and the pointer inside are checked before the pointer is
    // dereferenced.
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0 || !*static_cast<sqlite3* const*>(v.data()))
        throw DbError(QStringLiteral("Not connected to the database"));
    return *static_cast<sqlite3* const*>(v.data());
}

PGconn* postgresHandle(Connection& c)
{
    PGconn* pg = libpqConnection(c.handle());
    if (!pg)
        throw DbError(QStringLiteral("Not connected to the database"));
    return pg;
}

DbError sqliteFailure(sqlite3* db, const QString& sql)
{
    return DbError(QString::fromUtf8(sqlite3_errmsg(db)) + QStringLiteral(" [") + sql + u']');
}

DbError postgresFailure(const PGresult* r, PGconn* pg)
{
    // Only a result carries a SQLSTATE; a connection-level failure reports an empty state.
    const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    return DbError(QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(pg)).trimmed(),
                   QString::fromLatin1(state ? state : ""));
}

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// The returned owner finalizes the statement when it goes out of scope, also when binding throws.
Statement prepare(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* s = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &s, nullptr) != SQLITE_OK)
        throw sqliteFailure(db, sql);
    return Statement(s, &sqlite3_finalize);
}

void readSqlite(Connection& c, const QString& sql, const QVariantList& binds, int columns,
                const std::function<void(const RawValue*)>& row)
{
    sqlite3* db = sqliteHandle(c);
    Statement s = prepare(db, sql);
    std::vector<QByteArray> texts;  // the bound texts live until the statement ends
    for (int i = 0; i < binds.size(); ++i) {
        // SQLite parameters are numbered from 1; ints and long longs bind as 64-bit integers,
        // doubles as reals, and any other value as the UTF-8 of its toString().
        const QVariant v = Connection::bindable(binds[i]);
        int rc = SQLITE_OK;
        if (v.isNull())
            rc = sqlite3_bind_null(s.get(), i + 1);
        else if (v.metaType().id() == QMetaType::Int || v.metaType().id() == QMetaType::LongLong)
            rc = sqlite3_bind_int64(s.get(), i + 1, v.toLongLong());
        else if (v.metaType().id() == QMetaType::Double)
            rc = sqlite3_bind_double(s.get(), i + 1, v.toDouble());
        else {
            texts.push_back(v.toString().toUtf8());
            rc = sqlite3_bind_text(s.get(), i + 1, texts.back().constData(), int(texts.back().size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK)
            throw sqliteFailure(db, sql);
    }
    // The type is set anew for every column, so fields left over from an earlier row are never
    // read.
    std::vector<RawValue> values(columns);
    for (;;) {
        const int rc = sqlite3_step(s.get());
        if (rc == SQLITE_DONE)
            break;
        // Any step result other than a row or done, such as a busy database, throws.
        if (rc != SQLITE_ROW)
            throw sqliteFailure(db, sql);
        for (int col = 0; col < columns; ++col) {
            RawValue& v = values[col];
            switch (sqlite3_column_type(s.get(), col)) {
            case SQLITE_INTEGER:
                v.type = RawValue::Integer;
                v.integer = sqlite3_column_int64(s.get(), col);
                break;
            case SQLITE_FLOAT:
                v.type = RawValue::Real;
                v.real = sqlite3_column_double(s.get(), col);
                break;
            case SQLITE_NULL:
                v.type = RawValue::Null;
                break;
            default:
                v.type = RawValue::Text;
                // Blobs fall here too; the text is fetched before its byte count, and both stay
                // valid only until the next step.
                v.text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), col));
                v.size = sqlite3_column_bytes(s.get(), col);
                break;
            }
        }
        row(values.data());
    }
}

void readPostgres(Connection& c, const QString& sql, const QVariantList& binds, int columns,
                  const std::function<void(const RawValue*)>& row)
{
    // Sent as every statement is, its answer awaited within the answer wait.
    const QSqlQuery q = c.exec(sql, binds);
    const PGresult* r = serverResult(q);
    // Any status other than rows returned is reported as a lost connection.
    if (!r || PQresultStatus(r) != PGRES_TUPLES_OK)
        throw DbError(QStringLiteral("Not connected to the database"));
    std::vector<RawValue> values(columns);
    // The whole answer is already in memory, and PostgreSQL values arrive only as Null or Text
    // here.
    const int rows = PQntuples(r);
    for (int i = 0; i < rows; ++i) {
        for (int col = 0; col < columns; ++col) {
            RawValue& v = values[col];
            if (PQgetisnull(r, i, col)) {
                v.type = RawValue::Null;
            } else {
                v.type = RawValue::Text;
                v.text = PQgetvalue(r, i, col);
                v.size = PQgetlength(r, i, col);
            }
        }
        row(values.data());
    }
}

// COPY's text form of one value, added to `out` a run of plain bytes at a
// time (a year's rows are millions of values).
void appendCopyValue(QByteArray& out, const RawValue& v)
{
    switch (v.type) {
    case RawValue::Null:
        // \N is COPY's marker for a null.
        out.append("\\N", 2);
        return;
    case RawValue::Integer: {
        char digits[24];
        // Twenty-four bytes hold any 64-bit integer, the 20 characters of the most negative
        // included.
        const auto [end, failed] = std::to_chars(digits, digits + sizeof digits, v.integer);
        out.append(digits, qsizetype(end - digits));
        return;
    }
    case RawValue::Real:
        out += QByteArray::number(v.real, 'g', 17);
        return;
    case RawValue::Text:
        break;
    }
    // Plain bytes between escapes are appended in one call: "a\tb" appends "a", then "\t" written
    // as backslash t, then "b".
    const char* run = v.text;
    const char* const end = v.text + v.size;
    for (const char* at = v.text; at < end; ++at) {
        const char* escaped = nullptr;
        switch (*at) {
        case '\\': escaped = "\\\\"; break;
        case '\t': escaped = "\\t"; break;
        case '\n': escaped = "\\n"; break;
        case '\r': escaped = "\\r"; break;
        default: continue;
        }
        out.append(run, qsizetype(at - run));
        out.append(escaped, 2);
        run = at + 1;
    }
    out.append(run, qsizetype(end - run));
}

// Pieces of 262144 bytes are sent to the server once the buffer reaches that size.
constexpr qsizetype kCopyPiece = 1 << 18;
// Rows a SQLite insert statement takes at once (12 columns: 384 values, under the 999 every build allows).
constexpr int kRowsAtOnce = 32;

}  // namespace

void readRawRows(Connection& c, const QString& sql, const QVariantList& binds, int columns,
                 const std::function<void(const RawValue*)>& row)
{
    c.ensureConnected();
    c.prepareLongWork();
    if (c.backend() == Backend::SQLite)
        readSqlite(c, sql, binds, columns, row);
    else
        readPostgres(c, sql, binds, columns, row);
}

// For SQLite the table and names are kept because finish() prepares a smaller insert for the rows
// left over.
RawRowWriter::RawRowWriter(Connection& c, const QString& table, const QStringList& columns)
    : c_(c), columns_(int(columns.size()))
{
    c_.ensureConnected();
    c_.prepareLongWork();
    const QString names = columns.join(QStringLiteral(", "));
    if (c_.backend() == Backend::SQLite) {
        table_ = table;
        names_ = names;
        insert_ = prepareInsert(kRowsAtOnce);
        return;
    }
    // COPY's default text form expects tab-separated values ending in a newline, with \N for null,
    // which is what add() produces.
    const QSqlQuery started = c_.exec(QStringLiteral("COPY %1 (%2) FROM STDIN").arg(table, names));
    const PGresult* r = serverResult(started);
    if (!r || PQresultStatus(r) != PGRES_COPY_IN)
        throw DbError(QStringLiteral("Not connected to the database"));
    // Marks the copy as open, so the destructor ends it as failed.
    copying_ = true;
    copy_.reserve(kCopyPiece + 4096);
}

RawRowWriter::~RawRowWriter()
{
    // Values still pending are dropped, never written.
    if (insert_)
        sqlite3_finalize(insert_);
    if (copying_) {
        // Abandoned half way: the server ends the copy as failed, and the
        // transaction it ran in rolls back.
        try {
            // Errors are swallowed because a destructor must not throw.
            c_.endCopy(QStringLiteral("abandoned"));
        } catch (const DbError&) {
        }
    }
}

void RawRowWriter::add(const RawValue* values)
{
    if (insert_) {
        // Only the RawValue structs are copied; their text still points into the caller's bytes
        // until the batch is written.
        pending_.insert(pending_.end(), values, values + columns_);
        // A batch is full at kRowsAtOnce rows, 384 values for 12 columns.
        if (pending_.size() == size_t(kRowsAtOnce * columns_))
            insertPending(insert_);
        return;
    }
    for (int i = 0; i < columns_; ++i) {
        if (i > 0)
            copy_ += '\t';
        appendCopyValue(copy_, values[i]);
    }
    copy_ += '\n';
    if (copy_.size() >= kCopyPiece)
        sendCopy(false);
}

sqlite3_stmt* RawRowWriter::prepareInsert(int rows)
{
    // For 3 columns this builds "(?, ?, ?)", one group per row.
    const QString one = u'(' + QStringLiteral("?, ").repeated(columns_ - 1) + QStringLiteral("?)");
    QStringList all;
    for (int i = 0; i < rows; ++i)
        all << one;
    // release() hands the raw statement to the caller, who must finalize it.
    return prepare(sqliteHandle(c_), QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(table_, names_, all.join(u',')))
        .release();
}

void RawRowWriter::insertPending(sqlite3_stmt* s)
{
    for (size_t i = 0; i < pending_.size(); ++i) {
        const RawValue& v = pending_[i];
        // Values are numbered across all rows: row r, column k binds at r × columns + k + 1.
        const int at = int(i) + 1;
        int rc = SQLITE_OK;
        switch (v.type) {
        case RawValue::Null: rc = sqlite3_bind_null(s, at); break;
        case RawValue::Integer: rc = sqlite3_bind_int64(s, at, v.integer); break;
        case RawValue::Real: rc = sqlite3_bind_double(s, at, v.real); break;
        // SQLITE_STATIC binds without copying, which is why the texts must live until the step.
        case RawValue::Text: rc = sqlite3_bind_text(s, at, v.text, v.size, SQLITE_STATIC); break;
        }
        if (rc != SQLITE_OK)
            throw sqliteFailure(sqliteHandle(c_), QString::fromUtf8(sqlite3_sql(s)));
    }
    const int rc = sqlite3_step(s);
    // The statement is reset and the batch cleared before the result is checked, so a failed batch
    // is discarded and the statement can be reused.
    sqlite3_reset(s);
    pending_.clear();
    if (rc != SQLITE_DONE)
        throw sqliteFailure(sqliteHandle(c_), QString::fromUtf8(sqlite3_sql(s)));
}

void RawRowWriter::sendCopy(bool last)
{
    PGconn* pg = postgresHandle(c_);
    // libpq returns 1 when the data is queued; any other result throws.
    if (!copy_.isEmpty() && PQputCopyData(pg, copy_.constData(), int(copy_.size())) != 1)
        throw postgresFailure(nullptr, pg);
    copy_.clear();
    if (!last)
        return;
    // Cleared before endCopy so that if it throws, the destructor does not try to end the copy
    // again.
    copying_ = false;
    c_.endCopy();
}

void RawRowWriter::finish()
{
    if (insert_) {
        if (!pending_.empty()) {
            // A statement sized to what is left: 70 rows send two full batches, and the last 6 go
            // in a 6-row insert here.
            const Statement rest(prepareInsert(int(pending_.size()) / columns_), &sqlite3_finalize);
            insertPending(rest.get());
        }
        // Nulling the pointer keeps the destructor from finalizing the statement a second time.
        sqlite3_finalize(insert_);
        insert_ = nullptr;
    }
    // The last piece is sent and the COPY ended.
    if (copying_)
        sendCopy(true);
}

}  // namespace kovra
