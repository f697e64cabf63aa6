#include "Schema.h"
#include "ClerkStep.h"
#include "Database.h"
#include "KeysHeldTwice.h"
#include "LedgerDayTotals.h"
#include "PostedSites.h"
#include "ReaderAccess.h"
#include "TakenValues.h"
#include "User.h"

#include <QFile>
#include <QRegularExpression>
#include <iterator>

namespace kovra::schema {

namespace {
// A company stored before data version 46, when each save began to find a
// posting's site on file, may post on sites that are not there.
bool sitesToPutOnFile(int stored) { return stored > 0 && stored < 46; }

// The company database's files, one per owning subsystem, in dependency order.
const char* const kBookFiles[] = {"core", "accounts", "books", "inventory", "billing",
                                  "network", "payroll", "admin", "office", "generator"};

// Columns added to a table after its first release: the files create them
// with a new table, and an older database takes them here.
struct AddedColumn {
    const char* table;
    const char* column;
    const char* type;
};
const AddedColumn kAddedColumns[] = {
    {"Sal_Sub", "Ss_PayRun", "INTEGER"},
};

void addMissingColumns(Connection& c)
{
    for (const AddedColumn& a : kAddedColumns) {
        const QString table = QString::fromLatin1(a.table), column = QString::fromLatin1(a.column);
        if (!hasColumn(c, table, column))
            c.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table, column, QString::fromLatin1(a.type)));
    }
}

// The summary's work rows lost their key in schema 43. SQLite drops a key
// only with the table, so an older company's table is made again from the
// inventory file and keeps its rows.
void dropWorkRowsKey(Connection& c)
{
    if (c.backend() != Backend::SQLite)
        return;  // inventory.postgres.sql drops it there
    const QString made =
        c.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND lower(name) = 'temp_slsrpt'")).toString();
    if (!made.contains(QStringLiteral("PRIMARY KEY"), Qt::CaseInsensitive))
        return;
    c.exec(QStringLiteral("ALTER TABLE Temp_SlsRpt RENAME TO Temp_SlsRpt_Keyed"));
    c.exec(QStringLiteral("DROP INDEX IF EXISTS Temp_SlsRpt_Runs"));  // made again on the new table
    c.execScript(fileText(QStringLiteral("inventory")));
    c.exec(QStringLiteral("INSERT INTO Temp_SlsRpt SELECT * FROM Temp_SlsRpt_Keyed"));
    c.exec(QStringLiteral("DROP TABLE Temp_SlsRpt_Keyed"));
}

}  // namespace

bool hasColumn(Connection& c, const QString& table, const QString& column)
{
    const QString present =
        c.backend() == Backend::SQLite
            ? QStringLiteral("SELECT COUNT(*) FROM pragma_table_info(?) WHERE lower(name) = lower(?)")
            : QStringLiteral("SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = current_schema() "
                             "AND table_name = lower(?) AND column_name = lower(?)");
    return c.scalar(present, {table, column}).toInt() > 0;
}

