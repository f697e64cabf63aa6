#include "Database.h"
#include "AnswerWaitNote.h"
#include "ClerkStep.h"
#include "ColumnWidths.h"
#include "FigureCap.h"
#include "LibpqConnection.h"
#include "LongRead.h"
#include "OtherWorkstation.h"
#include "OwedAnswers.h"
#include "OwnSessions.h"
#include "PgDriver.h"
#include "RegSettings.h"
#include "Seams.h"
#include "ShownWatch.h"

#include <utility>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <QUuid>
#include <QElapsedTimer>
#include <sys/socket.h>
#include <algorithm>
#include <map>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <poll.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kovra {

namespace {

QString backendName(Backend b) { return b == Backend::PostgreSQL ? QStringLiteral("postgres") : QStringLiteral("sqlite"); }

const QString BusyText = QStringLiteral(
    "Another workstation kept the company's data busy for too long, so nothing of this was saved. "
    "Try again in a moment.");

const QString WriteConflictText = QStringLiteral(
    "Another workstation was changing the same records at the same moment, so nothing of this was stored. "
    "Try again.");

DbError errorFrom(const QSqlError& e, const QString& sql = {})
{
    QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    if (!sql.isEmpty())
        text += QStringLiteral(" [") + sql.simplified().left(200) + u']';
    // A refused login is SQLSTATE class 28 (invalid authorization, invalid
    // password). The driver reports no SQLSTATE for a connection that fails
    // while it is being opened; only then is libpq's own text looked at.
    QString state = e.nativeErrorCode();
    // SQLite's "integer overflow" is PostgreSQL's 22003 ("bigint out of range").
    if (e.databaseText().contains(QLatin1String("integer overflow")))
        state = QLatin1String(NumberOutOfRangeState);
    // A deadlock or serialization failure rolled the whole transaction back:
    // the clerk is told so in plain words (a save runs again first where it can).
    if (state == u"40P01" || state == u"40001")
        text = WriteConflictText;
    // SQLite gave up waiting for another writer (SQLITE_BUSY): said as the
    // program says it, not as the library's words and the statement.
    // PostgreSQL's lock wait (lock_timeout, sessionOptions) ended the same way.
    if (e.databaseText().contains(QLatin1String("database is locked")) || state == u"55P03")
        text = BusyText;
    bool login = state.startsWith(QLatin1String("28"));
    if (state.isEmpty() && e.type() == QSqlError::ConnectionError) {
        const QString low = e.text().toLower();
        login = low.contains(QLatin1String("password authentication failed"))
                || low.contains(QLatin1String("no password supplied"));
    }
    return DbError(text, state, login);
}

// What the clerk is told when the connection to the server fails. The
// driver's own text and the statement would tell a clerk nothing.
const QString NotConnectedText = QStringLiteral("Not connected to the database");
const QString ServerDownText = QStringLiteral(
    "The database server does not answer, so this could not be done and nothing was saved. "
    "Try again when the server is running again.");
const QString LostText = QStringLiteral(
    "The connection to the database server was lost, so nothing was saved. "
    "Try again: the program connects again by itself.");
const QString LostChangeText = QStringLiteral(
    "The connection to the database server was lost while a change was being stored; it may or may not "
    "have been stored. Look before making the change again.");
// A save (or delete) cut off at its commit: what is known of it at each step,
// in the clerk's words, naming the document when the save named it.
enum class CutCommit {
    ServerDown,
    NotStored,
    EarlierStored,
    EarlierNotStored,
    StillFinishing,
    NotKnownYet,
    EndedStored,     // asked again after the program that waited for the answer was ended
    EndedNotStored,
};

// How an earlier save was cut off, as the answer about it tells it.
QString cutWhen(CutCommit at)
{
    return at == CutCommit::EndedStored || at == CutCommit::EndedNotStored
               ? QStringLiteral("still waiting for the database server's answer when the program was ended")
               : QStringLiteral("cut off when the connection to the database server was lost");
}

QString cutCommitText(CutCommit at, const WriteName& name)
{
    if (name.what.isEmpty()) {
        switch (at) {
        case CutCommit::ServerDown:
            return QStringLiteral(
                "The connection to the database server was lost as the save was being completed, and the server "
                "does not answer, so whether it was saved is not known yet. Do not save it again now: once the "
                "server is running, your next step tells you whether it was saved.");
        case CutCommit::NotStored:
            return QStringLiteral("The connection to the database server was lost as the save was being completed. "
                                  "The connection is back; nothing was saved. Save again.");
        case CutCommit::EarlierStored:
        case CutCommit::EndedStored:
            return QStringLiteral("The save that was cut off when the connection to the database server was lost "
                                  "did go through: it is saved. Do not save it again.");
        case CutCommit::EarlierNotStored:
        case CutCommit::EndedNotStored:
            return QStringLiteral("The save that was cut off when the connection to the database server was lost "
                                  "did not go through: nothing of it was saved. Save it again.");
        case CutCommit::StillFinishing:
        case CutCommit::NotKnownYet:
            break;
        }
        return QStringLiteral("The save that was cut off when the connection to the database server was lost is "
                              "still being finished by the server, so whether it was saved is not known yet. Do not "
                              "save it again now: your next step tells you whether it was saved.");
    }
    const QString& what = name.what;
    const QString done = name.deletes ? QStringLiteral("deleted") : QStringLiteral("saved");
    const QString again = name.deletes ? QStringLiteral("Delete it again") : QStringLiteral("Save it again");
    const QString verb = name.deletes ? QStringLiteral("delete") : QStringLiteral("save");
    switch (at) {
    case CutCommit::ServerDown:
        return QStringLiteral("The connection to the database server was lost as %1 was being %2, and the server "
                              "does not answer, so whether %1 was %2 is not known yet. Do not %3 it again now: once "
                              "the server is running, your next step tells you whether it was %2.")
            .arg(what, done, verb);
    case CutCommit::NotStored:
        return QStringLiteral("The connection to the database server was lost as %1 was being %2. The connection is "
                              "back; %1 was not %2. %3.")
            .arg(what, done, again);
    case CutCommit::EarlierStored:
    case CutCommit::EndedStored:
        return QStringLiteral("%1 was %2: the %3 %4 did go through. Do not %3 it again.")
            .arg(what, done, verb, cutWhen(at));
    case CutCommit::EarlierNotStored:
    case CutCommit::EndedNotStored:
        return QStringLiteral("%1 was not %2: the %3 %4 did not go through. %5.")
            .arg(what, done, verb, cutWhen(at), again);
    case CutCommit::NotKnownYet:
        return QStringLiteral("Whether %1 was %2 is not known yet: the database server has not answered since the %3 "
                              "was cut off. Do not %3 it again now: you are told whether it was %2 as soon as the "
                              "server answers.")
            .arg(what, done, verb);
    case CutCommit::StillFinishing:
        break;
    }
    return QStringLiteral("The %1 of %2 that was cut off when the connection to the database server was lost is still "
                          "being finished by the server, so whether %2 was %3 is not known yet. Do not %1 it again "
                          "now: you are told whether it was %3 as soon as the server has finished it.")
        .arg(verb, what, done);
}

// Statements that change nothing, so that one the server dropped may be sent
// again on a new connection.
bool repeatable(const QString& sql)
{
    const QString head = sql.trimmed().left(6).toUpper();
    return head.startsWith(QLatin1String("BEGIN")) || head == u"SELECT";
}

// A row change (not a table's making or any other long work), which sent on
// its own is a save of one statement.
bool rowChange(const QString& sql)
{
    const QString head = sql.trimmed().left(6).toUpper();
    return head == u"UPDATE" || head == u"INSERT" || head == u"DELETE";
}

}  // namespace

bool isWriteConflict(const DbError& e) { return e.sqlState() == u"40P01" || e.sqlState() == u"40001"; }

// A stable 63-bit key for a lock name (FNV-1a), the same in every process.
qint64 lockKey(const QString& name)
{
    quint64 h = 1469598103934665603ULL;
    for (QChar c : name.toLower()) {
        h ^= c.unicode();
        h *= 1099511628211ULL;
    }
    return qint64(h >> 1);
}

// ---------------- settings ----------------

