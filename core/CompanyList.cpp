/*
 * Keeps the Company_Mst list in step with the databases the server or data folder reports, and
 * answers whether a name exists or is taken. SyncCompanyList works in three steps: it deletes
 * displayed rows whose database is gone, inserts a row for each company database, then keeps only
 * the codes the list really holds. Each step catches DbError on its own, so one failing step does
 * not stop the others. Both name checks answer false when the server cannot be asked.
 */
#include "CompanyList.h"
#include "Database.h"

#include <QSet>
#include <QSqlQuery>


namespace kovra {

namespace {

// Uses the open company-list connection's settings when there is one, and the saved settings
// before any connection is open.
ConnectionSettings listSettings()
{
    return CnCompany().isOpen() ? CnCompany().settings() : ConnectionSettings::load();
}

// Databases that are not companies.
bool isCompanyDatabase(const QString& name, const ConnectionSettings& s)
{
    // Matched case-insensitively, along with the configured maintenance database, so a server
    // whose maintenance database has another name still keeps it out of the list.
    static const QStringList others = {QStringLiteral("REPORTSERVER"), QStringLiteral("REPORTSERVERTEMPDB"),
                                       QStringLiteral("master"), QStringLiteral("tempdb"), QStringLiteral("model"),
                                       QStringLiteral("msdb"), QStringLiteral("Company"), QStringLiteral("New")};
    return !others.contains(name, Qt::CaseInsensitive) && name.compare(s.maintenanceDb, Qt::CaseInsensitive) != 0;
}

}  // namespace

QStringList SyncCompanyList()
{
    QStringList codes;
    const ConnectionSettings s = listSettings();
    QStringList databases;
    try {
        databases = server::listDatabases(s);
    } catch (const DbError&) {
        // Returning here leaves Company_Mst untouched; going on would run the DELETE below with no
        // NOT IN and remove every displayed row.
        return codes;
    }
    Connection& c = CnCompany();
    try {
        QString sql = QStringLiteral("DELETE FROM Company_Mst WHERE Cm_Display = 'Y'");
        QVariantList binds;
        // An empty list of databases deletes every displayed row; otherwise there is one
        // placeholder per name, e.g. three databases give NOT IN (?,?,?).
        if (!databases.isEmpty()) {
            sql += QStringLiteral(" AND Cm_Code NOT IN (") + QStringList(databases.size(), QStringLiteral("?")).join(u',')
                   + u')';
            for (const QString& d : databases)
                binds << d;
        }
        c.exec(sql, binds);
    } catch (const DbError&) {
    }
    for (const QString& name : databases) {
        if (!isCompanyDatabase(name, s))
            continue;
        const QString code = name.trimmed().toUpper();
        codes << code;
        try {
            // Two workstations may add the same row at once; the key refuses the second.
            c.exec(QStringLiteral("INSERT INTO Company_Mst (Cm_Code, Cm_Name, Cm_Address, Cm_Template, Cm_Display) "
                                  "SELECT ?, ?, ?, '', 'Y' WHERE NOT EXISTS (SELECT 1 FROM Company_Mst WHERE Cm_Code = ?)"),
                   {code, code, code, code});
        } catch (const DbError&) {
        }
    }
    // Only what the list names is a company to pick: a database whose row
    // could not be added stays out of the lists (while the list can be read).
    try {
        QSqlQuery q = c.exec(QStringLiteral("SELECT Cm_Code FROM Company_Mst"));
        QSet<QString> listed;
        while (q.next())
            listed.insert(q.value(0).toString().trimmed().toUpper());
        // If the list cannot be read, the catch keeps every company database's code, as the header
        // promises.
        codes.removeIf([&](const QString& code) { return !listed.contains(code); });
    } catch (const DbError&) {
    }
    return codes;
}

bool DatabaseExists(const QString& name)
{
    try {
        // Any DbError, including an unreachable server, counts as "does not exist".
        return server::databaseExists(listSettings(), name.trimmed());
    } catch (const DbError&) {
        return false;
    }
}

bool DatabaseNameTaken(const QString& name)
{
    try {
        return server::nameTaken(listSettings(), name.trimmed());
    } catch (const DbError&) {
        return false;
    }
}

}  // namespace kovra
