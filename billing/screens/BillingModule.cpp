#include "BillingModule.h"

#include "FrmPurchase.h"
#include "FrmSales.h"
#include "ScreenRegistry.h"

namespace kovra::billing {

void registerScreens()
{
    ScreenRegistry::add(QStringLiteral("FrmSales"), [] { return new FrmSales; });
    ScreenRegistry::add(QStringLiteral("FrmPurchase"), [] { return new FrmPurchase; });
}

}  // namespace kovra::billing
