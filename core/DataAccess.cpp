/*
 * Reads query results into an in-memory RecordSet that has a row cursor, and offers the lookups
 * and value conversions that screens build on. The file-level Rs is filled by OpenRs and
 * OpenRsDyn, and each open clears whatever an earlier caller left in it. GetFieldValue runs a
 * single-value lookup: it checks the table and column names before putting them into SQL, and
 * binds the key value. GetNextNo and NameTakenAtSave both take a "next:" lock named after the
 * table. Inside one transaction, this makes number drawing and name checks on the same table run
 * one after another. NameFormRefusal checks how a name is typed, and the NameTaken routines check
 * whether another row already holds it.
 */
#include "DataAccess.h"
#include "NameAtSave.h"
#include "FigureCap.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace kovra {

// The only writer is RecordSet::open, reached through OpenRs and OpenRsDyn, so a caller still
// stepping through Rs loses its rows when another routine opens it.
RecordSet Rs;
QString StrSql;

// ---------------- RecordSet ----------------

bool RecordSet::open(Connection& c, const QString& sql, const QVariantList& binds)
{
    // Clearing first means a reopened set never mixes the previous query's columns or rows with
    // the new ones, and an exec that throws leaves the set closed and empty.
    close();
    QSqlQuery q = c.exec(sql, binds);
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        names_ << rec.fieldName(i);
    // Every row is copied now, so moving and reading never go back to the query, but memory grows
    // with the row count.
    while (q.next()) {
        QVariantList row;
        row.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            row << q.value(i);
        rows_.push_back(std::move(row));
    }
    // An empty result also drops the column names, so eof() is true and every value read comes
    // back invalid.
    if (rows_.empty()) {
        close();
        return false;
    }
    open_ = true;
    return true;
}

void RecordSet::close()
{
    names_.clear();
    rows_.clear();
    pos_ = 0;
    open_ = false;
}

int RecordSet::indexOf(const QString& name) const
{
    // A linear, case-insensitive scan: with duplicate column names, the first one wins.
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant RecordSet::value(int i) const
{
    // A closed set, a position past the end, or a bad index (including -1 for an unknown name)
    // gives an invalid QVariant instead of throwing.
    if (eof() || i < 0 || i >= int(rows_[pos_].size()))
        return {};
    return rows_[pos_][i];
}

QVariant RecordSet::value(const QString& name) const { return value(indexOf(name)); }
// A null field reads as "", and numeric text comes back exactly as stored.
QString RecordSet::text(const QString& name) const { return NullToStr(value(name)).toString(); }
Decimal RecordSet::amount(const QString& name) const { return Decimal::fromDb(value(name)); }
// A missing or null field reads as 0.
qint64 RecordSet::number(const QString& name) const { return value(name).toLongLong(); }
QDate RecordSet::date(const QString& name) const { return toDate(value(name)); }

// ---------------- shared routines ----------------

bool OpenRs(const QString& sql, const QVariantList& binds)
{
    // Uses Cn(), which points at an OtherWorkstation's connection while one is in place.
    return Rs.open(Cn(), sql, binds);
}

bool OpenRsDyn(const QString& sql, const QVariantList& binds)
{
    return Rs.open(Cn(), sql, binds);
}

bool isPlainIdentifier(const QString& name)
{
    // Compiled once. A name may hold only letters, digits and underscores and may not start with a
    // digit: "Trn_Sub" passes, while "Trn Sub" and "a;b" fail.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

namespace {

// True for the integer and floating types listed, for a Decimal, or for text that Decimal::parse
// accepts; a date, for example, is false.
bool looksNumeric(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::Long:
        return true;
    default:
        break;
    }
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return true;
    if (v.metaType().id() == QMetaType::QString)
        return Decimal::parse(v.toString()).has_value();
    return false;
}

}  // namespace

QVariant GetFieldValue(const QString& keyField, const QVariant& keyValue, const QString& table, const QString& field)
{
    const QString key = keyField.trimmed();
    // These three names are spliced into the SQL text, so a name that fails the check returns ""
    // before any query is sent.
    if (!isPlainIdentifier(key) || !isPlainIdentifier(table.trimmed()) || !isPlainIdentifier(field.trimmed()))
        return QString();
    const QString upper = key.toUpper();
    QVariant bound;
    // The comparison runs on the upper-cased key, so "ac_code" is also treated as a code.
    if (upper != u"AC_CODE" && upper != u"HD_IDENT" && looksNumeric(keyValue)) {
        // A key text 00123 is looked up as the number 123.
        Decimal d = keyValue.metaType() == QMetaType::fromType<Decimal>() ? keyValue.value<Decimal>()
                                                                            : *Decimal::parse(keyValue.toString());
        // A whole value, such as "00123" becoming 123, is bound as an integer; "12.5" is bound as
        // its Decimal text.
        if (d.round(0, Rounding::TowardZero) == d)
            bound = QVariant::fromValue<qlonglong>(d.toUnits());
        else
            bound = d.toString();
    } else {
        // Codes and non-numeric keys are bound as trimmed text, so an AC_CODE of "007" keeps its
        // zeros.
        bound = keyValue.toString().trimmed();
    }
    try {
        QSqlQuery q = Cn().exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(field.trimmed(), table.trimmed(), key),
                                {bound});
        if (!q.next())
            return QString();
        // NullToStr turns a null into an invalid value, which becomes "" here, so a null field, a
        // missing row and a failure all look alike to the caller.
        QVariant v = NullToStr(q.value(0));
        return v.isValid() ? v : QVariant(QString());
    } catch (const DbError&) {
        return QString();
    }
}

