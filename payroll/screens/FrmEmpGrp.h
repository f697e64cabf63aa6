#pragma once
// One of the four employee code lists (designations, sections, categories,
// sites), chosen by the PostFix its opener sets together with the heading
// LblHead. Each opening is a new instance, so several lists can be open.

#include "PayrollScreens.h"
#include "ShownRecord.h"

class QLineEdit;

namespace kovra {

class FrmEmpGrp : public payroll::MasterScreen {
    Q_OBJECT
    Q_PROPERTY(QString PostFix READ postFix WRITE setPostFix)
public:
    explicit FrmEmpGrp(QWidget* parent = nullptr);

    QString postFix() const { return postFix_; }
    void setPostFix(const QString& p) { postFix_ = p; }

    // The list's names starting with the search text, by name.
    ListQuery GetQuery() override;

protected:
    void cmdAdd() override;
    void cmdModify() override;
    void cmdDelete() override;
    void cmdView() override;
    void cmdSave() override;
    void listPicked(int row) override;

private:
    void getDetails();
    // The code shown deleted, once the clerk says so and no employee uses it.
    void deleteShown();
    QString heading() const;

    QLineEdit* txtName_;
    QLineEdit* txtSortIndex_;
    QString postFix_;
    ShownRecord shown_{this, QStringLiteral("Entry")};  // the code picked, held for its change or deletion
};

}  // namespace kovra
