#include "PayrollModule.h"

#include "FrmAdvancePayment.h"
#include "FrmAttendance.h"
#include "FrmDailyInEntry.h"
#include "FrmEmpGeneralSetup.h"
#include "FrmEmpGrp.h"
#include "FrmEmpMstNew.h"
#include "FrmLeave.h"
#include "FrmSalaryPayment.h"
#include "FrmPayRegisterRpt.h"
#include "FrmPaySlip.h"
#include "FrmQtn.h"
#include "FrmWorkingDay.h"
#include "FrmMdi.h"
#include "PayRegisters.h"
#include "ScreenDispatch.h"
#include "ScreenRegistry.h"

namespace kovra::payroll {

void registerScreens()
{
    ScreenRegistry::add(QStringLiteral("FrmEmpMstNew"), [] { return new FrmEmpMstNew; });
    ScreenRegistry::add(QStringLiteral("FrmEmpGrp"), [] { return new FrmEmpGrp; });
    ScreenRegistry::add(QStringLiteral("FrmEmpGeneralSetup"), [] { return new FrmEmpGeneralSetup; });
    ScreenRegistry::add(QStringLiteral("FrmAttendance"), [] { return new FrmAttendance; });
    ScreenRegistry::add(QStringLiteral("FrmLeave"), [] { return new FrmLeave; });
    ScreenRegistry::add(QStringLiteral("FrmWorkingDay"), [] { return new FrmWorkingDay; });
    ScreenRegistry::add(QStringLiteral("FrmDailyInEntry"), [] { return new FrmDailyInEntry; });
    ScreenRegistry::add(QStringLiteral("FrmSalaryPayment"), [] { return new FrmSalaryPayment; });
    ScreenRegistry::add(QStringLiteral("FrmAdvancePayment"), [] { return new FrmAdvancePayment; });
    ScreenRegistry::add(QStringLiteral("FrmPaySlip"), [] { return new FrmPaySlip; });
    ScreenRegistry::add(QStringLiteral("FrmQtn"), [] { return new FrmQtn; });
    ScreenRegistry::add(QStringLiteral("FrmPayRegisterRpt"), [] { return new FrmPayRegisterRpt; });
    ScreenRegistry::add(QStringLiteral("FrmSiteJobRegisterRpt"), [] { return new FrmSiteJobRegisterRpt; });
    registerLayouts();
}

namespace {

QWidget* openWithActivity(const QString& screen, const QString& activity)
{
    if (FrmMdi* main = FrmMdi::instance())
        return main->dispatch().open({screen, {}, activity});
    return nullptr;
}

}  // namespace

QWidget* openWorkingDayEntry() { return openWithActivity(QStringLiteral("FrmWorkingDay"), QStringLiteral("Open Working Day Entry")); }

QWidget* openPaySlipEntry() { return openWithActivity(QStringLiteral("FrmPaySlip"), QStringLiteral("Open Pay Slip Entry")); }

QWidget* openMusterRollEntry()
{
    return openWithActivity(QStringLiteral("FrmDailyInEntry"), QStringLiteral("Open Muster Roll Entry"));
}

QWidget* openSalaryPayment() { return openWithActivity(QStringLiteral("FrmSalaryPayment"), QStringLiteral("Open Salary Payment")); }

QWidget* openAdvancePayment()
{
    return openWithActivity(QStringLiteral("FrmAdvancePayment"), QStringLiteral("Open Advance Payment"));
}

}  // namespace kovra::payroll
