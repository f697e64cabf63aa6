#include "RegSettings.h"
#include "SetupCode.h"
#include "SqlConsole.h"
#include "TestSupport.h"
#include "TypedStatement.h"
#include "User.h"

#include <QFileInfo>
#include <QStandardItemModel>
#include <QTemporaryDir>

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
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT Am_Action || '|' || Am_PreState FROM Activity_Trn")).toString(),
              QStringLiteral("Setup Execute|  ") + sql + u'\n');

    // A statement that fails is logged and changes nothing; two statements
    // are refused before anything is sent.
    struct Case {
        const char* sql;
        int logged;
    } cases[] = {{"UPDATE Ac_Mst SET NoSuchColumn = 1", 2}, {"DELETE FROM Ac_Mst; DELETE FROM Users", 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.sql);
        EXPECT_THROW(sqlconsole::execute(Cn(), QString::fromLatin1(k.sql), logger), DbError);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Ac_Mst WHERE Ac_Code = '13200001'"), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Activity_Trn"), k.logged);
        EXPECT_FALSE(Cn().inTransaction());
    }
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
    };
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

    // Without a reading login (or with one that may do more), Show says so and runs nothing.
    struct Case {
        QString reader, message;
    } cases[] = {
        {QStringLiteral("kovra_no_reader"), sqlconsole::readerMissingText(QStringLiteral("kovra_no_reader"))},
        {login, QStringLiteral("Show runs what is typed as the server login %1, which must only read; but %1 cannot log in, "
                               "is a superuser, or may act as %1 or signal other sessions. Nothing was run.")
                    .arg(login)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.reader.toStdString());
        Cn().exec(QStringLiteral("DELETE FROM Activity_Trn"));
        ConnectionSettings s = Cn().settings();
        s.readerUser = k.reader;
        Connection withoutReader(QStringLiteral("noreader"));
        withoutReader.open(s, Cn().database());
        try {
            sqlconsole::show(withoutReader, statements[0], logger);
            ADD_FAILURE() << "Show ran";
        } catch (const DbError& e) {
            EXPECT_EQ(e.text(), k.message);
        }
        stillAnswer();
        EXPECT_EQ(count("SELECT COUNT(*) FROM Activity_Trn"), 0);
    }
    EXPECT_TRUE(sqlconsole::readerMissingText(QStringLiteral("kovra_no_reader"))
                    .contains(QStringLiteral("CREATE ROLE kovra_no_reader LOGIN IN ROLE pg_read_all_data;")));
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
    }
}
