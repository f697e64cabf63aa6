#include "StockRegister.h"
#include "ExactFigure.h"
#include "PrintAmount.h"

#include "Database.h"
#include "TextFormat.h"
#include "TextReport.h"

#include <QSqlQuery>
#include <algorithm>
#include <map>
#include <vector>

namespace kovra {

namespace {

// One line table's columns: quantity, item code, book letter and date.
struct LineTable {
    const char* table;
    const char* qty;
    const char* item;
    const char* book;
    const char* date;
};

const LineTable kPurchases{"Prh_Sub", "Prs_qty", "Prs_ItCd", "Prs_Fs", "Prs_Date"};
const LineTable kSales{"Sls_Sub", "Ss_Qty", "Ss_ItCd", "Ss_Fs", "Ss_Date"};
const LineTable kIssues{"Iss_Sub", "Iss_Qty", "Iss_ItCd", "Iss_Fs", "Iss_Date"};
const LineTable kReturns{"Rec_Sub", "Res_Qty", "Res_ItCd", "Res_Fs", "Res_Date"};

StockMovements readMovements(Connection& c, const LineTable& t, const StockRegisterRequest& r, int categoryCode)
{
    const auto l = [](const char* s) { return QString::fromLatin1(s); };
    QString sql = QStringLiteral("SELECT %2, CAST(COALESCE(SUM(CASE WHEN %4 < ? THEN %1 END), 0) AS BIGINT), "
                                 "CAST(COALESCE(SUM(CASE WHEN %4 >= ? THEN %1 END), 0) AS BIGINT) FROM %5 "
                                 "WHERE %4 <= ? AND %3 %6 'S'")
                      .arg(l(t.qty), l(t.item), l(t.book), l(t.date), l(t.table),
                           r.other ? QStringLiteral("=") : QStringLiteral("<>"));
    QVariantList binds{r.from, r.from, r.to};
    if (categoryCode != 0) {
        sql += QStringLiteral(" AND %1 IN (SELECT Itm_Code FROM Itm_Mst WHERE Itm_CatCd = ?)").arg(l(t.item));
        binds << categoryCode;
    }
    sql += QStringLiteral(" GROUP BY %1").arg(l(t.item));
    StockMovements m;
    QSqlQuery q = c.exec(sql, binds);
    while (q.next())
        if (!q.value(0).isNull())
            m.insert(q.value(0).toLongLong(), {Decimal::fromDb(q.value(1)), Decimal::fromDb(q.value(2))});
    return m;
}

struct Item {
    qint64 code;
    QString name;
    Decimal opening, rate;
};

Decimal orZero(const QVariant& v) { return v.isNull() ? Decimal() : Decimal::fromDb(v); }

// The items of one category, or of every category keyed by its code.
std::map<int, std::vector<Item>> readItems(Connection& c, int categoryCode)
{
    QString sql = QStringLiteral("SELECT Itm_CatCd, Itm_Code, Itm_Name, Itm_OpStk, Itm_PrhTotal FROM Itm_Mst");
    QVariantList binds;
    if (categoryCode != 0) {
        sql += QStringLiteral(" WHERE Itm_CatCd = ?");
        binds << categoryCode;
    }
    sql += QStringLiteral(" ORDER BY Itm_CatCd, Itm_Code");
    std::map<int, std::vector<Item>> items;
    QSqlQuery q = c.exec(sql, binds);
    while (q.next())
        items[q.value(0).toInt()].push_back(
            {q.value(1).toLongLong(), q.value(2).toString(), orZero(q.value(3)), orZero(q.value(4))});
    return items;
}

QString right(const QString& text, int width) { return FixWidth(text, width, true); }
// A quantity with the third decimal the stock keeps, where it has one
// (1.006 bought, 0.007 sold: a closing of 0.999), in a column whose first
// character is its gap: one wider is printed whole after a blank, never
// run into the figure before it.
QString qty(Decimal d, int width = 6) { return PrintFigure(FormatQuantity(d), width); }

class Register {
public:
    Register(Connection& c, const StockRegisterRequest& r, int categoryCode) : r_(r)
    {
        purchases_ = readMovements(c, kPurchases, r, categoryCode);
        sales_ = readMovements(c, kSales, r, categoryCode);
        issues_ = StoreIssueMovements(c, r, categoryCode);
        returns_ = IssueReturnMovements(c, r, categoryCode);
    }

    // The items of one category, numbered from 1 in a column `serialWidth` wide.
    void list(TextReport& rpt, const std::vector<Item>& items, int serialWidth)
    {
        int serial = 1;
        for (const Item& item : items) {
            const StockMovement p = purchases_.value(item.code), s = sales_.value(item.code),
                                i = issues_.value(item.code), ret = returns_.value(item.code);
            const Decimal opening = item.opening + p.before + ret.before - s.before - i.before;
            const Decimal closing = opening + p.period + ret.period - s.period - i.period;
            // Cut once from the exact product to the paise the column prints,
            // so that the total is the sum of the printed values.
            const Decimal value = ExactFigure({item.rate, closing}, {}, 2, Rounding::TowardZero);
            total_ += value;
            const bool listed = r_.zeroOnly ? closing.isZero() : r_.lessZero ? closing < Decimal() : true;
            if (!listed)
                continue;
            rpt.RptPrintLine(QString::number(serial++).rightJustified(serialWidth) + u' ' + FixWidth(item.name.trimmed(), 25)
                             + qty(opening) + qty(p.period, 7) + qty(s.period) + qty(i.period, 7)
                             + qty(ret.period) + qty(closing) + PrintFigure(value, 10));
        }
    }

