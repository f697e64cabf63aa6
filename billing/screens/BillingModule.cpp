#include "BillingModule.h"

#include "FrmSales.h"
#include "ScreenRegistry.h"

namespace kovra::billing {

void registerScreens()
{
    ScreenRegistry::add(QStringLiteral("FrmSales"), [] { return new FrmSales; });
}

}  // namespace kovra::billing
