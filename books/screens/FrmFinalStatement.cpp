#include "FrmFinalStatement.h"

#include "CashBookPrint.h"
#include "Database.h"
#include "EntryForms.h"
#include "FinalAccounts.h"
#include "FormStyle.h"
#include "FrmViewReport.h"
#include "KeyHandling.h"
#include "LoginState.h"
#include "PrintFile.h"
#include "ReportError.h"
#include "Seams.h"
#include "SharedRoutines.h"
#include "Startup.h"
#include "StatementReports.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace kovra::books {

FrmFinalStatement::FrmFinalStatement(const QString& name, const QString& title, const QString& gridName,
                                     const QString& captionStart, QWidget* parent)
    : BookReportScreen(name, title, QStringLiteral("FraTrading"), gridName, parent), captionStart_(captionStart)
{
    auto* cmdPrint = addOutputButton("CmdPrint", QStringLiteral("&Print"));
    connect(cmdPrint, &QPushButton::clicked, this, &FrmFinalStatement::printReport);
    auto* cmdExport = addOutputButton("CmdExportToExcel", QStringLiteral("&Export To Excel"));
    connect(cmdExport, &QPushButton::clicked, this, &FrmFinalStatement::exportReport);
    cmdExport->hide();
    auto* cmdShow = addOutputButton("CmdCrReport", QStringLiteral("&Show"));
    connect(cmdShow, &QPushButton::clicked, this, &FrmFinalStatement::showReport);
}

void FrmFinalStatement::ShowTrading() { showResultFace(); }

void FrmFinalStatement::showReport()
{
    if (ReportBusy)
        return;
    // Without a statement on display the first press only builds it.
    if (!result_->isVisible()) {
        buildFromDates();
        return;
    }
    try {
        showFinalStatementReport(grid(), caption().trimmed());
    } catch (const DbError& e) {
        showDbError(e);
    } catch (const report::ReportError& e) {
        seams::prompt().message(QString::fromUtf8(e.what()), {}, MsgIcon::Critical);
    }
}

void FrmFinalStatement::printReport()
{
    if (ReportBusy)
        return;
    // Without a statement on display the grid holds none whole (Esc empties
    // its first row on the way back to the dates): the statement of the
    // dates is built first, and a date refused prints nothing.
    if (!result_->isVisible()) {
        buildFromDates();
        if (!result_->isVisible())
            return;
    }
    printToViewer([&] {
        writeFinalStatementText(grid(), caption().trimmed());
    });
}

void FrmFinalStatement::exportReport()
{
    const QString path = exportFinalStatement(grid(), caption());
    if (!path.isEmpty())
        ShellOpenFile(path);
}

bool FrmFinalStatement::eventFilter(QObject* watched, QEvent* event)
{
    // Esc in the grid empties its first row on the way back to the To date;
    // the statements have no line action.
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        const int key = KeyCodeOf(static_cast<QKeyEvent*>(event));
        if (key == vk::Escape) {
            for (int c = 0; c < grid().cols(); ++c)
                grid().clearCell(1, c);
            backToDates();
            return true;
        }
        if (key == vk::Return)
            return true;
    }
    return BookReportScreen::eventFilter(watched, event);
}

// ---- the three windows --------------------------------------------------

FrmRepTrading::FrmRepTrading(QWidget* parent)
    : FrmFinalStatement(QStringLiteral("FrmRepTrading"), QStringLiteral("Trading Account"), QStringLiteral("MsfTrd"),
                        QStringLiteral("Trading Account From  "), parent)
{
    addDateStep();
    showStep(fraDate_, medFrom_);
}

void FrmRepTrading::compute(const QDate& from, const QDate& to) { Trading().TradingAccount(grid(), from, to, BranchCode); }

FrmRepProfitLoss::FrmRepProfitLoss(QWidget* parent)
    : FrmFinalStatement(QStringLiteral("FrmRepProfitLoss"), QStringLiteral("Profit and Loss Account"),
                        QStringLiteral("MsfProfit"), QStringLiteral("Profit and Loss Account From  "), parent)
{
    addDateStep();
    showStep(fraDate_, medFrom_);
}

