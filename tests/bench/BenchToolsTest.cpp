// The bench tools keep off the user's companies: an argument a tool does not
// know is refused before anything is made, "--help" prints the use, a list
// of the benchmarks needs no company, and a company is made only in the
// folder the command names or in the tool's own temporary one.

#include "Database.h"
#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>

using namespace kovra;

namespace {

struct ToolRun {
    int exitCode = -1;
    QString out, err;
};

class BenchToolsTest : public test::BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (IsSkipped())
            return;
        // The user's own folder, with a company BENCH and a company LOAD in it
        // (on PostgreSQL, databases of the user's prefix beside the files).
        ASSERT_TRUE(user.isValid());
        QDir().mkpath(user.filePath(QStringLiteral("data")));
        for (const char* name : {"data/BENCH.db", "data/LOAD.db", "kovra.ini"}) {
            QFile f(user.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("the user's own ") + name);
        }
        if (settings.backend == Backend::PostgreSQL)
            for (const char* name : {"BENCH", "LOAD"}) {
                server::createDatabase(settings, QString::fromLatin1(name));
                Connection c(QStringLiteral("user"));
                c.open(settings, QString::fromLatin1(name));
                c.exec(QStringLiteral("CREATE TABLE users_own (what VARCHAR(20))"));
                c.exec(QStringLiteral("INSERT INTO users_own VALUES ('kept')"));
            }
        before = userState();
    }
    void TearDown() override
    {
        if (!IsSkipped() && settings.backend == Backend::PostgreSQL) {
            ConnectionSettings tools = settings;
            tools.dbPrefix = toolPrefix();
            for (const QString& name : server::listDatabases(tools))
                server::dropDatabase(tools, name);
        }
        BackendTest::TearDown();
    }

    // The tools' companies on a PostgreSQL server: a prefix of their own
    // inside the test's, as a user's setting would name it.
    QString toolPrefix() const { return settings.dbPrefix + QStringLiteral("tool_"); }

    // Every file of the user's folder with its bytes; on PostgreSQL also the
    // user's databases and what they hold.
    QStringList userState() const
    {
        QStringList state;
        QDirIterator it(user.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            state << QDir(user.path()).relativeFilePath(path) + u'=' + QString::fromLatin1(f.readAll());
        }
        if (settings.backend == Backend::PostgreSQL)
            for (const QString& name : {QStringLiteral("BENCH"), QStringLiteral("LOAD")}) {
                if (!server::databaseExists(settings, name)) {
                    state << name + QStringLiteral(" gone");
                    continue;
                }
                Connection c(QStringLiteral("look"));
                c.open(settings, name);
                state << name + u'=' + c.scalar(QStringLiteral("SELECT MIN(what) FROM users_own")).toString();
            }
        state.sort();
        return state;
    }

    ToolRun tool(const char* program, const QStringList& args, const QMap<QString, QString>& extraEnv = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KOVRA_HOME"), user.path());
        env.insert(QStringLiteral("KOVRA_BACKEND"),
                   settings.backend == Backend::PostgreSQL ? QStringLiteral("postgres") : QStringLiteral("sqlite"));
        env.remove(QStringLiteral("KOVRA_BENCH_COMPANY"));
        if (settings.backend == Backend::PostgreSQL) {
            env.insert(QStringLiteral("KOVRA_PG_HOST"), settings.host);
            env.insert(QStringLiteral("KOVRA_PG_PORT"), QString::number(settings.port));
            env.insert(QStringLiteral("KOVRA_PG_USER"), settings.user);
            env.insert(QStringLiteral("KOVRA_DB_PREFIX"), toolPrefix());
        }
        for (auto e = extraEnv.cbegin(); e != extraEnv.cend(); ++e)
            env.insert(e.key(), e.value());
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QString::fromLatin1(program), args);
        if (!p.waitForFinished(120000))
            p.kill();
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardOutput()),
                QString::fromLocal8Bit(p.readAllStandardError())};
    }

    QTemporaryDir user;
    QStringList before;
};