ConnectionSettings ConnectionSettings::load()
{
    ConnectionSettings s;
    QSettings ini(seams::paths().settingsFile(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Connection"));
    s.backend = ini.value(QStringLiteral("Backend"), QStringLiteral("sqlite")).toString().toLower() == u"postgres"
                    ? Backend::PostgreSQL : Backend::SQLite;
    s.dataFolder = ini.value(QStringLiteral("DataFolder"), seams::paths().dataFolder()).toString();
    s.host = ini.value(QStringLiteral("Host"), QStringLiteral("localhost")).toString();
    s.port = ini.value(QStringLiteral("Port"), 5432).toInt();
    s.user = ini.value(QStringLiteral("User"), QStringLiteral("sa")).toString();
    // No password of the program's own: without the setting none is sent, and
    // the server's password file, peer or trust authentication decide.
    s.password = ini.value(QStringLiteral("Password")).toString();
    s.readerUser = ini.value(QStringLiteral("ReaderUser"), s.readerUser).toString();
    s.readerPassword = ini.value(QStringLiteral("ReaderPassword")).toString();
    s.restoreRole = ini.value(QStringLiteral("RestoreRole"), s.restoreRole).toString();
    s.restorePassword = ini.value(QStringLiteral("RestorePassword")).toString();
    s.showTimeLimit = std::max(1, ini.value(QStringLiteral("ShowTimeLimit"), s.showTimeLimit).toInt());
    s.answerWait = std::max(1, ini.value(QStringLiteral("AnswerWait"), s.answerWait).toInt());
    s.maintenanceDb = ini.value(QStringLiteral("MaintenanceDatabase"), QStringLiteral("postgres")).toString();
    s.dbPrefix = ini.value(QStringLiteral("DatabasePrefix")).toString();
    ini.endGroup();

    auto env = [](const char* n) { return qEnvironmentVariable(n); };
    if (!env("KOVRA_BACKEND").isEmpty())
        s.backend = env("KOVRA_BACKEND").toLower() == u"postgres" ? Backend::PostgreSQL : Backend::SQLite;
    if (!env("KOVRA_PG_HOST").isEmpty())
        s.host = env("KOVRA_PG_HOST");
    if (!env("KOVRA_PG_PORT").isEmpty())
        s.port = env("KOVRA_PG_PORT").toInt();
    if (!env("KOVRA_PG_USER").isEmpty())
        s.user = env("KOVRA_PG_USER");
    if (!env("KOVRA_DB_PREFIX").isEmpty())
        s.dbPrefix = env("KOVRA_DB_PREFIX");
    return s;
}

void ConnectionSettings::save() const
{
    QSettings ini(seams::paths().settingsFile(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Connection"));
    ini.setValue(QStringLiteral("Backend"), backendName(backend));
    ini.setValue(QStringLiteral("DataFolder"), dataFolder);
    ini.setValue(QStringLiteral("Host"), host);
    ini.setValue(QStringLiteral("Port"), port);
    ini.setValue(QStringLiteral("User"), user);
    ini.setValue(QStringLiteral("Password"), password);
    ini.setValue(QStringLiteral("MaintenanceDatabase"), maintenanceDb);
    ini.setValue(QStringLiteral("DatabasePrefix"), dbPrefix);
    ini.endGroup();
    ini.sync();
    RegSettings::keepPrivate();
}

bool ConnectionSettings::isValidName(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_-]{1,40}$"));
    return re.match(name).hasMatch();
}

QString ConnectionSettings::physicalName(const QString& logical) const
{
    if (!isValidName(logical))
        throw DbError(QStringLiteral("Invalid database name: ") + logical);
    if (backend == Backend::SQLite)
        return QDir(dataFolder).filePath(logical.toUpper() + QStringLiteral(".db"));
    return dbPrefix + logical.toLower();
}

// ---------------- dialect ----------------

QString Dialect::likeNoCase(const QString& column) const
{
    if (b_ == Backend::PostgreSQL)
        return column + QStringLiteral(" ILIKE ? ESCAPE '\\'");
    return column + QStringLiteral(" LIKE ? ESCAPE '\\'");  // SQLite's LIKE ignores letter case
}

QString Dialect::escapeLike(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            out += u'\\';
        out += c;
    }
    return out;
}

QString Dialect::equalsNoCase(const QString& column) const
{
    return QStringLiteral("lower(") + column + QStringLiteral(") = lower(?)");
}

QString Dialect::dateDmy(const QString& column) const
{
    if (b_ == Backend::PostgreSQL)
        return QStringLiteral("to_char(") + column + QStringLiteral(", 'DD/MM/YYYY')");
    return QStringLiteral("strftime('%d/%m/%Y', ") + column + u')';
}

// ---------------- connection ----------------

Connection::Connection(const QString& purpose)
{
    static std::atomic<int> counter{0};
    name_ = QStringLiteral("kovra_%1_%2").arg(purpose).arg(++counter);
}

Connection::~Connection()
{
    close();
}

QSqlDatabase Connection::handle() const
{
    return QSqlDatabase::database(name_, false);
}

PGconn* libpqConnection(const QSqlDatabase& db)
{
    const auto* driver = db.isValid() ? dynamic_cast<const PgDriver*>(db.driver()) : nullptr;
    return driver ? driver->connection() : nullptr;
}

bool Connection::isOpen() const
{
    return inUse_ && QSqlDatabase::contains(name_);
}

bool Connection::handleOpen() const
{
    return QSqlDatabase::contains(name_) && handle().isOpen();
}

namespace {

// PostgreSQL's settings for every session of the program, as the
// connection request's "options" (each "-c name=value").
QString sessionOptions(int answerWaitSeconds)
{
    // A lock another session holds (a workstation whose line went silent in
    // the middle of its save holds the company's numbers until the server
    // ends it) is given up by the server itself a moment before the
    // program's own wait ends, so the clerk is told the truth: another
    // workstation kept the data busy, not that the server did not answer.
    const qint64 lockWaitMs = std::max<qint64>(500, qint64(std::max(1, answerWaitSeconds)) * 1000 - 1000);
    return QStringLiteral("-c lock_timeout=%1").arg(lockWaitMs)
           + QStringLiteral(" -c client_min_messages=warning"
                          // The books' reads are short: compiling them costs more than it saves.
                          " -c jit=off"
                          // A year's register sorts a hundred thousand bills: in the server's
                          // 4 MB such a sort went to disk in pieces and took twice as long.
                          " -c work_mem=32MB"
                          // A transaction whose client went away without a word (its commit
                          // lost on the way) ends by itself, so a save in doubt is answered.
                          " -c idle_in_transaction_session_timeout=60000"
                          // A workstation whose line died without a word holds no lock (a
                          // restore's hold of a company, say) for the hours the system's
                          // keepalive takes: the server asks after 30 s and gives up a
                          // minute after the line died.
                          " -c tcp_keepalives_idle=30 -c tcp_keepalives_interval=10 -c tcp_keepalives_count=3"
                          // Dates come back as the program reads them, whatever the server's default.
                          " -c DateStyle=ISO -c bytea_output=hex");
}

// A statement the server left unanswered for the whole wait (or a
// connection it never finished opening): its line was cut. Never sent
// again on a new connection.
class NoAnswer : public DbError {
public:
    explicit NoAnswer(const QString& text) : DbError(text) {}
};

// The clerk's steps so far (newClerkStep).
std::atomic<quint64> clerkStep{1};

// For each open connection, the clerk's step in which the server left it
// unanswered (none: not there). Only the connection's own thread touches
// its entry; the lock keeps the map itself whole.
std::mutex silentStepsLock;
std::map<const Connection*, quint64> silentSteps;

void markSilent(const Connection* c, quint64 step)
{
    const std::lock_guard hold(silentStepsLock);
    if (step == 0)
        silentSteps.erase(c);
    else
        silentSteps[c] = step;
}

quint64 silentStep(const Connection* c)
{
    const std::lock_guard hold(silentStepsLock);
    const auto it = silentSteps.find(c);
    return it == silentSteps.end() ? 0 : it->second;
}

// On the windows' thread a step ends when its event loop waits for the
// clerk's next key or click; watched from the first silence on.
void watchClerkSteps()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return;
    static bool watching = false;
    if (std::exchange(watching, true))
        return;
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance(app->thread()))
        QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, d, [] { newClerkStep(); });
}

}  // namespace

void newClerkStep()
{
    ++clerkStep;
}

bool unanswered(const DbError& e)
{
    return dynamic_cast<const NoAnswer*>(&e) != nullptr;
}

bool cutByWait(const Connection& c)
{
    return silentStep(&c) != 0;
}

void Connection::open(const ConnectionSettings& s, const QString& database)
{
    close();
    settings_ = s;
    database_ = database;
    depth_ = 0;
    lockTableSeen_ = false;
    longWork_ = false;
    doomed_ = false;
    markSilent(this, 0);
    unsettled_.clear();
    QSqlDatabase db;
    if (s.backend == Backend::SQLite) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        if (database.compare(QLatin1String("master"), Qt::CaseInsensitive) == 0) {
            db.setDatabaseName(QStringLiteral(":memory:"));
        } else {
            QString file = s.physicalName(database);
            if (!QFile::exists(file)) {
                QSqlDatabase::removeDatabase(name_);
                throw DbError(QStringLiteral("Database does not exist: ") + database);
            }
            db.setDatabaseName(file);
        }
        // A save waits for another workstation's for as long as for a server's answer.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(qint64(std::max(1, s.answerWait)) * 1000)
                             + (s.readOnly ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString())
                             + (s.uriFileNames ? QStringLiteral(";QSQLITE_OPEN_URI") : QString()));
    } else {
        PgDriver::registerOnce();
        db = QSqlDatabase::addDatabase(PgDriver::Name, name_);
    }
    try {
        if (s.backend == Backend::PostgreSQL)
            static_cast<PgDriver*>(db.driver())->adopt(connectWithinWait());
        else if (!db.open())
            throw errorFrom(db.lastError());
    } catch (const DbError&) {
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
        throw;
    }
    inUse_ = true;
    try {
        prepareSession();
    } catch (const DbError&) {
        close();
        throw;
    }
    if (silentStep(this) != 0) {
        // The server went silent at the session's own first reads: the
        // opening failed, in the words of a server that did not answer.
        close();
        throw NoAnswer(noAnswerText({}));
    }
}

