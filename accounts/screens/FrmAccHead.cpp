#include "FrmAccHead.h"
#include "OpeningSide.h"
#include "FigureCap.h"
#include "NumberEntry.h"

#include "DataAccess.h"
#include "NameAtSave.h"
#include "FormStyle.h"
#include "GridRoutines.h"
#include "KeyHandling.h"
#include "CodeColumns.h"
#include "LedgerList.h"
#include "LoginState.h"
#include "MasterForm.h"
#include "Seams.h"
#include "ShownRecord.h"
#include "User.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace kovra {

namespace {

bool isPartyHead(const QString& code)
{
    const QString head = code.trimmed().left(3);
    return head == u"132" || head == u"263";
}

// A stored use of the code outside the chart itself (voucher lines, bills,
// payroll records) that the opening and posting checks do not see, as the
// refusal of the Delete, or nothing. An employee's ledger goes with the
// employee, from the employee's window, and is not told as a transaction
// it does not have.
QString usedElsewhereRefusal(Connection& c, const QString& code)
{
    const std::optional<CodeColumn> used = columnHolding(c, Coded::Ledger, code);
    if (!used)
        return {};
    if (QLatin1String(used->table) == u"Emp_Mst")
        return QStringLiteral("Employee Exists. Cannot Delete the Ledger");
    return QStringLiteral("Transaction Exists. Cannot Delete the Ledger");
}

void showError(const DbError& e)
{
    seams::prompt().message(e.text(), {}, MsgIcon::Critical);
}

}  // namespace

FrmAccHead::FrmAccHead(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmAccHead"));
    MasterForm f(this, QStringLiteral("Ledger Head"));
    txtLdgrName_ = f.addBox("TxtLdgrName", QStringLiteral("Ledger Name"), 40);
    txtLdgrDisp_ = f.addBox("TxtLdgrDisp", QStringLiteral("Ledger Display Name"), 40);
    txtGroup_ = f.addBox("TxtGroup", QStringLiteral("Group Name"), 40);
    txtClass_ = f.addBox("TxtClass", QStringLiteral("Type"), 40);
    txtCrDr_ = f.addBox("TxtCrDr", QStringLiteral("Credit / Debit"), 1);
    group_ = PickedCode(txtGroup_);
    class_ = PickedCode(txtClass_, PickedCode::namedIn(QStringLiteral("Class_Mst"), QStringLiteral("Cls_Code"),
                                                       QStringLiteral("Cls_Name")));
    txtOpBal_ = f.addBox("TxtOpBal", QStringLiteral("Opening Balance"), 12);
    SetNumberBox(txtOpBal_);
    txtCrDr_->setAlignment(Qt::AlignRight);
    txtOpBal_->setAlignment(Qt::AlignRight);
    txtCrDr_->setText(QStringLiteral("C"));
    auto* cmdAdd = f.addButton("CmdAdd", "&Add");
    auto* cmdModify = f.addButton("CmdModify", "&Modify");
    cmdDelete_ = f.addButton("CmdDelete", "&Delete");
    cmdSave_ = f.addButton("CmdSave", "&Save");
    auto* cmdClose = f.addButton("CmdClose", "&Close");
    fraButtons_ = f.fraButtons();
    // Wide enough for the group list that opens beside the names.
    resize(660, 330);

    fraList_ = new PickList(QString(), *this, this);
    fraList_->hideOnFocusOut = true;
    fraList_->resize(460, 240);
    // Esc in the group lists steps back a level before the list's own Esc closes it.
    fraList_->grid()->installEventFilter(this);

    auto* keys = new KeyNavigator(this);
    keys->setKeyFilter(txtLdgrName_, [](int ascii) { return ascii == '\'' ? 0 : UCaseKey(ascii); });
    for (QLineEdit* box : {txtLdgrName_, txtLdgrDisp_, txtGroup_, txtClass_, txtCrDr_, txtOpBal_})
        box->installEventFilter(this);

    connect(cmdAdd, &QPushButton::clicked, this, &FrmAccHead::add);
    connect(cmdModify, &QPushButton::clicked, this, &FrmAccHead::modify);
    connect(cmdDelete_, &QPushButton::clicked, this, &FrmAccHead::remove);
    connect(cmdSave_, &QPushButton::clicked, this, &FrmAccHead::save);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(fraList_, &PickList::picked, this, &FrmAccHead::picked);
    connect(fraList_, &PickList::closed, this, [this] {
        if (listMode_ == Level1)
            txtGroup_->setFocus();
        else if (listMode_ == Classes)
            txtClass_->setFocus();
        else
            txtLdgrName_->setFocus();
    });

    ApplyFormStyle(this);
    fraList_->move(twipsToPixels(2640), twipsToPixels(600));
    try {
        Acc fixed;
        fixed.AddDefautHeads();
    } catch (const DbError& e) {
        showError(e);
    }
}

