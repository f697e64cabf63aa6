/*
 * Quotation entry screen: a form whose account head, type of work and site are filled only from
 * pick lists opened with F1, with listState_ choosing both the query GetQuery builds and what
 * listPicked does with the picked row. Add clears the form and proposes the next quotation number;
 * Modify and Delete open the list of stored entries, where a pick loads the entry through
 * getDetails or, in Delete, asks, removes it and returns to Add. Save checks the amount against
 * the cap, validates the boxes, admits the write and fills a QtnTrn from the boxes plus the
 * accCode_ and site_ kept from the picks.
 */
#include "FrmQtn.h"

#include "DataAccess.h"
#include "FigureCap.h"
#include "FigureWidths.h"
#include "FormStyle.h"
#include "FrmViewReport.h"
#include "KeyHandling.h"
#include "LoginState.h"
#include "NumberEntry.h"
#include "QtnTrn.h"
#include "Seams.h"
#include "SheetGrid.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace kovra {

using payroll::dateIn;
using payroll::dateText;

FrmQtn::FrmQtn(QWidget* parent)
    : MasterScreen(QStringLiteral("FrmQtn"), QStringLiteral("Quotation Works Entry"), parent)
{
    setWindowTitle(QStringLiteral("Quotation Works Entry"));
    txtNo_ = form_.addBox("TxtNo", QStringLiteral("Qtn. No"), 50);
    txtAccCode_ = form_.addBox("TxtAccCode", QStringLiteral("Account Head"), 50);
    // Read-only so the shown name and accCode_ change only together, through a pick from list 2 or
    // getDetails.
    txtAccCode_->setReadOnly(true);
    medDate_ = payroll::makeDateBox(this, "MedDate");
    form_.addRow(medDate_, QStringLiteral("Qtn. Date"));
    txtTypeOfWork_ = form_.addBox("TxtTypeOfWork", QStringLiteral("TypeOfWork"), 50);
    txtSite_ = form_.addBox("TxtSite", QStringLiteral("Site Name"), 50);
    txtSite_->setReadOnly(true);
    txtAmt_ = form_.addBox("TxtAmt", QStringLiteral("Amount"), 8);
    SetNumberBox(txtAmt_);
    txtAmt_->setMaximumWidth(twipsToPixels(1500));
    txtNarr_ = form_.addBox("TxtNarr", QStringLiteral("Narration "), 100);
    finish(600, 380);
    fitAmountBox(txtAmt_);

    auto* keys = new KeyNavigator(this);
    // Each box gets the box after it and the box before it; the number box has none before and the
    // narration none after.
    keys->setLinks(txtNo_, txtAccCode_, nullptr);
    keys->setLinks(txtAccCode_, medDate_, txtNo_);
    keys->setLinks(medDate_, txtTypeOfWork_, txtAccCode_);
    keys->setLinks(txtTypeOfWork_, txtSite_, medDate_);
    keys->setLinks(txtSite_, txtAmt_, txtTypeOfWork_);
    keys->setLinks(txtAmt_, txtNarr_, txtSite_);
    keys->setLinks(txtNarr_, nullptr, txtAmt_);
    // F1 in these three boxes reaches eventFilter, which opens lists 2, 3 and 4.
    for (QLineEdit* b : {txtAccCode_, txtTypeOfWork_, txtSite_})
        b->installEventFilter(this);

    // The default entry date when one is set, else today.
    medDate_->setText(dateText(DefEntryDate.isValid() ? DefEntryDate : QDate::currentDate()));
}

