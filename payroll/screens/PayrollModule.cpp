/*
 * Registers the payroll screens under their names and opens some of them through the main window's
 * dispatch, each opening logged with a fixed activity text. registerScreens fills ScreenRegistry
 * with factories, and also calls registerLayouts partway through the list. reportOpeners is a
 * fixed table that pairs each register, statement or slab screen with its activity text.
 * openReportScreen looks a name up in that table. That lookup, and each single-screen opener, ends
 * in openWithActivity, which needs FrmMdi::instance() and returns nullptr when there is no main
 * window.
 */
#include "PayrollModule.h"

#include "FrmAdvancePayment.h"
#include "FrmAdvanceRegisterReport.h"
#include "FrmAttendance.h"
#include "FrmDailyInEntry.h"
#include "FrmEmpGeneralSetup.h"
#include "FrmEmpGrp.h"
#include "FrmEmpMstNew.h"
#include "FrmIncomeTaxSlab.h"
#include "FrmLeave.h"
#include "FrmSalaryPayment.h"
#include "FrmPayRegisterRpt.h"
#include "FrmPaySlip.h"
#include "FrmQtn.h"
#include "FrmWorkingDay.h"
#include "PayStatementScreens.h"
#include "RegisterScreens.h"
#include "FrmMdi.h"
#include "PayRegisters.h"
#include "ScreenDispatch.h"
#include "ScreenRegistry.h"

namespace kovra::payroll {

// Each entry pairs a screen name with a lambda that builds a new, parentless screen whenever it is
// called, so every opening gets its own widget; names must be registered here before anything asks
// the registry for them.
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
    ScreenRegistry::add(QStringLiteral("FrmAttendenceRpt"), [] { return new FrmAttendenceRpt; });
    ScreenRegistry::add(QStringLiteral("FrmOverTimeRpt"), [] { return new FrmOverTimeRpt; });
    ScreenRegistry::add(QStringLiteral("FrmIncomeTaxSlab"), [] { return new FrmIncomeTaxSlab; });
    ScreenRegistry::add(QStringLiteral("FrmIncomeTaxRpt"), [] { return new FrmIncomeTaxRpt; });
    ScreenRegistry::add(QStringLiteral("FrmPfChallanRpt"), [] { return new FrmPfChallanRpt; });
    ScreenRegistry::add(QStringLiteral("FrmBonusRegisterRpt"), [] { return new FrmBonusRegisterRpt; });
    ScreenRegistry::add(QStringLiteral("FrmEmpListRpt"), [] { return new FrmEmpListRpt; });
    ScreenRegistry::add(QStringLiteral("FrmAdvanceRegisterReport"), [] { return new FrmAdvanceRegisterReport; });
    ScreenRegistry::add(QStringLiteral("FrmPfReport"), [] { return new FrmPfReport; });
    ScreenRegistry::add(QStringLiteral("FrmPersonalLedRpt"), [] { return new FrmPersonalLedRpt; });
    ScreenRegistry::add(QStringLiteral("FrmSalaryPaybleRpt"), [] { return new FrmSalaryPaybleRpt; });
    ScreenRegistry::add(QStringLiteral("FrmSalaryAdvancePenRpt"), [] { return new FrmSalaryAdvancePenRpt; });
    ScreenRegistry::add(QStringLiteral("FrmSalAdvRegRpt"), [] { return new FrmSalAdvRegRpt; });
}

// The table is a function-local static, built once on the first call and kept until the program
// ends, so the returned reference stays valid. C++ makes its first construction thread-safe.
// Screen names are unique, so a lookup can match at most one row.
const std::vector<ReportOpener>& reportOpeners()
{
    // Every action but the slab screen's holds "View", so the log keeps none of them.
    static const std::vector<ReportOpener> openers{
        {"FrmAttendenceRpt", "View Attendance Register"},
        {"FrmOverTimeRpt", "View OverTime Statement"},
        {"FrmIncomeTaxSlab", "Open Income Tax Slab"},
        {"FrmIncomeTaxRpt", "View Income Tax Register"},
        {"FrmPfReport", "View PF Report"},
        {"FrmPfChallanRpt", "View PF Challan Report"},
        {"FrmPersonalLedRpt", "View Personal Ledger"},
        {"FrmSalaryPaybleRpt", "View Salary Payable Register"},
        {"FrmSalaryAdvancePenRpt", "View Salary Advance Pending Report"},
        {"FrmSalAdvRegRpt", "View Salaray Advance Register"},
        {"FrmBonusRegisterRpt", "View Bonus Register"},
        {"FrmEmpListRpt", "View Employee List"},
        {"FrmAdvanceRegisterReport", "View Advance Register"},
    };
    return openers;
}

namespace {

// Gives up with nullptr when there is no main window: nothing is created or logged then, unlike
// openCodeList, which falls back to a window of its own.
QWidget* openWithActivity(const QString& screen, const QString& activity)
{
    if (FrmMdi* main = FrmMdi::instance())
        return main->dispatch().open({screen, {}, activity});
    return nullptr;
}

}  // namespace

// A linear, case-sensitive search of the table: "FrmPfReport" matches its row and opens with "View
// PF Report". "FrmPayRegisterRpt" is registered but is not in the table, so it returns nullptr
// without opening anything.
QWidget* openReportScreen(const QString& screen)
{
    for (const ReportOpener& o : reportOpeners())
        if (screen == QLatin1String(o.screen))
            return openWithActivity(screen, QString::fromLatin1(o.action));
    return nullptr;
}

// Like the openers below, it uses a fixed activity text and returns nullptr without a main window.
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
