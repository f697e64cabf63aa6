#pragma once
// "Company Creation": a company created from a template database (an
// existing company or the empty template "NEW"), its list entry modified,
// its database deleted, and every database backed up ("Backup All  (Fix)").

#include "MasterForm.h"
#include "ShownRecord.h"
#include "PickList.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;

namespace kovra {

class FrmNewCompany : public QWidget, public PickListHost {
    Q_OBJECT
public:
    explicit FrmNewCompany(QWidget* parent = nullptr);

    QString mode() const { return mode_; }
    // True when every box is filled as the save needs (each refusal with its message).
    bool Valid();
    // The companies whose name begins with the search text, by name; none whose name holds "report".
    ListQuery GetQuery() override;
    void ShowList();

private:
    void add();
    void modify();
    void remove();
    void save();
    void fix();
    void GetDetails(int row);
    void clearBoxes();

    MasterForm form_;
    QComboBox* cmbTemplate_;
    QCheckBox* chkNewCompany_;
    QLineEdit* txtCode_;
    QLineEdit* txtName_;
    QLineEdit* txtNar1_;
    QLineEdit* txtDisp_;
    QLineEdit* medFinYear_;
    QLineEdit* medFinYearTo_;
    QProgressBar* pB1_;
    PickList* fraList_;
    QString mode_ = QStringLiteral("A");
    ShownRecord shown_{this, QStringLiteral("Company")};  // the company picked, held for its change or deletion
};

}  // namespace kovra
