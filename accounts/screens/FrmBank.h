#pragma once
// The bank screen: banks with their name and short code.

#include "BankScreen.h"

namespace kovra {

class FrmBank : public BankScreen {
    Q_OBJECT
public:
    explicit FrmBank(QWidget* parent = nullptr);

    // The bank list, by name.
    ListQuery GetQuery() override;

protected:
    void picked(int row) override;
    bool valid() override;
    bool duplicates() override;
    RowChange write(bool addNew) override;
    RowChange deleteRow() override;

private:
    QLineEdit* txtName_;
    QLineEdit* txtUsCd_;
};

}  // namespace kovra
