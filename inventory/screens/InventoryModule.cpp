/*
 * Binds each inventory window's name to a factory that builds a new, parentless instance of that
 * window, so menus and other screens can open any of them by name through the screen registry.
 * Nothing is built here: every lambda runs only when the registry is asked for its name, and each
 * call makes a fresh window. The trip register layout is registered after all the screen names.
 */
#include "InventoryModule.h"

#include "FrmCategories.h"
#include "FrmClientAccStatement.h"
#include "FrmClientNew.h"
#include "FrmIssue.h"
#include "FrmItemMaster.h"
#include "FrmSalesPurchase.h"
#include "FrmSite.h"
#include "FrmStockRegister.h"
#include "FrmSupplier.h"
#include "FrmTradeRegisters.h"
#include "FrmTripReg.h"
#include "FrmVehTrip.h"
#include "FrmVehicle.h"
#include "ScreenRegistry.h"
#include "TripSheet.h"

namespace kovra::inventory {

void registerScreens()
{
    // Each name is the key the registry looks up, so a caller must use exactly this spelling.
    // Adding a name that is already present leaves the outcome to ScreenRegistry::add.
    ScreenRegistry::add(QStringLiteral("FrmItemMaster"), [] { return new FrmItemMaster; });
    ScreenRegistry::add(QStringLiteral("FrmCategories"), [] { return new FrmCategories; });
    ScreenRegistry::add(QStringLiteral("FrmSupplier"), [] { return new FrmSupplier; });
    ScreenRegistry::add(QStringLiteral("FrmClientNew"), [] { return new FrmClientNew; });
    ScreenRegistry::add(QStringLiteral("FrmSite"), [] { return new FrmSite; });
    ScreenRegistry::add(QStringLiteral("FrmVehicle"), [] { return new FrmVehicle; });
    ScreenRegistry::add(QStringLiteral("FrmVehTrip"), [] { return new FrmVehTrip; });
    ScreenRegistry::add(QStringLiteral("FrmTripReg"), [] { return new FrmTripReg; });
    // The trade registers: no menu opens them; the screen registry does, by name.
    ScreenRegistry::add(QStringLiteral("FrmSalesReport"), [] { return new FrmSalesReport; });
    ScreenRegistry::add(QStringLiteral("FrmSalesReportItemWise"), [] { return new FrmSalesReportItemWise; });
    ScreenRegistry::add(QStringLiteral("FrmSaleGP"), [] { return new FrmSaleGP; });
    ScreenRegistry::add(QStringLiteral("FrmPurchaseReport"), [] { return new FrmPurchaseReport; });
    ScreenRegistry::add(QStringLiteral("FrmPurchaseReportItenWise"), [] { return new FrmPurchaseReportItenWise; });
    ScreenRegistry::add(QStringLiteral("FrmDamageReportItemWise"), [] { return new FrmDamageReportItemWise; });
    ScreenRegistry::add(QStringLiteral("FrmClientAccStatement"), [] { return new FrmClientAccStatement; });
    // No menu opens the note screens; they are reached by name.
    ScreenRegistry::add(QStringLiteral("FrmIssue"), [] { return new FrmIssue; });
    // The return note screen is registered beside the issue screen and is reached the same way, by
    // name only.
    ScreenRegistry::add(QStringLiteral("FrmReturn"), [] { return new FrmReturn; });
    ScreenRegistry::add(QStringLiteral("FrmSalesAndPurchaseComparison"), [] { return new FrmSalesAndPurchaseComparison; });
    ScreenRegistry::add(QStringLiteral("FrmSalesAndPurchaseSummary"), [] { return new FrmSalesAndPurchaseSummary; });
    ScreenRegistry::add(QStringLiteral("FrmStockRegister"), [] { return new FrmStockRegister; });
    // Called last, once every screen name above is in the registry.
    registerTripRegisterLayout();
}

}  // namespace kovra::inventory
