/*
 * Runs the receipts and payments account for a period into the grid and offers it for printing or
 * for drilling into a head's ledger. The constructor builds two steps that are shown together: a
 * Summary or Detailed choice, and the From and To dates. Compute keeps the period in from_ and to_
 * and fills the grid through the Trial routine matching the choice. ShowTrialBalance then writes
 * the caption and copies it, trimmed, to ReportCaption, which both prints use as their title.
 * lineAction reads the account code of the current row and opens that ledger for the kept period.
 */
#include "FrmRepTrial.h"

#include "Database.h"
#include "EntryForms.h"
#include "FormStyle.h"
#include "FrmViewReport.h"
#include "KeyHandling.h"
#include "LedgerDrillIn.h"
#include "PrintFile.h"
#include "ReceiptsPayments.h"
#include "ReportError.h"
#include "Seams.h"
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

FrmRepTrial::FrmRepTrial(QWidget* parent)
    : BookReportScreen(QStringLiteral("FrmRepTrial"), QStringLiteral("RECEIPTS & PAYMENTS"), QStringLiteral("FraTB"),
                       QStringLiteral("MsfTB"), parent)
{
    // The period frame holds both options in a one-column grid, Summary above Detailed.
    fraPeriod_ = addStep("FraPeriod");
    optAsOnDate_ = named(new QRadioButton(QStringLiteral("&Summary"), fraPeriod_), "OptAsOnDate");
    optPeriodical_ = named(new QRadioButton(QStringLiteral("&Detailed"), fraPeriod_), "OptPeriodical");
    auto* period = new QGridLayout(fraPeriod_);
    period->addWidget(optAsOnDate_, 0, 0);
    period->addWidget(optPeriodical_, 1, 0);
    // Detailed is the default, so both the caption and compute take the periodical branch unless
    // Summary is picked.
    optPeriodical_->setChecked(true);
    // Enter on Summary moves to the From date; Esc is given no action here.
    onKeys(optAsOnDate_, [this] { medFrom_->setFocus(Qt::OtherFocusReason); }, {});
    // Esc on "&Detailed" closes the window (the steps before it are never offered).
    onKeys(optPeriodical_, [this] { medFrom_->setFocus(Qt::OtherFocusReason); }, [this] { close(); });

    // Both frames are shown at once and the cursor starts in the From date.
    addDateStep();
    fraPeriod_->show();
    fraDate_->show();
    medFrom_->setFocus(Qt::OtherFocusReason);

    auto* cmdPrint = addOutputButton("CmdPrint", QStringLiteral("&Print"));
    connect(cmdPrint, &QPushButton::clicked, this, &FrmRepTrial::printReport);
    // Esc on Print hands focus back to the grid.
    onKeys(cmdPrint, [this] { printReport(); }, [this] { view_->setFocus(Qt::OtherFocusReason); });
    cmdPrint->hide();
    // Kept hidden: it has never had an action.
    addOutputButton("CmdExportToExcel", QStringLiteral("&Export To Excel"))->hide();
    auto* cmdShow = addOutputButton("CmdCrReport", QStringLiteral("&Show"));
    connect(cmdShow, &QPushButton::clicked, this, &FrmRepTrial::showReport);
    auto* cmdClose = addOutputButton("CmdClose", QStringLiteral("&Close"));
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

QString FrmRepTrial::captionTitle() const
{
    // The two titles differ only in the blanks before "From": three for Detailed, two for Summary.
    // Both end in two blanks, so the From date follows directly.
    return optPeriodical_->isChecked() ? QStringLiteral("RECEIPTS & PAYMENTS  ACCOUNT   From  ")
                                       : QStringLiteral("RECEIPTS & PAYMENTS  ACCOUNT  From  ");
}

void FrmRepTrial::compute(const QDate& from, const QDate& to)
{
    // The period is kept so that a line's ledger opens for the same dates as the account.
    from_ = from;
    to_ = to;
    // The head office's branch and every site, as the other books run.
    if (optPeriodical_->isChecked())
        Trial().TrialBalPeriodical(grid(), from, to, 1, 0);
    else
        Trial().TrialBalSummary(grid(), from, to, 1, 0);
}

void FrmRepTrial::toDateEnter()
{
    // The base handling runs first, and the caption is written only if the result face is showing
    // afterwards.
    BookReportScreen::toDateEnter();
    if (result_->isVisible())
        ShowTrialBalance();
}

void FrmRepTrial::ShowTrialBalance()
{
    // Every site is counted, so the site's text is empty.
    lblCaption_->setText(captionTitle() + medFrom_->text() + QStringLiteral(" To ") + medTo_->text()
                         + QStringLiteral(" ") + QStringLiteral(" "));
    // This trimmed copy is the title passed to both the Show and the Print output.
    ReportCaption = lblCaption_->text().trimmed();
}

void FrmRepTrial::showReport()
{
    // Nothing is done while a report is busy or when ProceedRpt declines.
    if (ReportBusy || !ProceedRpt(false, true))
        return;
    // Database and report errors become messages; any other exception propagates to the caller.
    try {
        showReceiptsPaymentsReport(grid(), ReportCaption);
    } catch (const DbError& e) {
        showDbError(e);
    } catch (const report::ReportError& e) {
        seams::prompt().message(QString::fromUtf8(e.what()), {}, MsgIcon::Critical);
    }
    // A later "&Show" on a grid of two rows or fewer runs the account again.
    ReportStarted = false;
}

void FrmRepTrial::printReport()
{
    printToViewer([&] {
        writeReceiptsPaymentsText(grid(), ReportCaption);
    });
}

void FrmRepTrial::lineAction(qint64)
{
    const QModelIndex current = view_->currentIndex();
    if (!current.isValid())
        return;
    // The grid row is the view row plus one, so view row 0 reads the code from grid row 1.
    const QString code = grid().text(current.row() + 1, Trial().colAcCode).trimmed();
    // The result is null when the ledger screen could not be made.
    lastLedger_ = openLedgerFor(code, from_, to_, this);
}

// Esc in From returns to whichever option is checked.
void FrmRepTrial::fromDateEsc()
{
    (optAsOnDate_->isChecked() ? optAsOnDate_ : optPeriodical_)->setFocus(Qt::OtherFocusReason);
}

bool FrmRepTrial::eventFilter(QObject* watched, QEvent* event)
{
    // Esc in the grid goes back to the period and dates, the focus in the From date.
    if (watched == view_ && event->type() == QEvent::KeyPress
        && KeyCodeOf(static_cast<QKeyEvent*>(event)) == vk::Escape) {
        backToDates();
        fraPeriod_->show();
        medFrom_->setFocus(Qt::OtherFocusReason);
        // Returning true consumes the Esc so the base filter does not act on it as well.
        return true;
    }
    // Every other event goes to the base filter.
    return BookReportScreen::eventFilter(watched, event);
}

}  // namespace kovra::books
