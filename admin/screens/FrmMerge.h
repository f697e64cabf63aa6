#pragma once
// "Company Merging": two or more companies merged into a new company made
// from the ledger source, with every posting of the selected companies.

#include "MasterForm.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QListWidget;
class QProgressBar;

namespace kovra {

class FrmMerge : public QWidget {
    Q_OBJECT
public:
    explicit FrmMerge(QWidget* parent = nullptr);

    // Checks the screen (each refusal with its message); true when the merge may run.
    bool Valid();

private:
    void save();

    MasterForm form_;
    QListWidget* lstCmp_;
    QComboBox* cmbTemplate_;
    QLineEdit* txtCode_;
    QLineEdit* txtName_;
    QLineEdit* medFinYear_;
    QLineEdit* medFinYearTo_;
    QLineEdit* txtDisp_;
    QProgressBar* pB1_;
};

}  // namespace kovra
