#include "ClerkStep.h"
#include "HangBound.h"
#include "RegSettings.h"
#include "RelayFixture.h"
#include "Schema.h"
#include "SetupCode.h"
#include "SqlConsole.h"
#include "TestSupport.h"
#include "TypedStatement.h"
#include "User.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <sys/resource.h>
#include <QFileInfo>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QThread>

using namespace kovra;

TEST(SqlConsoleText, SecondStatementsAreFound)
{
    struct Case {
        const char* sql;
        bool second;
    } cases[] = {
        {"UPDATE Ac_Mst SET Ac_Name = 'X'", false},
        {"UPDATE Ac_Mst SET Ac_Name = 'X';", false},
        {"UPDATE Ac_Mst SET Ac_Name = 'X' ;  \n ", false},
        {"SELECT 1; -- done", false},
        {"SELECT 1; /* done */", false},
        {"SELECT 'a;b', \"x;y\" FROM t", false},
        {"SELECT 'it''s; fine'", false},
        {"SELECT $$a;b$$, $tag$c;d$tag$", false},
        {"SELECT 1 -- a; DELETE\n", false},
        {"SELECT 1; DELETE FROM Users", true},
        {"SELECT 1;DELETE FROM Users;", true},
        {"SELECT 'a'; 'b'", true},
        {"SELECT 1; /* c */ DELETE FROM Users", true},
        {"SELECT $1; SELECT 2", true},
        {"SELECT E'\\''; DELETE FROM Users; --'", true},
        {"SELECT e'a\\\\'; DELETE FROM Users", true},
        {"SELECT 1 /* a /* b */ ; DELETE */", false},
    };
    for (const Case& k : cases)
        EXPECT_EQ(sqlconsole::hasSecondStatement(QString::fromLatin1(k.sql)), k.second) << k.sql;
}

namespace {

class SqlConsole : public test::CompanyDbTest {
protected:
    void SetUp() override
    {
        CompanyDbTest::SetUp();
        if (IsSkipped())
            return;
        logger.TrackUserActions = true;
        logger.UId = 1;
        Cn().exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name) VALUES ('13200001', 'PARTY')"));
    }
    int count(const char* sql) { return Cn().scalar(QString::fromLatin1(sql)).toInt(); }
    User logger;
};

}  // namespace

TEST_F(SqlConsole, ExecuteIsLoggedBeforeItRuns)
{
    // Longer than the log's old 255 characters: the log keeps it whole.
    const QString sql = QStringLiteral("UPDATE Ac_Mst SET Ac_Name = 'RENAMED' WHERE Ac_Code IN ('13200001'")
                        + QStringLiteral(", '99999999'").repeated(30) + u')';
    sqlconsole::execute(Cn(), QStringLiteral("  ") + sql + QStringLiteral("\n"), logger);
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = '13200001'")).toString(),
              QStringLiteral("RENAMED"));
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT Am_Action || '|' || Am_PreState || '|' || Am_PostState FROM Activity_Trn")).toString(),
              QStringLiteral("Setup Execute|  ") + sql + QStringLiteral("\n|Ran"));

    // A statement that fails is logged as refused, in its one row, and
    // changes nothing; two statements are refused before anything is sent.
    struct Case {
        const char* sql;
        int logged;
    } cases[] = {{"DELETE FROM no_such_table", 2}, {"UPDATE Ac_Mst SET NoSuchColumn = 1", 3},
                 {"DELETE FROM Ac_Mst; DELETE FROM Users", 3}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.sql);
        EXPECT_THROW(sqlconsole::execute(Cn(), QString::fromLatin1(k.sql), logger), DbError);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Ac_Mst WHERE Ac_Code = '13200001'"), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Activity_Trn"), k.logged);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Activity_Trn WHERE Am_PostState = 'Ran'"), 1);
        EXPECT_FALSE(Cn().inTransaction());
    }
    for (const char* refused : {"DELETE FROM no_such_table", "UPDATE Ac_Mst SET NoSuchColumn = 1"})
        EXPECT_TRUE(Cn().scalar(QStringLiteral("SELECT Am_PostState FROM Activity_Trn WHERE Am_PreState = ?"),
                                {QString::fromLatin1(refused)})
                        .toString()
                        .startsWith(QStringLiteral("Refused: ")))
            << refused;
    // A statement that ends its own transaction keeps its log row.
    try {
        sqlconsole::execute(Cn(), QStringLiteral("ROLLBACK"), logger);
    } catch (const DbError&) {
    }
    EXPECT_FALSE(Cn().inTransaction());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Activity_Trn WHERE Am_PreState = 'ROLLBACK'"), 1);
}

