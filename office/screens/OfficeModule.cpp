#include "OfficeModule.h"

#include "ContactLayouts.h"
#include "FrmContacts.h"
#include "FrmMessage.h"
#include "ScreenRegistry.h"

namespace kovra::office {

void registerScreens()
{
    registerLayouts();
    ScreenRegistry::add(QStringLiteral("FrmContacts"), [] { return new FrmContacts; });
    ScreenRegistry::add(QStringLiteral("FrmMessage"), [] { return new FrmMessage; });
}

}  // namespace kovra::office