    // The total of the closing values, in the normal mode only and when above 0.
    void finish(TextReport& rpt)
    {
        if (!r_.zeroOnly && !r_.lessZero && total_ > Decimal()) {
            rpt.RptPrintLine(DashLine(79));
            rpt.RptPrintLine(PrintAmount(total_, 79));
        }
        rpt.RptPrintLine(QString(), true);
    }

private:
    const StockRegisterRequest& r_;
    StockMovements purchases_, sales_, issues_, returns_;
    Decimal total_;
};

}  // namespace

QHash<qint64, Decimal> StockMovedFrom(Connection& c, const QDate& from)
{
    const struct {
        const LineTable& lines;
        int sign;
    } moves[] = {{kPurchases, 1}, {kReturns, 1}, {kSales, -1}, {kIssues, -1}};
    QHash<qint64, Decimal> out;
    for (const bool other : {false, true}) {
        StockRegisterRequest r;
        r.from = from;
        r.to = QDate(9999, 12, 31);
        r.other = other;
        for (const auto& m : moves) {
            const StockMovements moved = readMovements(c, m.lines, r, 0);
            for (auto it = moved.cbegin(); it != moved.cend(); ++it)
                out[it.key()] = m.sign > 0 ? out.value(it.key()) + it.value().period : out.value(it.key()) - it.value().period;
        }
    }
    return out;
}

StockMovements StoreIssueMovements(Connection& c, const StockRegisterRequest& r, int categoryCode)
{
    return readMovements(c, kIssues, r, categoryCode);
}

StockMovements IssueReturnMovements(Connection& c, const StockRegisterRequest& r, int categoryCode)
{
    return readMovements(c, kReturns, r, categoryCode);
}

void WriteStockRegister(Connection& c, const StockRegisterRequest& r,
                        const std::function<void(const QString&)>& categoryShown)
{
    const bool consolidated =
        r.categoryName == QStringLiteral("ALL") || r.categoryName == QStringLiteral("CONSOLIDATED");
    const int onlyCategory = consolidated ? 0 : r.categoryCode;
    // Read everything before the file is opened, so that a failure keeps the earlier report.
    c.prepareLongWork();  // every stock movement up to the period's end
    Register reg(c, r, onlyCategory);
    const auto items = readItems(c, onlyCategory);
    std::vector<std::pair<int, QString>> categories;
    if (consolidated) {
        // "ALL" is left out as the old server's comparison did: letter case and trailing blanks aside.
        QSqlQuery q = c.exec(QStringLiteral("SELECT Cat_Code, Cat_Name FROM Cat_Mst WHERE lower(rtrim(Cat_Name)) <> 'all' "
                                            "ORDER BY Cat_Name, Cat_Code"));
        while (q.next())
            categories.emplace_back(q.value(0).toInt(), q.value(1).toString().trimmed());
    }

    static const std::vector<Item> none;
    const auto itemsOf = [&](int code) -> const std::vector<Item>& {
        const auto it = items.find(code);
        return it == items.end() ? none : it->second;
    };
    // Each category numbers its items from 1: the serial column is as wide
    // as the largest category's last serial, and its head with it.
    size_t mostItems = itemsOf(r.categoryCode).size();
    if (consolidated)
        for (const auto& category : categories)
            mostItems = std::max(mostItems, itemsOf(category.first).size());
    const int serialWidth = SerialWidth(qint64(mostItems), 2);

    TextReport rpt(QStringLiteral("Rawsto.txt"));
    const auto date = [](const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
    RptTitle = CenterText(QStringLiteral("Provision Stock Register from  ") + date(r.from) + QStringLiteral(" To ")
                              + date(r.to) + QStringLiteral("    "),
                          72);
    RptColHead = right(QStringLiteral("SNo"), serialWidth) + u' ' + FixWidth(QStringLiteral("Item Name"), 25)
                 + right(QStringLiteral("Op.Stk"), 6) + u' ' + right(QStringLiteral("Prh."), 6)
                 + right(QStringLiteral("Sales"), 6) + right(QStringLiteral("Issue"), 6)
                 + right(QStringLiteral("Return"), 6) + right(QStringLiteral("Cl.Stk"), 6)
                 + right(QStringLiteral("Cl.Value"), 10);
    RptWidth = 79;
    if (!consolidated) {
        rpt.RptPrintLine(QStringLiteral("Category :  ") + r.categoryName);
        rpt.RptPrintLine(DashLine(int(r.categoryName.size()) + 12));
        rpt.RptPrintLine(QString());
        reg.list(rpt, itemsOf(r.categoryCode), serialWidth);
    } else {
        for (const auto& [code, name] : categories) {
            rpt.RptPrintLine(name);
            if (categoryShown)
                categoryShown(name);
            rpt.RptPrintLine(DashLine(int(name.size())));
            reg.list(rpt, itemsOf(code), serialWidth);
        }
    }
    reg.finish(rpt);
    rpt.close();
}

}  // namespace kovra