void Connection::prepareSession()
{
    if (settings_.backend == Backend::SQLite) {
        // WAL lets readers go on beside one writer; FULL makes every commit durable.
        // Recursive triggers make a REPLACE fire the delete trigger of the row it
        // replaces, so the ledger day totals lose the old row's figures.
        // The map and the large page cache wait for long work (prepareLongWork).
        execScript(QStringLiteral("PRAGMA journal_mode=WAL;\nPRAGMA synchronous=FULL;\nPRAGMA recursive_triggers=ON;\n"));
    } else {
        // PostgreSQL's session settings came with the connection (sessionOptions).
        own_sessions::noteAndEndLeftBehind(*this);
    }
}

void Connection::prepareLongWork()
{
    if (longWork_ || settings_.backend != Backend::SQLite)
        return;
    // A year's registers read hundreds of thousands of lines: read through a
    // map of the file they cost no system call a page, and a page cache of
    // 64 MiB keeps what a long read or a work table's fill touches instead
    // of reading and writing it again. (All connections to a company's file
    // run on one computer, as the write-ahead log requires, so the map is safe.)
    execScript(QStringLiteral("PRAGMA mmap_size=1073741824;\nPRAGMA cache_size=-65536;\n"));
    longWork_ = true;
}

void Connection::close()
{
    inUse_ = false;
    markSilent(this, 0);
    unsettled_.clear();
    if (!QSqlDatabase::contains(name_))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(name_);
    depth_ = 0;
}

// A server that stopped (or restarted) while this connection sat idle has
// closed it, perhaps with a last message; the socket then reads as ready
// though nothing was asked. Found here, the statement about to run goes to a
// new connection instead of failing on the dead one.
bool Connection::droppedWhileIdle()
{
    if (settings_.backend != Backend::PostgreSQL)
        return false;
    PGconn* pg = libpqConnection(handle());
    if (!pg || PQstatus(pg) != CONNECTION_OK)
        return true;
    pollfd ready{PQsocket(pg), POLLIN, 0};
    if (poll(&ready, 1, 0) <= 0)
        return false;
    return PQconsumeInput(pg) == 0 || PQstatus(pg) != CONNECTION_OK;
}

