#include "Startup.h"
#include "Database.h"
#include "DbBackup.h"
#include "FirstRun.h"
#include "ReaderAccess.h"
#include "RegSettings.h"
#include "RestoreRole.h"
#include "ScreenRegistry.h"
#include "Seams.h"
#include "SetupCode.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QVersionNumber>
#include <memory>
#include <sys/stat.h>

namespace kovra {

qint64 AppVersionNo = 0;
QString AppVersionText;
QString DbUser;
QString DbPassword;
bool ConnectedWithPassword = false;
QString ShortDateFormat = QStringLiteral("dd/MM/yyyy");

qint64 versionNumber(int major, int minor, int revision)
{
    return QStringLiteral("%1%2%3").arg(major).arg(minor).arg(revision).toLongLong();
}

QString versionText(int major, int minor, int revision)
{
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(revision);
}

void SetShortDateFormat(const QString& format)
{
    ShortDateFormat = format;
}

namespace {
std::unique_ptr<QLockFile>& lockSlot()
{
    static std::unique_ptr<QLockFile> l;
    return l;
}
}  // namespace

void keepFilesPrivate()
{
    // The databases hold every book and the users' password hashes; backups,
    // reports and workbooks as much: whatever the program writes from now on
    // is its owner's alone (folders 0700, files 0600).
    ::umask(S_IRWXG | S_IRWXO);
    const QString home = seams::paths().home();
    QDir().mkpath(home);
    // A home left open by an earlier run is closed, and what lies in it with it.
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    for (const QString& folder : {home, seams::paths().dataFolder(), seams::paths().reportsFolder(),
                                  seams::paths().backupFolder()})
        if (QFileInfo(folder).isDir())
            QFile::setPermissions(folder, ownerOnly);
}

bool acquireSingleInstance()
{
    auto& l = lockSlot();
    if (l && l->isLocked())
        return true;
    const QString home = seams::paths().home();
    QDir().mkpath(home);
    l = std::make_unique<QLockFile>(QDir(home).filePath(QStringLiteral("kovra.lock")));
    l->setStaleLockTime(0);  // a lock whose process has died is taken over
    if (l->tryLock(0))
        return true;
    l.reset();
    return false;
}

void releaseSingleInstance()
{
    lockSlot().reset();
}

QString loginSettingsText(const QString& user)
{
    return QStringLiteral("\nThe server refused the login \"%1\": fill User and Password in the [Connection] section "
                          "of %2, or give the login a line in the server's password file.")
        .arg(user, QDir::toNativeSeparators(seams::paths().settingsFile()));
}

void openMainConnection()
{
    ConnectionSettings s = ConnectionSettings::load();
    s.user = DbUser;
    s.password = DbPassword;
    try {
        Cn().open(s, QStringLiteral("master"));
        ConnectedWithPassword = true;
        return;
    } catch (const DbError& e) {
        if (!e.loginFailed()) {
            // Unreachable, or refused for another cause (no right to its own
            // database): the password was not what the server refused, and
            // the next connections (the company list, a company) send it.
            ConnectedWithPassword = true;
            return;
        }
    }
    DbPassword.clear();
    s.password.clear();
    try {
        Cn().open(s, QStringLiteral("master"));
        ConnectedWithPassword = false;
    } catch (const DbError&) {
    }
}

namespace CONN {

bool Main()
{
    const QVersionNumber v = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    AppVersionNo = versionNumber(v.majorVersion(), v.minorVersion(), v.microVersion());
    AppVersionText = versionText(v.majorVersion(), v.minorVersion(), v.microVersion());

    keepFilesPrivate();
    // A second copy ends before it has touched a file.
    if (!acquireSingleInstance()) {
        seams::prompt().message(QStringLiteral("ANOTHER INSTANCE OF THIS APPLICATION IS ALREADY RUNNING"));
        return false;
    }

    {
        QSaveFile f(seams::paths().filePath(seams::paths().dataFolder(), QStringLiteral("AppVer.txt")));
        if (f.open(QIODevice::WriteOnly | QIODevice::Text)) {
            f.write(QByteArray::number(AppVersionNo) + '\n');
            f.commit();
        }
    }

    // The password comes from the settings only; without one none is sent.
    ConnectionSettings s = ConnectionSettings::load();
    DbUser = s.user;
    DbPassword = s.password;
    // A restore cut short leaves its working folder, a copy of a company's
    // books, in the data folder: gone now, unless its company is held.
    backup::clearLeftRestoreFolders(s);

    SetShortDateFormat(QStringLiteral("dd/MM/yyyy"));

    RegSettings::setValue(QStringLiteral("ODBC/Acc/Database"), QStringLiteral("master"));
    KeepAccessCodesInSettings();
    openMainConnection();
    // Companies made before the program granted the SQL console's reading
    // login its companies (and nothing else) get their grants now. A server
    // that refuses leaves them as they were: Show then says what it lacks.
    if (Cn().isOpen()) {
        // Databases an earlier release made carry no mark yet: those it
        // plainly made (the program's login owns them and they hold its
        // schema) get it, so they stay companies.
        try {
            server::markEarlierDatabases(Cn());
        } catch (const DbError&) {
        }
        try {
            reader::grantEarlierDatabases(Cn());
        } catch (const DbError&) {
        }
        // A server without a sound restore role is told at once, with the
        // statements that mend it, not first when a company must be restored.
        try {
            const QString problem = restore_role::problem(Cn());
            if (!problem.isEmpty())
                seams::prompt().message(problem);
        } catch (const DbError&) {
        }
    }
    return true;
}

}  // namespace CONN
}  // namespace kovra
