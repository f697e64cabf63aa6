#include "Schema.h"
#include "Database.h"
#include "LedgerDayTotals.h"
#include "ReaderAccess.h"

#include <QFile>

namespace kovra::schema {

namespace {
// The company database's files, one per owning subsystem, in dependency order.
const char* const kBookFiles[] = {"core", "accounts", "books", "inventory", "billing",
                                  "network", "payroll", "admin", "office", "generator"};
}  // namespace

QString fileText(const QString& name)
{
    QFile f(QStringLiteral(":/schema/") + name + QStringLiteral(".sql"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

int recordedVersion(Connection& c)
{
    try {
        return c.scalar(QStringLiteral("SELECT Si_Version FROM Schema_Info")).toInt();
    } catch (const DbError&) {
        return 0;
    }
}

void apply(Connection& c, Kind kind)
{
    WriteTransaction tx(c);
    c.execScript(QStringLiteral("CREATE TABLE IF NOT EXISTS Schema_Info (Si_Version INTEGER NOT NULL);\n"));
    if (kind == Kind::CompanyList) {
        c.execScript(fileText(QStringLiteral("company")));
    } else {
        const bool hadTotals = daytotals::tableExists(c);
        const bool hadDaysAndMonths = daytotals::dayAndMonthTotalsExist(c);
        for (const char* f : kBookFiles) {
            const QString text = fileText(QString::fromLatin1(f));
            if (!text.isEmpty())
                c.execScript(text);
        }
        // Changes to columns of older databases that only PostgreSQL needs
        // ("<name>.postgres.sql"; SQLite keeps no column widths or types).
        if (c.backend() == Backend::PostgreSQL) {
            for (const char* f : kBookFiles) {
                const QString text = fileText(QString::fromLatin1(f) + QStringLiteral(".postgres"));
                if (!text.isEmpty())
                    c.execScript(text);
            }
        }
        // The months' running totals' table and the ledger totals' triggers
        // (both differ by back end), and the totals themselves for a company
        // from before they existed (the running totals alone from its day
        // totals).
        daytotals::createRunningTotals(c);
        daytotals::installTriggers(c);
        if (!hadDaysAndMonths) {
            daytotals::rebuild(c);
        } else {
            daytotals::keyDaysByDate(c);
            if (!hadTotals)
                daytotals::addMonthToDate(c);
        }
    }
    c.exec(QStringLiteral("DELETE FROM Schema_Info"));
    c.exec(QStringLiteral("INSERT INTO Schema_Info (Si_Version) VALUES (?)"), {Version});
    reader::grantReading(c, kind);
    tx.commit();
}

void upgradeIfNeeded(Connection& c, Kind kind)
{
    if (recordedVersion(c) < Version)
        apply(c, kind);
}

}  // namespace kovra::schema
