// The sales bill as fixed-width text: the tax invoice "Sales.txt" and the
// estimate "esti.txt", compared byte for byte with their golden files
// (printer codes included).

#include "GoldenFile.h"
#include "Letterhead.h"
#include "LoginState.h"
#include "PrintFile.h"
#include "SalesBillText.h"
#include "TestSupport.h"
#include "TextReport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kovra;

namespace {

// Each test starts from a reset login state with the test letterhead in place, and resets the
// login state again when it ends, so values one test changes are not carried into the next. The
// `home` member is a test::TestHome that lives as long as each test.
class SalesText : public ::testing::Test {
protected:
    void SetUp() override
    {
        loginState().reset();
        test::useTestLetterhead();
    }
    void TearDown() override { loginState().reset(); }

    // Turns a bare report file name into the full path that reportFilePath gives for it, which is
    // where writeInvoice's file is read back from.
    static QString path(const char* name) { return reportFilePath(QString::fromLatin1(name)); }
    static void writeInvoice(const sales::TextInvoice& b)
    {
        // Renders the invoice to print lines with textInvoiceLines and writes them under
        // sales::TextInvoiceFile. The tests then read the result back as "Sales.txt".
        billtext::writeBillFile(QString::fromLatin1(sales::TextInvoiceFile), sales::textInvoiceLines(b));
    }

    static sales::TextBillLine line(const char* sl, const char* name, const char* rate, const char* bag, const char* qty,
                                    const char* tax, const char* dis, const char* gross, const char* taxAmt,
                                    const char* total)
    {
        const auto t = [](const char* s) { return QString::fromLatin1(s); };
        // Builds an item line from eleven text fields, all read as Latin-1. The second field is
        // "1" followed by the serial, so serial "2" gives "12".
        return {t(sl), QStringLiteral("1") + t(sl), t(name), t(rate), t(bag), t(qty), t(tax), t(dis), t(gross), t(taxAmt), t(total)};
    }

    // Three lines: 5 % and 14.5 % tax, and a rate of 1,234.56 without tax.
    static sales::TextInvoice invoice(const QString& series)
    {
        // Every test starts from this invoice, and some then change its series or its lines.
        sales::TextInvoice b;
        b.series = series;
        b.billNo = QStringLiteral("42");
        b.billDate = QStringLiteral("15/06/2026");
        // The client name keeps a leading and a trailing space.
        b.clientName = QStringLiteral(" RAVI STORES ");
        b.place = QStringLiteral("CHALAKUDY");
        b.clientAdd2 = QStringLiteral("NEAR BUS STAND");
        b.tin = QStringLiteral("TIN-778");
        // The fourth entry is a default-built line with every field empty.
        b.lines = {line("1", "BASMATI RICE PREMIUM", "105.00", "2", "10", "5.00", "0.00", "1,000.00", "50.00", "1,050.00"),
                   line("2", "SUGAR", "114.50", "", "2", "14.50", "10.00", "190.00", "27.55", "217.55"),
                   line("3", "GHEE TIN", "1,234.56", "1", "1", "0.00", "0.00", "1,234.56", "0.00", "1,234.56"),
                   {}};
        // The totals agree with the lines: gross 1,000.00 + 190.00 + 1,234.56 = 2,424.56 and tax
        // 50.00 + 27.55 = 77.55. The net is 2,424.56 + 77.55 - 10.00 + 20 - 0.11 = 2,512.00.
        b.gross = QStringLiteral("2,424.56");
        b.taxAmount = QStringLiteral("77.55");
        b.discount = QStringLiteral("10.00");
        b.coolie = QStringLiteral("20");
        // Freight is left as an empty string, so the invoice also carries one empty figure.
        b.freight = QString();
        b.roundOff = QStringLiteral("-0.11");
        b.netTotal = QStringLiteral("2,512.00");
        return b;
    }

