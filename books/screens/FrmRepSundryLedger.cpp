/*
 * Gives the sundry debtors' and creditors' windows one shared base, SundryLedgerScreen; the two
 * subclasses differ only in the head passed to the account list and the SundryLedger subclass
 * newLedger builds. The branch, account, narration and date steps come up one at a time through
 * showStep. toDateEnter checks both dates, turns the branch option into BrnchCd and then either
 * opens the head's account list or runs ShowLedger over all accounts, while a pick stores
 * SelAccCode and runs ShowLedger. compute records whether narration was used, so the text print
 * lays out its rows to match the grid.
 */
#include "FrmRepSundryLedger.h"

#include "EntryForms.h"
#include "FormStyle.h"
#include "FrmViewReport.h"
#include "KeyHandling.h"
#include "LedgerList.h"
#include "LedgerPrint.h"
#include "LoginState.h"
#include "PrintFile.h"
#include "Seams.h"
#include "SharedRoutines.h"
#include "Spreadsheet.h"
#include "SundryLedger.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kovra::books {

SundryLedgerScreen::SundryLedgerScreen(const QString& name, QString head, QWidget* parent)
    : BookReportScreen(name, QStringLiteral("Sundry Creditors"), QStringLiteral("FraLdgr"), QStringLiteral("MsfLdgr"),
                       parent),
      head_(std::move(head))
{
    auto branch = addOptionStep("FraBranch", {{"OptHeadOffice", "&Head Office"}, {"OptBranch", "Branch"},
                                              {"OptConsolidated", "Consolidated"}}, 0, 2415);
    optHeadOffice_ = branch[0];
    optBranch_ = branch[1];
    optConsolidated_ = branch[2];
    auto accounts = addOptionStep("FraAccwise", {{"OptAcWise", "&Account Wise"}, {"OptGeneral", "&General  Ledger"}},
                                  0, 2535);
    optAcWise_ = accounts[0];
    optGeneral_ = accounts[1];
    auto narration = addOptionStep(
        "FraNarration", {{"OptWithNarr", "&With Narration"}, {"OptWithoutNarr", "Witho&ut Narration"}}, 1, 2775);
    optWithNarr_ = narration[0];
    optWithoutNarr_ = narration[1];
    // Each step frame is found as the parent of its first option, which relies on addOptionStep
    // placing the options directly in a QGroupBox.
    fraBranch_ = static_cast<QGroupBox*>(optHeadOffice_->parentWidget());
    fraAccwise_ = static_cast<QGroupBox*>(optAcWise_->parentWidget());
    fraNarration_ = static_cast<QGroupBox*>(optWithNarr_->parentWidget());

    addDateStep();
    fraDate_->setMinimumWidth(twipsToPixels(2055));

    fraList_ = new kovra::PickList(QString(), *this, fraMain_);
    fraList_->resize(twipsToPixels(4815), twipsToPixels(3015));
    fraList_->move(twipsToPixels(240), twipsToPixels(4080));
    connect(fraList_, &kovra::PickList::picked, this, &SundryLedgerScreen::accountPicked);
    // Closing the list goes back to the date step with focus in the To date.
    connect(fraList_, &kovra::PickList::closed, this, [this] { showStep(fraDate_, medTo_); });

    cmdPrint_ = addOutputButton("CmdPrint", QStringLiteral("&Print"));
    auto* cmdExport = addOutputButton("CmdExportToExcel", QStringLiteral("&Export To Excel"));
    auto* cmdClose = addOutputButton("CmdClose", QStringLiteral("&Close"));
    connect(cmdPrint_, &QPushButton::clicked, this, &SundryLedgerScreen::printLedger);
    connect(cmdExport, &QPushButton::clicked, this, &SundryLedgerScreen::exportToExcel);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    cmdPrint_->installEventFilter(this);

    // The walk, one step at a time.
    auto step = [this](QGroupBox* frame, QWidget* focus) { return [this, frame, focus] { showStep(frame, focus); }; };
    auto focus = [](QWidget* w) { return [w] { w->setFocus(Qt::OtherFocusReason); }; };
    // Esc on the first branch option closes the window; Esc on the account options goes back to
    // the branch step, and on the narration options back to the account step.
    onKeys(optHeadOffice_, step(fraAccwise_, optAcWise_), [this] { close(); });
    onKeys(optBranch_, step(fraAccwise_, optAcWise_), focus(optHeadOffice_));
    onKeys(optConsolidated_, step(fraAccwise_, optAcWise_), focus(optBranch_));
    for (QRadioButton* o : {optAcWise_, optGeneral_})
        onKeys(o, step(fraNarration_, optWithNarr_), step(fraBranch_, optHeadOffice_));
    for (QRadioButton* o : {optWithNarr_, optWithoutNarr_})
        onKeys(o, step(fraDate_, medFrom_), step(fraAccwise_, optAcWise_));
    // Watched for the Down arrow in eventFilter.
    medFrom_->installEventFilter(this);

    ApplyFormStyle(this);
    showStep(fraBranch_, optHeadOffice_);
}

void SundryLedgerScreen::fromDateEsc() { showStep(fraNarration_, optWithoutNarr_); }