// PostgreSQL: a new connection to the settings' server and database, its
// request made without blocking and polled against the answer wait, with the
// note shown after a moment as for a statement. Nothing is sent on it but the
// request: the session's settings travel in it (sessionOptions). A line that
// goes dead ends the connection instead of leaving a statement waiting for
// good: the keepalives find a silent peer (after 10 s, then every 5 s, gone
// after 3 unanswered), and data the server never acknowledges ends it after
// 30 s. A line that stays open and silent (a relay or a switch that swallows
// the answer) is left to the program's own wait. Throws DbError in the
// server's words when it refuses, NoAnswer when it stays silent past the wait.
PGconn* Connection::connectWithinWait()
{
    const ConnectionSettings& s = settings_;
    const bool master = database_.compare(QLatin1String("master"), Qt::CaseInsensitive) == 0;
    const QByteArray host = s.host.toUtf8(), port = QByteArray::number(s.port), user = s.user.toUtf8(),
                     password = s.password.toUtf8(),
                     dbname = (master ? s.maintenanceDb : s.physicalName(database_)).toUtf8(),
                     options = sessionOptions(s.answerWait).toUtf8();
    std::vector<const char*> keys, values;
    const auto add = [&](const char* key, const char* value) {
        if (value && *value) {
            keys.push_back(key);
            values.push_back(value);
        }
    };
    add("host", host.constData());
    add("port", port.constData());
    add("user", user.constData());
    add("password", password.constData());  // none: the server's password file, peer or trust decide
    add("dbname", dbname.constData());
    add("client_encoding", "UTF8");
    add("keepalives", "1");
    add("keepalives_idle", "10");
    add("keepalives_interval", "5");
    add("keepalives_count", "3");
    add("tcp_user_timeout", "30000");
    add("options", options.constData());
    keys.push_back(nullptr);
    values.push_back(nullptr);
    PGconn* pg = PQconnectStartParams(keys.data(), values.data(), 0);
    if (!pg)
        throw DbError(QStringLiteral("Out of memory while connecting to the database server"));
    PostgresPollingStatusType polled = PQstatus(pg) == CONNECTION_BAD ? PGRES_POLLING_FAILED : PGRES_POLLING_WRITING;
    const auto over = [&polled] { return polled == PGRES_POLLING_OK || polled == PGRES_POLLING_FAILED; };
    const bool answered = over() || awaitAnswer(-1, [&](int ms) {
        pollfd ready{PQsocket(pg), short(polled == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
        if (::poll(&ready, 1, ms) == 0)
            return false;
        polled = PQconnectPoll(pg);
        return over();
    });
    if (!answered) {
        PQfinish(pg);
        throw NoAnswer(noAnswerText({}));
    }
    if (PQstatus(pg) != CONNECTION_OK) {
        const QString text = QString::fromUtf8(PQerrorMessage(pg)).trimmed();
        PQfinish(pg);
        const QString low = text.toLower();
        throw DbError(text, {},
                      low.contains(QLatin1String("password authentication failed"))
                          || low.contains(QLatin1String("no password supplied")));
    }
    return pg;
}

// Opens the dropped connection again with its settings and login; false
// while the server does not answer (silentOpening_ tells whether it stayed
// silent past the wait or refused).
bool Connection::reconnect()
{
    QSqlDatabase db = handle();
    silentOpening_ = false;
    if (settings_.backend == Backend::PostgreSQL) {
        auto* driver = static_cast<PgDriver*>(db.driver());
        driver->adopt(nullptr);
        try {
            driver->adopt(connectWithinWait());
        } catch (const NoAnswer&) {
            silentOpening_ = true;
            markSilent(this, clerkStep);
            watchClerkSteps();
            return false;
        } catch (const DbError&) {
            return false;
        }
    } else {
        db.close();
        if (!db.open())
            return false;
    }
    markSilent(this, 0);
    try {
        prepareSession();
    } catch (const DbError&) {
        db.close();
        silentOpening_ = silentStep(this) != 0;
        return false;
    }
    if (silentStep(this) != 0) {
        // Cut at the session's own first reads: as silent as at the request.
        silentOpening_ = true;
        return false;
    }
    endCutSession();
    return true;
}

// The session of a line the program cut, if the server still keeps it,
// ended, so its transaction's locks do not hold the next save up. Known by
// its process number and by having begun before the cut: a number the
// server has handed to a new session since is left alone.
void Connection::endCutSession()
{
    const int pid = std::exchange(cutSession_, 0);
    if (pid == 0 || settings_.backend != Backend::PostgreSQL)
        return;
    try {
        exec(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE pid = ? "
                            "AND usename = current_user AND backend_start < now() - make_interval(secs => ?)"),
             {pid, double(sinceCut_.elapsed()) / 1000.0});
    } catch (const DbError&) {
        // Then its idle timeout ends it.
    }
}

namespace {
// The statement runStatement is about to send, for the words of a server
// that left its connection unanswered earlier in the step.
thread_local const QString* statementAbout = nullptr;
}  // namespace

void Connection::ensureConnected()
{
    if (!isOpen())
        throw DbError(NotConnectedText);
    if (depth_ > 0) {
        if (!handleOpen())
            throw DbError(LostText);  // the transaction went with the connection
        return;
    }
    if (handleOpen() && !droppedWhileIdle())
        return;
    // Left unanswered in this step already: told at once, not waited for again.
    if (silentStep(this) == clerkStep)
        throw NoAnswer(noAnswerText(statementAbout ? *statementAbout : QString()));
    if (!reconnect()) {
        // The server out of reach while an earlier save's answer is owed:
        // the clerk hears that its answer is not known yet, as every window
        // that carries its document's token says, not only that this step
        // stored nothing.
        tellStrayInDoubt();
        if (silentOpening_)
            throw NoAnswer(noAnswerText(statementAbout ? *statementAbout : QString()));
        throw DbError(ServerDownText);
    }
}

namespace {
const QString TokenInsert = QStringLiteral(
    "INSERT INTO Save_Token (St_Token, St_What, St_Host, St_Time) VALUES (?, ?, ?, ?) ON CONFLICT (St_Token) DO NOTHING");
}

// Inside the save's own transaction, just before its commit: the token's row.
// A token stored already means this document was saved before (an earlier
// save whose answer was lost): nothing more is stored.
void Connection::storeToken(const QString& token)
{
    const qint64 rows = affected(TokenInsert, {token, writeName_.what.left(100), seams::workstation().computerName(),
                                               dbDateTime(QDateTime::currentDateTime())});
    if (rows == 1)
        return;
    const QString what = scalar(QStringLiteral("SELECT St_What FROM Save_Token WHERE St_Token = ?"), {token}).toString();
    savedToken_ = token;
    savedName_ = what.isEmpty() ? writeName_.what : what;
    foundEarlier_ = token;
    throw DbError(cutCommitText(CutCommit::EarlierStored, WriteName{savedName_, false}));
}

// Whether a save carrying `token` is stored, asked by trying to store the
// token's row and taking it back: a stored row refuses it (saved); the row of
// a save still being finished makes the try wait for that save to end, for
// up to two seconds (unknown); a row that is not there and that no other
// session holds means the save is gone (not saved). Answered from the
// token's row alone: after a server's crash it hands out again the
// transaction numbers it never logged, so those cannot tell.
SaveOutcome Connection::tokenOutcome(const QString& token)
{
    WriteTransaction tx(*this);  // joins the caller's or begins one; nothing of it is kept
    exec(QStringLiteral("SAVEPOINT token_probe"));
    SaveOutcome outcome = SaveOutcome::Unknown;
    try {
        if (settings_.backend == Backend::PostgreSQL)
            exec(QStringLiteral("SET LOCAL lock_timeout = '2s'"));
        outcome = affected(TokenInsert, {token, QString(), QString(), QVariant()}) == 0 ? SaveOutcome::Saved
                                                                                          : SaveOutcome::NotSaved;
    } catch (const DbError& e) {
        if (!handleOpen() || e.sqlState() != u"55P03")  // 55P03: the lock wait timed out
            throw;
    }
    exec(QStringLiteral("ROLLBACK TO SAVEPOINT token_probe"));
    exec(QStringLiteral("RELEASE SAVEPOINT token_probe"));
    if (!tx.outermost())
        tx.commit();
    return outcome;
}

// COMMIT was sent and the connection dropped before the answer came: the
// save may be stored or not. The server is asked on a new connection; a
// stored save goes on as saved. Otherwise the answer waits for the screen
// that carried the token (askSave), or for the next save on this connection.
void Connection::settleCutCommit(const QString& token, const WriteName& name)
{
    const bool carried = token == carried_;
    SaveOutcome outcome = SaveOutcome::Unknown;
    bool back = reconnect();
    if (back) {
        try {
            outcome = tokenOutcome(token);
        } catch (const DbError& e) {
            // The new line left unanswered at the question itself: the
            // server does not answer, which is not a save still finishing.
            if (unanswered(e))
                back = false;
        }
    }
    if (outcome != SaveOutcome::Unknown && carried && !carriedKind_.isEmpty())
        owed_answers::forget(*this, token);
    switch (outcome) {
    case SaveOutcome::Saved:
        if (carried) {
            savedToken_ = token;
            savedName_ = name.what;
        }
        return;
    case SaveOutcome::NotSaved:
        if (carried)
            toldNotSaved_.insert(token, name.what);
        throw DbError(cutCommitText(CutCommit::NotStored, name));
    default:
        // The question was kept on this workstation before the COMMIT went
        // (WriteTransaction::commit): it outlives the window and the
        // program, and the window's kind asks it again.
        unsettled_.insert(token, Unsettled{name, carried});
        throw DbError(cutCommitText(back ? CutCommit::StillFinishing : CutCommit::ServerDown, name));
    }
}

SaveAnswer Connection::askSave(const QString& token)
{
    const auto it = unsettled_.constFind(token);
    if (it == unsettled_.constEnd())
        return {};
    const WriteName name = it->name;
    const bool ended = it->ended;
    SaveOutcome outcome = SaveOutcome::Unknown;
    if (depth_ == 0) {
        try {
            ensureConnected();
            outcome = tokenOutcome(token);
        } catch (const DbError&) {
        }
    }
    if (outcome == SaveOutcome::Unknown)
        return {outcome, cutCommitText(CutCommit::NotKnownYet, name)};
    unsettled_.remove(token);
    owed_answers::forget(*this, token);
    if (outcome == SaveOutcome::Saved) {
        savedToken_ = token;
        savedName_ = name.what;
        return {outcome, cutCommitText(ended ? CutCommit::EndedStored : CutCommit::EarlierStored, name)};
    }
    toldNotSaved_.insert(token, name.what);
    return {outcome, cutCommitText(ended ? CutCommit::EndedNotStored : CutCommit::EarlierNotStored, name)};
}

void Connection::tellStrayInDoubt() const
{
    for (const Unsettled& u : unsettled_)
        if (!u.carried)
            throw DbError(cutCommitText(CutCommit::NotKnownYet, u.name));
}

bool Connection::writeInDoubt() const
{
    return std::any_of(unsettled_.cbegin(), unsettled_.cend(), [](const Unsettled& u) { return !u.carried; });
}

SaveAnswer Connection::askOwed(const QString& token, const WriteName& name)
{
    if (!unsettled_.contains(token))
        unsettled_.insert(token, Unsettled{name, true, !owed_answers::keptThisRun(token)});
    return askSave(token);
}

QString Connection::takeSavedAsText(const QString& token)
{
    if (!tokenSaved(token) || !toldNotSaved_.contains(token))
        return {};
    const QString told = toldNotSaved_.take(token);
    if (told == savedName_ || savedName_.isEmpty())
        return {};
    return QStringLiteral("Saved as %1, not as %2: %2 was taken meanwhile.").arg(savedName_, told);
}

// A save whose commit was cut off and whose token no screen carries is
// answered at the next save on this connection, which stops there: that save
// is most likely the clerk trying the same document again.
void Connection::settleStrayAnswers()
{
    for (auto it = unsettled_.begin(); it != unsettled_.end(); ++it) {
        if (it->carried)
            continue;
        const WriteName name = it->name;
        const SaveOutcome outcome = tokenOutcome(it.key());
        if (outcome == SaveOutcome::Unknown)
            throw DbError(cutCommitText(CutCommit::NotKnownYet, name));
        unsettled_.erase(it);
        throw DbError(cutCommitText(outcome == SaveOutcome::Saved ? CutCommit::EarlierStored : CutCommit::EarlierNotStored,
                                    name));
    }
}

void Connection::carryToken(const QString& token, const QString& kind)
{
    carried_ = token;
    carriedKind_ = kind;
}

void Connection::dropToken()
{
    carried_.clear();
    carriedKind_.clear();
}

void Connection::nameWrite(const QString& what, bool deletes)
{
    if (depth_ == 0 || !writeName_.what.isEmpty())
        return;
    writeName_ = WriteName{what, deletes};
    settleStrayAnswers();
}

QVariant Connection::bindable(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return v;
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>().toDb();
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (v.metaType().id() == QMetaType::QDateTime)
        return dbDateTime(v.toDateTime());
    return v;
}

namespace {

// The rows of a statement that ran, stepped through the statement itself. A
// step that fails after the first (a sum that overflows in a later group, a
// damaged page, an interruption) throws DbError instead of passing for the
// end of the rows: SQLite reports such errors only at the step, where
// PostgreSQL has already refused the whole statement.
class CheckedRows : public QSqlResult {
public:
    CheckedRows(QSqlQuery q, const QString& sql) : QSqlResult(q.driver()), q_(std::move(q)), sql_(sql)
    {
        setQuery(q_.lastQuery());
        setSelect(q_.isSelect());
        setForwardOnly(q_.isForwardOnly());
        setActive(q_.isActive());
        setAt(QSql::BeforeFirstRow);
    }
    QVariant handle() const override { return q_.result() ? q_.result()->handle() : QVariant(); }

protected:
    QVariant data(int i) override { return q_.value(i); }
    bool isNull(int i) override { return q_.isNull(i); }
    bool reset(const QString& sql) override
    {
        sql_ = sql;
        const bool ok = q_.exec(sql);
        setLastError(q_.lastError());
        setSelect(q_.isSelect());
        setActive(q_.isActive());
        setAt(QSql::BeforeFirstRow);
        return ok;
    }
    bool fetch(int i) override { return moved(q_.seek(i)); }
    bool fetchFirst() override { return moved(q_.first()); }
    bool fetchNext() override { return moved(q_.next()); }
    bool fetchPrevious() override { return moved(q_.previous()); }
    bool fetchLast() override { return moved(q_.last()); }
    int size() override { return q_.size(); }
    int numRowsAffected() override { return q_.numRowsAffected(); }
    QSqlRecord record() const override { return q_.record(); }
    QVariant lastInsertId() const override { return q_.lastInsertId(); }
    void detachFromResultSet() override { q_.finish(); }

private:
    bool moved(bool stepped)
    {
        if (!stepped && q_.lastError().isValid())
            throw errorFrom(q_.lastError(), sql_);
        setAt(q_.at());
        return stepped;
    }

    QSqlQuery q_;
    QString sql_;
};

QSqlQuery checked(QSqlQuery q, const QString& sql) { return QSqlQuery(new CheckedRows(std::move(q), sql)); }

// SQLite keeps dates as 'yyyy-MM-dd' text and compares them as text, where
// a day past 31/12/9999 (the day after a period ending then, its month)
// would come out as "10000-01-01" and sort before every stored date. Such a
// bound is bound as a text after every date of 9999, times of day included.
QVariant sqliteBindable(const QVariant& v)
{
    const int type = v.metaType().id();
    if ((type == QMetaType::QDate && v.toDate().year() > 9999)
        || (type == QMetaType::QDateTime && v.toDateTime().date().year() > 9999))
        return QStringLiteral("9999-12-31~");
    return Connection::bindable(v);
}

QSqlQuery run(QSqlQuery q, const QString& sql, const QVariantList& binds)
{
    if (binds.isEmpty()) {
        if (!q.exec(sql))
            throw errorFrom(q.lastError(), sql);
        return checked(std::move(q), sql);
    }
    // Texts the database would refuse, or one back end keep and the other
    // not, are refused here alike.
    QVariantList values = binds;
    columns::checkBinds(sql, values);
    if (!q.prepare(sql))
        throw errorFrom(q.lastError(), sql);
    const bool sqlite = q.driver()->dbmsType() == QSqlDriver::SQLite;
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, sqlite ? sqliteBindable(values.at(i)) : Connection::bindable(values.at(i)));
    if (!q.exec())
        throw errorFrom(q.lastError(), sql);
    return checked(std::move(q), sql);
}

}  // namespace