// A lone trailing "--help" once made kovra-gen generate the million-posting
// BENCH in the user's folder, and a benchmark's list or unknown flag did the
// same before it listed or failed.
TEST_F(BenchToolsTest, AnArgumentAToolDoesNotKnowIsRefusedAndTheUsersFolderIsUntouched)
{
    QTemporaryDir named;
    const QString home = named.filePath(QStringLiteral("home"));
    struct Case {
        const char* program;
        QStringList args;
        int exitCode;  // 0, or any refusal (above 0)
        const char* said;
    } cases[] = {
        {KOVRA_GEN, {"--help"}, 0, "usage: kovra-gen --home DIR"},
        {KOVRA_GEN, {}, 2, "--home DIR"},
        {KOVRA_GEN, {"--company", "BENCH"}, 2, "--home DIR"},
        {KOVRA_GEN, {"--home", home, "--postings"}, 2, "a value is missing after --postings"},
        {KOVRA_GEN, {"--home", home, "--bogus", "1"}, 2, "unknown argument --bogus"},
        {KOVRA_GEN, {"--home", home, "--bogus"}, 2, "unknown argument --bogus"},
        {KOVRA_GEN, {"--home", home, "--postings", "many"}, 2, "not a number"},
        {KOVRA_GEN, {"--home"}, 2, "--home needs a folder"},
        {KOVRA_BENCH_POSTING, {"--benchmark_list_tests"}, 0, "BM_"},
        {KOVRA_BENCH_POSTING, {"--bogus"}, 2, "unrecognized command-line flag: --bogus"},
        {KOVRA_BENCH_TRIAL, {"--benchmark_list_tests"}, 0, "BM_"},
        {KOVRA_BENCH_TRIAL, {"--help"}, 0, "--home DIR"},
        {KOVRA_BENCH_TRIAL, {"stray"}, 2, "unrecognized command-line flag: stray"},
        {KOVRA_BENCH_VOUCHER, {"--benchmark_filter"}, 2, "unrecognized command-line flag"},
        {KOVRA_BENCH_MERGE, {"--help"}, 0, "usage:"},
        {KOVRA_BENCH_MERGE, {"--bogus"}, 2, "unknown argument --bogus"},
        {KOVRA_TRIAL, {"--help"}, 0, "usage: kovra-trial --home DIR"},
        {KOVRA_TRIAL, {"--company", "BENCH"}, 2, "--home DIR"},
        {KOVRA_TRIAL, {"--home", home, "--company", "BENCH", "--bogus"}, 2, "unknown argument --bogus"},
        {KOVRA_TRIAL, {"--home", home, "--company"}, 2, "a value is missing after --company"},
        {KOVRA_TRIAL, {"--home", home, "--company", "BENCH", "--from", "1 April"}, 2, "a period from a day"},
        {KOVRA_LOAD, {"--help"}, 0, "usage: kovra-load run"},
        {KOVRA_LOAD, {"run", "--bogus", "1"}, 2, "unknown argument --bogus"},
        {KOVRA_LOAD, {"run", "--kills"}, 2, "a value is missing after --kills"},
        {KOVRA_LOAD, {"run", "--backend", "sqlite"}, 2, "--backend sqlite needs --data DIR"},
        {KOVRA_LOAD, {"sweep"}, 2, "unknown mode sweep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromLatin1(c.program), c.args.join(u' ')).toStdString());
        const ToolRun r = tool(c.program, c.args);
        if (c.exitCode == 0)
            EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        else
            EXPECT_EQ(r.exitCode, c.exitCode) << r.out.toStdString() << r.err.toStdString();
        EXPECT_TRUE((r.out + r.err).contains(QString::fromLatin1(c.said))) << r.out.toStdString() << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(QStringLiteral("generating"))) << r.err.toStdString();
        EXPECT_EQ(userState(), before);
        EXPECT_FALSE(QFileInfo::exists(home)) << "a refusal makes nothing";
    }
}