TEST_F(SqlConsole, ShowReadsRowsAndChangesNothing)
{
    auto model = sqlconsole::show(Cn(), QStringLiteral("SELECT Ac_Code, Ac_Name FROM Ac_Mst WHERE Ac_Code = '13200001'"),
                                  logger);
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString().toLower(), QStringLiteral("ac_name"));
    EXPECT_EQ(model->item(0, 1)->text(), QStringLiteral("PARTY"));

    model = sqlconsole::show(Cn(), QStringLiteral("SELECT 1 AS one;"), logger);
    EXPECT_EQ(model->item(0, 0)->text(), QStringLiteral("1"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Activity_Trn WHERE Am_Action = 'Setup Show'"), 2);

    EXPECT_THROW(sqlconsole::show(Cn(), QStringLiteral("SELECT * FROM NoSuchTable"), logger), DbError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Activity_Trn"), 3) << "logged before it runs";
    EXPECT_EQ(count("SELECT COUNT(*) FROM Activity_Trn WHERE Am_PostState = 'Ran'"), 2);
    EXPECT_TRUE(Cn().scalar(QStringLiteral("SELECT Am_PostState FROM Activity_Trn WHERE Am_PreState = 'SELECT * FROM NoSuchTable'"))
                    .toString()
                    .startsWith(QStringLiteral("Refused: ")));
}

// Show makes no file: its SQLite connection is opened read-only.
TEST_F(SqlConsole, ShowMakesNoFile)
{
    QTemporaryDir dir;
    for (const char* form : {"ATTACH DATABASE '%1' AS x", "VACUUM INTO '%1'"}) {
        const QString path = dir.filePath(QStringLiteral("made.db"));
        const QString sql = QString::fromLatin1(form).arg(path);
        SCOPED_TRACE(sql.toStdString());
        try {
            sqlconsole::show(Cn(), sql, logger);
        } catch (const DbError&) {
        }
        EXPECT_FALSE(QFileInfo::exists(path));
    }
}

// Show ends, cancels or signals no session: it runs as the server's reading
// login, which no statement can leave for the program's own login.
TEST_F(SqlConsole, ShowSignalsNoSession)
{
    if (Cn().backend() != Backend::PostgreSQL)
        GTEST_SKIP() << "sessions of a server only on PostgreSQL";
    std::unique_ptr<Connection> other = secondConnection();
    const QString others = QStringLiteral(" FROM pg_stat_activity WHERE pid <> pg_backend_pid() AND datname = current_database()");
    const QString login = Cn().settings().user;
    const QString statements[] = {
        QStringLiteral("SELECT pg_terminate_backend(pid)") + others,
        QStringLiteral("SELECT pg_cancel_backend(pid)") + others,
        QStringLiteral("SELECT CASE WHEN set_config('role', '%1', true) IS NOT NULL THEN pg_terminate_backend(pid) END").arg(login)
            + others,
        // A function made with Exec Query that runs as its maker.
        QStringLiteral("SELECT * FROM kovra_end_sessions()"),
    };
    sqlconsole::execute(Cn(),
                        QStringLiteral("CREATE FUNCTION kovra_end_sessions() RETURNS SETOF boolean LANGUAGE sql "
                                       "SECURITY DEFINER AS $$ SELECT pg_terminate_backend(pid)")
                            + others + QStringLiteral(" $$"),
                        logger);
    const auto stillAnswer = [&] {
        EXPECT_EQ(other->scalar(QStringLiteral("SELECT 1")).toInt(), 1);
        EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT 1")).toInt(), 1);
    };
    for (const QString& sql : statements) {
        SCOPED_TRACE(sql.toStdString());
        Cn().exec(QStringLiteral("DELETE FROM Activity_Trn"));
        QStringList signalled;
        try {
            const auto model = sqlconsole::show(Cn(), sql, logger);
            for (int r = 0; r < model->rowCount(); ++r)
                signalled << model->item(r, 0)->text();
        } catch (const DbError&) {
        }
        EXPECT_FALSE(signalled.contains(QStringLiteral("true"))) << signalled.join(u',').toStdString();
        stillAnswer();
        EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Am_Action, Am_PreState FROM Activity_Trn")),
                  QStringList{QStringLiteral("Setup Show|") + sql});
    }
}

// Show runs nothing under a reading login that is missing or may do more
// than read the companies' tables, and says how to mend it.
TEST_F(SqlConsole, ShowRefusesAReadingLoginThatMayDoMore)
{
    if (Cn().backend() != Backend::PostgreSQL)
        GTEST_SKIP() << "logins only on PostgreSQL";
    std::unique_ptr<Connection> other = secondConnection();
    const QString login = Cn().settings().user;
    const QString sql = QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE pid <> pg_backend_pid()");
    const QString role = QStringLiteral("kovra_rd_%1").arg(QCoreApplication::applicationPid());
    const QString group = role + QStringLiteral("_g");
    const auto refusal = [&](const QString& name, const QString& fault, const QString& mend) {
        return QStringLiteral("Show runs what is typed as the server login %1, which must read the companies' tables "
                              "and nothing else; but %1 %2. As the server's superuser run:\n%3\nNothing was run.")
            .arg(name, fault, mend);
    };
    struct Case {
        const char* what;
        QString reader;
        QStringList make;  // run by the superuser in the company's database
        QString message;
    };
    std::vector<Case> cases = {
        {"no setting", QString(), {}, sqlconsole::readerMissingText(QString())},
        {"no such login", QStringLiteral("kovra_no_reader"), {}, sqlconsole::readerMissingText(QStringLiteral("kovra_no_reader"))},
        {"the program's own login", login, {},
         QStringLiteral("Show runs what is typed as the server login %1, which must read the companies' tables and "
                        "nothing else; but %1 is the program's own login. Name a login of its own in ReaderUser in the "
                        "[Connection] settings. Nothing was run.")
             .arg(login)},
    };
    std::unique_ptr<Connection> admin = test::superuserOn(settings, company);
    if (admin) {
        const auto member = [&](const QString& roles) {
            return QStringLiteral("is a member of %1, which reads, writes or acts beyond the company or as %2").arg(roles, login);
        };
        cases.push_back({"the earlier set-up", role, {QStringLiteral("CREATE ROLE %1 LOGIN IN ROLE pg_read_all_data")},
                         refusal(role, member(QStringLiteral("pg_read_all_data")),
                                 QStringLiteral("REVOKE pg_read_all_data FROM %1;").arg(role))});
        cases.push_back({"signals sessions and writes", role,
                         {QStringLiteral("CREATE ROLE %1 LOGIN IN ROLE pg_signal_backend, pg_write_all_data")},
                         refusal(role, member(QStringLiteral("pg_signal_backend, pg_write_all_data")),
                                 QStringLiteral("REVOKE pg_signal_backend FROM %1;\nREVOKE pg_write_all_data FROM %1;").arg(role))});
        cases.push_back({"acts as the program's login through a group", role,
                         {QStringLiteral("CREATE ROLE %2 IN ROLE %3"), QStringLiteral("CREATE ROLE %1 LOGIN IN ROLE %2")},
                         refusal(role, member(group), QStringLiteral("REVOKE %1 FROM %2;").arg(group, role))});
        cases.push_back({"a superuser", role, {QStringLiteral("CREATE ROLE %1 LOGIN SUPERUSER")},
                         QStringLiteral("Show runs what is typed as the server login %1, which must read the companies' "
                                        "tables and nothing else; but %1 is a superuser. Name another login, an ordinary "
                                        "one that may only read, in ReaderUser in the [Connection] settings. Nothing was "
                                        "run.")
                             .arg(role)});
        cases.push_back({"may make roles", role, {QStringLiteral("CREATE ROLE %1 LOGIN CREATEROLE")},
                         refusal(role, QStringLiteral("may make roles"), QStringLiteral("ALTER ROLE %1 NOCREATEROLE;").arg(role))});
        cases.push_back({"replication and row security", role, {QStringLiteral("CREATE ROLE %1 LOGIN REPLICATION BYPASSRLS")},
                         refusal(role, QStringLiteral("may start replication; passes row security"),
                                 QStringLiteral("ALTER ROLE %1 NOREPLICATION;\nALTER ROLE %1 NOBYPASSRLS;").arg(role))});
        cases.push_back({"cannot log in", role, {QStringLiteral("CREATE ROLE %1 NOLOGIN")},
                         refusal(role, QStringLiteral("cannot log in"), QStringLiteral("ALTER ROLE %1 LOGIN;").arg(role))});
        cases.push_back({"reads the passwords", role,
                         {QStringLiteral("CREATE ROLE %1 LOGIN"), QStringLiteral("GRANT SELECT ON pg_authid TO %1")},
                         refusal(role, QStringLiteral("may read pg_authid, the server's passwords"),
                                 QStringLiteral("REVOKE SELECT ON pg_authid FROM %1; (in this company's database)").arg(role))});
    }
    const auto dropRoles = [&] {
        for (const QString& r : {role, group})
            if (admin->scalar(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {r}).isValid()) {
                admin->exec(QStringLiteral("DROP OWNED BY %1").arg(r));
                admin->exec(QStringLiteral("DROP ROLE %1").arg(r));
            }
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        if (admin)
            dropRoles();
        for (QString statement : k.make)
            admin->exec(statement.replace(QStringLiteral("%1"), role).replace(QStringLiteral("%2"), group)
                            .replace(QStringLiteral("%3"), login));
        Cn().exec(QStringLiteral("DELETE FROM Activity_Trn"));
        ConnectionSettings s = Cn().settings();
        s.readerUser = k.reader;
        Connection asSet(QStringLiteral("reader"));
        asSet.open(s, Cn().database());
        try {
            sqlconsole::show(asSet, sql, logger);
            ADD_FAILURE() << "Show ran";
        } catch (const DbError& e) {
            EXPECT_EQ(e.text(), k.message);
        }
        EXPECT_EQ(other->scalar(QStringLiteral("SELECT 1")).toInt(), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Activity_Trn"), 0);
    }
    if (admin)
        dropRoles();
    EXPECT_TRUE(sqlconsole::readerMissingText(QString()).contains(QStringLiteral("ReaderUser in the [Connection] settings")));
    EXPECT_TRUE(sqlconsole::readerMissingText(QStringLiteral("kovra_no_reader"))
                    .contains(QStringLiteral("CREATE ROLE kovra_no_reader LOGIN;")));
}

// Under the reading login Show reads the company's tables and nothing
// beyond them: not the server's passwords, not a server file, not another
// database; that login cannot even enter the company list.
TEST_F(SqlConsole, ShowReadsOnlyTheCompanysTables)
{
    if (Cn().backend() != Backend::PostgreSQL)
        GTEST_SKIP() << "logins only on PostgreSQL";
    server::createDatabase(settings, QStringLiteral("Company"));
    {
        Connection list(QStringLiteral("list"));
        list.open(settings, QStringLiteral("Company"));
        schema::apply(list, schema::Kind::CompanyList);
    }
    const QString refused[] = {
        QStringLiteral("SELECT rolname, rolpassword FROM pg_authid"),
        QStringLiteral("SELECT usename, passwd FROM pg_shadow"),
        QStringLiteral("SELECT pg_read_file('PG_VERSION')"),
        QStringLiteral("SELECT Cm_Code FROM %1.public.Company_Mst").arg(settings.physicalName(QStringLiteral("Company"))),
    };
    for (const QString& sql : refused) {
        SCOPED_TRACE(sql.toStdString());
        std::unique_ptr<QStandardItemModel> shown;
        EXPECT_THROW(shown = sqlconsole::show(Cn(), sql, logger), DbError);
        EXPECT_EQ(shown, nullptr);
        EXPECT_TRUE(Cn().scalar(QStringLiteral("SELECT Am_PostState FROM Activity_Trn WHERE Am_PreState = ?"), {sql})
                        .toString()
                        .startsWith(QStringLiteral("Refused: ")));
    }
    auto model = sqlconsole::show(Cn(), QStringLiteral("SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = '13200001'"), logger);
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->item(0, 0)->text(), QStringLiteral("PARTY"));

    ConnectionSettings asReader = settings;
    asReader.user = settings.readerUser;
    Connection list(QStringLiteral("readerlist"));
    EXPECT_THROW(list.open(asReader, QStringLiteral("Company")), DbError);
}

// Show of anything that writes is refused by the database, and leaves the
// books and the session as they were: a save afterwards still works.
TEST_F(SqlConsole, ShowOfAWriteChangesNothing)
{
    const QStringList ledgers = test::queryRows(QStringLiteral("SELECT Ac_Code || Ac_Name FROM Ac_Mst ORDER BY Ac_Code"));
    const char* writes[] = {
        "INSERT INTO Ac_Mst (Ac_Code, Ac_Name) VALUES ('13200002', 'NEW')",
        "UPDATE Ac_Mst SET Ac_Name = 'RENAMED'",
        "DELETE FROM Ac_Mst",
        "DROP TABLE Ac_Mst",
        "CREATE TABLE Made_By_Show (x INTEGER)",
        "PRAGMA query_only = 1",
        "COMMIT",
        "DO $$ BEGIN SET TRANSACTION READ WRITE; DELETE FROM Ac_Mst; END $$",
    };
    for (const char* sql : writes) {
        SCOPED_TRACE(sql);
        try {
            sqlconsole::show(Cn(), QString::fromLatin1(sql), logger);
        } catch (const DbError&) {
        }
        EXPECT_FALSE(Cn().inTransaction());
        EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Ac_Code || Ac_Name FROM Ac_Mst ORDER BY Ac_Code")), ledgers);
        EXPECT_THROW(Cn().exec(QStringLiteral("SELECT * FROM Made_By_Show")), DbError);

        WriteTransaction tx(Cn());
        Cn().exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name) VALUES ('13200009', 'SAVED')"));
        tx.commit();
        EXPECT_EQ(count("SELECT COUNT(*) FROM Ac_Mst WHERE Ac_Code = '13200009'"), 1);
        Cn().exec(QStringLiteral("DELETE FROM Ac_Mst WHERE Ac_Code = '13200009'"));
    }
}

