/*
 * The day book window walks through a narration step, a closing step (reached only through With
 * Narration) and the dates; compute then picks one of three DayBook runs. The narration search box
 * and ledger box are hidden unless an opener shows them. F1 in the ledger box opens a pick list
 * whose rows GetQuery supplies while listKind_ is 1, and ledgerPicked keeps the chosen code in
 * srhAcCode_ for the narration search. "&Show" groups by month or by day, following the hidden
 * chkClMonth_ that the closing step sets. FrmLedgerReport is a separate window made of two masked
 * date boxes and read-only legend boxes.
 */
#include "FrmRepDayhBook.h"

#include "DayBook.h"
#include "DrillDown.h"
#include "EntryForms.h"
#include "FormStyle.h"
#include "KeyHandling.h"
#include "LedgerList.h"
#include "LoginState.h"
#include "RepLedger.h"
#include "ReportPresenter.h"
#include "ReportValues.h"
#include "ReportError.h"
#include "Seams.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kovra::books {

FrmRepDayhBook::FrmRepDayhBook(QWidget* parent)
    : BookReportScreen(QStringLiteral("FrmRepDayhBook"), QStringLiteral("Day Book"), QStringLiteral("FraCashBook"),
                       QStringLiteral("MsfCB"), parent)
{
    const auto option = &BookReportScreen::optionButton;
    // The hidden branch step's buttons are taken in order: head office, branch, consolidated.
    const auto branch = addHiddenBranch();
    optHeadOffice_ = branch[0];
    optBranch_ = branch[1];
    optConsolidated_ = branch[2];

    fraNarration_ = addStep("FraNarration");
    lblNarr_ = named(new QLabel(QStringLiteral("Search By  Narration"), fraNarration_), "LblNarr");
    txtNarration_ = named(new QLineEdit(fraNarration_), "TxtNarration");
    txtLedger_ = named(new QLineEdit(fraNarration_), "TxtLedger");
    txtLedger_->setReadOnly(true);
    txtLedger_->setPlaceholderText(QStringLiteral("F1: ledger"));
    optWithNarr_ = option(fraNarration_, "OptWithNarr", "&With Narration");
    optWithoutNarr_ = option(fraNarration_, "OptWithoutNarr", "Witho&ut Narration");
    optWithNarr_->setChecked(true);
    // The search label and boxes start hidden; the layout below still keeps their places above the
    // two kinds.
    for (QWidget* w : {static_cast<QWidget*>(lblNarr_), static_cast<QWidget*>(txtNarration_),
                       static_cast<QWidget*>(txtLedger_)})
        w->hide();
    auto* narr = new QVBoxLayout(fraNarration_);
    for (QWidget* w : {static_cast<QWidget*>(lblNarr_), static_cast<QWidget*>(txtNarration_),
                       static_cast<QWidget*>(txtLedger_), static_cast<QWidget*>(optWithNarr_),
                       static_cast<QWidget*>(optWithoutNarr_)})
        narr->addWidget(w);
    fraNarration_->setMinimumWidth(twipsToPixels(4335));

    fraClosing_ = addStep("FraClosing");
    optDay_ = option(fraClosing_, "OptDay", "&Day Wise Closing");
    optMonth_ = option(fraClosing_, "OptMonth", "Month Wise Closing");
    optDay_->setChecked(true);
    auto* closing = new QVBoxLayout(fraClosing_);
    closing->addWidget(optDay_);
    closing->addWidget(optMonth_);
    fraClosing_->setMinimumWidth(twipsToPixels(4335));

    addDateStep();
    // The closing choice lies below the date frame's visible area.
    chkClMonth_ = named(new QCheckBox(QStringLiteral("Closing Monthly"), fraDate_), "ChkClMonth");
    chkClMonth_->hide();

    fraList_ = new kovra::PickList(QString(), *this, fraMain_);
    fraList_->resize(twipsToPixels(5295), twipsToPixels(2775));
    fraList_->move(twipsToPixels(7680), twipsToPixels(4560));
    connect(fraList_, &kovra::PickList::picked, this, &FrmRepDayhBook::ledgerPicked);
    // Closing the list returns the focus to the ledger box.
    connect(fraList_, &kovra::PickList::closed, this, [this] { txtLedger_->setFocus(Qt::OtherFocusReason); });

    auto* cmdShow = addOutputButton("CmdCrReport", QStringLiteral("&Show"));
    connect(cmdShow, &QPushButton::clicked, this, &FrmRepDayhBook::showReport);

    // The walk through the steps.
    auto closeWindow = [this] { close(); };
    auto toDates = [this] { showStep(fraDate_, medFrom_); };
    onKeys(optWithNarr_, [this] { showStep(fraClosing_, optDay_); }, closeWindow);
    // Without Narration skips the closing step, so chkClMonth_ keeps its last state, unchecked
    // until Month Wise Closing has been chosen.
    onKeys(optWithoutNarr_, toDates, closeWindow);
    onKeys(optDay_, [this, toDates] { chkClMonth_->setChecked(false); toDates(); }, closeWindow);
    onKeys(optMonth_, [this, toDates] { chkClMonth_->setChecked(true); toDates(); }, closeWindow);
    // Enter in the narration box moves on to the kinds only once some text has been typed.
    onKeys(txtNarration_, [this] {
        if (!txtNarration_->text().isEmpty())
            optWithNarr_->setFocus(Qt::OtherFocusReason);
    }, {});
    txtLedger_->installEventFilter(this);

    ApplyFormStyle(this);
    move(twipsToPixels(1000), twipsToPixels(100));
    showStep(fraNarration_, optWithNarr_);
}

