// The two-amount print the balance statements share: which amount of a line
// prints in which column, the closing lines after a blank ruled line, lines
// with nothing left out, and amounts and serials never cut.

#include "GoldenFile.h"
#include "LoginState.h"
#include "TestSupport.h"
#include "TextReport.h"
#include "TwoAmountPrint.h"

#include <memory>

namespace kovra::test {
namespace {

using books::TwoAmountHeads;
using books::TwoAmountLine;

class TwoAmountPrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        home = std::make_unique<TestHome>();
        saved = {CmpName, CmpAdd1};
        CmpName = QStringLiteral("KOVRA TRADERS");
        CmpAdd1 = QStringLiteral("12, MG ROAD, PUNE");
    }
    void TearDown() override
    {
        CmpName = saved[0];
        CmpAdd1 = saved[1];
    }
    // The printed lines between the column heads' rule and the closing rule.
    static QList<QByteArray> bodyOf(const QByteArray& text)
    {
        QList<QByteArray> lines = text.split('\n');
        for (QByteArray& l : lines)
            l.chop(l.endsWith('\r') ? 1 : 0);
        const qsizetype start = lines.indexOf(QByteArray(80, '-')) + 1;
        const qsizetype end = lines.lastIndexOf(QByteArray(80, '-'));
        return lines.mid(start, end - start);
    }
    std::unique_ptr<TestHome> home;
    QStringList saved;
};

TEST_F(TwoAmountPrintTest, AccountLinesTakeOneColumnAndClosingLinesFollowABlankLine)
{
    const QList<TwoAmountLine> lines = {
        {"1", "CASH IN HAND", "1200", ""},               // first column, grouped
        {"2", "RAVI TRADERS", "", "2,34,567.5"},        // second column
        {"3", "NOTHING LEFT", "", ""},                  // not printed
        {"4", "BOTH SIDES", "10.00", "99.00"},          // the first cell wins
        {"1234", "A HEAD WHOSE NAME RUNS WELL PAST THIRTY-SEVEN CHARACTERS", "1,23,45,67,890.25", ""},
        {"", "Difference in Opening", "", "500.00"},
        {"", "", "", ""},                               // the empty row: nothing
        {"", "Total", "1,23,45,69,090.25", "1,23,45,69,090.25"},
    };
    books::writeTwoAmountPrint(QStringLiteral("RptTrial.txt"), QStringLiteral(" TRIAL BALANCE AS ON  31/03/2027  "),
                               {QStringLiteral("        Debit|"), 8, QStringLiteral("Credit|")}, lines);
    EXPECT_TRUE(RptFile.endsWith(QStringLiteral("/RptTrial.txt")));
    const QByteArray text = readFileBytes(RptFile);
    // The printer's line first, then page 1's company, page number, title and heads.
    EXPECT_TRUE(text.startsWith("\x1bj\xff\r\n"));
    EXPECT_TRUE(text.contains("TRIAL BALANCE AS ON  31/03/2027\r\n"));
    EXPECT_TRUE(text.contains("|SlN       |Particulars                          |        Debit|         Credit|"));
    const QList<QByteArray> body = bodyOf(text);
    const QList<QByteArray> expected = {
        "|  1       |CASH IN HAND                         |     1,200.00|               |",
        "|  2       |RAVI TRADERS                         |             |    2,34,567.50|",
        "|  4       |BOTH SIDES                           |        10.00|               |",
        "|1234      |A HEAD WHOSE NAME RUNS WELL PAST THIR|1234567890.25|               |",
        "|          |                                     |             |               |",
        "|          |Difference in Opening                |             |         500.00|",
        "|          |                                     |             |               |",
        "|          |Total                                |1234569090.25|  1234569090.25|",
    };
    EXPECT_EQ(body, expected);
}

TEST_F(TwoAmountPrintTest, HeadsStandOnTheBarsOfTheLines)
{
    // The balance lists put Credit first, nine blanks apart.
    const QString head = books::twoAmountColHead({QStringLiteral("       Credit|"), 9, QStringLiteral("Debit|")});
    const QString row = books::twoAmountRow(QStringLiteral("1"), QStringLiteral("X"), QStringLiteral("1.00"), {});
    ASSERT_EQ(row.size(), 80);
    EXPECT_TRUE(head.startsWith(QStringLiteral("|SlN       |Particulars")));
    EXPECT_EQ(head.indexOf(u'|', 12), row.indexOf(u'|', 12));
    EXPECT_EQ(head.lastIndexOf(u'|'), 79);
    EXPECT_EQ(head.mid(50, 13).trimmed(), QStringLiteral("Credit"));
    EXPECT_EQ(head.mid(64, 15).trimmed(), QStringLiteral("Debit"));
}

}  // namespace
}  // namespace kovra::test
