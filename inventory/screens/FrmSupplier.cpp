/*
 * Maintains Supplier_Mst rows on BankScreen: a name, four address lines, phone, mobile, TIN and
 * CST numbers, keyed by supplierCode_. The list supplies the name, TIN and code; a pick then reads
 * the remaining columns from the table with GetSupplierRecord. Save builds a Supplier from the
 * boxes and keeps the code unless adding, and add clears the code so a new entry never reuses the
 * last pick. Every box is chained for key navigation and has its typing forced to upper case.
 */
#include "FrmSupplier.h"

#include "DataAccess.h"
#include "FrmViewReport.h"
#include "KeyHandling.h"
#include "MasterScreenParts.h"
#include "Seams.h"
#include "Supplier.h"

#include <QLineEdit>
#include <QPushButton>

namespace kovra {

FrmSupplier::FrmSupplier(QWidget* parent)
    : BankScreen(QStringLiteral("FrmSupplier"), QStringLiteral("SUPPLIER MAINTAINANCE"), QStringLiteral("Supplier"),
                 parent)
{
    txtSupName_ = form_.addBox("TxtSupName", QStringLiteral("Supplier Name"), 100);
    txtAdd1_ = form_.addBox("TxtAdd1", QStringLiteral("Address1"), 100);
    txtAdd2_ = form_.addBox("TxtAdd2", QStringLiteral("Address2"), 100);
    txtAdd3_ = form_.addBox("TxtAdd3", QStringLiteral("Address3"), 100);
    txtAdd4_ = form_.addBox("TxtAdd4", QStringLiteral("Address4"), 100);
    txtPhone_ = form_.addBox("TxtPhone", QStringLiteral("Phone No (L)"), 50);
    txtMobile_ = form_.addBox("TxtMobile", QStringLiteral("Mobile No"), 30);
    txtTinNo_ = form_.addBox("TxtTinNo", QStringLiteral("Tin No"), 30);
    txtCstNo_ = form_.addBox("TxtCstNo", QStringLiteral("C S T No"), 30);
    Buttons buttons;
    buttons.print = false;
    finish(txtSupName_, buttons);
    keepsRows(QStringLiteral("Supplier_Mst"), QStringLiteral("Sup_Code"));
    clearOnChange_ = false;
    escCloses_ = true;
    deletedText_ = QStringLiteral("Deleted Successfully");
    listAtTwips_ = {960, 2400};
    // Movement in the supplier list is not held to the first column.
    fraList_->stayInFirstColumn = false;

    auto* keys = new KeyNavigator(this);
    // Keys move from the name through each box in this order and end on Save.
    const QList<QWidget*> chain{txtSupName_, txtAdd1_, txtAdd2_,  txtAdd3_,  txtAdd4_,
                                txtPhone_,   txtMobile_, txtTinNo_, txtCstNo_, cmdSave_};
    keys->chain(chain);
    keys->setLinks(txtSupName_, txtAdd1_, txtSupName_);
    // Every box except Save turns typed keys to upper case.
    for (QWidget* box : chain)
        if (box != cmdSave_)
            keys->setKeyFilter(box, [](int k) { return UCaseKey(k); });
}

ListQuery FrmSupplier::GetQuery()
{
    // Twips per column; the code in column 2 is hidden at width 0.
    SetListWidths(fraList_->grid(), {2500, 2000, 0, 2500});
    // Name and TIN come upper-cased, so a pick puts upper-case text into those two boxes.
    const QString select = QStringLiteral("SELECT upper(Sup_Name) AS \"Supplier Name\", upper(Sup_TinNo) AS \"TinNo\", "
                                          "Sup_Code, Sup_Add1 AS \"Address1\" FROM Supplier_Mst");
    // With the search flag clear the search runs on the first address line,
    // the list in TIN order.
    if (fraList_->searchFlag)
        return PrefixList(select, QStringLiteral("Sup_Name"), fraList_->searchText);
    return PrefixList(select, QStringLiteral("Sup_Add1"), fraList_->searchText, QStringLiteral("Sup_TinNo"));
}

void FrmSupplier::GetSupplierRecord()
{
    RecordSet r;
    // If the query does not open, the address, phone, mobile and CST boxes keep their previous
    // text.
    if (!r.open(Cn(), QStringLiteral("SELECT * FROM Supplier_Mst WHERE Sup_Code = ?"), {supplierCode_}))
        return;
    // Name and TIN are not read here; they come from the list row picked.
    const std::pair<QLineEdit*, const char*> fields[] = {
        {txtAdd1_, "Sup_Add1"},   {txtAdd2_, "Sup_Add2"},     {txtAdd3_, "Sup_Add3"}, {txtAdd4_, "Sup_Add4"},
        {txtPhone_, "Sup_Phone"}, {txtMobile_, "Sup_Mobile"}, {txtCstNo_, "Sup_CstNo"}};
    for (const auto& [box, column] : fields)
        box->setText(r.text(QLatin1String(column)));
}

void FrmSupplier::picked(int row)
{
    supplierCode_ = 0;
    // Column 2 is Sup_Code.
    supplierCode_ = fraList_->cell(row, 2).toInt();
    txtSupName_->setText(fraList_->cell(row, 0));
    txtTinNo_->setText(fraList_->cell(row, 1));
    GetSupplierRecord();
    fraList_->hide();
    // In delete mode focus goes to Save, so the pick can be confirmed at once.
    if (mode_ == u"D")
        cmdSave_->setFocus();
    else
        txtSupName_->setFocus();
}

void FrmSupplier::add()
{
    BankScreen::add();
    // The base add runs first; the code is cleared afterwards, so a later save makes a new row
    // instead of changing the supplier picked before.
    supplierCode_ = 0;
}

bool FrmSupplier::valid()
{
    if (!txtSupName_->text().trimmed().isEmpty())
        return true;
    InvalidDataMessage();
    // On an empty name the list is hidden as well, so focus can return to the name box.
    fraList_->hide();
    txtSupName_->setFocus();
    return false;
}

RowChange FrmSupplier::deleteRow()
{
    // A "no" refuses the delete; otherwise more than zero rows removed means Done and none means
    // NoRow.
    if (!seams::prompt().askYesNo(QStringLiteral("Delete the Supplier (Y/N"), {}, false))
        return RowChange::Refused;
    return DeleteSupplierRow(Cn(), supplierCode_) > 0 ? RowChange::Done : RowChange::NoRow;
}

RowChange FrmSupplier::write(bool addNew)
{
    Supplier s;
    // Adding sends code 0; the boxes' text is stored as typed, without trimming.
    s.SupCode = addNew ? 0 : supplierCode_;
    s.SupName = txtSupName_->text();
    s.SupAdd1 = txtAdd1_->text();
    s.SupAdd2 = txtAdd2_->text();
    s.SupAdd3 = txtAdd3_->text();
    s.SupAdd4 = txtAdd4_->text();
    s.SupPhone = txtPhone_->text();
    s.SupMobile = txtMobile_->text();
    s.SupTinNo = txtTinNo_->text();
    s.SupCstNo = txtCstNo_->text();
    // A returned code of 0 counts as no row written.
    return SaveSupplierWithCopy(s).code != 0 ? RowChange::Done : RowChange::NoRow;
}

void FrmSupplier::view()
{
    // The list is written first, then the report viewer opens.
    WriteSupplierList(Cn());
    FrmViewReport::open();
}

}  // namespace kovra
