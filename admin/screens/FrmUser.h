#pragma once
// "Add/Edit User": users created and their passwords and levels changed, by
// Enter through the name, the two password boxes and the level; "&View"
// prints the user list. Only for the administrator level, and nobody gives
// or changes a level above his own.

#include "ShownRecord.h"
#include "User.h"

#include <QWidget>

class QLineEdit;

namespace kovra {

class FrmUser : public QWidget {
    Q_OBJECT
public:
    explicit FrmUser(QWidget* parent = nullptr);

    void addMode();
    void modifyMode();
    void viewList();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool nameEntered();
    bool passwordEntered();
    bool secondPasswordEntered();
    void levelEntered();
    void clearBoxes();
    void say(QLineEdit* stay, const QString& text);

    QLineEdit* txtUsrName_;
    QLineEdit* txtPasWd1_;
    QLineEdit* txtPasWd2_;
    QLineEdit* txtUserLevel_;

    // The user being saved: its own object, so the current user stays who logged in.
    User user_;
    QChar mode_ = u'A';
    qint64 foundId_ = 0;
    QString foundHash_;
    qint64 foundLevel_ = -1;  // -1: no user found by the name
    bool verified_ = false;
    ShownRecord shown_{this, QStringLiteral("User")};  // the user found for a change, held for its save
};

}  // namespace kovra
