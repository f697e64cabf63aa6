#include "DbBackup.h"
#include "AnswerWaitNote.h"
#include "BackupCheck.h"
#include "ClerkStep.h"
#include "CompanyHold.h"
#include "CopyScript.h"
#include "FigureCap.h"
#include "FigureRefusal.h"
#include "RawRows.h"
#include "LedgerDayTotals.h"
#include "LibpqConnection.h"
#include "OwnSessions.h"
#include "RestoreRole.h"
#include "TakenValues.h"
#include "Schema.h"
#include "Seams.h"
#include "User.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThread>
#include <QUrl>
#include <QVersionNumber>

#include <utility>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <map>
#include <optional>
#include <memory>
#include <mutex>
#include <algorithm>
#include <vector>

namespace kovra::backup {

namespace {

// Moves a finished file over its final name in one step, so a reader never
// sees half a backup and an older backup survives a failed one.
void replaceFile(const QString& from, const QString& to)
{
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(from.toStdString()), std::filesystem::path(to.toStdString()), ec);
    if (ec) {
        QFile::remove(from);
        throw DbError(QStringLiteral("Cannot write %1: %2").arg(to, QString::fromStdString(ec.message())));
    }
    // A backup holds the whole books: its owner's alone, whoever wrote it.
    QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void prepareTarget(const QString& file)
{
    const QFileInfo fi(file);
    if (!QDir().mkpath(fi.absolutePath()))
        throw DbError(QStringLiteral("Cannot create the folder ") + fi.absolutePath());
}

// Why a backup of a company a newer release keeps is not restored: this
// release would read its tables wrong.
QString newerReleaseText(int version)
{
    return QStringLiteral("it was made by a newer release of Kovra (its data version %1, this release's %2); restore "
                          "it with that release or a newer one")
        .arg(version)
        .arg(schema::Version);
}

// ---------------- PostgreSQL ----------------

// The connection travels in arguments and, for a password, in the child's
// environment; never on a command line that other users could read.
QStringList pgConnectionArgs(const ConnectionSettings& s)
{
    return {QStringLiteral("--host=") + s.host, QStringLiteral("--port=") + QString::number(s.port),
            QStringLiteral("--username=") + s.user, QStringLiteral("--no-password")};
}

// The program to start for a PostgreSQL client tool. On Debian the tool on
// the PATH is postgresql-common's wrapper, a Perl script that picks a
// version and starts that version's program: about a tenth of a second of
// work each time, and a restore's check starts pg_restore once per table.
// For a server reached by host and port (no PGCLUSTER naming a local
// cluster) the wrapper picks the newest version installed, which is started
// here directly.
QString pgToolPath(const QString& tool)
{
    static std::mutex guard;
    static std::map<QString, QString> found;
    const std::lock_guard lock(guard);
    if (const auto it = found.find(tool); it != found.end())
        return it->second;
    QString exe = QStandardPaths::findExecutable(tool);
    if (!exe.isEmpty() && QFileInfo(exe).canonicalFilePath().endsWith(QLatin1String("/pg_wrapper"))
        && qEnvironmentVariableIsEmpty("PGCLUSTER")) {
        const QDir versions(QStringLiteral("/usr/lib/postgresql"));
        QStringList names = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
            return QVersionNumber::fromString(a) > QVersionNumber::fromString(b);
        });
        for (const QString& version : names) {
            const QFileInfo direct(versions.filePath(version + QStringLiteral("/bin/") + tool));
            if (direct.isFile() && direct.isExecutable()) {
                exe = direct.filePath();
                break;
            }
        }
    }
    found[tool] = exe;
    return exe;
}

// Starts the tool; finishPgTool waits for it. A tool that connects to the
// server gives its session the name `session` (own_sessions::ToolSession).
std::unique_ptr<QProcess> startPgTool(const ConnectionSettings& s, const QString& tool, const QStringList& args,
                                      const QString& session = {})
{
    const QString exe = pgToolPath(tool);
    if (exe.isEmpty())
        throw DbError(tool + QStringLiteral(" was not found; the PostgreSQL client programs are needed"));
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("PGPASSWORD"));
    if (!s.password.isEmpty())
        env.insert(QStringLiteral("PGPASSWORD"), s.password);
    // A tool's opening has the bound every connection's opening has: the
    // answer wait (libpq takes no less than 2 seconds).
    env.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QString::number(std::max(2, s.answerWait)));
    env.remove(QStringLiteral("PGAPPNAME"));
    if (!session.isEmpty())
        env.insert(QStringLiteral("PGAPPNAME"), session);
    p->setProcessEnvironment(env);
    p->setProgram(exe);
    p->setArguments(args);
    p->setStandardInputFile(QProcess::nullDevice());
    p->start();
    if (!p->waitForStarted())
        throw DbError(tool + QStringLiteral(" could not be started: ") + p->errorString());
    return p;
}

// A mark that moves while a running tool works: its processor time and the
// bytes it read and wrote through files and pipes (Linux keeps both per
// process). A tool waiting on a silent server moves neither; its socket's own
// traffic is not counted there, but taking it in costs processor time.
qint64 pgToolActivity(const QProcess& p)
{
    qint64 mark = 0;
    QFile io(QStringLiteral("/proc/%1/io").arg(p.processId()));
    if (io.open(QIODevice::ReadOnly))
        for (const QByteArray& line : io.readAll().split('\n'))
            if (line.startsWith("rchar:") || line.startsWith("wchar:"))
                mark += line.mid(6).trimmed().toLongLong();
    QFile stat(QStringLiteral("/proc/%1/stat").arg(p.processId()));
    if (stat.open(QIODevice::ReadOnly)) {
        // After the command's name in brackets: state, then ten fields, then
        // the user and system time.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 12)
            mark += fields[11].toLongLong() + fields[12].toLongLong();
    }
    return mark;
}

// libpq's words for a connection that broke blame the server ("the server
// terminated abnormally"), while a line that broke reads the same.
bool pgConnectionLost(const QString& toolText)
{
    static const QLatin1String lost[] = {
        QLatin1String("server closed the connection unexpectedly"), QLatin1String("could not receive data from server"),
        QLatin1String("could not send data to server"), QLatin1String("no connection to the server"),
        QLatin1String("SSL SYSCALL error")};
    return std::any_of(std::begin(lost), std::end(lost), [&](QLatin1String w) { return toolText.contains(w); });
}

// libpq's words for an opening the server left unanswered past the
// connection's bound (PGCONNECT_TIMEOUT).
bool pgOpeningTimedOut(const QString& toolText)
{
    return toolText.contains(QLatin1String("timeout expired"));
}

// The words for a tool the server left without an answer for the answer wait.
QString pgToolSilentText(const QString& tool, int silentSeconds)
{
    return QStringLiteral("%1 was stopped: the database server did not answer for %2 seconds")
        .arg(tool)
        .arg(std::max(1, silentSeconds));
}

// Waits for a tool startPgTool started; its standard output. A tool that
// does nothing for `silentSeconds` (a server that stopped answering, a line
// gone silent) is stopped, as a statement of the program's own would be cut
// after the same wait: what it was doing is then undone by its caller, and
// the clerk is told why.
QByteArray finishPgTool(QProcess& p, const QString& tool, int silentSeconds)
{
    QByteArray out, err;
    qint64 lastMark = -1;
    QElapsedTimer quiet;
    quiet.start();
    // A tool that waits on the server shows the note a statement's wait
    // shows, which also keeps the windows drawn meanwhile.
    struct Note {
        bool shown = false;
        void show(qint64 ms)
        {
            shown = true;
            showAnswerWait(int(ms));
        }
        void end()
        {
            if (std::exchange(shown, false))
                showAnswerWait(-1);
        }
        ~Note() { end(); }
    } note;
    while (!p.waitForFinished(250) && p.state() != QProcess::NotRunning) {
        out += p.readAllStandardOutput();
        err += p.readAllStandardError();
        const qint64 mark = pgToolActivity(p) + out.size() + err.size();
        if (quiet.elapsed() >= 300 && mark == lastMark)
            note.show(quiet.elapsed());
        if (mark != lastMark) {
            lastMark = mark;
            quiet.restart();
            note.end();
        } else if (silentSeconds > 0 && quiet.hasExpired(qint64(silentSeconds) * 1000)) {
            p.kill();
            p.waitForFinished(-1);
            throw DbError(pgToolSilentText(tool, silentSeconds));
        }
    }
    out += p.readAllStandardOutput();
    err += p.readAllStandardError();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        QString text = QString::fromLocal8Bit(err).trimmed();
        // The opening cut at its bound is the same silence the wait above
        // ends, told in the same words.
        if (silentSeconds > 0 && pgOpeningTimedOut(text))
            throw DbError(pgToolSilentText(tool, silentSeconds));
        if (pgConnectionLost(text))
            text = QStringLiteral("the connection to the database server was lost while it worked: the server, or the "
                                  "line to it, may be down");
        if (text.isEmpty())
            text = p.errorString();
        throw DbError(tool + QStringLiteral(" failed: ") + text);
    }
    return out;
}

