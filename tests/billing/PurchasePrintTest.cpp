// The two text layouts of a purchase bill, byte for byte: the letterhead
// bill "PrhBill.txt" and the pre-printed one "PrhBill1.txt".

#include "GoldenFile.h"
#include "LoginState.h"
#include "PurchaseBillPrint.h"
#include "TextReport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace kovra;

namespace {

// Turns a literal known to parse into a Decimal, dereferencing the parse result unchecked.
Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

class PurchaseBillLayouts : public ::testing::Test {
protected:
    void SetUp() override
    {
        home = std::make_unique<test::TestHome>();
        // TearDown restores the four globals by index, in this same order.
        saved = {CmpName, CmpAdd1, CmpAdd2, CmpAdd3};
        CmpName = QStringLiteral("KOVRA TRADERS");
        CmpAdd1 = QStringLiteral("MAIN ROAD, GUNTUR");
        CmpAdd2 = QStringLiteral("ANDHRA PRADESH");
        CmpAdd3 = QStringLiteral("PH 0863 222222");
    }
    void TearDown() override
    {
        CmpName = saved[0];
        CmpAdd1 = saved[1];
        CmpAdd2 = saved[2];
        CmpAdd3 = saved[3];
        home.reset();
    }
    // The bill of `lines` lines of 2.5 units at 40.25; words as given.
    static PurchaseBillText bill(int lines, const QString& words)
    {
        PurchaseBillText b;
        b.billNo = QStringLiteral("41");
        b.billNoBox = QStringLiteral("41");
        b.supplier = QStringLiteral("RAMA TRADERS");
        b.site = QStringLiteral("NORTH YARD");
        b.vehNo = QStringLiteral("AP07 T 1234");
        b.add1 = QStringLiteral("MAIN ROAD");
        b.add2 = QStringLiteral("NEAR MARKET");
        b.city = QStringLiteral("GUNTUR");
        b.date = QDate(2026, 6, 5);
        for (int i = 0; i < lines; ++i) {
            b.lines.push_back({QStringLiteral("RICE SONA MASOORI %1").arg(i + 1), dec("40.25"), dec("2.5"), dec("100.62")});
            b.totalQty += dec("2.5");
            b.gross += dec("100.62");
        }
        // Net equals gross unless a test sets charges and works the net out again.
        b.netTotal = b.gross;
        b.netInWords = words;
        return b;
    }
    std::unique_ptr<test::TestHome> home;
    QStringList saved;
};

}  // namespace

TEST_F(PurchaseBillLayouts, TwoLinesWithoutChargesAndShortWords)
{
    // 44 characters of words: one line and an empty line after it.
    const QString words = QStringLiteral("Two Hundred And One Rupees Twenty Four Paise");
    // The golden files depend on this length, so a changed literal fails here instead of as a byte
    // mismatch.
    ASSERT_EQ(words.size(), 44);
    const PurchaseBillText b = bill(2, words);
    // Both layouts print the same bill; each must report its path through RptFile and a width of
    // 79.
    for (const auto& [layout, golden] : {std::pair{kovra::PurchasePrint::Bill, "purchase_bill_2_lines.prn"},
                                         std::pair{kovra::PurchasePrint::Preprint, "purchase_preprint_2_lines.prn"}}) {
        const QString path = writePurchaseBillText(b, layout);
        EXPECT_EQ(RptFile, path);
        EXPECT_EQ(RptWidth, 79);
        test::expectGoldenBytes(test::readFileBytes(path), QString::fromLatin1(golden));
    }
}

TEST_F(PurchaseBillLayouts, EightLinesWithChargesAndLongWords)
{
    // 60 characters of words: 45 and a dash, then the other 15.
    const QString words = QStringLiteral("Eight Hundred And Four Rupees Ninety Six Paise Only. Thanks!");
    ASSERT_EQ(words.size(), 60);
    PurchaseBillText b = bill(8, words);
    b.unloading = dec("150");
    b.downPayment = dec("1000");
    // With eight lines, 804.96 less 150 of unloading gives a net of 654.96.
    b.netTotal = b.gross - b.unloading;
    // A supplier's name reaching past column 60 puts the date on the next line.
    b.supplier = QStringLiteral("SRI VENKATESWARA RICE AND OIL WHOLESALE TRADERS OF GUNTUR DIST");
    const auto files = {std::pair{kovra::PurchasePrint::Bill, "purchase_bill_8_lines.prn"},
                        std::pair{kovra::PurchasePrint::Preprint, "purchase_preprint_8_lines.prn"}};
    for (const auto& [layout, golden] : files)
        test::expectGoldenBytes(test::readFileBytes(writePurchaseBillText(b, layout)), QString::fromLatin1(golden));
}
