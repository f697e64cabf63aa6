/*
 * Turns bill headers and lines into SQL rows under a BillTable's prefixed column names, and writes
 * them. headerColumns and headerValues must stay in step: the reference number comes first, then
 * the 38 fields in kHeaderFields order, then the host name. A field added to one must be added to
 * the other at the same place. Line columns and values pair up the same way, with a line's extra
 * columns last, in the vector's order. Header inserts check the bill number, then draw the
 * reference number and insert inside one WriteTransaction; updates and line writes run on the
 * connection as given.
 */
#include "BillRecord.h"

#include "DataAccess.h"
#include "Seams.h"

#include <QRegularExpression>

namespace kovra::bill_record {

namespace {

// The header columns after the reference number, in the order of their values.
const char* const kHeaderFields[] = {
    "Fs",      "Emp1Cd",   "InvNo",     "ClAcCd",     "Emp2Cd",       "Cash",         "Credit",     "Date",
    "P_Flag",  "Tax",      "TaxAmt",    "Disc",       "OthAdd",       "Gross",        "NetAmt",     "ClientCode",
    "ClientName", "ClientCity", "Gross4", "Gross12",  "Gross1",       "Gross0",       "IPT4",       "IPT12",
    "IPT1",    "Cess",     "Exp",       "ComPer",     "ComAmt",       "VehNo",        "Discper",    "Emp1",
    "Emp2",    "Emp1Wages", "Emp2Wages", "FrightChar", "Emp1AcCd",    "Emp2AcCd"};

}  // namespace

// Built as 1 + 38 + 1 names. For Sales, "Refno" becomes St_Refno; for Damage it becomes Dt_Refno.
QStringList headerColumns(const BillTable& t)
{
    QStringList cols{t.headerColumn("Refno")};
    for (const char* f : kHeaderFields)
        cols << t.headerColumn(f);
    cols << t.headerColumn("HostName");
    return cols;
}

// Values come in kHeaderFields order. Texts go through dbText, so a null QString is stored as
// empty text, and an invalid date becomes Null; the integer codes are bound as they are.
QVariantList headerValues(const BillHeader& h)
{
    return {dbText(h.fs),       h.emp1Cd,           dbText(h.invNo),      dbText(h.clAcCd),    h.emp2Cd,
            dbAmount(h.cash),   dbAmount(h.credit), dbDate(h.date),       dbText(h.pFlag),     dbAmount(h.tax),
            dbAmount(h.taxAmt), dbAmount(h.disc),   dbAmount(h.othAdd),   dbAmount(h.gross),   dbAmount(h.netAmt),
            h.clientCode,       dbText(h.clientName), dbText(h.clientCity), dbAmount(h.gross4), dbAmount(h.gross12),
            dbAmount(h.gross1), dbAmount(h.gross0), dbAmount(h.ipt4),     dbAmount(h.ipt12),   dbAmount(h.ipt1),
            dbAmount(h.cess),   dbAmount(h.exp),    dbAmount(h.comPer),   dbAmount(h.comAmt),  dbText(h.vehNo),
            dbAmount(h.discPer), dbText(h.emp1),    dbText(h.emp2),       dbAmount(h.emp1Wages), dbAmount(h.emp2Wages),
            dbAmount(h.frightChar), dbText(h.emp1AcCd), dbText(h.emp2AcCd)};
}

namespace {

// The series' numbers are compared as numbers (the unique key casts them
// too), so a number must be plain digits that fit the cast.
void checkNumber(const QString& invNo)
{
    // At most 18 digits: a BIGINT holds some 19-digit values but not all, while every 18-digit
    // value fits. An empty number, a sign, a blank or a decimal point fails, and leading zeros
    // pass.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
    if (!digits.match(invNo).hasMatch())
        throw DbError(QStringLiteral("Invalid bill number \"%1\": a bill number is a whole number.").arg(invNo));
}

// One "?" per bound value, joined by ", ": 3 gives "?, ?, ?", and 0 gives an empty string.
QString placeholders(qsizetype n)
{
    QStringList q;
    for (qsizetype i = 0; i < n; ++i)
        q << QStringLiteral("?");
    return q.join(QStringLiteral(", "));
}

}  // namespace

int insertHeader(Connection& c, const BillTable& t, const BillHeader& h)
{
    // Checked before the transaction opens, so a bad number writes nothing.
    checkNumber(h.invNo);
    WriteTransaction tx(c);
    // The reference number is the table's largest Refno plus one; drawing it inside the same
    // WriteTransaction as the insert keeps the draw and the write together.
    const qint64 refNo = GetNextNo(
        c, QStringLiteral("SELECT MAX(%1) FROM %2").arg(t.headerColumn("Refno"), QLatin1String(t.header)), {},
        QLatin1String(t.header));
    const QStringList cols = headerColumns(t);
    // Values follow headerColumns: refNo, the 38 header values, then this workstation's host name,
    // 40 in all.
    QVariantList values{QVariant::fromValue<qlonglong>(refNo)};
    values += headerValues(h);
    values << seams::workstation().hostName();
    c.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
               .arg(QLatin1String(t.header), cols.join(QStringLiteral(", ")), placeholders(values.size())),
           values);
    tx.commit();
    return int(refNo);
}

