// The provision stock register against golden files: one category, the
// consolidated report, the book and closing-stock choices.

#include "CompanyLeftBroken.h"
#include "Database.h"
#include "InventoryFixture.h"
#include "PrintFile.h"
#include "StockRegister.h"
#include "TextFormat.h"
#include "TextReport.h"

using namespace kovra;

namespace {

const QDate kFrom(2025, 4, 1);
const QDate kTo(2025, 4, 30);

using test::money;
QVariant letter(const char* book) { return book ? QVariant(QString::fromLatin1(book)) : QVariant(QMetaType(QMetaType::QString)); }

class StockRegisterTest : public test::LetterheadTest {
protected:
    void SetUp() override
    {
        test::LetterheadTest::SetUp();
        if (IsSkipped())
            return;
        Cn().exec(QStringLiteral("INSERT INTO Cat_Mst (Cat_Code, Cat_Name) VALUES (1, 'ALL'), (2, 'GROCERY'), "
                                 "(3, 'CONSOLIDATED'), (4, 'VEGETABLES'), (5, 'EMPTY CAT')"));
        item(10, "RICE", 2, "100", "40");
        item(11, "SUGAR", 2, nullptr, nullptr);  // no lines, no opening stock, no rate
        item(12, "SALT", 2, "5", "10");
        item(13, "ONION", 4, "2345.5", "1");
        item(14, "ITEM OF ALL", 1, "1", "1");
        item(15, "LISTED ITEM", 3, "3", "2");
        const QDate before(2025, 3, 31), inPeriod(2025, 4, 12), after(2025, 5, 1);
        // Rice: a purchase before the period, one on the From date, one of book S.
        line("Prh_Sub", "Prs", 1, 10, "20", "F", before);
        line("Prh_Sub", "Prs", 2, 10, "10", "F", kFrom);
        line("Prh_Sub", "Prs", 3, 10, "5", "S", inPeriod);
        line("Prh_Sub", "Prs", 4, 10, "1000", "F", after);
        // Sales of rice, one without a book letter; salt sold below zero.
        line("Sls_Sub", "Ss", 1, 10, "30", "A", kTo);
        line("Sls_Sub", "Ss", 2, 10, "7", nullptr, inPeriod);
        line("Sls_Sub", "Ss", 3, 12, "9", "B", inPeriod);
        line("Sls_Sub", "Ss", 4, 10, "4", "S", before);
        // Store issues and returns of rice; a damaged lot that never counts.
        line("Iss_Sub", "Iss", 1, 10, "8", "F", inPeriod);
        line("Rec_Sub", "Res", 1, 10, "2", "F", inPeriod);
        line("Dmg_Sub", "Ds", 1, 10, "50", "E", inPeriod);
    }
    static void item(int code, const char* name, int category, const char* opening, const char* rate)
    {
        Cn().exec(QStringLiteral("INSERT INTO Itm_Mst (Itm_Code, Itm_Name, Itm_CatCd, Itm_OpStk, Itm_PrhTotal) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {code, QString::fromLatin1(name), category, money(opening), money(rate)});
    }
    static void line(const char* table, const char* p, int ref, int itemCode, const char* qty, const char* book,
                     const QDate& date)
    {
        test::companyLeftBroken("bill lines written without their bills, as the register reads them");
        const QString t = QString::fromLatin1(table);
        const QString qtyColumn = t == QStringLiteral("Iss_Sub") || t == QStringLiteral("Rec_Sub")
                                      ? QStringLiteral("%1_Qty")
                                      : QStringLiteral("%1_qty");
        QString columns = QStringLiteral("%1_Refno, %1_ItCd, ") + qtyColumn + QStringLiteral(", %1_Fs, %1_Date");
        QVariantList values{ref, itemCode, money(qty), letter(book), date};
        if (t == QStringLiteral("Sls_Sub")) {
            columns += QStringLiteral(", ss_index");
            values << ref;
        }
        Cn().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?, ?, ?, ?, ?%3)")
                      .arg(t, columns.arg(QString::fromLatin1(p)), values.size() > 5 ? QStringLiteral(", ?") : QString()),
                  values);
    }
    static StockRegisterRequest request(int code, const char* name)
    {
        StockRegisterRequest r;
        r.from = kFrom;
        r.to = kTo;
        r.categoryCode = code;
        r.categoryName = QString::fromLatin1(name);
        return r;
    }
    static QStringList lines() { return readPrintLines(RptFile); }
};

TEST_F(StockRegisterTest, OneCategoryCountsEachMovementOnce)
{
    WriteStockRegister(Cn(), request(2, "GROCERY"));
    EXPECT_TRUE(RptFile.endsWith(QStringLiteral("Rawsto.txt")));
    test::expectReportGolden(RptFile, "stock_register_grocery.prn");
    const QStringList l = lines();
    // Rice: 100 + 20 before the period; 10 on the From date, 30 sold, 8 issued,
    // 2 returned; the book S purchase, the line without a letter and the damage left out.
    // A quantity filling its six columns is pushed on by its blank.
    EXPECT_TRUE(l.contains(QStringLiteral(" 1 RICE                      120.00  10.00 30.00   8.00  2.00 94.00  3,760.00")));
    // Sugar without lines or figures: 0 throughout.
    EXPECT_TRUE(l.contains(QStringLiteral(" 2 SUGAR                      0.00   0.00  0.00   0.00  0.00  0.00      0.00")));
    EXPECT_TRUE(l.contains(QString(79 - 8, u' ') + QStringLiteral("3,720.00")));
}

// Quantities kept to the thousandth print with their third decimal, so a
// line reads as its closing is worked out: 1.006 bought and 0.007 sold
// leave 0.999, not 1.00 and 0.00 beside 0.99.
TEST_F(StockRegisterTest, AQuantityPrintsTheThirdDecimalTheStockKeeps)
{
    item(16, "SAFFRON", 4, nullptr, "1000");
    line("Prh_Sub", "Prs", 5, 16, "1.006", "F", kFrom);
    line("Sls_Sub", "Ss", 5, 16, "0.007", "B", kTo);
    WriteStockRegister(Cn(), request(4, "VEGETABLES"));
    const QStringList saffron = lines().filter(QStringLiteral("SAFFRON"));
    ASSERT_EQ(saffron.size(), 1);
    const QString l = saffron.first();
    const auto at = [&l](int from, int width) { return Decimal::leadingNumber(l.mid(from, width).trimmed()); };
    // Opening 6, bought 6 (and a blank), sold 6, issued 6 after a blank, returned 6, closing 6, value 10.
    EXPECT_EQ(l.mid(28, 6).trimmed(), u"0.00");
    EXPECT_EQ(l.mid(35, 6).trimmed(), u"1.006") << l.toStdString();
    EXPECT_EQ(l.mid(41, 6).trimmed(), u"0.007") << l.toStdString();
    EXPECT_EQ(l.mid(60, 6).trimmed(), u"0.999") << l.toStdString();
    EXPECT_EQ(at(35, 6) - at(41, 6), at(60, 6));
    EXPECT_EQ(l.mid(66).trimmed(), u"999.00");  // 0.999 x 1,000.00
}

// A figure wider than its column is printed whole after a blank, never run
// into the name or the figure before it: read back word by word, a line
// with a name filling its column gives every figure to the last decimal.
TEST_F(StockRegisterTest, FiguresWiderThanTheirColumnsReadBackWhole)
{
    item(17, "TWENTYFIVECHARACTERNAME12", 4, "123456.5", "100000");
    line("Prh_Sub", "Prs", 6, 17, "12.345", "F", kFrom);
    line("Sls_Sub", "Ss", 6, 17, "10.006", "B", kFrom);
    line("Iss_Sub", "Iss", 6, 17, "99999", "F", kFrom);
    line("Rec_Sub", "Res", 6, 17, "10.5", "F", kFrom);
    WriteStockRegister(Cn(), request(4, "VEGETABLES"));
    const QStringList found = lines().filter(QStringLiteral("TWENTYFIVECHARACTERNAME12"));
    ASSERT_EQ(found.size(), 1);
    QStringList words = found[0].split(u' ', Qt::SkipEmptyParts).mid(2);
    for (QString& w : words)
        w = RemoveCommas(w);
    // Opening, bought, sold, issued, returned, closing and its value.
    EXPECT_EQ(words, QStringList({"123456.50", "12.345", "10.006", "99999.00", "10.50", "23470.339", "2347033900.00"}))
        << found[0].toStdString();
}

TEST_F(StockRegisterTest, BookAndClosingStockChoices)
{
    struct Case {
        bool other, zeroOnly, lessZero;
        const char* golden;
    } cases[] = {
        {true, false, false, "stock_register_other.prn"},
        {false, true, false, "stock_register_zero.prn"},
        {false, false, true, "stock_register_less.prn"},
        {false, true, true, "stock_register_zero.prn"},  // ZEROONLY wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        StockRegisterRequest r = request(2, "GROCERY");
        r.other = c.other;
        r.zeroOnly = c.zeroOnly;
        r.lessZero = c.lessZero;
        WriteStockRegister(Cn(), r);
        test::expectReportGolden(RptFile, c.golden);
    }
    // "Other": book S only, the opening stock always added: 100 + 5, less the 4 sold before.
    StockRegisterRequest other = request(2, "GROCERY");
    other.other = true;
    WriteStockRegister(Cn(), other);
    EXPECT_TRUE(lines().contains(QStringLiteral(" 1 RICE                      96.00   5.00  0.00   0.00  0.00 101.00  4,040.00")));
}

TEST_F(StockRegisterTest, ConsolidatedLeavesOutAllAndNamesEachCategory)
{
    for (const char* name : {"ALL", "CONSOLIDATED"}) {
        SCOPED_TRACE(name);
        QStringList shown;
        WriteStockRegister(Cn(), request(1, name), [&](const QString& category) { shown << category; });
        EXPECT_EQ(shown, (QStringList{"CONSOLIDATED", "EMPTY CAT", "GROCERY", "VEGETABLES"}));
        test::expectReportGolden(RptFile, "stock_register_consolidated.prn");
    }
    // Another spelling is a category of its own.
    QStringList shown;
    WriteStockRegister(Cn(), request(1, "All"), [&](const QString& category) { shown << category; });
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(lines().contains(QStringLiteral("Category :  All")));
    // 2,345.50 of onion is too long for its six columns: printed whole, without its comma, after a blank.
    WriteStockRegister(Cn(), request(4, "VEGETABLES"));
    EXPECT_TRUE(lines().contains(QStringLiteral(" 1 ONION                     2345.50   0.00  0.00   0.00  0.00 2345.50  2,345.50")));
}

TEST_F(StockRegisterTest, NoTotalAtOrBelowZeroAndSerialsPrintWhole)
{
    // Only salt, closing at -4: a total of -40 and no total line.
    Cn().exec(QStringLiteral("UPDATE Itm_Mst SET Itm_CatCd = 5 WHERE Itm_Code = 12"));
    WriteStockRegister(Cn(), request(5, "EMPTY CAT"));
    QStringList l = lines();
    EXPECT_TRUE(l.contains(QStringLiteral(" 1 SALT                       5.00   0.00  9.00   0.00  0.00 -4.00    -40.00")));
    // The page heading's rule and the closing rule, nothing between.
    EXPECT_EQ(l.filter(QRegularExpression(QStringLiteral("^-{79}$"))).size(), 2) << l.join(u'\n').toStdString();

    for (int i = 1; i <= 100; ++i)
        item(100 + i, QStringLiteral("BULK %1").arg(i).toLatin1().constData(), 6, "1", "1");
    WriteStockRegister(Cn(), request(6, "BULK"));
    l = lines();
    const QString figures = QStringLiteral("  1.00   0.00  0.00   0.00  0.00  1.00      1.00");
    // The serial column is as wide as the last serial, its head with it:
    // every name stands under "Item Name" (past 99 the line stood a column right).
    EXPECT_TRUE(l.contains(QStringLiteral(" 99 ") + FixWidth(QStringLiteral("BULK 99"), 25) + figures));
    EXPECT_TRUE(l.contains(QStringLiteral("100 ") + FixWidth(QStringLiteral("BULK 100"), 25) + figures));
    const qsizetype nameAt = l.filter(QStringLiteral("Item Name")).value(0).indexOf(QStringLiteral("Item Name"));
    for (const QString& line : l.filter(QStringLiteral("BULK ")))
        EXPECT_EQ(line.indexOf(QStringLiteral("BULK ")), nameAt) << line.toStdString();
}

// The closing values' total is the sum of the printed values: each value is
// cut to its paise before it is added (three values of 18.5175 printed
// 18.51 once totalled 55.55).
TEST_F(StockRegisterTest, TheValueTotalIsTheSumOfThePrintedValues)
{
    item(20, "DAL", 6, "1.5", "12.345");
    item(21, "GRAM", 6, "1.5", "12.345");
    item(22, "RAGI", 6, "2.003", "7.77");
    item(23, "JAGGERY", 6, "3", "0.3333");
    line("Sls_Sub", "Ss", 7, 23, "0.001", "B", kFrom);
    WriteStockRegister(Cn(), request(6, "PULSES"));
    const QStringList l = lines();
    Decimal printed;
    qsizetype lastItem = -1;
    for (const char* name : {"DAL", "GRAM", "RAGI", "JAGGERY"}) {
        const QStringList found = l.filter(QString::fromLatin1(name));
        ASSERT_EQ(found.size(), 1) << name;
        printed += Decimal::parse(RemoveCommas(found[0].split(u' ', Qt::SkipEmptyParts).last())).value();
        lastItem = std::max(lastItem, l.indexOf(found[0]));
    }
    // The total stands under the rule that follows the item lines.
    const qsizetype rule = l.indexOf(QRegularExpression(QStringLiteral("^-{79}$")), lastItem);
    ASSERT_GT(rule, 0);
    ASSERT_LT(rule + 1, l.size());
    const std::optional<Decimal> total = Decimal::parse(RemoveCommas(l[rule + 1].trimmed()));
    ASSERT_TRUE(total.has_value()) << l.join(u'\n').toStdString();
    EXPECT_EQ(*total, printed) << l.join(u'\n').toStdString();
}

}  // namespace
