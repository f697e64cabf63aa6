// The company tools that read a company (split, merge, creation from it)
// keep every other session out of it from their start to their end: a clerk
// already in it stops the tool before anything is made, and a log-in while
// the tool runs is refused in words.

#include "AdminTestFixture.h"
#include "CompanyHold.h"
#include "CompanyList.h"
#include "CompanyMerge.h"
#include "CompanySplit.h"
#include "DbAdmin.h"
#include "DbBackup.h"
#include "ScreenDriver.h"

#include <QDir>

using namespace kovra;

namespace {

class CompanyToolHoldTest : public test::CompanyAdminTest {
protected:
    void SetUp() override
    {
        CompanyAdminTest::SetUp();
        if (IsSkipped())
            return;
        for (const QString& code : {QStringLiteral("ACME"), QStringLiteral("BETA")}) {
            makeCompany(code);
            Connection c(QStringLiteral("fill"));
            c.open(settings, code);
            post(c, 1, QDate(2025, 5, 1), QStringLiteral("13700001"), QStringLiteral("31100001"), 500);
        }
        SyncCompanyList();
    }

    struct Tool {
        const char* name;
        const char* made;  // the company the tool makes
        std::function<bool(const std::function<void(int)>&)> run;
    };

    std::vector<Tool> tools()
    {
        return {
            {"split", "ACME25",
             [](const std::function<void(int)>& progress) {
                 return SplitCompany({QStringLiteral("ACME"), QDate(2025, 4, 1), QDate(2026, 3, 31), QDate(2025, 9, 30),
                                      QDate(2025, 10, 1), QStringLiteral("ACME25"), QStringLiteral("ACME26")},
                                     progress);
             }},
            {"merge", "MRG",
             [](const std::function<void(int)>& progress) {
                 return MergeCompanies({{QStringLiteral("BETA"), QStringLiteral("ACME")}, QStringLiteral("BETA"),
                                        QStringLiteral("MRG"), QDate(2026, 4, 1), QDate(2027, 3, 31)},
                                       progress);
             }},
            {"creation", "FROMACME",
             [](const std::function<void(int)>& progress) {
                 return CreateCompanyDatabase(QStringLiteral("FROMACME"), QStringLiteral("ACME"), true,
                                              {QStringLiteral("FROM ACME"), {}, QDate(2026, 4, 1), QDate(2027, 3, 31)},
                                              progress);
             }},
        };
    }

    QStringList backups() const { return QDir(backupDir()).entryList(QDir::Files | QDir::NoDotAndDotDot); }
};

}  // namespace

// A clerk in ACME (another workstation's open connection) stops each tool
// before anything is copied, in words naming the company; once he has gone
// the tool runs, and a log-in to ACME meanwhile is refused.
TEST_F(CompanyToolHoldTest, AClerkInTheCompanyStopsTheToolAndALogInMeanwhileIsRefused)
{
    for (const Tool& tool : tools()) {
        SCOPED_TRACE(tool.name);
        prompt().messages.clear();
        const QStringList databasesBefore = databases();
        const QStringList backupsBefore = backups();
        {
            Connection clerk(QStringLiteral("clerk"));
            clerk.open(settings, QStringLiteral("ACME"));
            clerk.scalar(QStringLiteral("SELECT COUNT(*) FROM Ac_Mst"));
            EXPECT_FALSE(tool.run({}));
            EXPECT_EQ(prompt().lastText(), QStringLiteral("The Database ACME is in use by other connections; close it on "
                                                          "every workstation and try again"));
            EXPECT_EQ(databases(), databasesBefore);
            EXPECT_EQ(backups(), backupsBefore);
            // Nothing of ACME held: the clerk goes on saving.
            EXPECT_NO_THROW(CompanyHold::refuseIfHeld(settings, QStringLiteral("ACME")));
            clerk.exec(QStringLiteral("UPDATE Ac_Mst SET Ac_Name = ? WHERE Ac_Code = '13700001'"),
                       {QStringLiteral("CASH %1").arg(QLatin1String(tool.name))});
        }
        prompt().messages.clear();

        QStringList refused;
        ASSERT_TRUE(tool.run([&](int) {
            try {
                CompanyHold::refuseIfHeld(settings, QStringLiteral("ACME"));
                refused << QStringLiteral("let in");
            } catch (const CompanyHeld& e) {
                refused << e.text();
            }
        })) << prompt().lastText().toStdString();
        ASSERT_FALSE(refused.isEmpty());
        refused.removeDuplicates();
        EXPECT_EQ(refused, QStringList{CompanyHold::heldText(QStringLiteral("ACME"))});
        EXPECT_TRUE(databases().contains(QString::fromLatin1(tool.made), Qt::CaseInsensitive));
        EXPECT_NO_THROW(CompanyHold::refuseIfHeld(settings, QStringLiteral("ACME")));  // let go at the end
    }
}

