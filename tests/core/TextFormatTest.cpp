/*
 * Pins the plain-text helpers used by printed reports: column fitting, centring and rules, Indian
 * digit grouping, amount cutting, dates, padding and quoting helpers, round-off, stripping of
 * printer codes from text and files, and amounts in Indian words. Each test is a table of inputs
 * with expected strings, so the exact blanks in the expected texts are part of what is checked.
 */
#include "AmountInWords.h"
#include "PrintFile.h"
#include "TextFormat.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kovra;

namespace {

// Dereferences the parse result without a check, so only literals that parse may be given.
Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }
QString blanks(int n) { return QString(n, u' '); }

}  // namespace

TEST(FixWidth, CutsAndPadsToTheColumn)
{
    // Text longer than the width is cut from the end in both alignments. A width of zero or less
    // gives an empty string, and short text is padded on the left when right-aligned.
    struct Case {
        QString text;
        int width;
        bool right;
        QString want;
    } cases[] = {
        {"Cash", 8, false, "Cash" + blanks(4)},
        {"Cash", 8, true, blanks(4) + "Cash"},
        {"Narration", 5, false, "Narra"},
        {"Narration", 5, true, "Narra"},  // a right-aligned column still keeps the start
        {"", 10, false, blanks(10)},
        {"", 10, true, blanks(10)},
        {"Cash", 0, false, ""},
        {"Cash", -3, true, ""},
        {"2,34,567.00", 15, true, blanks(4) + "2,34,567.00"},
        {"Cash", 132, false, "Cash" + blanks(128)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FixWidth(c.text, c.width, c.right), c.want) << c.text.toStdString() << " / " << c.width;
}

TEST(FixWidth, NeverPadsBeyond132Characters)
{
    // Padding stops at 132 characters: width 200 gives "Cash" plus 128 blanks, and 140-character
    // text is cut to its first 132.
    EXPECT_EQ(FixWidth("Cash", 200, false), "Cash" + blanks(128));
    EXPECT_EQ(FixWidth("Cash", 200, true), blanks(128) + "Cash");
    const QString long140(140, u'x');
    EXPECT_EQ(FixWidth(long140, 200), long140.left(132));
    EXPECT_EQ(FixWidth(long140, 132, true), long140.left(132));
}

TEST(CenterText, HalfOfAnOddRoomGoesToTheEvenNeighbour)
{
    // Room is 80 minus the length, halved and rounded to the even neighbour: 67/2 = 33.5 becomes
    // 34 and 65/2 = 32.5 becomes 32. Only the left side is padded, and text as wide as the line or
    // wider comes back unchanged.
    EXPECT_EQ(CenterText(QString(13, u'a'), 80), blanks(34) + QString(13, u'a'));  // 33.5 -> 34
    EXPECT_EQ(CenterText(QString(15, u'a'), 80), blanks(32) + QString(15, u'a'));  // 32.5 -> 32
    EXPECT_EQ(CenterText(QString(20, u'a'), 80), blanks(30) + QString(20, u'a'));
    EXPECT_EQ(CenterText(QString(90, u'a'), 80), QString(90, u'a'));
    EXPECT_EQ(CenterText(QString(80, u'a'), 80), QString(80, u'a'));
}

TEST(DashLine, RulesOfTheRequestedWidth)
{
    EXPECT_EQ(DashLine("-", 80), QString(80, u'-'));
    EXPECT_EQ(DashLine("-", 0), "");
    EXPECT_EQ(DashLine("-", -5), "");
    // Widths up to 150 come from a ready rule of dashes whatever character is asked for; only
    // beyond that is the given character repeated.
    EXPECT_EQ(DashLine("=", 150), QString(150, u'-'));  // the ready rule is dashes
    EXPECT_EQ(DashLine("=", 151), QString(151, u'='));
}

TEST(IndianGrouping, GroupsInLakhsAndCrores)
{
    // The last three digits form one group, then pairs; above a crore the pattern starts again, so
    // 23456789023456 splits from the right as 456, 23, 90, 678, 45, 23. Signs and leading blanks
    // stay in front.
    const std::pair<const char*, const char*> cases[] = {
        {"999.00", "999.00"},
        {"1000.00", "1,000.00"},
        {"234567.00", "2,34,567.00"},
        {"2345678.91", "23,45,678.91"},
        {"234567891.00", "23,45,67,891.00"},
        {"2345678912.00", "234,56,78,912.00"},
        {"23456789023456.00", "23,45,678,90,23,456.00"},
        {"-23456.00", "-23,456.00"},
        {"-234567.00", "-2,34,567.00"},
        {"-999.00", "-999.00"},
        {"   1234.00", "   1,234.00"},
        {"0.00", "0.00"},
    };
    for (auto [in, want] : cases)
        EXPECT_EQ(IndianGrouping(in), want) << in;
    EXPECT_EQ(RemoveCommas("2,34,567.89"), "234567.89");
}

TEST(FormatAmount, CutsToPaiseWithoutRounding)
{
    // Amounts are cut toward zero at two places, never rounded: 2.679 gives 2.67 and -2.679 gives
    // -2.67. The plain column is the same amount without grouping.
    struct Case {
        const char* amount;
        const char* grouped;
        const char* plain;
    } cases[] = {
        {"0", "0.00", "0.00"},
        {"2.679", "2.67", "2.67"},
        {"-2.679", "-2.67", "-2.67"},
        {"0.004", "0.00", "0.00"},
        {"-0.004", "-0.00", "-0.00"},  // the sign stays on an amount cut to nothing
        {"2345678.999", "23,45,678.99", "2345678.99"},
        {"100000", "1,00,000.00", "100000.00"},
        {"-1234567.5", "-12,34,567.50", "-1234567.50"},
        {"99999999999.9999", "9,999,99,99,999.99", "99999999999.99"},
        {"922337203685477.5807", "922,33,720,36,85,477.58", "922337203685477.58"},  // the largest amount kept
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatAmount(dec(c.amount)), c.grouped) << c.amount;
        EXPECT_EQ(FormatAmount(dec(c.amount), true), c.plain) << c.amount;
    }
    // The text overload reads grouped text, and anything that is not a number reads as zero.
    EXPECT_EQ(FormatAmount(QStringLiteral("1,23,456.789")), "1,23,456.78");
    EXPECT_EQ(FormatAmount(QStringLiteral("abc")), "0.00");
}

