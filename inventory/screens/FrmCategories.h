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
    bool valid() override;
    bool duplicates() override { return false; }
    bool write(bool addNew) override;
    bool deleteRow() override;
    bool deleteOnPick() const override { return false; }
    void save() override;
    void view() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* txtCategory_;
    CatMst category_;
};

}  // namespace kovra
