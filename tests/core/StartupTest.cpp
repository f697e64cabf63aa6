#include "CompanyHold.h"
#include "Database.h"
#include "RegSettings.h"
#include "StartWindow.h"
#include "Startup.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QWidget>

using namespace kovra;

TEST(Startup, VersionNumberAndText)
{
    struct Case { int major, minor, rev; qint64 number; const char* text; } cases[] = {
        {1, 0, 25, 1025, "1.0.25"}, {1, 10, 5, 1105, "1.10.5"}, {11, 0, 5, 1105, "11.0.5"}, {2, 3, 15, 2315, "2.3.15"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(versionNumber(c.major, c.minor, c.rev), c.number);
        EXPECT_EQ(versionText(c.major, c.minor, c.rev), QString::fromLatin1(c.text));
    }
}

TEST(Startup, SecondInstanceIsRefused)
{
    test::TestHome home;
    QLockFile other(QDir(home.path()).filePath(QStringLiteral("kovra.lock")));
    ASSERT_TRUE(other.tryLock(0));
    RegSettings::setValue(QStringLiteral("Connection/Host"), QStringLiteral("db.example"));
    auto bytes = [&](const QString& name) {
        QFile f(QDir(home.path()).filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    };
    const QByteArray settingsBefore = bytes(QStringLiteral("kovra.ini"));
    // A second lock holder in this process stands for the running copy.
    releaseSingleInstance();
    EXPECT_FALSE(CONN::Main());
    EXPECT_EQ(home.prompt().texts(), QStringList{QStringLiteral("ANOTHER INSTANCE OF THIS APPLICATION IS ALREADY RUNNING")});
    EXPECT_FALSE(Cn().isOpen());
    // Nothing touched: the settings byte for byte, no version file.
    EXPECT_EQ(bytes(QStringLiteral("kovra.ini")), settingsBefore);
    EXPECT_EQ(bytes(QStringLiteral("data/AppVer.txt")), QByteArray("(none)"));
    other.unlock();
}

TEST(Startup, UnreachableServerStillLeadsToTheLoginStage)
{
    test::TestHome home;
    RegSettings::setValue(QStringLiteral("Connection/Backend"), QStringLiteral("postgres"));
    RegSettings::setValue(QStringLiteral("Connection/Host"), QStringLiteral("127.0.0.1"));
    RegSettings::setValue(QStringLiteral("Connection/Port"), 1);  // nothing listens there
    for (const char* v : {"KOVRA_BACKEND", "KOVRA_PG_HOST", "KOVRA_PG_PORT"})
        qunsetenv(v);
    ASSERT_TRUE(CONN::Main());
    EXPECT_TRUE(home.prompt().messages.empty());  // start-up itself says nothing
    EXPECT_FALSE(Cn().isOpen());
    EXPECT_EQ(AppVersionNo, 1025);
    EXPECT_EQ(AppVersionText, QStringLiteral("1.0.25"));
    QFile ver(QDir(home.path()).filePath(QStringLiteral("data/AppVer.txt")));
    ASSERT_TRUE(ver.open(QIODevice::ReadOnly));
    EXPECT_EQ(ver.readAll(), QByteArray("1025\n"));
    EXPECT_EQ(RegSettings::value(QStringLiteral("ODBC/Acc/Database")).toString(), QStringLiteral("master"));
    // No password of the program's own reaches the server login.
    EXPECT_TRUE(DbPassword.isEmpty());
    EXPECT_TRUE(ConnectionSettings::load().password.isEmpty());
    // The settings file is its owner's alone.
    QFile ini(QDir(home.path()).filePath(QStringLiteral("kovra.ini")));
    EXPECT_EQ(ini.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                   | QFileDevice::WriteOther),
              QFileDevice::Permissions());

    std::unique_ptr<QWidget> w(createStartWindow());
    ASSERT_TRUE(w);
    EXPECT_NE(w->objectName(), QStringLiteral("FrmFirstRun"));
    releaseSingleInstance();

    // Only a password the settings file holds is sent.
    RegSettings::setValue(QStringLiteral("Connection/Password"), QStringLiteral("pw-from-file"));
    ASSERT_TRUE(CONN::Main());
    EXPECT_EQ(DbPassword, QStringLiteral("pw-from-file"));
    releaseSingleInstance();
}

// Start-up removes the working folders of restores cut short from the data
// folder, each a copy of a company's books; one of a company a tool holds
// now stays, as its restore may be running.
TEST(Startup, ClearsTheWorkingFoldersOfRestoresCutShort)
{
    test::TestHome home;
    qunsetenv("KOVRA_BACKEND");
    RegSettings::setValue(QStringLiteral("Connection/Backend"), QStringLiteral("sqlite"));
    const ConnectionSettings s = ConnectionSettings::load();
    const QDir data(s.dataFolder);
    for (const char* left : {"restore.ACME.a1b2c3", "restore.CAROL.g7h8i9"})
        ASSERT_TRUE(data.mkpath(QLatin1String(left) + QStringLiteral("/inside")));
    const auto left = [&] { return data.entryList({QStringLiteral("restore*")}, QDir::Dirs); };
    {
        CompanyHold carol(s, {QStringLiteral("CAROL")});
        ASSERT_TRUE(CONN::Main());
        releaseSingleInstance();
        EXPECT_EQ(left(), QStringList{QStringLiteral("restore.CAROL.g7h8i9")});
    }
    ASSERT_TRUE(CONN::Main());
    releaseSingleInstance();
    EXPECT_EQ(left(), QStringList{});
    Cn().close();
}
