#pragma once
// Fixtures shared by the tests: a throwaway home folder with scripted seams,
// and a company database on the back end this run tests (KOVRA_TEST_BACKEND).

#include "Database.h"
#include "Seams.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace kovra::test {

// Settings for the back end under test, with database names unique to this
// process and fixture. nullopt when PostgreSQL is asked for but not set up.
std::optional<ConnectionSettings> backendSettings(const QString& dataFolder);
bool isPostgresRun();

// A temporary home with scripted prompt, fixed clock and workstation.
class TestHome {
public:
    TestHome();
    ~TestHome();
    QString path() const { return dir_.path(); }
    ScriptedPrompt& prompt() { return *prompt_; }
    FixedClock& clock() { return *clock_; }
private:
    QTemporaryDir dir_;
    std::shared_ptr<ScriptedPrompt> prompt_;
    std::shared_ptr<FixedClock> clock_;
};

// A temporary home and the settings of the back end under test (skipped
// when it is not available); at the end every company the test left is
// audited (CompanyLeftBroken.h), Cn() and CnCompany() are closed and every
// database the test made is dropped.
class BackendTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::unique_ptr<TestHome> home;
    ConnectionSettings settings;
};

// A company database "TESTCO" with the whole schema, opened as Cn().
class CompanyDbTest : public BackendTest {
protected:
    void SetUp() override;
    // Another connection to the same company, as a second workstation would have.
    std::unique_ptr<Connection> secondConnection();
    QString company = QStringLiteral("TESTCO");
};

// Runs `step(n)` for n = 0, 1, ... while the worker `p` runs (at most
// `limit` steps and 90 s), then waits for the worker to end; a DbError a
// step throws is a failure naming `what`. Answers how many steps ran.
int runBeside(QProcess& p, int limit, const char* what, const std::function<void(int)>& step);

// Every row of the query on the company's database, its fields joined by "|".
QStringList queryRows(const QString& sql, const QVariantList& binds = {});

// Makes every later insert into `table` fail on the back end under test
// (a trigger), to show that a save failing halfway leaves the rows as they were.
void refuseInserts(const QString& table);

// Makes the commit of every transaction that inserts into `table` fail (a
// deferred check, run at COMMIT), until allowCommits(table).
void refuseCommits(const QString& table);
void allowCommits(const QString& table);

// Drops every database this process created (by its name prefix).
void dropTestDatabases(const ConnectionSettings& s);

// The cluster's superuser (KOVRA_PG_ADMIN_USER) on database `db` of `s`, for
// making roles and looking at them; none when the run was given none.
std::unique_ptr<Connection> superuserOn(const ConnectionSettings& s, const QString& db);

// A PostgreSQL server of the test's own, which it may stop hard and start
// again without another test seeing it. Durable: a server that acknowledged
// commits before they reached its log would lose them in a hard stop.
// Stopped and removed at the end.
class OwnServer {
public:
    // `bare`: as initdb leaves it, with none of the program's logins (its
    // superuser is "kovra_admin"), and not durable.
    explicit OwnServer(bool bare = false);
    ~OwnServer();
    OwnServer(const OwnServer&) = delete;
    OwnServer& operator=(const OwnServer&) = delete;
    // Empty when the server runs; otherwise why it did not start.
    QString failure() const { return failure_; }
    QString dir() const { return dir_; }
    // `s` pointed at this server.
    ConnectionSettings on(ConnectionSettings s) const;
    // Until the end, the settings read from the environment point here.
    void pointEnvironmentHere();
    void stopHard();  // as a power cut leaves it
    void startAgain();

private:
    void script(const char* command);
    QTemporaryDir parent_;
    QString dir_, host_, user_, failure_;
    int port_ = 0;
    QList<std::pair<QByteArray, std::optional<QByteArray>>> savedEnvironment_;
};

}  // namespace kovra::test

// Skips the test when the back end under test is not available.
#define KOVRA_REQUIRE_BACKEND(settingsOpt)                                                   \
    do {                                                                                     \
        if (!(settingsOpt))                                                                  \
            GTEST_SKIP() << "PostgreSQL is not set up for this run (see scripts/test.sh)";   \
    } while (0)
