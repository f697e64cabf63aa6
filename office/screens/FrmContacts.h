#pragma once
// The address book ("Address"): contacts added, picked by name and changed,
// the two address lists, and behind an access code the wrapper printing and
// the import of "Addr.txt".

#include "Contacts.h"
#include "OpenedDocument.h"
#include "PickList.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kovra {

class FrmContacts : public QWidget, public PickListHost {
    Q_OBJECT
public:
    explicit FrmContacts(QWidget* parent = nullptr);

    // Contacts by Name (search flag set) or by Add1.
    ListQuery GetQuery() override;

    QString mode() const { return mode_; }
    qint64 currentId() const { return currentId_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void add();
    void modify();
    void save();
    void view();
    void printWrappers();
    void import();
    void setup();
    void picked(int row);
    void idEntered();
    // Contact `id` into `k`, its row first kept as stored (opened_); false
    // when there is none.
    bool readContact(qint64 id, Contact& k);
    void showContact(const Contact& k);
    void fillSections();
    ContactFilter filter() const;

    QLineEdit* txtId_;
    QComboBox* cmbSection_;
    QLineEdit* txtAdd_[5];
    QLineEdit *txtState_, *txtPin_, *txtPhoneRes_, *txtPhoneOff_, *txtMob_, *txtFax_, *txtEMail_, *txtWeb_;
    QLineEdit* medDates_[4];
    QLineEdit *txtFrom1_, *txtFrom2_, *txtFrom_, *txtTo_;
    QWidget* fraWrapper_;
    QLabel* label23_;
    QPushButton *cmdAdd_, *cmdModify_, *cmdSave_, *cmdClose_, *cmdDelete_, *cmdView_, *cmdSetup_, *cmdPrintWrapper_,
        *command1_;
    PickList* fraList_;
    QString mode_ = QStringLiteral("A");
    qint64 currentId_ = 0;
    OpenedDocument opened_;  // the contact shown, as stored when read: a change over another's is refused
};

}  // namespace kovra
