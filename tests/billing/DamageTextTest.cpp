// The damage note and the text tax invoice byte for byte: printer codes,
// columns cut from the right, the note's discount lines, and the invoice's
// filler rows and page break after every 25 lines.

#include "DamageText.h"
#include "GoldenFile.h"
#include "LoginState.h"
#include "PrintFile.h"
#include "SalesArithmetic.h"
#include "SalesBillText.h"
#include "TextFormat.h"
#include "TestSupport.h"
#include "TextReport.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace kovra;

namespace {

Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

class DamageText : public ::testing::Test {
protected:
    void SetUp() override
    {
        home = std::make_unique<test::TestHome>();
        CmpName = QStringLiteral("KOVRA TRADERS");
        CmpAdd1 = QStringLiteral("MARKET ROAD");
        CmpAdd2 = QStringLiteral("KOTTAYAM");
        CmpAdd3 = QStringLiteral("KERALA 686001");
        CmpPh1 = QStringLiteral("0481-2560001");
        CmpTinNo = QStringLiteral("32071234567");
        CmpCstNo = QStringLiteral("  CST-4455  ");
    }
    void TearDown() override { home.reset(); }

    // n lines of 112.00 at 12.5 % for 2 (199.11 + 24.88 = 224.00, each cut once).
    static DamagePrint entry(int n)
    {
        DamagePrint p;
        p.number = QStringLiteral("56789");
        p.date = QDate(2026, 6, 15);
        p.dateBox = QStringLiteral("15/06/2026");
        p.clientName = QStringLiteral("O'BRIEN TRADERS ");
        p.place = QStringLiteral(" MAIN ROAD");
        for (int i = 1; i <= n; ++i)
            p.rows.push_back({QString::number(i), QStringLiteral("BISCUIT TIN %1").arg(i), QStringLiteral("112.00"),
                              QStringLiteral("2"), QStringLiteral("12.5"), QStringLiteral("1.50"), QStringLiteral("199.11"),
                              QStringLiteral("24.88"), QStringLiteral("224.00")});
        p.gross = dec("199.11") * Decimal(n);
        p.taxAmt = dec("24.88") * Decimal(n);
        p.cess = (p.taxAmt / Decimal(100)).cut(2);
        p.netTotal = Decimal(224 * n);
        p.roundOff = dec("-0.30");
        return p;
    }
    static QByteArray bytesOf(const QStringList& lines)
    {
        QByteArray out;
        for (const QString& l : lines)
            out += toPrintBytes(l) + "\r\n";
        return out;
    }
    std::unique_ptr<test::TestHome> home;
};

bool isFiller(const QString& line) { return line.startsWith(u"  |    ") && line.size() == 79; }

}  // namespace

TEST_F(DamageText, TheNoteOfThreeLinesWithoutADiscount)
{
    DamagePrint p = entry(3);
    // A value longer than its column keeps its first characters.
    p.rows[2].total = QStringLiteral("12,345.67");
    const QStringList lines = damageNoteLines(p);
    // Without a discount the gross, the tax, the cess and the round-off
    // still stand between the lines and the net, so the note adds up on
    // paper; no "Discount" line. The total discount is the lines' (3 x 1.50).
    const QString all = lines.join(u'\n');
    EXPECT_TRUE(all.contains(u"Gross Total") && all.contains(u"Tax            :") && all.contains(u"Cess           :") &&
                all.contains(u"Round Off      :"));
    EXPECT_FALSE(all.contains(u"Discount       :"));
    EXPECT_TRUE(lines.contains(u"Total Discount :                  4.50"));
    // Nothing between the lines and the net: no "Gross Total" either.
    DamagePrint plain = entry(3);
    plain.taxAmt = plain.cess = plain.roundOff = Decimal();
    EXPECT_FALSE(damageNoteLines(plain).join(u'\n').contains(u"Gross Total"));
    EXPECT_TRUE(lines[4].startsWith(u"Damage No:     5678 "));  // four places for the number
    EXPECT_TRUE(lines[10].endsWith(u"|    1.50|12345.67|"));  // too long with its comma: whole without it
    test::expectGoldenBytes(bytesOf(lines), QStringLiteral("damage_note_3_lines.prn"));

    // With a discount the gross and discount lines come first.
    p.discount = dec("10");
    const QStringList withDiscount = damageNoteLines(p);
    const qsizetype gross = withDiscount.indexOf(QRegularExpression(QStringLiteral("Gross Total    : +597\\.33")));
    ASSERT_GT(gross, 0);
    EXPECT_EQ(withDiscount[gross].size(), 58);
    EXPECT_TRUE(withDiscount[gross + 1].startsWith(u"Tax            :"));
    EXPECT_TRUE(withDiscount[gross + 3].startsWith(u"Discount       :"));
    EXPECT_TRUE(withDiscount[gross + 4].startsWith(u"Round Off      :"));
    EXPECT_TRUE(withDiscount.contains(u"Total Discount :                 14.50"));
}

