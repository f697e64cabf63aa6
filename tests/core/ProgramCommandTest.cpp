// The program started from the command line, as an installer or a developer
// starts it: what it writes and what it says.

#include "Database.h"
#include "FirstRun.h"
#include "FrmFirstRun.h"
#include "Startup.h"
#include "TestSupport.h"
#include "HangBound.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace kovra;

namespace {

const auto kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                     | QFileDevice::WriteOther | QFileDevice::ExeOther;

class ProgramCommandTest : public test::BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (!IsSkipped())
            settings.save();  // the program reads the settings file
    }

    struct Run {
        int code = -1;
        QString out, err;
    };
    // Runs the program on the test's data home under umask 000. `fromSettings`:
    // the server as the settings file names it, not as the test run does.
    Run kovra(const QStringList& args, const QByteArray& input = {}, bool fromSettings = false)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KOVRA_HOME"), home->path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("PGPASSFILE"), home->path() + QStringLiteral("/no-pgpass"));
        if (fromSettings) {
            env.remove(QStringLiteral("KOVRA_PG_HOST"));
            env.remove(QStringLiteral("KOVRA_PG_USER"));
        }
        p.setProcessEnvironment(env);
        p.setChildProcessModifier([] { ::umask(0); });
        p.start(QStringLiteral(KOVRA_PROGRAM), args);
        if (!p.waitForStarted(test::kHangMs))
            return {};
        p.write(input);
        p.closeWriteChannel();
        p.waitForFinished(120000);
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }
};

}  // namespace

// The developer command writes as privately as every other path, and every
// line it prints says what it is about.
TEST_F(ProgramCommandTest, TheDeveloperCommandWritesPrivatelyAndPrintsNothingStray)
{
    FirstRun::run(settings, {QStringLiteral("admin"), QStringLiteral("s3cret!"), QStringLiteral("abc-01"),
                             QStringLiteral("Abc Traders"), QStringLiteral("MG Road"), QDate(2026, 4, 1)});
    const QTemporaryDir outside;  // not under the data home, which the start closes anyway
    const QString out = outside.path() + QStringLiteral("/generated");
    const Run r = kovra({QStringLiteral("--generate-form-file"), QStringLiteral("FrmTrip"), QStringLiteral("--company"),
                         QStringLiteral("ABC-01"), QStringLiteral("--table"), QStringLiteral("Vehicle_Trn"),
                         QStringLiteral("--output"), out});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.split(u'\n', Qt::SkipEmptyParts), (QStringList{"Column RefNo: int", "success"}));
    for (const QString& path : {out, out + QStringLiteral("/FrmTrip.frm")}) {
        SCOPED_TRACE(path.toStdString());
        ASSERT_TRUE(QFileInfo::exists(path));
        EXPECT_EQ(QFileInfo(path).permissions() & kOthers, QFileDevice::Permissions());
    }
}

// A first run the server refuses to log in says which settings to fill, in
// the window and from the command line alike.
TEST_F(ProgramCommandTest, ARefusedFirstRunNamesTheSettingsToFill)
{
    if (settings.backend != Backend::PostgreSQL)
        GTEST_SKIP() << "a login with a password exists only on the server";
    // The test cluster asks this login for a password over TCP; none is set or in a password file.
    ConnectionSettings s = settings;
    s.host = QStringLiteral("127.0.0.1");
    s.user = QStringLiteral("kovra_pw");
    s.password.clear();
    s.save();
    const QString expected = loginSettingsText(QStringLiteral("kovra_pw"));

    const Run r = kovra({QStringLiteral("--first-run"), QStringLiteral("--admin-user"), QStringLiteral("admin"),
                         QStringLiteral("--admin-password-file"), QStringLiteral("-")},
                        "s3cret!\n", true);
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(expected)) << r.err.toStdString();

    const QByteArray host = qgetenv("KOVRA_PG_HOST"), user = qgetenv("KOVRA_PG_USER");
    qunsetenv("KOVRA_PG_HOST");
    qunsetenv("KOVRA_PG_USER");
    qputenv("PGPASSFILE", (home->path() + QStringLiteral("/no-pgpass")).toUtf8());
    {
        FrmFirstRun w;
        const auto type = [&](const char* name, const QString& text) {
            auto* e = w.findChild<QLineEdit*>(QLatin1String(name));
            ASSERT_TRUE(e) << name;
            e->setText(text);
        };
        type("TxtAdminName", QStringLiteral("admin"));
        type("TxtPassword", QStringLiteral("s3cret!"));
        type("TxtConfirm", QStringLiteral("s3cret!"));
        type("TxtName", QStringLiteral("First Traders"));
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CmdSave")), Qt::LeftButton);
        EXPECT_TRUE(home->prompt().lastText().endsWith(expected)) << home->prompt().lastText().toStdString();
    }
    qputenv("KOVRA_PG_HOST", host);
    qputenv("KOVRA_PG_USER", user);
    qunsetenv("PGPASSFILE");
}
