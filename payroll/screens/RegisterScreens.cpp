/*
 * Defines the register and statement screens built on StatementScreen. Each constructor passes the
 * screen's name and caption, then calls finishStatement, mostly with a list to offer. run writes
 * the rows for the chosen period, usually by handing a register writer to writePeriod.
 * FrmAttendenceRpt works in two steps: a pick on the sites list goes to the base, and a pick on
 * the employee list writes and shows that employee's attendance. FrmBonusRegisterRpt adds a bonus
 * box after styling and lets its From box move on without checking the date.
 */
#include "RegisterScreens.h"

#include "KeyHandling.h"
#include "Registers.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace kovra::payroll {

FrmAttendenceRpt::FrmAttendenceRpt(QWidget* parent)
    : StatementScreen(QStringLiteral("FrmAttendenceRpt"), QStringLiteral("Attendence Register"), 4500, 2000, parent)
{
    finishStatement(List::Sites, {6000, 0});
}

void FrmAttendenceRpt::run() { showList(List::ActiveEmployees, {5500, 0}); }

// Which list is showing decides the step: a pick on the sites list stores the name and returns to
// the base behaviour. Any other pick writes the attendance register for the period and the picked
// name, then shows it; the writer reports success by returning true.
void FrmAttendenceRpt::picked()
{
    if (listShown() == List::Sites) {
        site_ = pickedName();  // kept; the register is not narrowed by it
        StatementScreen::picked();
        return;
    }
    writeAndShow([this] {
        writeAttendanceRegister(fromDate(), toDate(), pickedName());
        return true;
    });
}

FrmOverTimeRpt::FrmOverTimeRpt(QWidget* parent)
    : StatementScreen(QStringLiteral("FrmOverTimeRpt"), QStringLiteral("Over Time Register"), 4500, 2000, parent)
{
    finishStatement(List::Sites, {4500, 0});
}

void FrmOverTimeRpt::run()
{
    writePeriod(writeOverTimeRegister);
}

FrmIncomeTaxRpt::FrmIncomeTaxRpt(QWidget* parent)
    : StatementScreen(QStringLiteral("FrmIncomeTaxRpt"), QStringLiteral("Income Tax Statement"), 4500, 2000, parent)
{
    finishStatement(List::Sites, {4500, 0});
}

void FrmIncomeTaxRpt::run()
{
    writePeriod(writeIncomeTaxStatement);
}

FrmPfChallanRpt::FrmPfChallanRpt(QWidget* parent)
    : StatementScreen(QStringLiteral("FrmPfChallanRpt"), QStringLiteral("Pf Challan"), 4500, 2000, parent)
{
    finishStatement(List::Sites, {4500, 0});
}

void FrmPfChallanRpt::run()
{
    writePeriod(writePfChallan);
}

FrmBonusRegisterRpt::FrmBonusRegisterRpt(QWidget* parent)
    : StatementScreen(QStringLiteral("FrmBonusRegisterRpt"), QStringLiteral("Bonus Register"), 4500, 2000, parent)
{
    // The box is created before finishStatement but added only afterwards, so the screen's styling
    // does not reach it; the lines below copy the look by hand.
    txtBonus_ = new QLineEdit(frame_);
    txtBonus_->setObjectName(QStringLiteral("TxtBonus"));
    finishStatement();
    addField(QStringLiteral("Bonus ( %)"), txtBonus_, "LblBonus");
    // Placed after the styling, below the dates: dressed as the To date's row.
    auto* label = findChild<QLabel*>(QStringLiteral("LblBonus"));
    // If either label cannot be found, the label keeps its own look; the box is still restyled.
    if (auto* toLabel = findChild<QLabel*>(QStringLiteral("LblToDate")); label && toLabel) {
        label->setFont(toLabel->font());
        label->setPalette(toLabel->palette());
    }
    txtBonus_->setFont(medToDate()->font());
    txtBonus_->setPalette(medToDate()->palette());
}

// Only moves focus to the bonus box; no rows are written here.
void FrmBonusRegisterRpt::run() { txtBonus_->setFocus(); }

bool FrmBonusRegisterRpt::eventFilter(QObject* watched, QEvent* event)
{
    // The From box moves on without looking at its date.
    if (watched == medFromDate() && event->type() == QEvent::KeyPress
        && KeyCodeOf(static_cast<QKeyEvent*>(event)) == vk::Return) {
        medToDate()->setFocus();
        medToDate()->setCursorPosition(0);
        return true;
    }
    return StatementScreen::eventFilter(watched, event);
}

FrmEmpListRpt::FrmEmpListRpt(QWidget* parent)
    : StatementScreen(QStringLiteral("FrmEmpListRpt"), QStringLiteral("Employee List"), 4500, 2000, parent)
{
    finishStatement(List::Designations, {4500, 0});
}

void FrmEmpListRpt::run()
{
    // The designations list is shown first, then the period's rows are written.
    showList(List::Designations, {4500, 0, 0});
    writePeriod(writePendingLoanHeads);
}

}  // namespace kovra::payroll