namespace {
std::function<void(int)>& answerWaitShown()
{
    static std::function<void(int)> shown;
    return shown;
}
}  // namespace

void setAnswerWaitShown(std::function<void(int waitedMs)> shown) { answerWaitShown() = std::move(shown); }

void showAnswerWait(int waitedMs)
{
    const bool windows = QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
    if (windows && answerWaitShown())
        answerWaitShown()(waitedMs);
}

namespace {

// Empties what is left of an answer on a line that went silent or broke.
void dropAnswer(PGconn* pg)
{
    PQconsumeInput(pg);
    while (PGresult* r = PQgetResult(pg)) {
        PQclear(r);
        if (PQstatus(pg) != CONNECTION_OK)
            break;
    }
}

}  // namespace

// Waits for `answered` (asked again and again, each time waiting up to the
// milliseconds it is given) for at most the settings' answer wait, drawing
// the windows and the waiting note (setAnswerWaitShown) after a moment. A
// line still silent at the end of the wait is cut (its `socket`, when one is
// given), as a broken line is cut.
// True when the answer came within the wait.
bool Connection::awaitAnswer(int socket, const std::function<bool(int ms)>& answered)
{
    struct Awaiting {
        Connection& c;
        bool shown = false;
        explicit Awaiting(Connection& c) : c(c) { c.awaiting_ = true; }
        ~Awaiting()
        {
            c.awaiting_ = false;
            if (shown && answerWaitShown())
                answerWaitShown()(-1);
        }
    } awaiting(*this);
    QElapsedTimer waited;
    waited.start();
    const qint64 limit = qint64(std::max(1, settings_.answerWait)) * 1000;
    // The note belongs to the windows' thread; a connection of another (Show's) waits without it.
    const bool windows = QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
    while (!answered(100)) {
        if (waited.elapsed() >= limit) {
            if (socket >= 0)
                ::shutdown(socket, SHUT_RDWR);
            return false;
        }
        if (waited.elapsed() >= 300 && windows && answerWaitShown()) {
            awaiting.shown = true;
            answerWaitShown()(int(waited.elapsed()));
        }
    }
    return true;
}

namespace {

// True once the server's whole answer to what was sent on `pg` has come, or
// the line broke (libpq has then marked the connection bad); waits at most
// `ms` for more of it.
bool answeredWithin(PGconn* pg, int ms)
{
    if (!PQisBusy(pg))
        return true;
    pollfd ready{PQsocket(pg), POLLIN, 0};
    return ::poll(&ready, 1, ms) > 0 && (PQconsumeInput(pg) == 0 || !PQisBusy(pg));
}

}  // namespace

// What the clerk is told when the server left `sql` unanswered for the whole
// wait, by what the statement was part of. A save's statement (its BEGIN
// and every read inside it) ends the save with nothing saved; a change sent
// on its own may have been stored before the line went silent; a read after
// the save in hand went in does not undo it; any other read (before a save,
// or outside one) stored nothing.
QString Connection::noAnswerText(const QString& sql) const
{
    const int seconds = std::max(1, settings_.answerWait);
    if (loneChange(sql))
        return QStringLiteral("The database server did not answer for %1 seconds, so the program closed the "
                              "connection to it; the change may or may not have been stored. Look before making the "
                              "change again.")
            .arg(seconds);
    if (depth_ == 0 && tokenSaved(carried_))
        return QStringLiteral("%1 was saved, but the database server then did not answer for %2 seconds, so the "
                              "program closed the connection to it. Do not save it again: the program connects again "
                              "by itself.")
            .arg(savedName_.isEmpty() ? QStringLiteral("The document") : savedName_)
            .arg(seconds);
    // A read on its own (a book, a list, a report): nothing was being saved,
    // so the clerk is not told of a save.
    if (depth_ == 0 && carried_.isEmpty() && !rowChange(sql) && !sql.isEmpty())
        return QStringLiteral("The database server did not answer for %1 seconds, so the program closed the connection "
                              "to it: this could not be done, and nothing was changed. Try again: the program "
                              "connects again by itself.")
            .arg(seconds);
    return QStringLiteral("The database server did not answer for %1 seconds, so the program closed the connection "
                          "to it and nothing was saved. Try again: the program connects again by itself.")
        .arg(seconds);
}

// A row change sent outside any transaction (a bill's printed mark, the
// company list's year): if its answer never comes it may have been stored.
bool Connection::loneChange(const QString& sql) const
{
    return depth_ == 0 && rowChange(sql);
}

namespace {

// The statement with its "?" marks numbered as PostgreSQL numbers its
// parameters ($1, $2, ...); a mark inside a quoted text or name stays.
QByteArray numberedParameters(const QString& sql)
{
    QString out;
    out.reserve(sql.size() + 16);
    QChar quote;
    int n = 0;
    for (const QChar ch : sql) {
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();
        } else if (ch == u'\'' || ch == u'"') {
            quote = ch;
        } else if (ch == u'?') {
            out += u'$' + QString::number(++n);
            continue;
        }
        out += ch;
    }
    return out.toUtf8();
}

// A bound value as PostgreSQL's text form of a parameter; null stays null.
std::optional<QByteArray> parameterText(const QVariant& value)
{
    const QVariant v = Connection::bindable(value);
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    // A null text (an empty box read as no value) is stored as NULL, as the
    // driver stores it, not as an empty text.
    if ((v.metaType().id() == QMetaType::QString && v.toString().isNull()) ||
        (v.metaType().id() == QMetaType::QByteArray && v.toByteArray().isNull()))
        return std::nullopt;
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return QByteArray(v.toBool() ? "true" : "false");
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest).toUtf8();
    case QMetaType::QByteArray: {
        const QByteArray bytes = v.toByteArray();
        return QByteArray("\\x") + bytes.toHex();
    }
    default:
        return v.toString().toUtf8();
    }
}