// The workstation running the tool may itself be in the company it reads:
// it saves nothing while the tool runs, so its own session stops nothing.
TEST_F(CompanyToolHoldTest, TheToolsOwnSessionInTheCompanyIsNoOtherSession)
{
    Cn().open(settings, QStringLiteral("ACME"));
    Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Ac_Mst"));
    for (const Tool& tool : tools()) {
        SCOPED_TRACE(tool.name);
        ASSERT_TRUE(tool.run({})) << prompt().lastText().toStdString();
        // The session is as it was: it reads and saves as before.
        EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst")).toInt(), 1);
        Cn().exec(QStringLiteral("UPDATE Ac_Mst SET Ac_Name = ? WHERE Ac_Code = '13700001'"),
                  {QStringLiteral("CASH %1").arg(QLatin1String(tool.name))});
    }
    // Another session in ACME beside this one still stops a tool.
    Connection clerk(QStringLiteral("clerk"));
    clerk.open(settings, QStringLiteral("ACME"));
    clerk.scalar(QStringLiteral("SELECT COUNT(*) FROM Ac_Mst"));
    EXPECT_FALSE(CreateCompanyDatabase(QStringLiteral("AGAIN"), QStringLiteral("ACME"), true,
                                       {QStringLiteral("AGAIN"), {}, QDate(2026, 4, 1), QDate(2027, 3, 31)}));
    EXPECT_EQ(prompt().lastText(),
              QStringLiteral("The Database ACME is in use by other connections; close it on every workstation and try again"));
}

// A tool's hold is given back as the tool ends, not when the server gets
// round to ending its closed session: the next tool on the company (a merge
// right after a split) is not refused by a hold of its own workstation's.
TEST_F(CompanyToolHoldTest, AToolsHoldIsGivenBackAsTheToolEnds)
{
    if (!test::isPostgresRun())
        GTEST_SKIP() << "a file's lock goes with the file at once";
    Connection look(QStringLiteral("look"));
    look.open(settings, QStringLiteral("master"));
    const QString phys = settings.physicalName(QStringLiteral("ACME"));
    for (int round = 0; round < 20; ++round) {
        { CompanyHold tool(settings, {QStringLiteral("ACME")}); }
        ASSERT_EQ(look.scalar(QStringLiteral("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND "
                                             "objid::bigint = (hashtext(CAST(? AS text))::bigint + 4294967296) % 4294967296"),
                              {phys})
                      .toInt(),
                  0)
            << "round " << round;
    }
}

// A tool's last message is shown with its holds given back: the clerk may
// leave it on screen as long as he likes, and a log-in meanwhile is not
// refused as if the tool still ran. A restore's success, and a merge
// refused for a figure no save stores (found with every company held).
TEST_F(CompanyToolHoldTest, NoCompanyIsHeldWhileTheToolsLastMessageIsShown)
{
    const QString file = QDir(backupDir()).filePath(QStringLiteral("ACME-now.bak"));
    backup::backupDatabase(settings, QStringLiteral("ACME"), file);
    {
        Connection beta(QStringLiteral("beta"));
        beta.open(settings, QStringLiteral("BETA"));
        beta.exec(QStringLiteral("UPDATE Trn_Mst SET Trn_Amt = 123457"));
    }
    const struct {
        const char* tool;
        std::function<bool()> run;
        bool done;
    } cases[] = {
        {"restore", [&] { return RestoreDatabase(QStringLiteral("ACME"), {}, file); }, true},
        {"merge",
         [] {
             return MergeCompanies({{QStringLiteral("BETA"), QStringLiteral("ACME")}, QStringLiteral("BETA"),
                                    QStringLiteral("MRG"), QDate(2026, 4, 1), QDate(2027, 3, 31)});
         },
         false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.tool);
        prompt().messages.clear();
        QStringList heldWhileShown;
        {
            test::WatchMessages watch(prompt(), [&](const QString&) {
                for (const QString& name : {QStringLiteral("ACME"), QStringLiteral("BETA"), QStringLiteral("MRG")}) {
                    try {
                        CompanyHold::refuseIfHeld(settings, name);
                    } catch (const CompanyHeld& e) {
                        heldWhileShown << e.text();
                    }
                }
            });
            EXPECT_EQ(k.run(), k.done) << prompt().lastText().toStdString();
        }
        EXPECT_FALSE(prompt().messages.empty());
        EXPECT_EQ(heldWhileShown, QStringList{});
    }
}