QString FrmAccHead::cell(int row, int column) const
{
    return fraList_->cell(row, column);
}

ListQuery FrmAccHead::GetQuery()
{
    const Dialect d = Cn().dialect();
    const QString search = LikePrefix(fraList_->searchText);
    ListQuery q;
    switch (listMode_) {
    case Level1:
        q = {QStringLiteral("SELECT H1_Name AS \"Ledger Account\", H1_Code AS \"Code\" FROM Hd_Level1 WHERE ")
                 + d.likeNoCase(QStringLiteral("H1_Name")) + QStringLiteral(" ORDER BY H1_Code"),
             {search}};
        break;
    case Level2:
        q = {QStringLiteral("SELECT H2_Name AS \"Ledger Account\", H2_Code AS \"Code\", H2_Ident AS \"Ident\" "
                            "FROM Hd_Level2 WHERE substr(H2_Ident, 1, 1) = ? AND ")
                 + d.likeNoCase(QStringLiteral("H2_Name")) + QStringLiteral(" ORDER BY H2_Name"),
             {head_.H1Code.left(1), search}};
        break;
    case Level3:
        q = {QStringLiteral("SELECT H3_Name AS \"Ledger Account\", H3_Code AS \"Code\", H3_Ident AS \"Ident\" "
                            "FROM Hd_Level3 WHERE substr(H3_Ident, 1, 2) = ? AND ")
                 + d.likeNoCase(QStringLiteral("H3_Name")) + QStringLiteral(" ORDER BY H3_Name"),
             {head_.H2Ident.left(2), search}};
        break;
    case Classes:
        q = {QStringLiteral("SELECT Cls_Name AS \"Name of Class\", Cls_Code AS \"Code\" FROM Class_Mst WHERE ")
                 + d.likeNoCase(QStringLiteral("Cls_Name")) + QStringLiteral(" ORDER BY Cls_Name"),
             {search}};
        break;
    case Ledgers:
        q = LedgerListQuery(fraList_->searchText);
        break;
    default:
        return {};
    }
    SetListWidths(fraList_->grid(), {5000, 0});
    return q;
}

// ---------------- buttons ----------------

void FrmAccHead::startOver(const QString& mode)
{
    // Nothing of an opened or refused ledger reaches the next one: not its
    // boxes, nor its group and side picked earlier.
    ClearTextBoxes(this);
    acc_ = Acc();
    head_ = HdLevel();
    group_.forget();
    class_.forget();
    groupChain_ = false;
    mode_ = mode;
}

void FrmAccHead::add()
{
    startOver(QStringLiteral("A"));
    fraList_->hide();
    txtLdgrName_->setFocus();
}

void FrmAccHead::modify()
{
    startOver(QStringLiteral("M"));
    openList(Ledgers);
}

void FrmAccHead::remove()
{
    startOver(QStringLiteral("D"));
    openList(Ledgers);
}

void FrmAccHead::save()
{
    saveToken_.save([this] { saveLedger(); });
}

