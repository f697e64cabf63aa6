#pragma once
// The supplier screen "SUPPLIER MAINTAINANCE": suppliers with their copy in
// the address book.

#include "BankScreen.h"

namespace kovra {

class FrmSupplier : public BankScreen {
    Q_OBJECT
public:
    explicit FrmSupplier(QWidget* parent = nullptr);
    ListQuery GetQuery() override;
    // Loads the address lines, phones and CST number of the supplier picked.
    void GetSupplierRecord();

protected:
    void picked(int row) override;
    QVariant recordKey() const override { return supplierCode_; }
    bool hasPick() const override { return supplierCode_ != 0; }
    void forgetPick() override { supplierCode_ = 0; }
    bool valid() override;
    bool duplicates() override { return false; }
    RowChange write(bool addNew) override;
    RowChange deleteRow() override;
    DeleteOn deleteOn() const override { return DeleteOn::Save; }
    void add() override;
    void view() override;

private:
    QLineEdit *txtSupName_, *txtAdd1_, *txtAdd2_, *txtAdd3_, *txtAdd4_, *txtPhone_, *txtMobile_, *txtTinNo_,
        *txtCstNo_;
    qint32 supplierCode_ = 0;
};

}  // namespace kovra
