#pragma once
// The current user: the password check at login, the login log "Login_Trn"
// and the user-activity log "Activity_Trn", storing users and the activity
// report. Passwords are kept as Argon2id hashes (PasswordHash.h).

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "Database.h"

namespace kovra {

class User {
public:
    // Activity rows are written only while this is true.
    bool TrackUserActions = false;
    qint64 Ulevel = 0;
    // For Login the password as typed (cleared once checked); for SaveUser its hash.
    QString UPass;
    QString Uname;
    qint64 UId = 0;

    // Stores the user: a new one gets the next free id (left in UId); an
    // existing one is updated in place. A name another user holds, in any
    // capitals, is refused (UserNameTaken) inside the transaction, under
    // the users' lock. "Created User" or "Edited User" is
    // logged by `logger` (this object when none is given), so a screen that
    // keeps users in an object of its own logs under the person at the
    // keyboard. Throws DbError.
    QVariant SaveUser(bool addNew, User* logger = nullptr);
    // Checks Uname and UPass against "Users"; on success sets Ulevel and UId
    // and writes the login row. A name not in the table logs the failure here.
    bool Login(bool trackActions);
    void UserLogIn();
    // Stamps the logout time on the row this object's login wrote.
    void UserLogOut();
    // Writes an activity row, unless the action contains "Add" or "View" or
    // tracking is off. Values that are not given are stored as Null.
    void UserActivity(const QString& action, const QVariant& preState = {}, const QVariant& postState = {});
    // The row of an action whose outcome follows it: written at once with the
    // new value "Sent", so it stays even when the action ends the connection
    // or the program, and settled with what became of it.
    struct PendingActivity {
        QDateTime at;
        QString action;
        bool written = false;
    };
    PendingActivity beginActivity(const QString& action, const QVariant& preState);
    // Writes `outcome` as the new value of the row `begun` wrote. A failure
    // leaves it "Sent" and is passed over: the action itself has ended.
    void settleActivity(const PendingActivity& begun, const QString& outcome);
    // The user-actions report of the dates from..to (dd/MM/yyyy, both
    // included), for one user and one action when given; shown in the report viewer.
    void ShowActivityRpt(const QString& frDate, const QString& toDate, const QString& userName = {},
                         const QString& action = {});

    qint64 loginRowId() const { return loginRowId_; }

private:
    PendingActivity beginActivityAs(const QString& action, const QVariant& preState, const QVariant& postState);
    qint64 loginRowId_ = 0;
};

// The program-wide user object: filled by the login, read by the main window,
// the users screen and every screen that logs its actions.
User& CurrentUser();

// A user's save refused because another user holds the name: the window's own words.
class UserNameTaken : public DbError {
public:
    UserNameTaken() : DbError(QStringLiteral("User Name Already Exists")) {}
};

struct StoredUser {
    qint64 id = 0;
    QString passwordHash;
    qint64 level = 0;
    QString name;  // as stored, in its own capitals
};

// The one user a typed name names, as the login finds him: the user of that
// name in any capitals; where names that differ only in capitals were
// stored before they were kept apart, the one in exactly these capitals,
// or nobody. Throws DbError.
std::optional<StoredUser> findUser(Connection& c, const QString& name);

// True when `name` may not be given to the user `userId` (0: a new user):
// another user holds it in any capitals. A user keeps his own name as
// stored, even one that differs only in capitals from another's (stored
// before names were kept apart), until he is given a free one.
bool nameTaken(Connection& c, const QString& name, qint64 userId = 0);

// Names stored by an older release that differ only in capitals, one text
// per group ("MANAGER, manager"), in order.
QStringList namesDifferingInCapitals(Connection& c);

// Makes the database keep names apart whatever their capitals (a unique key
// on the name in small letters) when no stored names clash; while some do,
// makes nothing and returns them (namesDifferingInCapitals), so that the
// administrator is told and mends them. Cheap when the key is there.
QStringList keepUserNamesApart(Connection& c);
// Drops that key from the tables of `schemaName` ("main" or "public"): a
// restore of an earlier release's rows takes its users as they are, and
// keepUserNamesApart makes the key again after them, as the step up does.
void dropUserNameKey(Connection& c, const QString& schemaName);

// Inserts a user row; id 0 or less draws the next free id. Returns the id.
qint64 sp_InsertUser(Connection& c, qint64 id, const QString& name, const QString& passwordHash, qint64 level);

}  // namespace kovra
