/*
 * The cash book window takes a kind of book in the narration step, then the dates, and compute
 * runs a CashBook into MsfCB for the kind checked. The branch step is hidden, so the head office
 * button's state alone picks the branch. Enter on a grid line reaches lineAction, which opens the
 * posting's voucher through drillInto with the cash book family. "&Show", "&Print" and the export
 * all read the grid and the caption that a run has left.
 */
#include "FrmRepCashBook.h"

#include "CashBook.h"
#include "CashBookPrint.h"
#include "Database.h"
#include "DrillDown.h"
#include "EntryForms.h"
#include "FormStyle.h"
#include "FrmViewReport.h"
#include "PrintFile.h"
#include "RepLedger.h"
#include "ReportError.h"
#include "ReportPresenter.h"
#include "ReportValues.h"
#include "Seams.h"
#include "SharedRoutines.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace kovra::books {

FrmRepCashBook::FrmRepCashBook(QWidget* parent)
    : BookReportScreen(QStringLiteral("FrmRepCashBook"), QStringLiteral("Cash Book"), QStringLiteral("FraCashBook"),
                       QStringLiteral("MsfCB"), parent)
{
    const auto option = &BookReportScreen::optionButton;
    // Only the head office button of the hidden branch step is kept, because compute reads nothing
    // else from it.
    optHeadOffice_ = addHiddenBranch()[0];

    fraNarration_ = addStep("FraNarration");
    optWithNarr_ = option(fraNarration_, "OptWithNarr", "&With Narration");
    optWithoutNarr_ = option(fraNarration_, "OptWithoutNarr", "Witho&ut Narration");
    optDailyCash_ = option(fraNarration_, "OptDailyCash", "Daily Cash Balance");
    chkNegative_ = named(new QCheckBox(QStringLiteral("-Ve Only"), fraNarration_), "ChkNegative");
    optWithNarr_->setChecked(true);
    // "-Ve Only" starts checked, so an opener that shows the daily balance lists negative balances
    // only unless the box is cleared.
    chkNegative_->setChecked(true);
    // The daily balance is offered only by the openers that show it.
    optDailyCash_->hide();
    chkNegative_->hide();
    auto* narr = new QGridLayout(fraNarration_);
    narr->addWidget(optWithNarr_, 0, 0);
    narr->addWidget(optWithoutNarr_, 1, 0);
    narr->addWidget(optDailyCash_, 2, 0);
    narr->addWidget(chkNegative_, 2, 1);
    fraNarration_->setMinimumWidth(twipsToPixels(3975));

    addDateStep();

    auto* cmdShow = addOutputButton("CmdCrReport", QStringLiteral("&Show"));
    connect(cmdShow, &QPushButton::clicked, this, &FrmRepCashBook::showReport);
    auto* cmdPrint = addOutputButton("CmdPrint", QStringLiteral("&Print"));
    connect(cmdPrint, &QPushButton::clicked, this, &FrmRepCashBook::printReport);
    cmdPrint->hide();
    auto* cmdExport = addOutputButton("CmdExport", QStringLiteral("Export To Execl"));
    connect(cmdExport, &QPushButton::clicked, this, &FrmRepCashBook::exportReport);
    cmdExport->hide();

    // Enter on a kind of book takes that kind and goes to the dates, so a
    // run never finds no kind chosen (an opener may deselect the daily balance).
    auto closeWindow = [this] { close(); };
    // Each kind has the same Enter action on its own button, and Esc on any of them closes the
    // window.
    for (QRadioButton* opt : {optWithNarr_, optWithoutNarr_, optDailyCash_})
        onKeys(opt, [this, opt] {
            opt->setChecked(true);
            showStep(fraDate_, medFrom_);
        }, closeWindow);

    ApplyFormStyle(this);
    move(twipsToPixels(1200), twipsToPixels(100));
    showStep(fraNarration_, optWithNarr_);
}

void FrmRepCashBook::fromDateEsc()
{
    // The chosen kind is the last checked one that is visible, else With Narration; for example, a
    // checked but hidden daily balance falls back to With Narration.
    QRadioButton* chosen = optWithNarr_;
    for (QRadioButton* opt : {optWithoutNarr_, optDailyCash_})
        if (opt->isChecked() && !opt->isHidden())
            chosen = opt;
    showStep(fraNarration_, chosen);
}

bool FrmRepCashBook::dailyBalance() const { return optDailyCash_->isChecked(); }

void FrmRepCashBook::compute(const QDate& from, const QDate& to)
{
    CashBook book;
    book.site = 0;  // the postings listed are those of every site
    book.progress = progressReporter();
    // The branch step is never shown, so the head office's selector holds.
    const int branch = optHeadOffice_->isChecked() ? 1 : -1;
    // When no kind is checked, none of the three runs happens and the grid is left as it was.
    if (optWithoutNarr_->isChecked())
        book.CashBookRptAsOnDate(grid(), from, to, branch);
    else if (optWithNarr_->isChecked())
        book.CashBookRptAsOnDateWithNarr(grid(), from, to, branch);
    else if (optDailyCash_->isChecked())
        book.CashBookDaily(grid(), from, to, 1, chkNegative_->isChecked());
}

QWidget* FrmRepCashBook::DrillDown(qint64 trnRefNo)
{
    return drillInto(trnRefNo, BookFamily::CashBook);
}

void FrmRepCashBook::showReport()
{
    // The daily balance is shown as one total for the period; the other kinds are grouped by day.
    showTwoSidedReport(dailyBalance() ? BookGrouping::AllTotal : BookGrouping::ByDay);
}

void FrmRepCashBook::printReport()
{
    printToViewer([&] {
        writeCashBookText(grid(), caption());
    });
}

void FrmRepCashBook::exportReport()
{
    const QString path = exportCashBook(grid(), caption());
    // An empty path means no workbook was written, so nothing is opened.
    if (!path.isEmpty())
        ShellOpenFile(path);
}

}  // namespace kovra::books
