#pragma once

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
}  // namespace kovra::payroll
