#include "TestSupport.h"
#include "CompanyAudit.h"
#include "CompanyLeftBroken.h"
#include "Schema.h"
#include "DataAccess.h"
#include "LoginState.h"

#include <QCoreApplication>
#include <QFile>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>
#include <algorithm>
#include <atomic>

namespace kovra::test {

bool isPostgresRun()
{
    return qEnvironmentVariable("KOVRA_TEST_BACKEND").toLower() == u"postgres";
}

std::optional<ConnectionSettings> backendSettings(const QString& dataFolder)
{
    static std::atomic<int> counter{0};
    ConnectionSettings s;
    s.dataFolder = dataFolder;
    s.password.clear();
    if (!isPostgresRun()) {
        s.backend = Backend::SQLite;
        return s;
    }
    if (qEnvironmentVariableIsEmpty("KOVRA_PG_HOST")) {
        if (qEnvironmentVariableIsSet("KOVRA_TEST_REQUIRE_PG"))
            ADD_FAILURE() << "KOVRA_TEST_REQUIRE_PG is set but KOVRA_PG_HOST is not";
        return std::nullopt;
    }
    s.backend = Backend::PostgreSQL;
    s.host = qEnvironmentVariable("KOVRA_PG_HOST");
    s.port = qEnvironmentVariableIntValue("KOVRA_PG_PORT");
    s.user = qEnvironmentVariable("KOVRA_PG_USER", QStringLiteral("sa"));
    s.dbPrefix = QStringLiteral("t%1_%2_").arg(QCoreApplication::applicationPid()).arg(++counter);
    return s;
}

TestHome::TestHome()
    : prompt_(std::make_shared<ScriptedPrompt>()),
      clock_(std::make_shared<FixedClock>(QDateTime(QDate(2026, 6, 15), QTime(10, 30, 0))))
{
    seams::setPaths(std::make_shared<FixedPaths>(dir_.path()));
    seams::setPrompt(prompt_);
    seams::setClock(clock_);
    seams::setWorkstation(std::make_shared<FixedWorkstation>(QStringLiteral("WS1")));
}

TestHome::~TestHome()
{
    seams::reset();
}

namespace {
// The server's sessions as they stand, for a clean-up that did not end: what
// each waits on tells a session left open from a server that was slow.
QString serverSessions(const ConnectionSettings& s)
{
    try {
        ConnectionSettings look = s;
        look.answerWait = 10;
        if (qEnvironmentVariableIsSet("KOVRA_PG_ADMIN_USER"))
            look.user = qEnvironmentVariable("KOVRA_PG_ADMIN_USER");
        Connection c(QStringLiteral("cleanup look"));
        c.open(look, QStringLiteral("master"));
        QSqlQuery q = c.exec(QStringLiteral(
            "SELECT pid, coalesce(datname, ''), coalesce(usename, ''), backend_type, coalesce(state, ''), "
            "coalesce(wait_event_type, '') || ':' || coalesce(wait_event, ''), "
            "coalesce(extract(epoch FROM now() - query_start)::int, -1), left(query, 80) "
            "FROM pg_stat_activity WHERE pid <> pg_backend_pid() ORDER BY pid"));
        QStringList rows;
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < 8; ++i)
                row << q.value(i).toString();
            rows << row.join(QStringLiteral(" | "));
        }
        return rows.join(u'\n');
    } catch (const DbError& e) {
        return QStringLiteral("(the sessions could not be listed: ") + e.text() + u')';
    }
}
}  // namespace

void dropTestDatabases(const ConnectionSettings& s)
{
    if (s.backend != Backend::PostgreSQL)
        return;
    // A statement the test stopped may still be running on the server for a
    // while after its connection closed (a long value being built): the
    // database is dropped once that session has gone. A DROP DATABASE also
    // waits for a checkpoint and for every session of the server, the other
    // test programs' too, to take a signal: on a machine at a load of 30 that
    // has been seen to take over half a minute, so the drop is given two
    // minutes of its own and three in all before the clean-up fails.
    ConnectionSettings drop = s;
    drop.answerWait = std::max(s.answerWait, 120);
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        try {
            for (const QString& name : server::listDatabases(drop))
                server::dropDatabase(drop, name);
            return;
        } catch (const DbError& e) {
            if (waited.elapsed() > 180000) {
                ADD_FAILURE() << "cleaning up after " << waited.elapsed() / 1000 << " s: " << e.what()
                              << "\nthe server's sessions (pid | database | user | kind | state | waits on | "
                                 "running for | statement):\n"
                              << serverSessions(s).toStdString();
                return;
            }
        }
        QThread::msleep(250);
    }
}

std::unique_ptr<Connection> superuserOn(const ConnectionSettings& s, const QString& db)
{
    if (!qEnvironmentVariableIsSet("KOVRA_PG_ADMIN_USER"))
        return nullptr;
    ConnectionSettings a = s;
    a.user = qEnvironmentVariable("KOVRA_PG_ADMIN_USER");
    auto c = std::make_unique<Connection>(QStringLiteral("superuser"));
    c->open(a, db);
    return c;
}

