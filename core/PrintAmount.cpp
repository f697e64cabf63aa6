#include "PrintAmount.h"

#include "TextFormat.h"

namespace kovra {

QString PrintAmount(const QString& amountText, int width)
{
    QString t = amountText.trimmed();
    if (t.size() > width)
        t = RemoveCommas(t);
    return t.size() >= width ? t : QString(width - t.size(), u' ') + t;
}

QString PrintAmount(Decimal amount, int width) { return PrintAmount(FormatAmount(amount), width); }

}  // namespace kovra
