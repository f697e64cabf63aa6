#pragma once
// The database routines of administration: daily backups of every database,
// restoring one from a backup file (after a safety backup), and creating a
// company database from a template. Each step runs directly on the back end
// (no temporary procedure); company codes are checked before they name a
// database or a file, and every file stays inside the backup folder or the
// back end's own data folder. A failing step is reported with a message and
// stops the routine; success is only ever shown after every step succeeded.

#include "CompanyHold.h"
#include "Database.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <span>

namespace kovra {

// One step of emptying a new company: all rows of `table` deleted, or, when
// `zeroColumns` is set, those comma-separated columns set to 0 in every row.
struct ClearStep {
    const char* table;
    const char* zeroColumns;
};
// The postings, vouchers, number allocations, reconciliation marks and
// activity rows a new company starts without, and its balances zeroed.
std::span<const ClearStep> newCompanyClearing();

// A kind of document kept outside the postings: its table, the column of its
// date and key, and, when it has lines, their table and the column that
// names their document.
struct CompanyDocument {
    const char* table;
    const char* dateColumn;
    const char* key;
    const char* lines;
    const char* linesKey;
};
// The bills, notes, stock documents, payroll sheets and quotations of a
// company. A new company (created or merged) starts without any of them,
// and the earlier company of a split drops those dated after its year.
std::span<const CompanyDocument> companyDocuments();

// The company record being saved when a company is created.
struct NewCompanyRecord {
    QString name;
    QString address;
    QDate finYearFrom;
    QDate finYearTo;
};

// Empties a freshly copied company (when `clearTransactions`), writes its
// financial year with the audit lock on the year's first day and, for the
// template "NEW", its letterhead of branch 1: one transaction on `c`, the new
// company's own connection (joining one the caller holds open).
void finishNewCompany(Connection& c, const QString& cmTemplate, bool clearTransactions, const NewCompanyRecord& company);

// True when `code` may name a new company: letters, digits, "-" and "_", and
// none of the names the program keeps for itself ("Company", "NEW", "master").
bool isValidCompanyCode(const QString& code);
// The message that refuses a code isValidCompanyCode does not accept.
QString invalidCompanyCodeText();

// True when the company list (CnCompany()) names the company `code`.
// Throws DbError when the list cannot be read.
bool isListedCompany(const QString& code);
// True when `code` is a company of the company list, the only databases a
// restore may replace or a delete may drop. Otherwise says why, naming it
// (the template "NEW", the company list, a code no company can have, one the
// list does not name, or a list that cannot be read), and returns false.
bool listedCompanyOrSay(const QString& code);
// Why `code` is no company of the list, in the words listedCompanyOrSay uses.
QString notListedCompanyText(const QString& code);

// LocalBackupFolder, or the program's backup folder while that is not set.
QString backupFolder();

// Creates the one folder `path` (its parent must exist); false when it could not.
bool MakeFolder(const QString& path);

// Backs every database up into <backup folder>/<dd-MM-yyyy>/<name>_<yyyymmdd>.BAK
// (the server's date). A call while one runs returns false at once. False
// after a failure, which has been reported.
bool BackupAllDatabases();

// The storage names of a database: its file and write-ahead log on SQLite,
// its server database name on PostgreSQL (no log name). Throws DbError when
// the database does not exist.
void GetDbFileNames(const QString& dbName, QString& dataName, QString& logName);

// Databases copied from one template already have names of their own on
// both back ends, so nothing needs renaming; the name is trimmed in place
// and a missing database reaches the caller as DbError.
void RenameDbFiles(QString& dbName);

// Holds `names` for a company tool (CompanyHold.h) from here until `hold`
// is reset or destroyed and, with `replaced`, refuses while anyone is
// connected to that one: from then on no log-in to them gets in until the
// tool ends. False after saying why (a second tool is told another holds
// the company).
bool holdForTool(std::optional<CompanyHold>& hold, const QStringList& names, const QString& replaced = {});

// A backup file's name that no other file has: `path`, or when a file has
// it the same name with "_2", "_3", ... before its extension. The file is
// made empty at once, so a tool running beside takes another name; the
// backup then replaces it. Throws DbError when it cannot be made.
QString reserveBackupFile(const QString& path);

// Restores the company `dbName` from `backupFile` after a safety backup of
// the database as it stands (<backup folder>/<name>_Auto_<dd-MM-yy>_<HH-mm-ss>.bak,
// or a name reserveBackupFile gives when a restore of the same second has it).
// The company is held (CompanyHold.h) from before the safety backup to the
// end, and refused at once while anyone is connected to it.
// Refuses, before anything is copied, a target that is no listed company
// (listedCompanyOrSay) and a file that is no backup of a company database
// (the company list's backup among them), and refuses while
// other connections use the database. Where the database's
// files live is the back end's own business, so `dataFolder` only names
// where the server kept them and is not used. True on success.
// `restored`, when given, runs once the company is restored and before the
// clerk is told anything more, so a record of the restore is settled even if
// the program ends while a message is up.
bool RestoreDatabase(const QString& dbName, const QString& dataFolder, const QString& backupFile,
                     const std::function<void()>& restored = {});

// Loads `backupFile` as the new company database `code`, which must not
// exist (one that appeared meanwhile is refused and left alone), brings it
// up to the current schema and runs `finish` (when given) on its own
// connection. A failure is reported ("Company Creation Failed"), and one
// after the load drops the new database. True on success.
bool LoadNewCompany(const QString& code, const QString& backupFile, const std::function<void(Connection&)>& finish = {});

// Creates company `cmCode` as a copy of database `cmTemplate`: the template
// and the company list are backed up, the copy made, its transactions
// cleared (when `clearTransactions`), its financial year written with the
// audit lock on the year's first day, and, for the template "NEW", its
// letterhead named and addressed. `progress` hears 70 before the copy. A
// failure removes the half-made database. True on success.
bool CreateCompanyDatabase(const QString& cmCode, const QString& cmTemplate, bool clearTransactions,
                           const NewCompanyRecord& company, const std::function<void(int)>& progress = {});

}  // namespace kovra