// The rows of a statement the program sent on PostgreSQL itself, its whole
// answer in hand: stepping through them sends nothing, and nothing is left
// on the connection for the driver to finish or free later. Values come as
// the driver gives them (by the column's type), so readers see no difference.
class ServerRows : public QSqlResult {
public:
    ServerRows(const QSqlDriver* driver, PGresult* r, const QString& sql) : QSqlResult(driver), r_(r)
    {
        setQuery(sql);
        setSelect(PQresultStatus(r_) == PGRES_TUPLES_OK);
        setActive(true);
        setAt(QSql::BeforeFirstRow);
    }
    ~ServerRows() override { PQclear(r_); }
    QVariant handle() const override { return {}; }
    const PGresult* answer() const { return r_; }

protected:
    QVariant data(int i) override
    {
        if (!isValid() || i < 0 || i >= PQnfields(r_))
            return {};
        const Oid type = PQftype(r_, i);
        const QMetaType meta = metaTypeOf(type);
        if (PQgetisnull(r_, at(), i))
            return QVariant(meta, nullptr);
        const char* v = PQgetvalue(r_, at(), i);
        const int size = PQgetlength(r_, at(), i);
        switch (meta.id()) {
        case QMetaType::Bool:
            return v[0] == 't';
        case QMetaType::LongLong:
            return QByteArray::fromRawData(v, size).toLongLong();
        case QMetaType::Int:
            return QByteArray::fromRawData(v, size).toInt();
        case QMetaType::Double:
            return QByteArray::fromRawData(v, size).toDouble();
        case QMetaType::QDate:
            return QDate::fromString(QString::fromLatin1(v, size), Qt::ISODate);
        case QMetaType::QTime:
            return QTime::fromString(QString::fromLatin1(v, size), Qt::ISODate);
        case QMetaType::QDateTime:
            return QDateTime::fromString(QString::fromLatin1(v, size), Qt::ISODate);
        case QMetaType::QByteArray: {
            size_t length = 0;
            unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &length);
            const QByteArray out(reinterpret_cast<const char*>(bytes), qsizetype(length));
            PQfreemem(bytes);
            return out;
        }
        default:
            return QString::fromUtf8(v, size);
        }
    }
    bool isNull(int i) override { return !isValid() || PQgetisnull(r_, at(), i); }
    bool reset(const QString&) override { return false; }
    bool fetch(int i) override
    {
        if (i < 0 || i >= PQntuples(r_))
            return false;
        setAt(i);
        return true;
    }
    bool fetchFirst() override { return fetch(0); }
    bool fetchNext() override { return fetch(at() < 0 ? 0 : at() + 1); }
    bool fetchPrevious() override { return fetch(at() - 1); }
    bool fetchLast() override { return fetch(PQntuples(r_) - 1); }
    int size() override { return isSelect() ? PQntuples(r_) : -1; }
    int numRowsAffected() override { return QByteArray(PQcmdTuples(r_)).toInt(); }
    QSqlRecord record() const override
    {
        // Made once: a value read by its column's name asks for it each time.
        if (record_.isEmpty())
            for (int i = 0; i < PQnfields(r_); ++i)
                record_.append(QSqlField(QString::fromUtf8(PQfname(r_, i)), metaTypeOf(PQftype(r_, i))));
        return record_;
    }

private:
    // The driver's types by the column's type (the catalogue's numbers).
    static QMetaType metaTypeOf(Oid type)
    {
        switch (type) {
        case 16:  // bool
            return QMetaType(QMetaType::Bool);
        case 20:  // int8
            return QMetaType(QMetaType::LongLong);
        case 21: case 23: case 26: case 24: case 28: case 29:  // int2, int4, oid, regproc, xid, cid
            return QMetaType(QMetaType::Int);
        case 1700: case 700: case 701:  // numeric, float4, float8
            return QMetaType(QMetaType::Double);
        case 1082:  // date
            return QMetaType(QMetaType::QDate);
        case 1083: case 1266:  // time, timetz
            return QMetaType(QMetaType::QTime);
        case 1114: case 1184:  // timestamp, timestamptz
            return QMetaType(QMetaType::QDateTime);
        case 17:  // bytea
            return QMetaType(QMetaType::QByteArray);
        default:
            return QMetaType(QMetaType::QString);
        }
    }

    PGresult* r_;
    mutable QSqlRecord record_;
};

}  // namespace

const PGresult* serverResult(const QSqlQuery& q)
{
    const auto* rows = dynamic_cast<const ServerRows*>(q.result());
    return rows ? rows->answer() : nullptr;
}

// The line cut at the end of the wait (awaitAnswer shut its socket): what
// is left of the answer is put aside and the statement ends unanswered.
// The server may not see the line go (a cable pulled beyond a switch) and
// keep the session, its transaction and its locks, until its idle timeout:
// the session is ended from the next connection (reconnect).
void Connection::cutOff(PGconn* pg, const QString& sql)
{
    cutSession_ = PQbackendPID(pg);
    sinceCut_.start();
    markSilent(this, clerkStep);
    watchClerkSteps();
    dropAnswer(pg);
    throw NoAnswer(noAnswerText(sql));
}

// Every statement on a PostgreSQL connection goes out here, the program's
// own libpq request (its values as parameters of the one request, never a
// statement the driver prepares and must free again later), and its whole
// answer is awaited for at most the answer wait (awaitAnswer): the windows
// are drawn and the note shown meanwhile, and a line silent past the wait
// is cut. The answer's rows are then read without another word on the line.
QSqlQuery Connection::sendWithinWait(const QString& sql, const QVariantList& binds)
{
    PGconn* pg = libpqConnection(handle());
    if (!pg)
        throw DbError(NotConnectedText);
    bool sent = false;
    if (binds.isEmpty()) {
        // Without values a text may hold several statements (a schema step).
        sent = PQsendQuery(pg, sql.toUtf8().constData());
    } else {
        QVariantList values = binds;
        columns::checkBinds(sql, values);
        std::vector<std::optional<QByteArray>> texts;
        texts.reserve(size_t(values.size()));
        std::vector<const char*> params;
        params.reserve(size_t(values.size()));
        for (const QVariant& v : values) {
            texts.push_back(parameterText(v));
            params.push_back(texts.back() ? texts.back()->constData() : nullptr);
        }
        const QByteArray text = numberedParameters(sql);
        sent = PQsendQueryParams(pg, text.constData(), int(params.size()), nullptr, params.data(), nullptr, nullptr, 0);
    }
    if (sent && !awaitAnswer(PQsocket(pg), [pg](int ms) { return answeredWithin(pg, ms); }))
        cutOff(pg, sql);
    PGresult* kept = nullptr;
    QString failed, state;
    while (sent) {
        PGresult* r = PQgetResult(pg);
        if (!r)
            break;
        const ExecStatusType status = PQresultStatus(r);
        if (status == PGRES_COPY_IN && failed.isEmpty()) {
            // The server waits for a copy's rows (RawRowWriter), which endCopy ends.
            if (kept)
                PQclear(kept);
            kept = r;
            break;
        }
        if ((status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY) && failed.isEmpty()) {
            if (kept)
                PQclear(kept);
            kept = r;
        } else {
            if (failed.isEmpty()) {
                state = QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE));
                failed = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
                if (!state.isEmpty())
                    failed += QStringLiteral("(%1)").arg(state);
            }
            PQclear(r);
        }
        if (PQstatus(pg) != CONNECTION_OK)
            break;
    }
    if (!sent || PQstatus(pg) != CONNECTION_OK || (failed.isEmpty() && !kept)) {
        if (kept)
            PQclear(kept);
        // The line broke under the statement: runStatement tells what that means.
        throw DbError(LostText);
    }
    if (!failed.isEmpty()) {
        if (kept)
            PQclear(kept);
        throw errorFrom(QSqlError(QStringLiteral("Unable to create query"), failed, QSqlError::StatementError, state), sql);
    }
    return QSqlQuery(new ServerRows(handle().driver(), kept, sql));
}

void Connection::endCopy(const QString& failure)
{
    PGconn* pg = libpqConnection(handle());
    if (!pg)
        throw DbError(NotConnectedText);
    const QByteArray why = failure.toUtf8();
    if (PQputCopyEnd(pg, failure.isEmpty() ? nullptr : why.constData()) != 1)
        throw DbError(LostText);
    if (!awaitAnswer(PQsocket(pg), [pg](int ms) { return answeredWithin(pg, ms); }))
        cutOff(pg, QStringLiteral("COPY"));
    QString failed, state;
    while (PGresult* r = PQgetResult(pg)) {
        if (PQresultStatus(r) != PGRES_COMMAND_OK && failed.isEmpty()) {
            state = QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE));
            failed = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        }
        PQclear(r);
        if (PQstatus(pg) != CONNECTION_OK)
            break;
    }
    if (PQstatus(pg) != CONNECTION_OK)
        throw DbError(LostText);
    if (!failed.isEmpty())
        throw DbError(failed, state);
}

QSqlQuery Connection::runStatement(const QString& sql, const QVariantList& binds, bool forwardOnly)
{
    if (awaiting_)
        throw DbError(QStringLiteral("The program is waiting for the database server to answer a save; try again "
                                     "in a moment."));
    const struct About {
        explicit About(const QString& sql) : was(std::exchange(statementAbout, &sql)) {}
        ~About() { statementAbout = was; }
        const QString* was;
    } about(sql);
    ensureConnected();
    const bool inTransaction = depth_ > 0;
    auto attempt = [&] {
        if (settings_.backend == Backend::PostgreSQL)
            return sendWithinWait(sql, binds);
        QSqlQuery q(handle());
        q.setForwardOnly(forwardOnly);
        return run(std::move(q), sql, binds);
    };
    try {
        return attempt();
    } catch (const NoAnswer&) {
        throw;  // the line was cut on purpose: never sent again
    } catch (const DbError&) {
        if (handleOpen())
            throw;
    }
    // The server dropped the connection under this statement. Inside a
    // transaction everything before it is gone with it; a change made
    // outside one may have been stored before the drop; a read or a BEGIN
    // is simply sent again on a new connection.
    if (inTransaction)
        throw DbError(LostText);
    if (!repeatable(sql))
        throw DbError(LostChangeText);
    ensureConnected();
    return attempt();
}

QSqlQuery Connection::exec(const QString& sql, const QVariantList& binds)
{
    return runStatement(sql, binds, true);
}

