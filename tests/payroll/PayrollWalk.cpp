// The payroll windows as the clerk's walk knows them (tests/support/ClerkWalk.h).

#include "WalkDescription.h"

namespace kovra::test {
namespace {

const bool registered = registerWalks(QStringLiteral("payroll"), {
    writes("FrmEmpMstNew", {"Emp_Mst", "Emp_Sub", "Ac_Mst", "Ac_Sub"}),
    writes("FrmEmpGrp", {"Emp_Dsg", "Emp_Ctg", "Emp_Sec", "Emp_Site", "Emp_Desg", "EmpCategory_Mst", "Desc_Mst"}),
    writes("FrmEmpGeneralSetup", {"General_SetUp"}),
    writes("FrmAttendance", {"Attn_Trn", "Attn_Sub"}),
    writes("FrmLeave", {"Leave_Trn", "Leave_Sub"}),
    writes("FrmWorkingDay", {"WRK_DYS"}),
    writes("FrmDailyInEntry", {"IO_Trn", "IO_Sub"}),
    writes("FrmSalaryPayment", {"Pay_Trn", "Pay_Sub", "Sal_Trn", "Sal_Sub", "Trn_Mst", "Trn_Sub", "Emp_Mst"}),
    writes("FrmAdvancePayment", {"Adv_Trn", "Adv_Sub", "Trn_Mst", "Trn_Sub", "Emp_Mst"}),
    writes("FrmPaySlip", {"PaySlip_Trn", "PaySlip_Sub", "Sal_Trn", "Sal_Sub", "Trn_Mst", "Trn_Sub", "Emp_Mst"}),
    writes("FrmQtn", {"Qtn_Trn"}),
    writes("FrmIncomeTaxSlab", {"Inc_Slab"}),
    showsOnly("FrmPayRegisterRpt", "the pay register"),
    showsOnly("FrmSiteJobRegisterRpt", "the site job register"),
    showsOnly("FrmAttendenceRpt", "the attendance register"),
    showsOnly("FrmOverTimeRpt", "the overtime register"),
    showsOnly("FrmIncomeTaxRpt", "the income-tax statement"),
    showsOnly("FrmPfChallanRpt", "the PF challan"),
    showsOnly("FrmBonusRegisterRpt", "the bonus register"),
    showsOnly("FrmEmpListRpt", "the list of employees"),
    showsOnly("FrmAdvanceRegisterReport", "the advance register"),
    showsOnly("FrmPfReport", "the PF register"),
    showsOnly("FrmPersonalLedRpt", "an employee's ledger"),
    showsOnly("FrmSalaryPaybleRpt", "the salary payable"),
    showsOnly("FrmSalaryAdvancePenRpt", "the advances pending"),
    showsOnly("FrmSalAdvRegRpt", "the salary advance register"),
});

}  // namespace
}  // namespace kovra::test