void updateHeader(Connection& c, const BillTable& t, const BillHeader& h)
{
    checkNumber(h.invNo);
    // Only the 38 kHeaderFields are set: Refno is the key, and HostName keeps the value stamped at
    // insert.
    QStringList sets;
    for (const char* f : kHeaderFields)
        sets << t.headerColumn(f) + QStringLiteral(" = ?");
    QVariantList values = headerValues(h);
    // Bound last, because the WHERE placeholder comes after the 38 SET ones.
    values << h.refNo;
    const qint64 n = c.affected(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                    .arg(QLatin1String(t.header), sets.join(QStringLiteral(", ")),
                                         t.headerColumn("Refno")),
                                values);
    // Zero affected rows is taken as a missing bill.
    if (n == 0)
        throw DbError(QStringLiteral("Not Found: there is no bill with the reference number %1. Nothing was saved.")
                          .arg(h.refNo));
}

void insertLine(Connection& c, const BillTable& t, const BillLine& l)
{
    // 0 is BillLine's unset refNo, so a line is never written without the number of its bill.
    if (l.refNo == 0)
        throw DbError(QStringLiteral("A bill line needs the reference number of its bill. Nothing was saved."));
    const QStringList cols = lineColumns(t, l);
    const QVariantList values = lineValues(l);
    c.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
               .arg(QLatin1String(t.lines), cols.join(QStringLiteral(", ")), placeholders(values.size())),
           values);
}

QStringList lineColumns(const BillTable& t, const BillLine& l)
{
    QStringList cols;
    // 15 fixed columns, in the order lineValues binds them.
    for (const char* f : {"Refno", "Fs", "InvNo", "ItCd", "ClAcCd", "SlNo", "ItName", "Rate", "Qty", "Date", "Gross",
                          "Taxper", "Tax", "DisPer", "Disamt"})
        cols << t.lineColumn(f);
    // Extra columns are appended by name as given, without the line prefix.
    for (const auto& extra : l.extra)
        cols << extra.first;
    return cols;
}

QVariantList lineValues(const BillLine& l)
{
    QVariantList values{l.refNo,          dbText(l.fs), dbText(l.invNo),   l.itCd,           dbText(l.clAcCd),
                        l.slNo,           dbText(l.itName),     dbAmount(l.rate),  dbAmount(l.qty),  dbDate(l.date),
                        dbAmount(l.gross), dbAmount(l.taxPer), dbAmount(l.tax), dbAmount(l.disPer), dbAmount(l.disAmt)};
    for (const auto& extra : l.extra)
        values << extra.second;
    return values;
}

void deleteLines(Connection& c, const BillTable& t, int refNo)
{
    // A bill with no lines deletes nothing and raises nothing.
    c.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(QLatin1String(t.lines), t.lineColumn("Refno")), {refNo});
}

qint64 nextNumber(Connection& c, const BillTable& t, const QString& series)
{
    // Read through the (series, number) index: the series' highest entry only.
    const QString number = QStringLiteral("CAST(%1 AS BIGINT)").arg(t.headerColumn("InvNo"));
    // The inner query keeps only the series' highest number. The outer MAX turns an empty series
    // into one Null row, which GetNextNo with TextNumberLargest answers with 1.
    return GetNextNo(c,
                     QStringLiteral("SELECT MAX(n) FROM (SELECT %1 AS n FROM %2 WHERE %3 = ? ORDER BY %1 DESC LIMIT 1) x")
                         .arg(number, QLatin1String(t.header), t.headerColumn("Fs")),
                     {series}, QLatin1String(t.header), TextNumberLargest);
}

}  // namespace kovra::bill_record