ListQuery FrmQtn::GetQuery()
{
    // The single bound value for the LIKE condition every query below has, taken as a prefix of
    // the trimmed search text.
    const QVariantList search{LikePrefix(fraList_->searchText.trimmed())};
    const Dialect dialect = Cn().dialect();
    QTableWidget* grid = fraList_->grid();
    switch (listState_) {
    case 1:
        // Qt_RefNo is hidden at width 0; listPicked reads the entry's reference from column 3.
        SetListWidths(grid, {1000, 1000, 3000, 0});
        return {QStringLiteral("SELECT Qt_No AS \"Qtn No\", %1 AS \"Date\", Qt_AccName AS \"Qt_AccName\", "
                               "Qt_RefNo AS \"Qt_RefNo\" FROM Qtn_Trn WHERE %2 ORDER BY Qt_Date DESC, Qt_RefNo DESC")
                    .arg(payroll::listedDate(QStringLiteral("Qt_Date")), dialect.likeNoCase(QStringLiteral("Qt_No"))),
                search};
    case 2:
        SetListWidths(grid, {4000, 0});
        return {QStringLiteral("SELECT Ac_Name AS \"Account Name\", Ac_Code AS \"Ac Code\" FROM Ac_Mst WHERE %1 "
                               "ORDER BY Ac_Name")
                    .arg(dialect.likeNoCase(QStringLiteral("Ac_Name"))),
                search};
    case 3:
        // The name twice: the second, hidden column makes the row choosable.
        SetListWidths(grid, {4000, 0});
        return {QStringLiteral("SELECT DISTINCT Qt_TypeOfWork AS \"Qt_TypeOfWork\", Qt_TypeOfWork AS \"Name\" "
                               "FROM Qtn_Trn WHERE %1 ORDER BY Qt_TypeOfWork")
                    .arg(dialect.likeNoCase(QStringLiteral("Qt_TypeOfWork"))),
                search};
    default:
        SetListWidths(grid, {4000, 0});
        // Covers state 4 and any other value; the hidden St_Refno in column 1 becomes site_ when
        // picked.
        return {QStringLiteral("SELECT St_Name AS \"Site Name\", St_Refno AS \"Ac Code\" FROM Site_Mst WHERE %1 "
                               "ORDER BY St_Name")
                    .arg(dialect.likeNoCase(QStringLiteral("St_Name"))),
                search};
    }
}

void FrmQtn::showList(int state)
{
    // Set before opening, so the list is built from the query for this state.
    listState_ = state;
    fraList_->open();
}

void FrmQtn::cmdAdd()
{
    listState_ = 1;
    session_.choose(VoucherMode::Add);
    // No record is held any more, so the next save writes a new entry.
    shown_.forget();
    ClearTextBoxes(this);
    fraList_->hide();
    // A proposal only: valid() proposes again if the box is emptied.
    txtNo_->setText(QString::number(QtnTrn::NextQtnNo()));
    txtNo_->setFocus();
}

void FrmQtn::cmdModify()
{
    session_.choose(VoucherMode::Modify);
    shown_.forget();
    ClearTextBoxes(this);
    showList(1);
}

void FrmQtn::cmdDelete()
{
    session_.choose(VoucherMode::Delete);
    shown_.forget();
    ClearTextBoxes(this);
    showList(1);
}

void FrmQtn::cmdView() { FrmViewReport::open(); }

void FrmQtn::getDetails()
{
    QtnTrn q;
    q.QtRefNo = session_.number();
    // An entry that cannot be read leaves the boxes as cleared.
    if (!q.GetQtn_Trn())
        return;
    accCode_ = q.QtAccCode;
    site_ = q.QtSite;
    // Names are looked up from the stored codes, so the boxes show the current names in Ac_Mst and
    // Site_Mst.
    txtAccCode_->setText(GetFieldValue(QStringLiteral("Ac_Code"), q.QtAccCode, QStringLiteral("Ac_Mst"),
                                       QStringLiteral("Ac_Name")).toString());
    medDate_->setText(dateText(q.QtDate));
    txtNarr_->setText(q.QtNarr);
    txtNo_->setText(q.QtNo);
    txtSite_->setText(
        GetFieldValue(QStringLiteral("St_RefNo"), q.QtSite, QStringLiteral("Site_Mst"), QStringLiteral("St_Name")).toString());
    txtTypeOfWork_->setText(q.QtTypeOfWork);
    txtAmt_->setText(q.QtAmt.toString());
}

