#pragma once
// Hundreds of thousands of rows read and written without a QVariant for
// every value: Qt's drivers wrap each value of each row (SQLite's text even
// passes through UTF-16 on the way), which costs more than the database's
// own work once a report reads or writes a year of bill lines. SQLite is
// stepped and bound through its own library; PostgreSQL answers a read in
// one piece and takes rows as COPY text. Values stay as the database gives
// them, so a value read and written back is the value stored.

#include "Database.h"
#include "Decimal.h"

#include <QByteArray>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3_stmt;

namespace kovra {

// One value as stored: SQLite keeps its storage class; PostgreSQL gives
// every value as text (Null or Text). A value read points into the
// database's own buffer, valid only while the row is being handed over.
struct RawValue {
    enum Type : unsigned char { Null, Integer, Real, Text };
    Type type = Null;
    qint64 integer = 0;
    double real = 0;
    const char* text = nullptr;  // UTF-8, `size` bytes
    int size = 0;

    static RawValue ofInteger(qint64 v) { RawValue r; r.type = Integer; r.integer = v; return r; }
    static RawValue ofText(const QByteArray& utf8) { RawValue r; r.type = Text; r.text = utf8.constData(); r.size = int(utf8.size()); return r; }
    bool isNull() const { return type == Null; }
    // A whole number, however it came (0 for a null or for text that is no integer).
    qint64 toInt64() const;
    QString toString() const;
    // An amount stored as BIGINT ten-thousandths, read as Decimal::fromDb
    // reads it (a null is zero; anything but a whole number throws DbError).
    Decimal amount() const;
};

// A value read, kept past its row: its own copy, handed back as it came.
class KeptValue {
public:
    KeptValue() = default;
    explicit KeptValue(const RawValue& v)
        : type_(v.type), integer_(v.integer), real_(v.real), text_(v.type == RawValue::Text ? QByteArray(v.text, v.size) : QByteArray())
    {
    }
    RawValue raw() const
    {
        RawValue r;
        r.type = type_;
        r.integer = integer_;
        r.real = real_;
        r.text = text_.constData();
        r.size = int(text_.size());
        return r;
    }

private:
    RawValue::Type type_ = RawValue::Null;
    qint64 integer_ = 0;
    double real_ = 0;
    QByteArray text_;
};

// Runs one SELECT with `binds` (written "?" in `sql`, bound as Connection
// binds them) and calls `row` with each row's values, `columns` of them.
// Throws DbError.
void readRawRows(Connection& c, const QString& sql, const QVariantList& binds, int columns,
                 const std::function<void(const RawValue*)>& row);

// Rows added one by one into `table`'s `columns`, inside the caller's write
// transaction: SQLite through a prepared insert of many rows at once,
// PostgreSQL through COPY (sent in pieces as they fill). A text added must
// stay as it is until finish(), which writes what is left; a writer
// dropped unfinished leaves its rows to the transaction's rollback.
// Throws DbError.
class RawRowWriter {
public:
    RawRowWriter(Connection& c, const QString& table, const QStringList& columns);
    ~RawRowWriter();
    RawRowWriter(const RawRowWriter&) = delete;
    RawRowWriter& operator=(const RawRowWriter&) = delete;

    void add(const RawValue* values);
    void finish();

private:
    void sendCopy(bool last);
    sqlite3_stmt* prepareInsert(int rows);
    void insertPending(sqlite3_stmt* s);
    Connection& c_;
    int columns_;
    QString table_, names_;
    sqlite3_stmt* insert_ = nullptr;  // SQLite: a whole statement's rows
    std::vector<RawValue> pending_;    // SQLite: the values not yet written
    QByteArray copy_;  // PostgreSQL: COPY text not yet sent
    bool copying_ = false;
};

}  // namespace kovra