TEST(FormatDateOrBlank, NullEmptyAndDates)
{
    // A null value gives a blank date mask while an empty string gives nothing; dates, ISO text
    // and date-times all print day/month/year.
    EXPECT_EQ(FormatDateOrBlank(QVariant()), "  /  /    ");
    EXPECT_EQ(FormatDateOrBlank(QVariant(QString())), "");
    EXPECT_EQ(FormatDateOrBlank(QDate(2026, 6, 5)), "05/06/2026");
    EXPECT_EQ(FormatDateOrBlank(QStringLiteral("2026-04-01")), "01/04/2026");  // as SQLite keeps a date
    EXPECT_EQ(FormatDateOrBlank(QDateTime(QDate(2026, 12, 31), QTime(10, 30))), "31/12/2026");
}

TEST(SmallFormatters, TextsForColumnsAndCodes)
{
    // RightAlignText keeps the end of a text that is too long, as FormatAmtWidth keeps the last
    // six characters of "1234.56".
    EXPECT_EQ(RightAlignText("abc", 6), "   abc");
    EXPECT_EQ(RightAlignText("abcdef", 3), "def");
    EXPECT_EQ(PadRight("", 5), "");
    EXPECT_EQ(PadRight("  abcdef ", 3), "abc" + blanks(170));
    EXPECT_EQ(FormatAmt2(dec("2.5")), "2.50");
    EXPECT_EQ(FormatAmt2(dec("2.1235")), "2.124");
    EXPECT_EQ(FormatAmt2(dec("-7")), "-7.00");
    EXPECT_EQ(FormatAmtWidth(dec("1234.567"), 6), "234.56");
    EXPECT_EQ(FormatAmtWidth(dec("5"), 10), "5.00");
    // ZeroPad pads on the left when its flag is set and on the right otherwise. ZeroPad6 trims
    // both parts, joins them, pads to six and keeps the last six.
    EXPECT_EQ(ZeroPad("42", 5, true), "00042");
    EXPECT_EQ(ZeroPad("42", 5, false), "42000");
    EXPECT_EQ(ZeroPad6(" 7 ", " A "), "00007A");
    EXPECT_EQ(ZeroPad6("1234567", ""), "234567");
    // The part after the point is read as a whole number; without a point the result is a default
    // Decimal.
    EXPECT_EQ(MinutePart("8.45"), dec("45"));
    EXPECT_EQ(MinutePart("8"), Decimal());
    EXPECT_EQ(NullToText(QVariant()), "");
    EXPECT_EQ(NullToText(QStringLiteral("  abc ")), "abc");
    EXPECT_EQ(NullToText(QVariant::fromValue(dec("12.5"))), "12.5");
    // EscapeQuotes trims and doubles each quote, while RemoveQuotes drops them.
    EXPECT_EQ(EscapeQuotes(" O'Brien's "), "O''Brien''s");
    EXPECT_EQ(RemoveQuotes("O'Brien's"), "OBriens");
    // The text is followed by one backspace per character, and the whole is repeated five times.
    EXPECT_EQ(OverstrikeText("AB"), QString("AB\b\b").repeated(5));
}

