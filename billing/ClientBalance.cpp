#include "ClientBalance.h"

#include "Acc.h"
#include "TextFormat.h"

namespace kovra {

QString clientBalanceText(const QString& acCode, const QDate& on)
{
    Decimal dr, cr;
    Acc::GetOpBal(acCode.trimmed(), on, on, 1, dr, cr, 0);
    const Decimal balance = dr - cr;
    if (balance > Decimal())
        return FormatAmount(balance) + QStringLiteral(" Dr.");
    return FormatAmount(balance.abs()) + QStringLiteral(" Cr.");
}

}  // namespace kovra