void FrmAccHead::saveLedger()
{
    // A ledger is deleted on its pick from the list: a Save in Delete has
    // none picked, and says so instead of emptying the boxes without a word.
    if (mode_ == u"D") {
        RefuseUnpickedDelete(QStringLiteral("Ledger"));
        remove();
        return;
    }
    try {
        if (txtLdgrName_->text().trimmed().isEmpty()) {
            seams::prompt().message(QStringLiteral("Enter Ledger Name"));
            txtLdgrName_->setFocus();
            return;
        }
        if (txtLdgrDisp_->text().trimmed().isEmpty()) {
            seams::prompt().message(QStringLiteral("Enter Ledger Display Name"));
            txtLdgrDisp_->setFocus();
            return;
        }
        if (mode_ == u"M" && acc_.AcCode.trimmed().isEmpty()) {
            seams::prompt().message(QStringLiteral("Select the Ledger to Modify"));
            modify();
            return;
        }
        // The name is tested at every Save, not only on its Enter: another
        // ledger may have taken it since (the save asks once more inside
        // its transaction). While an earlier save's answer is owed, that
        // answer is told first, by the save itself.
        if (!Cn().writeInDoubt() && nameTaken()) {
            txtLdgrName_->setFocus();
            return;
        }
        if (!settlePicks())
            return;
        // A ledger is always saved under a group picked from the lists.
        if (acc_.AcH3Ident.trimmed().size() != 3) {
            seams::prompt().message(QStringLiteral("Select the Ledger Group"));
            txtGroup_->setFocus();
            return;
        }
        if (RefuseTooLargeFigure(txtOpBal_, QStringLiteral("Invalid Amount")))
            return;
        const QString side = StoredSide(txtCrDr_->text());
        if (side.isEmpty()) {
            seams::prompt().message(SideRefusal());
            txtCrDr_->setFocus();
            return;
        }
        const Decimal opening = TypedFigure(txtOpBal_->text().trimmed());
        acc_.AcName = txtLdgrName_->text().trimmed();
        acc_.AcLisName = txtLdgrDisp_->text().trimmed();
        acc_.AsCrDr = side;
        acc_.AsBranch = BranchCode;
        if (side == u"C") {
            acc_.AsOpBalDr = Decimal();
            acc_.AsOpBalCr = opening;
        } else {
            acc_.AsOpBalCr = Decimal();
            acc_.AsOpBalDr = opening;
        }
        // Every ledger saved says so, as a party ledger's row says it: a
        // clerk typing on into the next ledger meets the message every time.
        // A save refused (its message said why) leaves what was typed on the
        // screen, to be mended and saved again.
        int addNew = mode_ == u"A" ? Acc::Add : Acc::Modify;
        if (!acc_.SaveAcc(addNew))
            return;
        if (!isPartyHead(acc_.AcCode))
            seams::prompt().message(QStringLiteral("Saved Succesfully"));
        showSaved();
    } catch (const DbError& e) {
        showError(e);  // nothing was saved: the boxes keep what was typed
    }
}

void FrmAccHead::showSaved()
{
    if (mode_ == u"D")
        return;  // the clerk has gone on to Delete meanwhile
    if (mode_ == u"A")
        txtLdgrName_->setFocus();
    else
        modify();
    fraButtons_->setEnabled(false);
    ClearTextBoxes(this);
    acc_ = Acc();
    fraButtons_->setEnabled(true);
}

// ---------------- the boxes ----------------

bool FrmAccHead::settlePicks()
{
    // A group typed over the one picked names no group until it is picked
    // again: the save is refused for want of one.
    const PickedCode::Taken group = group_.settle();
    if (group == PickedCode::Taken::Blank || group == PickedCode::Taken::NotFound)
        acc_.AcH3Ident.clear();
    return settleClass();
}

bool FrmAccHead::settleClass()
{
    switch (class_.settle()) {
    case PickedCode::Taken::Blank:
        acc_.AcClass = 0;
        acc_.AcClassName.clear();
        return true;
    case PickedCode::Taken::Found:
        acc_.AcClass = class_.code().toInt();
        acc_.AcClassName = txtClass_->text();
        return true;
    case PickedCode::Taken::NotFound:
        groupChain_ = false;
        openList(Classes);
        return false;
    case PickedCode::Taken::Kept:
        break;
    }
    return true;
}

bool FrmAccHead::nameTaken()
{
    // A ledger keeping the name it has passes, as its save lets it.
    if (!KeyHeldByAnother(Cn(), QStringLiteral("Ac_Mst"), QStringLiteral("Ac_Code"),
                          Cn().dialect().equalsNoCase(QStringLiteral("Ac_Name")) + QStringLiteral(" AND Ac_FS = ?"),
                          {txtLdgrName_->text().trimmed(), TrnFs},
                          mode_ == u"M" ? QVariant(acc_.AcCode.trimmed()) : QVariant()))
        return false;
    seams::prompt().message(QStringLiteral("Ledger name already exists"));
    return true;
}

void FrmAccHead::startGroupChain()
{
    groupChain_ = true;
    openList(Level1);
}

void FrmAccHead::openList(int listMode)
{
    listMode_ = listMode;
    fraList_->open();
}