// Settings and session locks outlive a rollback: Show leaves none of them
// on the company's connection, whose saves and pick lists go on as before.
TEST_F(SqlConsole, ShowLeavesNoSessionStateBehind)
{
    const bool pg = Cn().backend() == Backend::PostgreSQL;
    const std::vector<const char*> statements =
        pg ? std::vector<const char*>{"SELECT pg_advisory_lock(4242)"}
           : std::vector<const char*>{"PRAGMA query_only = 1", "PRAGMA case_sensitive_like = 1"};
    for (const char* sql : statements) {
        SCOPED_TRACE(sql);
        try {
            sqlconsole::show(Cn(), QString::fromLatin1(sql), logger);
        } catch (const DbError&) {
        }
        // A save works.
        {
            WriteTransaction tx(Cn());
            Cn().exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name) VALUES ('13200009', 'SAVED')"));
            tx.commit();
        }
        Cn().exec(QStringLiteral("DELETE FROM Ac_Mst WHERE Ac_Code = '13200009'"));
        // A pick list ignores letter case.
        EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Ac_Mst WHERE ") + Cn().dialect().likeNoCase(QStringLiteral("Ac_Name")),
                              {QStringLiteral("par%")})
                      .toInt(),
                  1);
        if (pg) {
            // Another workstation takes the lock.
            std::unique_ptr<Connection> other = secondConnection();
            EXPECT_TRUE(other->scalar(QStringLiteral("SELECT pg_try_advisory_lock(4242)")).toBool());
            other->exec(QStringLiteral("SELECT pg_advisory_unlock_all()"));
        }
    }
}

