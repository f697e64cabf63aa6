/*
 * Maps each accounts screen's name to a factory that builds that screen with new and no parent, by
 * handing fourteen name and factory pairs to ScreenRegistry::add. Nothing is built at
 * registration: a screen exists only once its factory is called through the registry, so
 * registerScreens has to run before any of these names is looked up.
 */
#include "AccountsModule.h"

#include "FrmAccClass.h"
#include "FrmContra.h"
#include "FrmJournal.h"
#include "FrmJournalNew.h"
#include "FrmAccHead.h"
#include "FrmAccHeadMerging.h"
#include "FrmBank.h"
#include "FrmBankBranch.h"
#include "FrmClsStkAcc.h"
#include "FrmBankRecAndPmt.h"
#include "FrmRecAndPmt.h"
#include "FrmCshEntryByPosting.h"
#include "FrmDeleteTran.h"
#include "FrmGblAdd.h"
#include "ScreenRegistry.h"

namespace kovra::accounts {

// Each key is spelled as its class is named, and FrmAccClass also sets that same string as its
// objectName, so the name it is opened by is the name it carries.
void registerScreens()
{
    ScreenRegistry::add(QStringLiteral("FrmAccClass"), [] { return new FrmAccClass; });
    ScreenRegistry::add(QStringLiteral("FrmGblAdd"), [] { return new FrmGblAdd; });
    ScreenRegistry::add(QStringLiteral("FrmCshEntryByPosting"), [] { return new FrmCshEntryByPosting; });
    ScreenRegistry::add(QStringLiteral("FrmDeleteTran"), [] { return new FrmDeleteTran; });
    ScreenRegistry::add(QStringLiteral("FrmJournalNew"), [] { return new FrmJournalNew; });
    ScreenRegistry::add(QStringLiteral("FrmJournal"), [] { return new FrmJournal; });
    ScreenRegistry::add(QStringLiteral("FrmContra"), [] { return new FrmContra; });
    ScreenRegistry::add(QStringLiteral("FrmAccHead"), [] { return new FrmAccHead; });
    ScreenRegistry::add(QStringLiteral("FrmAccHeadMerging"), [] { return new FrmAccHeadMerging; });
    ScreenRegistry::add(QStringLiteral("FrmBank"), [] { return new FrmBank; });
    ScreenRegistry::add(QStringLiteral("FrmBankBranch"), [] { return new FrmBankBranch; });
    ScreenRegistry::add(QStringLiteral("FrmClsStkAcc"), [] { return new FrmClsStkAcc; });
    ScreenRegistry::add(QStringLiteral("FrmRecAndPmt"), [] { return new FrmRecAndPmt; });
    ScreenRegistry::add(QStringLiteral("FrmBankRecAndPmt"), [] { return new FrmBankRecAndPmt; });
}

}  // namespace kovra::accounts
