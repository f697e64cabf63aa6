#include "SalesPurchaseSummary.h"

#include "Database.h"
#include "Decimal.h"
#include "LongRead.h"
#include "PrintAmount.h"
#include "TextFormat.h"
#include "TextReport.h"

#include <QSqlQuery>

namespace kovra {

namespace {

// One side's lines of the period, numbered from 1 by date, bill and line
// number, each with its party's name (empty when the party has no client
// row), its item's type letter (the last character of the item name) and
// its quantity (0 when none is stored).
QString sideLines(const char* table, const char* p, const char* qty)
{
    return QStringLiteral("SELECT ROW_NUMBER() OVER (ORDER BY l.%2_Date, l.%2_Refno, l.%2_SlNo) AS n, l.%2_Date AS d, "
                          "l.%2_Refno AS r, COALESCE(m.Cl_Name, '') AS party, substr(l.%2_ItName, length(l.%2_ItName)) AS t, "
                          "COALESCE(l.%3, 0) AS q FROM %1 l LEFT JOIN Client_Mst m ON m.Cl_AcCode = l.%2_ClAcCd "
                          "WHERE l.%2_Date BETWEEN ? AND ?")
        .arg(QLatin1String(table), QLatin1String(p), QLatin1String(qty));
}

// Replaces the workstation's rows with the pairs of the period, in one
// statement so that no line travels to the program and back. Every purchase
// line gets the row of its position n (Ts_Slno); the n-th sales line stands
// beside it when both fall on the same day and the purchase has a bill
// number, otherwise it gets a row of its own after all purchase rows, in
// its order, its customer after one blank as it always has. Each side is
// numbered once; the n-th lines of both are brought together by grouping
// both sides on n (one sort or hash of the period's lines), never by a join
// of the two numbered sides, which a back end may plan as a loop over one
// side for every line of the other (the square of the lines).
void fillWorkRows(Connection& c, const QDate& from, const QDate& to, const QString& workstation)
{
    const auto side = [](const char* column, int k) {
        return QStringLiteral("MAX(CASE WHEN k = %2 THEN %1 END)").arg(QLatin1String(column)).arg(k);
    };
    const QString pairs =
        QStringLiteral("SELECT n, %1 AS pd, %2 AS pr, %3 AS pparty, %4 AS pt, %5 AS pq, %6 AS sd, %7 AS sr, "
                       "%8 AS sparty, %9 AS st, ")
            .arg(side("d", 1), side("r", 1), side("party", 1), side("t", 1), side("q", 1), side("d", 2), side("r", 2),
                 side("party", 2), side("t", 2))
        + side("q", 2)
        + QStringLiteral(" AS sq FROM (SELECT n, 1 AS k, d, r, party, t, q FROM p UNION ALL "
                         "SELECT n, 2 AS k, d, r, party, t, q FROM s) u GROUP BY n");
    const QString sql =
        QStringLiteral("WITH p AS MATERIALIZED (%1), s AS MATERIALIZED (%2), g AS MATERIALIZED (SELECT x.*, "
                       "CASE WHEN x.pd IS NOT NULL AND x.sd IS NOT NULL AND x.pd = x.sd AND x.pr > 0 THEN 1 ELSE 0 END "
                       "AS paired FROM (%3) x) "
                       "INSERT INTO Temp_SlsRpt (Ts_Host, Ts_LineNo, Ts_Slno, Ts_PrhRefno, Ts_ClName1, Ts_ItmType1, "
                       "Ts_ItmKg1, Ts_Date, Ts_SlsRefno, Ts_ClName2, Ts_ItmType2, Ts_ItmKg2) "
                       "SELECT CAST(? AS VARCHAR(128)), g.n, g.n, g.pr, g.pparty, g.pt, g.pq, g.pd, "
                       "CASE WHEN g.paired = 1 THEN g.sr ELSE 0 END, CASE WHEN g.paired = 1 THEN g.sparty END, "
                       "CASE WHEN g.paired = 1 THEN g.st END, CASE WHEN g.paired = 1 THEN g.sq ELSE 0 END "
                       "FROM g WHERE g.pd IS NOT NULL "
                       "UNION ALL "
                       "SELECT CAST(? AS VARCHAR(128)), (SELECT COUNT(*) FROM p) + ROW_NUMBER() OVER (ORDER BY g.n), NULL, "
                       "0, NULL, NULL, 0, g.sd, g.sr, ' ' || g.sparty, g.st, g.sq "
                       "FROM g WHERE g.sd IS NOT NULL AND g.paired = 0")
            .arg(sideLines("Prh_Sub", "Prs", "Prs_qty"), sideLines("Sls_Sub", "Ss", "Ss_Qty"), pairs);
    WriteTransaction t(c);
    c.exec(QStringLiteral("DELETE FROM Temp_SlsRpt WHERE Ts_Host = ?"), {workstation});
    c.exec(sql, {from, to, from, to, workstation, workstation});
    t.commit();
}

}  // namespace

void WriteSalesPurchaseSummary(Connection& c, const QDate& from, const QDate& to, const QString& computer)
{
    // A workstation without a name keeps its rows under the empty name, not NULL.
    const QString workstation = computer.isNull() ? QStringLiteral("") : computer;
    fillWorkRows(c, from, to, workstation);

    TextReport rpt(QStringLiteral("SlsPRhSm.txt"));
    RptWidth = 79;
    const auto date = [](const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
    RptTitle = CenterText(QStringLiteral("Sales And Purchase Register From  ") + date(from) + QStringLiteral(" To ")
                              + date(to),
                          79);
    RptColHead = FixWidth(QStringLiteral("SlNo"), 4) + u' ' + FixWidth(QStringLiteral("Party Name"), 24) + u' '
                 + FixWidth(QStringLiteral("Item Details"), 15) + FixWidth(QStringLiteral("Client Name"), 22)
                 + FixWidth(QStringLiteral("Item Details"), 12);
    rpt.RptPrintLine(QString());
    rpt.RptPrintLine(FixWidth(QStringLiteral("         PURCHASE     "), 38)
                     + FixWidth(QStringLiteral("         SALES     "), 38, true));
    rpt.RptPrintLine(DashLine(79));
    rpt.RptPrintLine(QString());

    QSqlQuery q = longRead(c, QStringLiteral("SELECT Ts_Date, Ts_ClName1, Ts_ItmType1, Ts_ItmKg1, Ts_ClName2, "
                                            "Ts_ItmType2, Ts_ItmKg2 FROM Temp_SlsRpt WHERE Ts_Host = ? AND Ts_Date "
                                            "BETWEEN ? AND ? ORDER BY Ts_Date, Ts_LineNo"),
                           {workstation, from, to});
    // Each row's values are taken once; its day decides where it is printed.
    struct Printed {
        QDate day;
        QString supplier, supplierType, customer, customerType;
        Decimal supplierQty, customerQty;
    } row;
    const auto fetch = [&] {
        if (!q.next())
            return false;
        row = {toDate(q.value(0)), q.value(1).toString(), q.value(2).toString(), q.value(4).toString(),
               q.value(5).toString(), Decimal::fromDb(q.value(3)), Decimal::fromDb(q.value(6))};
        return true;
    };
    // Whole, however long: a quantity never runs into the name after it.
    const auto qty = [](const Decimal& d) { return PrintFigure(d.toString(), 11); };
    bool more = fetch();
    int serial = 1;
    for (QDate day = from; day <= to; day = day.addDays(1)) {
        if (more && row.day == day) {
            rpt.RptPrintLine(QStringLiteral("   ") + date(day));
            rpt.RptPrintLine(QStringLiteral("   ----------"));
            for (; more && row.day == day; more = fetch()) {
                const QString no = FixWidth(QString::number(serial++), 4, true);
                if (row.supplier.trimmed().isEmpty())
                    rpt.RptPrintLine(no + QString(41, u' ') + FixWidth(row.customer, 22) + row.customerType.trimmed()
                                     + qty(row.customerQty));
                else if (row.customer.trimmed().isEmpty())
                    rpt.RptPrintLine(no + u' ' + FixWidth(row.supplier, 24) + u' ' + row.supplierType.trimmed()
                                     + qty(row.supplierQty));
                else
                    rpt.RptPrintLine(no + u' ' + FixWidth(row.supplier.trimmed(), 24) + u' '
                                     + row.supplierType.trimmed() + qty(row.supplierQty) + QString(4, u' ')
                                     + FixWidth(row.customer.trimmed(), 22) + row.customerType.trimmed()
                                     + qty(row.customerQty));
            }
        }
        rpt.RptPrintLine(QString());
    }
    rpt.RptPrintLine(QString(), true);
    rpt.close();
}

}  // namespace kovra
