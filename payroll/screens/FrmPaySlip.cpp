/*
 * Pay Slip Entry adds, modifies and deletes pay-slip runs. cmdAdd, cmdModify and cmdDelete each
 * set the mode in session_, clear the boxes, and reset the held record and the typed-date flags;
 * the last two open the list. listPicked loads the chosen run under shown_ and opens its number in
 * session_; in Delete it asks and removes at once. cmdSave validates the dates, the total and the
 * period, then removes or saves through shown_. The fromTyped_ and toTyped_ flags keep proposed
 * dates from overwriting ones the clerk typed.
 */
#include "FrmPaySlip.h"

#include "DataAccess.h"
#include "FigureWidths.h"
#include "FormStyle.h"
#include "FrmViewReport.h"
#include "KeyHandling.h"
#include "LoginState.h"
#include "NumberEntry.h"
#include "PaySlip.h"
#include "Seams.h"
#include "SheetGrid.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace kovra {

using payroll::dateIn;
using payroll::dateText;

FrmPaySlip::FrmPaySlip(QWidget* parent)
    : MasterScreen(QStringLiteral("FrmPaySlip"), QStringLiteral("Pay Slip Entry"), parent)
{
    setWindowTitle(QStringLiteral("Pay Slip Entry"));
    // Read-only; the number comes from NextPayslipNo, or from the run picked.
    txtNo_ = form_.addBox("TxtNo", QStringLiteral("Pay Slip No"), 8);
    txtNo_->setReadOnly(true);
    txtSalType_ = form_.addBox("TxtSalType", QStringLiteral("Salary Type"), 1);
    medDate_ = payroll::makeDateBox(this, "MedDate");
    form_.addRow(medDate_, QStringLiteral("Entry Date"));
    medFromDate_ = payroll::makeDateBox(this, "MedFromDate");
    form_.addRow(medFromDate_, QStringLiteral("From Date"));
    medToDate_ = payroll::makeDateBox(this, "MedToDate");
    form_.addRow(medToDate_, QStringLiteral("To Date"));
    txtTotAmt_ = form_.addBox("TxtTotAmt", QStringLiteral("TotAmt"), 8);
    SetNumberBox(txtTotAmt_);
    for (QLineEdit* b : {txtSalType_, txtTotAmt_})
        b->setMaximumWidth(twipsToPixels(1500));
    finish(560, 340);
    // Called after finish, once the box is laid out.
    fitAmountBox(txtTotAmt_);

    auto* keys = new KeyNavigator(this);
    // txtSalType_ and medFromDate_ get no links; eventFilter takes Enter and Up for them.
    keys->setLinks(txtNo_, txtSalType_, nullptr);
    keys->setLinks(medDate_, medFromDate_, txtNo_);
    keys->setLinks(medToDate_, txtTotAmt_, medFromDate_);
    keys->setLinks(txtTotAmt_, cmdSave_, medToDate_);
    // Installed after the navigator, so these keys are seen first.
    for (QLineEdit* b : {txtSalType_, medFromDate_})
        b->installEventFilter(this);
    // A date the clerk typed is what Save takes: the dates an Enter proposes
    // (taken at Save too, when the clerk moved on without it) go only into
    // a date box not typed into since the window last filled it.
    connect(medFromDate_, &QLineEdit::textEdited, this, [this] { fromTyped_ = true; });
    connect(medToDate_, &QLineEdit::textEdited, this, [this] { toTyped_ = true; });

    const QString today = dateText(DefEntryDate.isValid() ? DefEntryDate : QDate::currentDate());
    for (QLineEdit* b : {medDate_, medFromDate_, medToDate_})
        b->setText(today);
    // The window opens on type M, while cmdAdd starts a new entry on W.
    txtSalType_->setText(QStringLiteral("M"));
    payroll::guarded([&] { txtNo_->setText(QString::number(PaySlipTrn::NextPayslipNo())); });
}

