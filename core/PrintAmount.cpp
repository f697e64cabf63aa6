#include "PrintAmount.h"

#include "TextFormat.h"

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

QString PrintAmount(const QString& amountText, int width) { return aligned(amountText, width, 0); }

QString PrintAmount(Decimal amount, int width) { return PrintAmount(FormatAmount(amount), width); }

QString PrintFigure(const QString& amountText, int width) { return aligned(amountText, width, 1); }

QString PrintFigure(Decimal amount, int width) { return PrintFigure(FormatAmount(amount), width); }

}  // namespace kovra
