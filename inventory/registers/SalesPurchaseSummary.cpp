#include "SalesPurchaseSummary.h"

#include "BulkInsert.h"
#include "Database.h"
#include "Decimal.h"
#include "TextFormat.h"
#include "TextReport.h"

#include <QSqlQuery>
#include <optional>
#include <vector>

namespace kovra {

namespace {

struct Line {
    QDate date;
    qint64 refno = 0;
    QString party;
    QString type;  // the last character of the item name
    Decimal qty;
};

// The lines of one side, ordered by date, bill and line number, each with
// its party's name (empty when the party has no client row).
std::vector<Line> readLines(Connection& c, const QString& table, const QString& p, const QDate& from, const QDate& to)
{
    std::vector<Line> lines;
    QSqlQuery q = c.exec(QStringLiteral("SELECT l.%2_Date, l.%2_Refno, COALESCE(m.Cl_Name, ''), l.%2_ItName, l.%2_Qty "
                                        "FROM %1 l LEFT JOIN Client_Mst m ON m.Cl_AcCode = l.%2_ClAcCd "
                                        "WHERE l.%2_Date BETWEEN ? AND ? ORDER BY l.%2_Date, l.%2_Refno, l.%2_SlNo")
                             .arg(table, p),
                         {from, to});
    while (q.next()) {
        const QString item = q.value(3).toString();
        lines.push_back({toDate(q.value(0)), q.value(1).toLongLong(), q.value(2).toString(), item.right(1),
                         q.value(4).isNull() ? Decimal() : Decimal::fromDb(q.value(4))});
    }
    return lines;
}

// One row of the work table: a purchase line, a sales line, or both.
struct Row {
    std::optional<int> slNo;  // the purchase line's position; none on a sales line alone
    Line purchase, sale;
    bool hasSale = false;
};

// Replaces the workstation's rows with the pairs of the period.
void fillWorkRows(Connection& c, const QDate& from, const QDate& to, const QString& workstation)
{
    const auto bought = readLines(c, QStringLiteral("Prh_Sub"), QStringLiteral("Prs"), from, to);
    const auto sold = readLines(c, QStringLiteral("Sls_Sub"), QStringLiteral("Ss"), from, to);
    std::vector<Row> rows;
    rows.reserve(bought.size() + sold.size());
    for (size_t i = 0; i < bought.size(); ++i)
        rows.push_back({int(i + 1), bought[i], {}, false});
    for (size_t n = 0; n < sold.size(); ++n) {
        // The n-th sales line goes beside the n-th purchase line of the same day.
        if (n < bought.size() && bought[n].date == sold[n].date && bought[n].refno > 0) {
            rows[n].sale = sold[n];
            rows[n].hasSale = true;
        } else {
            Row alone;
            alone.purchase.date = sold[n].date;
            alone.sale = sold[n];
            // The customer of a row of its own stands after one blank, as it always has.
            alone.sale.party = u' ' + sold[n].party;
            alone.hasSale = true;
            rows.push_back(alone);
        }
    }
    WriteTransaction t(c);
    c.exec(QStringLiteral("DELETE FROM Temp_SlsRpt WHERE Ts_Host = ?"), {workstation});
    BulkInsert insert(c, QStringLiteral("Temp_SlsRpt"),
                      {QStringLiteral("Ts_Host"), QStringLiteral("Ts_LineNo"), QStringLiteral("Ts_Slno"),
                       QStringLiteral("Ts_PrhRefno"), QStringLiteral("Ts_ClName1"), QStringLiteral("Ts_ItmType1"),
                       QStringLiteral("Ts_ItmKg1"), QStringLiteral("Ts_Date"), QStringLiteral("Ts_SlsRefno"),
                       QStringLiteral("Ts_ClName2"), QStringLiteral("Ts_ItmType2"), QStringLiteral("Ts_ItmKg2")},
                      100);
    int lineNo = 0;
    for (const Row& r : rows)
        insert.add({workstation, ++lineNo, r.slNo ? QVariant(*r.slNo) : QVariant(QMetaType(QMetaType::Int)),
                    r.purchase.refno, r.purchase.party,
                    r.slNo ? QVariant(r.purchase.type) : QVariant(QMetaType(QMetaType::QString)), r.purchase.qty.toDb(),
                    r.purchase.date, r.sale.refno, r.sale.party, r.sale.type, r.sale.qty.toDb()});
    insert.flush();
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

    QSqlQuery q = c.exec(QStringLiteral("SELECT Ts_Date, Ts_ClName1, Ts_ItmType1, Ts_ItmKg1, Ts_ClName2, Ts_ItmType2, "
                                        "Ts_ItmKg2 FROM Temp_SlsRpt WHERE Ts_Host = ? AND Ts_Date BETWEEN ? AND ? "
                                        "ORDER BY Ts_Date, Ts_LineNo"),
                         {workstation, from, to});
    bool more = q.next();
    int serial = 1;
    const auto qty = [&](int column) {
        return FixWidth((q.value(column).isNull() ? Decimal() : Decimal::fromDb(q.value(column))).toString(), 11, true);
    };
    for (QDate day = from; day <= to; day = day.addDays(1)) {
        if (more && toDate(q.value(0)) == day) {
            rpt.RptPrintLine(QStringLiteral("   ") + date(day));
            rpt.RptPrintLine(QStringLiteral("   ----------"));
            for (; more && toDate(q.value(0)) == day; more = q.next()) {
                const QString supplier = q.value(1).toString();
                const QString customer = q.value(4).toString();
                const QString no = FixWidth(QString::number(serial++), 4, true);
                if (supplier.trimmed().isEmpty())
                    rpt.RptPrintLine(no + QString(41, u' ') + FixWidth(customer, 22) + q.value(5).toString().trimmed()
                                     + qty(6));
                else if (customer.trimmed().isEmpty())
                    rpt.RptPrintLine(no + u' ' + FixWidth(supplier, 24) + u' ' + q.value(2).toString().trimmed()
                                     + qty(3));
                else
                    rpt.RptPrintLine(no + u' ' + FixWidth(supplier.trimmed(), 24) + u' '
                                     + q.value(2).toString().trimmed() + qty(3) + QString(4, u' ')
                                     + FixWidth(customer.trimmed(), 22) + q.value(5).toString().trimmed() + qty(6));
            }
        }
        rpt.RptPrintLine(QString());
    }
    rpt.RptPrintLine(QString(), true);
    rpt.close();
}

}  // namespace kovra