TEST(RoundOffText, AdjustsToTheNearestRupee)
{
    // The result is what must be added to reach the nearest rupee: 123.45 needs -0.45, and 123.50
    // goes up with 0.50. Input without decimals gives "0", and grouped input is read without its
    // commas.
    const std::pair<const char*, const char*> cases[] = {
        {"123", "0"},          {"123.00", "0.00"},   {"123.45", "-0.45"}, {"123.50", "0.50"},
        {"123.60", "0.40"},    {"123.999", "0.01"},  {"-123.45", "0.45"},  {"1,234.75", "0.25"},
    };
    for (auto [in, want] : cases)
        EXPECT_EQ(RoundOffText(in), want) << in;
}

TEST(PrinterCodes, StrippedFromLinesAndFiles)
{
    const QString esc(QChar(27));
    // An escape and its command letter become two blanks. Characters 15 and 12 are dropped, as are
    // '=', quotes and '_', while '-', '/' and '\' stay.
    EXPECT_EQ(StripPrinterCodes(esc + "EBold" + esc + "F"), "  Bold  ");
    EXPECT_EQ(StripPrinterCodes(QString(QChar(15)) + "Cash {1,234.00} = 'x' _" + QChar(12)), "Cash {1,234.00}  x ");
    EXPECT_EQ(StripPrinterCodes("a-b/c\\d"), "a-b/c\\d");
    // A command's parameter byte goes with it: the line feed of a letter's
    // head (ESC j 255) left a "\u00ff" on screen, double width a "1".
    EXPECT_EQ(StripPrinterCodes(esc + "j" + QChar(255) + "Dear Sir"), "  Dear Sir");
    // Double width takes its "1" or "0" with it, leaving two blanks for three characters.
    EXPECT_EQ(StripPrinterCodes(esc + "W1" + "NAME" + esc + "W0"), "  NAME  ");
    EXPECT_EQ(StripPrinterCodes("end" + esc + "j"), "end  ") << "a code cut short at the line's end";

    QTemporaryDir dir;
    const QString src = dir.filePath("in.prn"), dst = dir.filePath("out.txt");
    QFile f(src);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\x0f" "Caf\xe9 \x1b" "E1\r\n\x0c\r\nEnd\xff\r\n");
    f.close();
    // The copy keeps Latin-1 bytes as they are. ESC E becomes two blanks but the "1" after it
    // stays, and the form feed leaves an empty line.
    CopyWithoutPrinterCodes(src, dst);
    QFile out(dst);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), QByteArray("Caf\xe9   1\r\n\r\nEnd\xff\r\n"));  // one byte per character
    EXPECT_THROW(CopyWithoutPrinterCodes(dir.filePath("missing.prn"), dst), std::runtime_error);
}

