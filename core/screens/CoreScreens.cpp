/*
 * Registers the core screens with the screen registry by name: each factory builds a new window
 * when asked, and the viewers also register as openers.
 */
#include "CoreScreens.h"
#include "FrmGraph.h"
#include "FrmLogin.h"
#include "FrmViewGraph.h"
#include "FrmViewReport.h"
#include "ScreenRegistry.h"

namespace kovra {

void registerViewers()
{
    ScreenRegistry::addViewer(QStringLiteral("FrmViewReport"), [] { FrmViewReport::open(); });
    ScreenRegistry::addViewer(QStringLiteral("FrmViewGraph"), [] { FrmViewGraph::open(); });
}

void registerCoreScreens()
{
    ScreenRegistry::add(QStringLiteral("FrmLogin"), [] { return new FrmLogin; });
    ScreenRegistry::add(QStringLiteral("FrmGraph"), [] { return new FrmGraph; });
    ScreenRegistry::add(QStringLiteral("FrmViewGraph"), [] { return new FrmViewGraph; });
    // FrmViewGraph is thus known both as a screen and a viewer.
    registerViewers();
}

}  // namespace kovra
