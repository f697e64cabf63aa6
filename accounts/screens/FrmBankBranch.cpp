/*
 * Edits the branch rows of Bank_Branch through the hooks of BankScreen: picked fills the boxes
 * from a list row, valid and duplicates test them, write saves them through BankMst and deleteRow
 * deletes the row in hand. One list serves two uses, chosen by listKind_: the branch list opens a
 * branch, and the bank list fills the bank box with a bank's code, name and short code. bank_ ties
 * the "Bank Name" box to a Bm_Code, and settleBank resolves a name typed over the pick.
 * pickedCode_ is set when a branch is loaded and is then used by the duplicate tests, write and
 * deleteRow. The IFSC and bank boxes are filtered for Enter, F1, Insert and Up.
 */
#include "FrmBankBranch.h"
#include "HeldReferences.h"

#include "DataAccess.h"
#include "FrmBank.h"
#include "KeyHandling.h"
#include "LedgerDrillIn.h"
#include "ScreenDispatch.h"
#include "Seams.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>

namespace kovra {

FrmBankBranch::FrmBankBranch(QWidget* parent)
    : BankScreen(QStringLiteral("FrmBankBranch"), QStringLiteral("Bank Branch"), QStringLiteral("Branch"), parent)
{
    txtName_ = form_.addBox("TxtName", QStringLiteral("Branch Name"), 50);
    txtBmCode_ = form_.addBox("TxtBmCode", QStringLiteral("Bank Name"), 50);
    txtUsCd_ = form_.addBox("TxtUsCd", QStringLiteral("Bank Code"), 10);
    txtIFSC_ = form_.addBox("TxtIFSC", QStringLiteral("IFSC"), 20);
    txtAddress_ = form_.addBox("TxtAddress", QStringLiteral("Address"), 200);
    txtDispName_ = form_.addBox("TxtDispName", QStringLiteral("Disply Name"), 100);
    // A name typed in the bank box is matched against Bm_Name in Bank_Mst to find its Bm_Code.
    bank_ = PickedCode(txtBmCode_, PickedCode::namedIn(QStringLiteral("Bank_Mst"), QStringLiteral("Bm_Code"),
                                                       QStringLiteral("Bm_Name")));
    finish(txtName_);
    keepsRows(QStringLiteral("Bank_Branch"), QStringLiteral("Bb_Code"));
    // GetQuery reads the grid's current column to choose the searched field, so the cursor must be
    // able to leave the first column.
    fraList_->stayInFirstColumn = false;

    auto* keys = new KeyNavigator(this);
    keys->setLinks(txtName_, txtBmCode_, nullptr);
    keys->setLinks(txtBmCode_, txtIFSC_, txtName_);
    keys->setLinks(txtUsCd_, txtIFSC_, txtBmCode_);
    keys->setLinks(txtAddress_, txtDispName_, txtIFSC_);
    keys->setLinks(txtDispName_, cmdSave_, txtAddress_);
    keys->setKeyFilter(txtName_, AlphaKeyFilter);
    // Enter in the IFSC box builds the display name and tests the code first.
    txtIFSC_->installEventFilter(this);
    txtBmCode_->installEventFilter(this);
}

ListQuery FrmBankBranch::GetQuery()
{
    // Column 0, or no current cell (-1), searches the first listed field; any other column
    // searches the second. For example, with the cursor in column 1 of the branch list the text is
    // looked for in Bb_Name.
    const bool byName = fraList_->grid()->currentColumn() <= 0;
    const Dialect d = Cn().dialect();
    // The typed text is escaped so that % or _ match literally, then wrapped in % to match
    // anywhere: "main" becomes "%main%".
    const QVariantList anywhere{u'%' + Dialect::escapeLike(fraList_->searchText.trimmed()) + u'%'};
    if (listKind_ == BranchList) {
        // The code column is given zero width, but picked still reads Bb_Code from column 2.
        SetListWidths(fraList_->grid(), {3500, 1500, 0});
        const QString column = byName ? QStringLiteral("Bb_DispName") : QStringLiteral("Bb_Name");
        return {QStringLiteral("SELECT Bb_DispName AS \"Display Name\", Bb_Name AS \"Branch\", Bb_Code AS \"Code\" "
                               "FROM Bank_Branch WHERE ")
                    + d.likeNoCase(column) + QStringLiteral(" ORDER BY ") + column,
                anywhere};
    }
    if (listKind_ == BankList) {
        // The hidden column 1 holds Bm_Code; picked takes the code from it, the name from column 0
        // and the short code from column 2.
        SetListWidths(fraList_->grid(), {4000, 0, 1500});
        const QString column = byName ? QStringLiteral("Bm_Name") : QStringLiteral("Bm_UsCd");
        return {QStringLiteral("SELECT Bm_Name AS \"Bank Name\", Bm_Code AS \"Code\", Bm_UsCd AS \"Short Code\" "
                               "FROM Bank_Mst WHERE ")
                    + d.likeNoCase(column) + QStringLiteral(" ORDER BY ") + column,
                anywhere};
    }
    // Any other list kind gives an empty query.
    return {};
}

void FrmBankBranch::picked(int row)
{
    if (listKind_ == BranchList) {
        loadBranch(fraList_->cell(row, 2).toLongLong());
        txtName_->setFocus();
    } else if (listKind_ == BankList) {
        bank_.pick(fraList_->cell(row, 1).toLongLong(), fraList_->cell(row, 0));
        txtUsCd_->setText(fraList_->cell(row, 2));
        txtIFSC_->setFocus();
    }
}

// pickedCode_ is set first so that the duplicate tests, write and deleteRow all act on this
// branch. The record carries only the bank's code, so the bank's name is looked up in Bank_Mst by
// that code.
void FrmBankBranch::loadBranch(qint64 code)
{
    pickedCode_ = code;
    BankMst branch;
    branch.BbCode = code;
    branch.GetBank_Branch();
    txtAddress_->setText(branch.BbAddress);
    txtUsCd_->setText(branch.BmUsCd);
    bank_.pick(branch.BbBmCode,
               GetFieldValue(QStringLiteral("Bm_Code"), branch.BbBmCode, QStringLiteral("Bank_Mst"), QStringLiteral("Bm_Name"))
                   .toString());
    txtDispName_->setText(branch.BbDispName);
    txtIFSC_->setText(branch.BbIFSC);
    txtName_->setText(branch.BbName);
}

RowChange FrmBankBranch::deleteRow()
{
    BankMst branch;
    branch.BbCode = pickedCode_;
    // A false return from DeleteBank_Branch is reported as Refused.
    return branch.DeleteBank_Branch() ? RowChange::Done : RowChange::Refused;
}

void FrmBankBranch::buildDisplayName()
{
    txtDispName_->setText(BankMst::displayName(txtUsCd_->text(), txtName_->text()));
}

bool FrmBankBranch::ifscTaken()
{
    // The edited row's key is passed together with the IFSC, the message and the box to focus.
    return duplicate(QStringLiteral("Bank_Branch"), QStringLiteral("Bb_IFSC"), QStringLiteral("Bb_Code"), pickedCode_,
                     txtIFSC_->text(), QStringLiteral("The IFS Code Already Exist"), txtIFSC_);
}

bool FrmBankBranch::settleBank()
{
    // Found also fetches the bank's short code. NotFound gives false. Any other outcome leaves the
    // box as it stands and gives true; valid still requires a positive code.
    switch (bank_.settle()) {
    case PickedCode::Taken::Found:
        txtUsCd_->setText(GetFieldValue(QStringLiteral("Bm_Code"), bank_.code(), QStringLiteral("Bank_Mst"),
                                        QStringLiteral("Bm_UsCd"))
                              .toString()
                              .trimmed());
        return true;
    case PickedCode::Taken::NotFound:
        return false;
    default:
        return true;
    }
}

bool FrmBankBranch::valid()
{
    // settleBank runs first so that bank_.code() reflects a name typed over the pick. The display
    // name is rebuilt before the checks so that its emptiness test sees the fresh value.
    const bool bankNamed = settleBank();
    buildDisplayName();
    struct Check {
        bool failed;
        QString message;
        QLineEdit* box;
    };
    const qint64 bankCode = bank_.code().toLongLong();
    // Both conditions are needed: a blank or unresolved box leaves the code at 0 or below and
    // fails the bank check.
    const bool bankChosen = bankNamed && bankCode > 0;
    // A bank picked from the list and deleted on another workstation since
    // is told so, not as a bank never named.
    const bool bankGone =
        bankChosen && !Cn().scalar(QStringLiteral("SELECT 1 FROM Bank_Mst WHERE Bm_Code = ?"), {bankCode}).isValid();
    // The checks run in order and only the first failure is reported. For example, a blank branch
    // name together with a 10-character IFSC shows only "Enter the Branch Name". The IFSC length
    // is tested on the untrimmed text and must be exactly 11.
    const Check checks[] = {
        {txtName_->text().trimmed().isEmpty(), QStringLiteral("Enter the Branch Name "), txtName_},
        // The bank is one of the bank list, picked or named in full.
        {txtBmCode_->text().trimmed().isEmpty() || !bankChosen, QStringLiteral("Enter the Bank Name"), txtBmCode_},
        {bankGone, pickedRecordGoneText(txtBmCode_->text(), QStringLiteral("Bank"), bankCode), txtBmCode_},
        {txtIFSC_->text().size() != 11, QStringLiteral("Enter the 11 Digit IFS Code"), txtIFSC_},
        {txtDispName_->text().trimmed().isEmpty(), QStringLiteral("Enter "), txtDispName_},
    };
    for (const Check& c : checks) {
        if (c.failed) {
            seams::prompt().message(c.message);
            c.box->setFocus();
            return false;
        }
    }
    return true;
}

bool FrmBankBranch::duplicates()
{
    // Both tests run, so the clerk hears of both duplicates at once.
    const bool nameTaken = duplicate(QStringLiteral("Bank_Branch"), QStringLiteral("Bb_DispName"),
                                     QStringLiteral("Bb_Code"), pickedCode_, txtDispName_->text(),
                                     QStringLiteral("The Branch Display Name Already Exist"), txtName_);
    const bool codeTaken = ifscTaken();
    return nameTaken || codeTaken;
}

// The display name, the IFSC and the branch name are upper-cased, while the address is only
// trimmed. addNew decides between insert and update inside SaveBank_Branch.
RowChange FrmBankBranch::write(bool addNew)
{
    BankMst branch;
    branch.BbAddress = txtAddress_->text().trimmed();
    branch.BbBmCode = bank_.code().toLongLong();
    branch.BmName = txtBmCode_->text().trimmed();
    branch.BbCode = pickedCode_;
    branch.BbDispName = txtDispName_->text().trimmed().toUpper();
    branch.BbIFSC = txtIFSC_->text().trimmed().toUpper();
    branch.BbName = txtName_->text().trimmed().toUpper();
    return branch.SaveBank_Branch(addNew) ? RowChange::Done : RowChange::Refused;
}

void FrmBankBranch::openBankScreen()
{
    // When admitScreen refuses, nothing opens.
    if (!admitScreen(QStringLiteral("FrmBank")))
        return;
    // Beside this screen in the main window when there is one.
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (area) {
        // An FrmBank window already open in the MDI area is activated, so a second one is never
        // created.
        for (QMdiSubWindow* s : area->subWindowList()) {
            if (s->widget() && s->widget()->objectName() == u"FrmBank") {
                area->setActiveSubWindow(s);
                return;
            }
        }
    }
    // Placed as every window the menus open: left of the quick panel,
    // scrolling inside itself where the room is short.
    showBeside(new FrmBank, this);
}

bool FrmBankBranch::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses in the IFSC and bank boxes are handled here; everything else goes to
    // BankScreen.
    if (event->type() == QEvent::KeyPress && (watched == txtIFSC_ || watched == txtBmCode_)) {
        const int code = KeyCodeOf(static_cast<QKeyEvent*>(event));
        try {
            // A bank typed over the one picked is looked up before the focus moves on.
            if (watched == txtBmCode_ && (code == vk::F1 || (code == vk::Return && !settleBank()))) {
                openList(BankList);
                return true;
            }
            if (watched == txtBmCode_ && code == 45) {  // Insert
                openBankScreen();
                return true;
            }
            // The display name is rebuilt only when both the bank and the branch name are filled
            // in. Focus moves to the address only when the IFSC is not taken. Enter is consumed
            // either way.
            if (watched == txtIFSC_ && code == vk::Return) {
                if (!txtBmCode_->text().trimmed().isEmpty() && !txtName_->text().trimmed().isEmpty())
                    buildDisplayName();
                if (!ifscTaken())
                    txtAddress_->setFocus();
                return true;
            }
            if (watched == txtIFSC_ && code == vk::Up) {
                txtBmCode_->setFocus();
                return true;
            }
        } catch (const DbError& e) {
            seams::prompt().message(e.text(), {}, MsgIcon::Critical);
            return true;
        }
    }
    return BankScreen::eventFilter(watched, event);
}

}  // namespace kovra
