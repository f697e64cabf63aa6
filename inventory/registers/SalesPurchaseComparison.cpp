/*
 * Prints the sales and purchase comparison reports by reading whole periods of purchase bills
 * (Prh_Trn) and sales bills (Sls_Trn) into memory. One side is indexed in a hash, either by
 * vehicle key or by day and vehicle key, and the other side is walked in date and bill-number
 * order to print the pairs. Every public writer opens SlsPRhCp.txt through begin(), which also
 * sets the shared report globals RptWidth, RptTitle and RptColHead. The client writers end through
 * totals(), which closes the file. Heading remembers the last vehicle printed, so a new heading
 * appears only where the trimmed vehicle number changes.
 */
#include "SalesPurchaseComparison.h"
#include "PrintAmount.h"

#include "Database.h"
#include "LongRead.h"
#include "Decimal.h"
#include "TextFormat.h"
#include "TextReport.h"

#include <QHash>
#include <QSqlQuery>
#include <vector>

namespace kovra {

namespace {

// One bill row as read: its date, vehicle number, party name and net amount; the amount is a
// default Decimal when the column is null.
struct Bill {
    QDate date;
    QString vehNo;  // as stored
    QString party;
    Decimal net;
};

// Vehicle numbers match as the old collation compared them: letter case and
// trailing blanks do not count.
QString vehicleKey(const QString& vehNo)
{
    // Only trailing blanks are cut, so "AB12 " and "ab12" share a key while " AB12" does not.
    QString k = vehNo;
    while (k.endsWith(u' '))
        k.chop(1);
    return k.toLower();
}

// Joining the ISO date and the vehicle key with '|' gives one hash key per day on one vehicle.
QString dayKey(const QDate& d, const QString& vehNo) { return d.toString(Qt::ISODate) + u'|' + vehicleKey(vehNo); }

std::vector<Bill> readBills(Connection& c, const QString& sql, const QVariantList& binds)
{
    std::vector<Bill> bills;
    // Columns are taken by position (date, vehicle, party, net), which is the order both SELECTs
    // below list them in.
    QSqlQuery q = longRead(c, sql, binds);
    while (q.next())
        bills.push_back({toDate(q.value(0)), q.value(1).toString(), q.value(2).toString(),
                         q.value(3).isNull() ? Decimal() : Decimal::fromDb(q.value(3))});
    return bills;
}

std::vector<Bill> purchases(Connection& c, const QString& where, const QVariantList& binds)
{
    // `where` is pasted into the SQL unchanged, and its placeholders are filled from `binds` in
    // order. Ordering by date, then reference number, is what makes the first match found later
    // the earliest bill.
    return readBills(c,
                     QStringLiteral("SELECT Prh_date, Prh_VehNo, Prh_ClientName, Prh_NetAmt FROM Prh_Trn WHERE ") + where
                         + QStringLiteral(" ORDER BY Prh_date, Prh_refno"),
                     binds);
}

std::vector<Bill> sales(Connection& c, const QString& where, const QVariantList& binds)
{
    return readBills(c,
                     QStringLiteral("SELECT St_Date, St_VehNo, St_ClientName, St_NetAmt FROM Sls_Trn WHERE ") + where
                         + QStringLiteral(" ORDER BY St_Date, St_Refno"),
                     binds);
}

QString shortDate(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
QString amount(Decimal d) { return PrintAmount(d, 15); }

// The widths add up to 21 + 15 + 4 + 19 + 15 = 74, the width of the client reports and of their
// totals line.
QString pairLine(const Bill& purchase, const Bill& sale)
{
    return FixWidth(purchase.party.trimmed(), 21) + amount(purchase.net) + QString(4, u' ')
           + FixWidth(sale.party.trimmed(), 19) + amount(sale.net);
}

// Opens the report with its title, column heads and side heading.
void begin(TextReport& rpt, int width, const QDate& from, const QDate& to, const QString& sides)
{
    rpt.open(QStringLiteral("SlsPRhCp.txt"));
    // These are shared report settings, so each report sets them itself before printing its first
    // line.
    RptWidth = width;
    RptTitle = CenterText(QStringLiteral("Sales And Purchase Comparision From  ") + shortDate(from)
                              + QStringLiteral(" To ") + shortDate(to),
                          width);
    RptColHead = FixWidth(QStringLiteral("Party Name"), 21) + u' ' + FixWidth(QStringLiteral("Net Amt"), 14, true)
                 + QString(4, u' ') + FixWidth(QStringLiteral("Client Name"), 19) + QString(5, u' ')
                 + FixWidth(QStringLiteral("Net Amt"), 7);
    rpt.RptPrintLine(QString());
    rpt.RptPrintLine(sides);
    rpt.RptPrintLine(DashLine(width));
    rpt.RptPrintLine(QString());
}

// Each total adds its side's amounts in paise, as the lines print them.
void totals(TextReport& rpt, const PrintedColumn& purchased, const PrintedColumn& sold)
{
    rpt.RptPrintLine(DashLine(74));
    // The 21 blanks and the 4 + 19 blanks put each total under its side's amount column in
    // pairLine.
    rpt.RptPrintLine(QString(21, u' ') + amount(purchased.total()) + QString(4 + 19, u' ') + amount(sold.total()));
    rpt.RptPrintLine(QString(), true);
    rpt.close();
}

// The vehicle heading of the report: written again only when the number changes.
struct Heading {
    TextReport& rpt;
    QString vehicle;
    void changeTo(const QString& vehNo, const QString& suffix, const char* rule = "--------")
    {
        // Both numbers are trimmed at both ends before comparing, so a number that differs only in
        // blanks gives no new heading; letter case does count here.
        if (vehNo.trimmed() == vehicle)
            return;
        vehicle = vehNo.trimmed();
        rpt.RptPrintLine(QString());
        rpt.RptPrintLine(vehicle + suffix);
        rpt.RptPrintLine(QString::fromLatin1(rule));
    }
};

void writeClientSalesSide(Connection& c, const QDate& from, const QDate& to, const QString& acCode)
{
    TextReport rpt;
    begin(rpt, 74, from, to,
          QString(28, u' ') + FixWidth(QStringLiteral("PURCHASE"), 33) + FixWidth(QStringLiteral("SALES      "), 19, true));
    // The side starts its totals from 0, whatever the purchase side had found.
    PrintedColumn purchased, sold;
    const auto own = sales(c, QStringLiteral("St_ClAcCd = ? AND St_Date BETWEEN ? AND ?"), {acCode, from, to});
    if (!own.empty()) {
        QMultiHash<QString, int> byDay;  // purchases of the period by day and vehicle
        const auto others = purchases(c, QStringLiteral("Prh_date BETWEEN ? AND ?"), {from, to});
        // Purchases are inserted from last to first because QMultiHash::values() returns the most
        // recently inserted first. The reverse loop therefore makes values() list them in date and
        // bill order.
        for (int i = int(others.size()) - 1; i >= 0; --i)
            byDay.insert(dayKey(others[i].date, others[i].vehNo), i);  // values() gives them back in order
        Heading heading{rpt, {}};
        // A blank first vehicle leaves the heading empty, so the first changeTo with a non-blank
        // number prints a heading.
        if (!own.front().vehNo.trimmed().isEmpty())
            heading.vehicle = own.front().vehNo.trimmed();
        rpt.RptPrintLine(heading.vehicle + QStringLiteral("   ") + shortDate(own.front().date));
        rpt.RptPrintLine(DashLine(14));
        for (const Bill& sale : own) {
            sold.add(sale.net);
            // Every purchase of the same day and vehicle, from any party, pairs with this sale. A
            // purchase that matches two sales is printed and totalled twice.
            const QList<int> matched = byDay.values(dayKey(sale.date, sale.vehNo));
            for (int i : matched) {
                const Bill& purchase = others[i];
                heading.changeTo(purchase.vehNo, QStringLiteral("   ") + shortDate(purchase.date));
                rpt.RptPrintLine(pairLine(purchase, sale));
                // Only matched purchases add to the purchase total, while `sold` counts every sale
                // of the client.
                purchased.add(purchase.net);
            }
            if (matched.isEmpty()) {
                // The heading shows the vehicle last set by a heading, not this sale's own number,
                // and heading.vehicle is left unchanged.
                rpt.RptPrintLine(heading.vehicle + QStringLiteral("   ") + shortDate(sale.date));
                rpt.RptPrintLine(DashLine(14));
                // The 40 blanks move the party into the sales half of the line; the amount here is
                // 13 wide, not 15.
                rpt.RptPrintLine(QString(21 + 2 + 15 + 2, u' ') + FixWidth(sale.party.trimmed(), 21)
                                 + PrintAmount(sale.net, 13));
            }
        }
    }
    totals(rpt, purchased, sold);
}

}  // namespace

// Prints no totals, and closes the file itself rather than through totals().
void WriteSalesPurchaseComparison(Connection& c, const QDate& from, const QDate& to)
{
    TextReport rpt;
    begin(rpt, 79, from, to,
          QString(6, u' ') + FixWidth(QStringLiteral("PURCHASE"), 33) + FixWidth(QStringLiteral("SALES      "), 33, true));
    const auto bought = purchases(c, QStringLiteral("Prh_date BETWEEN ? AND ?"), {from, to});
    if (!bought.empty()) {
        QHash<QString, int> firstSale;  // the earliest sale of the period per vehicle
        const auto sold = sales(c, QStringLiteral("St_Date BETWEEN ? AND ?"), {from, to});
        // Only the first index per vehicle is kept; because `sold` is in date and bill order, that
        // is the earliest sale. Several purchases on one vehicle therefore all pair with that same
        // sale.
        for (int i = 0; i < int(sold.size()); ++i)
            if (!firstSale.contains(vehicleKey(sold[i].vehNo)))
                firstSale.insert(vehicleKey(sold[i].vehNo), i);
        Heading heading{rpt, {}};
        if (!bought.front().vehNo.trimmed().isEmpty())
            heading.vehicle = bought.front().vehNo.trimmed();
        rpt.RptPrintLine(heading.vehicle);
        rpt.RptPrintLine(QStringLiteral("--------"));
        for (const Bill& purchase : bought) {
            const auto it = firstSale.constFind(vehicleKey(purchase.vehNo));
            // A purchase whose vehicle has no sale in the period is skipped without printing any
            // line.
            if (it == firstSale.constEnd())
                continue;
            const Bill& sale = sold[*it];
            // The heading uses the sale's vehicle number, which matches the purchase's number only
            // up to case and trailing blanks.
            heading.changeTo(sale.vehNo, QString());
            rpt.RptPrintLine(pairLine(purchase, sale));
        }
    }
    rpt.RptPrintLine(QString(), true);
    rpt.close();
}

void WriteClientSalesPurchaseComparison(Connection& c, const QDate& from, const QDate& to, const QString& acCode)
{
    const auto own = purchases(c, QStringLiteral("Prh_ClAcCd = ? AND Prh_date BETWEEN ? AND ?"), {acCode, from, to});
    // A client whose first purchase has a blank vehicle falls back to the sales side, even if
    // later purchases have vehicles.
    if (own.empty() || own.front().vehNo.trimmed().isEmpty()) {
        writeClientSalesSide(c, from, to, acCode);
        return;
    }
    TextReport rpt;
    begin(rpt, 74, from, to,
          QString(6, u' ') + FixWidth(QStringLiteral("PURCHASE"), 33)
              + FixWidth(QStringLiteral("        SALES      "), 33, true));
    // Only the first sale per day-and-vehicle key is kept, so later sales on that vehicle that day
    // are never shown.
    QHash<QString, int> firstSale;  // the first sale of each day and vehicle, any client
    const auto sold = sales(c, QStringLiteral("St_Date BETWEEN ? AND ?"), {from, to});
    for (int i = 0; i < int(sold.size()); ++i) {
        const QString key = dayKey(sold[i].date, sold[i].vehNo);
        if (!firstSale.contains(key))
            firstSale.insert(key, i);
    }
    Heading heading{rpt, own.front().vehNo.trimmed()};
    rpt.RptPrintLine(heading.vehicle + QStringLiteral("   ") + shortDate(own.front().date));
    rpt.RptPrintLine(QStringLiteral("--------"));
    PrintedColumn purchased, soldTotal;
    for (const Bill& purchase : own) {
        // Every purchase of the client is totalled, even one that prints nothing because no sale
        // matches it.
        purchased.add(purchase.net);
        const auto it = firstSale.constFind(dayKey(purchase.date, purchase.vehNo));
        if (it == firstSale.constEnd())
            continue;
        const Bill& sale = sold[*it];
        heading.changeTo(sale.vehNo, QStringLiteral("   ") + shortDate(sale.date));
        rpt.RptPrintLine(pairLine(purchase, sale));
        // A sale paired with several of the client's purchases is added once for each of them.
        soldTotal.add(sale.net);
    }
    totals(rpt, purchased, soldTotal);
}

}  // namespace kovra
