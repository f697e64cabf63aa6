#include "Database.h"
#include "FirstRun.h"
#include "FrmFirstRun.h"
#include "PasswordHash.h"
#include "RegSettings.h"
#include "StartWindow.h"
#include "Startup.h"
#include "TestSupport.h"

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
    ASSERT_TRUE(FirstRun::needed(settings));
    FirstRun::Input in{QStringLiteral("admin"), QStringLiteral("s3cret!"), QStringLiteral("abc-01"),
                       QStringLiteral("Abc Traders"), QStringLiteral("MG Road"), QDate(2026, 4, 1)};
    FirstRun::run(settings, in);
    EXPECT_FALSE(FirstRun::needed(settings));
    const QStringList dbs = server::listDatabases(settings);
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
    EXPECT_EQ(toDate(q.value(3)), QDate(2027, 3, 31));

    Connection books;
    books.open(settings, QStringLiteral("ABC-01"));
    QSqlQuery u = books.exec(QStringLiteral("SELECT U_Name, U_Pwd, U_Level FROM Users"));
    ASSERT_TRUE(u.next());
    EXPECT_EQ(u.value(0).toString(), QStringLiteral("admin"));
    EXPECT_NE(u.value(1).toString(), QStringLiteral("s3cret!"));
    EXPECT_TRUE(verifyPassword(u.value(1).toString(), QStringLiteral("s3cret!")));
    EXPECT_FALSE(verifyPassword(u.value(1).toString(), QStringLiteral("s3cret")));
    EXPECT_EQ(FirstRun::defaultCompanyCode(), QStringLiteral("ABC-01"));
}

TEST_F(FirstRunTest, RefusesBadInputAndCreatesNothing)
{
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
    EXPECT_TRUE(server::listDatabases(settings).isEmpty());
}

TEST_F(FirstRunTest, WindowTypedAsAClerkLeadsToTheLoginStage)
{
    ASSERT_TRUE(CONN::Main());
    std::unique_ptr<QWidget> start(createStartWindow());
    ASSERT_EQ(start->objectName(), QStringLiteral("FrmFirstRun"));
    start->setAttribute(Qt::WA_DeleteOnClose, false);
    auto* w = static_cast<FrmFirstRun*>(start.get());
    w->show();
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
    EXPECT_EQ(home->prompt().lastText(), QStringLiteral("The password needs at least 6 characters"));
    EXPECT_EQ(w->focusWidget(), w->findChild<QLineEdit*>(QStringLiteral("TxtPassword")));
    type("TxtPassword", QStringLiteral("s3cret!"));
    type("TxtConfirm", QStringLiteral("s3cret?"));
    type("TxtName", QStringLiteral("First Traders"));
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("CmdSave")), Qt::LeftButton);
    EXPECT_EQ(home->prompt().lastText(), QStringLiteral("The two passwords differ"));
    EXPECT_TRUE(FirstRun::needed(settings));

    type("TxtConfirm", QStringLiteral("s3cret!"));
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("CmdSave")), Qt::LeftButton);
    EXPECT_EQ(home->prompt().lastText(), QStringLiteral("Company Creation Succesful"));
    EXPECT_FALSE(FirstRun::needed(settings));
    EXPECT_TRUE(server::databaseExists(settings, QStringLiteral("QXP34-87")));

    std::unique_ptr<QWidget> next(createStartWindow());
    EXPECT_NE(next->objectName(), QStringLiteral("FrmFirstRun"));
    for (QWidget* tl : QApplication::topLevelWidgets())
        if (tl != start.get() && tl != next.get())
            tl->close();
    releaseSingleInstance();
}

// The books, their backups and safety copies, and the reports hold the firm's
// accounts and the users' password hashes: none is open to other local users,
// whatever umask the program was started with.
TEST_F(FirstRunTest, NothingUnderTheDataHomeIsReadableByOthers)
{
    const mode_t before = ::umask(022);
    keepFilesPrivate();  // as the program's start does
    FirstRun::run(settings, {QStringLiteral("admin"), QStringLiteral("s3cret!"), QStringLiteral("abc-01"),
                             QStringLiteral("Abc Traders"), QStringLiteral("MG Road"), QDate(2026, 4, 1)});
    const QString file = seams::paths().filePath(seams::paths().backupFolder(), QStringLiteral("ABC-01.Bak"));
    backup::backupDatabase(settings, QStringLiteral("ABC-01"), file);
    backup::restoreDatabase(settings, QStringLiteral("ABC-01"), file);
    QSaveFile report(seams::paths().filePath(seams::paths().reportsFolder(), QStringLiteral("Report.txt")));
    ASSERT_TRUE(report.open(QIODevice::WriteOnly));
    report.write("books");
    ASSERT_TRUE(report.commit());
    ::umask(before);

    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    int seen = 0;
    for (QDirIterator it(seams::paths().home(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QFileInfo entry = it.nextFileInfo();
        EXPECT_EQ(entry.permissions() & others, QFileDevice::Permissions()) << entry.filePath().toStdString();
        ++seen;
    }
    EXPECT_GT(seen, 3);
}

TEST_F(FirstRunTest, LoginFailureFallsBackToTheEmptyPassword)
{
    if (settings.backend != Backend::PostgreSQL)
        GTEST_SKIP() << "a login with a password exists only on the server";
    const QByteArray host = qgetenv("KOVRA_PG_HOST"), user = qgetenv("KOVRA_PG_USER");
    // Roles are the cluster's superuser's to make; the program's login may not.
    ConnectionSettings roles = settings;
    if (qEnvironmentVariableIsSet("KOVRA_PG_ADMIN_USER"))
        roles.user = qEnvironmentVariable("KOVRA_PG_ADMIN_USER");
    {
        Connection admin;
        admin.open(roles, QStringLiteral("master"));
        admin.exec(QStringLiteral("DROP ROLE IF EXISTS kovra_pw"));
        admin.exec(QStringLiteral("CREATE ROLE kovra_pw LOGIN PASSWORD 'right-pw-1'"));
    }
    // The password file holds the right password; the setting holds a wrong one.
    QFile pass(home->path() + QStringLiteral("/pgpass"));
    ASSERT_TRUE(pass.open(QIODevice::WriteOnly));
    pass.write(QStringLiteral("127.0.0.1:%1:*:kovra_pw:right-pw-1\n").arg(settings.port).toUtf8());
    pass.close();
    pass.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    qputenv("PGPASSFILE", pass.fileName().toUtf8());
    qunsetenv("KOVRA_PG_HOST");
    qunsetenv("KOVRA_PG_USER");
    ConnectionSettings s = settings;
    s.host = QStringLiteral("127.0.0.1");
    s.user = QStringLiteral("kovra_pw");
    s.password = QStringLiteral("wrong-pw-1");
    s.save();

    EXPECT_TRUE(CONN::Main());
    EXPECT_TRUE(Cn().isOpen());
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
