#include "FrmRepTrialNew.h"

#include "Database.h"
#include "EntryForms.h"
#include "FormStyle.h"
#include "FrmViewReport.h"
#include "KeyHandling.h"
#include "LedgerDrillIn.h"
#include "PrintFile.h"
#include "ReportError.h"
#include "Seams.h"
#include "SharedRoutines.h"
#include "TrialBalance.h"
#include "TrialReport.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <algorithm>

namespace kovra::books {

FrmRepTrialNew::FrmRepTrialNew(QWidget* parent)
    : BookReportScreen(QStringLiteral("FrmRepTrialNew"), QStringLiteral("Trial Balance"), QStringLiteral("FraTB"),
                       QStringLiteral("MsfTB"), parent)
{
    addDateStep();
    showStep(fraDate_, medFrom_);
    // The four reports, left to right as they stand at the window's foot.
    const struct {
        const char* name;
        const char* caption;
        TrialOutput output;
    } outputs[] = {
        {"CmdCrReportGrpNet", "&GroupWiseNet", TrialOutput::GroupWiseNet},
        {"CmdCrReportGrp", "&GroupWise", TrialOutput::GroupWise},
        {"CmdCrReportNet", "&LegerWiseNet", TrialOutput::LegerWiseNet},
        {"CmdCrReport", "&LegerWise", TrialOutput::LegerWise},
    };
    for (const auto& o : outputs) {
        auto* button = addOutputButton(o.name, QString::fromLatin1(o.caption));
        connect(button, &QPushButton::clicked, this, [this, output = o.output] { showReport(output); });
    }
    auto* cmdClose = addOutputButton("CmdClose", QStringLiteral("&Close"));
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    auto* cmdPrint = addOutputButton("CmdPrint", QStringLiteral("&Print"));
    connect(cmdPrint, &QPushButton::clicked, this, &FrmRepTrialNew::printReport);
    onKeys(cmdPrint, [this] { printReport(); }, [this] { view_->setFocus(Qt::OtherFocusReason); });
    cmdPrint->hide();
    // Kept hidden and without an action, as the window has always had it.
    addOutputButton("CmdExportToExcel", QStringLiteral("&Export To Excel"))->hide();
    move(0, 0);
}

void FrmRepTrialNew::showReport(TrialOutput output)
{
    if (ReportBusy || !ProceedRpt(false, true))
        return;
    try {
        showTrialReport(grid(), output, lblCaption_->text().trimmed(), medFrom_->text());
    } catch (const DbError& e) {
        showDbError(e);
    } catch (const report::ReportError& e) {
        seams::prompt().message(QString::fromUtf8(e.what()), {}, MsgIcon::Critical);
    }
    // A later output on a grid of two rows or fewer runs the trial balance again.
    ReportStarted = false;
}

void FrmRepTrialNew::printReport()
{
    printToViewer([&] {
        writeTrialBalanceText(grid(), ReportCaption);
    });
}

void FrmRepTrialNew::compute(const QDate& from, const QDate& to)
{
    from_ = from;
    to_ = to;
    // Every site, the head office's branch, as the other books run.
    TrialNew().TrialBalPeriodical(grid(), from, to, 1, 0);
}

void FrmRepTrialNew::toDateEnter()
{
    BookReportScreen::toDateEnter();
    if (result_->isVisible())
        ShowTrialBalance();
}

void FrmRepTrialNew::ShowTrialBalance()
{
    // Every site is listed, so the site's text is empty.
    lblCaption_->setText(captionTitle() + medTo_->text() + QStringLiteral(" ") + QStringLiteral(" "));
    ReportCaption = lblCaption_->text().trimmed();
}

void FrmRepTrialNew::lineAction(qint64)
{
    const QModelIndex current = view_->currentIndex();
    if (!current.isValid())
        return;
    const QString code = grid().text(current.row() + 1, TrialNew().colAcCode).trimmed();
    lastLedger_ = openLedgerFor(code, from_, to_, this);
}

void FrmRepTrialNew::fromDateEsc() { close(); }

bool FrmRepTrialNew::eventFilter(QObject* watched, QEvent* event)
{
    // A repeated Enter in the From date while one is being handled is dropped.
    if (watched == medFrom_ && event->type() == QEvent::KeyPress
        && KeyCodeOf(static_cast<QKeyEvent*>(event)) == vk::Return) {
        if (DateEnterBusy)
            return true;
        DateEnterBusy = true;
        const bool done = BookReportScreen::eventFilter(watched, event);
        DateEnterBusy = false;
        return done;
    }
    // Esc in the grid goes back to the From date.
    if (watched == view_ && event->type() == QEvent::KeyPress && KeyCodeOf(static_cast<QKeyEvent*>(event)) == vk::Escape) {
        backToDates();
        medFrom_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return BookReportScreen::eventFilter(watched, event);
}

}  // namespace kovra::books