// Runs the tool; its standard output.
QByteArray runPgTool(const ConnectionSettings& s, const QString& tool, const QStringList& args)
{
    const auto p = startPgTool(s, tool, args);
    return finishPgTool(*p, tool, s.answerWait);
}

bool pgExists(Connection& master, const QString& phys)
{
    return master.scalar(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {phys}).isValid();
}

void pgDropQuietly(Connection& master, const QString& phys)
{
    try {
        master.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(quotedIdentifier(phys)));
    } catch (const DbError&) {
        // Leftovers of a failed restore carry their own name and harm nothing.
    }
}

// Drops a working copy this restore made and loaded. The load's own session
// may live on at the server after its line went silent (the server hears
// nothing of a cable pulled beyond a switch), and DROP DATABASE waits for
// it and then fails, leaving the copy: the database was made by this
// restore a moment ago and is its alone, so its sessions are ended first.
void pgDropLoadedCopy(Connection& master, const QString& phys)
{
    try {
        master.exec(QStringLiteral("SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity "
                                   "WHERE datname = ? AND pid <> pg_backend_pid()"),
                    {phys});
    } catch (const DbError&) {
    }
    pgDropQuietly(master, phys);
}

// A restore's CREATE DATABASE gives the database a connection limit nobody
// sets by hand: far above what any server admits at once, so it limits
// nothing, and kept by the server with the database. It tells the database
// that statement made from one of the same name made by hand, both empty,
// unmarked and owned by the program's login, from the moment the server
// carries the statement out: a CREATE whose answer never came may be
// carried out long after the program gave up (a line that comes back
// delivers it late), when no mark can follow it. The mark, once written,
// says the rest, and the limit is set back to none.
constexpr int kCreatedByRestore = 1000003;

bool isDuplicateDatabase(const DbError& e)
{
    return e.sqlState() == u"42P04";  // duplicate_database
}

// True when `phys` is a database a restore's CREATE made and nothing has
// marked yet: the CREATE of a restore that was cut short.
bool pgMadeByCutCreate(Connection& master, const QString& phys)
{
    return master
        .scalar(QStringLiteral("SELECT 1 FROM pg_database d WHERE d.datname = ? AND pg_get_userbyid(d.datdba) = current_user "
                               "AND d.datconnlimit = ? AND shobj_description(d.oid, 'pg_database') IS NULL"),
                {phys, kCreatedByRestore})
        .isValid();
}

// Makes the empty database `phys` for a restore to load into. A database of
// that name left by an earlier restore's cut CREATE is dropped first; any
// other of that name stays and the duplicate_database error comes back.
void pgCreateForRestore(Connection& master, const QString& phys)
{
    const QString create = QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' CONNECTION LIMIT %2")
                               .arg(quotedIdentifier(phys))
                               .arg(kCreatedByRestore);
    try {
        master.exec(create);
    } catch (const DbError& e) {
        if (!isDuplicateDatabase(e) || !pgMadeByCutCreate(master, phys))
            throw;
        master.exec(QStringLiteral("DROP DATABASE %1").arg(quotedIdentifier(phys)));
        master.exec(create);
    }
}

// Marks a database pgCreateForRestore made: from here the mark tells it.
void pgMarkCreated(Connection& master, const QString& phys, server::DatabaseMark mark)
{
    server::markDatabase(master, phys, mark);
    master.exec(QStringLiteral("ALTER DATABASE %1 CONNECTION LIMIT -1").arg(quotedIdentifier(phys)));
}

// A CREATE DATABASE whose answer never came (a line gone silent, the
// server lost) may already have made the database: if so it is dropped, on
// a connection of its own, so that it blocks no later restore of the name.
// One the server carries out later, or a server still out of reach, is left
// to the next restore of the name, which knows it by its connection limit.
void pgDropCutCreate(const ConnectionSettings& s, const QString& phys)
{
    try {
        Connection master(QStringLiteral("restore-cut"));
        master.open(s, QStringLiteral("master"));
        if (pgMadeByCutCreate(master, phys))
            pgDropQuietly(master, phys);
    } catch (const DbError&) {
    }
}

bool isInUseError(const DbError& e)
{
    return e.sqlState() == u"55006";  // object_in_use
}

// pg_dump's session is noted while it runs: stopped, it would hold the
// company for every restore to come (OwnSessions.h). The pg_restore runs
// of a restore only read the file and never connect.
void pgBackup(const ConnectionSettings& s, const QString& name, const QString& part)
{
    QStringList args{QStringLiteral("--format=custom"), QStringLiteral("--file=") + part};
    args << pgConnectionArgs(s) << (QStringLiteral("--dbname=") + s.physicalName(name));
    const QString tool = QStringLiteral("pg_dump");
    own_sessions::ToolSession session(s, tool);
    const auto p = startPgTool(s, tool, args, session.name());
    finishPgTool(*p, tool, s.answerWait);
    session.ended();
}

// A backup file checked and ready to load: a private copy of it (so the
// file checked is the file loaded, whatever happens to the original) and
// the list of its entries pg_restore loads.
struct CheckedArchive {
    std::unique_ptr<QTemporaryDir> folder;
    QString copy, list;
    QStringList data;  // its TABLE DATA entries: the only part of it a restore takes
    QString rows;      // their rows, rendered once: the script checked is the script loaded
};

QString refusedText(const QString& file, const QString& why)
{
    return QStringLiteral("The file ") + file + QStringLiteral(" is not a backup of a company database: ") + why;
}

// The plan of `file`, refused in words that name `shown` (the file the person chose).
ArchivePlan pgPlan(const ConnectionSettings& s, const QString& file, const QString& shown)
{
    QByteArray toc;
    try {
        toc = runPgTool(s, QStringLiteral("pg_restore"), {QStringLiteral("--list"), file});
    } catch (const DbError& e) {
        throw DbError(refusedText(shown, e.text()));
    }
    try {
        return planArchive(QString::fromUtf8(toc));
    } catch (const DbError& e) {
        throw DbError(refusedText(shown, e.text()));
    }
}

bool& statementsChecked()
{
    static bool on = true;
    return on;
}

void writeList(const QString& path, const QStringList& entries)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(entries.join(u'\n').toUtf8() + '\n') < 0 || !f.flush())
        throw DbError(QStringLiteral("Cannot write the restore's list of entries to ") + path);
}

// The rows of the TABLE DATA entries `entries` of archive `a`, rendered by
// pg_restore as a script of COPY blocks into the file `script`, which is read
// as data and never run.
void pgRenderRows(const ConnectionSettings& s, const CheckedArchive& a, const QStringList& entries, const QString& script)
{
    const QString list = script + QStringLiteral(".list");
    writeList(list, entries);
    runPgTool(s, QStringLiteral("pg_restore"),
              {QStringLiteral("--data-only"), QStringLiteral("--use-list=") + list, QStringLiteral("--file=") + script, a.copy});
}

