#pragma once
// The shared data routines every screen and class reads the company database
// through. All values are bound, never spliced into SQL text; failures raise
// DbError to the caller, except GetFieldValue, which answers "" on any failure.

#include "Database.h"
#include "Decimal.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <vector>

namespace kovra {

// A static copy of a query's rows with a current position.
class RecordSet {
public:
    // Opens on `sql` over `c`; true when at least one row came back (the
    // set stays open on the first row), false otherwise (the set is closed).
    bool open(Connection& c, const QString& sql, const QVariantList& binds = {});
    void close();
    bool isOpen() const { return open_; }
    bool eof() const { return !open_ || pos_ >= int(rows_.size()); }
    void moveNext() { ++pos_; }
    void moveFirst() { pos_ = 0; }
    int recordCount() const { return int(rows_.size()); }
    int fieldCount() const { return int(names_.size()); }
    QString fieldName(int i) const { return names_.value(i); }

    // Fields of the current row, by position or by name (any letter case).
    QVariant value(int i) const;
    QVariant value(const QString& name) const;
    QString text(const QString& name) const;      // NullToStr, as text
    Decimal amount(const QString& name) const;    // BIGINT ten-thousandths
    qint64 number(const QString& name) const;
    QDate date(const QString& name) const;

private:
    int indexOf(const QString& name) const;
    QStringList names_;
    std::vector<QVariantList> rows_;
    int pos_ = 0;
    bool open_ = false;
};

// The shared record set and SQL buffer. A routine that opens Rs closes what
// another left open in it; callers read it fully before calling anything else.
extern RecordSet Rs;
extern QString StrSql;

bool OpenRs(const QString& sql, const QVariantList& binds = {});
bool OpenRsDyn(const QString& sql, const QVariantList& binds = {});

// SELECT field FROM table WHERE keyField = ?. Table and column names must be
// plain identifiers. A numeric key is bound as a number, except for the key
// fields AC_CODE and HD_IDENT, whose numeric-looking codes keep their zeros.
QVariant GetFieldValue(const QString& keyField, const QVariant& keyValue, const QString& table,
                       const QString& field);

// Null -> invalid (reads as ""); text that is not a number is trimmed; numbers unchanged.
QVariant NullToStr(const QVariant& value);
// Null or "" -> 0; a number (digit-group commas allowed) -> its value; other text -> its leading number.
// Read whole (worked-out figures, counts): only a number past the 64-bit
// ten-thousandths reads as 0. A figure a clerk typed is read through
// TypedFigure (FigureCap.h), which applies the books' cap.
Decimal ValD(const QVariant& value);
// True when the text's leading number is more than an amount can hold.
bool AmountTooLarge(const QString& text);

// Exact addition and subtraction of amounts.
Decimal SqlAdd(Decimal a, Decimal b);
Decimal SqlSubtract(Decimal a, Decimal b);

// "(first narration line)" of a posting, or of the given narration when trnRefNo is 0.
QString GetNarrationSuffix(qint64 trnRefNo, QString& narration);

// The largest number a number kept as text of 18 digits (a bill's number) holds.
inline constexpr qint64 TextNumberLargest = 999999999999999999LL;

// Max of the query's first column, read as a whole number, plus one (1 over
// an empty table, 0 when no row came back). Inside a WriteTransaction the
// number is drawn under that transaction's lock (named by `lockName`, by
// default the query's table), so two workstations never draw the same one;
// outside it is only a preview. A next number above `largest` (by default
// what an INTEGER column holds on both back ends) is refused in words
// (DbError), never wrapped or stored cut.
qint64 GetNextNo(const QString& query, const QVariantList& binds = {}, const QString& lockName = {});
qint64 GetNextNo(Connection& c, const QString& query, const QVariantList& binds = {}, const QString& lockName = {},
                 qint64 largest = 2147483647);

// A record set of its own with the same open rule.
class ObjRs {
public:
    RecordSet Ors;
    bool ORsOpen(const QString& sql, const QVariantList& binds = {});
    QVariant GetFieldVal(const QString& query, const QVariantList& binds = {});
};

bool isPlainIdentifier(const QString& name);

// Another row of `table` than the one keyed `exceptKey` (0: any row) has
// this name in `column`, trimmed, compared without regard to case (as the
// names were always compared).
bool NameTaken(Connection& c, const QString& table, const QString& column, const QString& keyColumn,
               const QString& name, qint64 exceptKey);

}  // namespace kovra