// A company is made in the folder the command names, or in the tool's own
// temporary folder, removed at the end; the user's companies stay as they were.
TEST_F(BenchToolsTest, ACompanyIsMadeOnlyInTheNamedFolderOrTheToolsOwn)
{
    QTemporaryDir named;
    const ToolRun gen = tool(KOVRA_GEN, {"--home", named.path(), "--company", "BENCH", "--postings", "300", "--items", "20"});
    ASSERT_EQ(gen.exitCode, 0) << gen.err.toStdString();
    EXPECT_TRUE(gen.out.contains(QStringLiteral("company BENCH on"))) << gen.out.toStdString();
    ConnectionSettings made = settings;
    made.dataFolder = named.filePath(QStringLiteral("data"));
    if (settings.backend == Backend::PostgreSQL)
        made.dbPrefix = toolPrefix();
    EXPECT_TRUE(server::databaseExists(made, QStringLiteral("BENCH")));
    EXPECT_EQ(userState(), before);
    // Its administrator's password is no built-in one: made at random, kept
    // for its owner alone in the named folder, and said where.
    const QString password = named.filePath(QStringLiteral("BENCH.password"));
    EXPECT_TRUE(gen.out.contains(QStringLiteral("log in to BENCH as admin, the password in ") + password))
        << gen.out.toStdString();
    EXPECT_EQ(QFileInfo(password).permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
              QFile::Permissions());
    QFile kept(password);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_GE(kept.readLine().trimmed().size(), 16);
    // The company's own files are its owner's alone from the start, before the
    // program first runs there: they were readable by every local user.
    if (settings.backend == Backend::SQLite) {
        QFileInfoList files = QDir(made.dataFolder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        files << QFileInfo(made.dataFolder) << QFileInfo(named.path());
        EXPECT_GE(files.size(), 4);
        const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
                          | QFile::ExeOther;
        for (const QFileInfo& f : files)
            EXPECT_EQ(f.permissions() & others, QFile::Permissions()) << f.filePath().toStdString();
    }

    // The trial balance reads the company in the folder named, not the user's BENCH.
    const ToolRun read = tool(KOVRA_TRIAL, {"--home", named.path(), "--company", "BENCH"});
    ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
    EXPECT_TRUE(read.out.contains(QStringLiteral("Cash"), Qt::CaseInsensitive)) << read.out.toStdString();
    EXPECT_EQ(userState(), before);

    // A benchmark without --home generates its company in a temporary folder of its own.
    const ToolRun trial = tool(KOVRA_BENCH_TRIAL, {"--benchmark_filter=BM_TrialBalance$"},
                           {{QStringLiteral("KOVRA_BENCH_POSTINGS"), QStringLiteral("300")},
                            {QStringLiteral("KOVRA_BENCH_COMPANY"), QStringLiteral("TRIAL")}});
    ASSERT_EQ(trial.exitCode, 0) << trial.err.toStdString();
    const QRegularExpressionMatch temp =
        QRegularExpression(QStringLiteral("companies in (\\S+) \\(temporary")).match(trial.err);
    ASSERT_TRUE(temp.hasMatch()) << trial.err.toStdString();
    EXPECT_TRUE(trial.err.contains(QStringLiteral("generating TRIAL with 300 postings"))) << trial.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(temp.captured(1))) << "the temporary folder is removed at the end";
    EXPECT_EQ(userState(), before);
}

// A tool stopped while it generates its company (Ctrl+C, kill) removes its
// temporary folder too: it was left behind, up to 624 MB each time.
TEST_F(BenchToolsTest, AToolStoppedMidwayRemovesItsTemporaryFolder)
{
    for (const int sig : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(sig == SIGINT ? "Ctrl+C" : "kill");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KOVRA_HOME"), user.path());
        env.insert(QStringLiteral("KOVRA_BACKEND"), QStringLiteral("sqlite"));
        env.insert(QStringLiteral("KOVRA_BENCH_POSTINGS"), QStringLiteral("5000000"));
        env.remove(QStringLiteral("KOVRA_BENCH_COMPANY"));
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QString::fromLatin1(KOVRA_BENCH_TRIAL), {QStringLiteral("--benchmark_filter=BM_TrialBalance$")});
        QString said;
        while (!said.contains(QStringLiteral("generating")) && p.waitForReadyRead(60000))
            said += QString::fromLocal8Bit(p.readAll());
        const QRegularExpressionMatch temp = QRegularExpression(QStringLiteral("companies in (\\S+) \\(temporary")).match(said);
        ASSERT_TRUE(temp.hasMatch()) << said.toStdString();
        ASSERT_TRUE(QFileInfo::exists(temp.captured(1)));
        ::kill(pid_t(p.processId()), sig);
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_NE(p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, 0);
        EXPECT_FALSE(QFileInfo::exists(temp.captured(1))) << "the temporary folder is removed when the tool is stopped";
        EXPECT_EQ(userState(), before);
    }
}

}  // namespace