// Checks the script at `path` as ScriptCheck reads it, holding exactly
// `copies` COPY statements; refused in words naming `shown`.
void pgCheckScript(const QString& path, int copies, const QString& shown)
{
    QFile text(path);
    if (!text.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Cannot read the restore's script ") + path);
    ScriptCheck check(copies);
    try {
        while (!text.atEnd())
            check.feed(QString::fromUtf8(text.readLine()));
        check.finish();
    } catch (const DbError& e) {
        throw DbError(refusedText(shown, e.text()));
    }
}

// Checks `file` (see BackupCheck.h) before anything of it runs: its table
// of contents, then every statement pg_restore renders of it. Its rows are
// rendered once, and that very script is both checked and, once the
// company is made, read by the load (pgLoad): the check reads the rows as
// the load will, whatever an entry's end line says. A file cut short fails
// here, before any database is made for it. DbError saying why when it is
// refused.
CheckedArchive pgCheck(const ConnectionSettings& s, const QString& file)
{
    CheckedArchive a;
    a.folder = std::make_unique<QTemporaryDir>();
    if (!a.folder->isValid())
        throw DbError(QStringLiteral("Cannot make a working folder for the restore: ") + a.folder->errorString());
    a.copy = a.folder->filePath(QStringLiteral("backup"));
    if (!QFile::copy(file, a.copy))
        throw DbError(QStringLiteral("Cannot read the backup file ") + file);
    const ArchivePlan plan = pgPlan(s, a.copy, file);
    a.list = a.folder->filePath(QStringLiteral("list"));
    writeList(a.list, plan.load);
    static const QRegularExpression tableData(QStringLiteral("^\\d+; \\d+ \\d+ TABLE DATA "));
    QStringList definitions;
    for (const QString& entry : plan.load)
        (tableData.match(entry).hasMatch() ? a.data : definitions) << entry;
    a.rows = a.folder->filePath(QStringLiteral("rows"));
    try {
        pgRenderRows(s, a, a.data, a.rows);
    } catch (const DbError& e) {
        throw DbError(refusedText(file, e.text()));
    }
    if (!statementsChecked())
        return a;
    try {
        checkArchiveRows(archiveEntryData(a.copy), plan.load);
    } catch (const DbError& e) {
        throw DbError(refusedText(file, e.text()));
    }
    // What the file holds beyond rows is never made (the program makes its
    // own tables), but a file carrying a statement no company's backup
    // holds is refused whole.
    const QString rendered = a.folder->filePath(QStringLiteral("definitions"));
    const QString list = rendered + QStringLiteral(".list");
    writeList(list, definitions);
    try {
        runPgTool(s, QStringLiteral("pg_restore"),
                  {QStringLiteral("--no-owner"), QStringLiteral("--no-privileges"), QStringLiteral("--use-list=") + list,
                   QStringLiteral("--file=") + rendered, a.copy});
    } catch (const DbError& e) {
        throw DbError(refusedText(file, e.text()));
    }
    pgCheckScript(rendered, 0, file);
    pgCheckScript(a.rows, int(a.data.size()), file);
    return a;
}

// The server's restore role sound, or DbError saying how to mend it. What
// it holds stops no restore and is start-up's question (RestoreRole.h).
void pgCheckRole(Connection& master)
{
    const QString problem = restore_role::problem(master, false);
    if (!problem.isEmpty())
        throw DbError(problem);
}

// The tables the program draws posting and compound-entry line numbers
// from (accounts/HostNumbers.h), each beside the rows that carry its
// numbers: the next number is one above the largest of both.
struct NumberTable {
    const char* numbers;
    const char* rows;
    const char* number;
};
constexpr NumberTable kNumberTables[] = {
    {"Trn_Nos", "Trn_Mst", "Trn_RefNo"},
    {"Cebp_Nos", "CeBp_Trn", "Cp_RefNo"},
};

// Sets the number tables of the company being made (its tables under
// `schemaName`) from the rows taken: one row for each number those rows
// hold, and none beyond. A file's own table is no measure of the company:
// behind its rows it leaves postings the audit finds without their number,
// and beyond them (up to the largest its column holds) it would have every
// later voucher draw past the column's end. A number row the file kept for
// a number its rows hold keeps its workstation.
void setNumberTables(Connection& c, const QString& schemaName)
{
    for (const NumberTable& t : kNumberTables) {
        const QString numbers = schemaName + u'.' + QLatin1String(t.numbers);
        const QString rows = schemaName + u'.' + QLatin1String(t.rows);
        const QString number = QLatin1String(t.number);
        c.exec(QStringLiteral("DELETE FROM %1 WHERE NOT EXISTS (SELECT 1 FROM %2 r WHERE r.%3 = %4.%3)")
                   .arg(numbers, rows, number, QLatin1String(t.numbers)));
        c.exec(QStringLiteral("INSERT INTO %1 (%3) SELECT DISTINCT r.%3 FROM %2 r WHERE r.%3 IS NOT NULL "
                              "AND NOT EXISTS (SELECT 1 FROM %1 h WHERE h.%3 = r.%3)")
                   .arg(numbers, rows, number));
    }
}

// The rows every new company is made with that a company the program
// takes from a file must hold as well: the settings row and the fixed
// ledgers the books, bills and pay runs post to, with their branch rows. A
// file lacking them (an older or a hand-made one) would leave a company
// whose log-in has no settings to read and whose vouchers post to a ledger
// not in the chart. They are kept aside from the new company made for the
// load before its rows give way to the file's (keepNewCompanyRows), and
// given back where the file holds none of that key (giveNewCompanyRows).
const char* const kNewCompanyTables[] = {"Acc_Setup", "Ac_Mst", "Ac_Sub"};

QString keptAside(const Connection& c, const char* table)
{
    return (c.backend() == Backend::SQLite ? QStringLiteral("temp.kovra_new_") : QStringLiteral("pg_temp.kovra_new_"))
           + QString::fromLatin1(table).toLower();
}

// `schemaName`: the schema of the company's tables ("main", "public").
void keepNewCompanyRows(Connection& c, const QString& schemaName)
{
    for (const char* table : kNewCompanyTables)
        c.exec(QStringLiteral("CREATE TEMP TABLE kovra_new_%1 AS SELECT * FROM %2.%3")
                   .arg(QString::fromLatin1(table).toLower(), schemaName, QLatin1String(table)));
}

// Gives the company what keepNewCompanyRows kept and the file lacks; the
// sentence that says so, or none when the file held it all.
QString giveNewCompanyRows(Connection& c, const QString& schemaName)
{
    const QString setup = schemaName + QStringLiteral(".Acc_Setup"), ledgers = schemaName + QStringLiteral(".Ac_Mst"),
                  branches = schemaName + QStringLiteral(".Ac_Sub");
    QStringList given;
    if (!c.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE As_Index = 1").arg(setup)).isValid()) {
        c.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %2 WHERE As_Index = 1").arg(setup, keptAside(c, "Acc_Setup")));
        given << QStringLiteral("the settings row");
    }
    const QString lacking = QStringLiteral("FROM %1 n WHERE NOT EXISTS (SELECT 1 FROM %2 a WHERE a.Ac_Code = n.Ac_Code)")
                                .arg(keptAside(c, "Ac_Mst"), ledgers);
    QVariantList codes;
    QStringList marks;
    QSqlQuery q = c.exec(QStringLiteral("SELECT n.Ac_Code, n.Ac_Name ") + lacking + QStringLiteral(" ORDER BY 1"));
    while (q.next()) {
        codes << q.value(0);
        marks << QStringLiteral("?");
        given << QStringLiteral("the ledger %1 %2").arg(q.value(0).toString().trimmed(), q.value(1).toString().trimmed());
    }
    if (!codes.isEmpty()) {
        c.exec(QStringLiteral("INSERT INTO %1 SELECT n.* ").arg(ledgers) + lacking);
        c.exec(QStringLiteral("INSERT INTO %1 SELECT n.* FROM %2 n WHERE n.As_Code IN (%3) AND NOT EXISTS "
                              "(SELECT 1 FROM %1 s WHERE s.As_Code = n.As_Code AND s.As_Branch = n.As_Branch)")
                   .arg(branches, keptAside(c, "Ac_Sub"), marks.join(u',')),
               codes);
    }
    for (const char* table : kNewCompanyTables)
        c.exec(QStringLiteral("DROP TABLE ") + keptAside(c, table));
    if (given.isEmpty())
        return {};
    const QString last = given.takeLast();
    return QStringLiteral("The backup lacked %1: the company was given %2 as a new company gets %2")
        .arg(given.isEmpty() ? last : given.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last,
             given.isEmpty() ? QStringLiteral("it") : QStringLiteral("them"));
}

// The data version the archive's rows of "Schema_Info" record (0: none).
int pgArchiveVersion(const ConnectionSettings& s, const CheckedArchive& a)
{
    static const QRegularExpression info(QStringLiteral(" TABLE DATA public schema_info "));
    QStringList entries;
    for (const QString& entry : a.data)
        if (info.match(entry).hasMatch())
            entries << entry;
    if (entries.isEmpty())
        return 0;
    const QString script = a.folder->filePath(QStringLiteral("version"));
    pgRenderRows(s, a, entries, script);
    int version = 0, column = -1;
    readCopyScript(
        script,
        [&](const CopyBlock& b) { column = int(b.columns.indexOf(QStringLiteral("si_version"))); },
        [&](const CopyRow& row) {
            if (column >= 0 && row[size_t(column)])
                version = std::max(version, row[size_t(column)]->toInt());
        },
        [] {});
    return version;
}

// A column's name or a table's as the server takes it in a statement of the program's.
QString pgName(const QString& name)
{
    return quotedIdentifier(name);
}

QString pgRowsInto(Connection& c, const ConnectionSettings& at, const QString& name, const QString& script, int version);

// Makes in database `name` of `at` (made empty by the caller, as the
// program's login) the company the archive `a` holds, taking its rows and
// nothing else: the program makes the company's tables, indexes,
// constraints, functions, triggers and views as for a new company, then
// reads each table's rows out of the archive itself and copies them into its
// own columns of its own tables, and works the ledgers' day and month totals
// out again from the postings. The file's definitions, defaults, views,
// functions and totals are never taken, and none of its text is ever sent
// as a statement: only values reach the server, through COPY into tables
// the program names. A table of the company's own beyond the program's comes
// in as a plain table of its columns, as text, and its rows. A file of a
// newer release is refused before anything is made. What the file lacked of
// a new company, as a sentence (giveNewCompanyRows).
QString pgLoad(const ConnectionSettings& at, const QString& name, const CheckedArchive& a)
{
    const int version = pgArchiveVersion(at, a);
    if (version == 0)
        throw DbError(QStringLiteral("The backup was not restored: it records no data version of this program"));
    if (version > schema::Version)
        throw DbError(QStringLiteral("The backup was not restored: ") + newerReleaseText(version));
    static const QRegularExpression dataOf(QStringLiteral(" TABLE DATA public (\\S+) "));
    QStringList held;
    for (const QString& entry : a.data)
        if (const auto m = dataOf.match(entry); m.hasMatch())
            held << m.captured(1);
    const QStringList lacking = tablesLacking(held);
    if (!lacking.isEmpty())
        throw DbError(QStringLiteral("The backup was not restored: it is not a backup of a whole company: it lacks the tables ")
                      + lacking.join(QStringLiteral(", ")));
    Connection c(QStringLiteral("restored"));
    try {
        return pgRowsInto(c, at, name, a.rows, version);
    } catch (const DbError& e) {
        // A line the answer wait cut, or a server lost, closes the connection:
        // the restore stops there, and its working database goes with it.
        // The wait's cut is known as such (a COMMIT cut so comes back as a
        // change lost), so the clerk is told which of the two it was.
        if (PGconn* pg = libpqConnection(c.handle()); !pg || PQstatus(pg) == CONNECTION_BAD) {
            if (unanswered(e) || cutByWait(c))
                throw DbError(QStringLiteral("The backup was not restored: the database server did not answer for %1 "
                                             "seconds while the backup was being loaded, so the program closed the "
                                             "connection to it")
                                  .arg(std::max(1, at.answerWait)));
            throw DbError(QStringLiteral("The backup was not restored: the connection to the database server was lost "
                                         "while the backup was being loaded"));
        }
        throw DbError(QStringLiteral("The backup was not restored: ") + e.text(), e.sqlState());
    }
}

// The rows of the data script `script`, of data version `version`, taken
// into database `name` of `at` on `c` (pgLoad).
QString pgRowsInto(Connection& c, const ConnectionSettings& at, const QString& name, const QString& script, int version)
{
    // A file of a release before every save kept a figure to its column's
    // decimals comes in as a live company of that release is brought up:
    // its figures are taken whole, then cut as the step up to this release
    // cuts them.
    const bool figuresToCut = version < schema::FiguresKeptToPlaces;
    c.open(at, name);
    schema::apply(c, schema::Kind::CompanyBooks);
    keepNewCompanyRows(c, QStringLiteral("public"));
    // An earlier release's users come in as they are (the step up after the
    // rows keeps names differing only in capitals, and tells of them).
    const bool earlier = version < schema::Version;
    if (earlier)
        dropUserNameKey(c, QStringLiteral("public"));
    QSet<QString> ours;
    {
        QSqlQuery q = c.exec(QStringLiteral("SELECT table_name FROM information_schema.tables "
                                            "WHERE table_schema = 'public' AND table_type = 'BASE TABLE'"));
        while (q.next())
            ours << q.value(0).toString();
    }
    const QSet<QString> programNames = schema::programTables() + schema::programViews();

    WriteTransaction tx(c);
    QSet<QString> taken;
    std::unique_ptr<RawRowWriter> writer;
    std::vector<int> picked;  // for each column written, the file's column it comes from
    std::vector<RawValue> values;
    // For a table of the program's: the rule of each column written, and
    // where its key's values are among the file's columns.
    TableRules rules;
    std::vector<const ColumnRule*> ruled;
    std::vector<int> keyFrom;
    qint64 place = 0;
    readCopyScript(
            script,
            [&](const CopyBlock& b) {
                if (b.schema != u"public")
                    throw DbError(QStringLiteral("it holds rows of the table %1.%2, outside the company's tables").arg(b.schema, b.table));
                if (taken.contains(b.table))
                    throw DbError(QStringLiteral("it holds the rows of the table %1 twice").arg(b.table));
                taken << b.table;
                picked.clear();
                ruled.clear();
                keyFrom.clear();
                place = 0;
                if (workedOutTables().contains(b.table))
                    return;
                QStringList into;
                if (ours.contains(b.table)) {
                    rules = rulesOfVersion(tableRules(c, b.table), version);
                    QSqlQuery q = c.exec(QStringLiteral("SELECT column_name FROM information_schema.columns "
                                                        "WHERE table_schema = 'public' AND table_name = ? "
                                                        "AND is_generated = 'NEVER' ORDER BY ordinal_position"),
                                         {b.table});
                    while (q.next()) {
                        const QString column = q.value(0).toString();
                        const qsizetype from = b.columns.indexOf(column);
                        if (from >= 0) {
                            into << pgName(column);
                            picked.push_back(int(from));
                            ruled.push_back(rules.column(column));
                        }
                    }
                    for (int k : rules.key)
                        keyFrom.push_back(int(b.columns.indexOf(rules.columns[size_t(k)].name)));
                    // What a new company starts with gives way to the file's rows.
                    c.exec(QStringLiteral("DELETE FROM public.%1").arg(pgName(b.table)));
                } else if (programNames.contains(b.table) || b.columns.isEmpty()) {
                    return;  // a name the program gives a view or the company list's table: never the company's own
                } else {
                    QStringList columns;
                    for (qsizetype i = 0; i < b.columns.size(); ++i) {
                        if (b.columns.indexOf(b.columns[i]) != i)
                            throw DbError(QStringLiteral("its table %1 names the column %2 twice").arg(b.table, b.columns[i]));
                        columns << pgName(b.columns[i]) + QStringLiteral(" text");
                        into << pgName(b.columns[i]);
                        picked.push_back(int(i));
                    }
                    c.exec(QStringLiteral("CREATE TABLE public.%1 (%2)").arg(pgName(b.table), columns.join(u',')));
                }
                if (!into.isEmpty())
                    writer = std::make_unique<RawRowWriter>(c, QStringLiteral("public.") + pgName(b.table), into);
            },
            [&](const CopyRow& row) {
                if (!writer)
                    return;
                ++place;
                for (size_t i = 0; i < ruled.size(); ++i) {
                    const auto& v = row[size_t(picked[i])];
                    const std::optional<QString> why = ruled[i] ? textFault(*ruled[i], v) : std::nullopt;
                    if (!why)
                        continue;
                    std::vector<QString> key;
                    for (int from : keyFrom)
                        key.push_back(from >= 0 && row[size_t(from)] ? QString::fromUtf8(*row[size_t(from)]) : QString());
                    throw DbError(valueRefusal(rules.table, keyText(rules, key, place), ruled[i]->name,
                                               v ? std::optional<QString>(shownText(*ruled[i], *v)) : std::nullopt, *why));
                }
                values.assign(picked.size(), RawValue());
                for (size_t i = 0; i < picked.size(); ++i)
                    if (const auto& v = row[size_t(picked[i])])
                        values[i] = RawValue::ofText(*v);
                writer->add(values.data());
            },
            [&] {
                if (writer)
                    writer->finish();
                writer.reset();
            });
    if (figuresToCut)
        cutToKeptPlaces(c);
    const QString given = giveNewCompanyRows(c, QStringLiteral("public"));
    // An earlier release's rows are brought up as its live company is at
    // log-in: what the step up keeps and tells of is kept and told of.
    if (earlier)
        schema::upgradeRows(c, version);
    setNumberTables(c, QStringLiteral("public"));
    daytotals::rebuild(c);
    tx.commit();
    return given;
}

// The settings that name the working databases of a restore over `phys`,
// "<phys>~restore" (the backup loaded) and "<phys>~old" (the company set
// aside until the swap is done), by the names "restore" and "old". No
// company code holds a "~", so no company is ever one of them.
ConnectionSettings workingSettings(const ConnectionSettings& s, const QString& phys)
{
    ConnectionSettings w = s;
    w.dbPrefix = phys + u'~';
    return w;
}

// True while other sessions use the database. A session that has just
// ended (the safety backup's own pg_dump, a moment before) can stay listed
// for a short while, so the answer waits up to two seconds for it to go.
// True when a session other than the server process `except` (0: none) is
// connected to `phys`; one of a moment (the server's own upkeep) is waited out.
bool pgInUse(Connection& master, const QString& phys, qint64 except = 0)
{
    for (int tries = 0;; ++tries) {
        if (master.scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = ? AND pid <> ?"),
                          {phys, QVariant::fromValue<qlonglong>(except)})
                .toInt()
            == 0)
            return false;
        if (tries == 20)
            return true;
        QThread::msleep(100);
    }
}

