#include "CompanySplit.h"

#include "CompanyList.h"
#include "CompanyMst.h"
#include "DataAccess.h"
#include "Database.h"
#include "DbAdmin.h"
#include "DbBackup.h"
#include "LoginState.h"
#include "Salary.h"
#include "Seams.h"
#include "SplitFinishing.h"
#include "StockRegister.h"

#include <QDir>

namespace kovra {

namespace {

// What the earlier company stores as worked out from documents it drops at
// its first log-in follows the rows it keeps: each employee's salary balance
// moves as deleting those payments moves it, and each item's current stock
// by what the lines dropped moved, as the stock register counts them. The
// later company keeps every payment and bill these count from.
void workOutForTheEarlier(Connection& c, const QDate& from)
{
    for (const QVariant& payment : documentKeysOnSide(c, QStringLiteral("Sal_Trn"), false, from))
        takeOutSalaryPayment(c, payment.toInt());
    const QHash<qint64, Decimal> moved = StockMovedFrom(c, from);
    for (auto it = moved.cbegin(); it != moved.cend(); ++it)
        if (!it.value().isZero())
            c.exec(QStringLiteral("UPDATE Itm_Mst SET Itm_CuStk = COALESCE(Itm_CuStk, 0) - ? WHERE Itm_Code = ?"),
                   {it.value().toDb(), it.key()});
}

// One copy: its year with the audit lock on the year's start, and the mark
// on every letterhead row but the reserved branch 999999.
void finishCopy(Connection& c, const QDate& from, const QDate& to, const QString& mark)
{
    WriteTransaction tx(c);
    c.exec(QStringLiteral("UPDATE Acc_Setup SET As_FinYear = ?, As_FinYearTo = ?, As_AudLockDate = ? WHERE As_Index = 1"),
           {from, to, from});
    c.exec(QStringLiteral("UPDATE Address_Mst SET Add_Ph2 = ? WHERE Add_Branch <> 999999"), {mark});
    if (mark == u"MAX")
        workOutForTheEarlier(c, to.addDays(1));
    tx.commit();
}

}  // namespace

QString acrossTheSplitText(const QDate& from, const QStringList& documents)
{
    constexpr int Named = 20;
    QString list = documents.mid(0, Named).join(QStringLiteral(", "));
    if (documents.size() > Named)
        list += QStringLiteral(" and %1 more").arg(documents.size() - Named);
    return QStringLiteral("The company cannot be split with the second company starting on %1: these entries post on "
                          "both sides of that date and would be cut in two: %2. Split at another date, or change them "
                          "so that each posts on one side")
        .arg(from.toString(QStringLiteral("dd/MM/yyyy")), list);
}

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
        c.open(openOrSavedSettings(), code.trimmed());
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

bool SplitCompany(const SplitRequest& r, const std::function<void(int)>& progress, QString* given)
{
    const QString company = r.company.trimmed();
    const QString first = r.firstCode.trimmed().toUpper();
    const QString second = r.secondCode.trimmed().toUpper();
    // Only a company of the list is split: never the template every company
    // is made from, nor a database made on the server by hand.
    if (!listedCompanyOrSay(company))
        return false;
    const ConnectionSettings s = openOrSavedSettings();
    try {
        if (server::nameTaken(s, first) || server::nameTaken(s, second)) {
            report(QStringLiteral("First Company Name Already Exists"));
            return false;
        }
    } catch (const DbError& e) {
        report(QStringLiteral("The databases could not be listed:\n") + e.text());
        return false;
    }
    if (!isValidCompanyCode(first) || !isValidCompanyCode(second)) {
        report(invalidCompanyCodeText());
        return false;
    }

    // Held to the end: no log-in or other tool while its copies are made,
    // and no clerk left in it to save what neither copy would hold.
    std::optional<CompanyHold> hold;
    if (!holdForTool(hold, {company}, ToolUse::Reads))
        return false;
    // A document is kept whole in one company or not at all: one whose
    // postings lie on both sides of the date stops the split before anything
    // is copied, named for the clerk to move or divide.
    try {
        Connection c(QStringLiteral("split-check"));
        c.open(s, company);
        const QStringList across = documentsAcross(c, r.from);
        if (!across.isEmpty()) {
            report(acrossTheSplitText(r.from, across));
            return false;
        }
    } catch (const DbError& e) {
        report(QStringLiteral("The company %1 could not be read:\n").arg(company) + e.text());
        return false;
    }
    const QString file = QDir(backupFolder()).filePath(
        company + seams::clock().now().toString(QStringLiteral("HH-mm-ss")) + QStringLiteral(".Bak"));
    if (progress)
        progress(10);
    try {
        backup::backupDatabase(s, company, file);
    } catch (const DbError& e) {
        report(QStringLiteral("Backup of the database %1 failed:\n").arg(company) + e.text());
        return false;
    }
    // Both copies are made aside and put in place together: a split cut
    // short at any point leaves no company made, and can be run again.
    const bool made = LoadNewCompaniesTogether(
        {first, second}, file,
        [&](Connection& c, int copy) {
            if (copy == 0)
                finishCopy(c, r.yearFrom, r.upTo, QStringLiteral("MAX"));
            else
                finishCopy(c, r.from, r.yearTo, QStringLiteral("MIN"));
        },
        [&](int copy) {
            if (progress)
                progress(copy == 0 ? 50 : 90);
        },
        given);
    if (!made)
        return false;
    // Each copy is listed with the year it holds, so its first log-in finds
    // the list and the company agreeing; what fails here is put right at
    // that log-in.
    SyncCompanyList();
    for (const QString& code : {first, second}) {
        try {
            Connection c(QStringLiteral("split-year"));
            c.open(s, code);
            AgreeListedYear(c);
        } catch (const DbError&) {
        }
    }
    return true;
}

}  // namespace kovra
