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
// its quantity (0 when none is stored), into the side's numbered table.
QString numberSide(const char* into, const char* table, const char* p, const char* qty)
{
    return QStringLiteral("INSERT INTO %4 (n, d, r, party, t, q) "
                          "SELECT ROW_NUMBER() OVER (ORDER BY l.%2_Date, l.%2_Refno, l.%2_SlNo), l.%2_Date, l.%2_Refno, "
                          "COALESCE(m.Cl_Name, ''), substr(l.%2_ItName, length(l.%2_ItName)), COALESCE(l.%3, 0) "
                          "FROM %1 l LEFT JOIN Client_Mst m ON m.Cl_AcCode = l.%2_ClAcCd WHERE l.%2_Date BETWEEN ? AND ?")
        .arg(QLatin1String(table), QLatin1String(p), QLatin1String(qty), QLatin1String(into));
}

// The connection's own numbered lines of each side: keyed by their number,
// so the n-th lines of both sides meet by a lookup of n, whatever the plan
// (a join of two unkeyed numbered sides may be planned as a loop over one
// side for every line of the other, the square of the lines).
constexpr const char* Sides[] = {"Sp_Purchase", "Sp_Sales"};

void clearSides(Connection& c)
{
    for (const char* side : Sides)
        c.exec(c.backend() == Backend::PostgreSQL ? QStringLiteral("TRUNCATE %1").arg(QLatin1String(side))
                                                  // SQLite empties a table whole at once without a WHERE.
                                                  : QStringLiteral("DELETE FROM %1").arg(QLatin1String(side)));
}

// Replaces the workstation's rows with the pairs of the period, in one
// transaction and without a line travelling to the program and back. Every
// purchase line gets the row of its position n (Ts_Slno); the n-th sales
// line stands beside it when both fall on the same day and the purchase has
// a bill number, otherwise it gets a row of its own after all purchase rows,
// in its order, its customer after one blank as it always has.
void fillWorkRows(Connection& c, const QDate& from, const QDate& to, const QString& workstation)
{
    WriteTransaction t(c);
    c.exec(QStringLiteral("DELETE FROM Temp_SlsRpt WHERE Ts_Host = ?"), {workstation});
    for (const char* side : Sides)
        c.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 (n INTEGER PRIMARY KEY, d DATE, r INTEGER, "
                              "party VARCHAR(200), t VARCHAR(1), q BIGINT)")
                   .arg(QLatin1String(side)));
    clearSides(c);
    c.exec(numberSide("Sp_Purchase", "Prh_Sub", "Prs", "Prs_qty"), {from, to});
    c.exec(numberSide("Sp_Sales", "Sls_Sub", "Ss", "Ss_Qty"), {from, to});
    const QString paired = QStringLiteral("(s.d = p.d AND p.r > 0)");
    c.exec(QStringLiteral("INSERT INTO Temp_SlsRpt (Ts_Host, Ts_LineNo, Ts_Slno, Ts_PrhRefno, Ts_ClName1, Ts_ItmType1, "
                          "Ts_ItmKg1, Ts_Date, Ts_SlsRefno, Ts_ClName2, Ts_ItmType2, Ts_ItmKg2) "
                          "SELECT CAST(? AS VARCHAR(128)), p.n, p.n, p.r, p.party, p.t, p.q, p.d, "
                          "CASE WHEN %1 THEN s.r ELSE 0 END, CASE WHEN %1 THEN s.party END, "
                          "CASE WHEN %1 THEN s.t END, CASE WHEN %1 THEN s.q ELSE 0 END "
                          "FROM Sp_Purchase p LEFT JOIN Sp_Sales s ON s.n = p.n "
                          "UNION ALL "
                          "SELECT CAST(? AS VARCHAR(128)), (SELECT COUNT(*) FROM Sp_Purchase) + ROW_NUMBER() OVER (ORDER BY s.n), "
                          "NULL, 0, NULL, NULL, 0, s.d, s.r, ' ' || s.party, s.t, s.q "
                          "FROM Sp_Sales s LEFT JOIN Sp_Purchase p ON p.n = s.n WHERE CASE WHEN %1 THEN 0 ELSE 1 END = 1")
               .arg(paired),
           {workstation, workstation});
    clearSides(c);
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
