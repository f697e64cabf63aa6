#pragma once
// The site screen "SITE".

#include "BankScreen.h"
#include "Site.h"

namespace kovra {

class FrmSite : public BankScreen {
    Q_OBJECT
public:
    explicit FrmSite(QWidget* parent = nullptr);
    ListQuery GetQuery() override;

protected:
    void picked(int row) override;
    QVariant recordKey() const override { return site_.StRefno; }
    bool hasPick() const override { return site_.StRefno != 0; }
    void forgetPick() override { site_.StRefno = 0; }
    bool valid() override;
    bool duplicates() override;
    RowChange write(bool addNew) override;
    RowChange deleteRow() override;
    DeleteOn deleteOn() const override { return DeleteOn::Save; }
    void afterDelete() override { add(); }
    void view() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Another row than the one picked has `name`: the test of Enter in the
    // name box and of Save alike.
    bool nameTaken(const QString& name) const;
    QLineEdit *txtSite_, *txtAddress_;
    Site site_;
};

}  // namespace kovra
