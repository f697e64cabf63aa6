/*
 * Turns stored bill rows into the shared line and header structs, and picks what a save writes
 * under. readBillLine reads one line from any column offset; readLoadedHeader selects the header
 * columns in a fixed order and fills a LoadedBillHeader by position. documentNumbering either
 * draws a fresh number for a new document or keeps the loaded one's reference, series, number and
 * flag.
 */
#include "BillEntry.h"

#include <QSqlQuery>
#include <QStringList>

namespace kovra {

namespace {
// Text cells are trimmed, so padded values come back without their spaces.
QString text(const QSqlQuery& q, int i) { return q.value(i).toString().trimmed(); }
Decimal amount(const QSqlQuery& q, int i) { return Decimal::fromDb(q.value(i)); }
}  // namespace

BillLineValues readBillLine(const QSqlQuery& q, int first)
{
    BillLineValues line;
    line.slNo = q.value(first).toInt();
    line.name = text(q, first + 1);
    line.itCd = q.value(first + 2).toInt();
    // Pointer order must match the column order: with first = 0, rate is column 3 and tax column
    // 9.
    Decimal* const amounts[] = {&line.rate, &line.qty,   &line.taxPer, &line.disPer,
                                &line.disAmt, &line.gross, &line.tax};
    for (int i = 0; i < int(std::size(amounts)); ++i)
        *amounts[i] = amount(q, first + 3 + i);
    return line;
}

DocumentNumbering documentNumbering(Connection& c, const BillTable& t, const BillHeaderInput& in, bool addNew,
                                    const QString& newSeries, const QString& loadedNumber)
{
    DocumentNumbering n;
    // Only a new document draws a number; a modified one leaves refNo as loaded, so the save
    // rewrites that row.
    if (addNew) {
        n.series = newSeries;
        n.number = QString::number(bill_record::nextNumber(c, t, n.series));
        n.pFlag = QStringLiteral("N");
    } else {
        n.refNo = in.loadedRefNo;
        n.series = in.loadedSeries.trimmed();
        n.number = loadedNumber.trimmed();
        n.pFlag = in.loadedPFlag.trimmed();
    }
    return n;
}

QSqlQuery readLoadedHeader(Connection& c, const BillTable& t, int refNo, LoadedBillHeader& h,
                           std::initializer_list<const char*> extraColumns)
{
    QStringList cols;
    // This order fixes every index read below: these 26 columns are 0 to 25, so extraColumns start
    // at LoadedHeaderColumns.
    for (const char* f : {"Refno", "Fs", "InvNo", "P_Flag", "Date", "Gross", "Disc", "OthAdd", "TaxAmt", "NetAmt",
                          "Cess", "Discper", "ComPer", "Gross4", "Gross12", "Gross1", "Gross0", "IPT4", "IPT12", "IPT1",
                          "ClientCode", "ClAcCd", "ClientName", "ClientCity", "Emp1AcCd", "Emp2AcCd"})
        cols << t.headerColumn(f);
    for (const char* f : extraColumns)
        cols << t.headerColumn(f);
    QSqlQuery q = c.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                             .arg(cols.join(QStringLiteral(", ")), QLatin1String(t.header), t.headerColumn("Refno")),
                         {refNo});
    // With no row, h is left as it was and the caller sees an invalid query.
    if (!q.next())
        return q;
    h.refNo = q.value(0).toInt();
    h.series = text(q, 1);
    h.number = text(q, 2);
    h.pFlag = text(q, 3);
    h.date = toDate(q.value(4));
    // These 15 pointers follow Gross through IPT1, columns 5 to 19; reordering either list
    // misplaces amounts.
    Decimal* const amounts[] = {&h.gross,  &h.discount, &h.otherAdd, &h.taxAmount, &h.netTotal,
                                &h.cess,   &h.disPer,   &h.comPer,   &h.gross4,    &h.gross12,
                                &h.gross1, &h.gross0,   &h.ipt4,     &h.ipt12,     &h.ipt1};
    for (int i = 0; i < int(std::size(amounts)); ++i)
        *amounts[i] = amount(q, 5 + i);
    h.clientCode = q.value(20).toInt();
    h.clientAcCode = text(q, 21);
    h.clientName = text(q, 22);
    h.place = text(q, 23);
    h.staff1AcCode = text(q, 24);
    h.staff2AcCode = text(q, 25);
    return q;
}

}  // namespace kovra
