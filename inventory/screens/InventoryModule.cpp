#include "InventoryModule.h"

#include "FrmCategories.h"
#include "FrmClientNew.h"
#include "FrmItemMaster.h"
#include "FrmSite.h"
#include "FrmSupplier.h"
#include "FrmTripReg.h"
#include "FrmVehTrip.h"
#include "FrmVehicle.h"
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
    ScreenRegistry::add(QStringLiteral("FrmVehicle"), [] { return new FrmVehicle; });
    ScreenRegistry::add(QStringLiteral("FrmVehTrip"), [] { return new FrmVehTrip; });
    ScreenRegistry::add(QStringLiteral("FrmTripReg"), [] { return new FrmTripReg; });
    registerTripRegisterLayout();
}

}  // namespace kovra::inventory
