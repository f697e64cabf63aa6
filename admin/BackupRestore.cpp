/*
 * Backs up and restores company databases, naming each file from the database, the date, the time
 * and, for a company backup, the workstation. Every step that can fail reports its own message
 * through report and returns empty or false, so callers only test the result. backupAndCopy makes
 * a first file, copies it under a dated name into the chosen folder and into serverCopyFolder, and
 * then removes the first file. CompanyRestore refuses the company this workstation is logged in
 * to, and it records the restore as an activity row. That row is settled by one of the restore's
 * callbacks or, when neither runs, after RestoreDatabase returns.
 */
#include "BackupRestore.h"
#include "DbAdmin.h"
#include "DbBackup.h"
#include "LoginState.h"
#include "Seams.h"
#include "User.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace kovra {

namespace {

const QString kDate = QStringLiteral("dd-MM-yyyy");
// Both formats use dashes, so the stamps hold only digits and dashes.
const QString kTime = QStringLiteral("HH-mm-ss");

// A workstation name becomes part of a file name: it may hold no folder
// separator and be no "." or "..", so the file stays in its folder.
bool isSafeNamePart(const QString& part)
{
    // Only ASCII letters, digits, dot, underscore and dash may appear; the two checks after the
    // match turn away "." and "..".
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9._-]+$"));
    return re.match(part).hasMatch() && part != u"." && part != u"..";
}

QString unsafeNameText(const QString& name)
{
    return QStringLiteral("The name \"%1\" cannot be part of a backup file name").arg(name);
}

QString computerName()
{
    // A ComputerName that is set wins; a blank one falls back to the workstation's own name.
    return ComputerName.trimmed().isEmpty() ? seams::workstation().computerName() : ComputerName.trimmed();
}

// Backs `database` up to `file`; a failure is reported. True when the file is complete.
bool backupTo(const QString& database, const QString& file)
{
    try {
        // Uses the open company's settings or the saved ones, so this also works before a login.
        backup::backupDatabase(openOrSavedSettings(), database, file);
        return true;
    } catch (const DbError& e) {
        report(QStringLiteral("Backup of the database %1 failed:\n%2").arg(database, e.text()));
        return false;
    }
}

// Copies `from` to `to`, replacing an older `to`; a failure is reported.
bool copyReplacing(const QString& from, const QString& to)
{
    // The older file is removed first because QFile::copy does not overwrite an existing file.
    QFile::remove(to);
    // A copy takes its source's permissions; a backup stays its owner's alone.
    if (QFile::copy(from, to) && QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return true;
    report(QStringLiteral("The backup could not be copied to %1").arg(to));
    return false;
}

bool makeFolder(const QString& folder)
{
    // mkpath also succeeds when the folder already exists.
    if (QDir().mkpath(folder))
        return true;
    report(QStringLiteral("The folder %1 could not be created").arg(folder));
    return false;
}

// A checked database name for a server backup; empty after a reported refusal.
QString checkedDatabase(const QString& database)
{
    const QString name = database.trimmed();
    if (name.isEmpty()) {
        report(QStringLiteral("Select a Data Base"));
        return {};
    }
    // The name goes into backup file names, so it must pass the same name check as the connection
    // settings.
    if (!ConnectionSettings::isValidName(name)) {
        report(unsafeNameText(name));
        return {};
    }
    return name;
}

// The backup of `database` to folder/firstName, copied to folder/datedName
// and to the "DataBase" folder, the first file removed. Every copy is
// reported when it fails.
bool backupAndCopy(const QString& database, const QString& folder, const QString& firstName,
                   const QString& datedName, User& logger)
{
    if (!makeFolder(folder))
        return false;
    const QString first = QDir(folder).filePath(firstName);
    if (!backupTo(database, first))
        return false;
    logger.UserActivity(QStringLiteral("Data Backup"), database + QStringLiteral(" Backup"));
    const QString dated = QDir(folder).filePath(datedName);
    bool ok = copyReplacing(first, dated);
    // The server copy is tried even when the dated copy failed, because ok comes last in the
    // chain; the result is false if either copy failed, and each failure is reported.
    ok = makeFolder(serverCopyFolder()) && copyReplacing(first, QDir(serverCopyFolder()).filePath(datedName)) && ok;
    // The first file is removed whether or not the copies succeeded.
    QFile::remove(first);
    return ok;
}

}  // namespace

// In the Backup face, database "shop" on workstation WS1 gives SHOP_<date>_WS1_<time>.Bak; the
// other face keeps the name as typed and has no workstation. The result is empty when the database
// name or the workstation name fails its check.
QString companyBackupFile(BackupFace face, const QString& folder, const QString& database,
                          const QString& computerName, const QDateTime& when)
{
    const QString db = database.trimmed();
    if (!ConnectionSettings::isValidName(db))
        return {};
    QString name;
    if (face == BackupFace::Backup) {
        if (!isSafeNamePart(computerName))
            return {};
        name = db.toUpper() + u'_' + when.toString(kDate) + u'_' + computerName + u'_' + when.toString(kTime);
    } else {
        name = db + u'_' + when.toString(kDate) + u'_' + when.toString(kTime);
    }
    return QDir(folder.trimmed()).filePath(name + QStringLiteral(".Bak"));
}

QString backupStampText(const QDateTime& when)
{
    // The same date and time stamp, with a leading underscore and the ".Bk" extension.
    return u'_' + when.toString(kDate) + u'_' + when.toString(kTime) + QStringLiteral(".Bk");
}

