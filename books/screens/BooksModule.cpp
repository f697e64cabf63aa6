#include "BooksModule.h"

#include "BookLayouts.h"
#include "FrmRepDayhBook.h"
#include "ScreenRegistry.h"

namespace kovra::books {

void registerScreens()
{
    ScreenRegistry::add(QStringLiteral("FrmRepDayhBook"), [] { return new FrmRepDayhBook; });
    ScreenRegistry::add(QStringLiteral("FrmLedgerReport"), [] { return new FrmLedgerReport; });
    registerLayouts();
}

}  // namespace kovra::books
