#include "FrmUser.h"

#include "AdminAccess.h"
#include "Database.h"
#include "FormStyle.h"
#include "FrmViewReport.h"
#include "LoginState.h"
#include "MasterForm.h"
#include "PendingEntry.h"
#include "PasswordHash.h"
#include "PrintFile.h"
#include "Seams.h"
#include "UserAdmin.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace kovra {

namespace {
const QString kShortPassword = QStringLiteral("Password string Length Should be Greater than 3 Characters");
const QString kInvalidLevel = QStringLiteral("The User Level must be a whole number from 0 to 999999999");
}

FrmUser::FrmUser(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmUser"));
    MasterForm form(this, QStringLiteral("USER MAINTAINANCE"));
    txtUsrName_ = form.addBox("TxtUsrName", QStringLiteral("USER NAME"), 50);
    txtPasWd1_ = form.addBox("TxtPasWd1", QStringLiteral("PASSWORD"));
    txtPasWd2_ = form.addBox("TxtPasWd2", QStringLiteral("RE ENTER PWD"));
    txtUserLevel_ = form.addBox("TxtUserLevel", QStringLiteral("USER LEVEL"), 9);
    // A level is a whole number: letters would read as level 0, which sees every menu.
    txtUserLevel_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), txtUserLevel_));
    for (QLineEdit* box : {txtPasWd1_, txtPasWd2_})
        box->setEchoMode(QLineEdit::Password);
    for (QLineEdit* box : {txtUsrName_, txtPasWd1_, txtPasWd2_, txtUserLevel_})
        box->installEventFilter(this);
    connect(txtUsrName_, &QLineEdit::textChanged, this, [this] { verified_ = false; });
    // The level's Enter is the save itself: a button taking what was typed
    // before it acts leaves the level as shown and saves nothing.
    PendingEntry::of(this)->box(txtUserLevel_, [] {});

    QPushButton* cmdAdd = form.addButton("CMDADD", "&ADD");
    QPushButton* cmdModify = form.addButton("CMDModify", "&MODIFY");
    QPushButton* cmdView = form.addButton("CmdView", "&View");
    form.addButton("Command1", "&Print");
    form.addButton("CMDDELETE", "&Delete");
    QPushButton* cmdClose = form.addButton("CmdClose", "C&LOSE");
    QPushButton* cmdClose2 = form.addButton("CmdClose_1", "Command2");
    connect(cmdAdd, &QPushButton::clicked, this, &FrmUser::addMode);
    connect(cmdModify, &QPushButton::clicked, this, &FrmUser::modifyMode);
    connect(cmdView, &QPushButton::clicked, this, &FrmUser::viewList);
    for (QPushButton* b : {cmdClose, cmdClose2})
        connect(b, &QPushButton::clicked, this, [this] { closeScreen(this); });

    resize(480, 300);
    ApplyFormStyle(this);
    // The caption differs from the heading the styling takes it from.
    setWindowTitle(QStringLiteral("Add/Edit User"));
    refuseBelowAdministrator(this);
}

void FrmUser::clearBoxes()
{
    for (QLineEdit* box : {txtUsrName_, txtPasWd1_, txtPasWd2_, txtUserLevel_})
        box->clear();
}

void FrmUser::say(QLineEdit* stay, const QString& text)
{
    seams::prompt().message(text);
    stay->setFocus();
}

void FrmUser::addMode()
{
    shown_.forget();
    clearBoxes();
    mode_ = u'A';
    txtUsrName_->setFocus();
}

void FrmUser::modifyMode()
{
    shown_.forget();
    mode_ = u'M';
    verified_ = false;
    txtUsrName_->setFocus();
}

bool FrmUser::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return QWidget::eventFilter(watched, event);
    if (watched == txtUsrName_) {
        if (nameEntered())
            txtPasWd1_->setFocus();
    } else if (watched == txtPasWd1_) {
        if (passwordEntered())
            txtPasWd2_->setFocus();
    } else if (watched == txtPasWd2_) {
        if (secondPasswordEntered())
            txtUserLevel_->setFocus();
    } else if (watched == txtUserLevel_) {
        levelEntered();
    } else {
        return QWidget::eventFilter(watched, event);
    }
    return true;
}

bool FrmUser::nameEntered()
{
    std::optional<StoredUser> found;
    try {
        found = findUser(Cn(), txtUsrName_->text());
    } catch (const DbError& e) {
        say(txtUsrName_, userWindowText(e));
        return false;
    }
    if (mode_ == u'A') {
        if (found) {
            say(txtUsrName_, QStringLiteral("User Name Already Exists"));
            return false;
        }
        return true;
    }
    // The user is held as stored from here: read again after the hold's
    // copy, so a change made elsewhere since counts at the save.
    shown_.forget();
    if (found) {
        try {
            shown_.pick(Cn(), recordKind(QStringLiteral("User"), QStringLiteral("Users"), QStringLiteral("U_Id")),
                        found->id, found->name, [&] { found = findUser(Cn(), txtUsrName_->text()); });
        } catch (const DbError& e) {
            shown_.forget();
            say(txtUsrName_, userWindowText(e));
            return false;
        }
    }
    foundId_ = found ? found->id : 0;
    foundHash_ = found ? found->passwordHash : QString();
    foundLevel_ = found ? found->level : -1;
    if (found)
        txtUserLevel_->setText(QString::number(found->level));
    return true;
}

