/*
 * Registers every subsystem's screens by calling each module's registration routine in turn: the
 * core and shell screens first, the subsystems from accounts to office, then the shared routines.
 */
#include "ProgramScreens.h"

#include "AccountsModule.h"
#include "AdminModule.h"
#include "BillingModule.h"
#include "BooksModule.h"
#include "CoreScreens.h"
#include "FrmMdi.h"
#include "InventoryModule.h"
#include "NetworkModule.h"
#include "OfficeModule.h"
#include "PayrollModule.h"
#include "SharedRoutines.h"

namespace kovra {

void registerProgramScreens()
{
    registerCoreScreens();
    registerShellScreens();
    accounts::registerScreens();
    inventory::registerScreens();
    books::registerScreens();
    billing::registerScreens();
    network::registerScreens();
    admin::registerScreens();
    payroll::registerScreens();
    office::registerScreens();
    registerSharedRoutines();
}

}  // namespace kovra
