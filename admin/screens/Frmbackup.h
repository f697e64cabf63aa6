#pragma once
// "Backup" and "ReStore": one screen in two faces. The backup face shows the
// company backup, the restore face the company restore; the other face's
// buttons and the server backup are built but hidden.

#include "BackupRestore.h"
#include "MasterForm.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kovra {

class Frmbackup : public QWidget {
    Q_OBJECT
public:
    explicit Frmbackup(BackupFace face = BackupFace::Backup, QWidget* parent = nullptr);

    void companyBackup();
    void companyRestore();
    void serverBackup();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseBackupFile();

    BackupFace face_;
    MasterForm form_;
    QLineEdit* txtFolder_;
    QComboBox* cmbTemplate_;
    QLineEdit* txtDateTime_;
    QLineEdit* txtRestFileName_;
    QRadioButton* optWin7_;
    QRadioButton* optWinXp_;
    QLineEdit* txtDataBase_;
};

}  // namespace kovra
