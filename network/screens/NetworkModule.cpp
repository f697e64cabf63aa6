/*
 * Registers the three network screens under their object names, each with a lambda that constructs
 * a new, parentless screen every time it is called.
 */
#include "NetworkModule.h"

#include "FrmKitMst.h"
#include "FrmKitPlan.h"
#include "FrmMbr.h"
#include "ScreenRegistry.h"

namespace kovra::network {

void registerScreens()
{
    ScreenRegistry::add(QStringLiteral("FrmMbr"), [] { return new FrmMbr; });
    ScreenRegistry::add(QStringLiteral("FrmKitMst"), [] { return new FrmKitMst; });
    ScreenRegistry::add(QStringLiteral("FrmKitPlan"), [] { return new FrmKitPlan; });
}

}  // namespace kovra::network