// Esc from the From date always returns to the narration step on Without Narration, whichever kind
// was chosen.
void FrmRepDayhBook::fromDateEsc() { showStep(fraNarration_, optWithoutNarr_); }

int FrmRepDayhBook::branchSelector() const
{
    if (optHeadOffice_->isChecked())
        return 1;
    if (optBranch_->isChecked())
        return BranchCode;
    return -1;
}

void FrmRepDayhBook::compute(const QDate& from, const QDate& to)
{
    DayBook book;
    book.closingMonthly = chkClMonth_->isChecked();
    book.site = 0;  // the postings listed are those of every site
    book.progress = progressReporter();
    // Without Narration wins first; With Narration runs the plain listing when the search text is
    // blank, and otherwise the narration search. That search passes -1 as the branch, together
    // with srhAcCode_, which stays empty until a ledger is picked or after Delete clears it.
    if (optWithoutNarr_->isChecked())
        book.DayBookRptAsOnDate(grid(), from, to, branchSelector());
    else if (txtNarration_->text().trimmed().isEmpty())
        book.DayBookRptAsOnDateWithNarr(grid(), from, to, branchSelector());
    else
        book.DayBookRptNarration(grid(), from, to, -1, txtNarration_->text(), srhAcCode_);
}

ListQuery FrmRepDayhBook::GetQuery()
{
    // Any other list kind gets an empty query.
    if (listKind_ != 1)
        return {};
    // The code column, read as column 1 in ledgerPicked, is given a width of 0.
    SetListWidths(fraList_->grid(), {5000, 0});
    return LedgerListQuery(fraList_->searchText);
}

void FrmRepDayhBook::ledgerPicked(int row)
{
    if (listKind_ != 1) {
        fraList_->hide();
        return;
    }
    const QString code = fraList_->cell(row, 1);
    // A row with no code leaves the list open and keeps the earlier ledger.
    if (code.isEmpty())
        return;
    srhAcCode_ = code;
    txtLedger_->setText(fraList_->cell(row, 0));
    optWithNarr_->setFocus(Qt::OtherFocusReason);
    fraList_->hide();
}

QWidget* FrmRepDayhBook::DrillDown(qint64 trnRefNo)
{
    return drillInto(trnRefNo, BookFamily::DayBook);
}

void FrmRepDayhBook::showReport()
{
    showTwoSidedReport(chkClMonth_->isChecked() ? BookGrouping::ByMonth : BookGrouping::ByDay);
}

bool FrmRepDayhBook::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtLedger_ && event->type() == QEvent::KeyPress) {
        const int key = KeyCodeOf(static_cast<QKeyEvent*>(event));
        // Delete empties both the shown ledger name and the code the search uses, so the search
        // runs without a ledger.
        if (key == vk::Delete) {
            txtLedger_->clear();
            srhAcCode_.clear();
            return true;
        }
        if (key == vk::F1) {
            // listKind_ is set before the list opens, so GetQuery answers with the ledger list.
            listKind_ = 1;
            fraList_->open();
            fraList_->raise();
            return true;
        }
    }
    return BookReportScreen::eventFilter(watched, event);
}

// ---------------- Ledger Register ----------------

FrmLedgerReport::FrmLedgerReport(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmLedgerReport"));
    setWindowTitle(QStringLiteral("Ledger Register"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* frame = named(new QGroupBox(this), "Frame1");
    auto* grid = new QGridLayout(frame);
    int row = 0;
    // Both date boxes use the same mask and this window's event filter.
    for (const auto& [name, label] : {std::pair{"MedFromDate", "From Date"}, std::pair{"MedToDate", "To Date"}}) {
        auto* box = named(new QLineEdit(frame), name);
        box->setInputMask(QStringLiteral("99/99/9999"));
        box->clear();
        box->installEventFilter(this);
        grid->addWidget(new QLabel(QString::fromLatin1(label), frame), row, 0);
        grid->addWidget(box, row++, 1);
    }
    const char* legends[] = {"H.O", "/ Site", "/ Consolidated", "A/C Wise", "/ General Ledger", "With Out Narr.",
                             "With Narr."};
    int col = 0;
    for (const char* legend : legends) {
        auto* t = new QLineEdit(QString::fromLatin1(legend), frame);
        t->setReadOnly(true);
        // The legends fill three per row below the two date rows; for example, legend index 4, "/
        // General Ledger", goes to row 2 + 4 / 3 = 3, column 4 % 3 = 1.
        grid->addWidget(t, row + col / 3, col % 3);
        ++col;
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(named(new QPushButton(QStringLiteral("Command1"), this), "Command1"));
    ApplyFormStyle(this);
    resize(twipsToPixels(5685), twipsToPixels(3255));
}

bool FrmLedgerReport::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // Only the two date boxes install this filter, which is why the watched object is cast to
        // a line edit.
        auto* box = static_cast<QLineEdit*>(watched);
        // Only the From date box passes true for enterToo to selectBeforeTyping.
        const bool enterToo = box->objectName() == u"MedFromDate";
        selectBeforeTyping(box, static_cast<QKeyEvent*>(event), enterToo);
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kovra::books
