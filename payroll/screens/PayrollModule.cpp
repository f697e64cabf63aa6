#include "PayrollModule.h"

#include "FrmAdvancePayment.h"
#include "FrmAttendance.h"
#include "FrmDailyInEntry.h"
#include "FrmEmpGeneralSetup.h"
#include "FrmEmpGrp.h"
#include "FrmEmpMstNew.h"
#include "FrmLeave.h"
#include "FrmSalaryPayment.h"
#include "FrmWorkingDay.h"
#include "FrmMdi.h"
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