QString workingNameTakenText(const QString& name, const QString& working)
{
    return QStringLiteral("The Database %1 cannot be restored while the server holds a database named %2, which this "
                          "restore did not make; it is left as it is. Look at it and remove it on the server before "
                          "restoring again")
        .arg(name, working);
}

// True when `working`, a working name of a restore (whose copy carries
// `mark`), is a copy a restore cut short (the program killed or the machine
// stopped in the middle) left behind: it carries that restore's mark, which
// no company and no database made by hand carries. A restore of an earlier
// release loaded the file as the restore role, and one cut short then left
// its copy made over to that role, so a marked copy the restore role
// (`loader`) owns is a restore's too; one cut at its CREATE, before any
// mark, carries that CREATE's own sign.
bool pgLeftByCutRestore(Connection& master, const QString& working, server::DatabaseMark mark, const QString& loader)
{
    return server::carriesMark(master, working, mark)
           || (mark == server::DatabaseMark::RestoreCopy
               && (server::carriesMark(master, working, mark, loader) || pgMadeByCutCreate(master, working)));
}

// The names workingSettings gives a restore's working copies, with the mark each carries.
struct WorkingName {
    const char* name;
    server::DatabaseMark mark;
};
constexpr WorkingName kWorkingNames[] = {{"restore", server::DatabaseMark::RestoreCopy},
                                         {"old", server::DatabaseMark::SetAside}};