// In modify mode the old password is checked first, then the box takes the new one.
bool FrmUser::passwordEntered()
{
    if (mode_ == u'M' && !verified_) {
        const bool ok = verifyPassword(foundHash_, txtPasWd1_->text());
        txtPasWd1_->clear();
        if (!ok) {
            say(txtPasWd1_, QStringLiteral("Invalid Password"));
            return false;
        }
        verified_ = true;
        return false;
    }
    if (txtPasWd1_->text().trimmed().size() <= 3) {
        say(txtPasWd1_, kShortPassword);
        return false;
    }
    return true;
}

bool FrmUser::secondPasswordEntered()
{
    if (txtPasWd2_->text().trimmed() != txtPasWd1_->text().trimmed()) {
        say(txtPasWd2_, QStringLiteral("Passwords Do not Match"));
        return false;
    }
    return true;
}

// The save checks the whole screen, whichever boxes were reached with Enter:
// a clerk who clicks into the level box skips their own checks.
void FrmUser::levelEntered()
{
    const QString name = txtUsrName_->text().trimmed();
    const QString password = txtPasWd1_->text();
    // In either mode, whether the name was reached with Enter or not: a
    // name another user holds in any capitals is refused.
    bool taken = false;
    if (!name.isEmpty()) {
        try {
            taken = nameTaken(Cn(), name, mode_ == u'M' ? foundId_ : 0);
        } catch (const DbError& e) {
            say(txtUsrName_, userWindowText(e));
            return;
        }
    }
    const struct Check {
        QLineEdit* box;
        bool refused;
        QString message;
    } checks[] = {
        {txtUsrName_, name.isEmpty(), QStringLiteral("Enter the Username")},
        {txtUsrName_, taken, QStringLiteral("User Name Already Exists")},
        {txtPasWd1_, password.size() < 4, kShortPassword},
        {txtPasWd1_, password.trimmed().isEmpty(), QStringLiteral("Enter Password")},
        {txtPasWd1_, password.trimmed().size() <= 3, kShortPassword},
        {txtPasWd2_, txtPasWd2_->text().trimmed() != password.trimmed(), QStringLiteral("Passwords Do not Match")},
        {txtUsrName_, mode_ == u'M' && !verified_, QStringLiteral("Error")},
    };
    for (const Check& c : checks) {
        if (c.refused) {
            say(c.box, c.message);
            return;
        }
    }
    const std::optional<qint64> level = userLevelOf(txtUserLevel_->text());
    if (!level) {
        say(txtUserLevel_, kInvalidLevel);
        return;
    }
    const QString refusal = userLevelRefusal(CurUserLevel, *level,
                                             mode_ == u'M' && foundLevel_ >= 0 ? std::optional(foundLevel_) : std::nullopt);
    if (!refusal.isEmpty()) {
        say(txtUserLevel_, refusal);
        return;
    }
    user_.UId = mode_ == u'A' ? 0 : foundId_;
    user_.Uname = name;
    user_.UPass = hashPassword(password);
    user_.Ulevel = *level;
    try {
        // A user changed on another workstation since he was found (a level,
        // a name) is refused, never put back.
        if (shown_.save([&] { user_.SaveUser(mode_ == u'A', &CurrentUser()); }) != ShownWrite::Written) {
            user_.UPass.clear();
            txtUserLevel_->setFocus();
            return;
        }
    } catch (const UserNameTaken& e) {
        user_.UPass.clear();
        say(txtUsrName_, e.text());
        return;
    } catch (const DbError& e) {
        user_.UPass.clear();
        say(txtUserLevel_, userWindowText(e));
        return;
    }
    // A rename that mended the last pair of names differing only in
    // capitals lets the database keep names apart from now on.
    try {
        keepUserNamesApart(Cn());
    } catch (const DbError&) {
    }
    seams::prompt().message(mode_ == u'A' ? QStringLiteral("Created the User Sucessfully")
                                          : QStringLiteral("Edited the User Sucessfully"));
    verified_ = false;
    foundHash_.clear();
    shown_.forget();
    clearBoxes();
    txtUsrName_->setFocus();
}

void FrmUser::viewList()
{
    try {
        PrintUserList();
    } catch (const DbError& e) {
        seams::prompt().message(userWindowText(e), {}, MsgIcon::Critical);
        return;
    } catch (const PrintFileError& e) {
        seams::prompt().message(QString::fromStdString(e.what()), {}, MsgIcon::Critical);
        return;
    }
    FrmViewReport::open();
}

}  // namespace kovra