QVariant NullToStr(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (value.metaType().id() == QMetaType::QString) {
        const QString s = value.toString();
        // Empty text comes back as a QString instead of an invalid value.
        if (s.isEmpty())
            return QString();
        if (Decimal::parse(s).has_value())
            return s;  // numbers come back unchanged, blanks included
        // Only non-numeric text is trimmed: "  Cash " becomes "Cash".
        return s.trimmed();
    }
    return value;
}

Decimal ValD(const QVariant& value)
{
    // A null becomes the default Decimal.
    if (!value.isValid() || value.isNull())
        return {};
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return value.value<Decimal>();
    switch (value.metaType().id()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
        // Short, Long and other types not listed here fall through to reading their text.
        return Decimal::fromUnits(value.toLongLong());
    case QMetaType::Double: case QMetaType::Float:
        return Decimal::fromDouble(value.toDouble());
    default:
        break;
    }
    const QString s = value.toString();
    // Blank text reads as the default Decimal instead of being parsed.
    if (s.trimmed().isEmpty())
        return {};
    // Text such as "12.50 Dr" reads as its leading number.
    return Decimal::readLeading(s).value;
}

bool AmountTooLarge(const QString& text) { return ReadTypedFigure(text).tooLarge(); }

Decimal SqlAdd(Decimal a, Decimal b) { return a + b; }
Decimal SqlSubtract(Decimal a, Decimal b) { return a - b; }

QString GetNarrationSuffix(qint64 trnRefNo, QString& narration)
{
    // A positive reference replaces the caller's narration with the stored Trs_Narr1, or with ""
    // when no row is found; a reference of zero or less keeps the text given.
    if (trnRefNo > 0)
        narration = GetFieldValue(QStringLiteral("Trs_Refno"), QVariant::fromValue<qlonglong>(trnRefNo),
                                  QStringLiteral("Trn_Sub"), QStringLiteral("Trs_Narr1"))
                        .toString()
                        .trimmed();
    // No narration gives an empty suffix, with no "()".
    if (narration.isEmpty())
        return {};
    QString n = narration;
    // Only CR-LF pairs are removed, so "Rent\r\npaid" becomes "(Rentpaid)", while a lone line feed
    // stays.
    n.remove(QStringLiteral("\r\n"));
    return u'(' + n + u')';
}

qint64 GetNextNo(const QString& query, const QVariantList& binds, const QString& lockName)
{
    return GetNextNo(Cn(), query, binds, lockName);
}

qint64 GetNextNo(Connection& c, const QString& query, const QVariantList& binds, const QString& lockName,
                 qint64 largest)
{
    QString name = lockName;
    // "SELECT MAX(Bl_No) FROM Bill_Mst" locks Bill_Mst; a query with no FROM uses its whole text
    // as the lock name.
    if (name.isEmpty()) {
        static const QRegularExpression from(QStringLiteral("\\bfrom\\s+([A-Za-z0-9_]+)"),
                                             QRegularExpression::CaseInsensitiveOption);
        auto m = from.match(query);
        name = m.hasMatch() ? m.captured(1) : query;
    }
    // The inner transaction's commit only lowers the depth, so the lock stays held until the
    // caller's own transaction ends. WriteTransaction::lock acts only on PostgreSQL.
    if (c.inTransaction()) {
        // Joins the caller's transaction only to take the lock.
        WriteTransaction tx(c);
        // This is the same key NameTakenAtSave takes for the table, so number drawing and name
        // checks wait on each other.
        tx.lock(QStringLiteral("next:") + name.toLower());
        tx.commit();
    }
    QSqlQuery q = c.exec(query, binds);
    if (!q.next())
        return 0;
    const QVariant v = q.value(0);
    // A null maximum means an empty table, so the first number is 1.
    if (v.isNull())
        return 1;
    // A number is read whole: through the exact-figure type a number of
    // sixteen digits would overflow, and a window that proposes the next
    // number would never open again.
    bool whole = false;
    qint64 last = v.toLongLong(&whole);
    // A value that does not read whole, such as the text "12.0", is read through ValD and gives
    // 12.
    if (!whole)
        last = ValD(v).toUnits();
    // With the default largest value, a last number of 2147483646 gives 2147483647, and 2147483647
    // itself is refused.
    if (last >= largest)
        throw DbError(QStringLiteral("No further number can be given in %1: its numbers have reached %2, the largest "
                                     "it can hold")
                          .arg(name, QString::number(last)));
    return last + 1;
}