TEST_F(DamageText, InvoiceFillerRowsAndPageBreaks)
{
    struct Case {
        int lines;
        int fillers;
        int breakAfter;  // the page break follows this line; 0: none
    };
    for (const Case& c : {Case{1, 21, 0}, Case{22, 0, 0}, Case{23, 1, 0}, Case{24, 2, 0}, Case{25, 22, 25},
                          Case{26, 21, 25}}) {
        SCOPED_TRACE(c.lines);
        const QStringList lines = damageInvoiceLines(entry(c.lines));
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), isFiller), c.fillers);
        const int firstLine = int(lines.indexOf(QRegularExpression(QStringLiteral(" 1\\|BISCUIT.*"))));
        ASSERT_GT(firstLine, 0);
        const int rule = int(lines.indexOf(QString(79, u'-'), firstLine));
        if (c.breakAfter == 0) {
            EXPECT_EQ(rule, -1);
        } else {
            // After line 25: a rule, fifteen empty lines and a rule.
            EXPECT_EQ(rule, firstLine + c.breakAfter);
            EXPECT_EQ(lines[rule + 16], QString(79, u'-'));
            EXPECT_EQ(lines[rule + 1], QString());
        }
    }
}

TEST_F(DamageText, InvoicesByteForByte)
{
    DamagePrint one = entry(1);
    one.rows[0].gross = QStringLiteral("12,345.67");  // wider than its six columns: printed whole, never cut
    const QStringList lines = damageInvoiceLines(one);
    EXPECT_TRUE(lines.join(u'\n').contains(u"|12345.67|24.88|224.00|"));
    test::expectGoldenBytes(bytesOf(lines), QStringLiteral("damage_invoice_1_line.prn"));
    test::expectGoldenBytes(bytesOf(damageInvoiceLines(entry(26))), QStringLiteral("damage_invoice_26_lines.prn"));

    // The files go to the reports folder and replace what was there.
    const QString note = CreateDamage(entry(2));
    EXPECT_EQ(RptFile, note);
    EXPECT_TRUE(note.endsWith(u"/esti.txt"));
    EXPECT_EQ(test::readFileBytes(note), bytesOf(damageNoteLines(entry(2))));
    const QString invoice = CreateBill(one);
    EXPECT_TRUE(invoice.endsWith(u"/Damage.txt"));
    EXPECT_EQ(test::readFileBytes(invoice), bytesOf(lines));
}

// Each line of the two text tax invoices (the damage entry's and the sales
// bill's) adds up on paper: its Gross less its discount is its Net, its Net
// and Tax its Total. The Gross is the exact rate without tax times the
// quantity, cut to paise as the line's own gross is: rounded, 100.00 at
// 14.5 % for 3 printed a Gross of 262.01 over a Net of 262.00 and no discount.
TEST_F(DamageText, EveryInvoiceLineAddsUpAcrossItsColumns)
{
    struct Line {
        const char *rate, *taxPer, *qty, *disAmt;
    };
    const Line table[] = {{"100.00", "14.5", "3", "0.00"},     {"100.00", "14.5", "1", "0.00"},
                          {"12000000.00", "5", "1", "0.00"},   {"105.00", "5", "3", "0.00"},
                          {"99.99", "14.5", "0.333", "0.00"},  {"100.00", "14.5", "3", "10.00"},
                          {"7574.70", "5", "2.555", "12.35"},  {"41.99", "0", "7", "0.00"}};
    DamagePrint damage = entry(0);
    sales::TextInvoice bill;
    int n = 0;
    for (const Line& l : table) {
        const auto a = sales::lineAmounts(dec(l.rate), dec(l.qty), dec(l.taxPer), dec(l.disAmt));
        const QString sl = QString::number(++n), name = QStringLiteral("ITEM %1").arg(n);
        damage.rows.push_back({sl, name, QString::fromLatin1(l.rate), QString::fromLatin1(l.qty),
                               QString::fromLatin1(l.taxPer), QString::fromLatin1(l.disAmt), FormatAmount(a.gross),
                               FormatAmount(a.tax), FormatAmount(a.total)});
        bill.lines.push_back({sl, QString::number(1000 + n), name, QString::fromLatin1(l.rate), QString(),
                              QString::fromLatin1(l.qty), QString::fromLatin1(l.taxPer), QString::fromLatin1(l.disAmt),
                              FormatAmount(a.gross), FormatAmount(a.tax), FormatAmount(a.total)});
    }
    bill.series = QStringLiteral("B");
    for (const QStringList& lines : {damageInvoiceLines(damage), sales::textInvoiceLines(bill)}) {
        int seen = 0;
        for (const QString& line : lines) {
            const QStringList f = line.split(u'|');
            if (f.size() < 11 || !f[1].trimmed().startsWith(u"ITEM "))
                continue;
            ++seen;
            SCOPED_TRACE(line.toStdString());
            const auto v = [&](int i) { return Decimal::leadingNumber(RemoveCommas(f[i].trimmed())); };
            EXPECT_EQ((v(6) - v(7)).toString(), v(8).toString());   // Gross - Dis = Net
            EXPECT_EQ((v(8) + v(9)).toString(), v(10).toString());  // Net + Tax = Total
        }
        EXPECT_EQ(seen, n);
    }
}
