#pragma once
// The login window: pick a company from the company list, type a user name
// and password, and on Enter connect to the company, load the login state,
// check the user and open the main window.

#include "PickList.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kovra {

class FrmLogin : public QWidget, public PickListHost {
    Q_OBJECT
public:
    explicit FrmLogin(QWidget* parent = nullptr);

    // The company pick list (list mode 1); empty in any other mode.
    ListQuery GetQuery() override;
    // Opens the company pick list with every listed company.
    void ShowList();
    // Shows the chosen company's name and first address line in LblCmp.
    void ShowCompanyName();
    // Called after the settings are loaded; nothing to check yet.
    void VerifyAppUpdation() {}

signals:
    // After a successful login, with the window opened next.
    void loggedIn(QWidget* next);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void load();
    QString proposedCompany() const;
    void companyFocused();
    void okAction();
    bool connectCompany();
    bool loadAndCheck(const QString& userName, const QString& password);
    void keepUserNamesApartOrTell();
    void tellUpgradeNotes();
    void openNextWindows();
    void endProgram();

    QComboBox* cmbCompany_;
    QLineEdit* txtUserName_;
    QLineEdit* txtPassword_;
    QPushButton* cmdOk_;
    QPushButton* cmdCancel_;
    PickList* fraList_;
    QLabel* lblHost_;
    QLabel* lblVersion_;
    QLabel* lblCmp_;
    QLabel* lblDateTime_;
    int listMode_ = 0;
    bool busy_ = false;
};

}  // namespace kovra