QString fileText(const QString& name)
{
    QFile f(QStringLiteral(":/schema/") + name + QStringLiteral(".sql"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

namespace {

// The names every schema file makes with `made` (a pattern whose first group is the name).
QSet<QString> namesMade(const QRegularExpression& made)
{
    QSet<QString> names;
    QStringList files{QStringLiteral("company")};
    for (const char* f : kBookFiles)
        files << QString::fromLatin1(f);
    for (const QString& f : files)
        for (const QString& text : {fileText(f), fileText(f + QStringLiteral(".postgres"))})
            for (auto it = made.globalMatch(text); it.hasNext();)
                names.insert(it.next().captured(1).toLower());
    return names;
}

}  // namespace

QSet<QString> programTables()
{
    static const QSet<QString> names = namesMade(QRegularExpression(
                                           QStringLiteral("CREATE\\s+TABLE\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?([A-Za-z_][A-Za-z0-9_]*)"),
                                           QRegularExpression::CaseInsensitiveOption))
        + QSet<QString>{QStringLiteral("schema_info")};  // made by the code before any file
    return names;
}

QSet<QString> programViews()
{
    static const QSet<QString> names = namesMade(QRegularExpression(
        QStringLiteral("CREATE\\s+(?:OR\\s+REPLACE\\s+)?VIEW\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?([A-Za-z_][A-Za-z0-9_]*)"),
        QRegularExpression::CaseInsensitiveOption));
    return names;
}

int recordedVersion(Connection& c)
{
    try {
        return c.scalar(QStringLiteral("SELECT Si_Version FROM Schema_Info")).toInt();
    } catch (const DbError& e) {
        // A database without the table predates the versions. A read the
        // server left unanswered, or whose line was lost, tells nothing of
        // the version: taking it for 0 set an upgrade going on a new line,
        // to wait as long again.
        if (unanswered(e) || !c.handle().isOpen())
            throw;
        return 0;
    }
}

namespace {

// Names the steps as they begin; the count is known before the first.
class Steps {
public:
    Steps(const StepProgress& tell, int total) : tell_(tell), total_(total) {}
    void begin(const QString& what)
    {
        if (tell_)
            tell_(++done_, total_, what);
    }

private:
    const StepProgress& tell_;
    int total_;
    int done_ = 0;
};

const char* const kBookFileWords[] = {"users and settings", "accounts", "books", "inventory", "billing",
                                      "members", "payroll", "administration", "office tools", "source generator"};
static_assert(std::size(kBookFileWords) == std::size(kBookFiles));

// Never in a database the program did not make: another firm's, or one
// made by hand on the server, is not opened as the program's and gets none
// of its tables.
void refuseUnmarked(Connection& c)
{
    if (!server::isMarked(c))
        throw DbError(QStringLiteral("The database %1 is not one of this program's companies; nothing was written to it.")
                          .arg(c.database()));
}

}  // namespace

void apply(Connection& c, Kind kind, const StepProgress& progress)
{
    refuseUnmarked(c);
    const bool postgres = c.backend() == Backend::PostgreSQL;
    const int bookFiles = int(std::size(kBookFiles));
    const bool toList = kind == Kind::CompanyBooks && daytotals::runningFiguresToList(c);
    // A company stored before its saves found a posting's site on file
    // (data version 46); a new one is given its site where it is made.
    const int stored = recordedVersion(c);
    const bool sitesToKeep = kind == Kind::CompanyBooks && sitesToPutOnFile(stored);
    const bool figuresToCut = kind == Kind::CompanyBooks && stored > 0 && stored < FiguresKeptToPlaces;
    Steps steps(progress, kind == Kind::CompanyList ? 2
                                                    : bookFiles + (postgres ? 1 : 0) + (toList ? 1 : 0) + (sitesToKeep ? 1 : 0)
                                                          + (figuresToCut ? 1 : 0) + 5);
    WriteTransaction tx(c);
    c.execScript(QStringLiteral("CREATE TABLE IF NOT EXISTS Schema_Info (Si_Version INTEGER NOT NULL);\n"));
    if (kind == Kind::CompanyList) {
        steps.begin(QStringLiteral("The company list"));
        c.execScript(fileText(QStringLiteral("company")));
    } else {
        const bool hadTotals = daytotals::tableExists(c);
        const bool hadDaysAndMonths = daytotals::dayAndMonthTotalsExist(c);
        for (int i = 0; i < bookFiles; ++i) {
            steps.begin(QStringLiteral("Tables: ") + QLatin1String(kBookFileWords[i]));
            const QString text = fileText(QString::fromLatin1(kBookFiles[i]));
            if (!text.isEmpty())
                c.execScript(text);
        }
        addMissingColumns(c);
        dropWorkRowsKey(c);
        // Changes to columns of older databases that only PostgreSQL needs
        // ("<name>.postgres.sql"; SQLite keeps no column widths or types).
        if (postgres) {
            steps.begin(QStringLiteral("Column changes"));
            for (const char* f : kBookFiles) {
                const QString text = fileText(QString::fromLatin1(f) + QStringLiteral(".postgres"));
                if (!text.isEmpty())
                    c.execScript(text);
            }
        }
        // The months' running figures' columns and the ledger totals'
        // triggers (which differ by back end), and the totals themselves for
        // a company from before they existed (the running figures alone from
        // its day totals).
        if (toList) {
            steps.begin(QStringLiteral("The ledgers' running totals in each month: one list a month"));
            daytotals::addRunningFigures(c);
        }
        steps.begin(QStringLiteral("The ledgers' totals: their tables and triggers"));
        daytotals::addRunningFigures(c);
        daytotals::installTriggers(c);
        if (!hadDaysAndMonths) {
            steps.begin(QStringLiteral("The ledgers' totals by day and by month, from every posting"));
            daytotals::rebuild(c);
        } else {
            steps.begin(QStringLiteral("The ledgers' running totals in each month"));
            daytotals::keyDaysByDate(c);
            if (!hadTotals)
                daytotals::fillRunningFigures(c);
        }
        upgradeRows(c, stored, [&](const QString& what) { steps.begin(what); });
        // The figures an earlier release kept to more decimals than their
        // columns keep, cut to them as the books showed them; the ledgers'
        // totals then follow the postings cut.
        if (figuresToCut) {
            steps.begin(QStringLiteral("Figures cut to the decimals their columns keep"));
            if (backup::cutToKeptPlaces(c))
                daytotals::rebuild(c);
        }
    }
    steps.begin(QStringLiteral("Access rights"));
    c.exec(QStringLiteral("DELETE FROM Schema_Info"));
    c.exec(QStringLiteral("INSERT INTO Schema_Info (Si_Version) VALUES (?)"), {Version});
    reader::grantReading(c, kind);
    tx.commit();
}

void upgradeRows(Connection& c, int stored, const std::function<void(const QString&)>& begin)
{
    const auto step = [&](const char* what) {
        if (begin)
            begin(QString::fromLatin1(what));
    };
    // Names an older release stored that differ only in capitals stay as
    // they are, and the key waits until the administrator, told at log-in,
    // has renamed them.
    step("User names");
    keepUserNamesApart(c);
    // Records an older release stored under one name or number stay as they
    // are; the administrator is told of them at the next log-in.
    step("Names and numbers held by more than one record");
    heldtwice::record(c);
    // The sites its documents post on, which each save now finds on file;
    // the administrator is told of them at the next log-in.
    if (sitesToPutOnFile(stored)) {
        step("The sites the documents post on");
        postedsites::keep(c);
    }
}

bool upgradeNeeded(Connection& c) { return recordedVersion(c) < Version; }

void upgradeIfNeeded(Connection& c, Kind kind, const StepProgress& progress)
{
    refuseUnmarked(c);
    if (upgradeNeeded(c))
        apply(c, kind, progress);
}

}  // namespace kovra::schema
