// The load tool, small: workstations saving every kind of document at once,
// killed at random moments, and on PostgreSQL the server stopped hard under
// them; the checker then holds. And the checker itself sees a broken document.

#include "LoadTool.h"
#include "Schema.h"
#include "TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace kovra;

namespace {

class LoadTest : public test::CompanyDbTest {
protected:
    load::LoadOptions options(int kills, int stops)
    {
        load::LoadOptions o;
        o.workerProgram = QStringLiteral(KOVRA_LOAD_TOOL);
        o.workstations = 4;
        o.documents = 50;
        o.kills = kills;
        o.serverStops = stops;
        o.pgClusterScript = QStringLiteral(KOVRA_PG_CLUSTER_SCRIPT);
        o.outputDir = out.path();
        return o;
    }
    static QString faults(const load::CheckResult& c) { return c.faults.join(u'\n'); }
    QTemporaryDir out;
};

TEST_F(LoadTest, WorkstationsKilledAtRandomLeaveEveryDocumentWholeAndNoNumberShared)
{
    load::prepareCompany(Cn());
    const load::LoadResult r = load::runLoad(settings, company, options(5, 0));
    EXPECT_EQ(r.kills, 5);
    EXPECT_EQ(r.crashes, 0) << r.crashOutput.join(u'\n').toStdString();
    EXPECT_EQ(r.reports.size(), 4u * 50u) << "each workstation went on after its kill";
    QSet<QString> kinds;
    for (const load::Report& rep : r.reports)
        kinds.insert(rep.kind);
    EXPECT_EQ(kinds.size(), load::Kinds.size());
    const load::CheckResult c = load::check(r.reports);
    EXPECT_TRUE(c.faults.isEmpty()) << faults(c).toStdString();
    EXPECT_GE(c.documents, 200);

    // The checker sees each kind of damage a failed save could leave.
    struct Damage {
        const char* sql;
        const char* fault;
    };
    const Damage cases[] = {
        {"DELETE FROM Sls_Sub WHERE Ss_Refno = (SELECT MIN(St_Refno) FROM Sls_Trn) AND Ss_ItCd = 2",
         "sales bills not whole"},
        {"DELETE FROM Trn_Sub WHERE Trs_RefNo = (SELECT MIN(Trn_RefNo) FROM Trn_Mst WHERE Trn_TrnType = 'JRNL')",
         "postings without their narration"},
        {"DELETE FROM Trn_Nos WHERE Trn_RefNo = (SELECT MAX(Trn_RefNo) FROM Trn_Mst)",
         "postings without their row in the number table"},
        {"DELETE FROM Prh_Trn WHERE Prh_refno = (SELECT MIN(Prh_refno) FROM Prh_Trn)", "purchase lines without their bill"},
        {"UPDATE Iss_Sub SET Iss_ItmIssId = 1", "store issue line ids shared"},
        {"DELETE FROM Dmg_Trn WHERE Dt_Refno = (SELECT MAX(Dt_Refno) FROM Dmg_Trn)", "reported saved by"},
        {"UPDATE Trn_Mst SET Trn_CCode = '' WHERE Trn_RefNo = 1", "debits"},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.sql);
        Cn().exec(QString::fromLatin1(d.sql));
        EXPECT_TRUE(faults(load::check(r.reports)).contains(QString::fromLatin1(d.fault)));
    }
}

// The server stopped hard under the workstations and started again: each
// sees its save fail, reconnects and goes on; nothing is lost or half written.
// The round runs on a cluster of its own, so no other test sees the stop.
TEST_F(LoadTest, AServerStoppedHardMidLoadLosesNothing)
{
    if (!test::isPostgresRun())
        GTEST_SKIP() << "the server stop is a PostgreSQL round";
    QTemporaryDir clusterParent;
    // The server runs as the postgres user when the tests run as root.
    QFile::setPermissions(clusterParent.path(), QFile::permissions(clusterParent.path()) | QFileDevice::ReadOther |
                                                    QFileDevice::ExeOther | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
    const QString dir = clusterParent.path() + QStringLiteral("/pg");
    QProcess start;
    // A durable server: one that acknowledges commits before they reach its
    // log (the quick test clusters do) loses them in a hard stop, and the
    // checker then finds documents reported saved that are not there.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KOVRA_PG_DURABLE"), QStringLiteral("1"));
    start.setProcessEnvironment(env);
    start.start(QStringLiteral("bash"), {QStringLiteral(KOVRA_PG_CLUSTER_SCRIPT), QStringLiteral("start"), dir});
    ASSERT_TRUE(start.waitForFinished(120000));
    ASSERT_EQ(start.exitCode(), 0) << start.readAllStandardError().constData();
    struct StopCluster {
        QString dir;
        ~StopCluster() { QProcess::execute(QStringLiteral("bash"), {QStringLiteral(KOVRA_PG_CLUSTER_SCRIPT), QStringLiteral("stop"), dir}); }
    } stopAtEnd{dir};
    ConnectionSettings s = settings;
    for (const QByteArray& line : start.readAllStandardOutput().split('\n')) {
        const QString l = QString::fromLocal8Bit(line);
        if (l.startsWith(u"KOVRA_PG_HOST="))
            s.host = l.section(u'=', 1);
        if (l.startsWith(u"KOVRA_PG_PORT="))
            s.port = l.section(u'=', 1).toInt();
        if (l.startsWith(u"KOVRA_PG_USER="))
            s.user = l.section(u'=', 1);
    }
    Cn().close();
    server::createDatabase(s, company);
    Cn().open(s, company);
    schema::apply(Cn(), schema::Kind::CompanyBooks);
    load::prepareCompany(Cn());
    Cn().close();  // the test's own connection would not outlive the stop

    load::LoadOptions o = options(0, 1);
    o.pgClusterDir = dir;
    const load::LoadResult r = load::runLoad(s, company, o);
    EXPECT_EQ(r.serverStops, 1);
    EXPECT_EQ(r.crashes, 0) << r.crashOutput.join(u'\n').toStdString();
    EXPECT_GT(r.failedSaves, 0) << "the workstations saw the stop";
    EXPECT_EQ(r.reports.size(), 4u * 50u);
    Cn().open(s, company);
    const load::CheckResult c = load::check(r.reports);
    EXPECT_TRUE(c.faults.isEmpty()) << faults(c).toStdString();
    Cn().close();
}

}  // namespace