OwnServer::OwnServer(bool bare)
{
    // The server runs as the postgres user when the tests run as root.
    QFile::setPermissions(parent_.path(), QFile::permissions(parent_.path()) | QFileDevice::ReadOther |
                                              QFileDevice::ExeOther | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
    dir_ = parent_.path() + QStringLiteral("/pg");
    QProcess start;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A bare server is for setting up, not for stopping hard: quick, as the test cluster.
    if (bare)
        env.insert(QStringLiteral("KOVRA_PG_BARE"), QStringLiteral("1"));
    else
        env.insert(QStringLiteral("KOVRA_PG_DURABLE"), QStringLiteral("1"));
    start.setProcessEnvironment(env);
    start.start(QStringLiteral("bash"), {QStringLiteral(KOVRA_PG_CLUSTER_SCRIPT), QStringLiteral("start"), dir_});
    if (!start.waitForFinished(120000) || start.exitCode() != 0) {
        failure_ = QStringLiteral("the test's own server did not start: ") + QString::fromLocal8Bit(start.readAllStandardError());
        return;
    }
    for (const QByteArray& line : start.readAllStandardOutput().split('\n')) {
        const QString l = QString::fromLocal8Bit(line);
        if (l.startsWith(u"KOVRA_PG_HOST="))
            host_ = l.section(u'=', 1);
        if (l.startsWith(u"KOVRA_PG_PORT="))
            port_ = l.section(u'=', 1).toInt();
        if (l.startsWith(u"KOVRA_PG_USER="))
            user_ = l.section(u'=', 1);
    }
}

OwnServer::~OwnServer()
{
    for (const auto& [name, value] : savedEnvironment_)
        if (value)
            qputenv(name.constData(), *value);
        else
            qunsetenv(name.constData());
    QProcess::execute(QStringLiteral("bash"), {QStringLiteral(KOVRA_PG_CLUSTER_SCRIPT), QStringLiteral("stop"), dir_});
}

ConnectionSettings OwnServer::on(ConnectionSettings s) const
{
    s.backend = Backend::PostgreSQL;
    s.host = host_;
    s.port = port_;
    s.user = user_;
    return s;
}

void OwnServer::pointEnvironmentHere()
{
    const QList<QPair<QByteArray, QByteArray>> here = {
        {"KOVRA_PG_HOST", host_.toLocal8Bit()}, {"KOVRA_PG_PORT", QByteArray::number(port_)}, {"KOVRA_PG_USER", user_.toLocal8Bit()}};
    for (const auto& [name, value] : here) {
        savedEnvironment_.append({name, qEnvironmentVariableIsSet(name.constData())
                                            ? std::optional<QByteArray>(qgetenv(name.constData()))
                                            : std::nullopt});
        qputenv(name.constData(), value);
    }
}

void OwnServer::script(const char* command)
{
    QProcess p;
    p.start(QStringLiteral("bash"), {QStringLiteral(KOVRA_PG_CLUSTER_SCRIPT), QString::fromLatin1(command), dir_});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        ADD_FAILURE() << "pg-cluster.sh " << command << ": " << p.readAllStandardError().constData();
}

void OwnServer::stopHard() { script("crash"); }
void OwnServer::startAgain() { script("revive"); }

namespace {

// Why the running test leaves its companies broken on purpose; empty when
// they are audited at its end.
QString& leftBrokenBecause()
{
    static QString why;
    return why;
}

bool sameServer(const ConnectionSettings& a, const ConnectionSettings& b)
{
    return a.backend == b.backend && a.dataFolder == b.dataFolder && a.host == b.host && a.port == b.port &&
           a.dbPrefix == b.dbPrefix;
}

// A company's books at the schema this program writes. The company list and
// a company kept at an older schema (the input of an upgrade) are not.
bool holdsCurrentBooks(Connection& c)
{
    if (schema::recordedVersion(c) != schema::Version)
        return false;
    if (c.backend() == Backend::SQLite)
        return c.scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND lower(name) = 'trn_mst'")).isValid();
    return !c.scalar(QStringLiteral("SELECT to_regclass('trn_mst')")).isNull();
}

// Every company the test leaves on its server, whichever fixture or step
// made it, is audited; every breach fails the test, listed by company.
void auditTheCompanies(const ConnectionSettings& s)
{
    if (!leftBrokenBecause().isEmpty())
        return;
    try {
        for (const QString& name : server::listDatabases(s)) {
            // The test's own connection when it holds the company (it sees
            // what the test left); otherwise one of the audit's own.
            std::unique_ptr<Connection> own;
            Connection* c = &Cn();
            if (!Cn().isOpen() || Cn().database().compare(name, Qt::CaseInsensitive) != 0 || !sameServer(Cn().settings(), s)) {
                own = std::make_unique<Connection>(QStringLiteral("audit"));
                own->open(s, name);
                c = own.get();
            }
            if (!holdsCurrentBooks(*c))
                continue;
            // A test's company holds only the records its test needs.
            audit::Scope scope;
            scope.chart = false;
            scope.references = true;
            const QStringList breaches = audit::texts(audit::auditCompany(*c, scope));
            EXPECT_TRUE(breaches.isEmpty()) << "the company " << name.toStdString() << " the test left does not add up:\n"
                                            << breaches.join(u'\n').toStdString();
        }
    } catch (const DbError& e) {
        ADD_FAILURE() << "the companies the test left could not be audited: " << e.what();
    }
}

}  // namespace

void companyLeftBroken(const char* why)
{
    const QString reason = QString::fromUtf8(why).trimmed();
    if (reason.isEmpty())
        ADD_FAILURE() << "a company left broken on purpose says why";
    leftBrokenBecause() = reason;
    ::testing::Test::RecordProperty("company_left_broken", why);
}

void BackendTest::SetUp()
{
    leftBrokenBecause().clear();
    loginState().reset();
    home = std::make_unique<TestHome>();
    auto s = backendSettings(seams::paths().dataFolder());
    KOVRA_REQUIRE_BACKEND(s);
    settings = *s;
}

void BackendTest::TearDown()
{
    if (!IsSkipped() && !HasFailure())
        auditTheCompanies(settings);
    leftBrokenBecause().clear();
    Cn().close();
    CnCompany().close();
    dropTestDatabases(settings);
    home.reset();
}

void CompanyDbTest::SetUp()
{
    BackendTest::SetUp();
    if (IsSkipped())
        return;
    server::createDatabase(settings, company);
    Cn().open(settings, company);
    schema::apply(Cn(), schema::Kind::CompanyBooks);
}

std::unique_ptr<Connection> CompanyDbTest::secondConnection()
{
    auto c = std::make_unique<Connection>(QStringLiteral("second"));
    c->open(settings, company);
    return c;
}

void refuseInserts(const QString& table)
{
    const QString name = QStringLiteral("refuse_") + table.toLower();
    if (isPostgresRun()) {
        Cn().exec(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger AS $$ BEGIN "
                                 "RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql").arg(name));
        Cn().exec(QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 FOR EACH ROW EXECUTE FUNCTION %1()")
                      .arg(name, table));
    } else {
        Cn().exec(QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                      .arg(name, table));
    }
}

