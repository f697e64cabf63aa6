// The trade registers and the client account statement against their golden
// files, over a small company of sales, purchase and damage bills.

#include "ClientStatement.h"
#include "CompanyLeftBroken.h"
#include "Database.h"
#include "InventoryFixture.h"
#include "LoginState.h"
#include "PrintFile.h"
#include "Seams.h"
#include "TextReport.h"
#include "TextFormat.h"
#include "TradeRegisters.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <functional>

using namespace kovra;

namespace {

const QDate kFrom(2025, 4, 1);
const QDate kTo(2025, 4, 30);

QVariant money(const char* text) { return Decimal::parse(QString::fromLatin1(text))->toDb(); }
// A text right-aligned in `width` columns.
QString FixWidthRight(const char* text, int width) { return FixWidth(QString::fromLatin1(text), width, true); }

class TradeRegistersTest : public test::LetterheadTest {
protected:
    static void item(int code, const char* name, const char* prhRate = "0")
    {
        Cn().exec(QStringLiteral("INSERT INTO Itm_Mst (Itm_Code, Itm_Name, Itm_PrhRate) VALUES (?, ?, ?)"),
                  {code, QString::fromUtf8(name), money(prhRate)});
    }
    struct Sale {
        int ref;
        const char* fs;
        const char* invNo;
        QDate date;
        const char* client;
        const char* party;
        const char* gross;
        const char* tax;
        const char* net;
        const char* gross12 = "0";
        const char* ipt12 = "0";
        const char* gross4 = "0";
        const char* ipt4 = "0";
        const char* vehNo = "";
    };
    static void sale(const Sale& s)
    {
        test::companyLeftBroken("bills and lines written as rows of the report's own figures");
        Cn().exec(QStringLiteral("INSERT INTO Sls_Trn (St_Refno, St_Fs, St_InvNo, St_Date, St_ClAcCd, St_ClientName, "
                                 "St_Gross, St_TaxAmt, St_NetAmt, St_Gross12, St_IPT12, St_Gross4, St_IPT4, St_VehNo) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {s.ref, QString::fromLatin1(s.fs), QString::fromLatin1(s.invNo), s.date, QString::fromLatin1(s.client),
                   QString::fromUtf8(s.party), money(s.gross), money(s.tax), money(s.net), money(s.gross12),
                   money(s.ipt12), money(s.gross4), money(s.ipt4), QString::fromLatin1(s.vehNo)});
    }
    static void saleLine(int ref, int itemCode, const char* qty, const char* gross, QDate date)
    {
        test::companyLeftBroken("bills and lines written as rows of the report's own figures");
        const int index = Cn().scalar(QStringLiteral("SELECT COALESCE(MAX(ss_index), 0) + 1 FROM Sls_Sub")).toInt();
        Cn().exec(QStringLiteral("INSERT INTO Sls_Sub (ss_index, Ss_Refno, Ss_ItCd, Ss_Qty, Ss_Gross, Ss_Date) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"),
                  {index, ref, itemCode, money(qty), money(gross), date});
    }
    static void purchase(int ref, const char* fs, const char* invNo, QDate date, const char* party, const char* gross,
                         const char* tax, const char* cess, const char* net)
    {
        test::companyLeftBroken("bills and lines written as rows of the report's own figures");
        Cn().exec(QStringLiteral("INSERT INTO Prh_Trn (Prh_refno, Prh_Fs, Prh_Inv_No, Prh_date, Prh_ClientName, "
                                 "Prh_Gross, prh_taxamt, Prh_cess, Prh_NetAmt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {ref, QString::fromLatin1(fs), QString::fromLatin1(invNo), date, QString::fromUtf8(party),
                   money(gross), money(tax), money(cess), money(net)});
    }
    static void purchaseLine(int ref, int slNo, const char* fs, int itemCode, const char* name, const char* qty,
                             const char* gross, const char* tax, QDate date)
    {
        test::companyLeftBroken("bills and lines written as rows of the report's own figures");
        Cn().exec(QStringLiteral("INSERT INTO Prh_Sub (Prs_Refno, Prs_SlNo, Prs_Fs, Prs_ItCd, Prs_ItName, Prs_qty, "
                                 "Prs_Gross, Prs_tax, Prs_Date) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {ref, slNo, QString::fromLatin1(fs), itemCode, QString::fromUtf8(name), money(qty), money(gross),
                   money(tax), date});
    }
    static void damageLine(int ref, int itemCode, const char* qty, const char* gross, QDate date)
    {
        test::companyLeftBroken("bills and lines written as rows of the report's own figures");
        Cn().exec(QStringLiteral("INSERT INTO Dmg_Sub (Ds_Refno, Ds_ItCd, Ds_qty, Ds_Gross, Ds_Date) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {ref, itemCode, money(qty), money(gross), date});
    }
    static QString reportText() { return test::readFileBytes(RptFile); }
};

// ---------------- bill-wise sales register ----------------

TEST_F(TradeRegistersTest, SalesRegisterSelectsAndOrdersByBook)
{
    const Sale bills[] = {
        {1, "A", "10", QDate(2025, 4, 30), "13200001", "RAVI STORES", "1000", "145", "1145", "1000", "145"},
        {2, "A", "9", QDate(2025, 4, 1), "13200001", "A PARTY NAME LONGER THAN TWENTY-EIGHT CHARACTERS", "200", "10",
         "210", "0", "0", "200", "10"},
        {3, "B", "2", QDate(2025, 4, 5), "", "", "1234567.891", "61728.39", "1296296.28", "0", "0", "1234567.891",
         "61728.39"},
        {4, "B", "1", QDate(2025, 4, 6), "", "CASH", "50", "2.5", "52.5", "0", "0", "50", "2.5"},
        {5, "S", "1", QDate(2025, 4, 7), "", "ESTIMATE", "75", "0", "75"},
        {6, "A", "11", QDate(2025, 5, 1), "", "NEXT MONTH", "999", "0", "999"},
    };
    for (const Sale& s : bills)
        sale(s);

    struct Case {
        SalesBook book;
        const char* golden;
    } cases[] = {
        {SalesBook::A8, "sales_register_8a.prn"},
        {SalesBook::B8, "sales_register_8b.prn"},
        {SalesBook::All, "sales_register_all.prn"},
        {SalesBook::Vat, "sales_register_vat.prn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        WriteSalesRegister(Cn(), kFrom, kTo, c.book);
        EXPECT_EQ(RptFile, seams::paths().filePath(seams::paths().reportsFolder(), QStringLiteral("ItmSls.txt")));
        test::expectReportGolden(RptFile, c.golden);
    }
    // The Vat lines run 85 wide under the report's 79-dash rules.
    const QStringList vat = readPrintLines(RptFile);
    EXPECT_TRUE(vat.contains(QString(79, u'-')));
    EXPECT_EQ(vat.filter(QStringLiteral("1,145.00")).value(0).size(), 85);

    WriteSalesRegister(Cn(), kFrom, kTo, SalesBook::B8);
    EXPECT_TRUE(reportText().contains(QStringLiteral("Sales Register 8 B From  01/04/2025 To 30/04/2025")));
    // A blank party is 28 blanks between the date and the number.
    EXPECT_TRUE(reportText().contains(QStringLiteral("05/04/25  ") + QString(28, u' ') + QStringLiteral("2 ")));
}

// A figure wider than its column (and an invoice number filling its own) is
// printed whole after a blank on the bill lines and the totals of every
// choice: read back, the line's last words are its figures, to the paisa.
TEST_F(TradeRegistersTest, SalesRegisterFiguresWiderThanTheirColumnsReadBackWhole)
{
    sale({1, "B", "123456", QDate(2025, 4, 5), "", "CASH", "123456789012.34", "12345678.90", "123469134691.24",
          "123456789012.34", "12345678.90", "9876543210.98", "987654.32"});
    const QStringList line{"123456789012.34", "12345678.90", "123469134691.24"};
    const QStringList vatLine{"123456789012.34", "12345678.90", "9876543210.98", "987654.32", "123469134691.24"};
    struct Case {
        SalesBook book;
        QStringList figures;
    } cases[] = {{SalesBook::All, line}, {SalesBook::B8, line}, {SalesBook::Vat, vatLine}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.book));
        WriteSalesRegister(Cn(), kFrom, kTo, c.book);
        const QStringList lines = readPrintLines(RptFile);
        const QStringList bill = lines.filter(QStringLiteral("05/04/25"));
        ASSERT_EQ(bill.size(), 1);
        // The bill line ends in its figures after its invoice number; the
        // totals line, above the closing rule, holds only the figures.
        const int closingRule = int(lines.lastIndexOf(QString(79, u'-')));
        ASSERT_GT(closingRule, 0);
        const QString totals = lines.value(closingRule - 1);
        for (const QString& printed : {bill[0], totals}) {
            QStringList words = printed.split(u' ', Qt::SkipEmptyParts);
            ASSERT_GE(words.size(), c.figures.size()) << printed.toStdString();
            words = words.mid(words.size() - c.figures.size());
            for (QString& w : words)
                w = RemoveCommas(w);
            EXPECT_EQ(words, c.figures) << printed.toStdString();
        }
        EXPECT_TRUE(bill[0].contains(QStringLiteral(" 123456 "))) << bill[0].toStdString();
    }
}

TEST_F(TradeRegistersTest, EmptyBillRegistersEndWithZeroTotals)
{
    WriteSalesRegister(Cn(), kFrom, kTo, SalesBook::All);
    test::expectReportGolden(RptFile, "sales_register_empty.prn");
    WritePurchaseRegister(Cn(), kFrom, kTo);
    const QStringList lines = readPrintLines(RptFile);
    EXPECT_TRUE(lines.contains(FixWidthRight("0.00", 49) + FixWidthRight("0.00", 30)));
}

// ---------------- item-wise registers ----------------

TEST_F(TradeRegistersTest, ItemRegistersPrintWhatIsAboveZeroAndTotalByMember)
{
    item(1, "SUGAR", "40");
    item(2, "BASMATI RICE PREMIUM LONG GRAIN 25 KG", "60");
    item(3, "SALT", "0");
    item(4, "OIL", "90");
    item(5, "RETURNED TEA", "10");
    const QDate d(2025, 4, 10);
    // Sales: 100 over 3 units, a rice line, oil sold at a loss, tea sold and taken back.
    saleLine(1, 1, "3", "100", d);
    saleLine(1, 2, "2", "150", d);
    saleLine(1, 2, "1", "75.5", kTo);
    saleLine(2, 4, "1", "80", kFrom);
    saleLine(2, 3, "10", "50", d);
    saleLine(3, 5, "2", "40", d);
    saleLine(3, 5, "-2", "-30", d);
    saleLine(4, 1, "99", "9999", QDate(2025, 5, 1));  // after the period
    // Purchases: sugar in books F and S, salt only in book S.
    purchaseLine(1, 1, "F", 1, "SUGAR", "10", "350", "17.5", d);
    purchaseLine(1, 2, "S", 1, "SUGAR", "5", "175", "0", d);
    purchaseLine(2, 1, "S", 3, "SALT", "20", "100", "0", d);
    purchaseLine(3, 1, "F", 2, "RICE", "4", "200.5", "10", d);
    // Damage: rice spoilt, tea found again (quantity 0 in all).
    damageLine(1, 2, "1", "70", d);
    damageLine(1, 5, "1", "20", d);
    damageLine(2, 5, "-1", "-5", d);

    struct Case {
        std::function<void()> write;
        const char* golden;
        const char* file;
    } cases[] = {
        {[] { WriteItemSalesRegister(Cn(), kFrom, kTo); }, "item_sales_register.prn", "SlsRpt.txt"},
        {[] { WriteItemPurchaseRegister(Cn(), kFrom, kTo); }, "item_purchase_register.prn", "PhRpt.txt"},
        {[] { WriteItemDamageRegister(Cn(), kFrom, kTo); }, "item_damage_register.prn", "DmgRpt.txt"},
        {[] { WriteSalesGrossProfit(Cn(), kFrom, kTo); }, "item_gross_profit.prn", "SlsRpt.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        c.write();
        EXPECT_TRUE(RptFile.endsWith(QString::fromLatin1(c.file)));
        test::expectReportGolden(RptFile, c.golden);
    }

    // The sales register: the value itself (100.00, not 3 x 33.3333 = 99.99),
    // tea printing nothing while its 10.00 still counts in the grand value.
    WriteItemSalesRegister(Cn(), kFrom, kTo);
    QString text = reportText();
    EXPECT_TRUE(text.contains(QStringLiteral("33.33") + FixWidthRight("100.00", 16)));
    EXPECT_FALSE(text.contains(QStringLiteral("RETURNED TEA")));
    EXPECT_TRUE(text.contains(QStringLiteral("                 Total") + FixWidthRight("17.00", 28)
                              + QString(14, u' ') + FixWidthRight("465.50", 15)));
    // Purchases skip book S: salt prints nothing and adds to nothing.
    WriteItemPurchaseRegister(Cn(), kFrom, kTo);
    text = reportText();
    EXPECT_FALSE(text.contains(QStringLiteral("SALT")));
    EXPECT_TRUE(text.contains(FixWidthRight("14.00", 28) + QString(14, u' ') + FixWidthRight("550.50", 15)));
    // Gross profit: oil bought at 90, sold for 80.
    WriteSalesGrossProfit(Cn(), kFrom, kTo);
    EXPECT_TRUE(reportText().contains(FixWidthRight("-10.00", 16) + QStringLiteral("\r\n")));
}

TEST_F(TradeRegistersTest, TheRateAndTheCostAreCutOnceFromTheExactFigure)
{
    // 359.99 over 3,000 units is 0.11999...: the rate prints 0.11 (a
    // four-place average, 0.1200, printed 0.12). Salt's cost of 0.333 x 0.03
    // is 0.00999, no paisa (at four places 0.0100, a paisa); its profit
    // 1 - 0.00999 is 0.99.
    item(1, "SUGAR", "0");
    item(2, "SALT", "0.03");
    const QDate d(2025, 4, 10);
    saleLine(1, 1, "3000", "359.99", d);
    saleLine(2, 2, "0.333", "1", d);
    WriteItemSalesRegister(Cn(), kFrom, kTo);
    EXPECT_TRUE(reportText().contains(FixWidthRight("0.11", 13) + FixWidthRight("359.99", 16)))
        << reportText().toStdString();
    WriteSalesGrossProfit(Cn(), kFrom, kTo);
    const QStringList salt = readPrintLines(RptFile).filter(QStringLiteral("SALT"));
    ASSERT_EQ(salt.size(), 1);
    EXPECT_TRUE(salt[0].contains(FixWidthRight("0.00", 13) + FixWidthRight("1.00", 16))) << salt[0].toStdString();
}

// A gross-profit line is worked from the figures it prints: its profit is
// its printed sales less its printed cost, and the totals are the sums of
// the printed columns (a cost of 4,64,930.0250 printed .02 beside a profit
// printed .57 where the line reads .58).
TEST_F(TradeRegistersTest, AGrossProfitLineAddsUpAsPrinted)
{
    struct Line {
        const char* name;
        const char* rate;
        const char* qty;
        const char* sales;
    } lines[] = {
        {"TEA", "27075.3125", "17.172", "3884361.60"},
        {"SALT", "0.125", "3", "1"},
        {"OIL", "1.3333", "7", "20"},
        {"SUGAR", "33.3333", "0.5", "10.05"},
    };
    const QDate d(2025, 4, 10);
    int code = 1;
    for (const Line& l : lines) {
        item(code, l.name, l.rate);
        saleLine(code, code, l.qty, l.sales, d);
        ++code;
    }
    WriteSalesGrossProfit(Cn(), kFrom, kTo);
    const auto figures = [](const QString& line) {
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        std::vector<Decimal> f;
        for (const QString& w : words.mid(words.size() - 3))
            f.push_back(Decimal::parse(RemoveCommas(w)).value_or(Decimal::fromUnits(-999999)));
        return f;
    };
    const QStringList printed = readPrintLines(RptFile);
    Decimal sales, cost, profit;
    for (const Line& l : lines) {
        SCOPED_TRACE(l.name);
        const QStringList found = printed.filter(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QString::fromLatin1(l.name))));
        ASSERT_EQ(found.size(), 1);
        const std::vector<Decimal> f = figures(found[0]);
        EXPECT_EQ(f[0] - f[1], f[2]) << found[0].toStdString();
        sales += f[0];
        cost += f[1];
        profit += f[2];
    }
    const QStringList total = printed.filter(QStringLiteral("Total"));
    ASSERT_EQ(total.size(), 1);
    const std::vector<Decimal> t = figures(total[0]);
    EXPECT_EQ(t, (std::vector<Decimal>{sales, cost, profit})) << total[0].toStdString();
}

// Each total of a print read back against its column as printed: the
// figures of the lines above the totals' rule that end where the total
// ends, added up. "" when every total is its column's sum, else what is not.
QString columnsNotAddingUp(const QStringList& printed)
{
    static const QRegularExpression figure(QStringLiteral("-?[0-9][0-9,]*\\.[0-9]+"));
    const auto figuresByEnd = [](const QString& line) {
        QHash<qsizetype, Decimal> out;
        for (auto m = figure.globalMatch(line); m.hasNext();) {
            const auto f = m.next();
            out.insert(f.capturedEnd(), Decimal::parse(RemoveCommas(f.captured())).value_or(Decimal()));
        }
        return out;
    };
    // The totals: the last line of figures, under its rule.
    qsizetype rule = printed.size() - 1;
    while (rule > 0 && figuresByEnd(printed[rule]).isEmpty())
        --rule;
    --rule;
    if (rule < 0 || !printed[rule].startsWith(QStringLiteral("-----")))
        return QStringLiteral("no totals under a rule:\n") + printed.join(u'\n');
    const QHash<qsizetype, Decimal> totals = figuresByEnd(printed[rule + 1]);
    QHash<qsizetype, Decimal> sums;
    for (qsizetype i = 0; i < rule; ++i) {
        const QHash<qsizetype, Decimal> line = figuresByEnd(printed[i]);
        for (auto it = line.begin(); it != line.end(); ++it)
            if (totals.contains(it.key()))
                sums[it.key()] += it.value();
    }
    QStringList faults;
    for (auto it = totals.begin(); it != totals.end(); ++it)
        if (sums.value(it.key()) != it.value())
            faults << QStringLiteral("column ending at %1: printed %2, its lines add up to %3")
                          .arg(it.key())
                          .arg(it.value().toString(), sums.value(it.key()).toString());
    return faults.join(QStringLiteral("; "));
}

// Every register's totals are the sums of its columns as printed. The real
// amounts add a hundredth of each line's tax, a four-place figure: its lines
// printed cut to paise while the total added the four places (a month of
// bills 0.30 apart, a year 10.08).
TEST_F(TradeRegistersTest, EveryTotalIsTheSumOfItsColumnAsPrinted)
{
    const QDate d(2025, 4, 10);
    const char* names[] = {"SUGAR", "SALT", "OIL", "TEA", "RICE"};
    const char* numbers[] = {"1", "2", "3", "4", "5"};
    for (int i = 0; i < 5; ++i) {
        item(i + 1, names[i], "1.3333");
        // Taxes of 6.67: each line's value ends in .0667 beyond its paise.
        purchaseLine(i + 1, 1, "F", i + 1, names[i], "3.333", "100.2", "6.67", d);
        saleLine(i + 1, i + 1, "1.5", "33.3367", d);
        damageLine(i + 1, i + 1, "2", "10.1299", d);
        purchase(i + 1, "F", numbers[i], d, "RAVI TRADERS", "100.20", "6.67", "0", "106.8767");
        sale({i + 1, "A", numbers[i], d, "13200001", "RAVI STORES", "33.3367", "1.6667", "35.0034", "33.3367", "1.6667"});
    }
    const struct {
        const char* name;
        std::function<void()> write;
    } registers[] = {
        {"real amounts", [] { WritePurchaseRealAmounts(Cn(), kFrom, kTo); }},
        {"item-wise purchases", [] { WriteItemPurchaseRegister(Cn(), kFrom, kTo); }},
        {"item-wise sales", [] { WriteItemSalesRegister(Cn(), kFrom, kTo); }},
        {"item-wise damage", [] { WriteItemDamageRegister(Cn(), kFrom, kTo); }},
        {"gross profit", [] { WriteSalesGrossProfit(Cn(), kFrom, kTo); }},
        {"purchase register", [] { WritePurchaseRegister(Cn(), kFrom, kTo); }},
        {"sales register", [] { WriteSalesRegister(Cn(), kFrom, kTo, SalesBook::All); }},
        {"vat sales register", [] { WriteSalesRegister(Cn(), kFrom, kTo, SalesBook::Vat); }},
    };
    for (const auto& r : registers) {
        SCOPED_TRACE(r.name);
        r.write();
        EXPECT_EQ(columnsNotAddingUp(readPrintLines(RptFile)), QString());
    }
}

TEST_F(TradeRegistersTest, RealAmountsAddTheTaxAndListEachLineName)
{
    item(1, "SUGAR");
    item(2, "SALT");
    const QDate d(2025, 4, 10);
    purchaseLine(1, 1, "F", 1, "SUGAR WHITE", "1", "100", "5", d);
    purchaseLine(2, 1, "S", 1, "SUGAR", "2", "200", "0", QDate(2025, 4, 12));  // every book counts here
    purchaseLine(3, 1, "F", 2, "SALT", "1", "10", "0", QDate(2024, 4, 1));     // no purchase in the period
    WritePurchaseRealAmounts(Cn(), kFrom, kTo);
    EXPECT_TRUE(RptFile.endsWith(QStringLiteral("PhRpt.txt")));
    test::expectReportGolden(RptFile, "purchase_real_amounts.prn");
    // Sugar is listed under both its line names, each time named by its first line of the period.
    const QStringList sugar = readPrintLines(RptFile).filter(QStringLiteral("SUGAR WHITE"));
    ASSERT_EQ(sugar.size(), 2);
    EXPECT_TRUE(sugar[0].endsWith(FixWidthRight("305.05", 16)));
    EXPECT_FALSE(reportText().contains(QStringLiteral("SALT")));
}

// A figure wider than its column is printed whole, after a blank, on the
// item lines of every item-wise register: read back, each line's last three
// words are its figures, to the paisa.
TEST_F(TradeRegistersTest, ItemLineFiguresWiderThanTheirColumnsReadBackWhole)
{
    item(22, "ITEM 0022", "11084.544");
    item(23, "ITEM 0023");
    item(24, "ITEM 0024");
    item(25, "ITEM 0025");
    const QDate d(2025, 4, 10);
    saleLine(1, 22, "1000", "4010472.09", d);
    saleLine(2, 23, "1", "1234567890.12", d);
    purchaseLine(1, 1, "F", 24, "ITEM 0024", "1", "1234567890.12", "0", d);
    damageLine(1, 25, "1", "1234567890.12", d);

    struct Case {
        std::function<void()> write;
        const char* item;
        QStringList figures;
    } cases[] = {
        {[] { WriteSalesGrossProfit(Cn(), kFrom, kTo); }, "ITEM 0022", {"4010472.09", "11084544.00", "-7074071.91"}},
        {[] { WriteItemSalesRegister(Cn(), kFrom, kTo); }, "ITEM 0023", {"1.00", "1234567890.12", "1234567890.12"}},
        {[] { WriteItemPurchaseRegister(Cn(), kFrom, kTo); }, "ITEM 0024", {"1.00", "1234567890.12", "1234567890.12"}},
        {[] { WriteItemDamageRegister(Cn(), kFrom, kTo); }, "ITEM 0025", {"1.00", "1234567890.12", "1234567890.12"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        c.write();
        const QStringList lines = readPrintLines(RptFile).filter(QString::fromLatin1(c.item));
        ASSERT_EQ(lines.size(), 1);
        const QStringList words = lines[0].split(u' ', Qt::SkipEmptyParts);
        ASSERT_GE(words.size(), 3);
        QStringList figures;
        for (const QString& w : words.mid(words.size() - 3))
            figures << RemoveCommas(w);
        EXPECT_EQ(figures, c.figures) << lines[0].toStdString();
    }
}

// Quantities keep three decimals: every item-wise register prints a
// quantity's third decimal where it has one, so that its item lines add up
// on paper to the quantity of its totals line (0.007 printed 0.00 beside a
// value of 0.61, and lines of 1.00 + 0.00 + 5.55 under a total of 7.56).
TEST_F(TradeRegistersTest, ItemQuantitiesKeepTheirThirdDecimalAndAddUpToTheTotal)
{
    const struct {
        int code;
        const char *name, *qty, *gross;
    } goods[] = {{1, "SOAP", "5.555", "485.14"}, {2, "OIL", "0.007", "0.61"}, {3, "SUGAR", "1", "41.99"}};
    const QDate d(2025, 4, 10);
    for (const auto& g : goods) {
        item(g.code, g.name);
        saleLine(1, g.code, g.qty, g.gross, d);
        purchaseLine(1, g.code, "F", g.code, g.name, g.qty, g.gross, "0", d);
        damageLine(1, g.code, g.qty, g.gross, d);
    }

    const std::function<void()> writers[] = {
        [] { WriteItemSalesRegister(Cn(), kFrom, kTo); },
        [] { WriteItemPurchaseRegister(Cn(), kFrom, kTo); },
        [] { WriteItemDamageRegister(Cn(), kFrom, kTo); },
    };
    for (const auto& write : writers) {
        write();
        SCOPED_TRACE(RptFile.toStdString());
        QStringList quantities;
        for (const char* name : {"SOAP", "OIL", "SUGAR"}) {
            const QStringList line = readPrintLines(RptFile).filter(QString::fromLatin1(name));
            ASSERT_EQ(line.size(), 1) << name;
            const QStringList words = line[0].split(u' ', Qt::SkipEmptyParts);
            ASSERT_GE(words.size(), 5) << line[0].toStdString();
            quantities << words[words.size() - 3];
        }
        EXPECT_EQ(quantities, (QStringList{QStringLiteral("5.555"), QStringLiteral("0.007"), QStringLiteral("1.00")}));
        const QStringList total = readPrintLines(RptFile).filter(QStringLiteral("Total"));
        ASSERT_EQ(total.size(), 2);  // the column heading and the totals line
        EXPECT_EQ(total[1].split(u' ', Qt::SkipEmptyParts).value(1), QStringLiteral("6.562")) << total[1].toStdString();
    }
}

TEST_F(TradeRegistersTest, NoItemsWritesOnlyTheEnd)
{
    WriteItemSalesRegister(Cn(), kFrom, kTo);
    const QStringList lines = readPrintLines(RptFile);
    EXPECT_EQ(lines, (QStringList{QString(79, u'-'), PrnFormFeed}));
}

// ---------------- bill-wise purchase register ----------------

TEST_F(TradeRegistersTest, PurchaseRegisterSkipsBookSAndPrintsStoredValues)
{
    purchase(3, "F", "INV-2024-77", QDate(2025, 4, 30), "KERALA AGRO PRODUCTS LIMITED", "500.5", "25.025", "5", "530.52");
    purchase(1, "F", "7", kFrom, "", "12500.5", "0", "0", "12500.5");
    purchase(2, "S", "8", QDate(2025, 4, 2), "SECOND BOOK", "999", "0", "0", "999");
    purchase(4, "F", "9", QDate(2025, 5, 1), "NEXT MONTH", "1", "0", "0", "1");
    WritePurchaseRegister(Cn(), kFrom, kTo);
    test::expectReportGolden(RptFile, "purchase_register.prn");
    const QString text = reportText();
    EXPECT_FALSE(text.contains(QStringLiteral("SECOND BOOK")));
    EXPECT_TRUE(text.contains(FixWidthRight("500.5", 10)));
    EXPECT_TRUE(text.contains(FixWidthRight("12500.5", 10)));
}

// ---------------- client account statement ----------------

class ClientStatementTest : public TradeRegistersTest {
protected:
    const StatementClient client{QStringLiteral("13200001"), QStringLiteral(" RAVI STORES "), QStringLiteral("ERNAKULAM")};
    // `count` bills of the client, one a day from the first of April, each of one line of 2.5 kg.
    void bills(int count)
    {
        for (int i = 1; i <= count; ++i) {
            const QDate d = kFrom.addDays(i - 1);
            sale({i, "B", QByteArray::number(i).constData(), d, "13200001", "RAVI STORES", "100", "0", "100.25", "0",
                  "0", "0", "0", "KL07 AB 1234"});
            saleLine(i, 1, "2.5", "100", d);
        }
    }
};

TEST_F(ClientStatementTest, PageTotalsComeOnlyWhenTwoMoreBillsFollow)
{
    struct Case {
        int bills;
        const char* golden;
        bool carried;
    } cases[] = {
        {0, "statement_0.prn", false},
        {23, "statement_23.prn", false},
        {24, "statement_24.prn", false},
        {25, "statement_25.prn", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        Cn().exec(QStringLiteral("DELETE FROM Sls_Trn"));
        Cn().exec(QStringLiteral("DELETE FROM Sls_Sub"));
        bills(c.bills);
        WriteClientStatement(Cn(), kFrom, kTo, client);
        EXPECT_TRUE(RptFile.endsWith(QStringLiteral("ClAcRpt.txt")));
        test::expectReportGolden(RptFile, c.golden);
        const QString text = reportText();
        EXPECT_EQ(text.contains(QStringLiteral("   Page Total :-")), c.carried);
        EXPECT_EQ(text.contains(QStringLiteral("   Total B/f :-")), c.carried);
        EXPECT_EQ(text.count(QStringLiteral("ERNAKULAM")), c.carried ? 2 : 1);
        EXPECT_EQ(text.count(QStringLiteral("   Grand Total :")), 1);
    }
}

TEST_F(ClientStatementTest, EachBillWeighsItsOwnLines)
{
    // Bill number 5 in series A and in series B, and a bill without lines.
    sale({1, "A", "5", QDate(2025, 4, 3), "13200001", "RAVI STORES", "100", "0", "100"});
    sale({2, "B", "5", QDate(2025, 4, 4), "13200001", "RAVI STORES", "100", "0", "200"});
    sale({3, "B", "6", QDate(2025, 4, 5), "13200001", "RAVI STORES", "0", "0", "0"});
    sale({4, "B", "7", QDate(2025, 4, 5), "13200002", "ANU TRADERS", "100", "0", "300"});
    saleLine(1, 1, "10", "100", QDate(2025, 4, 3));
    saleLine(1, 1, "2.5", "100", QDate(2025, 4, 3));
    saleLine(2, 1, "7", "100", QDate(2025, 4, 4));
    saleLine(4, 1, "1000", "100", QDate(2025, 4, 5));
    WriteClientStatement(Cn(), kFrom, kTo, client);
    test::expectReportGolden(RptFile, "statement_series.prn");
    const QStringList lines = readPrintLines(RptFile);
    EXPECT_EQ(lines.filter(QStringLiteral(" 12.5 Kg")).size(), 1);
    EXPECT_EQ(lines.filter(QStringLiteral("  7 Kg")).size(), 1);
    EXPECT_EQ(lines.filter(QStringLiteral("  0 Kg")).size(), 1);
    EXPECT_EQ(lines.filter(QStringLiteral("1000")).size(), 0);
}

TEST_F(ClientStatementTest, ExportWritesTheStatementAsADocument)
{
    bills(2);
    const QString path = ExportClientStatement(Cn(), kFrom, kTo, client);
    EXPECT_TRUE(path.endsWith(QStringLiteral("ClAcRpt.odt")));
    const QByteArray doc = test::readFileBytes(path);
    EXPECT_TRUE(doc.startsWith("PK"));  // an OpenDocument package
    EXPECT_TRUE(doc.contains("application/vnd.oasis.opendocument.text"));
    // The text report of the statement is not touched by the export.
    EXPECT_FALSE(QFile::exists(seams::paths().filePath(seams::paths().reportsFolder(), QStringLiteral("ClAcRpt.txt"))));
}

TEST_F(TradeRegistersTest, FailedQueryLeavesTheEarlierReport)
{
    sale({1, "A", "1", kFrom, "", "FIRST", "1", "0", "1"});
    WriteSalesRegister(Cn(), kFrom, kTo, SalesBook::All);
    const QByteArray before = test::readFileBytes(RptFile);
    test::companyLeftBroken("a table is dropped to make the report's query fail");
    Cn().exec(QStringLiteral("DROP TABLE Sls_Trn"));
    EXPECT_THROW(WriteSalesRegister(Cn(), kFrom, kTo, SalesBook::All), DbError);
    EXPECT_EQ(test::readFileBytes(RptFile), before);
}

}  // namespace
