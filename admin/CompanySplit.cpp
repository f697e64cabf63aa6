#include "CompanySplit.h"

#include "CompanyMst.h"
#include "AdminCommon.h"
#include "DataAccess.h"
#include "Database.h"
#include "DbAdmin.h"
#include "DbBackup.h"
#include "Seams.h"

#include <QDir>

namespace kovra {

namespace {

// One copy: its year with the audit lock on the year's start, and the mark
// on every letterhead row but the reserved branch 999999.
bool makeCopy(const QString& code, const QString& backup, const QDate& from, const QDate& to, const QString& mark)
{
    return LoadNewCompany(code, backup, [&](Connection& c) {
        WriteTransaction tx(c);
        c.exec(QStringLiteral("UPDATE Acc_Setup SET As_FinYear = ?, As_FinYearTo = ?, As_AudLockDate = ? WHERE As_Index = 1"),
               {from, to, from});
        c.exec(QStringLiteral("UPDATE Address_Mst SET Add_Ph2 = ? WHERE Add_Branch <> 999999"), {mark});
        tx.commit();
    });
}

}  // namespace

QDate proposeDateFrom(const QDate& yearFrom, const QDate& yearTo, const QDate& upTo)
{
    if (upTo.isValid() && yearFrom.isValid() && yearTo.isValid() && upTo > yearFrom && upTo < yearTo)
        return upTo.addDays(1);
    return {};
}

bool readFinancialYear(const QString& code, QDate& from, QDate& to)
{
    try {
        Connection c(QStringLiteral("year"));
        c.open(admin::settings(), code.trimmed());
        RecordSet rs;
        if (!rs.open(c, QStringLiteral("SELECT As_FinYear, As_FinYearTo FROM Acc_Setup WHERE As_Index = 1")))
            return false;
        from = rs.date(QStringLiteral("As_FinYear"));
        to = rs.date(QStringLiteral("As_FinYearTo"));
        return true;
    } catch (const DbError&) {
        return false;
    }
}

bool SplitCompany(const SplitRequest& r, const std::function<void(int)>& progress)
{
    const QString company = r.company.trimmed();
    const QString first = r.firstCode.trimmed().toUpper();
    const QString second = r.secondCode.trimmed().toUpper();
    // Only a company of the list is split: never the template every company
    // is made from, nor a database made on the server by hand.
    if (!listedCompanyOrSay(company))
        return false;
    const ConnectionSettings s = admin::settings();
    try {
        if (server::nameTaken(s, first) || server::nameTaken(s, second)) {
            admin::report(QStringLiteral("First Company Name Already Exists"));
            return false;
        }
    } catch (const DbError& e) {
        admin::report(QStringLiteral("The databases could not be listed:\n") + e.text());
        return false;
    }
    if (!isValidCompanyCode(first) || !isValidCompanyCode(second)) {
        admin::report(invalidCompanyCodeText());
        return false;
    }

    // Held to the end: no log-in or other tool while its copies are made.
    std::optional<CompanyHold> hold;
    if (!holdForTool(hold, {company}))
        return false;
    const QString file = QDir(backupFolder()).filePath(
        company + seams::clock().now().toString(QStringLiteral("HH-mm-ss")) + QStringLiteral(".Bak"));
    if (progress)
        progress(10);
    try {
        backup::backupDatabase(s, company, file);
    } catch (const DbError& e) {
        admin::report(QStringLiteral("Backup of the database %1 failed:\n").arg(company) + e.text());
        return false;
    }
    if (!makeCopy(first, file, r.yearFrom, r.upTo, QStringLiteral("MAX")))
        return false;
    if (progress)
        progress(50);
    if (!makeCopy(second, file, r.from, r.yearTo, QStringLiteral("MIN"))) {
        // Half a split is no split: the first copy goes too.
        try {
            server::dropDatabase(s, first);
        } catch (const DbError&) {
        }
        return false;
    }
    return true;
}

}  // namespace kovra
