// The books as the clerk's walk knows them (tests/support/ClerkWalk.h): each only shows.

#include "WalkDescription.h"

namespace kovra::test {
namespace {

// Registers under "books" each reporting window that the clerk's walk opens and only looks at. The
// result is kept in a namespace-scope constant, so the call runs while the test program starts up.
const bool registered = registerWalks(QStringLiteral("books"), {
    showsOnly("FrmRepDayhBook", "the day book"),
    showsOnly("FrmLedgerReport", "a ledger's postings"),
    showsOnly("FrmRepLedger", "the ledger book"),
    showsOnly("FrmRepTrialNew", "the trial balance"),
    showsOnly("FrmRepTrial", "the trial balance by groups"),
    showsOnly("FrmRepCashBook", "the cash book"),
    showsOnly("FrmRepSundryDebitors", "the debtors' list"),
    showsOnly("FrmRepSundryCreditors", "the creditors' list"),
    showsOnly("FrmRepDebiterTotal", "the debtors' totals"),
    showsOnly("FrmRepCrediterTotal", "the creditors' totals"),
    showsOnly("FrmRepWagersCrDrRpt", "the wages account"),
    showsOnly("FrmRepTrading", "the trading account"),
    showsOnly("FrmRepProfitLoss", "the profit and loss account"),
    showsOnly("FrmRepBalanceSheet", "the balance sheet"),
});

}  // namespace
}  // namespace kovra::test
