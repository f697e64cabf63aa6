/*
 * The balance list windows walk through a branch step, a period step and a date step, then run the
 * BalanceList that the subclass's newList makes into the MsfTB grid. Kind holds everything the
 * three windows differ in: names, captions, print file, print blanks and two Esc routes. Enter in
 * a date box goes through dateEnter, which stores the branch selector in BrnchCd and the form in
 * asOn_, runs the report and, when the run succeeds, sets the caption through ShowTrialBalance.
 * ShowTrialBalance also keeps ReportCaption, the title printReport uses, and DateEnterBusy stops a
 * second Enter from starting a run inside one.
 */
#include "FrmRepBalanceList.h"

#include "BalanceLists.h"
#include "EntryForms.h"
#include "FormStyle.h"
#include "FrmViewReport.h"
#include "KeyHandling.h"
#include "LoginState.h"
#include "PrintFile.h"
#include "Seams.h"
#include "TwoAmountPrint.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kovra::books {

BalanceListScreen::BalanceListScreen(const Kind& kind, QWidget* parent)
    : BookReportScreen(QString::fromLatin1(kind.name), QString::fromLatin1(kind.title), QStringLiteral("FraTB"),
                       QStringLiteral("MsfTB"), parent),
      kind_(kind)
{
    // The buttons come back in the order listed, and the indices read below depend on that order.
    auto branch = addOptionStep("FraBranch", {{"OptHeadOffice", "&Head Office"}, {"OptBranch", "Branch"},
                                              {"OptConsolidated", "Consolidated"}}, 0, 2415);
    optHeadOffice_ = branch[0];
    optBranch_ = branch[1];
    optConsolidated_ = branch[2];
    auto period = addOptionStep("FraPeriod", {{"OptAsOnDate", "&As On Date"}, {"OptPeriodical", "&Periodical"}}, 1, 2655);
    optAsOnDate_ = period[0];
    optPeriodical_ = period[1];
    // Each frame is found as its first button's parent, so the casts hold only while addOptionStep
    // puts the buttons directly in their step's group box.
    fraBranch_ = static_cast<QGroupBox*>(optHeadOffice_->parentWidget());
    fraPeriod_ = static_cast<QGroupBox*>(optAsOnDate_->parentWidget());

    addDateStep();
    fraDate_->setMinimumWidth(twipsToPixels(2055));

    cmdPrint_ = addOutputButton("CmdPrint", QStringLiteral("&Print"));
    // Kept without an action, as the window has always had it; hidden.
    addOutputButton("CmdExportToExcel", QStringLiteral("&Export To Excel"))->hide();
    auto* cmdClose = addOutputButton("CmdClose", QStringLiteral("&Close"));
    connect(cmdPrint_, &QPushButton::clicked, this, &BalanceListScreen::printReport);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    cmdPrint_->installEventFilter(this);

    // Entering the period step always checks "&As On Date" again, so the dates open in the as-on
    // form unless "&Periodical" is chosen anew.
    auto toPeriod = [this] {
        showStep(fraPeriod_, optAsOnDate_);
        optAsOnDate_->setChecked(true);
    };
    auto focus = [](QWidget* w) { return [w] { w->setFocus(Qt::OtherFocusReason); }; };
    // Esc on Head Office closes the window; Esc on Consolidated goes back to Branch or Head
    // Office, as the Kind says.
    onKeys(optHeadOffice_, toPeriod, [this] { close(); });
    onKeys(optBranch_, toPeriod, focus(optHeadOffice_));
    onKeys(optConsolidated_, toPeriod, focus(kind.consolidatedEscToBranch ? optBranch_ : optHeadOffice_));
    auto toBranch = [this] { showStep(fraBranch_, optBranch_); };
    onKeys(optAsOnDate_, [this] { showDates(false); }, toBranch);
    onKeys(optPeriodical_, [this] { showDates(true); }, toBranch);

    ApplyFormStyle(this);
    showStep(fraBranch_, optHeadOffice_);
}

void BalanceListScreen::showDates(bool both)
{
    // The as-on form shows the From date alone; the To date keeps its value.
    medTo_->setVisible(both);
    // The date frame's second label is taken as the To date's; value(1) gives nullptr when there
    // is none, and the check skips it.
    if (auto* label = fraDate_->findChildren<QLabel*>().value(1))
        label->setVisible(both);
    showStep(fraDate_, medFrom_);
}

void BalanceListScreen::fromDateEsc() { showStep(fraPeriod_, optAsOnDate_); }

QString BalanceListScreen::captionTitle() const
{
    return QString::fromLatin1(asOn_ ? kind_.asOnCaption : kind_.periodCaption);
}

