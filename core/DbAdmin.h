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

// The settings the company tools and the company's settings reach the
// databases by: the open company's (Cn()), or the saved ones before any
// log-in.
ConnectionSettings openOrSavedSettings();

// Ends a company tool with a refusal or failure shown as Critical. Every
// company hold is given back first: the message may stay on screen for
// long, and the companies must not stay held meanwhile.
void report(const QString& text);

// A tool's last message `done`, followed, when the company it made from a
// file or another company was given rows that source lacked (`given`, the
// sentence backup::restoreDatabase answers), by that sentence.
QString doneAndGiven(const QString& done, const QString& given);

// One step of emptying a new company: all rows of `table` deleted, or, when
// `zeroColumns` is set, those comma-separated columns set to 0 in every row.
struct ClearStep {
    const char* table;
    const char* zeroColumns;
};
// The postings, vouchers, number allocations, reconciliation marks and
// activity rows a new company starts without, and its balances zeroed.
std::span<const ClearStep> newCompanyClearing();

// A kind of document: its table, the column of its date and key, and, when
// it has lines, their table and the column that names their document; what
// a clerk calls one; the kind its postings carry in Trn_TrnType (their
// Trn_TrnNo is its key), none when it posts nothing; and whether the later
// company of a split keeps those of it dated before its year (bills, notes
// and payroll sheets, which its stock and salaries count from).
struct CompanyDocument {
    const char* table;
    const char* dateColumn;
    const char* key;
    const char* lines;
    const char* linesKey;
    const char* what;
    const char* postingKind;
    bool laterKeepsEarlier;
};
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

// The refusal of a new company whose code a database already has.
inline constexpr char CompanyCodeTakenText[] = "A Database With the Same Company Code Exists";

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

// What a company tool does with the databases it holds.
enum class ToolUse {
    Makes,   // they are yet to be made: no one can be in them
    Reads,   // it copies them: no other session may be in them
    Writes,  // it replaces or fills them: no session at all may be in them
};

// Holds `names` for a company tool (CompanyHold.h) from here until `hold`
// is reset or destroyed: from then on no log-in to them gets in until the
// tool ends. Then, unless the tool makes them, refuses while a session is
// connected to one of them, so that nothing is saved into a company the
// tool copies or replaces while it runs (a log-in racing the start is
// refused by the hold, a session already in stops the tool). A tool that
// reads looks past this workstation's own session (Cn()), which saves
// nothing while its tool runs. False after saying why (a second tool is
// told another holds the company, a session in one of them that it is in
// use).
bool holdForTool(std::optional<CompanyHold>& hold, const QStringList& names, ToolUse use);

// Restores the company `dbName` from `backupFile` after a safety backup of
// the database as it stands (<backup folder>/<name>_Auto_<dd-MM-yy>_<HH-mm-ss>.bak,
// or a name backup::backupToFreeName gives when a restore of the same second has it).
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
// the program ends while a message is up. `outcomeUnknown` runs instead when
// the server stopped answering at the last step, so how it ended is not known.
bool RestoreDatabase(const QString& dbName, const QString& dataFolder, const QString& backupFile,
                     const std::function<void()>& restored = {}, const std::function<void()>& outcomeUnknown = {});

// Loads `backupFile` as the new company database `code`, which must not
// exist (one that appeared meanwhile is refused and left alone), and runs
// `finish` (when given) on its own connection: LoadNewCompaniesTogether
// with one company. A failure is
// reported ("Company Creation Failed") and leaves no company. True on success.
bool LoadNewCompany(const QString& code, const QString& backupFile, const std::function<void(Connection&)>& finish = {},
                    QString* given = nullptr);

// Loads `backupFile` as the new companies `codes`, together: each is first
// made aside, under a working name no company list offers and no log-in
// opens (on SQLite a folder "new.<CODE>" of the data folder, on PostgreSQL
// the database "<its name>~new"), a file of an earlier release brought up
// as the restore brings it (backup::restoreAsNewDatabase), and given
// `finish` (with its place in `codes`); `madeAside` hears each place
// once that copy stands. Only when every one stands are they put in place
// under their codes: on PostgreSQL in one transaction, on SQLite one file
// rename each, the first undone when a later one fails. A failure, or the
// program stopped at any point before, leaves no company made: what a try
// cut short left aside under the same codes is cleared when they are made
// again. A code a database has already, asked under the hold, is refused
// with CompanyCodeTakenText; a failure is reported ("Company Creation
// Failed"). True on success. `given`, when set, hears what the file lacked
// of a new company and each company was given, as backup::restoreDatabase
// answers it (empty when it lacked none).
bool LoadNewCompaniesTogether(const QStringList& codes, const QString& backupFile,
                              const std::function<void(Connection&, int)>& finish,
                              const std::function<void(int)>& madeAside = {}, QString* given = nullptr);

// Creates company `cmCode` as a copy of database `cmTemplate`: the template
// and the company list are backed up, the copy made, its transactions
// cleared (when `clearTransactions`), its financial year written with the
// audit lock on the year's first day, and, for the template "NEW", its
// letterhead named and addressed. `progress` hears 70 before the copy;
// `given` what the template lacked of a new company (LoadNewCompaniesTogether).
// A failure removes the half-made database. True on success.
bool CreateCompanyDatabase(const QString& cmCode, const QString& cmTemplate, bool clearTransactions,
                           const NewCompanyRecord& company, const std::function<void(int)>& progress = {},
                           QString* given = nullptr);

}  // namespace kovra
