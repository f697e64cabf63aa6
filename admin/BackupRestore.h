#pragma once
// Company backups and restores as the backup and restore screens run them,
// and the server backups kept beside them: file names built from the
// database, the date, the time and (for the backup screen) the workstation,
// every name part checked so the file lands in the chosen folder, and every
// failure reported. Success is told only once the file is complete.

#include <QDateTime>
#include <QString>

namespace kovra {

class User;

// Which screen's file names a company backup takes.
enum class BackupFace {
    Backup,   // DATABASE_dd-MM-yyyy_COMPUTER_HH-mm-ss.Bak
    Restore,  // database_dd-MM-yyyy_HH-mm-ss.Bak
};

// The company-backup file of `database` in `folder` at `when`; empty when
// the database or workstation name could lead the file out of the folder.
QString companyBackupFile(BackupFace face, const QString& folder, const QString& database,
                          const QString& computerName, const QDateTime& when);

// "_dd-MM-yyyy_HH-mm-ss.Bk", the date-and-time text the screens show.
QString backupStampText(const QDateTime& when);

// Backs the company `database` up into `folder` (made when missing) under
// the face's file name at `when` (the moment the screen shows with it),
// then says "Success". A refusal or failure is reported instead. The file
// written, or empty.
QString CompanyBackup(BackupFace face, const QString& folder, const QString& database, const QDateTime& when);

// Restores `database` from `file` over its present content, after a safety
// copy. "Not Process Restore" with the reason when no file is named or
// `database` is the one open on this workstation; RestoreDatabase refuses
// the rest. A restore that starts is logged through `logger` in the company
// logged into ("Company Restore": the company and the file, then whether it
// was restored), before it begins, so a restore that ends the program is
// still told. True when restored.
bool CompanyRestore(const QString& database, const QString& file, User& logger);

// The server backup "Windows 7": a full backup of `database` to
// folder/database-dd-MM-yyyy_HH-mm-ss at `when`; "Database has been Backed
// Up Successfully (Full)". The file written, or empty after a reported failure.
QString ServerBackupFull(const QString& folder, const QString& database, const QDateTime& when);

// The server backup "Windows Xp": the open company backed up to
// folder/DataBackup, copied to folder/`datedName` and to the "DataBase"
// folder in the data home, the first file removed; "Data Backup Completed".
// Logs "Open Database Backup" and "Data Backup" through `logger`. True when
// every step, copies included, succeeded.
bool Sql7Backup(const QString& folder, const QString& datedName, User& logger);

// The "DataBase" folder in the per-user data home that keeps a second copy
// of each server backup.
QString serverCopyFolder();

// The older server-backup routine, kept for callers outside the screens.
class SqlBkupRestClass {
public:
    // Backs `dbaseName` up to backupDirectory/<dbaseName>Backup (the server
    // name is the connection settings' business and not used), copies it to
    // backupDirectory/dd-MM-yy and to the "DataBase" folder, and removes the
    // first file; with `cdDrive` set, asks for the CD and copies the dated
    // file there as <dbaseName>-dd-MM-yy. `zipDataBase` is not used. With
    // `msg`, "Data Backup Completed" ends it. True when every step succeeded.
    bool BackupSqlDataBase(const QString& sqlServerName, const QString& dbaseName, const QString& backupDirectory,
                           QString& backupFileName, const QString& cdDrive, bool zipDataBase, bool msg,
                           User& logger);
};

}  // namespace kovra