bool ObjRs::ORsOpen(const QString& sql, const QVariantList& binds)
{
    return Ors.open(Cn(), sql, binds);
}

QVariant ObjRs::GetFieldVal(const QString& query, const QVariantList& binds)
{
    // No rows gives an invalid value; otherwise the first column of the first row is returned and
    // the set is closed.
    if (!ORsOpen(query, binds))
        return {};
    QVariant v = Ors.value(0);
    Ors.close();
    return v;
}

bool KeyHeldByAnother(Connection& c, const QString& table, const QString& keyColumn, const QString& match,
                      const QVariantList& binds, const QVariant& ownKey)
{
    const QString rows = QStringLiteral("SELECT 1 FROM %1 WHERE (%2)").arg(table, match);
    // Without a key of its own, any matching row counts as held.
    if (ownKey.isNull())
        return c.scalar(rows + QStringLiteral(" LIMIT 1"), binds).isValid();
    // When the row's own key already matches, it keeps its name and other rows are not checked at
    // all.
    if (c.scalar(rows + QStringLiteral(" AND %1 = ?").arg(keyColumn), QVariantList(binds) << ownKey).isValid())
        return false;
    return c.scalar(rows + QStringLiteral(" AND %1 <> ? LIMIT 1").arg(keyColumn), QVariantList(binds) << ownKey)
        .isValid();
}

namespace {

// A name as every save and early check compares it: trimmed, in any capitals.
bool nameHeldByAnother(Connection& c, const QString& table, const QString& column, const QString& keyColumn,
                       const QString& name, const QVariant& ownKey)
{
    // Both sides are trimmed and lower-cased, so " cash " matches "Cash".
    return KeyHeldByAnother(c, table, keyColumn, c.dialect().equalsNoCase(QStringLiteral("trim(") + column + u')'),
                            {name.trimmed()}, ownKey);
}

}  // namespace

QString NameFormRefusal(const QString& name)
{
    const QString t = name.trimmed();
    const char* fault = nullptr;
    if (t.contains(QStringLiteral("  ")))
        fault = "two blanks together";
    // Checks each code point. Once a fault is found, the next pass stops the scan, so only the
    // first fault is reported.
    for (const char32_t ch : t.toUcs4()) {
        if (fault)
            break;
        switch (QChar::category(ch)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            fault = "a tab or another control character";
            continue;
        case QChar::Separator_Space:
            // A no-break or other Unicode space is refused; only U+0020 passes.
            if (ch != u' ')
                fault = "a blank the space bar does not type";
            continue;
        default:
            break;
        }
        // Only the forms that look like plain letters and figures: a
        // fraction, a superscript or a sign such as the trade mark keeps its own.
        switch (QChar::decompositionTag(ch)) {
        case QChar::Wide:
        case QChar::Narrow:
        case QChar::Font:
            fault = "full-width or other look-alike letters or figures";
            break;
        default:
            break;
        }
    }
    // A letter typed as its base and a separate accent shows as the letter
    // typed whole.
    if (!fault && t.normalized(QString::NormalizationForm_C) != t)
        fault = "full-width or other look-alike letters or figures";
    if (!fault)
        return {};
    return QStringLiteral("The name \"%1\" holds %2: type it with plain letters and figures and one blank between "
                          "words; nothing was saved.")
        .arg(t, QLatin1String(fault));
}

QString NameFormRefusal(Connection& c, const QString& table, const QString& column, const QString& keyColumn,
                        const QString& name, const QVariant& ownKey)
{
    QString refusal = NameFormRefusal(name);
    // An acceptable name, or a row not yet saved, needs no lookup of what is stored.
    if (refusal.isEmpty() || ownKey.isNull())
        return refusal;
    const QVariant stored =
        c.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(column, table, keyColumn), {ownKey});
    // When the row already holds this name (trimmed, in any case), the refusal is dropped, so an
    // existing odd name can be saved again unchanged.
    if (stored.isValid() && stored.toString().trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
        refusal.clear();
    return refusal;
}

bool NameTaken(Connection& c, const QString& table, const QString& column, const QString& keyColumn,
               const QString& name, qint64 exceptKey)
{
    // An exceptKey of 0 becomes a null key, so every row counts.
    return nameHeldByAnother(c, table, column, keyColumn, name, exceptKey != 0 ? QVariant(exceptKey) : QVariant());
}

bool NameTakenAtSave(WriteTransaction& tx, const QString& table, const QString& column, const QString& keyColumn,
                     const QString& name, const QVariant& ownKey)
{
    // Holds the table's "next:" lock until the transaction ends, so two saves check the same name
    // one after the other instead of both finding it free.
    tx.lock(QStringLiteral("next:") + table.toLower());
    return nameHeldByAnother(tx.connection(), table, column, keyColumn, name, ownKey);
}

}  // namespace kovra
