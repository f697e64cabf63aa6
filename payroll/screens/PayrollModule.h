#pragma once

#include <QString>
#include <vector>

class QWidget;

namespace kovra::payroll {
// Registers the payroll screens (employees, code lists, setup, attendance,
// leave, working days, muster roll, salary and advance payments, pay slips,
// quotation work, the pay and site job registers) with the screen registry,
// and the registers' print layouts.
void registerScreens();

// The main window's openers that no menu item reaches: each logs its action
// ("Open Working Day Entry", "Open Muster Roll Entry", "Open Salary
// Payment", "Open Advance Payment", "Open Pay Slip Entry") and shows the
// screen.
QWidget* openWorkingDayEntry();
QWidget* openPaySlipEntry();
QWidget* openMusterRollEntry();
QWidget* openSalaryPayment();
QWidget* openAdvancePayment();

// The registers', statements' and slab screen's openers: the screen's name
// and the action its opener logs.
struct ReportOpener {
    const char* screen;
    const char* action;
};
const std::vector<ReportOpener>& reportOpeners();
// Logs the screen's action and shows it through the main window's dispatch;
// nullptr for a name not among reportOpeners() or without a main window.
QWidget* openReportScreen(const QString& screen);
}  // namespace kovra::payroll
