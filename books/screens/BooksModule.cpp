/*
 * Registers each book and statement window with ScreenRegistry under a name, then has the print
 * layouts and templates register themselves. Each factory lambda builds a new window whenever the
 * registry calls it, so no window is built during registration.
 */
#include "BooksModule.h"

#include "BookLayouts.h"
#include "CashBookPrint.h"
#include "FrmRepBalanceList.h"
#include "FrmRepCashBook.h"
#include "FrmFinalStatement.h"
#include "FrmRepDayhBook.h"
#include "FrmRepLedger.h"
#include "FrmRepSundryLedger.h"
#include "FrmRepTrial.h"
#include "FrmRepTrialNew.h"
#include "LedgerPrint.h"
#include "LedgerReport.h"
#include "ScreenRegistry.h"
#include "StatementReports.h"

namespace kovra::books {

void registerScreens()
{
    ScreenRegistry::add(QStringLiteral("FrmRepDayhBook"), [] { return new FrmRepDayhBook; });
    ScreenRegistry::add(QStringLiteral("FrmLedgerReport"), [] { return new FrmLedgerReport; });
    ScreenRegistry::add(QStringLiteral("FrmRepLedger"), [] { return new FrmRepLedger; });
    ScreenRegistry::add(QStringLiteral("FrmRepTrialNew"), [] { return new FrmRepTrialNew; });
    ScreenRegistry::add(QStringLiteral("FrmRepCashBook"), [] { return new FrmRepCashBook; });
    // Opened by name only: no menu item shows them.
    ScreenRegistry::add(QStringLiteral("FrmRepSundryDebitors"), [] { return new FrmRepSundryDebitors; });
    ScreenRegistry::add(QStringLiteral("FrmRepSundryCreditors"), [] { return new FrmRepSundryCreditors; });
    ScreenRegistry::add(QStringLiteral("FrmRepDebiterTotal"), [] { return new FrmRepDebiterTotal; });
    ScreenRegistry::add(QStringLiteral("FrmRepCrediterTotal"), [] { return new FrmRepCrediterTotal; });
    // The keys are looked up as spelled, so changing one breaks any caller that asks for the old
    // spelling.
    ScreenRegistry::add(QStringLiteral("FrmRepWagersCrDrRpt"), [] { return new FrmRepWagersCrDrRpt; });
    ScreenRegistry::add(QStringLiteral("FrmRepTrading"), [] { return new FrmRepTrading; });
    ScreenRegistry::add(QStringLiteral("FrmRepProfitLoss"), [] { return new FrmRepProfitLoss; });
    ScreenRegistry::add(QStringLiteral("FrmRepBalanceSheet"), [] { return new FrmRepBalanceSheet; });
    ScreenRegistry::add(QStringLiteral("FrmRepTrial"), [] { return new FrmRepTrial; });
    // These calls register printed layouts and templates rather than windows, each through its own
    // function from the headers included above.
    registerCashBookTemplate();
    registerLayouts();
    registerLedgerLayouts();
    registerStatementLayouts();
    registerLedgerTemplate();
}

}  // namespace kovra::books