// A working copy an earlier restore of the same company `name` (its
// working names those of `work`, workingSettings) left when it was cut
// short is dropped. Anything else of a working name stays, and stops a
// restore over an existing company before it starts.
void pgClearWorkingNames(Connection& master, const QString& name, const ConnectionSettings& work, bool exists,
                         const QString& loader)
{
    for (const WorkingName& w : kWorkingNames) {
        const QString working = work.physicalName(QLatin1String(w.name));
        if (!pgExists(master, working))
            continue;
        if (pgLeftByCutRestore(master, working, w.mark, loader)) {
            if (pgInUse(master, working))
                throw DatabaseInUse(QStringLiteral("The Database %1 cannot be restored yet: the working copy %2 an "
                                                   "earlier restore of it left is still in use. Try again in a while")
                                        .arg(name, working));
            master.exec(QStringLiteral("DROP DATABASE %1").arg(quotedIdentifier(working)));
        } else if (exists) {
            throw DbError(workingNameTakenText(name, working));
        }
    }
}

enum class SwapOutcome { Done, NotDone, Unknown };

// How a restore's swap whose COMMIT went unanswered ended, asked on a
// connection of its own (opened and asked under the answer wait). The swap
// renames and marks in one transaction, so the copy set aside under `old`
// with its mark is the swap done; the loaded copy still under `fresh` once
// the swap's session `swapSession` has ended is the swap undone. A session
// still there after a moment is ended here: on a line kept open but silent
// it holds its renames uncommitted, and a COMMIT reaching it after the clerk
// was told would replace the company then. Done drops the copy set aside
// and NotDone the loaded one, as a finished or a refused swap would;
// Unknown (the server out of reach, or the session not ending) leaves both
// to the next restore.
SwapOutcome pgSwapOutcome(const ConnectionSettings& s, const QString& fresh, const QString& old, qint64 swapSession)
{
    try {
        Connection asked(QStringLiteral("restore-end"));
        asked.open(s, QStringLiteral("master"));
        const auto swapped = [&] {
            return !pgExists(asked, fresh) && server::carriesMark(asked, old, server::DatabaseMark::SetAside);
        };
        for (int tries = 0;; ++tries) {
            // The session first: once it is gone, what it committed shows.
            const bool sessionGone =
                !asked.scalar(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE pid = ?"),
                              {QVariant::fromValue<qlonglong>(swapSession)})
                     .isValid();
            if (swapped()) {
                pgDropQuietly(asked, old);
                return SwapOutcome::Done;
            }
            if (sessionGone) {
                pgDropQuietly(asked, fresh);
                return SwapOutcome::NotDone;
            }
            if (tries == 20)
                asked.exec(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                          "WHERE pid = ? AND usename = current_user"),
                           {QVariant::fromValue<qlonglong>(swapSession)});
            if (tries == 40)
                return SwapOutcome::Unknown;
            QThread::msleep(100);
        }
    } catch (const DbError&) {
        return SwapOutcome::Unknown;
    }
}

QString pgRestore(const ConnectionSettings& s, const QString& name, const QString& file)
{
    const QString phys = s.physicalName(name);
    const ConnectionSettings work = workingSettings(s, phys);
    const QString fresh0 = work.physicalName(QStringLiteral("restore"));
    const QString old = work.physicalName(QStringLiteral("old"));
    // The server cuts longer names short, and a cut name could be another's.
    if (old.toUtf8().size() > 63 || fresh0.toUtf8().size() > 63)
        throw DbError(QStringLiteral("The name of the database %1 is too long for a restore's working copy").arg(phys));
    Connection master(QStringLiteral("restore"));
    master.open(s, QStringLiteral("master"));
    const bool exists = pgExists(master, phys);
    const QString inUseText = QStringLiteral("The Database %1 is in use by other connections").arg(name);
    if (exists && pgInUse(master, phys))
        throw DatabaseInUse(inUseText);
    // Nothing is dropped or renamed that this program did not make for a
    // restore of this company: a database of a working name is someone's,
    // and the restore stops before it starts.
    pgClearWorkingNames(master, name, work, exists, restore_role::loginOf(s).user);
    pgCheckRole(master);
    const CheckedArchive archive = pgCheck(s, file);

    // Load into a database of its own first: a backup that does not load
    // leaves the existing database as it was.
    const QString fresh = exists ? fresh0 : phys;
    try {
        pgCreateForRestore(master, fresh);
    } catch (const DbError& e) {
        if (isDuplicateDatabase(e))
            throw DbError(exists ? workingNameTakenText(name, fresh)
                                 : QStringLiteral("A database with this name already exists: ") + name,
                          e.sqlState());
        pgDropCutCreate(s, fresh);
        throw;
    }
    QString given;
    try {
        pgMarkCreated(master, fresh, exists ? server::DatabaseMark::RestoreCopy : server::DatabaseMark::Program);
        if (exists) {
            given = pgLoad(work, QStringLiteral("restore"), archive);
        } else {
            given = pgLoad(s, name, archive);
            server::markDatabase(master, fresh);  // as the program made it, whatever the file said of it
        }
    } catch (...) {
        pgDropLoadedCopy(master, fresh);
        throw;
    }
    if (!exists)
        return given;

    // The swap is one transaction: the company and the loaded copy change
    // names and marks together, so a restore cut short leaves either the
    // company as it was beside a marked copy, or the restored company
    // beside the marked one it replaced. Renaming fails while anyone is
    // connected, so the swap itself is the final check that nobody uses the
    // database; it fails too when a database of the working name appeared
    // meanwhile, which stays.
    const qint64 swapSession = master.scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    bool committing = false;
    try {
        WriteTransaction swap(master);
        // A swap whose COMMIT is held up on a silent line is ended by the
        // server itself within the answer wait, before the clerk is told:
        // a COMMIT the line delivers later finds no transaction, so the
        // company never changes after the clerk read how the restore ended.
        master.exec(QStringLiteral("SET LOCAL idle_in_transaction_session_timeout = %1")
                        .arg(qint64(std::max(1, s.answerWait)) * 1000));
        master.exec(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(quotedIdentifier(phys), quotedIdentifier(old)));
        master.exec(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(quotedIdentifier(fresh), quotedIdentifier(phys)));
        server::markDatabase(master, phys);
        server::markDatabase(master, old, server::DatabaseMark::SetAside);
        committing = true;
        swap.commit();
    } catch (const DbError& e) {
        if (committing) {
            // The swap's own answer is what was lost: how it ended is asked,
            // so the clerk hears what is true and no copy is left behind.
            const SwapOutcome outcome = pgSwapOutcome(s, fresh, old, swapSession);
            if (outcome == SwapOutcome::Done)
                return given;
            if (outcome == SwapOutcome::NotDone)
                throw DbError(QStringLiteral("The restore's last step did not go through, so the Database %1 is as it "
                                             "was. Restore it again.")
                                  .arg(name));
            throw RestoreOutcomeUnknown(
                QStringLiteral("Whether the Database %1 was restored is not known: the database server stopped "
                               "answering at the restore's last step. The company is either as it was or as the "
                               "backup, never a mix of the two. Log in to it to see which, and restore it again if it "
                               "is as it was.")
                    .arg(name));
        }
        pgDropQuietly(master, fresh);
        if (isInUseError(e))
            throw DatabaseInUse(inUseText);
        if (isDuplicateDatabase(e))
            throw DbError(workingNameTakenText(name, old), e.sqlState());
        throw;
    }
    // The company is restored once the swap commits. The copy it replaced is
    // marked set aside, so one a silent or lost line leaves here is cleared by
    // the next restore: its drop failing is no failure of the restore.
    pgDropQuietly(master, old);
    return given;
}

