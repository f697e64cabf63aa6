#include "PayrollModule.h"

#include "FrmEmpGeneralSetup.h"
#include "FrmEmpGrp.h"
#include "FrmEmpMstNew.h"
#include "ScreenRegistry.h"

namespace kovra::payroll {

void registerScreens()
{
    ScreenRegistry::add(QStringLiteral("FrmEmpMstNew"), [] { return new FrmEmpMstNew; });
    ScreenRegistry::add(QStringLiteral("FrmEmpGrp"), [] { return new FrmEmpGrp; });
    ScreenRegistry::add(QStringLiteral("FrmEmpGeneralSetup"), [] { return new FrmEmpGeneralSetup; });
}

}  // namespace kovra::payroll
