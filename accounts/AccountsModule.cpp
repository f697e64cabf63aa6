#include "AccountsModule.h"

#include "FrmAccClass.h"
#include "ScreenRegistry.h"

namespace kovra::accounts {

void registerScreens()
{
    ScreenRegistry::add(QStringLiteral("FrmAccClass"), [] { return new FrmAccClass; });
}

}  // namespace kovra::accounts
