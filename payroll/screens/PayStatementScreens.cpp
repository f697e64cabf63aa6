/*
 * Screens built on StatementScreen, each writing one statement through a function that reports
 * whether it found records. A screen first shows a list to pick from. Then its run(), listKey()
 * and picked() overrides decide what Enter and F1 in the To box do. writeAndShow runs the writing
 * step, and the message "no record found" is given when that step returns false. The two
 * salary-advance screens share one class that differs only in its list width and its writer.
 */
#include "PayStatementScreens.h"

#include "LoginState.h"
#include "Statements.h"

#include <QLineEdit>
#include <QProgressDialog>
#include <memory>

namespace kovra::payroll {

FrmPfReport::FrmPfReport(QWidget* parent)
    : StatementScreen(QStringLiteral("FrmPfReport"), QStringLiteral("Pf Statement"), 4500, 2000, parent)
{
    // Opens with the category list; run() ignores whatever is picked from it and writes for the
    // dates alone.
    finishStatement(List::Categories, {4500, 0});
}

void FrmPfReport::run()
{
    writeAndShow([this] {
        if (writePfStatement(fromDate(), toDate()))
            return true;
        noRecordFound();
        return false;
    });
}

FrmPersonalLedRpt::FrmPersonalLedRpt(QWidget* parent)
    : StatementScreen(QStringLiteral("FrmPersonalLedRpt"), QStringLiteral("Personal Ledger"), 4000, 2000, parent)
{
    // 1 April of the default entry date's year; of today's year when that
    // date falls in January to March.
    const int year = DefEntryDate.month() <= 3 ? QDate::currentDate().year() : DefEntryDate.year();
    // The From box gets the date in the dd/MM/yyyy form the date boxes use; a default entry date
    // in February gives 1 April of today's year.
    medFromDate()->setText(QDate(year, 4, 1).toString(QStringLiteral("dd/MM/yyyy")));
    finishStatement();
}

void FrmPersonalLedRpt::run() { showList(List::Employees, {5500, 0}); }

void FrmPersonalLedRpt::picked()
{
    writeAndShow([this] {
        // The ledger writer's result is not checked, so this statement is always shown.
        writePersonalLedger(fromDate(), toDate(), pickedName(), pickedCode());
        return true;
    });
}

FrmSalaryPaybleRpt::FrmSalaryPaybleRpt(QWidget* parent)
    : StatementScreen(QStringLiteral("FrmSalaryPaybleRpt"), QStringLiteral("Salary Payble Statement"), 4000, 2000, parent)
{
    finishStatement(List::Categories, {5000, 0});
}

void FrmSalaryPaybleRpt::run() { showList(List::Sites, {5000, 0}); }

void FrmSalaryPaybleRpt::listKey() { showList(List::Categories, {5000, 0}); }

void FrmSalaryPaybleRpt::picked()
{
    // A pick from the category list only records the category for the later site pick and hands
    // over to the base class.
    if (listShown() == List::Categories) {
        category_ = pickedName();
        categoryCode_ = pickedCode();
        StatementScreen::picked();
        return;
    }
    // A second pick that arrives while a statement is still being written is dropped.
    if (busy_)
        return;
    // Cleared however the statement ends, a failure included.
    busy_ = true;
    // The deleter of a shared_ptr runs when `clear` leaves scope, on return or on an exception, so
    // busy_ cannot stay set.
    const std::shared_ptr<void> clear(nullptr, [this](void*) { busy_ = false; });
    writeAndShow([this] {
        if (writeSalaryPayable(fromDate(), toDate(), category_, categoryCode_))
            return true;
        noRecordFound();
        return false;
    });
}

AdvanceStatementScreen::AdvanceStatementScreen(const QString& name, const QString& caption, int listWidth, Writer write,
                                               QWidget* parent)
    : StatementScreen(name, caption, 4500, 2000, parent), listWidth_(listWidth), write_(write)
{
    // The site picked at opening is the one pickedName() gives to run().
    finishStatement(List::Sites, {listWidth, 0});
}

void AdvanceStatementScreen::listKey() { showList(List::Sites, {listWidth_, 0}); }

void AdvanceStatementScreen::run()
{
    // A long statement shows how far it has come.
    QProgressDialog progress(windowTitle(), QString(), 0, 1, this);
    // The dialog appears only when the work looks set to run longer than half a second.
    progress.setMinimumDuration(500);
    // Captures the dialog by reference; it stays valid because the dialog outlives the call to
    // writeAndShow below.
    const StatementProgress step = [&](int done, int total) {
        progress.setMaximum(total);
        progress.setValue(done);
    };
    writeAndShow([&] {
        if (write_(fromDate(), toDate(), pickedName(), step))
            return true;
        noRecordFound();
        return false;
    });
}

FrmSalaryAdvancePenRpt::FrmSalaryAdvancePenRpt(QWidget* parent)
    : AdvanceStatementScreen(QStringLiteral("FrmSalaryAdvancePenRpt"), QStringLiteral("Salary Advance Pending"), 5000,
                             writeAdvancePending, parent)
{
}

FrmSalAdvRegRpt::FrmSalAdvRegRpt(QWidget* parent)
    : AdvanceStatementScreen(QStringLiteral("FrmSalAdvRegRpt"), QStringLiteral("Salary Advance Register"), 4500,
                             writeAdvanceRegister, parent)
{
}

}  // namespace kovra::payroll
