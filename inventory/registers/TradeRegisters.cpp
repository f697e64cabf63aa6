#include "TradeRegisters.h"
#include "ExactFigure.h"
#include "FigureCap.h"
#include "PrintAmount.h"

#include "Database.h"
#include "Decimal.h"
#include "LongRead.h"
#include "RawRows.h"
#include "TextFormat.h"
#include "TextReport.h"

#include <QHash>
#include <QSqlQuery>
#include <cstdlib>
#include <vector>

namespace kovra {

namespace {

QString titleDate(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
// dd/MM/yy digit by digit: a year's register prints a hundred thousand of
// them, and the general date format costs more than the rest of a line.
QString lineDate(const QDate& d)
{
    if (!d.isValid())
        return {};
    const auto digits = [](QChar* at, int n) {
        at[0] = QChar(u'0' + n / 10 % 10);
        at[1] = QChar(u'0' + n % 10);
    };
    QString t(8, u'/');
    digits(t.data(), d.day());
    digits(t.data() + 3, d.month());
    digits(t.data() + 6, std::abs(d.year()));
    return t;
}

// A stored date's dd/MM/yy, left in a column of 10, from the value as the
// database keeps it: 'yyyy-MM-dd' read digit by digit, anything else as
// toDate reads it (a day that is no date prints blank).
void appendLineDate(QString& line, const RawValue& v)
{
    constexpr int width = 10;
    const qsizetype start = line.size();
    const char* t = v.text;
    const auto digit = [t](int i) { return t[i] >= '0' && t[i] <= '9'; };
    if (v.type == RawValue::Text && v.size >= 10 && t[4] == '-' && t[7] == '-' && digit(0) && digit(1) && digit(2)
        && digit(3) && digit(5) && digit(6) && digit(8) && digit(9)) {
        const int year = (t[0] - '0') * 1000 + (t[1] - '0') * 100 + (t[2] - '0') * 10 + (t[3] - '0');
        const int month = (t[5] - '0') * 10 + (t[6] - '0'), day = (t[8] - '0') * 10 + (t[9] - '0');
        if (QDate::isValid(year, month, day)) {
            const char16_t text[8] = {char16_t(t[8]), char16_t(t[9]), u'/', char16_t(t[5]), char16_t(t[6]), u'/',
                                      char16_t(t[2]), char16_t(t[3])};
            line.append(QStringView(text, 8));
        }
    } else if (!v.isNull()) {
        line.append(lineDate(toDate(QVariant(v.toString()))));
    }
    line.resize(start + width, u' ');
}

// A text column's value as the driver would give it.
QString rawText(const RawValue& v) { return v.type == RawValue::Real ? QVariant(v.real).toString() : v.toString(); }

QString period(const QDate& from, const QDate& to)
{
    return titleDate(from) + QStringLiteral(" To ") + titleDate(to);
}

QString right(const QString& text, int width) { return FixWidth(text, width, true); }
QString left(const QString& text, int width) { return FixWidth(text, width); }
// `line += left(text, width)` without the string between.
void appendLeft(QString& line, QStringView text, int width)
{
    width = qMin(width, FixWidthLimit);
    if (text.size() >= width) {
        line.append(text.left(width));
    } else {
        line.append(text);
        line.resize(line.size() + width - text.size(), u' ');
    }
}
QString amount(Decimal d) { return FormatAmount(d); }
Decimal dec(const QSqlQuery& q, int i) { return Decimal::fromDb(q.value(i)); }

// ---------------- the item-wise family ----------------

struct ItemFigures {
    QString name;
    Decimal qty;
    Decimal value;
    Decimal cost;  // the gross profit's cost; zero elsewhere
};

// Which items add to the grand totals: all of the list, or the printed ones.
enum class GrandTotals { EveryItem, PrintedOnly };

// Name, quantity and value (and, as a fourth column, the purchase rate the
// cost is worked out at) of each item a grouped query returns.
std::vector<ItemFigures> readItems(Connection& c, const QString& sql, const QVariantList& binds, bool withCost = false)
{
    std::vector<ItemFigures> items;
    c.prepareLongWork();  // a period's lines grouped by item
    QSqlQuery q = c.exec(sql, binds);
    while (q.next()) {
        ItemFigures f{q.value(0).toString(), dec(q, 1), dec(q, 2), {}};
        // The cost in paise as the line prints it, so that the profit worked
        // from it is the printed sales less the printed cost.
        if (withCost)
            f.cost = ExactFigure({f.qty, dec(q, 3)}, {}, 2, Rounding::TowardZero);
        items.push_back(f);
    }
    return items;
}

// `items` serials at most: the serial column takes the widest, the head with it.
QString itemHeads(size_t items, const QString& third, const QString& fourth, const QString& fifth)
{
    return right(QStringLiteral("SNo"), SerialWidth(qint64(items), 5)) + u' ' + left(QStringLiteral("Item Name"), 28) + u' ' + right(third, 15)
           + u' ' + right(fourth, 12) + u' ' + right(fifth, 15);
}

// The figures under the heads, each after its blank, printed whole: one
// wider than its column pushes the rest of the line on.
QString itemLine(size_t items, int serial, const QString& name, const QString& third, const QString& fourth,
                 const QString& fifth)
{
    return right(QString::number(serial), SerialWidth(qint64(items), 5)) + u' ' + left(name.trimmed(), 28) + PrintFigure(third, 16)
           + PrintFigure(fourth, 13) + PrintFigure(fifth, 16);
}

// Serial, name, quantity, average rate and value of every item whose
// quantity is above 0; the grand totals by `rule`, printed when the grand
// value is above 0.
void writeItemRegister(const QString& file, const QString& heading, const QDate& from, const QDate& to,
                       const std::vector<ItemFigures>& items, GrandTotals rule)
{
    TextReport rpt(file);
    RptWidth = 79;
    RptTitle = CenterText(heading + QStringLiteral(" From  ") + period(from, to), 79);
    RptColHead = itemHeads(items.size(), QStringLiteral("Qty"), QStringLiteral("Rate"), QStringLiteral("Total Value"));
    // The totals add the figures as the lines print them: a value worked out
    // to four places (the real amounts' hundredth of the tax) is cut to paise
    // on its line and in the total alike.
    PrintedColumn grandQty(QuantityPlaces), grandValue;
    int serial = 1;
    for (const ItemFigures& f : items) {
        const bool printed = f.qty > Decimal();
        if (rule == GrandTotals::PrintedOnly && !printed)
            continue;
        const Decimal qty = grandQty.add(f.qty), value = grandValue.add(f.value);
        if (!printed)
            continue;
        // The value itself, not quantity x a four-place average, which could
        // lose a paisa; the rate is the exact average, cut to paise.
        const Decimal rate = ExactFigure({value}, {qty}, 2, Rounding::TowardZero);
        // The quantity with the third decimal the stock keeps, where it has
        // one, so that the lines add up to the totals line on paper.
        rpt.RptPrintLine(itemLine(items.size(), serial++, f.name, FormatQuantity(qty), amount(rate), amount(value)));
    }
    if (grandValue.total() > Decimal()) {
        rpt.RptPrintLine(DashLine(79));
        rpt.RptPrintLine(QStringLiteral("                 Total") + PrintAmount(FormatQuantity(grandQty.total()), 28)
                         + QString(14, u' ') + PrintAmount(grandValue.total(), 15));
    }
    rpt.RptPrintLine(QString(), true);
    rpt.close();
}

// Name, summed quantity and summed value of each item in the lines of a
// period (the lines summed first, then named); `extra` adds item columns.
// `counted` limits what is summed, while every item with lines is listed.
QString itemTotalsQuery(const QString& lines, const QString& prefix, const QString& extra = {},
                        const QString& counted = {})
{
    const QString qty = counted.isEmpty() ? prefix + QStringLiteral("_Qty")
                                          : QStringLiteral("CASE WHEN %1 THEN %2_Qty END").arg(counted, prefix);
    const QString gross = counted.isEmpty() ? prefix + QStringLiteral("_Gross")
                                            : QStringLiteral("CASE WHEN %1 THEN %2_Gross END").arg(counted, prefix);
    return QStringLiteral("SELECT i.Itm_Name, l.q, l.v%1 FROM (SELECT %3_ItCd AS code, "
                          "CAST(COALESCE(SUM(%4), 0) AS BIGINT) AS q, CAST(COALESCE(SUM(%5), 0) AS BIGINT) AS v "
                          "FROM %2 WHERE %3_Date BETWEEN ? AND ? GROUP BY %3_ItCd) l "
                          "JOIN Itm_Mst i ON i.Itm_Code = l.code ORDER BY i.Itm_Name, l.code")
        .arg(extra, lines, prefix, qty, gross);
}

}  // namespace

// ---------------- bill-wise sales register ----------------

void WriteSalesRegister(Connection& c, const QDate& from, const QDate& to, SalesBook book)
{
    TextReport rpt(QStringLiteral("ItmSls.txt"));
    RptWidth = 79;
    const QString label = book == SalesBook::A8   ? QStringLiteral("8 A")
                          : book == SalesBook::B8 ? QStringLiteral("8 B")
                                                  : QStringLiteral(" ");
    RptTitle = CenterText(QStringLiteral("Sales Register ") + label + QStringLiteral(" From  ") + period(from, to), 79);
    const bool vat = book == SalesBook::Vat;
    if (vat)
        RptColHead = left(QStringLiteral("Date"), 10) + left(QStringLiteral("Inv.No"), 6)
                     + right(QStringLiteral("Gross 14.5%"), 15) + right(QStringLiteral("Tax 14.5%"), 12)
                     + right(QStringLiteral("Gross 5%"), 15) + right(QStringLiteral("Tax 5%"), 12)
                     + right(QStringLiteral("TotAmt"), 15);
    else
        RptColHead = left(QStringLiteral("Date"), 10) + left(QStringLiteral("Party Name"), 28)
                     + left(QStringLiteral("Inv.No"), 6) + right(QStringLiteral("Gross Amt"), 12)
                     + right(QStringLiteral("Tax Amt"), 10) + right(QStringLiteral("TotAmt"), 13);
    rpt.RptPrintLine(QString());

    QString where;
    switch (book) {
    case SalesBook::All: where = QStringLiteral(" ORDER BY St_Fs, St_Refno"); break;
    case SalesBook::A8: where = QStringLiteral(" AND St_Fs = 'A' ORDER BY CAST(St_InvNo AS BIGINT), St_Refno"); break;
    case SalesBook::B8: where = QStringLiteral(" AND St_Fs = 'B' ORDER BY CAST(St_InvNo AS BIGINT), St_Refno"); break;
    case SalesBook::Vat: where = QStringLiteral(" AND St_Fs <> 'S' ORDER BY CAST(St_InvNo AS BIGINT), St_Refno"); break;
    }
    // Only the columns the choice prints, read as the database keeps them:
    // a year's hundred thousand bills cost more in wrapping each value than
    // in the query.
    const QString columns = vat ? QStringLiteral("St_Date, St_InvNo, St_NetAmt, St_Gross12, St_IPT12, St_Gross4, St_IPT4")
                                : QStringLiteral("St_Date, St_InvNo, St_NetAmt, St_ClientName, St_Gross, St_TaxAmt");
    // Each total adds its column as printed (in paise).
    PrintedColumn gross, tax, net, gross12, ipt12, gross4, ipt4;
    // One line's text, reused: the year's lines are built in place rather
    // than from a string per column.
    QString line;
    line.reserve(128);
    readRawRows(c, QStringLiteral("SELECT %1 FROM Sls_Trn WHERE St_Date BETWEEN ? AND ?").arg(columns) + where, {from, to},
                vat ? 7 : 6, [&](const RawValue* v) {
                    const QString invNo = rawText(v[1]).trimmed();
                    const Decimal n = net.add(v[2].amount());
                    line.resize(0);  // keeps its room, where clear() would free it
                    appendLineDate(line, v[0]);
                    // Each figure keeps a blank before it, however wide (an
                    // invoice number fills its column to the gross).
                    if (vat) {
                        const Decimal g12 = gross12.add(v[3].amount()), i12 = ipt12.add(v[4].amount()),
                                      g4 = gross4.add(v[5].amount()), i4 = ipt4.add(v[6].amount());
                        appendLeft(line, invNo, 6);
                        AppendFigure(line, g12, 15);
                        AppendFigure(line, i12, 12);
                        AppendFigure(line, g4, 15);
                        AppendFigure(line, i4, 12);
                        AppendFigure(line, n, 15);
                    } else {
                        const Decimal g = gross.add(v[4].amount()), t = tax.add(v[5].amount());
                        appendLeft(line, rawText(v[3]).trimmed(), 28);
                        appendLeft(line, invNo, 6);
                        AppendFigure(line, g, 12);
                        AppendFigure(line, t, 10);
                        AppendFigure(line, n, 13);
                    }
                    rpt.RptPrintLine(line);
                });
    rpt.RptPrintLine(DashLine(79));
    if (vat)
        rpt.RptPrintLine(PrintFigure(gross12.total(), 31) + PrintFigure(ipt12.total(), 12)
                         + PrintFigure(gross4.total(), 15) + PrintFigure(ipt4.total(), 12) + PrintFigure(net.total(), 15));
    else
        rpt.RptPrintLine(PrintFigure(gross.total(), 56) + PrintFigure(tax.total(), 10) + PrintFigure(net.total(), 13));
    rpt.RptPrintLine(QString(), true);
    rpt.close();
}

// ---------------- item-wise registers ----------------

void WriteItemSalesRegister(Connection& c, const QDate& from, const QDate& to)
{
    writeItemRegister(QStringLiteral("SlsRpt.txt"), QStringLiteral("ItemWise Sales Register"), from, to,
                      readItems(c, itemTotalsQuery(QStringLiteral("Sls_Sub"), QStringLiteral("Ss")), {from, to}), GrandTotals::EveryItem);
}

void WriteItemPurchaseRegister(Connection& c, const QDate& from, const QDate& to)
{
    // Items purchased in the range in any book are listed; only lines outside
    // book "S" (a NULL letter is outside nothing, as "<> 'S'" reads it) count.
    const QString sql = itemTotalsQuery(QStringLiteral("Prh_Sub"), QStringLiteral("Prs"), {}, QStringLiteral("Prs_Fs <> 'S'"));
    writeItemRegister(QStringLiteral("PhRpt.txt"), QStringLiteral("ItemWise Purchase Register"), from, to,
                      readItems(c, sql, {from, to}), GrandTotals::PrintedOnly);
}

void WritePurchaseRealAmounts(Connection& c, const QDate& from, const QDate& to)
{
    // The period's figures per item code, the name of each code's first line
    // in the period, then every (line name, code) pair ever purchased.
    struct Figures {
        Decimal qty, gross, tax;
    };
    QHash<qint64, Figures> figures;
    c.prepareLongWork();
    {
        QSqlQuery q = c.exec(QStringLiteral("SELECT Prs_ItCd, CAST(SUM(Prs_qty) AS BIGINT), CAST(SUM(Prs_Gross) AS BIGINT), "
                                            "CAST(SUM(Prs_tax) AS BIGINT) FROM Prh_Sub WHERE Prs_Date BETWEEN ? AND ? "
                                            "AND Prs_ItCd IS NOT NULL GROUP BY Prs_ItCd"),
                             {from, to});
        while (q.next())
            figures.insert(q.value(0).toLongLong(), {dec(q, 1), dec(q, 2), dec(q, 3)});
    }
    QHash<qint64, QString> firstName;
    {
        QSqlQuery q = c.exec(QStringLiteral("SELECT Prs_ItCd, Prs_ItName FROM (SELECT Prs_ItCd, Prs_ItName, ROW_NUMBER() "
                                            "OVER (PARTITION BY Prs_ItCd ORDER BY Prs_Date, Prs_Refno, Prs_SlNo) AS n "
                                            "FROM Prh_Sub WHERE Prs_Date BETWEEN ? AND ? AND Prs_ItCd IS NOT NULL) f "
                                            "WHERE n = 1"),
                             {from, to});
        while (q.next())
            firstName.insert(q.value(0).toLongLong(), q.value(1).toString());
    }
    std::vector<ItemFigures> items;
    const Decimal hundredth = Decimal::fromRaw(Decimal::One / 100);
    QSqlQuery q = c.exec(QStringLiteral("SELECT DISTINCT Prs_ItName, Prs_ItCd FROM Prh_Sub WHERE Prs_ItCd IS NOT NULL "
                                        "ORDER BY Prs_ItName, Prs_ItCd"));
    while (q.next()) {
        const qint64 code = q.value(1).toLongLong();
        const Figures f = figures.value(code);
        // gross + tax + a hundredth of the tax, as the register has always added it
        items.push_back({firstName.value(code), f.qty, f.gross + f.tax + f.tax * hundredth, {}});
    }
    writeItemRegister(QStringLiteral("PhRpt.txt"), QStringLiteral("ItemWise Purchase Register"), from, to, items,
                      GrandTotals::PrintedOnly);
}

void WriteItemDamageRegister(Connection& c, const QDate& from, const QDate& to)
{
    writeItemRegister(QStringLiteral("DmgRpt.txt"), QStringLiteral("ItemWise Damage Register"), from, to,
                      readItems(c, itemTotalsQuery(QStringLiteral("Dmg_Sub"), QStringLiteral("Ds")), {from, to}),
                      GrandTotals::EveryItem);
}

void WriteSalesGrossProfit(Connection& c, const QDate& from, const QDate& to)
{
    const auto items = readItems(c, itemTotalsQuery(QStringLiteral("Sls_Sub"), QStringLiteral("Ss"), QStringLiteral(", i.Itm_PrhRate")),
                                 {from, to}, true);
    TextReport rpt(QStringLiteral("SlsRpt.txt"));
    RptWidth = 79;
    RptTitle = CenterText(QStringLiteral("ItemWise Sales Register From  ") + period(from, to), 79);
    RptColHead = itemHeads(items.size(), QStringLiteral("Sales"), QStringLiteral("Cost"), QStringLiteral("Profit"));
    Decimal sales, cost, profit;
    int serial = 1;
    for (ItemFigures f : items) {
        f.value = f.value.cut(2);
        const Decimal itemProfit = f.value - f.cost;
        sales += f.value;
        cost += f.cost;
        profit += itemProfit;
        if (f.qty > Decimal())
            rpt.RptPrintLine(itemLine(items.size(), serial++, f.name, amount(f.value), amount(f.cost), amount(itemProfit)));
    }
    if (sales > Decimal()) {
        rpt.RptPrintLine(DashLine(79));
        rpt.RptPrintLine(left(QStringLiteral("                 Total"), 35) + PrintAmount(sales, 15) + u' '
                         + PrintAmount(cost, 12) + u' ' + PrintAmount(profit, 15));
    }
    rpt.RptPrintLine(QString(), true);
    rpt.close();
}

// ---------------- bill-wise purchase register ----------------

void WritePurchaseRegister(Connection& c, const QDate& from, const QDate& to)
{
    TextReport rpt(QStringLiteral("ItmSls.txt"));
    RptWidth = 79;
    RptTitle = CenterText(QStringLiteral("Purchase Register From  ") + period(from, to), 79);
    RptColHead = left(QStringLiteral("Date"), 10) + left(QStringLiteral("Party Name"), 24)
                 + left(QStringLiteral("Inv.No"), 5) + right(QStringLiteral("Gross Amt"), 10)
                 + right(QStringLiteral("Tax Amt"), 10) + right(QStringLiteral("Cess"), 10)
                 + right(QStringLiteral("TotAmt"), 10);
    rpt.RptPrintLine(QString());
    // A NULL book letter is left out too, as "<> 'S'" reads it.
    QSqlQuery q = longRead(c, QStringLiteral("SELECT Prh_date, Prh_ClientName, Prh_Inv_No, Prh_Gross, prh_taxamt, Prh_cess, "
                                            "Prh_NetAmt FROM Prh_Trn WHERE Prh_date BETWEEN ? AND ? AND Prh_Fs <> 'S' "
                                            "ORDER BY Prh_refno"),
                             {from, to});
    Decimal gross;
    PrintedColumn net;
    while (q.next()) {
        // The gross, tax and cess columns show the stored value as it stands,
        // so the gross total adds it whole; the net prints in paise.
        rpt.RptPrintLine(left(lineDate(toDate(q.value(0))), 10) + left(q.value(1).toString().trimmed(), 24)
                         + left(q.value(2).toString().trimmed(), 5) + PrintFigure(dec(q, 3).toString(), 10)
                         + PrintFigure(dec(q, 4).toString(), 10) + PrintFigure(dec(q, 5).toString(), 10)
                         + PrintFigure(net.add(dec(q, 6)), 10));
        gross += dec(q, 3);
    }
    rpt.RptPrintLine(DashLine(79));
    rpt.RptPrintLine(PrintAmount(gross, 49) + PrintAmount(net.total(), 30));
    rpt.RptPrintLine(QString(), true);
    rpt.close();
}

}  // namespace kovra
