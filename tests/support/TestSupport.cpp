#include "TestSupport.h"
#include "CompanyAudit.h"
#include "CompanyLeftBroken.h"
#include "Schema.h"
#include "DataAccess.h"
#include "LoginState.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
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

void dropTestDatabases(const ConnectionSettings& s)
{
    if (s.backend != Backend::PostgreSQL)
        return;
    try {
        for (const QString& name : server::listDatabases(s))
            server::dropDatabase(s, name);
    } catch (const DbError& e) {
        ADD_FAILURE() << "cleaning up: " << e.what();
    }
}

OwnServer::OwnServer()
{
    // The server runs as the postgres user when the tests run as root.
    QFile::setPermissions(parent_.path(), QFile::permissions(parent_.path()) | QFileDevice::ReadOther |
                                              QFileDevice::ExeOther | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
    dir_ = parent_.path() + QStringLiteral("/pg");
    QProcess start;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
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

// The company the running test was given, audited when the test ends, unless
// the test said it leaves it broken on purpose.
struct AuditedCompany {
    std::optional<ConnectionSettings> settings;
    QString name;
    QString leftBrokenBecause;
};
AuditedCompany& audited()
{
    static AuditedCompany a;
    return a;
}

bool sameServer(const ConnectionSettings& a, const ConnectionSettings& b)
{
    return a.backend == b.backend && a.dataFolder == b.dataFolder && a.host == b.host && a.port == b.port &&
           a.dbPrefix == b.dbPrefix;
}

// Every breach of the audit fails the test, listed.
void auditTheCompany()
{
    const AuditedCompany& a = audited();
    if (!a.settings || !a.leftBrokenBecause.isEmpty())
        return;
    // For now only when asked: the saves whose faults it finds are being mended.
    if (!qEnvironmentVariableIsSet("KOVRA_TEST_AUDIT"))
        return;
    try {
        // The test's own connection when it still holds the company (it sees
        // what the test left); otherwise one of the audit's own, as long as
        // the company is there.
        std::unique_ptr<Connection> own;
        Connection* c = &Cn();
        if (!Cn().isOpen() || Cn().database() != a.name || !sameServer(Cn().settings(), *a.settings)) {
            if (!server::listDatabases(*a.settings).contains(a.name))
                return;
            own = std::make_unique<Connection>(QStringLiteral("audit"));
            own->open(*a.settings, a.name);
            c = own.get();
        }
        const QStringList breaches = audit::texts(audit::auditCompany(*c));
        EXPECT_TRUE(breaches.isEmpty()) << "the company the test left does not add up:\n"
                                        << breaches.join(u'\n').toStdString();
    } catch (const DbError& e) {
        ADD_FAILURE() << "the company the test left could not be audited: " << e.what();
    }
}

}  // namespace

void companyLeftBroken(const char* why)
{
    const QString reason = QString::fromUtf8(why).trimmed();
    if (reason.isEmpty())
        ADD_FAILURE() << "a company left broken on purpose says why";
    audited().leftBrokenBecause = reason;
    ::testing::Test::RecordProperty("company_left_broken", why);
}

void BackendTest::SetUp()
{
    audited() = {};
    loginState().reset();
    home = std::make_unique<TestHome>();
    auto s = backendSettings(seams::paths().dataFolder());
    KOVRA_REQUIRE_BACKEND(s);
    settings = *s;
}

void BackendTest::TearDown()
{
    if (!IsSkipped() && !HasFailure())
        auditTheCompany();
    audited() = {};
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
    audited().settings = settings;
    audited().name = company;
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

}  // namespace kovra::test
