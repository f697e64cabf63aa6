#include "BooksModule.h"

#include "BookLayouts.h"
#include "CashBookPrint.h"
#include "FrmRepCashBook.h"
#include "FrmRepDayhBook.h"
#include "FrmRepLedger.h"
#include "FrmRepTrialNew.h"
#include "LedgerPrint.h"
#include "LedgerReport.h"
#include "ScreenRegistry.h"

namespace kovra::books {

void registerScreens()
{
    ScreenRegistry::add(QStringLiteral("FrmRepDayhBook"), [] { return new FrmRepDayhBook; });
    ScreenRegistry::add(QStringLiteral("FrmLedgerReport"), [] { return new FrmLedgerReport; });
    ScreenRegistry::add(QStringLiteral("FrmRepLedger"), [] { return new FrmRepLedger; });
    ScreenRegistry::add(QStringLiteral("FrmRepTrialNew"), [] { return new FrmRepTrialNew; });
    ScreenRegistry::add(QStringLiteral("FrmRepCashBook"), [] { return new FrmRepCashBook; });
    registerCashBookTemplate();
    registerLayouts();
    registerLedgerLayouts();
    registerLedgerTemplate();
}

}  // namespace kovra::books
