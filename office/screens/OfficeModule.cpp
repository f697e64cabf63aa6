/*
 * Registers each office screen under its name. The report layouts are registered first, then one
 * factory per screen; ScreenRegistry calls a factory to build a new window whenever that name is
 * opened.
 */
#include "OfficeModule.h"

#include "ContactLayouts.h"
#include "FrmCall.h"
#include "FrmContacts.h"
#include "FrmEMail.h"
#include "FrmMessage.h"
#include "FrmSchedule.h"
#include "ScreenRegistry.h"

namespace kovra::office {

void registerScreens()
{
    registerLayouts();
    ScreenRegistry::add(QStringLiteral("FrmContacts"), [] { return new FrmContacts; });
    ScreenRegistry::add(QStringLiteral("FrmMessage"), [] { return new FrmMessage; });
    ScreenRegistry::add(QStringLiteral("FrmEMail"), [] { return new FrmEMail; });
    ScreenRegistry::add(QStringLiteral("FrmSchedule"), [] { return new FrmSchedule; });
    // The service desk has no menu entry; its windows open by name.
    ScreenRegistry::add(QStringLiteral("FrmCall"), [] { return new FrmCall; });
    ScreenRegistry::add(QStringLiteral("frmservicerRep"), [] { return new frmservicerRep; });
}

}  // namespace kovra::office