    test::TestHome home;
};

TEST_F(SalesText, TaxInvoiceOfThreeLines)
{
    // The whole file must match the golden file byte for byte before the checks below look at
    // single lines.
    writeInvoice(invoice(QStringLiteral("A")));
    const QByteArray bytes = test::readFileBytes(path("Sales.txt"));
    test::expectGoldenBytes(bytes, QStringLiteral("sales_text_invoice.txt"));

    const QList<QByteArray> lines = readPrintLineBytes(path("Sales.txt"));
    ASSERT_GE(lines.size(), 40);
    // The first two print lines must be exactly these control bytes, with nothing else on them.
    EXPECT_EQ(lines[0], QByteArray("\x1b\x12"));
    EXPECT_EQ(lines[1], QByteArray("\x1bj\xff"));
    EXPECT_TRUE(lines[7].startsWith("\x1bW1") && lines[7].endsWith("\x1bW0"));
    // 13 filler rows whose bars stand under the bars of the heading row.
    const int firstLine = lines.indexOf(QByteArray(" 1|BASMATI RICE P|5.00|     10|  2|100.00|1,000.00|0.00|1,000.00| 50.00|1,050.00|"));
    ASSERT_GT(firstLine, 0);
    // The heading row sits two lines above the first item row. Filler rows are compared with it
    // bar by bar.
    const QByteArray& lineRow = lines[firstLine - 2];
    ASSERT_TRUE(lineRow.startsWith("No|Particulars")) << lineRow.toStdString();
    int fillers = 0;
    // Filler rows start three lines below the first item row, just after the three item rows.
    // Counting stops at the first line that has no bar.
    for (int i = firstLine + 3; i < lines.size() && lines[i].contains('|'); ++i, ++fillers) {
        ASSERT_EQ(lines[i].size(), lineRow.size());
        for (int c = 0; c < lineRow.size(); ++c)
            EXPECT_EQ(lines[i][c] == '|', lineRow[c] == '|') << "filler row " << fillers << " column " << c;
    }
    // Three item rows and 13 fillers.
    EXPECT_EQ(fillers, 13);
    // A figure longer than its field is printed whole (without its commas), never cut.
    EXPECT_TRUE(lines[firstLine + 2].contains("|1234.56|")) << lines[firstLine + 2].toStdString();
    // The 14.50 tax rate of the second item fits its field as given.
    EXPECT_TRUE(lines[firstLine + 1].contains("|14.50|")) << lines[firstLine + 1].toStdString();
}

TEST_F(SalesText, FormLineFollowsTheSeriesAndLongNamesAreCut)
{
    const std::pair<const char*, const char*> cases[] = {{"A", "FORM 8A"}, {"B", "FORM 8B"}, {"S", ""}, {"", ""}};
    for (const auto& [series, form] : cases) {
        writeInvoice(invoice(QString::fromLatin1(series)));
        const QStringList lines = readPrintLines(path("Sales.txt"));
        EXPECT_EQ(lines[4].trimmed(), QStringLiteral("TAX INVOICE"));
        EXPECT_EQ(lines[5].trimmed(), QString::fromLatin1(form)) << series;
    }
    // These are set after the loop, so only the last invoice sees the long company name and
    // address.
    CmpName = QString(50, u'N');
    CmpAdd1 = QString(90, u'A');
    writeInvoice(invoice(QStringLiteral("A")));
    const QStringList lines = readPrintLines(path("Sales.txt"));
    // A 50-character company name is cut to 40 characters between the start and end sequences.
    EXPECT_EQ(lines[7], QStringLiteral("\x1bW1") + QString(40, u'N') + QStringLiteral("\x1bW0"));
    // A 90-character address line is cut to 80 characters.
    EXPECT_EQ(lines[8], QString(80, u'A'));
}

TEST_F(SalesText, InvoiceOfSixteenLinesHasNoFillerRows)
{
    sales::TextInvoice b = invoice(QStringLiteral("B"));
    b.lines.clear();
    // All 17 lines are the same single SALT line, and every one of them must be printed.
    for (int i = 1; i <= 17; ++i)
        b.lines.push_back(line("1", "SALT", "10.00", "", "1", "0.00", "", "10.00", "0.00", "10.00"));
    writeInvoice(b);
    const QStringList lines = readPrintLines(path("Sales.txt"));
    EXPECT_EQ(lines.filter(QStringLiteral("SALT")).size(), 17);
    // The pattern is a bar, a 14-space Particulars field and another bar, which is what a filler
    // row holds where the name goes. No line may match it.
    EXPECT_EQ(lines.filter(QStringLiteral("  |              |")).size(), 0);
}

TEST_F(SalesText, EstimateWithAndWithoutABillDiscount)
{
    // Both cases use the same series-S invoice lines, bill number 7, date and figures, and only
    // the discount changes.
    const sales::TextInvoice b = invoice(QStringLiteral("S"));
    struct Case {
        const char* discount;
        const char* golden;
        bool grossLines;
    };
    for (const Case& c : {Case{"25.00", "sales_text_estimate_discount.txt", true},
                          Case{"", "sales_text_estimate.txt", false}}) {
        // The estimate goes through estimateNote and noteLines into sales::EstimateFile, and is
        // read back as "esti.txt".
        billtext::writeBillFile(QString::fromLatin1(sales::EstimateFile),
                                billtext::noteLines(sales::estimateNote(QStringLiteral("7"), QDate(2026, 6, 15), b.lines,
                                                                        QStringLiteral("2,502.11"),
                                                                        QString::fromLatin1(c.discount),
                                                                        QStringLiteral("2,477.00"))));
        const QByteArray bytes = test::readFileBytes(path("esti.txt"));
        test::expectGoldenBytes(bytes, QString::fromLatin1(c.golden));
        const QString text = QString::fromLatin1(bytes);
        // With the 25.00 discount, the Gross Total and Discount lines are both printed. With an
        // empty discount, neither is.
        EXPECT_EQ(text.contains(QStringLiteral("Gross Total    : ")), c.grossLines) << c.golden;
        // "Discount       :" has seven spaces before the colon, so it never matches the "Total
        // Discount :" line that both cases print.
        EXPECT_EQ(text.contains(QStringLiteral("Discount       :")), c.grossLines) << c.golden;
        EXPECT_TRUE(text.contains(QStringLiteral("Total Discount :"))) << c.golden;
    }
}

}  // namespace
