#pragma once

class QWidget;

namespace kovra::payroll {
// Registers the payroll screens (employees, code lists, setup, attendance,
// leave, working days, muster roll, salary and advance payments) with the
// screen registry.
void registerScreens();

// The main window's openers that no menu item reaches: each logs its action
// ("Open Working Day Entry", "Open Muster Roll Entry", "Open Salary
// Payment", "Open Advance Payment") and shows the screen.
QWidget* openWorkingDayEntry();
QWidget* openMusterRollEntry();
QWidget* openSalaryPayment();
QWidget* openAdvancePayment();
}  // namespace kovra::payroll
