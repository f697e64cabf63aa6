#include "ClientBalance.h"

#include "Acc.h"
#include "TextFormat.h"

namespace kovra {

QString clientBalanceText(const QString& acCode, const QDate& on)
{
    Decimal dr, cr;
    {
        // A site chosen on another screen never filters the client's balance.
        const ScopedSiteChoice allSites(0);
        Acc::GetOpBal(acCode.trimmed(), on, on, 1, dr, cr);
    }
    const Decimal balance = dr - cr;
    if (balance > Decimal())
        return FormatAmount(balance) + QStringLiteral(" Dr.");
    return FormatAmount(balance.abs()) + QStringLiteral(" Cr.");
}

}  // namespace kovra