void FrmAccHead::refillList()
{
    try {
        if (!FillFlex(fraList_->grid(), GetQuery()))
            ClearFlex(fraList_->grid(), 2);
    } catch (const DbError& e) {
        showError(e);
    }
}

bool FrmAccHead::enterIn(QLineEdit* box)
{
    if (box == txtLdgrName_) {
        // In Delete the boxes only show the ledger picked; there is no name to test.
        try {
            if (mode_ != u"D" && nameTaken())
                return true;
        } catch (const DbError& e) {
            showError(e);
            return true;
        }
        if (txtLdgrDisp_->text().trimmed().isEmpty())
            txtLdgrDisp_->setText(txtLdgrName_->text().trimmed());
        txtLdgrDisp_->setFocus();
    } else if (box == txtLdgrDisp_) {
        if (mode_ == u"M")
            txtClass_->setFocus();
        else
            startGroupChain();
    } else if (box == txtGroup_) {
        startGroupChain();
    } else if (box == txtClass_) {
        if (settleClass())
            txtOpBal_->setFocus();
    } else if (box == txtCrDr_) {
        txtOpBal_->setFocus();
    } else if (box == txtOpBal_) {
        cmdSave_->setFocus();
    } else {
        return false;
    }
    return true;
}

bool FrmAccHead::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == fraList_->grid()) {
        if (event->type() == QEvent::KeyPress && KeyCodeOf(static_cast<QKeyEvent*>(event)) == vk::Escape
            && groupChain_ && (listMode_ == Level2 || listMode_ == Level3 || listMode_ == Classes)) {
            --listMode_;
            refillList();
            return true;
        }
        return false;
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonDblClick)
        return enterIn(box);
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* e = static_cast<QKeyEvent*>(event);
    const int code = KeyCodeOf(e);
    if (code == vk::Return)
        return enterIn(box);
    if (code == vk::Up) {
        QWidget* previous = nullptr;  // the name box keeps the focus
        if (box == txtLdgrDisp_)
            previous = txtLdgrName_;
        else if (box == txtGroup_ || box == txtClass_)
            previous = txtLdgrDisp_;
        else if (box == txtCrDr_)
            previous = txtClass_;
        else if (box == txtOpBal_)
            previous = txtCrDr_;
        if (previous)
            previous->setFocus();
        return true;
    }
    if (code == vk::Down && (box == txtCrDr_ || box == txtOpBal_))
        return enterIn(box);
    if (code == vk::F1 && box == txtClass_) {
        groupChain_ = false;
        openList(Classes);
        return true;
    }
    if (box == txtCrDr_) {
        // The side is C or D, typed in either case; nothing else goes in.
        const int ascii = KeyAsciiOf(e);
        if (ascii == 'c' || ascii == 'C' || ascii == 'd' || ascii == 'D') {
            txtCrDr_->setText(QString(QChar(ascii).toUpper()));
            return true;
        }
        return ascii != 0 && ascii != vk::Tab && ascii != vk::Escape;
    }
    return false;
}

// ---------------- the list ----------------

void FrmAccHead::picked(int row)
{
    switch (listMode_) {
    case Level1:
        head_.H1Name = cell(row, 0);
        head_.H1Code = cell(row, 1);
        txtCrDr_->setText(head_.H1Code.startsWith(u'2') || head_.H1Code.startsWith(u'3') ? QStringLiteral("C")
                                                                                            : QStringLiteral("D"));
        listMode_ = Level2;
        refillList();
        return;
    case Level2: {
        head_.H2Name = cell(row, 0);
        head_.H2Code = cell(row, 1);
        head_.H2Ident = cell(row, 2);
        bool hasLevel3 = false;
        try {
            hasLevel3 = Cn().scalar(QStringLiteral("SELECT 1 FROM Hd_Level3 WHERE substr(H3_Ident, 1, 2) = ? LIMIT 1"),
                                    {head_.H2Ident.left(2)})
                            .isValid();
        } catch (const DbError& e) {
            showError(e);
            return;
        }
        if (hasLevel3) {
            listMode_ = Level3;
            refillList();
            return;
        }
        // A middle group with no groups below it takes the ledger itself.
        acc_.AcH3Ident = head_.H2Ident;
        group_.pick(head_.H2Ident, head_.H2Name);
        break;
    }
    case Level3:
        head_.H3Name = cell(row, 0);
        head_.H3Code = cell(row, 1);
        head_.H3Ident = cell(row, 2);
        acc_.AcH3Ident = head_.H3Ident;
        group_.pick(head_.H3Ident, head_.H3Name);
        break;
    case Classes:
        acc_.AcClassName = cell(row, 0);
        acc_.AcClass = cell(row, 1).toInt();
        class_.pick(acc_.AcClass, acc_.AcClassName);
        break;
    case Ledgers:
        pickLedger(row);
        return;
    default:
        return;
    }
    fraList_->hide();
    groupChain_ = false;
    txtCrDr_->setFocus();
}

