/*
 * Builds the ledger window on BookReportScreen, with the account, narration and date steps all in
 * view, a pick list of ledgers and a narration pane laid over the result grid. SelAccCode is the
 * state they share: the list pick or another screen sets it, compute and showReport read it, and
 * choosing General, closing the list or running "&Show" clears it. Enter in the To date opens the
 * list while an account-wise run still lacks an account; otherwise it passes to the base class,
 * and compute fills the grid through Ledger. The outputs read that grid from firstOutputRow, and
 * eventFilter routes Esc, F1 and the arrows among the steps, grid, pane and print button.
 */
#include "FrmRepLedger.h"

#include "DrillDown.h"
#include "EntryForms.h"
#include "FormStyle.h"
#include "KeyHandling.h"
#include "Ledger.h"
#include "LedgerList.h"
#include "LedgerPrint.h"
#include "FrmViewReport.h"
#include "PrintFile.h"
#include "SharedRoutines.h"
#include "Spreadsheet.h"
#include "LedgerReport.h"
#include "LoginState.h"
#include "ReportError.h"
#include "ReportPresenter.h"
#include "ReportValues.h"
#include "Seams.h"
#include "Startup.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

namespace kovra::books {

FrmRepLedger::FrmRepLedger(QWidget* parent)
    : BookReportScreen(QStringLiteral("FrmRepLedger"), QStringLiteral("Ledger"), QStringLiteral("FraLdgr"),
                       QStringLiteral("MsfLdgr"), parent)
{
    // A pointer to the static optionButton helper, so each button below is built with a plain
    // call.
    const auto option = &BookReportScreen::optionButton;
    // Stacks the step's two options one above the other and sets the frame's minimum width, which
    // is given in twips.
    auto column = [](QGroupBox* frame, QWidget* a, QWidget* b, int width) {
        auto* l = new QVBoxLayout(frame);
        l->addWidget(a);
        l->addWidget(b);
        frame->setMinimumWidth(twipsToPixels(width));
    };

    fraAccwise_ = addStep("FraAccwise");
    optAcWise_ = option(fraAccwise_, "OptAcWise", "&Account Wise");
    optGeneral_ = option(fraAccwise_, "OptGeneral", "&General  Ledger");
    // Account-wise is the default, so with no account picked the first Enter in the To date opens
    // the list.
    optAcWise_->setChecked(true);
    column(fraAccwise_, optAcWise_, optGeneral_, 2535);

    fraNarration_ = addStep("FraNarration");
    optWithNarr_ = option(fraNarration_, "OptWithNarr", "&With Narration");
    optWithoutNarr_ = option(fraNarration_, "OptWithoutNarr", "Witho&ut Narration");
    optWithoutNarr_->setChecked(true);
    column(fraNarration_, optWithNarr_, optWithoutNarr_, 2775);

    addDateStep();
    fraDate_->setMinimumWidth(twipsToPixels(2775));

    // The list lies on the step page; a pick goes to accountPicked, and closing it drops any
    // account so the next Enter in the To date asks for one again.
    fraList_ = new kovra::PickList(QString(), *this, fraMain_);
    fraList_->resize(twipsToPixels(4815), twipsToPixels(2775));
    fraList_->move(twipsToPixels(4380), twipsToPixels(4800));
    connect(fraList_, &kovra::PickList::picked, this, &FrmRepLedger::accountPicked);
    connect(fraList_, &kovra::PickList::closed, this, [this] {
        SelAccCode.clear();
        medTo_->setFocus(Qt::OtherFocusReason);
    });

    // A purchase's narration, over the grid.
    fraNarr_ = named(new QGroupBox(QStringLiteral("Narration"), result_), "FraNarr");
    // Read-only; Esc on it is caught in eventFilter to hide the pane and give focus back to the
    // grid.
    txtNarr_ = named(new QPlainTextEdit(fraNarr_), "TxtNarr");
    txtNarr_->setReadOnly(true);
    (new QVBoxLayout(fraNarr_))->addWidget(txtNarr_);
    fraNarr_->setGeometry(twipsToPixels(8000), twipsToPixels(2280), twipsToPixels(5655), twipsToPixels(2775));
    // The pane stays hidden until DrillDown finds a narration for a PRH posting.
    fraNarr_->hide();
    txtNarr_->installEventFilter(this);

    auto* cmdPeak = addOutputButton("CmdPeak", QStringLiteral("&Show Peak Bal."));
    auto* cmdLow = addOutputButton("CmdLow", QStringLiteral("&Show low Bal."));
    auto* cmdPrint = addOutputButton("CmdPrint", QStringLiteral("&Print"));
    auto* cmdExport = addOutputButton("CmdExportToExcel", QStringLiteral("&Export To Excel"));
    auto* cmdShow = addOutputButton("CmdCrReport", QStringLiteral("&Show"));
    auto* cmdIndex = addOutputButton("CmdIndex", QStringLiteral("&Show Index"));
    auto* cmdClose = addOutputButton("CmdClose", QStringLiteral("&Close"));
    // These four stay out of view; the grid's F1 still reaches printLedger.
    for (QPushButton* hidden : {cmdPeak, cmdLow, cmdPrint, cmdExport})
        hidden->hide();
    connect(cmdPeak, &QPushButton::clicked, this, [this] { showPeakLow(true); });
    connect(cmdLow, &QPushButton::clicked, this, [this] { showPeakLow(false); });
    connect(cmdPrint, &QPushButton::clicked, this, &FrmRepLedger::printLedger);
    connect(cmdExport, &QPushButton::clicked, this, &FrmRepLedger::exportToExcel);
    connect(cmdShow, &QPushButton::clicked, this, &FrmRepLedger::showReport);
    connect(cmdIndex, &QPushButton::clicked, this, &FrmRepLedger::showIndex);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    cmdPrint->installEventFilter(this);

    // The walk: all three steps stay in view.
    auto focus = [](QWidget* w) { return [w] { w->setFocus(Qt::OtherFocusReason); }; };
    // Enter on either account option goes to the narration step and Enter on a narration option
    // goes to the From date; the narration options' second action steps back up.
    onKeys(optAcWise_, focus(optWithNarr_), {});
    onKeys(optGeneral_, focus(optWithNarr_), {});
    onKeys(optWithNarr_, focus(medFrom_), focus(optGeneral_));
    onKeys(optWithoutNarr_, focus(medFrom_), focus(optWithNarr_));
    // A general ledger needs no account, so the list goes away and compute passes an empty code.
    connect(optGeneral_, &QRadioButton::clicked, this, [this] {
        fraList_->hide();
        SelAccCode.clear();
    });
    // The Up arrow on these is handled in eventFilter.
    for (QWidget* w : {static_cast<QWidget*>(optGeneral_), static_cast<QWidget*>(optWithNarr_),
                       static_cast<QWidget*>(optWithoutNarr_), static_cast<QWidget*>(medFrom_)})
        w->installEventFilter(this);

    ApplyFormStyle(this);
    for (QWidget* step : {fraAccwise_, fraNarration_, fraDate_})
        step->show();
    optAcWise_->setFocus(Qt::OtherFocusReason);
}

QString FrmRepLedger::captionTitle() const
{
    return optAcWise_->isChecked() ? QStringLiteral("Ledger for the period From  ")
                                   : QStringLiteral("General Ledger for the period From  ");
}

void FrmRepLedger::fromDateEsc() { optWithoutNarr_->setFocus(Qt::OtherFocusReason); }

// For example, an account-wise grid starts its postings at row 3 and a general one at row 1;
// showReport and showPeakLow both read from here.
int FrmRepLedger::firstOutputRow() const { return optAcWise_->isChecked() ? 3 : 1; }

void FrmRepLedger::compute(const QDate& from, const QDate& to)
{
    Ledger ledger;
    ledger.site = 0;  // the site step is not offered: every site
    ledger.progress = progressReporter();
    // General always passes an empty code; account-wise passes the picked or preset one.
    QString code = optGeneral_->isChecked() ? QString() : SelAccCode;
    if (optWithoutNarr_->isChecked())
        ledger.LedgerWithoutNarr(grid(), from, to, code, 1);
    else
        ledger.LedgerWithNarr(grid(), from, to, code, 1);
}

void FrmRepLedger::ShowLedger()
{
    // Used by other screens that preset the dates and SelAccCode, so it skips the list; an invalid
    // date in either box ends it silently.
    const QDate from = typedDate(medFrom_);
    const QDate to = typedDate(medTo_);
    if (!from.isValid() || !to.isValid())
        return;
    runReport(from, to);
}

void FrmRepLedger::toDateEnter()
{
    // An invalid To date leaves focus where it is.
    if (!typedDate(medTo_).isValid())
        return;
    // An account-wise run with no account opens the list instead; accountPicked stores the code
    // and calls back here, and this time the call passes to the base class.
    if (optAcWise_->isChecked() && SelAccCode.trimmed().isEmpty()) {
        ReportBusy = false;
        openAccountList();
        return;
    }
    BookReportScreen::toDateEnter();
}

void FrmRepLedger::openAccountList()
{
    fraList_->open();
    fraList_->raise();
}

ListQuery FrmRepLedger::GetQuery()
{
    // Column 0 shows the name at 5000 twips and column 1, the code, gets width 0.
    SetListWidths(fraList_->grid(), {5000, 0});
    return LedgerListQuery(fraList_->searchText);
}

void FrmRepLedger::accountPicked(int row)
{
    // The code comes from column 1; a row with no code is ignored and the list stays open.
    const QString code = fraList_->cell(row, 1);
    if (code.isEmpty())
        return;
    SelAccCode = code;
    fraList_->hide();
    toDateEnter();
}

// A window opened by another screen for one account has no steps to return to, so Esc closes it.
void FrmRepLedger::gridEsc()
{
    if (Drilling) {
        close();
        return;
    }
    fraNarr_->hide();
    result_->hide();
    fraMain_->show();
    // Account-wise returns to the list with focus in its grid, ready for another account.
    if (optAcWise_->isChecked()) {
        fraList_->show();
        fraList_->raise();
        fraList_->grid()->setFocus(Qt::OtherFocusReason);
    }
}

QWidget* FrmRepLedger::DrillDown(qint64 trnRefNo)
{
    // A zero reference opens nothing.
    if (trnRefNo == 0)
        return nullptr;
    try {
        QSqlQuery q = Cn().exec(QStringLiteral("SELECT Trn_TrnType, Trn_TrnNo FROM Trn_Mst WHERE Trn_RefNo = ?"),
                                {trnRefNo});
        // A PRH posting never opens a voucher: its Trn_TrnNo keys Prh_Trn, and the narration is
        // shown if found, else the pane is hidden and focus goes back to the grid. Other types,
        // and references with no Trn_Mst row, fall through to drillInto.
        if (q.next() && q.value(0).toString().trimmed() == u"PRH") {
            QSqlQuery narr = Cn().exec(QStringLiteral("SELECT Prh_Narr FROM Prh_Trn WHERE Prh_refno = ?"),
                                       {q.value(1).toString().trimmed().toLongLong()});
            if (narr.next()) {
                txtNarr_->setPlainText(narr.value(0).toString());
                fraNarr_->show();
                fraNarr_->raise();
                txtNarr_->setFocus(Qt::OtherFocusReason);
            } else {
                fraNarr_->hide();
                gridView()->setFocus(Qt::OtherFocusReason);
            }
            return nullptr;
        }
    } catch (const DbError& e) {
        // On a database error the message is shown and nothing opens.
        showDbError(e);
        return nullptr;
    }
    return drillInto(trnRefNo, BookFamily::Ledger);
}

// ---------------- outputs ----------------

namespace {

// Runs one output, turning database and report errors into messages so the window stays open; any
// other exception passes through.
template <typename F>
void reportingErrors(F&& f)
{
    try {
        f();
    } catch (const DbError& e) {
        showDbError(e);
    } catch (const report::ReportError& e) {
        seams::prompt().message(QString::fromUtf8(e.what()), {}, MsgIcon::Critical);
    }
}

}  // namespace

void FrmRepLedger::showReport()
{
    // Nothing runs while ReportBusy is set or when ProceedRpt refuses.
    if (ReportBusy || !ProceedRpt(false, true))
        return;
    reportingErrors([this] {
        // One account, or the SetLdgFullPage setting "Y", picks the one-page layout.
        const bool onePage = !SelAccCode.isEmpty() || SetLdgFullPage == u"Y";
        const QList<RepLedgerRow> rows = ledgerReportRows(grid(), firstOutputRow());
        writeRepLedger(rows);
        // The page index is built from the same rows and saved for "&Show Index".
        writeRepPage(pageIndex(rows, SetLdgFullPage == u"Y"));
        ReportStarted = false;
        report::showReport(onePage ? QStringLiteral("RepLedgerOnePage") : QStringLiteral("RepLedger"),
                           report::readWorkTable(Cn(), repLedgerTable()), report::bookValues(caption()));
    });
    // Cleared even when the output failed, so an account-wise run then asks for its account again.
    SelAccCode.clear();
}

void FrmRepLedger::showIndex()
{
    // Shows the page table as the last showReport left it, without rebuilding it.
    reportingErrors([] {
        report::showReport(QStringLiteral("RepPageIndex"), report::readWorkTable(Cn(), repPageTable()),
                           report::bookValues(QStringLiteral("INDEX")));
    });
}

void FrmRepLedger::showPeakLow(bool peak)
{
    if (!ProceedRpt(false, true))
        return;
    reportingErrors([this, peak] {
        // Unlike showReport, this does not check ReportBusy.
        writeRepLedger(balanceRows(grid(), firstOutputRow()));
        ReportStarted = false;
        report::ReportValues values = report::bookValues(QString());
        values[QStringLiteral("RepHead")] =
            peak ? QStringLiteral("Peak Balance Statement") : QStringLiteral("Low Balance Statement ");
        // Peak sorts by closing balance descending and low ascending, ties kept in Rl_Index order.
        report::showReport(QStringLiteral("RepBalanceStatement"),
                           report::readWorkTable(Cn(), repLedgerTable(),
                                                 {peak ? QStringLiteral("Rl_ClBal DESC") : QStringLiteral("Rl_ClBal"),
                                                  QStringLiteral("Rl_Index")}),
                           values);
    });
}

void FrmRepLedger::printLedger()
{
    printToViewer([&] {
        // The grid says how it was computed: with narration its account name stands in row 1.
        books::printLedger(grid(), caption(), grid().heading(Ledger::ColRefNo) == u"TrnRefNo");
    });
}

void FrmRepLedger::exportToExcel()
{
    // An empty path means no workbook was written, so nothing is opened.
    const QString workbook = books::exportLedger(grid(), caption());
    if (!workbook.isEmpty())
        ShellOpenFile(workbook);
}

// ---------------- keys ----------------

bool FrmRepLedger::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = KeyCodeOf(static_cast<QKeyEvent*>(event));
        // In the grid, Esc goes back through gridEsc and F1 prints the text ledger.
        if (watched == gridView()) {
            if (key == vk::Escape) {
                gridEsc();
                return true;
            }
            if (key == vk::F1) {
                printLedger();
                return true;
            }
        } else if (watched == txtNarr_ && key == vk::Escape) {
            fraNarr_->hide();
            gridView()->setFocus(Qt::OtherFocusReason);
            return true;
        } else if (watched == optGeneral_ && key == vk::Up) {
            optAcWise_->setFocus(Qt::OtherFocusReason);
            return true;
        } else if ((watched == optWithNarr_ || watched == optWithoutNarr_) && key == vk::Up) {
            (watched == optWithNarr_ ? static_cast<QWidget*>(optGeneral_) : optWithNarr_)->setFocus(Qt::OtherFocusReason);
            return true;
        } else if (watched == medFrom_ && (key == vk::Down || key == vk::Up)) {
            if (key == vk::Down)
                medTo_->setFocus(Qt::OtherFocusReason);
            else
                fromDateEsc();
            return true;
        } else if (watched == medTo_ && key != vk::Return) {
            fraList_->hide();
        } else if (watched == findChild<QPushButton*>(QStringLiteral("CmdPrint")) && key == vk::Escape) {
            // Esc on the print button gives focus to the grid if the result is shown, else to the
            // list's grid if the list is open.
            if (result_->isVisible())
                gridView()->setFocus(Qt::OtherFocusReason);
            else if (fraList_->isVisible())
                fraList_->grid()->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return BookReportScreen::eventFilter(watched, event);
}

}  // namespace kovra::books