ListQuery FrmPaySlip::GetQuery()
{
    SetListWidths(fraList_->grid(), {3000, 3000, 0});  // half the list's width each
    // Pst_No is cast to text so the dialect's case-blind LIKE can match its leading digits against
    // the search text.
    return {QStringLiteral("SELECT Pst_No AS \"Pst_No\", %1 AS \"Date\", Pst_RefNo AS \"Pst_RefNo\" FROM PaySlip_Trn "
                           "WHERE %2 ORDER BY Pst_No DESC")
                .arg(payroll::listedDate(QStringLiteral("Pst_Date")),
                     Cn().dialect().likeNoCase(QStringLiteral("CAST(Pst_No AS VARCHAR(12))"))),
            {LikePrefix(fraList_->searchText.trimmed())}};
}

void FrmPaySlip::cmdAdd()
{
    // The picked record, typed-date flags and slip number are all reset before Add, so nothing
    // from an earlier run reaches the new one.
    shown_.forget();
    forgetTypedDates();
    session_.choose(VoucherMode::Add);
    slipNo_ = 0;
    ClearTextBoxes(this);
    txtSalType_->setText(QStringLiteral("W"));
    fraList_->hide();
    txtNo_->setText(QString::number(PaySlipTrn::NextPayslipNo()));
    txtNo_->setFocus();
}

void FrmPaySlip::cmdModify()
{
    // Same reset as Add, but the list opens to choose the run to change.
    shown_.forget();
    forgetTypedDates();
    session_.choose(VoucherMode::Modify);
    slipNo_ = 0;
    ClearTextBoxes(this);
    fraList_->open();
}

void FrmPaySlip::cmdDelete()
{
    shown_.forget();
    forgetTypedDates();
    session_.choose(VoucherMode::Delete);
    slipNo_ = 0;
    ClearTextBoxes(this);
    fraList_->open();
}

void FrmPaySlip::cmdView() { FrmViewReport::open(); }

void FrmPaySlip::listPicked(int row)
{
    // Column 2 is Pst_RefNo in GetQuery's select list.
    const int ref = fraList_->cell(row, 2).toInt();
    bool found = false;
    // found is set inside the load, and the session opens the number only when the run was read.
    shown_.pick(Cn(), PaySlipTrn::document(), ref, QString::number(ref), [&] {
        PaySlipTrn p;
        p.PstRefNo = ref;
        if (!(found = p.GetPaySlip_Trn()))
            return;
        // Dates loaded from the run count as untyped, so an Enter on the type may replace them.
        forgetTypedDates();
        slipNo_ = p.PstNo;
        medDate_->setText(dateText(p.PstDate));
        medFromDate_->setText(dateText(p.PstFromDate));
        medToDate_->setText(dateText(p.PstToDate));
        txtSalType_->setText(p.PstSalType);
        txtTotAmt_->setText(p.PstTotAmt.toString());
        txtNo_->setText(QString::number(p.PstNo));
    });
    if (found)
        session_.open(ref);
    fraList_->hide();
    // In Delete the confirmation comes straight after the pick, and the screen then returns to Add
    // whatever the answer.
    if (session_.is(VoucherMode::Delete)) {
        // Asked before anything is deleted; a run gone meanwhile is refused.
        shown_.remove([ref] { PaySlipTrn().RemovePaySlip(ref); }, QStringLiteral("Delete the Pay Slip  Entry (Y/N)"));
        cmdAdd();
    }
}

bool FrmPaySlip::valid()
{
    // The first date box that does not parse takes the focus, with no message.
    for (QLineEdit* b : {medDate_, medFromDate_, medToDate_}) {
        if (!dateIn(b)) {
            b->setFocus();
            return false;
        }
    }
    // The salary type is demanded only when both the number and a total are filled in.
    if (!txtNo_->text().trimmed().isEmpty() && !txtTotAmt_->text().trimmed().isEmpty()
        && txtSalType_->text().trimmed().isEmpty()) {
        txtSalType_->setFocus();
        seams::prompt().message(PaySlipTrn::NoSalaryTypeText);
        return false;
    }
    return true;
}