// ---------------- SQLite ----------------

void sqliteBackup(const ConnectionSettings& s, const QString& name, const QString& part)
{
    Connection c(QStringLiteral("backup"));
    c.open(s, name);
    c.exec(QStringLiteral("VACUUM INTO ?"), {part});
}

struct SchemaObject {
    QString type, name, sql;
};

std::vector<SchemaObject> schemaObjects(Connection& c, const QString& db)
{
    std::vector<SchemaObject> out;
    QSqlQuery q = c.exec(QStringLiteral("SELECT type, name, sql FROM %1.sqlite_master "
                                        "WHERE sql IS NOT NULL AND substr(name, 1, 7) <> 'sqlite_' "
                                        "ORDER BY CASE type WHEN 'table' THEN 0 WHEN 'index' THEN 1 "
                                        "WHEN 'view' THEN 2 ELSE 3 END, rowid")
                             .arg(db));
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return out;
}

bool sqliteHasTable(Connection& c, const QString& db, const QString& table)
{
    return c.scalar(QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type = 'table' AND name = ?").arg(db), {table})
        .isValid();
}

// Opens `name` for exclusive use: no busy wait, and a lock once taken is
// kept until the connection closes.
void openExclusive(Connection& c, const ConnectionSettings& s, const QString& name)
{
    c.open(s, name);
    c.exec(QStringLiteral("PRAGMA busy_timeout=0"));
    c.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
}

// Takes the exclusive lock; DatabaseInUse at once when anyone else is connected.
void beginExclusive(Connection& c, const QString& name)
{
    try {
        c.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    } catch (const DbError& e) {
        if (e.sqlState() == u"5" || e.sqlState() == u"6")
            throw DatabaseInUse(QStringLiteral("The Database %1 is in use by other connections").arg(name));
        throw;
    }
}

// The columns of `table` in database `db` that hold stored values, in their
// order, by their name in lower case; a generated or hidden column is no row's.
QList<std::pair<QString, QString>> storedColumns(Connection& c, const QString& db, const QString& table)
{
    QList<std::pair<QString, QString>> out;
    QSqlQuery q = c.exec(QStringLiteral("SELECT name, type FROM pragma_table_xinfo(?, ?) WHERE hidden = 0 ORDER BY cid"),
                         {table, db});
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString()});
    return out;
}

// The tables of database `db`, by their name in lower case.
QHash<QString, QString> tablesOf(Connection& c, const QString& db)
{
    QHash<QString, QString> out;
    QSqlQuery q = c.exec(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' "
                                        "AND substr(name, 1, 7) <> 'sqlite_'").arg(db));
    while (q.next())
        out.insert(q.value(0).toString().toLower(), q.value(0).toString());
    return out;
}

// Attaches `file` as "src" to `c` (opened with uriFileNames) for reading
// only. A file whose folder lets no lock file be made beside it (a backup on
// read-only media, kept in write-ahead mode) is read as unchanging: nothing
// can be writing it there.
void attachReadOnly(Connection& c, const QString& file)
{
    const QString uri = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString(QUrl::FullyEncoded);
    try {
        c.exec(QStringLiteral("ATTACH DATABASE ? AS src"), {uri + QStringLiteral("?mode=ro")});
        c.scalar(QStringLiteral("SELECT count(*) FROM src.sqlite_master"));
        return;
    } catch (const DbError&) {
        if (QFileInfo(QFileInfo(file).absolutePath()).isWritable())
            throw;
        try {
            c.exec(QStringLiteral("DETACH DATABASE src"));
        } catch (const DbError&) {
        }
    }
    c.exec(QStringLiteral("ATTACH DATABASE ? AS src"), {uri + QStringLiteral("?mode=ro&immutable=1")});
}

// Makes in `c`, a new database of the program's own, the company the backup
// `file` holds, taking the file's rows and nothing else of it: the program
// makes the company's tables, indexes, triggers and views as for a new
// company, copies in the rows of each table it knows, column by column, and
// works the ledgers' totals out again from the postings; a table of the
// company's own beyond the program's comes in as a plain table of its
// columns and rows. A file of a newer release, or lacking a table every
// company holds, is refused before anything is written. What the file
// lacked of a new company, as a sentence (giveNewCompanyRows).
QString sqliteRowsInto(Connection& c, const QString& file)
{
    // The schema is made before the file is attached, and the file is
    // attached read-only: nothing run here can write the file read, which
    // may be another company's live database or a backup on read-only media.
    schema::apply(c, schema::Kind::CompanyBooks);
    keepNewCompanyRows(c, QStringLiteral("main"));
    // The program's triggers wait while the rows come in: the ledgers' totals are worked out once, after.
    QStringList triggers;
    {
        QSqlQuery q = c.exec(QStringLiteral("SELECT name, sql FROM main.sqlite_master WHERE type = 'trigger'"));
        QStringList names;
        while (q.next()) {
            names << q.value(0).toString();
            triggers << q.value(1).toString();
        }
        for (const QString& t : names)
            c.exec(QStringLiteral("DROP TRIGGER main.%1").arg(quotedIdentifier(t)));
    }
    attachReadOnly(c, file);
    const QHash<QString, QString> theirs = tablesOf(c, QStringLiteral("src"));
    if (!theirs.contains(QStringLiteral("schema_info")))
        throw DbError(QStringLiteral("%1 is not a backup of a database of this program").arg(file));
    const int version = c.scalar(QStringLiteral("SELECT MAX(Si_Version) FROM src.Schema_Info")).toInt();
    if (version > schema::Version)
        throw DbError(file + QStringLiteral(" cannot be restored: ") + newerReleaseText(version));
    const QStringList lacking = tablesLacking(theirs.keys());
    if (!lacking.isEmpty())
        throw DbError(QStringLiteral("%1 is not a backup of a whole company: it lacks the tables %2")
                          .arg(file, lacking.join(QStringLiteral(", "))));

    // An earlier release's users come in as they are (the step up below
    // keeps names differing only in capitals, and tells of them).
    const bool earlier = version < schema::Version;
    if (earlier)
        dropUserNameKey(c, QStringLiteral("main"));
    const QHash<QString, QString> ours = tablesOf(c, QStringLiteral("main"));
    static const QRegularExpression plainType(QStringLiteral("^[A-Za-z][A-Za-z ]*(?:\\(\\s*\\d+\\s*(?:,\\s*\\d+\\s*)?\\))?$"));
    const QSet<QString> programTables = schema::programTables();
    WriteTransaction tx(c);
    for (auto it = theirs.cbegin(); it != theirs.cend(); ++it) {
        if (workedOutTables().contains(it.key()))
            continue;
        const auto from = storedColumns(c, QStringLiteral("src"), it.value());
        QStringList into, read;
        std::optional<TableRules> rules;
        if (ours.contains(it.key())) {
            const QString table = ours.value(it.key());
            QHash<QString, QString> theirColumns, readFrom;
            for (const auto& [name, type] : from)
                theirColumns.insert(name.toLower(), name);
            for (const auto& [name, type] : storedColumns(c, QStringLiteral("main"), table))
                if (theirColumns.contains(name.toLower())) {
                    into << quotedIdentifier(name);
                    read << quotedIdentifier(theirColumns.value(name.toLower()));
                    readFrom.insert(name.toLower(), theirColumns.value(name.toLower()));
                }
            rules = tableRules(c, table);
            sqliteRefuseMissing(c, *rules, it.value(), readFrom);
            c.exec(QStringLiteral("DELETE FROM main.%1").arg(quotedIdentifier(table)));
        } else if (programTables.contains(it.key())) {
            continue;  // a name the program gives a view or the company list's table: never one of the company's own
        } else {
            // A table of the company's own: its columns and their plain types, nothing more of the file's.
            QStringList columns;
            for (const auto& [name, type] : from) {
                columns << quotedIdentifier(name) + (plainType.match(type).hasMatch() ? QStringLiteral(" ") + type : QString());
                into << quotedIdentifier(name);
                read << quotedIdentifier(name);
            }
            if (columns.isEmpty())
                continue;
            c.exec(QStringLiteral("CREATE TABLE main.%1 (%2)").arg(quotedIdentifier(it.value()), columns.join(u',')));
        }
        if (into.isEmpty())
            continue;
        c.exec(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM src.%4")
                   .arg(quotedIdentifier(ours.value(it.key(), it.value())), into.join(u','), read.join(u','),
                        quotedIdentifier(it.value())));
        if (rules) {
            // A file of a release before every save kept a figure to its
            // column's decimals: cut as the step up to this release cuts a
            // live company's, before its values are checked.
            if (version < schema::FiguresKeptToPlaces)
                cutToKeptPlaces(c, ours.value(it.key()));
            sqliteRefuseValues(c, *rules);
        }
    }
    const QString given = giveNewCompanyRows(c, QStringLiteral("main"));
    // An earlier release's rows are brought up as its live company is at
    // log-in: what the step up keeps and tells of is kept and told of.
    if (earlier)
        schema::upgradeRows(c, version);
    setNumberTables(c, QStringLiteral("main"));
    tx.commit();
    c.exec(QStringLiteral("DETACH DATABASE src"));
    daytotals::rebuild(c);
    for (const QString& sql : triggers)
        c.exec(sql);
    return given;
}

