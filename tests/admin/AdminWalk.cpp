// The administration windows as the clerk's walk knows them (tests/support/ClerkWalk.h).

#include "WalkDescription.h"

namespace kovra::test {
namespace {

const bool registered = registerWalks(QStringLiteral("admin"), {
    leftOut("FrmNewCompany", "makes and drops whole databases on the server; its own tests drive it"),
    leftOut("FrmSplit", "splits the company into new databases; its own tests drive it"),
    leftOut("FrmMerge", "merges another company's database; its own tests drive it"),
    leftOut("Frmbackup", "writes backup files of the company; its own tests drive it"),
    leftOut("FrmReStore", "replaces the company from a backup file; its own tests drive it"),
    writes("FrmSetup", {"Acc_Setup", "Company_Mst", "Address_Mst"}),
    writes("FrmUser", {"Users"}),
    showsOnly("FrmUserRpt", "the users' activity"),
    writes("frmLevelSetup", {"Hd_Level", "Hd_Levels", "Form_Mst", "Mnu_Mst"}),
    writes("FrmAccSetup", {"Acc_Setup"}),
    writes("FrmGeneralSettings", {"Acc_Setup", "General_SetUp"}),
    writes("FrmAddress", {"Address_Mst"}),
    writes("FrmPrinterSetupGeneral", {"Rm_PrinterSetup"}),
    writes("FrmColorSetup", {"Color_Mst"}),
});

}  // namespace
}  // namespace kovra::test