void FrmPaySlip::cmdSave()
{
    if (!valid())
        return;
    // A total typed above what the books take, or with more decimals than
    // it keeps, is refused whole.
    if (!session_.is(VoucherMode::Delete) && RefuseTooLargeFigure(txtTotAmt_, QStringLiteral("Invalid Amount")))
        return;
    // valid() has already parsed both dates, so both hold values.
    const QDate from = *dateIn(medFromDate_), to = *dateIn(medToDate_);
    const QString type = txtSalType_->text().trimmed().toUpper();
    // Add refuses a period already paid; modify runs its own period again.
    if (!PaySlipTrn::ValidateDates(from, to, type, session_.is(VoucherMode::Add) ? QStringLiteral("A") : QString()))
        return;
    if (saving_)
        return;
    saving_ = true;
    // The destructor clears saving_ on every return and on a thrown error.
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{saving_};

    const payroll::EntryWrite write = admitSave();
    if (session_.is(VoucherMode::Delete)) {
        // Only a Remove outcome means a run was chosen; anything else leaves Delete doing nothing.
        if (write.outcome != payroll::EntryWrite::Remove)
            return;  // nothing chosen to delete
        if (shown_.remove([&] { PaySlipTrn().RemovePaySlip(write.number); },
                          QStringLiteral("Delete the Transaction (Y/N)"))
            == ShownWrite::Written)
            cmdAdd();
        return;
    }
    if (write.outcome == payroll::EntryWrite::Refused)
        return;
    PaySlipTrn p;
    p.PstBranch = BranchCode;
    p.PstDate = *dateIn(medDate_);
    p.PstFromDate = from;
    p.PstToDate = to;
    p.PstNo = slipNo_;
    p.PstRefNo = write.number;
    p.PstSalType = type;
    p.PstSite = 0;
    // Only the leading number of the text is stored as the total.
    p.PstTotAmt = Decimal::leadingNumber(txtTotAmt_->text().trimmed());
    if (write.addNew())
        shown_.forget();
    if (shown_.save([&] { p.SaveRun(write.addNew()); }) != ShownWrite::Written)
        return;
    seams::prompt().message(QStringLiteral("Saved Succesfully"));
    // slipNo_ is cleared so the next save does not reuse this run's number.
    slipNo_ = 0;
    afterSave();
}

void FrmPaySlip::proposeNextPeriod()
{
    // Periods are proposed only for a new run.
    if (!session_.is(VoucherMode::Add))
        return;
    QDate from, to;
    if (PaySlipTrn::GetNextProcessDates(from, to, txtSalType_->text())) {
        if (!fromTyped_)
            medFromDate_->setText(dateText(from));
        // The To date is set only when the proposal has a valid one; From alone may be proposed.
        if (to.isValid() && !toTyped_)
            medToDate_->setText(dateText(to));
    }
}

void FrmPaySlip::forgetTypedDates() { fromTyped_ = toTyped_ = false; }

void FrmPaySlip::fromDateEntered()
{
    const auto from = dateIn(medFromDate_);
    if (!from) {
        seams::prompt().message(QStringLiteral("Incorrect Date"));
        return;
    }
    const QString type = txtSalType_->text().trimmed().toUpper();
    // Type D copies From into To unless To was typed. For type M a From not on day 1, such as the
    // 15th, gets a message, yet the focus still moves to To.
    if (type == u"D" && !toTyped_)
        medToDate_->setText(medFromDate_->text());
    else if (type == u"M" && from->day() != 1)
        seams::prompt().message(QStringLiteral("Invalid From Date"));
    medToDate_->setFocus();
}

bool FrmPaySlip::eventFilter(QObject* watched, QEvent* event)
{
    // Only the salary type and From date boxes are handled here; all others go to the base screen.
    if (event->type() == QEvent::KeyPress && (watched == txtSalType_ || watched == medFromDate_)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == txtSalType_) {
            if (enter) {
                // Enter on the type proposes the next period before moving to the entry date.
                payroll::guarded([this] { proposeNextPeriod(); });
                medDate_->setFocus();
                return true;
            }
            if (key == Qt::Key_Up) {
                txtNo_->setFocus();
                return true;
            }
            // A salary-type key replaces the whole box and is not typed in.
            if (const QString type = payroll::salaryTypeForKey(key); !type.isEmpty()) {
                txtSalType_->setText(type);
                return true;
            }
        } else {
            if (enter) {
                fromDateEntered();
                return true;
            }
            if (key == Qt::Key_Up) {
                txtSalType_->setFocus();
                return true;
            }
        }
    }
    return MasterScreen::eventFilter(watched, event);
}

}  // namespace kovra
