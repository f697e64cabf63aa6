/*
 * Keeps Bank_Mst rows through the BankScreen base, using two boxes for the bank name and its user
 * code. A pick loads the row with the chosen code into the boxes and records pickedCode_.
 * deleteRow and write then act on that code. Before a write, duplicates checks both the code and
 * the name against other rows. Each outcome is reported as Done or Refused from the bank record's
 * own result.
 */
#include "FrmBank.h"

#include "DataAccess.h"
#include "KeyHandling.h"
#include "Seams.h"

#include <QLineEdit>
#include <QPushButton>

namespace kovra {

FrmBank::FrmBank(QWidget* parent) : BankScreen(QStringLiteral("FrmBank"), QStringLiteral("Bank"), QStringLiteral("Bank"), parent)
{
    txtName_ = form_.addBox("TxtName", QStringLiteral("Bank Name"), 50);
    txtUsCd_ = form_.addBox("TxtUsCd", QStringLiteral("Code"), 10);
    finish(txtName_);
    keepsRows(QStringLiteral("Bank_Mst"), QStringLiteral("Bm_Code"));

    auto* keys = new KeyNavigator(this);
    keys->setLinks(txtName_, txtUsCd_, nullptr);
    keys->setLinks(txtUsCd_, cmdSave_, txtName_);
    for (QLineEdit* box : {txtName_, txtUsCd_})
        keys->setKeyFilter(box, AlphaKeyFilter);
}

ListQuery FrmBank::GetQuery()
{
    if (listKind_ != 1)
        return {};
    SetListWidths(fraList_->grid(), {4000, 0});
    return {QStringLiteral("SELECT Bm_Name AS \"Bank Name\", Bm_Code AS \"Code\" FROM Bank_Mst WHERE ")
                + Cn().dialect().likeNoCase(QStringLiteral("Bm_Name")) + QStringLiteral(" ORDER BY Bm_Name"),
            {LikePrefix(fraList_->searchText.trimmed())}};
}

void FrmBank::picked(int row)
{
    BankMst bank;
    // Column 1 of the list holds the code, read as a 64-bit number. Column 0 holds the name shown.
    bank.BmCode = fraList_->cell(row, 1).toLongLong();
    pickedCode_ = bank.BmCode;
    bank.GetBank_Mst();
    txtName_->setText(bank.BmName);
    txtUsCd_->setText(bank.BmUsCd);
}

RowChange FrmBank::deleteRow()
{
    BankMst bank;
    bank.BmCode = pickedCode_;
    // Deletes the row last picked. Done or Refused comes straight from DeleteBank_Mst's result.
    return bank.DeleteBank_Mst() ? RowChange::Done : RowChange::Refused;
}

bool FrmBank::valid()
{
    // Checks the name before the code, and the first blank box takes the focus.
    for (QLineEdit* box : {txtName_, txtUsCd_}) {
        if (box->text().trimmed().isEmpty()) {
            box->setFocus();
            seams::prompt().message(QStringLiteral("Enter "));
            return false;
        }
    }
    return true;
}

bool FrmBank::duplicates()
{
    // Both tests run, so the clerk hears of both duplicates at once.
    const bool codeTaken =
        duplicate(QStringLiteral("Bank_Mst"), QStringLiteral("Bm_UsCd"), QStringLiteral("Bm_Code"), pickedCode_,
                  txtUsCd_->text(), QStringLiteral("The Bank Code Already Exist"), txtUsCd_);
    const bool nameTaken =
        duplicate(QStringLiteral("Bank_Mst"), QStringLiteral("Bm_Name"), QStringLiteral("Bm_Code"), pickedCode_,
                  txtName_->text(), QStringLiteral("The Bank Name Already Exist"), txtName_);
    return codeTaken || nameTaken;
}

RowChange FrmBank::write(bool addNew)
{
    BankMst bank;
    bank.BmCode = pickedCode_;
    // Both values are trimmed and upper-cased before the save.
    bank.BmName = txtName_->text().trimmed().toUpper();
    bank.BmUsCd = txtUsCd_->text().trimmed().toUpper();
    return bank.SaveBank_Mst(addNew) ? RowChange::Done : RowChange::Refused;
}

}  // namespace kovra
