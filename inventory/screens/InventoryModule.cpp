#include "InventoryModule.h"

#include "FrmCategories.h"
#include "FrmClientNew.h"
#include "FrmItemMaster.h"
#include "FrmSite.h"
#include "FrmSupplier.h"
#include "ScreenRegistry.h"
#include "TripSheet.h"

namespace kovra::inventory {

void registerScreens()
{
    ScreenRegistry::add(QStringLiteral("FrmItemMaster"), [] { return new FrmItemMaster; });
    ScreenRegistry::add(QStringLiteral("FrmCategories"), [] { return new FrmCategories; });
    ScreenRegistry::add(QStringLiteral("FrmSupplier"), [] { return new FrmSupplier; });
    ScreenRegistry::add(QStringLiteral("FrmClientNew"), [] { return new FrmClientNew; });
    ScreenRegistry::add(QStringLiteral("FrmSite"), [] { return new FrmSite; });
    registerTripRegisterLayout();
}

}  // namespace kovra::inventory
