#pragma once
// A user logged in as the log-in window logs one in: the user's row checked
// against the password, then the session's user (CurrentUser, CurUserName,
// CurUserLevel, CurUserId) set from it. For fixtures that open the main window.

#include "Database.h"
#include "LoginState.h"
#include "PasswordHash.h"
#include "User.h"

#include <QString>

namespace kovra::test {

// The administrator the fixtures add: user 1, "ADMIN", level 100.
inline const QString kAdminName = QStringLiteral("ADMIN");
inline const QString kAdminPassword = QStringLiteral("secret");

// Logs `name` in with `password`; false when it is refused.
inline bool logIn(const QString& name, const QString& password)
{
    User& u = CurrentUser();
    u = User();
    u.Uname = name;
    u.UPass = password;
    if (!u.Login(true))
        return false;
    CurUserName = u.Uname;
    CurUserLevel = int(u.Ulevel);
    CurUserId = int(u.UId);
    return true;
}

// Adds the administrator to the company open as `c` and logs it in.
inline bool logInNewAdministrator(Connection& c)
{
    sp_InsertUser(c, 1, kAdminName, hashPassword(kAdminPassword), 100);
    return logIn(kAdminName, kAdminPassword);
}

}  // namespace kovra::test
