/*
 * Makes four accounts screens reachable by name: registerScreens adds each one to ScreenRegistry
 * under its class name, with a factory that builds it.
 */
#include "AccountsModule.h"

#include "FrmAccClass.h"
#include "FrmCshEntryByPosting.h"
#include "FrmDeleteTran.h"
#include "FrmGblAdd.h"
#include "ScreenRegistry.h"

namespace kovra::accounts {

void registerScreens()
{
    // Each lambda builds a new screen every time it is called, rather than handing back a shared
    // one.
    ScreenRegistry::add(QStringLiteral("FrmAccClass"), [] { return new FrmAccClass; });
    ScreenRegistry::add(QStringLiteral("FrmGblAdd"), [] { return new FrmGblAdd; });
    ScreenRegistry::add(QStringLiteral("FrmCshEntryByPosting"), [] { return new FrmCshEntryByPosting; });
    ScreenRegistry::add(QStringLiteral("FrmDeleteTran"), [] { return new FrmDeleteTran; });
}

}  // namespace kovra::accounts