void FrmAccHead::pickLedger(int row)
{
    txtLdgrName_->setText(cell(row, 0));
    acc_.AcCode = cell(row, 1);
    try {
        acc_.openLedger(acc_.AcCode);  // before it is read: a change after it counts
        if (!acc_.GetAcDetails(acc_.AcCode)) {
            seams::prompt().message(QStringLiteral("Ledger Not Found"));
            return;
        }
    } catch (const DbError& e) {
        showError(e);
        return;
    }
    txtCrDr_->setText(acc_.AsCrDr.trimmed());
    txtOpBal_->setText((acc_.AsCrDr.trimmed() == u"C" ? acc_.AsOpBalCr : acc_.AsOpBalDr).toString());
    txtLdgrDisp_->setText(acc_.AcLisName);
    group_.pick(acc_.AcH3Ident, acc_.AcGroupName);
    class_.pick(acc_.AcClass, acc_.AcClassName);
    if (mode_ == u"D") {
        deleteLedger();
        return;
    }
    fraList_->hide();
    groupChain_ = false;
    txtLdgrName_->setFocus();
}

void FrmAccHead::deleteLedger()
{
    const QString code = acc_.AcCode.trimmed();
    try {
        if (!acc_.DeleteAcc(code)) {
            fraList_->grid()->setFocus();
            return;
        }
        if (const QString used = usedElsewhereRefusal(Cn(), code); !used.isEmpty()) {
            seams::prompt().message(used, {}, MsgIcon::Critical);
            fraList_->grid()->setFocus();
            return;
        }
        if (seams::prompt().askYesNo(QStringLiteral("Delete the Ledger (Y/N)"), {}, false)) {
            Connection& c = Cn();
            QString refusal;
            {
                WriteTransaction tx(c);
                holdDocument(c, Acc::ledgerDocument(), code, acc_.Opened, DocumentAction::Delete);
                // Asked again under the posting lock: another workstation may
                // have posted to the ledger (or given it an opening or an
                // employee) while the question waited.
                refusal = Acc::DeleteRefusal(c, code);
                if (refusal.isEmpty())
                    refusal = usedElsewhereRefusal(c, code);
                if (refusal.isEmpty()) {
                    c.exec(QStringLiteral("DELETE FROM Ac_Mst WHERE Ac_Code = ?"), {code});
                    c.exec(QStringLiteral("DELETE FROM Ac_Sub WHERE As_Code = ?"), {code});
                    // Whatever its head, no party row outlives its ledger.
                    c.exec(QStringLiteral("DELETE FROM Client_Mst WHERE Cl_AcCode = ?"), {code});
                    CurrentUser().UserActivity(QStringLiteral("Delete Acc Head"),
                                               txtLdgrName_->text() + QStringLiteral("  ") + code);
                    tx.commit();
                }
            }
            if (!refusal.isEmpty()) {
                seams::prompt().message(refusal, {}, MsgIcon::Critical);
                fraList_->grid()->setFocus();
                return;
            }
            // Ready for the next ledger to delete.
            ClearTextBoxes(this);
            acc_ = Acc();
        }
    } catch (const DbError& e) {
        showError(e);
    }
    fraList_->hide();
    groupChain_ = false;
    cmdDelete_->setFocus();
}

void FrmAccHead::keyPressEvent(QKeyEvent* event)
{
    // Esc that no box or list took closes the window, as Close does; an
    // open list takes its own Esc (a step back through the group levels).
    if (event->key() == Qt::Key_Escape && !fraList_->isVisible()) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FrmAccHead::closeEvent(QCloseEvent* event)
{
    SetFocusColor(nullptr, this);
    QWidget::closeEvent(event);
}

}  // namespace kovra
