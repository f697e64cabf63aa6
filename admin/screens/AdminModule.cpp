/*
 * Registers each administration screen under the name the menus and the quick panel use. Each name
 * maps to a factory that makes a new screen with new every time it is called. Backup and restore
 * share the Frmbackup class, told apart by the face passed to it. The names are kept exactly as
 * written here, including the lowercase ones such as "Frmbackup" and "frmLevelSetup".
 */
#include "AdminModule.h"

#include "FrmAccSetup.h"
#include "FrmAddress.h"
#include "FrmColorSetup.h"
#include "FrmMerge.h"
#include "FrmSetup.h"
#include "FrmUser.h"
#include "FrmUserRpt.h"
#include "Frmbackup.h"
#include "FrmNewCompany.h"
#include "FrmPrinterSetupGeneral.h"
#include "FrmSplit.h"
#include "ScreenRegistry.h"
#include "frmLevelSetup.h"

namespace kovra::admin {

void registerScreens()
{
    ScreenRegistry::add(QStringLiteral("FrmNewCompany"), [] { return new FrmNewCompany; });
    ScreenRegistry::add(QStringLiteral("FrmSplit"), [] { return new FrmSplit; });
    ScreenRegistry::add(QStringLiteral("FrmMerge"), [] { return new FrmMerge; });
    ScreenRegistry::add(QStringLiteral("Frmbackup"), [] { return new Frmbackup(BackupFace::Backup); });
    // Same class as the backup screen above, opened with its restore face.
    ScreenRegistry::add(QStringLiteral("FrmReStore"), [] { return new Frmbackup(BackupFace::Restore); });
    ScreenRegistry::add(QStringLiteral("FrmSetup"), [] { return new FrmSetup; });
    ScreenRegistry::add(QStringLiteral("FrmUser"), [] { return new FrmUser; });
    ScreenRegistry::add(QStringLiteral("FrmUserRpt"), [] { return new FrmUserRpt; });
    ScreenRegistry::add(QStringLiteral("frmLevelSetup"), [] { return new frmLevelSetup; });
    ScreenRegistry::add(QStringLiteral("FrmAccSetup"), [] { return new FrmAccSetup; });
    ScreenRegistry::add(QStringLiteral("FrmGeneralSettings"), [] { return new FrmGeneralSettings; });
    ScreenRegistry::add(QStringLiteral("FrmAddress"), [] { return new FrmAddress; });
    ScreenRegistry::add(QStringLiteral("FrmPrinterSetupGeneral"), [] { return new FrmPrinterSetupGeneral; });
    ScreenRegistry::add(QStringLiteral("FrmColorSetup"), [] { return new FrmColorSetup; });
}

}  // namespace kovra::admin
