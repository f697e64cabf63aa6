#pragma once

class QWidget;

namespace kovra::payroll {
// Registers the payroll screens (employees, code lists, setup, attendance,
// leave, working days, muster roll) with the screen registry.
void registerScreens();

// The main window's openers that no menu item reaches: each logs its action
// ("Open Working Day Entry", "Open Muster Roll Entry") and shows the screen.
QWidget* openWorkingDayEntry();
QWidget* openMusterRollEntry();
}  // namespace kovra::payroll
