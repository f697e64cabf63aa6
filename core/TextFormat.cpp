/*
 * Text helpers for fixed-width reports, bills and print files: columns cut and padded, headings
 * centred, amounts and quantities formatted in Indian digit groups, and dot-matrix escape codes
 * stripped. Each function works only on its arguments, except CopyWithoutPrinterCodes, which reads
 * one print file and writes another.
 */
#include "TextFormat.h"
#include "DataAccess.h"
#include "Database.h"
#include "FigureCap.h"
#include "PrintAmount.h"
#include "PrintFile.h"

#include <algorithm>

namespace kovra {

// Width <= 0 gives an empty text. A longer text keeps its leftmost characters. The 132-character
// cap applies to padding as well as cutting.
QString FixWidth(const QString& text, int width, bool rightAlign)
{
    if (width <= 0)
        return {};
    // Nothing comes back wider than the widest column, cut or padded.
    width = qMin(width, FixWidthLimit);
    if (text.size() >= width)
        return text.left(width);
    const QString blanks(width - text.size(), u' ');
    return rightAlign ? blanks + text : text + blanks;
}

QString CenterText(const QString& text, int width)
{
    const int room = width - int(text.size());
    if (room <= 0)
        return text;
    // Half of an odd room goes to the even neighbour: 67 -> 34, 65 -> 32.
    int blanks = room / 2;
    if (room % 2 != 0 && blanks % 2 != 0)
        ++blanks;
    return QString(blanks, u' ') + text;
}

QString DashLine(const QString& character, int width)
{
    if (width <= 0)
        return {};
    // Up to 150 characters the rule is always dashes, whatever `character` holds. Only a wider
    // rule uses `character`, and an empty one falls back to '-'.
    if (width <= 150)
        return QString(width, u'-');
    const QChar c = character.isEmpty() ? QChar(u'-') : character.at(0);
    return QString(width, c);
}

QString RemoveCommas(const QString& text)
{
    QString out = text;
    out.remove(u',');
    return out;
}

QString IndianGrouping(const QString& text)
{
    if (text.size() < 3)
        return text;
    // Positions count from the units digit (1) leftwards; a comma follows the
    // 4th, 6th, 8th, 11th and 13th position where it holds a digit. The text
    // is built backwards in one buffer and turned round: a register prints
    // every figure through here, and a string grown at its front for each
    // digit cost an allocation a digit.
    QString out;
    out.reserve(text.size() + 5);
    int pos = 0;
    for (qsizetype i = text.size() - 4; i >= 0; --i) {
        ++pos;
        const QChar c = text.at(i);
        // No comma is put after a blank or a minus sign, so a short or negative figure such as "
        // -345678.00" does not come out as "-,3,45,678.00".
        if ((pos == 4 || pos == 6 || pos == 8 || pos == 11 || pos == 13) && c != u' ' && c != u'-')
            out.append(u',');
        out.append(c);
    }
    std::reverse(out.begin(), out.end());
    // The last three characters (".dd") were never in the loop, and are joined on unchanged after
    // the buffer is turned round.
    out.append(QStringView(text).right(3));
    return out;
}

QString FormatAmount(Decimal amount, bool plain)
{
    return FormatAmountChars(amount, plain).view().toString();
}

QString FormatAmount(const QString& text, bool plain)
{
    return FormatAmount(ValD(text), plain);
}

int SerialWidth(qint64 last, int width)
{
    // A negative `last` counts as 0. For example, last 12345 in a column of width 4 gives 5.
    return qMax(width, int(QString::number(qMax<qint64>(last, 0)).size()));
}

QString FormatQuantity(Decimal qty)
{
    const Decimal q = qty.cut(QuantityPlaces);
    // Only a quantity with no third decimal goes through FormatAmount and gets digit groups: 2.550
    // shows "2.55", but 2.555 shows "2.555" with no grouping.
    return q == q.cut(2) ? FormatAmount(q) : q.toString(QuantityPlaces);
}

QString FormatDateOrBlank(const QVariant& value)
{
    // An invalid or null value gives the blank date mask. An empty string gives "". A value that
    // does not read as a date is returned as its own text.
    if (!value.isValid() || value.isNull())
        return QStringLiteral("  /  /    ");
    const int type = value.metaType().id();
    if (type == QMetaType::QString && value.toString().isEmpty())
        return {};
    const QDate d = toDate(value);
    if (!d.isValid())
        return value.toString();
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

QString RightAlignText(const QString& text, int width)
{
    if (width <= 0)
        return {};
    // The text is padded on the left with 124 blanks and then its last `width` characters are
    // kept, so a text longer than `width` loses its leading characters.
    return (QString(124, u' ') + text).right(width);
}

QString PadRight(const QString& text, int width)
{
    if (text.isEmpty())
        return {};
    return text.trimmed().left(qMax(width, 0)) + QString(170, u' ');
}

QString FormatAmt2(Decimal amount)
{
    // Rounded half up to three decimals, the fourth decimal is 0. So the raw ten-thousandths end
    // in 00 exactly when the third decimal is 0. For example, 1.2345 -> 1.235 gives "1.235", and
    // 1.2 gives "1.20".
    const Decimal r = amount.round(3, Rounding::HalfUp);
    const bool third = r.raw() % 100 != 0;  // a third decimal that is not 0
    return r.toString(third ? 3 : 2);
}

QString FormatAmtWidth(Decimal amount, int width)
{
    if (width <= 0)
        return {};
    QString s = FormatAmt2(amount) + QString(58, u' ');
    const qsizetype point = s.indexOf(u'.');
    // Cutting two characters past the point drops any third decimal, cut and not rounded, along
    // with the blanks added above. right(width) then keeps the last `width` characters, dropping
    // leading digits when the figure is wider.
    if (point >= 0)
        s = s.left(point + 3);
    return s.right(width);
}

QString ZeroPad(const QString& number, int width, bool leadingZeros)
{
    if (width <= 0)
        return {};
    const QString zeros(14, u'0');
    // At most 14 zeros are added. For example, ("42", 5, true) gives "00042" and ("42", 5, false)
    // gives "42000".
    return leadingZeros ? (zeros + number).right(width) : (number + zeros).left(width);
}

QString ZeroPad6(const QString& number, const QString& suffix)
{
    // Both parts are trimmed and the last six characters are kept: ("12", "A") gives "00012A".
    return (QStringLiteral("000000") + number.trimmed() + suffix.trimmed()).right(6);
}

Decimal MinutePart(const QString& text)
{
    if (!text.contains(u'.'))
        return {};
    // The number is read from the last two characters after a point, so "10.30" gives 30. A text
    // without a point gives 0.
    return Decimal::leadingNumber(text.right(2));
}

QString NullToText(const QVariant& value)
{
    const QVariant v = NullToStr(value);
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>().toString();
    return v.toString();
}

QString RoundOffText(const QString& text)
{
    if (!text.contains(u'.'))
        return QStringLiteral("0");
    const Decimal amount = ValD(text).cut(2);
    // The paise are taken from the absolute amount. For -123.45 they are 0.45, giving -0.45, which
    // the sign step below turns into +0.45 to reach -123.00. Exactly half (0.50) moves up to the
    // next rupee.
    const Decimal paise = Decimal::fromRaw(amount.abs().raw() % Decimal::One);
    if (paise.isZero())
        return QStringLiteral("0.00");
    const Decimal half = Decimal::fromRaw(Decimal::One / 2);
    Decimal adjust = paise < half ? -paise : Decimal(1) - paise;
    // A negative amount moves the other way to reach its nearest rupee.
    if (amount.isNegative())
        adjust = -adjust;
    return FormatAmount(adjust);
}

QString EscapeQuotes(const QString& text)
{
    QString out = text.trimmed();
    // Single quotes are doubled so the trimmed text can stand inside an SQL string literal.
    out.replace(u'\'', QStringLiteral("''"));
    return out;
}

QString RemoveQuotes(const QString& text)
{
    QString out = text;
    out.remove(u'\'');
    return out;
}

QString OverstrikeText(const QString& text)
{
    // Each pass writes the text and then backspaces (character 8) over it, so the printer strikes
    // the same characters five times.
    return (text + QString(text.size(), QChar(8))).repeated(5);
}

qsizetype PrinterCodeLength(const QString& line, qsizetype at)
{
    // ESC/P commands followed by one parameter byte.
    static const QString withParameter = QStringLiteral("!-3ACJNQSUWaejklprtwx ");
    const qsizetype n = at + 1 < line.size() && withParameter.contains(line.at(at + 1)) ? 3 : 2;
    // An escape at the very end of the line gives length 1, and one with only its command letter
    // left gives 2.
    return qMin(n, line.size() - at);
}

QString StripPrinterCodes(const QString& line)
{
    static const QString kept = QStringLiteral("{}[]<>?/,.;:!@#$%^&*()-/\\");
    QString out;
    out.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c.unicode() == 27) {
            out += QStringLiteral("  ");
            // The loop's own ++i steps past the last character of the code.
            i += PrinterCodeLength(line, i) - 1;
            continue;
        }
        // Any other character, such as a quote, '=', '+' or a control character, is dropped.
        if (c.isLetterOrNumber() || c == u' ' || kept.contains(c))
            out += c;
    }
    return out;
}

void CopyWithoutPrinterCodes(const QString& sourcePath, const QString& targetPath)
{
    const QStringList lines = readPrintLines(sourcePath);
    PrintFileWriter out(targetPath);
    for (const QString& l : lines)
        out.writeLine(StripPrinterCodes(l));
    out.commit();
}

}  // namespace kovra