// A second statement hidden from a simple reading of quotes and comments
// never runs, by either button: the database itself takes one statement.
TEST_F(SqlConsole, HiddenSecondStatementsRunNothing)
{
    const char* texts[] = {
        "SELECT E'\\''; DELETE FROM Ac_Mst; --'",
        "SELECT $a$ $$; DELETE FROM Ac_Mst; $$ $a$",
        "SELECT 1 /* /* */ ; DELETE FROM Ac_Mst; */",
    };
    for (const char* text : texts) {
        for (bool execute : {false, true}) {
            SCOPED_TRACE(std::string(text) + (execute ? " (Exec Query)" : " (Show)"));
            try {
                if (execute)
                    sqlconsole::execute(Cn(), QString::fromLatin1(text), logger);
                else
                    sqlconsole::show(Cn(), QString::fromLatin1(text), logger);
            } catch (const DbError&) {
            }
            EXPECT_EQ(count("SELECT COUNT(*) FROM Ac_Mst WHERE Ac_Code = '13200001'"), 1);
        }
    }
    // Past the console's own check, the database still refuses the second.
    EXPECT_THROW(runTypedStatement(Cn(), QStringLiteral("SELECT 1; DELETE FROM Ac_Mst")), DbError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Ac_Mst WHERE Ac_Code = '13200001'"), 1);
}

// The program logs in as a role that may create databases and nothing more,
// so the console cannot run a command on the database server.
TEST_F(SqlConsole, ServerCommandsAreRefusedByTheServer)
{
    if (Cn().backend() != Backend::PostgreSQL)
        GTEST_SKIP() << "a server of its own only on PostgreSQL";
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT CASE WHEN rolsuper THEN 'super' ELSE 'plain' END || '|' || "
                                             "CASE WHEN rolcreatedb THEN 'createdb' ELSE '-' END "
                                             "FROM pg_roles WHERE rolname = current_user")),
              QStringList{QStringLiteral("plain|createdb")});
    for (bool execute : {false, true}) {
        SCOPED_TRACE(execute ? "Exec Query" : "Show");
        const QString sql = QStringLiteral("COPY (SELECT 1) TO PROGRAM 'true'");
        try {
            if (execute)
                sqlconsole::execute(Cn(), sql, logger);
            else
                sqlconsole::show(Cn(), sql, logger);
            ADD_FAILURE() << "the server ran a program";
        } catch (const DbError& e) {
            EXPECT_EQ(e.sqlState(), QStringLiteral("42501")) << e.text().toStdString();
        }
    }
}

