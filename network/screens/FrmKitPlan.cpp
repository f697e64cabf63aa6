/*
 * Runs the plan-type screen, where each type has a name and a purchase number and is added or
 * changed through NetworkScreen's add, modify, picked and save flow. Modify opens the name list
 * (kind 1). A pick loads that type, keeps its code in pickedCode_ and records the opened record in
 * opened_. Save checks the boxes, writes the type while holding on that record, then returns to
 * the same mode. Delete is offered but lists nothing, so no type can be removed here.
 */
#include "FrmKitPlan.h"
#include "NameAtSave.h"

#include "DataAccess.h"
#include "FigureCap.h"
#include "FrmViewReport.h"
#include "KeyHandling.h"
#include "KitPlan.h"
#include "NumberEntry.h"
#include "PickList.h"
#include "Seams.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kovra {

namespace {

// Told at Save, and when the save itself finds the name stored meanwhile.
const QString PlanTypeNameTakenText = QStringLiteral("Plan name Already Exists");

}  // namespace

// Builds one frame with the name and purchase-number boxes, links their key moves to each other
// and to Save, and ends in Add mode so the screen opens ready for a new type.
FrmKitPlan::FrmKitPlan(QWidget* parent) : NetworkScreen(QStringLiteral("FrmKitPlan"), QStringLiteral("PLAN TYPES"),
                                                               QStringLiteral("Plan Type"), parent)
{
    auto* outer = new QVBoxLayout(body_);
    outer->setContentsMargins(0, 0, 0, 0);
    QGridLayout* grid = addFrame(outer, "FraPlanType", QString());
    txtName_ = addBox(grid, 0, 0, "TxtName", QStringLiteral("Name"), 50);
    txtPrhNo_ = addBox(grid, 1, 0, "TxtPrhNo", QStringLiteral("Purch. Number"), 8);
    // A whole number: letters are never typed in, a fraction or a figure
    // its column cannot hold is refused at Save.
    SetWholeNumberBox(txtPrhNo_, IntegerColumnLargest);
    auto* hint = new QLabel(QStringLiteral("Reg-1, Repurch -2 and Above"), grid->parentWidget());
    hint->setObjectName(QStringLiteral("LblHint"));
    grid->addWidget(hint, 2, 1);
    finish();
    fraList_->stayInFirstColumn = true;

    auto* keys = new KeyNavigator(this);
    keys->setLinks(txtName_, txtPrhNo_, nullptr);
    keys->setLinks(txtPrhNo_, cmdSave_, txtName_);
    resize(490, 250);
    add();
}

ListQuery FrmKitPlan::GetQuery()
{
    // The widths are set before the kind is tested, so the list is laid out even when it gets no
    // query; the zero width is for the Code column that picked reads.
    SetListWidths(fraList_->grid(), {4000, 0});
    if (listKind_ != 1)
        return {};
    // Types whose name starts with the typed text, through the LIKE form the connection's dialect
    // builds for Kp_Name, with the prefix passed as a parameter.
    return {QStringLiteral("SELECT Kp_Name AS \"Name\", Kp_Code AS \"Code\" FROM KitPlan_Type WHERE ")
                + Cn().dialect().likeNoCase(QStringLiteral("Kp_Name")) + QStringLiteral(" ORDER BY Kp_Name"),
            {LikePrefix(fraList_->searchText.trimmed())}};
}

void FrmKitPlan::add()
{
    listKind_ = 1;
    mode_ = QStringLiteral("A");
    // A zero code means no type is picked; save passes it to admitModify as false and puts it on
    // the type it saves.
    pickedCode_ = 0;
    opened_ = {};
    ClearTextBoxes(this);
    fraList_->hide();
    txtName_->setFocus();
}

void FrmKitPlan::modify()
{
    mode_ = QStringLiteral("M");
    pickedCode_ = 0;
    ClearTextBoxes(this);
    openList(1);
}