// The start of the name of a restore's working folder in the data folder,
// which names its company (no code holds a point).
QString restoreFolderPrefix(const QString& name)
{
    return QStringLiteral("restore.%1.").arg(name.toUpper());
}

// Holds the database exclusively (no busy wait: anyone else connected makes
// it refuse at once), then replaces every table, index, view and trigger by
// those of a database the program made of the backup's rows, in one
// transaction. What the file lacked of a new company, as a sentence.
QString sqliteLoad(const ConnectionSettings& s, const QString& name, const QString& file)
{
    // What restores cut short left goes now: the company's own (no other
    // restore of it runs beside this one, the tools hold it) and every other
    // company's no tool holds.
    clearLeftRestoreFolders(s, name);
    QTemporaryDir work(QDir(s.dataFolder).filePath(restoreFolderPrefix(name) + QStringLiteral("XXXXXX")));
    if (!work.isValid())
        throw DbError(QStringLiteral("Cannot make a working folder for the restore: ") + work.errorString());
    ConnectionSettings at = s;
    at.dataFolder = work.path();
    const QString made = QStringLiteral("RESTORE");
    server::createDatabase(at, made);
    QString given;
    {
        Connection rows(QStringLiteral("restore-rows"));
        ConnectionSettings reading = at;
        reading.uriFileNames = true;
        rows.open(reading, made);
        given = sqliteRowsInto(rows, file);
    }
    Connection c(QStringLiteral("restore"));
    openExclusive(c, s, name);
    c.exec(QStringLiteral("ATTACH DATABASE ? AS src"), {at.physicalName(made)});
    const auto incoming = schemaObjects(c, QStringLiteral("src"));
    beginExclusive(c, name);
    try {
        const auto existing = schemaObjects(c, QStringLiteral("main"));
        for (const QString& kind : {QStringLiteral("view"), QStringLiteral("trigger"), QStringLiteral("table")})
            for (const auto& o : existing)
                if (o.type == kind)
                    c.exec(QStringLiteral("DROP %1 IF EXISTS main.%2").arg(kind.toUpper(), quotedIdentifier(o.name)));
        for (const auto& o : incoming)
            if (o.type != u"trigger")
                c.exec(o.sql);  // the program's own CREATE statements, as SQLite stored them
        for (const auto& o : incoming)
            if (o.type == u"table")
                c.exec(QStringLiteral("INSERT INTO main.%1 SELECT * FROM src.%1").arg(quotedIdentifier(o.name)));
        // Triggers last: the rows come in as the backup holds them, so a
        // trigger that keeps one table from another (the ledger day totals)
        // must not add them a second time.
        for (const auto& o : incoming)
            if (o.type == u"trigger")
                c.exec(o.sql);
        if (sqliteHasTable(c, QStringLiteral("src"), QStringLiteral("sqlite_sequence"))
            && sqliteHasTable(c, QStringLiteral("main"), QStringLiteral("sqlite_sequence"))) {
            c.exec(QStringLiteral("DELETE FROM main.sqlite_sequence"));
            c.exec(QStringLiteral("INSERT INTO main.sqlite_sequence SELECT * FROM src.sqlite_sequence"));
        }
        c.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        try {
            c.exec(QStringLiteral("ROLLBACK"));
        } catch (const DbError&) {
        }
        throw;
    }
    c.exec(QStringLiteral("DETACH DATABASE src"));
    return given;
}

// Holds database `name` exclusively, refusing at once when anyone else has
// it open, and lets it go again.
void sqliteCheckUnused(const ConnectionSettings& s, const QString& name)
{
    Connection c(QStringLiteral("exclusive"));
    openExclusive(c, s, name);
    beginExclusive(c, name);
    c.exec(QStringLiteral("ROLLBACK"));
}

QString sqliteRestore(const ConnectionSettings& s, const QString& name, const QString& file)
{
    const bool created = !QFile::exists(s.physicalName(name));
    if (created)
        server::createDatabase(s, name);
    try {
        return sqliteLoad(s, name, file);
    } catch (...) {
        if (created)
            server::dropDatabase(s, name);
        throw;
    }
}

const char* const kExistsText = "A database with this name already exists: ";

}  // namespace

QStringList tablesOfEveryCompany()
{
    // Every company has held these since the program's first release, so a
    // backup of any release holds them; the log-in and the books read them.
    static const QStringList tables{
        QStringLiteral("Schema_Info"), QStringLiteral("Users"), QStringLiteral("Ac_Mst"), QStringLiteral("Ac_Sub"),
        QStringLiteral("Acc_Setup"), QStringLiteral("Activity_Trn"), QStringLiteral("Address_Mst"),
        QStringLiteral("Bank_Branch"), QStringLiteral("Bank_Mst"), QStringLiteral("Bank_Rec"),
        QStringLiteral("BankRecPay_Trn"), QStringLiteral("Cebp_Nos"), QStringLiteral("CeBp_Trn"),
        QStringLiteral("Class_Mst"), QStringLiteral("Client_Mst"), QStringLiteral("Cls_Stk"), QStringLiteral("Color_Mst"),
        QStringLiteral("Dnm_Trn"), QStringLiteral("Emp_Mst"), QStringLiteral("Form_Mst"), QStringLiteral("Gbl_Sub"),
        QStringLiteral("Gbl_Trn"), QStringLiteral("Hd_Level1"), QStringLiteral("Hd_Level2"), QStringLiteral("Hd_Level3"),
        QStringLiteral("Hd_Levels"), QStringLiteral("Jrnl_Sub"), QStringLiteral("Jrnl_Trn"), QStringLiteral("Login_Trn"),
        QStringLiteral("Mnu_Mst"), QStringLiteral("Qtn_Trn"), QStringLiteral("RecPay_Trn"),
        QStringLiteral("Rm_PrinterSetup"), QStringLiteral("Site_Mst"), QStringLiteral("Trn_Mst"),
        QStringLiteral("Trn_Nos"), QStringLiteral("Trn_Sub")};
    return tables;
}

const QSet<QString>& workedOutTables()
{
    static const QSet<QString> worked = {QStringLiteral("schema_info"), QStringLiteral("trn_daytot"),
                                         QStringLiteral("trn_montot"), QStringLiteral("kovra_lock")};
    return worked;
}

void setNumberTables(Connection& c)
{
    setNumberTables(c, c.backend() == Backend::SQLite ? QStringLiteral("main") : QStringLiteral("public"));
}

QStringList tablesLacking(const QStringList& held)
{
    QStringList lacking;
    for (const QString& table : tablesOfEveryCompany())
        if (!held.contains(table, Qt::CaseInsensitive))
            lacking << table;
    return lacking;
}

QDate serverDate(const ConnectionSettings& s)
{
    if (s.backend == Backend::SQLite)
        return seams::clock().today();
    Connection master(QStringLiteral("date"));
    master.open(s, QStringLiteral("master"));
    return toDate(master.scalar(QStringLiteral("SELECT CURRENT_DATE")));
}