TEST(AmountInWords, IndianWordsWithTheirBlanks)
{
    // Several words end in a blank that stays when nothing follows, so "Ten" has two blanks before
    // "Rupees". The spellings are compared exactly.
    const std::pair<const char*, const char*> cases[] = {
        {"0", "Zero Rupees Only."},
        {"5", "Five Rupees Only."},
        {"10", "Ten  Rupees Only."},
        {"11", "Elevan  Rupees Only."},
        {"20", "Twenty  Rupees Only."},
        {"45", "Fourty Five Rupees Only."},
        {"105", "One Hundred Five  Rupees Only."},
        {"100", "One Hundred  Rupees Only."},
        {"112", "One Hundred Tweleve  Rupees Only."},
        {"1005", "One  Thousand Five  Rupees Only."},
        {"2011", "Two  Thousand Elevan  Rupees Only."},
        {"12045.67", "Tweleve  Thousand Fourty Five Rupees and Sixty Seven Paise Only."},
        {"100000", "One  Lakh  Rupees Only."},
        {"100005", "One  Lakh Five  Rupees Only."},
        {"2345678.90", "Twenty Three Lakh Fourty Five Thousand Six Hundred Seventy Eight Rupees and Ninety  Paise Only."},
        {"10000000", "One  Crore  Rupees Only."},
        {"234567891.05",
         "Twenty Three Crore Fourty Five Lakh Sixty Seven Thousand Eight Hundred Ninety One Rupees and Five Paise Only."},
        {"999999999.99",
         "Ninety Nine Crore Ninety Nine Lakh Ninety Nine Thousand Nine Hundred Ninety Nine Rupees and Ninety Nine Paise Only."},
        {"0.50", "Zero Rupees and Fifty  Paise Only."},
        {"0.05", "Zero Rupees and Five Paise Only."},
        {"0.29", "Zero Rupees and Twenty Nine Paise Only."},
        {"0.10", "Zero Rupees and Ten  Paise Only."},
        {"7.999", "Eight Rupees Only."},          // brought to paise first, to the nearest
        {"7.995", "Eight Rupees Only."},
        {"7.994", "Seven Rupees and Ninety Nine Paise Only."},
        {"1000000000", " Rupees Only."},          // 100 crore and more: no number words
        {"1234567890.12", " Rupees and Tweleve  Paise Only."},
        {"-5", "Minus Five Rupees Only."},
    };
    // The amount is first brought to the nearest paise, so 7.995 becomes 8.00 while 7.994 stays
    // 7.99. From 100 crore up the rupee words are left out but paise are still spelt, and
    // negatives begin with "Minus".
    for (auto [amount, want] : cases)
        EXPECT_EQ(AmountInWords(dec(amount)), QString::fromLatin1(want)) << amount;
}

TEST(AmountInWords, PiecesEndInABlankWhenNothingFollows)
{
    // NumWord returns a bare word, while TensInWords and the larger pieces end in a blank. A tens
    // piece inside a larger one keeps its own blank, giving "Twenty  Thousand ".
    EXPECT_EQ(NumWord(7), "Seven");
    EXPECT_EQ(TensInWords(7), "Seven ");
    EXPECT_EQ(TensInWords(19), "Nineteen ");
    EXPECT_EQ(TensInWords(40), "Fourty ");
    EXPECT_EQ(HundredsInWords(300), "Three Hundred ");
    EXPECT_EQ(ThousandsInWords(20000), "Twenty  Thousand ");
    EXPECT_EQ(LakhsInWords(1000000), "Ten  Lakh ");
    EXPECT_EQ(CroresInWords(990000000), "Ninety Nine Crore ");
}
