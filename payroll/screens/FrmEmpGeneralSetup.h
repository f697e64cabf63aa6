#pragma once
// Payroll's general setup: the P.F. and E.S.I. wage limits, the employee's
// and the employer's contribution rates and the working hours of a day, kept
// in one row that this screen shows and saves.

#include "MasterForm.h"
#include "ShownRecord.h"

#include <QWidget>

class QLabel;
class QLineEdit;

namespace kovra {

class FrmEmpGeneralSetup : public QWidget {
    Q_OBJECT
public:
    explicit FrmEmpGeneralSetup(QWidget* parent = nullptr);

    QString mode() const { return mode_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void getRecord();
    void cmdAdd();
    void cmdEdit();
    void cmdSave();

    MasterForm form_;
    QLabel* lblMsg_;
    QList<QLineEdit*> amountBoxes_;  // the eight figures, top to bottom
    QLineEdit* txtWorkDay_;
    QString mode_ = QStringLiteral("M");
    int key_ = 0;
    ShownRecord shown_{this, QStringLiteral("General Setup")};  // the row shown, held for its change
};

}  // namespace kovra