void SundryLedgerScreen::toDateEnter()
{
    if (!typedDate(medTo_).isValid())
        return;
    // The From date is checked only once the To date is valid; an invalid one gets a message and
    // takes the focus.
    if (!typedDate(medFrom_).isValid()) {
        seams::prompt().message(QStringLiteral("Incorrect from date"));
        medFrom_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // For example, Head Office gives 1, Branch gives the login's BranchCode and Consolidated gives
    // -1; compute passes it on to the ledger.
    BrnchCd = optHeadOffice_->isChecked() ? 1 : optBranch_->isChecked() ? BranchCode : -1;
    // Account-wise opens the list on every run, even with an account already picked.
    if (optAcWise_->isChecked()) {
        fraList_->open();
        fraList_->raise();
        return;
    }
    ShowLedger();
}

ListQuery SundryLedgerScreen::GetQuery()
{
    SetListWidths(fraList_->grid(), {5000, 0});
    LedgerListOptions options;
    options.head = head_;
    // The list shows only ledgers of this window's head.
    return LedgerListQuery(fraList_->searchText, options);
}

void SundryLedgerScreen::accountPicked(int row)
{
    const QString code = fraList_->cell(row, 1);
    if (code.isEmpty())
        return;
    // Stored trimmed, and kept until another pick.
    SelAccCode = code.trimmed();
    fraList_->hide();
    ShowLedger();
}

void SundryLedgerScreen::ShowLedger()
{
    const QDate from = typedDate(medFrom_);
    const QDate to = typedDate(medTo_);
    if (!from.isValid() || !to.isValid())
        return;
    // The date step is hidden before the run.
    fraDate_->hide();
    runReport(from, to);
}

void SundryLedgerScreen::compute(const QDate& from, const QDate& to)
{
    QString code = optGeneral_->isChecked() ? QString() : SelAccCode;
    // A new ledger object for each run, freed when compute returns.
    const std::unique_ptr<SundryLedger> ledger = newLedger();
    // The print lays out its rows as this run did, whatever the option shows later.
    gridWithNarration_ = !optWithoutNarr_->isChecked();
    if (optWithoutNarr_->isChecked())
        ledger->LedgerWithoutNarr(grid(), from, to, code, BrnchCd);
    else
        ledger->CrLedgerWithNarr(grid(), from, to, code, BrnchCd);
}

// Esc in the grid goes back to the list for account-wise and to the To date for general.
void SundryLedgerScreen::gridEsc()
{
    result_->hide();
    fraMain_->show();
    if (optAcWise_->isChecked()) {
        fraList_->show();
        fraList_->raise();
        fraList_->grid()->setFocus(Qt::OtherFocusReason);
    } else {
        showStep(fraDate_, medTo_);
    }
}

void SundryLedgerScreen::printLedger()
{
    printToViewer([&] {
        writeSundryLedgerPrint(grid(), caption(), gridWithNarration_);
    });
}

void SundryLedgerScreen::exportToExcel()
{
    // The ledger's own export: the same template and columns.
    const QString workbook = books::exportLedger(grid(), caption());
    if (!workbook.isEmpty())
        ShellOpenFile(workbook);
}

bool SundryLedgerScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = KeyCodeOf(static_cast<QKeyEvent*>(event));
        // In the grid, Esc goes back through gridEsc and F1 prints to the viewer.
        if (watched == gridView() && (key == vk::Escape || key == vk::F1)) {
            if (key == vk::Escape)
                gridEsc();
            else
                printLedger();
            return true;
        }
        // Down from the From date moves on only when the date is valid; the key is consumed either
        // way.
        if (watched == medFrom_ && key == vk::Down) {
            if (typedDate(medFrom_).isValid())
                medTo_->setFocus(Qt::OtherFocusReason);
            return true;
        }
        // Esc on the print button gives focus to the grid if the result is shown, else to the
        // list's grid.
        if (watched == cmdPrint_ && key == vk::Escape) {
            if (result_->isVisible())
                gridView()->setFocus(Qt::OtherFocusReason);
            else
                fraList_->grid()->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return BookReportScreen::eventFilter(watched, event);
}

// The debtors' window: head "132" for the list and a SundryDebetorssLedger for each run.
FrmRepSundryDebitors::FrmRepSundryDebitors(QWidget* parent)
    : SundryLedgerScreen(QStringLiteral("FrmRepSundryDebitors"), QStringLiteral("132"), parent)
{
}

std::unique_ptr<SundryLedger> FrmRepSundryDebitors::newLedger() const
{
    return std::make_unique<SundryDebetorssLedger>();
}

// The creditors' window: head "263" for the list and a SundryCreditorsLedger for each run.
FrmRepSundryCreditors::FrmRepSundryCreditors(QWidget* parent)
    : SundryLedgerScreen(QStringLiteral("FrmRepSundryCreditors"), QStringLiteral("263"), parent)
{
}

std::unique_ptr<SundryLedger> FrmRepSundryCreditors::newLedger() const
{
    return std::make_unique<SundryCreditorsLedger>();
}

}  // namespace kovra::books