TEST(SetupCode, MatchesTheSettingOrTheLongStandingCode)
{
    test::TestHome home;
    struct Case {
        const char* setting;  // nullptr: not set
        const char* typed;
        bool matches;
    } cases[] = {
        {nullptr, "5071846302", true},
        {nullptr, " 5071846302 ", true},
        {nullptr, "507184630", false},
        {nullptr, "50718463021", false},
        {nullptr, "", false},
        {"2468", "2468", true},
        {"2468", "5071846302", false},
    };
    const QString key = RegSettings::AccSetupKey + QStringLiteral("SetupCode");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        if (k.setting)
            RegSettings::setValue(key, QString::fromLatin1(k.setting));
        else
            RegSettings::remove(key);
        EXPECT_EQ(SetupCodeMatches(QString::fromLatin1(k.typed)), k.matches);
        // The code in use is the setting's, written there when it was unset.
        EXPECT_EQ(RegSettings::value(key).toString(), QString::fromLatin1(k.setting ? k.setting : "5071846302"));
    }
    // At start both service codes are put in their settings, unchanged when set.
    const QString office = RegSettings::AccSetupKey + QStringLiteral("OfficeToolsCode");
    RegSettings::remove(office);
    RegSettings::setValue(key, QStringLiteral("2468"));
    KeepAccessCodesInSettings();
    EXPECT_EQ(RegSettings::value(office).toString(), QStringLiteral("7302815946"));
    EXPECT_EQ(RegSettings::value(key).toString(), QStringLiteral("2468"));
}