void FrmRepProfitLoss::compute(const QDate& from, const QDate& to)
{
    ProfitLoss().ProfitLossAccount(grid(), from, to, BranchCode);
}

FrmRepBalanceSheet::FrmRepBalanceSheet(QWidget* parent)
    : FrmFinalStatement(QStringLiteral("FrmRepBalanceSheet"), QStringLiteral("Balance Sheet"),
                        QStringLiteral("MsfBalance"), QStringLiteral("BalanceSheet From  "), parent)
{
    fraPeriod_ = addStep("FraPeriod");
    optAsOnDate_ = named(new QRadioButton(QStringLiteral("&As On Date"), fraPeriod_), "OptAsOnDate");
    optPeriodical_ = named(new QRadioButton(QStringLiteral("&Periodical"), fraPeriod_), "OptPeriodical");
    auto* period = new QGridLayout(fraPeriod_);
    period->addWidget(optAsOnDate_, 0, 0);
    period->addWidget(optPeriodical_, 0, 1);
    optAsOnDate_->setChecked(true);
    // The periodical form is reached through "&Show" alone.
    optPeriodical_->hide();
    onKeys(optAsOnDate_, [this] {
        medFrom_->setText(FinYearTo.toString(ShortDateFormat));
        showDates(false);
    }, {});
    onKeys(optPeriodical_, [this] { showDates(true); }, {});

    addDateStep();
    medFrom_->setText(FinYearTo.toString(ShortDateFormat));
    showDates(false);
}

void FrmRepBalanceSheet::showDates(bool toDateToo)
{
    fraPeriod_->show();
    fraDate_->show();
    // As on a date only the From date shows; the To date stays below the frame's edge.
    medTo_->setVisible(toDateToo);
    if (auto* label = fraDate_->findChildren<QLabel*>().value(1))
        label->setVisible(toDateToo);
    medFrom_->setFocus(Qt::OtherFocusReason);
}

void FrmRepBalanceSheet::compute(const QDate& from, const QDate& to)
{
    if (asOn_)
        BalanceSheet().BalanceSheetAson(grid(), from, to, BranchCode);
    else
        BalanceSheet().BalanceSheetPeriodical(grid(), from, to, BranchCode);
}

void FrmRepBalanceSheet::runAsOn()
{
    const QDate asOn = typedDate(medFrom_);
    if (!asOn.isValid() || !ProceedRpt(true, false))
        return;
    asOn_ = true;
    runReport(asOn, asOn);
}

void FrmRepBalanceSheet::buildFromDates()
{
    if (optAsOnDate_->isChecked()) {
        runAsOn();
        return;
    }
    asOn_ = false;
    toDateEnter();
}

bool FrmRepBalanceSheet::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(event);
        const int key = KeyCodeOf(e);
        // Enter in the From date builds the balance sheet as on it while
        // "&As On Date" is selected; otherwise it moves to the To date.
        if (watched == medFrom_ && key == vk::Return) {
            if (!typedDate(medFrom_).isValid())
                return true;
            if (optAsOnDate_->isChecked()) {
                runAsOn();
            } else {
                showDates(true);
                medTo_->setFocus(Qt::OtherFocusReason);
            }
            return true;
        }
        // Back from the grid to the date step as the statement was asked for.
        if (watched == view_ && key == vk::Escape) {
            const bool periodical = !asOn_;
            FrmFinalStatement::eventFilter(watched, event);
            showDates(periodical);
            if (periodical)
                medTo_->setFocus(Qt::OtherFocusReason);
            return true;
        }
        // Enter in the To date builds the periodical balance sheet.
        if (watched == medTo_ && key == vk::Return)
            asOn_ = false;
    }
    return FrmFinalStatement::eventFilter(watched, event);
}

}  // namespace kovra::books
