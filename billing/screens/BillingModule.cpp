#include "BillingModule.h"

#include "FrmDamage.h"
#include "FrmPurchase.h"
#include "FrmBillPreview.h"
#include "FrmSales.h"
#include "SalesBillLayouts.h"
#include "ScreenRegistry.h"

namespace kovra::billing {

void registerScreens()
{
    ScreenRegistry::add(QStringLiteral("FrmSales"), [] { return new FrmSales; });
    ScreenRegistry::add(QStringLiteral("FrmPurchase"), [] { return new FrmPurchase; });
    // No menu item opens the damage entry window; it is opened by name.
    ScreenRegistry::add(QStringLiteral("FrmDamage"), [] { return new FrmDamage; });
    // The bill registers: opened by name only, no menu item leads to them.
    ScreenRegistry::add(QStringLiteral("frmBillPreviewSalesBill"),
                        [] { return new FrmBillPreview(BillRegisterKind::Sales); });
    ScreenRegistry::add(QStringLiteral("frmBillPreviewPurchaseBill"),
                        [] { return new FrmBillPreview(BillRegisterKind::Purchase); });
    sales::registerSalesBillLayouts();
}

}  // namespace kovra::billing