namespace {

// A statement that runs until it is stopped, and one that gives rows
// without end.
QString endlessStatement(Backend b)
{
    return b == Backend::PostgreSQL ? QStringLiteral("SELECT pg_sleep(60)")
                                    : QStringLiteral("WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r) "
                                                     "SELECT COUNT(*) FROM r");
}
const QString EndlessRows = QStringLiteral("WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r) SELECT i FROM r");

// Runs `sql` through Show stopped past a time limit of one second and,
// once more, cancelled 0.3 s in (`before` runs ahead of each, `after` once
// each has ended): either way the clerk is told in plain words, the log says
// it was refused, and the company's connection goes on.
const QString RanPastTheLimit = QStringLiteral("The statement ran longer than Show's time limit of 1 seconds and was "
                                               "stopped; nothing is shown. ShowTimeLimit in the [Connection] settings "
                                               "sets the limit.");

void showStoppedBothWays(User& logger, const QString& sql, const std::function<void()>& before = {},
                         const std::function<void()>& after = {}, const std::function<void()>& whileRunning = {},
                         const QString& pastTheLimit = RanPastTheLimit)
{
    struct Case {
        const char* what;
        bool cancel;
        QString text;
    } cases[] = {
        {"past the time limit", false, pastTheLimit},
        {"cancelled", true, sqlconsole::cancelledText()},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Cn().exec(QStringLiteral("DELETE FROM Activity_Trn"));
        if (before)
            before();
        sqlconsole::ShowOptions options;
        options.timeLimitSeconds = k.cancel ? 30 : 1;
        bool waitedWhileRunning = false;
        options.wait = [&](const std::function<bool()>& finished, const std::function<void()>& cancel) {
            QThread::msleep(300);
            waitedWhileRunning = !finished();
            if (whileRunning)
                whileRunning();
            if (k.cancel)
                cancel();
            while (!finished())
                QThread::msleep(10);
        };
        try {
            sqlconsole::show(Cn(), sql, logger, options);
            ADD_FAILURE() << "the statement ran to its end";
        } catch (const DbError& e) {
            EXPECT_EQ(e.text(), k.text);
        }
        EXPECT_TRUE(waitedWhileRunning);
        EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Am_PostState FROM Activity_Trn")),
                  QStringList{QStringLiteral("Stopped: ") + k.text});
        EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Ac_Mst WHERE Ac_Code = '13200001'")).toInt(), 1);
        if (after)
            after();
    }
}

}  // namespace

// Show runs off the caller's thread, under a time limit, and Cancel stops
// the statement.
TEST_F(SqlConsole, ShowStopsAtItsTimeLimitOrWhenCancelled)
{
    showStoppedBothWays(logger, endlessStatement(Cn().backend()));
}

namespace {
class SqlConsoleRelay : public test::ThroughRelay<SqlConsole> {};
}  // namespace

// Show's statement whose line goes silent (the server answers, the answer
// never comes, nor any answer to the cancel on that line): Show comes back at
// its time limit, or at Cancel, the program closing the line itself. The
// cancel request's own line may be as silent as the statement's (a relay
// that passes nothing any more and closes nothing, not even the server's
// end of it): neither Show nor the window that asked it
// waits for that line.
TEST_F(SqlConsoleRelay, ASilentStatementEndsAtTheLimitOrAtCancel)
{
    for (const bool cancelLineSilent : {false, true}) {
        SCOPED_TRACE(cancelLineSilent ? "the cancel's line silent too" : "the cancel reaches the server");
        int endedBefore = 0, silentBefore = 0, madeBefore = 0;
        showStoppedBothWays(
            logger, QStringLiteral("SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code LIKE '132%'"),
            [&] {
                endedBefore = int(relay->silencesEnded().size());
                silentBefore = relay->silentLines();
                madeBefore = relay->connectionsMade();
                relay->silentAtNext("FROM AC_MST WHERE AC_CODE LIKE");
            },
            [&] {
                EXPECT_EQ(relay->silentLines(), silentBefore + (cancelLineSilent ? 2 : 1))
                    << "the line went silent at the statement (and the cancel's at its opening)";
                EXPECT_TRUE(relay->silencesEndedReach(endedBefore + 1)) << "the program closed the silent line";
                // Show's own line and the cancel's: the line Show closed is
                // not opened again only to end its transaction, which would
                // wait as long again on a line that may be down.
                EXPECT_EQ(relay->connectionsMade() - madeBefore, 2);
            },
            [&] {
                // Show is stopped only once its statement is on the silent
                // line: on a loaded machine its own line may open later than
                // the first look, and a Cancel before the statement is sent
                // stops nothing that went silent. The next line opened is
                // then the cancel request's.
                QElapsedTimer waited;
                waited.start();
                while (!waited.hasExpired(test::kHangMs) && relay->silentLines() == silentBefore)
                    QThread::msleep(10);
                if (cancelLineSilent)
                    relay->deadAtNextOpening();
            },
            // No answer came, so the statement's length is not known: the
            // clerk is not told it ran long nor to raise the limit.
            QStringLiteral("The database server did not answer within Show's time limit of 1 seconds, so Show closed "
                           "its connection to it; nothing is shown. The line to the server may be down: try again in "
                           "a moment."));
    }
}

