#include "BillingModule.h"

#include "FrmDamage.h"
#include "FrmPurchase.h"
#include "FrmSales.h"
#include "ScreenRegistry.h"

namespace kovra::billing {

void registerScreens()
{
    ScreenRegistry::add(QStringLiteral("FrmSales"), [] { return new FrmSales; });
    ScreenRegistry::add(QStringLiteral("FrmPurchase"), [] { return new FrmPurchase; });
    // No menu item opens the damage entry window; it is opened by name.
    ScreenRegistry::add(QStringLiteral("FrmDamage"), [] { return new FrmDamage; });
}

}  // namespace kovra::billing
