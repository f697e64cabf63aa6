/*
 * Tests the first run, which makes the company list, the "NEW" template and a first company's
 * books, both through FirstRun::run and through the start window typed into as a clerk would. Each
 * test starts from BackendTest's backend and settings; this fixture also saves the settings,
 * because the program's own start reads them from file. Other tests check file permissions under
 * the data home, the fall-back to an empty password, a server set up from the README's statements,
 * and a server refusing its own database. The PostgreSQL tests skip on other backends. Tests that
 * clear KOVRA_PG_HOST, KOVRA_PG_USER or KOVRA_PG_PORT so the program reads the saved settings put
 * the old values back at their end.
 */
#include "Database.h"
#include "FirstRun.h"
#include "FrmFirstRun.h"
#include "FrmLogin.h"
#include "PasswordHash.h"
#include "RegSettings.h"
#include "ScreenRegistry.h"
#include "StartWindow.h"
#include "Startup.h"
#include "KeptOnFile.h"
#include "TestSupport.h"

#include "DbAdmin.h"
#include "DbBackup.h"
#include "Seams.h"

#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTest>
#include <sys/stat.h>

using namespace kovra;

namespace {

class FirstRunTest : public test::BackendTest {
protected:
    // Saves only when the backend is present, so a skipped test writes no settings file.
    void SetUp() override
    {
        BackendTest::SetUp();
        if (!IsSkipped())
            settings.save();  // the program reads the settings file
    }
};

}  // namespace