// Rows without end, or rows of a megabyte each: Show reads as many as it
// shows, by count and by size, and says where it stopped.
TEST_F(SqlConsole, ShowReadsAtMostItsRowLimitAndSaysSo)
{
    const QString wide = Cn().backend() == Backend::PostgreSQL
                             ? QStringLiteral("SELECT repeat('x', 1048576) FROM generate_series(1, 10000)")
                             : QStringLiteral("WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r LIMIT 10000) "
                                              "SELECT hex(zeroblob(524288)) FROM r");
    const struct {
        const char* what;
        QString sql;
        int rows;
        QString last;
        qint64 size;
    } cases[] = {
        {"endless narrow rows", EndlessRows, 500, QStringLiteral("500"), 1392},
        {"rows of a megabyte, each cell cut to what it shows", wide, 8,
         QString(1000, wide.contains(u"repeat") ? u'x' : u'0') + QStringLiteral("... (1,048,576 characters in all)"),
         8 * 1048576},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        QString note;
        sqlconsole::ShowOptions options;
        options.maxRows = 500;
        options.maxSize = 8 * 1048576;
        options.note = &note;
        const auto model = sqlconsole::show(Cn(), k.sql, logger, options);
        ASSERT_EQ(model->rowCount(), k.rows);
        EXPECT_EQ(model->item(k.rows - 1, 0)->text(), k.last);
        EXPECT_EQ(note, sqlconsole::rowLimitText(k.rows, k.size));
    }
    EXPECT_EQ(sqlconsole::rowLimitText(8, 8 * 1048576),
              u"Only the first 8 rows (8.0 MB) are shown: the statement has more. Narrow it (WHERE, LIMIT) to see the "
              u"others.");

    // Fewer rows than the limit: all of them, and no word.
    QString note;
    sqlconsole::ShowOptions options;
    options.note = &note;
    const auto few = sqlconsole::show(Cn(), QStringLiteral("SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = '13200001'"), logger, options);
    EXPECT_EQ(few->rowCount(), 1);
    EXPECT_EQ(note, QString());
}

// One row wider than the size limit, in one value or in many: Show stops
// the statement and says so, and never makes the row text (one value of
// 400 MB took 42 s and 1.6 GB of memory, and was shown).
TEST_F(SqlConsole, ShowStopsARowWiderThanItsSizeLimit)
{
    const bool postgres = Cn().backend() == Backend::PostgreSQL;
    const struct {
        const char* what;
        QString sql;
        bool big;  // 100 MB
    } cases[] = {
        {"one value", postgres ? QStringLiteral("SELECT repeat('x', 100000000)")
                               : QStringLiteral("SELECT hex(zeroblob(6000000))"), true},
        {"many values", postgres ? QStringLiteral("SELECT repeat('x', 3000000) AS a, repeat('y', 3000000) AS b, "
                                                  "repeat('z', 3000000) AS c")
                                 : QStringLiteral("SELECT hex(zeroblob(1500000)) AS a, hex(zeroblob(1500000)) AS b, "
                                                  "hex(zeroblob(1500000)) AS c"), false},
    };
    if (postgres) {
        // Over the network, as from another workstation.
        ConnectionSettings tcp = Cn().settings();
        const QString database = Cn().database();
        tcp.host = QStringLiteral("127.0.0.1");
        Cn().close();
        Cn().open(tcp, database);
    }
    const auto peakMemory = [] {
        rusage use{};
        getrusage(RUSAGE_SELF, &use);
        return qint64(use.ru_maxrss) * 1024;
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        QString note;
        sqlconsole::ShowOptions options;
        options.maxSize = 8 * 1048576;
        options.note = &note;
        const qint64 before = peakMemory();
        const auto model = sqlconsole::show(Cn(), k.sql, logger, options);
        // The row is never made text (twice its bytes again, and most of
        // the time): at most libpq's buffer and its copy of the row.
        if (postgres && k.big)
            EXPECT_LT(peakMemory() - before, 250 * 1048576);
        EXPECT_EQ(model->rowCount(), 0);
        EXPECT_EQ(note, sqlconsole::rowLimitText(0, 0, options.maxSize));
        // Logged as stopped, never as run.
        EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT Am_PostState FROM Activity_Trn WHERE Am_PreState = ?"), {k.sql}).toString(),
                  QStringLiteral("Stopped: ") + note);
    }
    EXPECT_EQ(sqlconsole::rowLimitText(0, 0, 8 * 1048576),
              u"Nothing is shown: the statement's first row alone is larger than Show's limit of 8.0 MB, and the "
              u"statement was stopped. Narrow it (fewer columns, substr) to see it.");
}