void refuseCommits(const QString& table)
{
    const QString name = QStringLiteral("refuse_commit_") + table.toLower();
    if (isPostgresRun()) {
        Cn().exec(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger AS $$ BEGIN "
                                 "RAISE EXCEPTION 'refused at commit'; END $$ LANGUAGE plpgsql").arg(name));
        Cn().exec(QStringLiteral("CREATE CONSTRAINT TRIGGER %1 AFTER INSERT ON %2 DEFERRABLE INITIALLY DEFERRED "
                                 "FOR EACH ROW EXECUTE FUNCTION %1()")
                      .arg(name, table));
    } else {
        // A deferred foreign key to a parent that never exists is checked at COMMIT.
        Cn().exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        Cn().exec(QStringLiteral("CREATE TABLE IF NOT EXISTS refuse_commit_parent (k INTEGER PRIMARY KEY)"));
        Cn().exec(QStringLiteral("CREATE TABLE IF NOT EXISTS refuse_commit_child (k INTEGER REFERENCES "
                                 "refuse_commit_parent (k) DEFERRABLE INITIALLY DEFERRED)"));
        Cn().exec(QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 BEGIN INSERT INTO refuse_commit_child VALUES (1); END")
                      .arg(name, table));
    }
}

void allowCommits(const QString& table)
{
    const QString name = QStringLiteral("refuse_commit_") + table.toLower();
    Cn().exec(QStringLiteral("DROP TRIGGER %1").arg(name) + (isPostgresRun() ? QStringLiteral(" ON ") + table : QString()));
}

QStringList queryRows(const QString& sql, const QVariantList& binds)
{
    QStringList out;
    RecordSet r;
    if (r.open(Cn(), sql, binds))
        for (; !r.eof(); r.moveNext()) {
            QStringList fields;
            for (int i = 0; i < r.fieldCount(); ++i)
                fields << r.value(i).toString();
            out << fields.join(u'|');
        }
    return out;
}

int runBeside(QProcess& p, int limit, const char* what, const std::function<void(int)>& step)
{
    QElapsedTimer clock;
    clock.start();
    int n = 0;
    while (p.state() != QProcess::NotRunning && n < limit && clock.elapsed() < 90000) {
        try {
            step(n);
        } catch (const DbError& e) {
            ADD_FAILURE() << what << " failed: " << e.text().toStdString() << " [" << e.sqlState().toStdString() << "]";
        }
        ++n;
        p.waitForFinished(5);
    }
    EXPECT_TRUE(p.state() == QProcess::NotRunning || p.waitForFinished(120000)) << "the worker did not end";
    return n;
}

}  // namespace kovra::test