TEST_F(FirstRunTest, CreatesCompanyListTemplateAndCompany)
{
    // A fresh backend needs the first run; once run has succeeded, needed turns false, as the
    // check after it shows.
    ASSERT_TRUE(FirstRun::needed(settings));
    // The fields run: administrator's name, password, company code, company name, a fifth text
    // field, and the start of the financial year.
    FirstRun::Input in{QStringLiteral("admin"), QStringLiteral("s3cret!"), QStringLiteral("abc-01"),
                       QStringLiteral("Abc Traders"), QStringLiteral("MG Road"), QDate(2026, 4, 1)};
    FirstRun::run(settings, in);
    EXPECT_FALSE(FirstRun::needed(settings));
    const QStringList dbs = server::listDatabases(settings);
    // The code typed as "abc-01" is made as the database "ABC-01"; the company name is upper-cased
    // in the list too.
    EXPECT_TRUE(dbs.contains(QStringLiteral("NEW")));
    EXPECT_TRUE(dbs.contains(QStringLiteral("ABC-01")));

    Connection list;
    list.open(settings, QStringLiteral("Company"));
    QSqlQuery q = list.exec(QStringLiteral("SELECT Cm_Name, Cm_Display, Cm_FinYear, Cm_FinYearTo FROM Company_Mst WHERE Cm_Code = ?"),
                            {QStringLiteral("ABC-01")});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("ABC TRADERS"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Y"));
    EXPECT_EQ(toDate(q.value(2)), QDate(2026, 4, 1));
    // The year ends on the day before the same day a year after its start.
    EXPECT_EQ(toDate(q.value(3)), QDate(2027, 3, 31));

    Connection books;
    books.open(settings, QStringLiteral("ABC-01"));
    QSqlQuery u = books.exec(QStringLiteral("SELECT U_Name, U_Pwd, U_Level FROM Users"));
    ASSERT_TRUE(u.next());
    EXPECT_EQ(u.value(0).toString(), QStringLiteral("admin"));
    // The stored password is not the typed text, and it verifies only against the exact text: one
    // character short fails.
    EXPECT_NE(u.value(1).toString(), QStringLiteral("s3cret!"));
    EXPECT_TRUE(verifyPassword(u.value(1).toString(), QStringLiteral("s3cret!")));
    EXPECT_FALSE(verifyPassword(u.value(1).toString(), QStringLiteral("s3cret")));
    EXPECT_EQ(FirstRun::defaultCompanyCode(), QStringLiteral("ABC-01"));

    // The new books take a cash voucher at once: the site it posts on is on file.
    EXPECT_EQ(test::saveCashVoucher(books), QString());
    // saveCashVoucher gives an empty string when the voucher is saved; the voucher posts on site
    // 1, so exactly one row has that site.
    EXPECT_EQ(books.scalar(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst WHERE Trn_Site = 1")).toInt(), 1);
}

TEST_F(FirstRunTest, RefusesBadInputAndCreatesNothing)
{
    // Each case is valid but for one field; validate must give the message, and run must throw
    // invalid_argument for the same input.
    struct Case { FirstRun::Input in; const char* message; } cases[] = {
        {{QString(), QStringLiteral("secret1"), QStringLiteral("A1"), QStringLiteral("N"), {}, QDate(2026, 4, 1)},
         "Enter the administrator's user name"},
        {{QStringLiteral("a"), QStringLiteral("short"), QStringLiteral("A1"), QStringLiteral("N"), {}, QDate(2026, 4, 1)},
         "The password needs at least 6 characters"},
        {{QStringLiteral("a"), QStringLiteral("secret1"), QStringLiteral("A1'; DROP"), QStringLiteral("N"), {}, QDate(2026, 4, 1)},
         "A company code has letters, digits, \"-\" and \"_\" only"},
        {{QStringLiteral("a"), QStringLiteral("secret1"), QStringLiteral("../x"), QStringLiteral("N"), {}, QDate(2026, 4, 1)},
         "A company code has letters, digits, \"-\" and \"_\" only"},
        {{QStringLiteral("a"), QStringLiteral("secret1"), QStringLiteral("Company"), QStringLiteral("N"), {}, QDate(2026, 4, 1)},
         "A company code has letters, digits, \"-\" and \"_\" only"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FirstRun::validate(c.in), QString::fromUtf8(c.message));
        EXPECT_THROW(FirstRun::run(settings, c.in), std::invalid_argument);
    }
    // No failing run leaves any database behind.
    EXPECT_TRUE(server::listDatabases(settings).isEmpty());
}

TEST_F(FirstRunTest, WindowTypedAsAClerkLeadsToTheLoginStage)
{
    // With no first run done, the start window is the first-run window.
    ASSERT_TRUE(CONN::Main());
    std::unique_ptr<QWidget> start(createStartWindow());
    ASSERT_EQ(start->objectName(), QStringLiteral("FrmFirstRun"));
    // With delete-on-close off, closing the window does not delete it, so the unique_ptr remains
    // its only owner and deletes it once.
    start->setAttribute(Qt::WA_DeleteOnClose, false);
    auto* w = static_cast<FrmFirstRun*>(start.get());
    w->show();
    // Selecting all before typing makes each call replace the box's text rather than add to it; an
    // ASSERT here returns only from the lambda.
    auto type = [&](const char* name, const QString& text) {
        auto* e = w->findChild<QLineEdit*>(QLatin1String(name));
        ASSERT_NE(e, nullptr) << name;
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    };
    type("TxtAdminName", QStringLiteral("admin"));
    // A password too short: the message, and the focus in the password box to mend it.
    type("TxtPassword", QStringLiteral("abc"));
    type("TxtConfirm", QStringLiteral("abc"));
    type("TxtName", QStringLiteral("First Traders"));
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("CmdSave")), Qt::LeftButton);
    // home->prompt() records every message the program shows; lastText is the latest one.
    EXPECT_EQ(home->prompt().lastText(), QStringLiteral("The password needs at least 6 characters"));
    // After the refusal the focus is left in the password box.
    EXPECT_EQ(w->focusWidget(), w->findChild<QLineEdit*>(QStringLiteral("TxtPassword")));
    type("TxtPassword", QStringLiteral("s3cret!"));
    type("TxtConfirm", QStringLiteral("s3cret?"));
    type("TxtName", QStringLiteral("First Traders"));
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("CmdSave")), Qt::LeftButton);
    EXPECT_EQ(home->prompt().lastText(), QStringLiteral("The two passwords differ"));
    // A refused save makes nothing, so the first run is still needed.
    EXPECT_TRUE(FirstRun::needed(settings));

    type("TxtConfirm", QStringLiteral("s3cret!"));
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("CmdSave")), Qt::LeftButton);
    EXPECT_EQ(home->prompt().lastText(), QStringLiteral("Company Creation Succesful"));
    EXPECT_FALSE(FirstRun::needed(settings));
    // No company code is typed in this window, yet a company database named "QXP34-87" must exist
    // after the save.
    EXPECT_TRUE(server::databaseExists(settings, QStringLiteral("QXP34-87")));

    std::unique_ptr<QWidget> next(createStartWindow());
    // Once the first run is done, the start window is no longer the first-run window.
    EXPECT_NE(next->objectName(), QStringLiteral("FrmFirstRun"));
    // Closes the other top-level windows the save opened; the two held by unique_ptr are deleted
    // by them instead.
    for (QWidget* tl : QApplication::topLevelWidgets())
        if (tl != start.get() && tl != next.get())
            tl->close();
    // Lets go of the single-instance hold taken by the start, before the next test starts the
    // program again.
    releaseSingleInstance();
}

