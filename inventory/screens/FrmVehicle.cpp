/*
 * Maintains the vehicle master of registration number, name and rate per kilometre on BankScreen.
 * A vehicle picked from the list is read by its code into the boxes, and that code stays in
 * pickedCode_ for write. write saves the boxes under that code and clears it once the save
 * succeeds. Delete mode opens no list, and Save in it is refused, because vehicles are never
 * deleted. view prints the vehicle list in the order asked and opens the report viewer.
 */
#include "FrmVehicle.h"
#include "FigureCap.h"
#include "NumberEntry.h"

#include "Database.h"
#include "FrmViewReport.h"
#include "KeyHandling.h"
#include "MasterScreenParts.h"
#include "Seams.h"
#include "ShownRecord.h"
#include "VehicleMst.h"

#include <QLineEdit>
#include <QPushButton>

namespace kovra {

namespace {
// One heading serves both the window and the printed vehicle list.
const QString kHeading = QStringLiteral("Vehicle Master");
constexpr int ListVehicles = 1;
// GetQuery returns an empty query for this kind and picked ignores it, so nothing can be picked in
// delete mode.
constexpr int ListNone = 99;  // delete mode: nothing to list
}  // namespace

FrmVehicle::FrmVehicle(QWidget* parent) : BankScreen(QStringLiteral("FrmVehicle"), kHeading, QStringLiteral("Vehicle"), parent)
{
    txtRegNo_ = form_.addBox("TxtRegNo", QStringLiteral("RegNo"), 50);
    txtName_ = form_.addBox("TxtName", QStringLiteral("Name"), 50);
    txtRateKm_ = form_.addBox("TxtRateKm", QStringLiteral("Rate/Km"), 50);
    SetNumberBox(txtRateKm_);
    SetFigurePlaces(txtRateKm_, RatePlaces);
    finish(txtRegNo_);
    keepsRows(QStringLiteral("Vehicle_Mst"), QStringLiteral("Vm_Code"));
    // Each box gets its next and previous stop: RegNo has none before it, and Rate/Km leads on to
    // Save.
    auto* keys = new KeyNavigator(this);
    keys->setLinks(txtRegNo_, txtName_, nullptr);
    keys->setLinks(txtName_, txtRateKm_, txtRegNo_);
    keys->setLinks(txtRateKm_, cmdSave_, txtName_);
    txtRegNo_->setFocus();
}

ListQuery FrmVehicle::GetQuery()
{
    if (listKind_ != ListVehicles)
        return {};
    // Vm_Code rides in the zero-width third column, which picked reads.
    SetListWidths(fraList_->grid(), {2000, 2000, 0});
    return PrefixList(QStringLiteral("SELECT Vm_RegNo AS \"Reg No\", Vm_Name AS \"Name\", Vm_Code FROM Vehicle_Mst"),
                      QStringLiteral("Vm_RegNo"), fraList_->searchText);
}

void FrmVehicle::picked(int row)
{
    if (listKind_ != ListVehicles || !fraList_->isListed(row))
        return;
    VehicleMst v;
    v.VmCode = fraList_->cell(row, 2).toInt();
    // The code is kept before the read, so if GetVehicle_Mst finds nothing the boxes keep their
    // old text but the code still counts as picked.
    pickedCode_ = v.VmCode;
    if (v.GetVehicle_Mst()) {
        txtName_->setText(v.VmName);
        txtRegNo_->setText(v.VmRegNo);
        txtRateKm_->setText(v.VmRateKm.toString());
    }
    fraList_->hide();
    txtRegNo_->setFocus();
}

void FrmVehicle::remove()
{
    mode_ = QStringLiteral("D");
    ClearTextBoxes(this);
    // ListNone makes GetQuery return an empty query, so no vehicle is offered for deletion.
    openList(ListNone);
}

bool FrmVehicle::valid()
{
    // Vehicles are never deleted: Save in Delete mode says so and keeps what
    // was typed, where emptied boxes would read as a vehicle deleted.
    if (mode() == u"D") {
        RefuseNeverDeleted(QStringLiteral("Vehicle"));
        return false;
    }
    // RegNo is tested before Name and gets the focus first; the rate may stay blank.
    QLineEdit* blank = txtRegNo_->text().trimmed().isEmpty() ? txtRegNo_
                       : txtName_->text().trimmed().isEmpty() ? txtName_
                                                              : nullptr;
    if (!blank)
        return true;
    blank->setFocus();
    seams::prompt().message(QStringLiteral("Enter "));
    return false;
}

RowChange FrmVehicle::write(bool addNew)
{
    VehicleMst v;
    v.VmCode = qint32(pickedCode_);
    v.VmName = txtName_->text().trimmed();
    v.VmRegNo = txtRegNo_->text().trimmed();
    v.VmRateKm = BoxNumber(txtRateKm_);
    if (!v.SaveVehicle_Mst(addNew))
        return RowChange::Refused;  // the record said why; the boxes and the picked vehicle stay
    // Clearing the code after a successful save keeps the next Save from reusing this vehicle's
    // code.
    pickedCode_ = 0;
    return RowChange::Done;
}

void FrmVehicle::view()
{
    // The answer, No by default, tells WriteVehicleList whether to order the list by name.
    const bool byName = seams::prompt().askYesNo(QStringLiteral("Display Order By Name  (Y/N)"), {}, false);
    WriteVehicleList(Cn(), kHeading, byName);
    // The typed search text is cleared, so the list opens with no leftover filter next time.
    fraList_->searchText.clear();
    FrmViewReport::open();
}

}  // namespace kovra