namespace {

// The backup of `name` written whole under a working name of its own beside
// `file`, which the caller then gives its name: two backups to one name at
// once never write one file, and one cut short leaves nothing under a
// backup's name.
QString backupToPart(const ConnectionSettings& s, const QString& name, const QString& file)
{
    s.physicalName(name);  // refuses a bad name before anything is written
    prepareTarget(file);
    QString part;
    {
        QTemporaryFile reserved(file + QStringLiteral(".XXXXXX.part"));
        reserved.setAutoRemove(false);
        if (!reserved.open())
            throw DbError(QStringLiteral("Cannot write %1: %2").arg(file, reserved.errorString()));
        part = reserved.fileName();
    }
    try {
        if (s.backend == Backend::SQLite)
            sqliteBackup(s, name, part);
        else
            pgBackup(s, name, part);
    } catch (...) {
        QFile::remove(part);
        throw;
    }
    // A backup holds the whole books: its owner's alone, whoever wrote it.
    QFile::setPermissions(part, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return part;
}

}  // namespace

void backupDatabase(const ConnectionSettings& s, const QString& name, const QString& file)
{
    // The last of two backups to one name to finish is the file.
    replaceFile(backupToPart(s, name, file), file);
}

QString backupToFreeName(const ConnectionSettings& s, const QString& name, const QString& path)
{
    const QString part = backupToPart(s, name, path);
    const QFileInfo fi(path);
    const QString suffix = fi.suffix().isEmpty() ? QString() : u'.' + fi.suffix();
    for (int n = 1;; ++n) {
        const QString candidate =
            n == 1 ? path : fi.dir().filePath(QStringLiteral("%1_%2%3").arg(fi.completeBaseName()).arg(n).arg(suffix));
        // A link is made only under a name nobody has, so a tool of the
        // same second beside this one keeps its own file.
        if (::link(QFile::encodeName(part).constData(), QFile::encodeName(candidate).constData()) == 0) {
            QFile::remove(part);
            return candidate;
        }
        if (errno != EEXIST) {
            const QString why = QString::fromLocal8Bit(std::strerror(errno));
            QFile::remove(part);
            throw DbError(QStringLiteral("Cannot write %1: %2").arg(candidate, why));
        }
    }
}

QString restoreDatabase(const ConnectionSettings& s, const QString& name, const QString& file)
{
    s.physicalName(name);
    if (!QFileInfo(file).isFile())
        throw DbError(QStringLiteral("The backup file %1 does not exist").arg(file));
    if (s.backend == Backend::SQLite)
        return sqliteRestore(s, name, file);
    return pgRestore(s, name, file);
}

QString companyOfLeftCopy(Connection& master, const QString& physical)
{
    const ConnectionSettings& s = master.settings();
    if (s.backend != Backend::PostgreSQL || !physical.startsWith(s.dbPrefix))
        return {};
    for (const WorkingName& w : kWorkingNames) {
        const QString end = u'~' + QLatin1String(w.name);
        if (!physical.endsWith(end))
            continue;
        const QString code = physical.mid(s.dbPrefix.size(), physical.size() - s.dbPrefix.size() - end.size());
        if (ConnectionSettings::isValidName(code)
            && workingSettings(s, s.physicalName(code)).physicalName(QLatin1String(w.name)) == physical
            && pgLeftByCutRestore(master, physical, w.mark, restore_role::loginOf(s).user))
            return code.toUpper();
    }
    return {};
}

}  // namespace kovra::backup

namespace kovra::backup {

QString restoreAsNewDatabase(const ConnectionSettings& s, const QString& name, const QString& file)
{
    const QString phys = s.physicalName(name);
    if (!QFileInfo(file).isFile())
        throw DbError(QStringLiteral("The backup file %1 does not exist").arg(file));
    if (s.backend == Backend::SQLite) {
        server::createDatabase(s, name);  // refuses an existing file, atomically
        try {
            return sqliteLoad(s, name, file);
        } catch (...) {
            server::dropDatabase(s, name);
            throw;
        }
    }
    Connection master(QStringLiteral("restore"));
    master.open(s, QStringLiteral("master"));
    pgCheckRole(master);
    const CheckedArchive archive = pgCheck(s, file);
    try {
        pgCreateForRestore(master, phys);
    } catch (const DbError& e) {
        if (isDuplicateDatabase(e))
            throw DbError(QLatin1String(kExistsText) + name, e.sqlState());
        pgDropCutCreate(s, phys);
        throw;
    }
    try {
        pgMarkCreated(master, phys, server::DatabaseMark::Program);
        const QString given = pgLoad(s, name, archive);
        server::markDatabase(master, phys);  // as the program made it, whatever the file said of it
        return given;
    } catch (...) {
        pgDropQuietly(master, phys);
        throw;
    }
}

QStringList backupTables(const ConnectionSettings& s, const QString& file)
{
    if (!QFileInfo(file).isFile())
        throw DbError(QStringLiteral("The backup file %1 does not exist").arg(file));
    QStringList tables;
    if (s.backend == Backend::PostgreSQL) {
        // The archive's table of contents: "<id>; <oid> <oid> TABLE <schema> <name> <owner>".
        // Its entries are checked on the way: a file a restore would refuse has no tables to offer.
        static const QRegularExpression entry(QStringLiteral("^\\d+; \\d+ \\d+ TABLE \\S+ (\\S+)"));
        for (const QString& line : pgPlan(s, file, file).load) {
            const auto m = entry.match(line);
            if (m.hasMatch())
                tables << m.captured(1);
        }
        return tables;
    }
    static int serial = 0;
    const QString name = QStringLiteral("backupcheck%1").arg(++serial);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QString error;
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
                while (q.next())
                    tables << q.value(0).toString();
            else
                error = q.lastError().text();
            db.close();
        } else {
            error = db.lastError().text();
        }
        if (!error.isEmpty()) {
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw DbError(QStringLiteral("%1 cannot be read: %2").arg(file, error));
        }
    }
    QSqlDatabase::removeDatabase(name);
    return tables;
}

void dropUnusedDatabase(const ConnectionSettings& s, const QString& name)
{
    const QString phys = s.physicalName(name);
    const QString inUseText = QStringLiteral("The Database %1 is in use by other connections").arg(name);
    if (s.backend == Backend::SQLite) {
        if (!QFile::exists(phys))
            throw DbError(QStringLiteral("Database(") + name + QStringLiteral(") Does not Exist"));
        // Someone opening it between the check and the removal is not
        // caught; the window is the time between two file calls.
        sqliteCheckUnused(s, name);
        server::dropDatabase(s, name);
        return;
    }
    Connection master(QStringLiteral("drop"));
    master.open(s, QStringLiteral("master"));
    if (!pgExists(master, phys))
        throw DbError(QStringLiteral("Database(") + name + QStringLiteral(") Does not Exist"));
    try {
        // Without FORCE the server itself refuses a database in use.
        master.exec(QStringLiteral("DROP DATABASE %1").arg(quotedIdentifier(phys)));
    } catch (const DbError& e) {
        if (isInUseError(e))
            throw DatabaseInUse(inUseText);
        throw;
    }
}

void refuseInUse(const ConnectionSettings& s, const QString& name, Connection* own)
{
    const QString phys = s.physicalName(name);
    const bool ownIn = own && own->isOpen() && own->backend() == s.backend
                       && own->database().compare(QLatin1String("master"), Qt::CaseInsensitive) != 0
                       && own->settings().physicalName(own->database()) == phys;
    const QString inUseText = QStringLiteral("The Database %1 is in use by other connections").arg(name);
    if (s.backend == Backend::SQLite) {
        if (!ownIn) {
            sqliteCheckUnused(s, name);
            return;
        }
        // Every connection to the file holds its share of it while open, the
        // own one too: it alone asks for the whole file, and gives it back.
        if (own->inTransaction())
            throw DatabaseInUse(inUseText);
        own->exec(QStringLiteral("PRAGMA busy_timeout=0"));
        own->exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
        bool alone = true;
        std::optional<DbError> failed;
        try {
            own->exec(QStringLiteral("BEGIN EXCLUSIVE"));
            own->exec(QStringLiteral("ROLLBACK"));
        } catch (const DbError& e) {
            alone = false;
            if (e.sqlState() != u"5" && e.sqlState() != u"6")
                failed = e;
        }
        // Back to sharing: the lock on the whole file goes at the next read.
        own->exec(QStringLiteral("PRAGMA locking_mode=NORMAL"));
        own->scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
        own->exec(QStringLiteral("PRAGMA busy_timeout=%1").arg(qint64(std::max(1, own->settings().answerWait)) * 1000));
        if (failed)
            throw *failed;
        if (!alone)
            throw DatabaseInUse(inUseText);
        return;
    }
    const qint64 ownPid = ownIn ? own->scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong() : 0;
    Connection master(QStringLiteral("inuse"));
    master.open(s, QStringLiteral("master"));
    if (pgInUse(master, phys, ownPid))
        throw DatabaseInUse(inUseText);
}

void clearLeftRestoreFolders(const ConnectionSettings& s, const QString& heldHere)
{
    if (s.backend != Backend::SQLite)
        return;
    // Listed before the holds are asked: a restore that takes its hold after
    // the question makes its folder after the list, so it is never listed.
    const QFileInfoList folders = QDir(s.dataFolder).entryInfoList({restoreFolderPrefix(QStringLiteral("*")) + u'*'},
                                                                   QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& left : folders) {
        const QString code = left.fileName().section(u'.', 1, 1);
        if (!ConnectionSettings::isValidName(code) || !left.fileName().startsWith(restoreFolderPrefix(code)))
            continue;
        if (code.compare(heldHere, Qt::CaseInsensitive) != 0) {
            try {
                CompanyHold::refuseIfHeld(s, code);
            } catch (const DbError&) {
                continue;  // held (its restore may be running), or not known: it stays
            }
        }
        QDir(left.filePath()).removeRecursively();
    }
}

void checkStatements(bool on)
{
    statementsChecked() = on;
}

}  // namespace kovra::backup
