#pragma once
// The item category screen "ITEM CATEGORY".

#include "BankScreen.h"
#include "CatMst.h"

namespace kovra {

class FrmCategories : public BankScreen {
    Q_OBJECT
public:
    explicit FrmCategories(QWidget* parent = nullptr);
    ListQuery GetQuery() override;

protected:
    void picked(int row) override;
    QVariant recordKey() const override { return category_.CtCode; }
    bool hasPick() const override { return category_.CtCode != 0; }
    void forgetPick() override { category_.CtCode = 0; }
    bool valid() override;
    bool duplicates() override;
    RowChange write(bool addNew) override;
    RowChange deleteRow() override;
    DeleteOn deleteOn() const override { return DeleteOn::Save; }
    void view() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Another row than the one picked has `name`: the test of Enter in the
    // name box and of Save alike.
    bool nameTaken(const QString& name) const;
    QLineEdit* txtCategory_;
    CatMst category_;
};

}  // namespace kovra
