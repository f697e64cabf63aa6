#include "DbAdmin.h"
#include "CompanyHold.h"
#include "DbBackup.h"
#include "LoginState.h"
#include "ReaderAccess.h"
#include "Schema.h"
#include "Seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace kovra {

namespace {

// The list a new company is emptied by. Compound entries and reconciliation
// marks belong here as much as the other vouchers: they point at posting
// numbers, which a new company hands out again from 1.
constexpr ClearStep kNewCompanyClearing[] = {
    {"Trn_Mst", nullptr},      {"Trn_Sub", nullptr},    {"Trn_Nos", nullptr},
    {"RecPay_Trn", nullptr},   {"BankRecPay_Trn", nullptr}, {"Jrnl_Trn", nullptr},
    {"Jrnl_Sub", nullptr},     {"Gbl_Trn", nullptr},    {"Gbl_Sub", nullptr},
    {"CeBp_Trn", nullptr},     {"Bank_Rec", nullptr},   {"Activity_Trn", nullptr},
    {"Cebp_Nos", nullptr},
    {"Ac_Sub", "As_OpBalDr,As_OpBalCr,As_CurBal"},
};

// Every document a company keeps besides its postings. A template's bills
// left in a new company would count in its registers and stock, and one
// modified there would post into the new books. The posting kinds are those
// the accounts' saves write (accounts/AccTran.h); a compound entry's key is
// its group, the number of its first line, which every posting of it carries.
constexpr CompanyDocument kCompanyDocuments[] = {
    {"RecPay_Trn", "Rp_Date", "Rp_RefNo", nullptr, nullptr, "cash voucher", "RCPM", false},
    {"BankRecPay_Trn", "Bp_Date", "Bp_RefNo", nullptr, nullptr, "bank voucher", "BRPM", false},
    {"Jrnl_Trn", "Jt_Date", "Jt_Refno", "Jrnl_Sub", "Js_Refno", "journal", "JRNL", false},
    {"Gbl_Trn", "Gt_Date", "Gt_Refno", "Gbl_Sub", "Gs_Refno", "global entry", "GLBL", false},
    {"CeBp_Trn", "Cp_Date", "Cp_TrnRefNo", nullptr, nullptr, "cash entry by posting", "CEBP", false},
    {"Sls_Trn", "St_Date", "St_Refno", "Sls_Sub", "Ss_Refno", "sales bill", "SLS", true},
    {"Prh_Trn", "Prh_date", "Prh_refno", "Prh_Sub", "Prs_Refno", "purchase bill", "PRH", true},
    {"Dmg_Trn", "Dt_Date", "Dt_Refno", "Dmg_Sub", "Ds_Refno", "damage entry", nullptr, true},
    {"Bill_Date", "Bd_Date", nullptr, nullptr, nullptr, "room bill day", nullptr, true},
    {"Iss_Trn", "Ist_Date", "Ist_Refno", "Iss_Sub", "Iss_Refno", "store issue", nullptr, true},
    {"Rec_Trn", "Ret_Date", "Ret_RefNo", "Rec_Sub", "Res_Refno", "issue return", nullptr, true},
    {"Isl_Trn", "Ilt_Date", "Ilt_RefNo", "Isl_Sub", "Ils_RefNo", "liquor issue note", nullptr, true},
    {"Vehicle_Trn", "Vt_Date", "Vt_RefNo", nullptr, nullptr, "trip sheet", nullptr, true},
    {"Attn_Trn", "Att_Date", "Att_RefNo", "Attn_Sub", "Ats_RefNo", "attendance entry", nullptr, true},
    {"Leave_Trn", "Lvt_Date", "Lvt_RefNo", "Leave_Sub", "Lvs_RefNo", "leave entry", nullptr, true},
    {"IO_Trn", "It_Date", "It_Refno", "IO_Sub", "Is_Refno", "overtime entry", nullptr, true},
    {"PaySlip_Trn", "Pst_Date", "Pst_RefNo", "PaySlip_Sub", "Pss_RefNo", "pay-slip run", "SLPB", false},
    {"Pay_Trn", "Pt_Date", "Pt_RefNo", "Pay_Sub", "Ps_Refno", "pay record", nullptr, true},
    {"Sal_Trn", "St_Date", "St_Refno", "Sal_Sub", "Ss_Refno", "salary payment", nullptr, true},
    {"Adv_Trn", "At_Date", "At_Refno", "Adv_Sub", "As_Refno", "advance payment", nullptr, true},
    {"Qtn_Trn", "Qt_Date", "Qt_RefNo", nullptr, nullptr, "quotation work", "QTPB", false},
};

QString failureText(const QString& what, const DbError& e)
{
    return what + QStringLiteral(":\n") + e.text();
}

// The names the program keeps for itself, with what each database is.
struct ReservedName {
    const char* name;
    const char* what;
};
constexpr ReservedName kReservedNames[] = {
    {"NEW", "the template every new company is made from"},
    {"Company", "the company list"},
    {"master", "the server's own database"},
};

const ReservedName* reservedName(const QString& code)
{
    for (const ReservedName& r : kReservedNames)
        if (code.compare(QLatin1String(r.name), Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

// Why `file` is no backup of a company database, or nothing when it is
// one: the company list's backup "Company.Bak" and any other file would
// leave a company without its books.
QString companyBackupRefusal(const ConnectionSettings& s, const QString& file)
{
    const QString refused = QStringLiteral("The file ") + file + QStringLiteral(" is not a backup of a company database");
    QStringList tables;
    try {
        tables = backup::backupTables(s, file);
    } catch (const DbError& e) {
        // The check of its entries says why in full; a file that cannot be read at all is simply no backup.
        return e.text().startsWith(refused) ? e.text() : refused;
    }
    const QStringList lacking = backup::tablesLacking(tables);
    if (!lacking.isEmpty())
        return refused + QStringLiteral(": it lacks the tables ") + lacking.join(QStringLiteral(", "));
    return {};
}

// Runs one backup, reporting a failure; true when the file is complete.
bool backupStep(const ConnectionSettings& s, const QString& name, const QString& file)
{
    try {
        backup::backupDatabase(s, name, file);
        return true;
    } catch (const DbError& e) {
        report(failureText(QStringLiteral("Backup of the database %1 failed").arg(name), e));
        return false;
    }
}

// backup::backupToFreeName, its failure told (with `then`, what that
// failure means for the work it came before): the name taken, or empty.
QString freeNameBackupStep(const ConnectionSettings& s, const QString& name, const QString& path,
                           const QString& then = {})
{
    try {
        return backup::backupToFreeName(s, name, path);
    } catch (const DbError& e) {
        report(failureText(QStringLiteral("Backup of the database %1 failed").arg(name) + then, e));
        return {};
    }
}

}  // namespace

ConnectionSettings openOrSavedSettings()
{
    return Cn().isOpen() ? Cn().settings() : ConnectionSettings::load();
}

void report(const QString& text)
{
    CompanyHold::giveBackEvery();
    seams::prompt().message(text, {}, MsgIcon::Critical);
}

QString doneAndGiven(const QString& done, const QString& given)
{
    return given.isEmpty() ? done : done + QStringLiteral(".\n") + given + u'.';
}

// One transaction, so a failure leaves nothing half done.
void finishNewCompany(Connection& c, const QString& cmTemplate, bool clearTransactions, const NewCompanyRecord& company)
{
    WriteTransaction tx(c);
    if (clearTransactions) {
        for (const ClearStep& step : kNewCompanyClearing) {
            const QString table = QString::fromLatin1(step.table);
            if (!step.zeroColumns) {
                c.exec(QStringLiteral("DELETE FROM ") + table);
                continue;
            }
            QStringList sets;
            for (const QString& col : QString::fromLatin1(step.zeroColumns).split(u','))
                sets << col + QStringLiteral(" = 0");
            c.exec(QStringLiteral("UPDATE %1 SET %2").arg(table, sets.join(QStringLiteral(", "))));
        }
        for (const CompanyDocument& d : kCompanyDocuments) {
            if (d.lines)
                c.exec(QStringLiteral("DELETE FROM ") + QLatin1String(d.lines));
            c.exec(QStringLiteral("DELETE FROM ") + QLatin1String(d.table));
        }
    }
    c.exec(QStringLiteral("UPDATE Acc_Setup SET As_FinYear = ?, As_FinYearTo = ?, As_AudLockDate = ? WHERE As_Index = 1"),
           {company.finYearFrom, company.finYearTo, company.finYearFrom});
    if (cmTemplate.trimmed().toUpper() == u"NEW")
        c.exec(QStringLiteral("UPDATE Address_Mst SET Add_Add1 = ?, Add_Name = ? WHERE Add_Branch = 1"),
               {company.address, company.name});
    tx.commit();
}

std::span<const CompanyDocument> companyDocuments()
{
    return kCompanyDocuments;
}

bool isValidCompanyCode(const QString& code)
{
    return ConnectionSettings::isValidName(code) && !reservedName(code);
}

bool isListedCompany(const QString& code)
{
    return CnCompany().scalar(QStringLiteral("SELECT 1 FROM Company_Mst WHERE Cm_Code = ?"), {code.trimmed().toUpper()}).isValid();
}

QString notListedCompanyText(const QString& code)
{
    const QString db = code.trimmed();
    if (const ReservedName* r = reservedName(db))
        return QStringLiteral("The Database %1 is %2, not a company").arg(QLatin1String(r->name), QLatin1String(r->what));
    if (!isValidCompanyCode(db))
        return invalidCompanyCodeText();
    return QStringLiteral("The Company ") + db.toUpper() + QStringLiteral(" is not in the company list");
}

bool listedCompanyOrSay(const QString& code)
{
    const QString db = code.trimmed();
    if (isValidCompanyCode(db)) {
        try {
            if (isListedCompany(db))
                return true;
        } catch (const DbError& e) {
            report(failureText(QStringLiteral("The company list could not be read"), e));
            return false;
        }
    }
    report(notListedCompanyText(db));
    return false;
}

QString invalidCompanyCodeText()
{
    return QStringLiteral("A company code has letters, digits, \"-\" and \"_\" only");
}

std::span<const ClearStep> newCompanyClearing()
{
    return kNewCompanyClearing;
}

QString backupFolder()
{
    const QString set = LocalBackupFolder.trimmed();
    return set.isEmpty() ? seams::paths().backupFolder() : set;
}

bool MakeFolder(const QString& path)
{
    return QDir().mkdir(path);
}

bool BackupAllDatabases()
{
    static bool busy = false;
    if (busy)
        return false;
    busy = true;
    struct Release {
        ~Release() { busy = false; }
    } release;

    const ConnectionSettings s = openOrSavedSettings();
    const QString folder =
        QDir(backupFolder()).filePath(seams::clock().today().toString(QStringLiteral("dd-MM-yyyy")));
    MakeFolder(folder);
    QStringList names;
    QString stamp;
    try {
        names = server::listDatabases(s);
        stamp = backup::serverDate(s).toString(QStringLiteral("yyyyMMdd"));
    } catch (const DbError& e) {
        report(failureText(QStringLiteral("The databases could not be listed"), e));
        return false;
    }
    for (const QString& name : names)
        if (!backupStep(s, name, QDir(folder).filePath(name + u'_' + stamp + QStringLiteral(".BAK"))))
            return false;
    return true;
}

void GetDbFileNames(const QString& dbName, QString& dataName, QString& logName)
{
    const ConnectionSettings s = openOrSavedSettings();
    if (!server::databaseExists(s, dbName))
        throw DbError(QStringLiteral("Database(") + dbName + QStringLiteral(") Does not Exist"));
    dataName = s.physicalName(dbName);
    logName = s.backend == Backend::SQLite ? dataName + QStringLiteral("-wal") : QString();
}

void RenameDbFiles(QString& dbName)
{
    dbName = dbName.trimmed();
    QString data, log;
    GetDbFileNames(dbName, data, log);
}

bool holdForTool(std::optional<CompanyHold>& hold, const QStringList& names, ToolUse use)
{
    const ConnectionSettings s = openOrSavedSettings();
    try {
        hold.emplace(s, names);
        if (use != ToolUse::Makes)
            for (const QString& name : names)
                backup::refuseInUse(s, name, use == ToolUse::Reads ? &Cn() : nullptr);
        return true;
    } catch (const CompanyHeld& e) {
        report(e.text());
    } catch (const backup::DatabaseInUse& e) {
        report(e.text() + QStringLiteral("; close it on every workstation and try again"));
    } catch (const DbError& e) {
        report(failureText(QStringLiteral("The companies could not be held for the work"), e));
    }
    hold.reset();
    return false;
}

bool RestoreDatabase(const QString& dbName, const QString& /*dataFolder*/, const QString& backupFile,
                     const std::function<void()>& restored, const std::function<void()>& outcomeUnknown)
{
    const QString name = dbName.trimmed();
    if (QFileInfo(backupFile).isDir()) {
        report(QStringLiteral("Backup File (") + backupFile + QStringLiteral(") is a folder, not a backup file: choose the file inside it"));
        return false;
    }
    if (!QFileInfo(backupFile).isFile()) {
        report(QStringLiteral("Backup File (") + backupFile + QStringLiteral(") Does not Exist"));
        return false;
    }
    // Only a company: a backup restored over the template "NEW" would
    // become the start of every company created after it.
    if (!listedCompanyOrSay(name))
        return false;
    const ConnectionSettings s = openOrSavedSettings();
    bool exists = false;
    try {
        exists = server::databaseExists(s, name);
    } catch (const DbError& e) {
        report(failureText(QStringLiteral("The databases could not be listed"), e));
        return false;
    }
    if (!exists) {
        report(QStringLiteral("Database(") + name + QStringLiteral(") Does not Exist"));
        return false;
    }
    if (const QString refused = companyBackupRefusal(s, backupFile); !refused.isEmpty()) {
        report(refused);
        return false;
    }
    // Held from here to the end: a log-in meanwhile is refused, so nothing
    // is saved into the company between its safety copy and its restore.
    std::optional<CompanyHold> hold;
    if (!holdForTool(hold, {name}, ToolUse::Writes))
        return false;
    const QDateTime now = seams::clock().now();
    const QString safety = freeNameBackupStep(s, name,
                                              QDir(backupFolder()).filePath(name + QStringLiteral("_Auto_")
                                                                            + now.toString(QStringLiteral("dd-MM-yy_HH-mm-ss"))
                                                                            + QStringLiteral(".bak")),
                                              QStringLiteral(", so the restore was not done and the Database %1 is "
                                                             "as it was")
                                                  .arg(name));
    if (safety.isEmpty())
        return false;
    QString given;
    try {
        given = backup::restoreDatabase(s, name, backupFile);
    } catch (const backup::DatabaseInUse& e) {
        report(e.text() + QStringLiteral("; close it on every workstation and try again"));
        return false;
    } catch (const backup::RestoreOutcomeUnknown& e) {
        if (outcomeUnknown)
            outcomeUnknown();
        report(e.text());
        return false;
    } catch (const DbError& e) {
        report(failureText(QStringLiteral("The Database %1 could not be restored").arg(name), e));
        return false;
    }
    if (restored)
        restored();
    // A backup carries no grants: the restored company is opened to the
    // reading login again, and to nobody else.
    try {
        Connection c(QStringLiteral("restored"));
        c.open(s, name);
        reader::grantReading(c, schema::Kind::CompanyBooks);
        // A backup of another year brings its year: the company list shows it at once.
        AgreeListedYear(c);
    } catch (const DbError& e) {
        report(failureText(QStringLiteral("The Database %1 was restored, but the SQL console's reading login could not "
                                          "be let read it").arg(name), e));
    }
    hold.reset();  // the work is done: not held while the clerk reads so
    seams::prompt().message(
        doneAndGiven(QStringLiteral("The Database ") + name + QStringLiteral(" Has been restored successfully"), given));
    return true;
}

namespace {

// True when no database has any of `codes`; otherwise says so (or that the
// databases could not be listed) and answers false.
bool codesFreeOrSay(const ConnectionSettings& s, const QStringList& codes)
{
    try {
        for (const QString& code : codes)
            if (server::nameTaken(s, code)) {
                report(QString::fromLatin1(CompanyCodeTakenText));
                return false;
            }
    } catch (const DbError& e) {
        report(failureText(QStringLiteral("The databases could not be listed"), e));
        return false;
    }
    return true;
}

}  // namespace

bool CreateCompanyDatabase(const QString& cmCode, const QString& cmTemplate, bool clearTransactions,
                           const NewCompanyRecord& company, const std::function<void(int)>& progress, QString* given)
{
    const QString code = cmCode.trimmed().toUpper();
    const QString templ = cmTemplate.trimmed();
    if (!isValidCompanyCode(code)) {
        report(invalidCompanyCodeText());
        return false;
    }
    const ConnectionSettings s = openOrSavedSettings();
    try {
        // The company list is no set of books to copy.
        if (templ.compare(QLatin1String("Company"), Qt::CaseInsensitive) == 0 || !server::databaseExists(s, templ)) {
            report(QStringLiteral("Template Database Doesnot Exist"));
            return false;
        }
    } catch (const DbError& e) {
        report(failureText(QStringLiteral("The databases could not be listed"), e));
        return false;
    }
    if (!codesFreeOrSay(s, {code}))
        return false;

    std::optional<CompanyHold> hold;
    // Held and looked at from here: a clerk saving in the template while
    // it is copied would see his save in it and not in the company made.
    if (!holdForTool(hold, {templ}, ToolUse::Reads))
        return false;
    const QDir folder(backupFolder());
    // The template's copy keeps a name of its own: a creation beside this
    // one in the same second copies its template to another file.
    const QString templateBackup = freeNameBackupStep(
        s, templ, folder.filePath(seams::clock().now().toString(QStringLiteral("HH-mm-ss")) + QStringLiteral(".bak")));
    if (templateBackup.isEmpty())
        return false;
    bool listExists = false;
    try {
        listExists = server::databaseExists(s, QStringLiteral("Company"));
    } catch (const DbError&) {
    }
    if (listExists && !backupStep(s, QStringLiteral("Company"), folder.filePath(QStringLiteral("Company.Bak"))))
        return false;

    if (progress)
        progress(70);
    return LoadNewCompany(
        code, templateBackup, [&](Connection& c) { finishNewCompany(c, templ, clearTransactions, company); }, given);
}

namespace {

// The logical name a new company is made aside under (LoadNewCompaniesTogether).
const QString kAside = QStringLiteral("new");

ConnectionSettings asideSettings(const ConnectionSettings& s, const QString& code)
{
    ConnectionSettings w = s;
    if (s.backend == Backend::SQLite)
        w.dataFolder = QDir(s.dataFolder).filePath(QStringLiteral("new.") + code.toUpper());
    else
        w.dbPrefix = s.physicalName(code) + u'~';  // no company code holds a "~"
    return w;
}

// Drops what a making aside of `code` left: a folder or database of the
// working name, which only this routine makes.
void clearAside(const ConnectionSettings& s, const QString& code)
{
    const ConnectionSettings w = asideSettings(s, code);
    if (s.backend == Backend::SQLite) {
        QDir folder(w.dataFolder);
        if (folder.exists() && !folder.removeRecursively())
            throw DbError(QStringLiteral("The folder %1, left by a company creation cut short, cannot be removed").arg(w.dataFolder));
        return;
    }
    server::dropDatabase(w, kAside);
}

// Puts the copies made aside in place under their codes, all or none.
void putInPlace(const ConnectionSettings& s, const QStringList& codes)
{
    if (s.backend == Backend::PostgreSQL) {
        Connection master(QStringLiteral("in-place"));
        master.open(s, QStringLiteral("master"));
        WriteTransaction tx(master);
        for (const QString& code : codes) {
            const QString phys = s.physicalName(code);
            master.exec(QStringLiteral("ALTER DATABASE %1 RENAME TO %2")
                            .arg(quotedIdentifier(asideSettings(s, code).physicalName(kAside)), quotedIdentifier(phys)));
            server::markDatabase(master, phys);
        }
        tx.commit();
        return;
    }
    QStringList placed;
    try {
        for (const QString& code : codes) {
            const QString aside = asideSettings(s, code).physicalName(kAside);
            const QString target = s.physicalName(code);
            for (const QString& part : {QStringLiteral("-wal"), QStringLiteral("-shm")})
                if (QFile::exists(aside + part) && !QFile::exists(target) && !QFile::rename(aside + part, target + part))
                    throw DbError(QStringLiteral("Cannot move %1 into place").arg(aside + part));
            // rename never replaces a file: a database of the code made meanwhile stays as it is.
            if (!QFile::rename(aside, target))
                throw DbError(QFile::exists(target) ? QStringLiteral("A database with this name already exists: ") + code
                                                    : QStringLiteral("Cannot move %1 into place").arg(aside));
            placed << code;
        }
    } catch (...) {
        for (const QString& code : placed)
            server::dropDatabase(s, code);
        throw;
    }
}

}  // namespace

bool LoadNewCompaniesTogether(const QStringList& codes, const QString& backupFile,
                              const std::function<void(Connection&, int)>& finish,
                              const std::function<void(int)>& madeAside, QString* given)
{
    const ConnectionSettings s = openOrSavedSettings();
    std::optional<CompanyHold> hold;
    if (!holdForTool(hold, codes, ToolUse::Makes))
        return false;
    // Asked again under the hold every maker takes: a company of the code
    // made on another workstation since this one's checks (while the
    // template was copied) is refused in the words of those checks, not
    // found by the server's own refusal when the copy is put in place.
    if (!codesFreeOrSay(s, codes))
        return false;
    auto clearAll = [&] {
        for (const QString& code : codes)
            try {
                clearAside(s, code);
            } catch (const DbError&) {
            }
    };
    try {
        for (const QString& code : codes)
            clearAside(s, code);
        for (int i = 0; i < codes.size(); ++i) {
            const ConnectionSettings w = asideSettings(s, codes[i]);
            // Every copy is of the one file: each was given the same.
            const QString lacked = backup::restoreAsNewDatabase(w, kAside, backupFile);
            if (given)
                *given = lacked;
            {
                Connection c(QStringLiteral("newcompany"));
                c.open(w, kAside);
                if (finish)
                    finish(c, i);
                reader::grantReading(c, schema::Kind::CompanyBooks);
            }
            if (madeAside)
                madeAside(i);
        }
        putInPlace(s, codes);
    } catch (const DbError& e) {
        clearAll();
        report(failureText(QStringLiteral("Company Creation Failed"), e) + QStringLiteral("\nNo company was made."));
        return false;
    }
    clearAll();  // the emptied folders
    return true;
}

bool LoadNewCompany(const QString& code, const QString& backupFile, const std::function<void(Connection&)>& finish,
                    QString* given)
{
    return LoadNewCompaniesTogether(
        {code}, backupFile,
        [&](Connection& c, int) {
            if (finish)
                finish(c);
        },
        {}, given);
}

}  // namespace kovra