// The four cases: Enter in From under As On runs the as-on list with both ends at the From date;
// Enter in From under Periodical only moves to the To date; Enter in To under As On does nothing;
// Enter in To under Periodical runs From to To. An invalid date in the box does nothing and leaves
// the flag unset.
void BalanceListScreen::dateEnter(bool fromDate)
{
    QLineEdit* box = fromDate ? medFrom_ : medTo_;
    if (!typedDate(box).isValid() || DateEnterBusy)
        return;
    DateEnterBusy = true;
    // The guard clears DateEnterBusy on every return below, including an exception thrown out of
    // runReport.
    struct Clear {
        bool& busy;
        ~Clear() { busy = false; }
    } clear{DateEnterBusy};
    if (!fromDate && !typedDate(medFrom_).isValid()) {
        seams::prompt().message(QStringLiteral("Incorrect from date"));
        medFrom_->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (fromDate && optPeriodical_->isChecked()) {
        medTo_->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!fromDate && !optPeriodical_->isChecked())
        return;
    // Head Office selects 1, Branch the logged-in BranchCode, Consolidated -1.
    BrnchCd = optHeadOffice_->isChecked() ? 1 : optBranch_->isChecked() ? BranchCode : -1;
    asOn_ = fromDate;
    const QDate from = typedDate(medFrom_);
    // The caption and the focus on the grid follow only when runReport returns true.
    if (runReport(from, fromDate ? from : typedDate(medTo_)))
        ShowTrialBalance();
}

void BalanceListScreen::compute(const QDate& from, const QDate& to)
{
    // The subclass makes a fresh list for each run, and the unique_ptr frees it when compute
    // returns.
    const std::unique_ptr<BalanceList> list = newList();
    // The as-on form also passes the To box's date, whatever it holds; the periodical form passes
    // the run's range.
    if (asOn_)
        list->TrialBalAsOnDate(grid(), from, typedDate(medTo_), BrnchCd);
    else
        list->TrialBalPeriodical(grid(), from, to, BrnchCd);
}

void BalanceListScreen::ShowTrialBalance()
{
    // For example, an as-on list of creditors gets "Creditors Total As On " and the From box's
    // text; a periodical list adds " To " and the To box's text.
    QString text = captionTitle() + medFrom_->text();
    if (!asOn_)
        text += QStringLiteral(" To ") + medTo_->text();
    lblCaption_->setText(text);
    ReportCaption = text.trimmed();
    view_->setFocus(Qt::OtherFocusReason);
}

void BalanceListScreen::printReport()
{
    // The heads are the credit head, the Kind's blank count, then the debit head; the lines come
    // from the grid with the column arguments 0, 2, 4 and 6.
    printToViewer([&] {
        writeTwoAmountPrint(QString::fromLatin1(kind_.printFile), ReportCaption,
                            {QStringLiteral("       Credit|"), kind_.printBlanks, QStringLiteral("Debit|")},
                            twoAmountLines(grid(), 0, 2, 4, 6));
    });
}

bool BalanceListScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = KeyCodeOf(static_cast<QKeyEvent*>(event));
        if ((watched == medFrom_ || watched == medTo_) && key == vk::Return) {
            dateEnter(watched == medFrom_);
            return true;
        }
        if (watched == view_ && key == vk::Escape) {
            backToDates();
            medFrom_->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (watched == view_ && key == vk::Return)
            return true;  // no line action
        if (watched == cmdPrint_ && key == vk::Escape) {
            // Only the wages window goes back to the date step with the grid shown; the other two
            // return to the From date.
            if (kind_.printEscToGrid) {
                fraMain_->show();
                showStep(fraDate_, view_);
            } else {
                medFrom_->setFocus(Qt::OtherFocusReason);
            }
            return true;
        }
    }
    return BookReportScreen::eventFilter(watched, event);
}

// The debitors window uses 8 blanks and sends Esc from Consolidated to Head Office; the creditors
// window uses 9 and sends it to Branch. Both write "RptDrTotal.txt".
FrmRepDebiterTotal::FrmRepDebiterTotal(QWidget* parent)
    : BalanceListScreen({"FrmRepDebiterTotal", "Debitors Statements", "Trial Balance As On ",
                         "Trial Balance for the period From  ", "RptDrTotal.txt", 8, false, false},
                        parent)
{
}

std::unique_ptr<BalanceList> FrmRepDebiterTotal::newList() const { return std::make_unique<DebitorsTotal>(); }

FrmRepCrediterTotal::FrmRepCrediterTotal(QWidget* parent)
    : BalanceListScreen({"FrmRepCrediterTotal", "Creditors Statements", "Creditors Total As On ",
                         "Creditors Total for the period From  ", "RptDrTotal.txt", 9, true, false},
                        parent)
{
}

std::unique_ptr<BalanceList> FrmRepCrediterTotal::newList() const { return std::make_unique<CredtorsTotal>(); }

FrmRepWagersCrDrRpt::FrmRepWagersCrDrRpt(QWidget* parent)
    : BalanceListScreen({"FrmRepWagersCrDrRpt", "Wages Rrport", "Closing Balances of Labours As On ",
                         "Closing Balances of Labours From  ", "RptWages.txt", 9, true, true},
                        parent)
{
}

std::unique_ptr<BalanceList> FrmRepWagersCrDrRpt::newList() const { return std::make_unique<Wages>(); }

}  // namespace kovra::books