void FrmKitPlan::remove()
{
    // Plan types are never deleted: the delete list has no query, which the
    // fill says ("Blank Query"); no empty list is left over the boxes.
    mode_ = QStringLiteral("D");
    ClearTextBoxes(this);
    // Kind 99 has no query in GetQuery, so FillFlex is handed an empty one.
    listKind_ = 99;
    fraList_->hide();
    FillFlex(fraList_->grid(), GetQuery());
}

void FrmKitPlan::view() { FrmViewReport::open(); }

void FrmKitPlan::picked(int row)
{
    if (listKind_ != 1)
        return;
    KitPlan type;
    // Column 1 is the Code column of GetQuery; opened_ keeps the record as it was read here,
    // labelled by the name in column 0, for the hold save takes in Modify mode.
    type.KpCode = fraList_->cell(row, 1).toLongLong();
    opened_ = OpenedDocument::read(Cn(), recordKind(QStringLiteral("Plan Type"), QStringLiteral("KitPlan_Type"),
                                                    QStringLiteral("Kp_Code")),
                                   type.KpCode, fraList_->cell(row, 0).trimmed());
    type.GetKitPlan_Type();
    pickedCode_ = type.KpCode;
    txtName_->setText(type.KpName);
    txtPrhNo_->setText(QString::number(type.KpPrhNo));
    fraList_->hide();
    txtName_->setFocus();
}

bool FrmKitPlan::Valid()
{
    bool ok = true;
    if (txtName_->text().trimmed().isEmpty())
        ok = refuse(txtName_, QStringLiteral("Enter the name of the Plan"));
    else if (const QString form = NameFormRefusal(Cn(), QStringLiteral("KitPlan_Type"), QStringLiteral("Kp_Name"),
                                                  QStringLiteral("Kp_Code"), txtName_->text(),
                                                  mode_ == u"M" ? QVariant(pickedCode_) : QVariant());
             !form.isEmpty())
        ok = refuse(txtName_, form);
    else if (txtPrhNo_->text().trimmed().isEmpty())
        ok = refuse(txtPrhNo_, QStringLiteral("Enter the Plan No. "));
    // This runs even after an earlier refusal, so the clerk can get two messages. In Modify the
    // type's own code is left out, so keeping its own name is no clash.
    if (KitPlan::NameTaken(txtName_->text(), mode_ == u"M" ? pickedCode_ : 0)) {
        seams::prompt().message(PlanTypeNameTakenText);
        ok = false;
    }
    return ok;
}

void FrmKitPlan::save()
{
    if (RefuseFiguresAboveCap(this, QStringLiteral("Invalid Number")))
        return;
    if (!Valid())
        return;
    if (!admitModify(pickedCode_ != 0, QStringLiteral("Plan Type")))
        return;
    KitPlan type;
    type.KpCode = pickedCode_;
    // The name is stored trimmed and in capitals, whatever case was typed.
    type.KpName = txtName_->text().trimmed().toUpper();
    type.KpPrhNo = ValD(txtPrhNo_->text()).toUnits();
    NameSave saved = NameSave::Saved;
    {
        // The hold lasts only for this one write; in Add mode it is given an empty document.
        const HoldOnNextWrite hold(Cn(), mode_ == u"M" ? opened_ : OpenedDocument());
        saved = type.SaveKitPlan_Type(mode_ == u"A");
    }
    if (saved == NameSave::Taken) {
        seams::prompt().message(PlanTypeNameTakenText);
        txtName_->setFocus();
        return;
    }
    // opened_ is cleared only after a write that went through; after Taken it stays, so the next
    // Save still holds on the record read at the pick.
    opened_ = {};
    seams::prompt().message(QStringLiteral("Saved Succesfully"));
    ClearTextBoxes(this);
    // Modify reopens the list for the next type, and Add clears the boxes for a new one.
    if (mode_ == u"M")
        modify();
    else
        add();
}

}  // namespace kovra
