#pragma once
// The first-run window: the first administrator and the first company.

#include <QDialog>

class QLineEdit;

namespace kovra {

class FrmFirstRun : public QDialog {
    Q_OBJECT
public:
    explicit FrmFirstRun(QWidget* parent = nullptr);

signals:
    void created();

private:
    void save();
    QLineEdit* txtAdminName_;
    QLineEdit* txtPassword_;
    QLineEdit* txtConfirm_;
    QLineEdit* txtCode_;
    QLineEdit* txtName_;
    QLineEdit* txtAddress_;
    QLineEdit* medFinYear_;
};

namespace FirstRun {
// The first-run window; once the company is made it opens the next start window.
QWidget* createWindow();
}  // namespace FirstRun

}  // namespace kovra