// The reading login cannot take, wait for or hold the program's locks: a
// Show that takes every advisory lock it can name, or asks for the
// program's own lock rows, never holds up another workstation's save.
TEST_F(SqlConsole, ShowNeverHoldsUpASave)
{
    if (Cn().backend() != Backend::PostgreSQL)
        GTEST_SKIP() << "locks between sessions only on PostgreSQL";
    std::unique_ptr<Connection> other = secondConnection();
    const qint64 posting = lockKey(QStringLiteral("next:trn_nos"));
    // Another workstation's posting: the posting numbers' lock, then a row.
    int saved = 0;
    const auto save = [&] {
        WriteTransaction tx(*other);
        tx.lock(QStringLiteral("next:trn_nos"));
        other->exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name) VALUES (?, 'SAVED')"), {QString::number(13300001 + saved++)});
        tx.commit();
    };
    const QString holding[] = {
        QStringLiteral("SELECT pg_advisory_xact_lock(%1), pg_sleep(3)").arg(posting),
        QStringLiteral("SELECT pg_advisory_lock(%1), pg_sleep(3)").arg(posting),
        QStringLiteral("SELECT pg_advisory_xact_lock_shared(%1), pg_sleep(3)").arg(posting),
    };
    for (const QString& sql : holding) {
        SCOPED_TRACE(sql.toStdString());
        sqlconsole::ShowOptions options;
        options.timeLimitSeconds = 2;
        options.wait = [&](const std::function<bool()>& finished, const std::function<void()>&) {
            QThread::msleep(500);
            EXPECT_FALSE(finished());
            save();
            // Held up by Show's lock, the save would have ended only after
            // Show's statement.
            EXPECT_FALSE(finished()) << "the save went in while Show's statement still ran";
            while (!finished())
                QThread::msleep(10);
        };
        EXPECT_THROW(sqlconsole::show(Cn(), sql, logger, options), DbError);
    }
    // The lock rows themselves, while a save holds the posting numbers' lock:
    // refused at once, not after waiting for the lock.
    {
        WriteTransaction tx(*other);
        tx.lock(QStringLiteral("next:trn_nos"));
        for (const char* sql : {"SELECT Lk_Key FROM Kovra_Lock FOR UPDATE", "SELECT Lk_Key FROM Kovra_Lock FOR SHARE",
                                "LOCK TABLE Kovra_Lock IN ROW SHARE MODE"}) {
            SCOPED_TRACE(sql);
            try {
                sqlconsole::show(Cn(), QString::fromLatin1(sql), logger);
                ADD_FAILURE() << "the lock rows were given";
            } catch (const DbError& e) {
                // 55P03: refused only after waiting for the lock.
                EXPECT_NE(e.sqlState(), u"55P03") << e.text().toStdString();
                EXPECT_FALSE(e.text().contains(QStringLiteral("time limit"))) << e.text().toStdString();
            }
        }
        tx.commit();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM Ac_Mst WHERE Ac_Name = 'SAVED'"), saved);
}

// The row Exec Query and Show write before the statement runs gets no answer
// (the line silent at it): the clerk is told that the statement was not run,
// and it was not.
TEST_F(SqlConsoleRelay, AStepWhoseLogRowIsUnansweredSaysItsStatementDidNotRun)
{
    Cn().close();
    settings.answerWait = 2;
    Cn().open(settings, company);
    const QString rename = QStringLiteral("UPDATE Ac_Mst SET Ac_Name = 'RENAMED' WHERE Ac_Code = '13200001'");
    const struct {
        const char* what;
        std::function<void()> run;
    } cases[] = {
        {"Exec Query", [&] { sqlconsole::execute(Cn(), rename, logger); }},
        {"Show", [&] { sqlconsole::show(Cn(), QStringLiteral("SELECT Ac_Name FROM Ac_Mst"), logger); }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        newClerkStep();  // each button pressed by the clerk anew
        relay->silentAtNext("INSERT INTO Activity_Trn");
        try {
            k.run();
            ADD_FAILURE() << "ran without its log row";
        } catch (const DbError& e) {
            EXPECT_EQ(e.text(), sqlconsole::notRunText());
        }
        newClerkStep();  // the clerk was told; his next look reconnects
        EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = '13200001'")).toString(),
                  QStringLiteral("PARTY"));
    }
}
