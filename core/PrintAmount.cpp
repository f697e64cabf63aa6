#include "PrintAmount.h"

#include "TextFormat.h"

#include <algorithm>

namespace kovra {

namespace {

// Right-aligned in `width`, without commas when the grouped text would leave
// fewer than `gap` blanks; whole (after `gap` blanks) when still too long.
QString aligned(const QString& amountText, int width, int gap)
{
    QString t = amountText.trimmed();
    if (t.isEmpty())
        return QString(qMax(width, 0), u' ');
    if (t.size() + gap > width)
        t = RemoveCommas(t);
    return t.size() + gap > width ? QString(gap, u' ') + t : QString(width - t.size(), u' ') + t;
}

}  // namespace

AmountChars FormatAmountChars(Decimal amount, bool plain)
{
    // IndianGrouping's text of "[-]units.dd": the amount cut toward zero to
    // paise, its sign kept when it cuts to nothing, written straight into
    // the characters.
    const std::int64_t raw = amount.raw();
    const unsigned long long magnitude = raw < 0 ? 0ULL - static_cast<unsigned long long>(raw)
                                                 : static_cast<unsigned long long>(raw);
    unsigned long long units = magnitude / Decimal::One;
    const unsigned paise = unsigned(magnitude % Decimal::One / 100);
    // Built from the right end of a scratch buffer.
    char16_t scratch[32];
    int at = 32;
    scratch[--at] = char16_t(u'0' + paise % 10);
    scratch[--at] = char16_t(u'0' + paise / 10);
    scratch[--at] = u'.';
    int pos = 0;
    do {
        ++pos;
        if (!plain && (pos == 4 || pos == 6 || pos == 8 || pos == 11 || pos == 13))
            scratch[--at] = u',';
        scratch[--at] = char16_t(u'0' + units % 10);
        units /= 10;
    } while (units != 0);
    if (raw < 0)
        scratch[--at] = u'-';
    AmountChars out;
    out.size = 32 - at;
    std::copy(scratch + at, scratch + 32, out.chars);
    return out;
}

QString PrintAmount(const QString& amountText, int width) { return aligned(amountText, width, 0); }

QString PrintAmount(Decimal amount, int width) { return PrintAmount(FormatAmount(amount), width); }

QString PrintFigure(const QString& amountText, int width) { return aligned(amountText, width, 1); }

QString PrintFigure(Decimal amount, int width)
{
    QString out;
    AppendFigure(out, amount, width);
    return out;
}

void AppendFigure(QString& line, Decimal amount, int width)
{
    // As aligned() with a gap of one, on the grouped text's characters.
    constexpr int gap = 1;
    AmountChars text = FormatAmountChars(amount);
    if (text.size + gap > width)
        text = FormatAmountChars(amount, true);
    const int blanks = text.size + gap > width ? gap : width - text.size;
    line.resize(line.size() + blanks, u' ');
    line.append(text.view());
}

}  // namespace kovra