void FrmQtn::listPicked(int row)
{
    switch (listState_) {
    case 1: {
        const int ref = fraList_->cell(row, 3).toInt();
        session_.open(ref);
        // The entry is held under its reference, labelled by its Qt_No in column 0, and getDetails
        // loads it into the boxes.
        shown_.pick(Cn(), QtnTrn::document(), ref, fraList_->cell(row, 0), [this] { getDetails(); });
        if (session_.is(VoucherMode::Delete)) {
            fraList_->hide();
            // The question is asked before removal; cmdAdd then clears the form, and the return
            // skips the hide already done.
            shown_.remove([ref] { QtnTrn::RemoveQtn(ref); }, QString::fromLatin1(QtnTrn::DeleteQuestion));
            cmdAdd();
            return;
        }
        txtNo_->setFocus();
        break;
    }
    case 2:
        // The code from the hidden column 1 is kept apart from the name shown.
        accCode_ = fraList_->cell(row, 1);
        txtAccCode_->setText(fraList_->cell(row, 0));
        medDate_->setFocus();
        break;
    case 3:
        txtTypeOfWork_->setText(fraList_->cell(row, 0));
        txtSite_->setFocus();
        break;
    default:
        // Site references are held as whole numbers.
        site_ = payroll::wholeNumber(fraList_->cell(row, 1));
        txtSite_->setText(fraList_->cell(row, 0));
        txtAmt_->setFocus();
        break;
    }
    fraList_->hide();
}

bool FrmQtn::valid()
{
    // An empty number is filled in rather than refused.
    if (txtNo_->text().trimmed().isEmpty())
        txtNo_->setText(QString::number(QtnTrn::NextQtnNo()));
    // Each failed check focuses its box and says why; the first failure ends the checks.
    auto refuse = [](QLineEdit* box, const char* message) {
        box->setFocus();
        seams::prompt().message(QString::fromLatin1(message));
        return false;
    };
    if (txtAccCode_->text().trimmed().isEmpty())
        return refuse(txtAccCode_, "Enter Account Head");
    if (txtTypeOfWork_->text().trimmed().isEmpty())
        return refuse(txtTypeOfWork_, "Enter the Type Of Work");
    if (txtNarr_->text().trimmed().isEmpty())
        return refuse(txtNarr_, "Enter the Narration if Any");
    if (!dateIn(medDate_))
        return refuse(medDate_, "Enter tha date Of Quotation");
    if (txtSite_->text().trimmed().isEmpty())
        return refuse(txtSite_, "Enter the Site Name");
    if (TypedFigure(txtAmt_->text().trimmed()).isZero())
        return refuse(txtAmt_, "Enter the quotation Amount");
    return true;
}

void FrmQtn::cmdSave()
{
    // A typed figure above what the books take is refused whole: the box
    // goes back to what it held before the clerk began typing into it.
    if (RefuseFiguresAboveCap(this, QStringLiteral("Invalid Amount")))
        return;
    // Nothing is saved in Delete mode, and a save already under way blocks a second one.
    if (!valid() || saving_ || session_.is(VoucherMode::Delete))
        return;
    const payroll::EntryWrite write = admitSave();
    if (write.outcome == payroll::EntryWrite::Refused)
        return;
    saving_ = true;
    // Resets saving_ on every way out of cmdSave after this point, including the early return
    // after a failed write.
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{saving_};
    QtnTrn q;
    q.QtAccCode = accCode_;
    q.QtBranch = BranchCode;
    q.QtDate = *dateIn(medDate_);
    q.QtNarr = txtNarr_->text().trimmed();
    q.QtNo = txtNo_->text().trimmed();
    // The reference comes from admitSave, whether new or the entry in hand.
    q.QtRefNo = write.number;
    q.QtSite = site_;
    q.QtAmt = TypedFigure(txtAmt_->text().trimmed());
    // Stored in upper case, so list 3's DISTINCT shows one spelling for a type typed in different
    // cases.
    q.QtTypeOfWork = txtTypeOfWork_->text().trimmed().toUpper();
    q.QtAccName = txtAccCode_->text().trimmed();
    // A new write must not be checked against the entry held before.
    if (write.addNew())
        shown_.forget();
    // Any outcome other than Written leaves the form as typed.
    if (shown_.save([&] { q.SaveAndPost(write.addNew()); }) != ShownWrite::Written)
        return;
    shown_.forget();
    afterSave();
}

bool FrmQtn::eventFilter(QObject* watched, QEvent* event)
{
    // Only F1 is taken here; each list opens guarded, and F1 elsewhere goes to the base screen.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        if (watched == txtAccCode_)
            payroll::guarded([this] { showList(2); });
        else if (watched == txtTypeOfWork_)
            payroll::guarded([this] { showList(3); });
        else if (watched == txtSite_)
            payroll::guarded([this] { showList(4); });
        else
            return MasterScreen::eventFilter(watched, event);
        return true;
    }
    return MasterScreen::eventFilter(watched, event);
}

}  // namespace kovra