namespace {

// A long read on PostgreSQL takes its whole result in one piece, megabytes
// that the C library hands back to the system when the book is done and
// faults in again, page by page, at the next one (a third of a month's cash
// book went on it). The process keeps such memory for its next read instead.
void keepFreedMemory()
{
#if defined(__GLIBC__)
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
    });
#endif
}

}  // namespace

QSqlQuery longRead(Connection& c, const QString& sql, const QVariantList& binds)
{
    keepFreedMemory();
    c.prepareLongWork();
    return c.runStatement(sql, binds, c.backend() == Backend::SQLite);
}

void Connection::execScript(const QString& script)
{
    // Statements end with ";" at the end of a line; "--" lines are comments.
    QString current;
    const auto lines = script.split(u'\n');
    for (const QString& raw : lines) {
        QString line = raw.trimmed();
        if (line.startsWith(QLatin1String("--")) || line.isEmpty())
            continue;
        current += raw + u'\n';
        if (line.endsWith(u';')) {
            QString stmt = current.trimmed();
            stmt.chop(1);
            exec(stmt);
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        exec(current.trimmed());
}

QVariant Connection::scalar(const QString& sql, const QVariantList& binds)
{
    QSqlQuery q = exec(sql, binds);
    if (q.next())
        return q.value(0);
    return {};
}

namespace {

}  // namespace

qint64 Connection::affected(const QString& sql, const QVariantList& binds)
{
    return exec(sql, binds).numRowsAffected();
}

// ---------------- transactions ----------------

WriteTransaction::WriteTransaction(Connection& c) : c_(c), outer_(c.depth_ == 0)
{
    if (outer_) {
        c_.exec(c_.backend() == Backend::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
        c_.doomed_ = false;
        c_.sharedLocks_.clear();
        c_.writeName_ = {};
    }
    ++c_.depth_;
    if (outer_) {
        try {
            shown::atBegin(c_);
        } catch (...) {
            rollBackOuter();
            throw;
        }
    }
    if (outer_ && c_.onBegin_) {
        const std::function<void(Connection&)> check = std::exchange(c_.onBegin_, nullptr);
        try {
            check(c_);
        } catch (...) {
            rollBackOuter();  // the destructor of a guard whose constructor throws never runs
            throw;
        }
    }
}

void Connection::rollBackOutermost()
{
    try {
        // Still at the transaction's depth: a dropped connection is not
        // opened again just to roll back what the server rolled back already.
        if (handleOpen())
            exec(QStringLiteral("ROLLBACK"));
    } catch (const DbError&) {
    }
    --depth_;
}

void WriteTransaction::rollBackOuter()
{
    c_.rollBackOutermost();
    c_.doomed_ = false;
}

WriteTransaction::~WriteTransaction()
{
    if (done_)
        return;
    if (!outer_) {
        --c_.depth_;
        c_.doomed_ = true;  // the outer transaction may not commit half of this
        return;
    }
    rollBackOuter();
}

ReadSnapshot::ReadSnapshot(Connection& c) : c_(c), outer_(c.depth_ == 0)
{
    if (!outer_)
        return;
    c_.exec(c_.backend() == Backend::SQLite ? QStringLiteral("BEGIN")
                                             : QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
    ++c_.depth_;
}

ReadSnapshot::~ReadSnapshot()
{
    if (outer_)
        c_.rollBackOutermost();
}

namespace {

// The program's locks on PostgreSQL are row locks on "Kovra_Lock", one row
// per lock key, made on the key's first use. Advisory locks would do the
// same, but any login may take those: the reading login under which the SQL
// console's Show runs could hold a save's lock for as long as its statement
// ran. A row lock needs the right to change the table, which that login
// has not (and Show's transaction is read-only besides). A database from
// before the table was made (not upgraded yet) still takes advisory locks.
void takeLock(Connection& c, bool& tableSeen, const QString& name, bool shared)
{
    const QVariantList key{QVariant::fromValue<qlonglong>(lockKey(name))};
    if (!tableSeen)
        tableSeen = c.scalar(QStringLiteral("SELECT to_regclass('kovra_lock') IS NOT NULL")).toBool();
    if (!tableSeen) {
        c.exec(shared ? QStringLiteral("SELECT pg_advisory_xact_lock_shared(?)") : QStringLiteral("SELECT pg_advisory_xact_lock(?)"),
               key);
        return;
    }
    const QString lockRow = shared ? QStringLiteral("SELECT 1 FROM Kovra_Lock WHERE Lk_Key = ? FOR SHARE")
                                   : QStringLiteral("SELECT 1 FROM Kovra_Lock WHERE Lk_Key = ? FOR UPDATE");
    // A row made by this transaction is held until it ends; one made and
    // committed by another meanwhile is seen by the next statement.
    for (int tries = 0; tries < 3; ++tries) {
        if (c.affected(lockRow, key) > 0)
            return;
        if (c.affected(QStringLiteral("INSERT INTO Kovra_Lock (Lk_Key) VALUES (?) ON CONFLICT DO NOTHING"), key) == 1)
            return;
    }
    throw DbError(QStringLiteral("The lock \"%1\" could not be taken; nothing was saved. Try again.").arg(name));
}

}  // namespace

QString serverLockStep(qint64 key)
{
    return QStringLiteral("LOOP\n"
                          "PERFORM 1 FROM Kovra_Lock WHERE Lk_Key = %1 FOR UPDATE;\n"
                          "EXIT WHEN FOUND;\n"
                          "INSERT INTO Kovra_Lock (Lk_Key) VALUES (%1) ON CONFLICT DO NOTHING;\n"
                          "EXIT WHEN FOUND;\n"
                          "END LOOP;\n")
        .arg(key);
}

void WriteTransaction::lock(const QString& name)
{
    if (c_.backend() == Backend::PostgreSQL)
        takeLock(c_, c_.lockTableSeen_, name, false);
}

void WriteTransaction::lockInOrder(const QStringList& names)
{
    std::map<qint64, QString> byKey;
    for (const QString& name : names)
        byKey.emplace(lockKey(name), name);
    for (const auto& [key, name] : byKey)
        lock(name);
}

void WriteTransaction::lockShared(const QString& name)
{
    if (c_.backend() != Backend::PostgreSQL || c_.sharedLocks_.contains(name))
        return;
    takeLock(c_, c_.lockTableSeen_, name, true);
    c_.sharedLocks_ << name;
}

void WriteTransaction::commit()
{
    if (done_)
        return;
    if (!outer_) {
        done_ = true;
        --c_.depth_;
        return;
    }
    if (c_.doomed_)
        throw DbError(QStringLiteral("A step of this save failed; nothing was saved."));
    shown::atCommit(c_);
    // A named write stores its token with it: the document's own when its
    // screen carries one not stored yet, else one of its own.
    const WriteName name = c_.writeName_;
    QString token;
    if (!name.what.isEmpty()) {
        token = !c_.carried_.isEmpty() && c_.savedToken_ != c_.carried_ ? c_.carried_
                                                                          : QUuid::createUuid().toString(QUuid::WithoutBraces);
        c_.storeToken(token);
    }
    // The question a cut would leave is kept on this workstation before the
    // COMMIT goes: a program ended while it waits for the answer asks it at
    // its next opening.
    const bool kept = c_.settings_.backend == Backend::PostgreSQL && !token.isEmpty() && token == c_.carried_
                      && !c_.carriedKind_.isEmpty();
    if (kept)
        owed_answers::remember(c_, OwedAnswer{c_.carriedKind_, token, name, QDateTime::currentDateTime()});
    try {
        c_.exec(QStringLiteral("COMMIT"));
    } catch (const DbError&) {
        if (c_.handleOpen()) {
            if (kept)
                owed_answers::forget(c_, token);
            throw;
        }
        done_ = true;
        --c_.depth_;
        if (token.isEmpty())
            throw DbError(LostChangeText);
        c_.settleCutCommit(token, name);
        return;
    }
    done_ = true;
    --c_.depth_;
    if (kept) {
        owed_answers::forget(c_, token);
        c_.unsettled_.remove(token);
    }
    if (token == c_.carried_) {
        c_.savedToken_ = token;
        c_.savedName_ = name.what;
    }
}

// ---------------- values ----------------

QDate toDate(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString s = v.toString();
    // 'yyyy-MM-dd' read digit by digit: lists of a year of bills read a date
    // per row, and the general date parser costs more than the rest of the row.
    if (s.size() >= 10 && s[4] == u'-' && s[7] == u'-') {
        int parts[3] = {0, 0, 0};
        const int from[3] = {0, 5, 8}, to[3] = {4, 7, 10};
        for (int p = 0; p < 3; ++p)
            for (int i = from[p]; i < to[p]; ++i) {
                const char16_t c = s[i].unicode();
                if (c < u'0' || c > u'9')
                    return {};
                parts[p] = parts[p] * 10 + (c - u'0');
            }
        return QDate(parts[0], parts[1], parts[2]);
    }
    return QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
}

QDateTime toDateTime(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().startOfDay();
    QString s = v.toString();
    s.replace(u'T', u' ');
    QDateTime dt = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd")).startOfDay();
    return dt;
}

bool hasTable(Connection& c, const QString& table)
{
    return c.backend() == Backend::SQLite
        ? c.scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)"), {table})
              .isValid()
        : !c.scalar(QStringLiteral("SELECT to_regclass(?)"), {table.toLower()}).isNull();
}

QString quotedIdentifier(const QString& identifier)
{
    QString s = identifier;
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

QVariant dbDateTime(const QDateTime& dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// ---------------- server routines ----------------

namespace server {

namespace {

// The comment that marks a database as the program's.
const QString kMark = QStringLiteral("Kovra Accounting System database");

// The marks of a restore's working copies: never a company's. (Written
// into a statement as they stand: no quote in them.)
QString markText(DatabaseMark mark)
{
    switch (mark) {
    case DatabaseMark::RestoreCopy:
        return QStringLiteral("Kovra Accounting System: a backup being restored, not swapped in yet");
    case DatabaseMark::SetAside:
        return QStringLiteral("Kovra Accounting System: a company replaced by a restore, to be dropped");
    case DatabaseMark::Program:
        break;
    }
    return kMark;
}

// The program's login owns it and it carries the mark (`d` is pg_database).
const QString kMarked = QStringLiteral("d.datdba = (SELECT oid FROM pg_roles WHERE rolname = current_user) "
                                       "AND shobj_description(d.oid, 'pg_database') = ?");

QStringList logicalNames(const ConnectionSettings& s, const QString& where, const QVariantList& binds)
{
    Connection c(QStringLiteral("list"));
    c.open(s, QStringLiteral("master"));
    QSqlQuery q = c.exec(QStringLiteral("SELECT datname FROM pg_database d WHERE datistemplate = false AND datname LIKE ? ")
                             + where + QStringLiteral(" ORDER BY datname"),
                         QVariantList{Dialect::escapeLike(s.dbPrefix) + u'%'} + binds);
    QStringList out;
    while (q.next()) {
        QString name = q.value(0).toString().mid(s.dbPrefix.size());
        if (ConnectionSettings::isValidName(name))
            out << name.toUpper();
    }
    out.sort();
    return out;
}

}  // namespace

QStringList listDatabases(const ConnectionSettings& s)
{
    QStringList out;
    if (s.backend == Backend::SQLite) {
        QDir dir(s.dataFolder);
        const auto files = dir.entryList({QStringLiteral("*.db")}, QDir::Files, QDir::Name);
        for (const QString& f : files) {
            QString name = f.left(f.size() - 3);
            if (ConnectionSettings::isValidName(name))
                out << name.toUpper();
        }
        return out;
    }
    return logicalNames(s, QStringLiteral("AND ") + kMarked, {kMark});
}

bool databaseExists(const ConnectionSettings& s, const QString& name)
{
    if (!ConnectionSettings::isValidName(name))
        return false;
    return listDatabases(s).contains(name.toUpper());
}

bool nameTaken(const ConnectionSettings& s, const QString& name)
{
    if (s.backend == Backend::SQLite)
        return databaseExists(s, name);
    return logicalNames(s, {}, {}).contains(name.toUpper());
}

void markDatabase(Connection& master, const QString& physical, DatabaseMark mark)
{
    if (master.backend() == Backend::PostgreSQL)
        master.exec(QStringLiteral("COMMENT ON DATABASE %1 IS '%2'").arg(quotedIdentifier(physical), markText(mark)));
}

bool carriesMark(Connection& master, const QString& physical, DatabaseMark mark, const QString& owner)
{
    if (!owner.isEmpty())
        return master
            .scalar(QStringLiteral("SELECT 1 FROM pg_database d WHERE datname = ? "
                                   "AND d.datdba = (SELECT oid FROM pg_roles WHERE rolname = ?) "
                                   "AND shobj_description(d.oid, 'pg_database') = ?"),
                    {physical, owner, markText(mark)})
            .isValid();
    return master.scalar(QStringLiteral("SELECT 1 FROM pg_database d WHERE datname = ? AND ") + kMarked,
                         {physical, markText(mark)})
        .isValid();
}

bool isMarked(Connection& c)
{
    if (c.backend() != Backend::PostgreSQL)
        return true;
    // A restore's working copy is the program's too: the restore makes the
    // company's schema in it before the rows come in.
    return c.scalar(QStringLiteral("SELECT 1 FROM pg_database d WHERE datname = current_database() AND (")
                        + kMarked + QStringLiteral(" OR ") + kMarked + u')',
                    {kMark, markText(DatabaseMark::RestoreCopy)})
        .isValid();
}

void markEarlierDatabases(Connection& master)
{
    if (master.backend() != Backend::PostgreSQL)
        return;
    const ConnectionSettings s = master.settings();
    QSqlQuery q = master.exec(
        QStringLiteral("SELECT datname FROM pg_database d WHERE NOT datistemplate AND datallowconn AND datname LIKE ? "
                       "AND d.datdba = (SELECT oid FROM pg_roles WHERE rolname = current_user) "
                       "AND shobj_description(d.oid, 'pg_database') IS NULL ORDER BY datname"),
        {Dialect::escapeLike(s.dbPrefix) + u'%'});
    QStringList unmarked;
    while (q.next()) {
        const QString physical = q.value(0).toString();
        const QString logical = physical.mid(s.dbPrefix.size());
        if (ConnectionSettings::isValidName(logical) && s.physicalName(logical) == physical)
            unmarked << logical;
    }
    for (const QString& logical : unmarked) {
        Connection c(QStringLiteral("mark"));
        c.open(s, logical);
        const bool list = logical.compare(QLatin1String("Company"), Qt::CaseInsensitive) == 0;
        const bool ours = c.scalar(QStringLiteral("SELECT to_regclass('schema_info') IS NOT NULL AND to_regclass(?) IS NOT NULL"),
                                   {list ? QStringLiteral("company_mst") : QStringLiteral("trn_mst")})
                              .toBool()
            && c.scalar(QStringLiteral("SELECT COUNT(*) FROM Schema_Info WHERE Si_Version > 0")).toInt() == 1;
        c.close();
        if (ours)
            markDatabase(master, s.physicalName(logical));
    }
}

void createDatabase(const ConnectionSettings& s, const QString& name)
{
    const QString phys = s.physicalName(name);
    if (s.backend == Backend::SQLite) {
        QDir().mkpath(s.dataFolder);
        // NewOnly makes the test and the creation one step: of two callers
        // creating the same name at once, the second is refused.
        QFile f(phys);
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (QFile::exists(phys))
                throw DbError(QStringLiteral("A database with this name already exists: ") + name);
            throw DbError(QStringLiteral("Cannot create the database file ") + phys);
        }
        return;
    }
    Connection c(QStringLiteral("create"));
    c.open(s, QStringLiteral("master"));
    // The name was checked by physicalName: letters, digits, "-" and "_" only.
    try {
        c.exec(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE template0 ENCODING 'UTF8'").arg(phys));
    } catch (const DbError& e) {
        if (e.sqlState() == u"42P04")  // duplicate_database: perhaps not the program's
            throw DbError(QStringLiteral("A database with this name already exists: ") + name, e.sqlState());
        throw;
    }
    markDatabase(c, phys);
}

void dropDatabase(const ConnectionSettings& s, const QString& name)
{
    const QString phys = s.physicalName(name);
    if (s.backend == Backend::SQLite) {
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(phys + suffix);
        return;
    }
    Connection c(QStringLiteral("drop"));
    c.open(s, QStringLiteral("master"));
    // The program's login may create databases and nothing more, so it may
    // not end the server's own workers (autovacuum) as WITH (FORCE) would:
    // it ends its own other sessions, and the plain DROP waits a few seconds
    // for them and stops the server's workers itself.
    c.exec(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                          "WHERE datname = ? AND pid <> pg_backend_pid() AND usename = current_user"),
           {phys});
    c.exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\"").arg(phys));
}

QString serverName(const ConnectionSettings& s)
{
    if (s.backend == Backend::SQLite)
        return seams::workstation().computerName();
    if (s.host.isEmpty() || s.host.startsWith(u'/') || s.host == u"localhost" || s.host == u"127.0.0.1")
        return seams::workstation().computerName();
    return s.host.toUpper();
}

}  // namespace server

namespace {
// The connection an OtherWorkstation stands in for the program's own (none: Cn() is its own).
Connection* otherWorkstation = nullptr;
}  // namespace

// Kept for the whole run and never destroyed: Qt's own connection registry
// is gone by the time static objects would be.
Connection& Cn()
{
    static Connection* c = new Connection(QStringLiteral("main"));
    return otherWorkstation ? *otherWorkstation : *c;
}

OtherWorkstation::OtherWorkstation(Connection& c) : was_(otherWorkstation) { otherWorkstation = &c; }

OtherWorkstation::~OtherWorkstation() { otherWorkstation = was_; }

Connection& CnCompany()
{
    static Connection* c = new Connection(QStringLiteral("company"));
    return *c;
}

}  // namespace kovra
