// The barcode label script: its rows, its quoting and its bytes as the label
// printer receives them.

#include "BarcodeLabels.h"
#include "InventoryFixture.h"
#include "TextReport.h"

#include <QDir>

using namespace kovra;

namespace {

TEST(LabelRowsTest, RoundsUpSoNoLabelIsLost)
{
    struct Case {
        const char* count;
        int rows;
    } cases[] = {
        {"1", 1}, {"2", 1}, {"3", 1}, {"4", 2}, {"5", 2}, {"10", 4}, {"11", 4}, {" 12 ", 4},
        {"0", 0}, {"-3", 0}, {"", 0}, {"abc", 0}, {"4.5", 2},
        {"5abc", 2}, {"7 nos", 3},  // the leading number, as every box is read
        {"922337203685477", 32767},  // the most rows a print takes
    };
    for (const Case& c : cases)
        EXPECT_EQ(LabelRows(QString::fromLatin1(c.count)), c.rows) << c.count;
}

TEST(LabelQuotedTest, NoTextLeavesItsField)
{
    EXPECT_EQ(LabelQuoted(QStringLiteral("12\" PIPE")), QStringLiteral("\"12\\\" PIPE\""));
    EXPECT_EQ(LabelQuoted(QStringLiteral("A\\B")), QStringLiteral("\"A\\\\B\""));
    EXPECT_EQ(LabelQuoted(QStringLiteral("X\r\nP9\x1b")), QStringLiteral("\"XP9\""));
}

using BarcodeLabelsTest = test::LetterheadTest;

TEST_F(BarcodeLabelsTest, ScriptReachesThePrinterByteForByte)
{
    const QString printed = reportFilePath(QStringLiteral("label-printer.bin"));
    struct Case {
        const char* name;
        const char* code;
        const char* rate;
        const char* count;
        const char* golden;
    } cases[] = {
        // A 20-character name cut to 15, a rate cut (not rounded) to paise.
        {"BASMATI RICE 25KG XL", "10001", "345.678", "4", "labels_cut.prn"},
        // Grouped rate; a quote in the name stays inside its field.
        {"12\" STEEL PIPE", "ABC-7", "2345.67", "1", "labels_quote.prn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        PrintBarcodeLabels(QString::fromLatin1(c.name), QString::fromLatin1(c.code),
                           *Decimal::parse(QString::fromLatin1(c.rate)), QString::fromLatin1(c.count),
                           QStringLiteral("file:") + printed);
        EXPECT_TRUE(RptFile.endsWith(QStringLiteral("BarCode.Vlm")));
        EXPECT_EQ(test::readFileBytes(printed), test::readFileBytes(RptFile));
        test::expectGoldenBytes(test::readFileBytes(printed), QString::fromLatin1(c.golden));
    }
    const QByteArray quote = test::readFileBytes(printed);
    EXPECT_TRUE(quote.contains("A005,115,0,3,1,1,N,\"MRP : 2,345.67\"\r\n"));
    EXPECT_TRUE(quote.endsWith("P01 \r\n"));
}

}  // namespace
