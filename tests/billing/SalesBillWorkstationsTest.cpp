// Whole sales bills (lines, filler lines, posting) saved by several
// workstations at once, and by one killed in the middle of its stream.

#include "TestSupport.h"
#include "WorkerArgs.h"
#include "HangBound.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>
#include <memory>

using namespace kovra;

namespace {

// Fixture for bills saved by separate worker processes: it seeds a client ledger and three items,
// starts billing workers under chosen host names, and checks the company's tables for bills that
// are not whole.
class SalesBillWorkstations : public test::CompanyDbTest {
protected:
    // The client's ledger and the items the workstations' bills name: a
    // save refuses a ledger or an item not on file.
    void SetUp() override
    {
        test::CompanyDbTest::SetUp();
        // When the base fixture skips, there is no database to seed, so the inserts must not run.
        if (IsSkipped())
            return;
        Cn().exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_lisName, Ac_Class, ac_crdr, Ac_FS) "
                                 "VALUES ('20300001', 'RAMA TRADERS', 'RAMA TRADERS', 0, 'D', 'F')"));
        // Items 1 to 3 use the same number as their user code. The workers' bills name these
        // items, and a save refuses an item that is not on file.
        for (int i = 1; i <= 3; ++i)
            Cn().exec(QStringLiteral("INSERT INTO Itm_Mst (Itm_Code, Itm_UsCd, Itm_Name) VALUES (?, ?, ?)"),
                      {i, QString::number(i), QStringLiteral("ITEM %1").arg(i)});
    }
    // Starts the worker and returns at once, so the caller can start several workers before
    // waiting on any of them. The worker gets this fixture's connection arguments, plus the bill
    // kind and how many bills to save.
    std::unique_ptr<QProcess> startWorker(const QString& host, int count)
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Each process gets its own KOVRA_HOST value, so each counts as a separate workstation.
        env.insert(QStringLiteral("KOVRA_HOST"), host);
        p->setProcessEnvironment(env);
        p->setProgram(QStringLiteral(KOVRA_BILLING_WORKER));
        p->setArguments(test::workerConnectionArgs(settings, company)
                        + QStringList{QStringLiteral("--kind"), QStringLiteral("salesbill"), QStringLiteral("--count"),
                                      QString::number(count)});
        p->start();
        return p;
    }
    int scalar(const QString& sql) { return Cn().scalar(sql).toInt(); }
    // Bills that are not whole: a header without its 3 lines, 10 filler
    // lines and one posting with its narration, or lines and postings without a header.
    int brokenBills()
    {
        // The first query counts each header once, however many of its three conditions fail. For
        // example, a header with its 3 lines but only 9 fillers adds 1. The other two queries add
        // orphaned lines and orphaned postings.
        return scalar(QStringLiteral("SELECT COUNT(*) FROM Sls_Trn t WHERE "
                                     "(SELECT COUNT(*) FROM Sls_Sub s WHERE s.Ss_Refno = t.St_Refno AND s.Ss_ItCd IS NOT NULL) <> 3 "
                                     "OR (SELECT COUNT(*) FROM Sls_Sub s WHERE s.Ss_Refno = t.St_Refno AND s.Ss_ItCd IS NULL) <> 10 "
                                     "OR (SELECT COUNT(*) FROM Trn_Mst m JOIN Trn_Sub n ON n.Trs_RefNo = m.Trn_RefNo "
                                     "    WHERE m.Trn_TrnType = 'SLS' AND m.Trn_TrnNo = t.St_Refno "
                                     "    AND m.Trn_BillNo = t.St_InvNo) <> 1"))
            + scalar(QStringLiteral("SELECT COUNT(*) FROM Sls_Sub WHERE Ss_Refno NOT IN (SELECT St_Refno FROM Sls_Trn)"))
            + scalar(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst WHERE Trn_TrnNo NOT IN (SELECT St_Refno FROM Sls_Trn)"));
    }
    // Counts the output lines that split into exactly three space-separated fields. The empty
    // piece after the final newline splits into one field, so it adds nothing.
    static int reported(const QByteArray& out)
    {
        int n = 0;
        for (const QByteArray& line : out.split('\n'))
            n += line.split(' ').size() == 3;
        return n;
    }
};

}  // namespace

// Four workers saving eight bills each should give 32 bills, with 32 distinct numbers.
TEST_F(SalesBillWorkstations, WorkstationsSavingAtOnceNeverShareANumber)
{
    constexpr int Workers = 4, PerWorker = 8;
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int w = 0; w < Workers; ++w)
        workers.push_back(startWorker(QStringLiteral("WS-%1").arg(w), PerWorker));
    QSet<QString> numbers;
    for (auto& p : workers) {
        // If a worker does not finish within 120 seconds, the test stops rather than reading
        // partial output.
        ASSERT_TRUE(p->waitForFinished(120000));
        ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().constData();
        for (const QByteArray& line : p->readAllStandardOutput().split('\n')) {
            const QList<QByteArray> f = line.split(' ');
            // The two output fields joined together form the number key. It is checked before it
            // is inserted, so a duplicate from another worker is reported here. The set then stays
            // short, which makes the size check fail as well.
            if (f.size() == 3)
                EXPECT_FALSE(numbers.contains(QString::fromLatin1(f[1] + f[2]))) << line.constData();
            if (f.size() == 3)
                numbers.insert(QString::fromLatin1(f[1] + f[2]));
        }
    }
    EXPECT_EQ(numbers.size(), Workers * PerWorker);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Sls_Trn")), Workers * PerWorker);
    // Each series is numbered 1 to n without a gap.
    for (const char* series : {"A", "B"})
        EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT MAX(CAST(St_InvNo AS BIGINT)) FROM Sls_Trn WHERE St_Fs = ?"),
                              {QString::fromLatin1(series)})
                      .toInt(),
                  Workers * PerWorker / 2);
    EXPECT_EQ(brokenBills(), 0);
}

// The tables are not cleared between rounds, so the saved bills and the reported count both
// accumulate over the three kills.
TEST_F(SalesBillWorkstations, AWorkstationKilledMidStreamLeavesEveryBillWholeOrAbsent)
{
    int reportedBills = 0;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        auto p = startWorker(QStringLiteral("WS-K"), 100000);
        QByteArray out;
        // The test waits for four reported lines, so the worker is known to be in the middle of
        // its stream before the kill.
        while (out.count('\n') < 4) {
            ASSERT_TRUE(p->waitForReadyRead(60000)) << p->readAllStandardError().constData();
            out += p->readAllStandardOutput();
        }
        // A random pause of under 20 ms makes each kill land at a different point in a save.
        QThread::usleep(QRandomGenerator::global()->bounded(20000));
        p->kill();  // SIGKILL
        ASSERT_TRUE(p->waitForFinished(test::kHangMs));
        // This picks up any output that was already buffered before the kill.
        out += p->readAllStandardOutput();
        reportedBills += reported(out);

        EXPECT_EQ(brokenBills(), 0);
        const int bills = scalar(QStringLiteral("SELECT COUNT(*) FROM Sls_Trn"));
        EXPECT_GE(bills, reportedBills);  // nothing reported as saved is lost
        // Each kill can leave at most one committed bill whose report line was never written.
        // After round index 2, that means at most reportedBills + 3 bills.
        EXPECT_LE(bills, reportedBills + round + 1);
    }
}
