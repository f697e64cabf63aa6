#pragma once
// "Company Splitting": a company's books split at a date into two new
// companies, the first up to "Date Up To", the second from "Date From".

#include "MasterForm.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QProgressBar;

namespace kovra {

class FrmSplit : public QWidget {
    Q_OBJECT
public:
    explicit FrmSplit(QWidget* parent = nullptr);

    // Checks the screen and performs the whole split; true when it ran.
    // `given` hears what the company lacked of a new company and the two
    // made were given (SplitCompany).
    bool Valid(QString* given = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void companyChosen();
    void save();

    MasterForm form_;
    QComboBox* cmbTemplate_;
    QLineEdit* medYear_;
    QLineEdit* medYearto_;
    QLineEdit* medUpTo_;
    QLineEdit* medFrom_;
    QLineEdit* txtCode_;
    QLineEdit* txtCode2_;
    QProgressBar* pB1_;
};

}  // namespace kovra
