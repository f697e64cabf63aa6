#pragma once
// The stored form shared by sales bills ("Sls_Trn"/"Sls_Sub", columns St_
// and Ss_) and damage entries ("Dmg_Trn"/"Dmg_Sub", Dt_ and Ds_): the same
// header columns under another prefix, and lines that differ only by the
// sales line's extra columns. The record classes (Sales, Damage) copy their
// fields into these values; the routines here write them.
//
// Numbers are drawn as "largest plus one" inside the caller's
// WriteTransaction under the table's lock, so two workstations never draw
// the same one; the primary key and the unique (series, number) key back
// them. Every write joins the caller's transaction, or runs in one of its own.

#include "Database.h"
#include "Decimal.h"

#include <QDate>
#include <QString>
#include <utility>
#include <vector>

namespace kovra {

// Where one kind of bill is kept.
struct BillTable {
    const char* header;        // "Sls_Trn"
    const char* lines;         // "Sls_Sub"
    const char* headerPrefix;  // "St_"
    const char* linePrefix;    // "Ss_"
    QString headerColumn(const char* field) const { return QLatin1String(headerPrefix) + QLatin1String(field); }
    QString lineColumn(const char* field) const { return QLatin1String(linePrefix) + QLatin1String(field); }
};

namespace bill_tables {
inline constexpr BillTable Sales{"Sls_Trn", "Sls_Sub", "St_", "Ss_"};
inline constexpr BillTable Damage{"Dmg_Trn", "Dmg_Sub", "Dt_", "Ds_"};
}  // namespace bill_tables

// A header's columns. The host name is not here: the insert stamps the
// workstation's own.
struct BillHeader {
    int refNo = 0;
    QString fs;
    int emp1Cd = 0;
    QString invNo;
    QString clAcCd;
    int emp2Cd = 0;
    Decimal cash, credit;
    QDate date;
    QString pFlag;
    Decimal tax, taxAmt, disc, othAdd, gross, netAmt;
    int clientCode = 0;
    QString clientName, clientCity;
    Decimal gross4, gross12, gross1, gross0, ipt4, ipt12, ipt1, cess, exp, comPer, comAmt;
    QString vehNo;
    Decimal discPer;
    QString emp1, emp2;
    Decimal emp1Wages, emp2Wages, frightChar;
    QString emp1AcCd, emp2AcCd;
};

// A line's columns; `extra` holds columns only one kind of line has
// (column name, value).
struct BillLine {
    int refNo = 0;
    QString fs, invNo;
    int itCd = 0;
    QString clAcCd;
    int slNo = 0;
    QString itName;
    Decimal rate, qty;
    QDate date;
    Decimal gross, taxPer, tax, disPer, disAmt;
    std::vector<std::pair<QString, QVariant>> extra;
};

namespace bill_record {

// The columns a header is written under (the reference number first, the
// host name last) and a header's values for those between; the columns of a
// line (its `extra` ones last) and its values. insertHeader and insertLine
// write these; a writer of many bills at once (the company generator) stores
// its bills alike.
QStringList headerColumns(const BillTable& t);
QVariantList headerValues(const BillHeader& h);
QStringList lineColumns(const BillTable& t, const BillLine& l);
QVariantList lineValues(const BillLine& l);

// Inserts a header under a new reference number, one above the largest,
// drawn under the header table's lock, with this workstation's host name.
// Returns the number. DbError when the bill number is not a whole number.
int insertHeader(Connection& c, const BillTable& t, const BillHeader& h);
// Rewrites the header h.refNo; the host name stays. DbError when there is no
// such header.
void updateHeader(Connection& c, const BillTable& t, const BillHeader& h);
// Inserts one line under line.refNo. DbError when it is 0.
void insertLine(Connection& c, const BillTable& t, const BillLine& line);
// Deletes every line of the bill refNo.
void deleteLines(Connection& c, const BillTable& t, int refNo);
// The next number of a series: its largest number plus one, 1 for an empty
// series. Inside a WriteTransaction drawn under the header table's lock;
// outside only a proposal.
qint64 nextNumber(Connection& c, const BillTable& t, const QString& series);

}  // namespace bill_record

// Values to bind: an amount as ten-thousandths, a text never as Null (an
// unset text is stored empty, as a typed empty box is), a date or Null.
inline QVariant dbAmount(Decimal d) { return QVariant::fromValue(d); }
inline QVariant dbText(const QString& s) { return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s); }
inline QVariant dbDate(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

}  // namespace kovra
