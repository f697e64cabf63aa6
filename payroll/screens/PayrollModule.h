#pragma once

namespace kovra::payroll {
// Registers the payroll screens (FrmEmpMstNew, FrmEmpGrp, FrmEmpGeneralSetup)
// with the screen registry.
void registerScreens();
}  // namespace kovra::payroll
