/*
 * Keeps a company's row in the company list and its database in step. GetCompany_Mst fills the
 * members from the list row of CmCode. SaveCompany_Mst either rewrites that row, or, for a new
 * company, checks the code and template, creates the database and then writes the row, dropping
 * the database when the row cannot be written. CreateCompanyDB loads a company from a backup file,
 * and RemoveTrans deletes documents on one side of a date. DeleteCompany drops a listed company
 * that is not open here, then syncs the list and logs the deletion.
 */
#include "CompanyMst.h"

#include "AccSetup.h"
#include "CompanyList.h"
#include "Database.h"
#include "DataAccess.h"
#include "DbAdmin.h"
#include "DbBackup.h"
#include "Seams.h"
#include "SplitFinishing.h"
#include "User.h"

namespace kovra {

namespace {

// The name, address and year given to finishNewCompany and CreateCompanyDatabase; the code and
// template travel separately.
NewCompanyRecord recordOf(const CompanyMst& m)
{
    return {m.CmName, m.CmAddress, m.CmFindateFrom, m.CmFinDateTo};
}

// The list row's columns after the code, in one order for insert and update.
QVariantList rowValues(const CompanyMst& m)
{
    // The name is trimmed and upper-cased here, so an insert and an update store it alike; the
    // other columns go as they stand.
    return {m.CmName.trimmed().toUpper(), m.CmAddress, m.CmTemplate, m.CmDisplay, m.CmFindateFrom, m.CmFinDateTo};
}

// Updates the row of `code`, or adds it when there is none: the list sync may
// have added the new company's row between the copy and this write.
void writeRow(const QString& code, const CompanyMst& m, bool addMissing)
{
    Connection& c = CnCompany();
    WriteTransaction tx(c);
    QVariantList binds = rowValues(m);
    binds << code;
    // The affected count decides the path: zero rows means no row of that code, so an edit throws
    // while a creation inserts the row.
    const qint64 n = c.affected(QStringLiteral("UPDATE Company_Mst SET Cm_Name = ?, Cm_Address = ?, Cm_Template = ?, "
                                               "Cm_Display = ?, Cm_FinYear = ?, Cm_FinYearTo = ? WHERE Cm_Code = ?"),
                                binds);
    if (n == 0) {
        if (!addMissing)
            throw DbError(QStringLiteral("The company ") + code + QStringLiteral(" is no longer in the company list"));
        QVariantList values{code};
        values << rowValues(m);
        c.exec(QStringLiteral("INSERT INTO Company_Mst (Cm_Code, Cm_Name, Cm_Address, Cm_Template, Cm_Display, "
                              "Cm_FinYear, Cm_FinYearTo) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               values);
    }
    tx.commit();
}

}  // namespace

bool CompanyMst::GetCompany_Mst()
{
    RecordSet rs;
    // The lookup trims and upper-cases the code, and CmCode is then replaced by the code as
    // stored; when the open fails, false is returned and no member changes.
    if (!rs.open(CnCompany(),
                 QStringLiteral("SELECT Cm_Code, Cm_Name, Cm_Address, Cm_Template, Cm_Display, Cm_FinYear, Cm_FinYearTo "
                                "FROM Company_Mst WHERE Cm_Code = ?"),
                 {CmCode.trimmed().toUpper()}))
        return false;
    CmAddress = rs.text(QStringLiteral("Cm_Address"));
    CmCode = rs.text(QStringLiteral("Cm_Code"));
    CmName = rs.text(QStringLiteral("Cm_Name"));
    CmTemplate = rs.text(QStringLiteral("Cm_Template"));
    CmDisplay = rs.text(QStringLiteral("Cm_Display"));
    CmFindateFrom = rs.date(QStringLiteral("Cm_FinYear"));
    CmFinDateTo = rs.date(QStringLiteral("Cm_FinYearTo"));
    return true;
}

bool CompanyMst::CreateCompanyDB(const QString& bkpName, const QString& newDbName, bool retainTrans, QString* given)
{
    // The checks run in order: the file name, then an empty code, then an invalid code. Each one
    // reports its own message and creates nothing.
    if (bkpName.trimmed().isEmpty()) {
        report(QStringLiteral("Backup File Name Error"));
        return false;
    }
    const QString code = newDbName.trimmed().toUpper();
    if (code.isEmpty()) {
        report(QStringLiteral("Database Name Error"));
        return false;
    }
    if (!isValidCompanyCode(code)) {
        report(invalidCompanyCodeText());
        return false;
    }
    // With transactions kept, the backup is loaded with no finishing step. Otherwise the copy is
    // finished as a new company from CmTemplate with this object's name, address and year, which
    // is the path MergeCompanies takes.
    if (retainTrans)
        return LoadNewCompany(code, bkpName.trimmed(), {}, given);
    const NewCompanyRecord rec = recordOf(*this);
    return LoadNewCompany(
        code, bkpName.trimmed(), [&](Connection& c) { finishNewCompany(c, CmTemplate, true, rec); }, given);
}

void CompanyMst::RemoveTrans(const QString& newDbName, const QDate& minDate, const QDate& maxDate)
{
    Connection c(QStringLiteral("trim"));
    c.open(openOrSavedSettings(), newDbName.trimmed());
    WriteTransaction tx(c);
    // A valid maxDate wins and nothing else is done. With an invalid maxDate and a valid minDate,
    // the deletion runs with the flag true and the company is then finished. With both dates
    // invalid, the transaction commits with no change.
    if (maxDate.isValid()) {
        deleteDocumentsBeyond(c, false, maxDate);
    } else if (minDate.isValid()) {
        deleteDocumentsBeyond(c, true, minDate);
        finishNewCompany(c, CmTemplate, false, recordOf(*this));
    }
    tx.commit();
}

bool CompanyMst::SaveCompany_Mst(bool addNew, const std::function<void(int)>& progress, QString* given)
{
    const QString code = CmCode.trimmed().toUpper();
    // The year goes into the company list and the company's own setup: the
    // account setup's rule holds here too.
    if (const SetupRefusal r = yearRefusal(CmFindateFrom, CmFinDateTo); r != SetupRefusal::None) {
        report(refusalText(r));
        return false;
    }
    if (!addNew) {
        try {
            writeRow(code, *this, false);
        } catch (const DbError& e) {
            report(QStringLiteral("Company Updation Failed:\n") + e.text());
            return false;
        }
        return true;
    }

    try {
        // The list is checked before the database names, so a listed code is refused as an
        // existing name even when its database is gone.
        if (isListedCompany(code)) {
            report(QStringLiteral("Company Name Already Exists"));
            return false;
        }
    } catch (const DbError& e) {
        report(QStringLiteral("The company list could not be read:\n") + e.text());
        return false;
    }
    if (DatabaseNameTaken(code)) {
        report(QString::fromLatin1(CompanyCodeTakenText));
        return false;
    }
    if (!isValidCompanyCode(code)) {
        report(invalidCompanyCodeText());
        return false;
    }
    if (!DatabaseExists(CmTemplate)) {
        report(QStringLiteral("Template Database Doesnot Exist"));
        return false;
    }
    if (progress)
        progress(10);
    // Progress hears 10 here and 100 once the row is written; CreateCompanyDatabase is given the
    // same callback.
    if (!CreateCompanyDatabase(code, CmTemplate, true, recordOf(*this), progress, given))
        return false;
    try {
        writeRow(code, *this, true);
    } catch (const DbError& e) {
        // Without its row and settings the company is not created: nothing is left half made.
        try {
            // A failure to drop is ignored; the row's failure is what is reported.
            server::dropDatabase(CnCompany().settings(), code);
        } catch (const DbError&) {
        }
        report(QStringLiteral("Company Creation Failed:\n") + e.text());
        return false;
    }
    if (progress)
        progress(100);
    return true;
}

bool DeleteCompany(const QString& code, const QString& name)
{
    const QString db = code.trimmed().toUpper();
    // Only a listed company goes: never the template "NEW", the company list
    // or a database the list does not name.
    if (!listedCompanyOrSay(db))
        return false;
    // The comparison ignores case: deleting "acme" while "ACME" is open on Cn() is refused.
    if (Cn().isOpen() && Cn().database().compare(db, Qt::CaseInsensitive) == 0) {
        report(QStringLiteral("The Company ") + db + QStringLiteral(" is open; it cannot be deleted while in use"));
        return false;
    }
    // The list connection's settings are used when it is open; otherwise the saved settings are
    // loaded.
    const ConnectionSettings s = CnCompany().isOpen() ? CnCompany().settings() : ConnectionSettings::load();
    try {
        backup::dropUnusedDatabase(s, db);
    } catch (const backup::DatabaseInUse& e) {
        report(e.text() + QStringLiteral("; close it on every workstation and try again"));
        return false;
    } catch (const DbError& e) {
        report(QStringLiteral("The Company ") + db + QStringLiteral(" could not be deleted:\n") + e.text());
        return false;
    }
    SyncCompanyList();
    // By now the database is dropped and the list synced, so a logging failure is reported but the
    // call still returns true.
    try {
        CurrentUser().UserActivity(QStringLiteral("Delete Company"), db, name);
    } catch (const DbError& e) {
        report(QStringLiteral("The Company ") + db + QStringLiteral(" was deleted, but the deletion could not be logged:\n")
               + e.text());
    }
    return true;
}

}  // namespace kovra
