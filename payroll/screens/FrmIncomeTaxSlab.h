#pragma once
// "INCOME TAX SLAB MAINTANANCE": adds, edits, deletes and lists the
// income-tax slabs. Edit and Delete choose a slab from the list first; a
// saved edit or delete forgets the choice, so a further Save in Edit is
// refused and one in Delete does nothing until a slab is chosen again.

#include "EntrySession.h"
#include "IncSlab.h"
#include "MasterForm.h"
#include "PickList.h"
#include "ShownRecord.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace kovra::payroll {

class FrmIncomeTaxSlab : public QWidget, public PickListHost {
    Q_OBJECT
public:
    explicit FrmIncomeTaxSlab(QWidget* parent = nullptr);
    ListQuery GetQuery() override;
    QString mode() const { return session_.letter(); }

private:
    void openList(VoucherMode mode);
    void listPicked(int row);
    void cmdSave();
    void cmdView();
    void clearBoxes();

    MasterForm form_;
    QLineEdit* txtIncSlab_;
    QLineEdit* txtLower_;
    QLineEdit* txtUpper_;
    QLineEdit* txtTax_;
    QPushButton* cmdSave_;
    PickList* fraList_;
    IncSlab slab_;
    EntrySession session_;
    ShownRecord shown_{this, QStringLiteral("Slab")};  // the slab picked, held for its change or deletion
};

}  // namespace kovra::payroll
