/*
 * Registers the login screen with the screen registry under its name.
 */
#include "CoreScreens.h"
#include "FrmLogin.h"
#include "ScreenRegistry.h"

namespace kovra {

void registerCoreScreens()
{
    // The factory runs on each request, so every lookup by name builds a new screen.
    ScreenRegistry::add(QStringLiteral("FrmLogin"), [] { return new FrmLogin; });
}

}  // namespace kovra