// The books, their backups and safety copies, and the reports hold the firm's
// accounts and the users' password hashes: none is open to other local users,
// whatever umask the program was started with.
TEST_F(FirstRunTest, NothingUnderTheDataHomeIsReadableByOthers)
{
    // A umask of 022 leaves files readable by group and others, so only keepFilesPrivate can make
    // the files private; the old umask is put back before the checks.
    const mode_t before = ::umask(022);
    keepFilesPrivate();  // as the program's start does
    FirstRun::run(settings, {QStringLiteral("admin"), QStringLiteral("s3cret!"), QStringLiteral("abc-01"),
                             QStringLiteral("Abc Traders"), QStringLiteral("MG Road"), QDate(2026, 4, 1)});
    // Backing up and restoring add the backup file and any copies they make under the data home to
    // what the walk below checks.
    const QString file = seams::paths().filePath(seams::paths().backupFolder(), QStringLiteral("ABC-01.Bak"));
    backup::backupDatabase(settings, QStringLiteral("ABC-01"), file);
    backup::restoreDatabase(settings, QStringLiteral("ABC-01"), file);
    // QSaveFile writes to a temporary file and renames it on commit, so both the temporary and the
    // final report go through the program's permissions.
    QSaveFile report(seams::paths().filePath(seams::paths().reportsFolder(), QStringLiteral("Report.txt")));
    ASSERT_TRUE(report.open(QIODevice::WriteOnly));
    report.write("books");
    ASSERT_TRUE(report.commit());
    ::umask(before);

    // Every group and other bit: an entry with any of them set fails.
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    int seen = 0;
    // Hidden and system entries are walked too, through every subfolder.
    for (QDirIterator it(seams::paths().home(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QFileInfo entry = it.nextFileInfo();
        EXPECT_EQ(entry.permissions() & others, QFileDevice::Permissions()) << entry.filePath().toStdString();
        ++seen;
    }
    // More than three entries must be seen, so an empty or missing folder cannot pass.
    EXPECT_GT(seen, 3);
}

TEST_F(FirstRunTest, LoginFailureFallsBackToTheEmptyPassword)
{
    if (settings.backend != Backend::PostgreSQL)
        GTEST_SKIP() << "a login with a password exists only on the server";
    // Kept to put back at the end, since both are cleared below.
    const QByteArray host = qgetenv("KOVRA_PG_HOST"), user = qgetenv("KOVRA_PG_USER");
    // Roles are the cluster's superuser's to make; the program's login may not.
    ConnectionSettings roles = settings;
    if (qEnvironmentVariableIsSet("KOVRA_PG_ADMIN_USER"))
        roles.user = qEnvironmentVariable("KOVRA_PG_ADMIN_USER");
    {
        Connection admin;
        admin.open(roles, QStringLiteral("master"));
        // Dropped first, so a role left behind by an earlier run does not make CREATE ROLE fail.
        admin.exec(QStringLiteral("DROP ROLE IF EXISTS kovra_pw"));
        admin.exec(QStringLiteral("CREATE ROLE kovra_pw LOGIN PASSWORD 'right-pw-1'"));
    }
    // The password file holds the right password; the setting holds a wrong one.
    QFile pass(home->path() + QStringLiteral("/pgpass"));
    ASSERT_TRUE(pass.open(QIODevice::WriteOnly));
    // A libpq password-file line: host, port, database, user and password, with "*" for any
    // database; the host matches s.host below.
    pass.write(QStringLiteral("127.0.0.1:%1:*:kovra_pw:right-pw-1\n").arg(settings.port).toUtf8());
    pass.close();
    // libpq ignores a password file that group or others can read, so it is made owner-only.
    pass.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    qputenv("PGPASSFILE", pass.fileName().toUtf8());
    // With these cleared, the program takes host and user from the saved settings.
    qunsetenv("KOVRA_PG_HOST");
    qunsetenv("KOVRA_PG_USER");
    ConnectionSettings s = settings;
    s.host = QStringLiteral("127.0.0.1");
    s.user = QStringLiteral("kovra_pw");
    s.password = QStringLiteral("wrong-pw-1");
    // Saved so that CONN::Main reads the wrong password from the settings file.
    s.save();

    EXPECT_TRUE(CONN::Main());
    EXPECT_TRUE(Cn().isOpen());
    // The connection opened without the wrong setting: no password was used from the settings and
    // none is kept.
    EXPECT_FALSE(ConnectedWithPassword);
    EXPECT_TRUE(DbPassword.isEmpty());

    Cn().close();
    releaseSingleInstance();
    qputenv("KOVRA_PG_HOST", host);
    qputenv("KOVRA_PG_USER", user);
    qunsetenv("PGPASSFILE");
    Connection admin;
    admin.open(roles, QStringLiteral("master"));
    admin.exec(QStringLiteral("DROP ROLE kovra_pw"));
}

namespace {

// The statements the README gives the server's superuser to set a server up:
// the indented lines after "with these statements:".
QStringList readmeServerSteps()
{
    // KOVRA_README is a path given at build; a file that cannot be opened gives an empty list,
    // which fails the size check below.
    QFile f(QStringLiteral(KOVRA_README));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList steps;
    bool in = false;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        // Statements are taken only after the line ending in the marker.
        if (line.trimmed().endsWith(QLatin1String("with these statements:"))) {
            in = true;
            continue;
        }
        if (!in)
            continue;
        // A step is a non-blank line indented by six spaces; the first other line after a step
        // ends the list, while blank lines before the first step are passed over.
        if (line.startsWith(QLatin1String("      ")) && !line.trimmed().isEmpty())
            steps << line.trimmed();
        else if (!steps.isEmpty())
            break;
    }
    return steps;
}

}  // namespace

// A server set up from nothing by the README's statements, as written: the
// first run makes the company list, the template and the company, another
// company is made from the template, and the reading login reaches a
// company but not the server's own database. Without the grant to Kovra's
// login the first run says that the server refused the connection, in the
// server's words, not that the login or its password is wrong.
TEST_F(FirstRunTest, TheReadmesServerStepsAsWrittenLetTheFirstRunAndANewCompanyIn)
{
    if (settings.backend != Backend::PostgreSQL)
        GTEST_SKIP() << "server set-up only on PostgreSQL";
    const QStringList steps = readmeServerSteps();
    // The README must give exactly six statements; the joined list is shown when it does not.
    ASSERT_EQ(steps.size(), 6) << steps.join(u'|').toStdString();
    test::OwnServer server(true);
    ASSERT_TRUE(server.failure().isEmpty()) << server.failure().toStdString();
    // On this server the superuser is kovra_admin; s is the server's settings with the program's
    // login.
    ConnectionSettings superuser = server.on(settings);
    superuser.user = QStringLiteral("kovra_admin");
    const ConnectionSettings s = server.on(settings);
    const FirstRun::Input in{QStringLiteral("admin"), QStringLiteral("s3cret!"), QStringLiteral("abc-01"),
                             QStringLiteral("Abc Traders"), QStringLiteral("MG Road"), QDate(2026, 4, 1)};
    {
        Connection admin(QStringLiteral("superuser"));
        admin.open(superuser, QStringLiteral("master"));
        // Every statement but the GRANTs, each without its last character, the statement's closing
        // semicolon.
        for (const QString& step : steps)
            if (!step.startsWith(QLatin1String("GRANT")))
                admin.exec(step.chopped(1));
    }
    server.pointEnvironmentHere();
    home->prompt().messages.clear();
    // Without the grant the start cannot go on; the messages recorded say why.
    delete createStartWindow();
    ASSERT_FALSE(home->prompt().messages.empty()) << "the program's start says why it cannot go on";
    const QString told = home->prompt().texts().first();
    EXPECT_TRUE(told.contains(QLatin1String("permission denied for database"))) << told.toStdString();
    // The message must not blame the password.
    EXPECT_FALSE(told.contains(QLatin1String("Password"))) << told.toStdString();
    {
        Connection admin(QStringLiteral("superuser"));
        admin.open(superuser, QStringLiteral("master"));
        // Dropped so that running all six statements again does not fail on roles the first pass
        // made.
        admin.exec(QStringLiteral("DROP ROLE kovra_reader"));
        admin.exec(QStringLiteral("DROP ROLE kovra_restore"));
        admin.exec(QStringLiteral("DROP ROLE sa"));
        // This time every statement runs, the GRANTs included.
        for (const QString& step : steps)
            admin.exec(step.chopped(1));
    }

    ASSERT_TRUE(FirstRun::needed(s));
    FirstRun::run(s, in);
    EXPECT_FALSE(FirstRun::needed(s));
    // A company made from the template, as the new company window makes it.
    Cn().open(s, QStringLiteral("ABC-01"));
    home->prompt().messages.clear();
    // A second company made from the "NEW" template while the first company is open; on failure
    // the recorded messages are shown.
    EXPECT_TRUE(CreateCompanyDatabase(QStringLiteral("DEF-02"), QStringLiteral("NEW"), true,
                                      NewCompanyRecord{QStringLiteral("DEF"), {}, QDate(2026, 4, 1), QDate(2027, 3, 31)}))
        << home->prompt().texts().join(u'|').toStdString();
    Cn().close();
    QStringList made = server::listDatabases(s);
    made.sort();
    // The company list appears as "COMPANY" among the server's databases.
    EXPECT_EQ(made, (QStringList{QStringLiteral("ABC-01"), QStringLiteral("COMPANY"),
                                                     QStringLiteral("DEF-02"), QStringLiteral("NEW")}));
    ConnectionSettings reader = s;
    reader.user = s.readerUser;
    Connection books(QStringLiteral("reader"));
    // The reading login opens a company's books but is refused the server's own database.
    EXPECT_NO_THROW(books.open(reader, QStringLiteral("ABC-01")));
    Connection master(QStringLiteral("reader-master"));
    EXPECT_THROW(master.open(reader, QStringLiteral("master")), DbError) << "the reading login kept out of postgres";

    // A company restored from its backup: loaded as the restore role, then Kovra's login owns it.
    const QString file = QDir(QDir::tempPath()).filePath(QStringLiteral("kovra-readme-def.bak"));
    backup::backupDatabase(s, QStringLiteral("DEF-02"), file);
    // The backup of DEF-02 is restored under a new code.
    EXPECT_NO_THROW(backup::restoreAsNewDatabase(s, QStringLiteral("GHI-03"), file));
    QFile::remove(file);
    Connection restored(QStringLiteral("restored"));
    restored.open(s, QStringLiteral("GHI-03"));
    // No table in the restored books' public schema is owned by anyone but the database's owner,
    // and that owner is the program's login.
    EXPECT_EQ(restored.scalar(QStringLiteral("SELECT count(*) FROM pg_class WHERE relnamespace = 'public'::regnamespace "
                                             "AND relowner <> (SELECT datdba FROM pg_database WHERE datname = "
                                             "current_database())")).toInt(), 0);
    EXPECT_EQ(restored.scalar(QStringLiteral("SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = "
                                             "current_database()")).toString(), s.user);
}

// A server that stops letting Kovra's login into its own database (the
// right to connect to `postgres` taken back) once the companies are made,
// its login checked by password: the start says so once, in the server's
// words. The password was then dropped for the company list as if the
// server had refused it, and a second message blamed User and Password.
TEST_F(FirstRunTest, AServerRefusingItsOwnDatabaseIsToldOnceAtStart)
{
    if (settings.backend != Backend::PostgreSQL)
        GTEST_SKIP() << "a server's refusal only on PostgreSQL";
    test::OwnServer server;
    ASSERT_TRUE(server.failure().isEmpty()) << server.failure().toStdString();
    ConnectionSettings superuser = server.on(settings);
    superuser.user = QStringLiteral("kovra_admin");
    {
        Connection admin(QStringLiteral("superuser"));
        admin.open(superuser, QStringLiteral("master"));
        // The cluster checks this login's password over TCP.
        admin.exec(QStringLiteral("CREATE ROLE kovra_pw LOGIN CREATEDB PASSWORD 'right-pw-1'"));
        admin.exec(QStringLiteral("GRANT kovra_restore TO kovra_pw"));
    }
    ConnectionSettings s = server.on(settings);
    s.host = QStringLiteral("127.0.0.1");
    s.user = QStringLiteral("kovra_pw");
    s.password = QStringLiteral("right-pw-1");
    FirstRun::run(s, FirstRun::Input{QStringLiteral("admin"), QStringLiteral("s3cret!"), QStringLiteral("abc-01"),
                                     QStringLiteral("Abc Traders"), QStringLiteral("MG Road"), QDate(2026, 4, 1)});
    {
        Connection admin(QStringLiteral("superuser"));
        admin.open(superuser, QStringLiteral("master"));
        // Taken back only after the companies are made, so the first run is not affected.
        admin.exec(QStringLiteral("REVOKE CONNECT ON DATABASE postgres FROM PUBLIC"));
    }
    const QByteArray host = qgetenv("KOVRA_PG_HOST"), user = qgetenv("KOVRA_PG_USER"), port = qgetenv("KOVRA_PG_PORT");
    qunsetenv("KOVRA_PG_HOST");
    qunsetenv("KOVRA_PG_USER");
    // The port is pointed at this test's own server.
    qputenv("KOVRA_PG_PORT", QByteArray::number(s.port));
    s.save();
    // The start window is the log-in window, as in the program.
    if (!ScreenRegistry::has(QStringLiteral("FrmLogin")))
        ScreenRegistry::add(QStringLiteral("FrmLogin"), [] { return new FrmLogin; });
    home->prompt().messages.clear();
    ASSERT_TRUE(CONN::Main());
    delete createStartWindow();
    Cn().close();
    CnCompany().close();
    releaseSingleInstance();
    qputenv("KOVRA_PG_HOST", host);
    qputenv("KOVRA_PG_USER", user);
    qputenv("KOVRA_PG_PORT", port);
    // Exactly one message: the server's refusal, not also a second one blaming the password.
    ASSERT_EQ(home->prompt().messages.size(), 1u) << home->prompt().texts().join(u'|').toStdString();
    EXPECT_TRUE(home->prompt().lastText().contains(QLatin1String("permission denied for database")))
        << home->prompt().lastText().toStdString();
    EXPECT_FALSE(home->prompt().lastText().contains(QLatin1String("Password")));
}