QString CompanyBackup(BackupFace face, const QString& folder, const QString& database, const QDateTime& when)
{
    const QString db = database.trimmed();
    if (db.isEmpty()) {
        report(QStringLiteral("Select a Data Base"));
        return {};
    }
    const QString station = computerName();
    const QString file = companyBackupFile(face, folder, db, station, when);
    if (file.isEmpty()) {
        // An empty file name has two causes: a valid database name means the workstation name was
        // refused.
        report(unsafeNameText(ConnectionSettings::isValidName(db) ? station : db));
        return {};
    }
    if (!makeFolder(folder.trimmed()) || !backupTo(db, file))
        return {};
    seams::prompt().message(QStringLiteral("Success"));
    return file;
}

bool CompanyRestore(const QString& database, const QString& file, User& logger)
{
    const QString db = database.trimmed();
    if (file.trimmed().isEmpty()) {
        seams::prompt().message(QStringLiteral("Not Process Restore: choose the backup file to restore from"));
        return false;
    }
    // The open company cannot be replaced under this workstation's own connection.
    if (Cn().isOpen() && db.compare(Cn().database(), Qt::CaseInsensitive) == 0) {
        seams::prompt().message(QStringLiteral("Not Process Restore: %1 is the company you are logged in to. "
                                               "Log in to another company to restore it.")
                                    .arg(db.toUpper()));
        return false;
    }
    // The row is written before the restore starts and settled below with its outcome.
    const User::PendingActivity row = logger.beginActivity(
        QStringLiteral("Company Restore"), db.toUpper() + QStringLiteral(" from ") + file.trimmed());
    // Settled as soon as the company is restored, before the clerk is told:
    // the row is no longer "Sent" while the message waits for OK.
    bool settled = false;
    // The first callback settles the row as "Restored" and the second as "Not known"; either one
    // sets settled, so the row is not settled again below.
    const bool restored = RestoreDatabase(
        db, DbDataFolder, file.trimmed(),
        [&] {
            logger.settleActivity(row, QStringLiteral("Restored"));
            settled = true;
        },
        [&] {
            logger.settleActivity(row, QStringLiteral("Not known"));
            settled = true;
        });
    // When neither callback ran, the row takes the return value's outcome.
    if (!settled)
        logger.settleActivity(row, restored ? QStringLiteral("Restored") : QStringLiteral("Not restored"));
    return restored;
}

QString ServerBackupFull(const QString& folder, const QString& database, const QDateTime& when)
{
    const QString db = checkedDatabase(database);
    if (db.isEmpty() || !makeFolder(folder.trimmed()))
        return {};
    // The server backup name uses a dash after the database and has no extension.
    const QString file =
        QDir(folder.trimmed()).filePath(db + u'-' + when.toString(kDate) + u'_' + when.toString(kTime));
    if (!backupTo(db, file))
        return {};
    seams::prompt().message(QStringLiteral("Database has been Backed Up Successfully (Full)"));
    return file;
}

bool Sql7Backup(const QString& folder, const QString& datedName, User& logger)
{
    logger.UserActivity(QStringLiteral("Open Database Backup"));
    // Only the open company is backed up; with none open, the empty name is refused as "Select a
    // Data Base".
    const QString db = checkedDatabase(Cn().isOpen() ? Cn().database() : QString());
    if (db.isEmpty())
        return false;
    // datedName becomes a file name in two folders, so it gets the same check as a workstation
    // name.
    if (!isSafeNamePart(datedName.trimmed())) {
        report(unsafeNameText(datedName));
        return false;
    }
    if (!backupAndCopy(db, folder.trimmed(), QStringLiteral("DataBackup"), datedName.trimmed(), logger))
        return false;
    seams::prompt().message(QStringLiteral("Data Backup Completed"));
    return true;
}

QString serverCopyFolder()
{
    return QDir(seams::paths().home()).filePath(QStringLiteral("DataBase"));
}

bool SqlBkupRestClass::BackupSqlDataBase(const QString& /*sqlServerName*/, const QString& dbaseName,
                                         const QString& backupDirectory, QString& backupFileName,
                                         const QString& cdDrive, bool /*zipDataBase*/, bool msg, User& logger)
{
    const QString db = checkedDatabase(dbaseName);
    if (db.isEmpty())
        return false;
    // The out parameter is set to the name of the first file, which backupAndCopy removes once the
    // copies are made.
    backupFileName = db + QStringLiteral("Backup");
    // The dated name has a two-digit year and no time, so a second backup on the same day replaces
    // the earlier dated copy.
    const QString dated = seams::clock().today().toString(QStringLiteral("dd-MM-yy"));
    if (!backupAndCopy(db, backupDirectory.trimmed(), backupFileName, dated, logger))
        return false;
    if (!cdDrive.trimmed().isEmpty()) {
        seams::prompt().message(QStringLiteral("Insert Backup CD and Click OK to continue..."));
        // The CD copy is taken from the dated file in the backup folder and named database-date.
        if (!copyReplacing(QDir(backupDirectory.trimmed()).filePath(dated),
                           QDir(cdDrive.trimmed()).filePath(db + u'-' + dated)))
            return false;
    }
    if (msg)
        seams::prompt().message(QStringLiteral("Data Backup Completed"));
    return true;
}

}  // namespace kovra
