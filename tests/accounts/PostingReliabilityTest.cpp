// Several workstations (processes with their own host names) posting at once,
// and a workstation killed in the middle of a stream of saves.

#include "CompanyLeftBroken.h"
#include "LedgerDayTotals.h"
#include "LedgerMerge.h"
#include "PostingFixture.h"
#include "TranDeletion.h"
#include "WorkerArgs.h"
#include "HangBound.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QThread>
#include <QSet>
#include <memory>

using namespace kovra;

namespace {

class PostingReliability : public test::PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        test::companyLeftBroken("the workers drive the posting routines alone, without the vouchers and bills their postings belong to");
    }
    std::unique_ptr<QProcess> startWorker(const QString& host, const char* kind, int first, int count)
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KOVRA_HOST"), host);
        p->setProcessEnvironment(env);
        p->setProgram(QStringLiteral(KOVRA_POSTING_WORKER));
        p->setArguments(test::workerConnectionArgs(settings, company)
                        + QStringList{QStringLiteral("--kind"), QString::fromLatin1(kind), QStringLiteral("--first"),
                                      QString::number(first), QStringLiteral("--count"), QString::number(count)});
        p->start();
        return p;
    }
    // Reads the worker's output into `out` until it holds `lines` lines;
    // false (with a failure) when the worker stops printing first.
    static bool readUntil(QProcess& p, QByteArray& out, int lines)
    {
        while (out.count('\n') < lines) {
            if (!p.waitForReadyRead(60000)) {
                ADD_FAILURE() << p.readAllStandardError().constData();
                return false;
            }
            out += p.readAllStandardOutput();
        }
        return true;
    }
    // The "<document> <posting>" lines a worker printed.
    static std::vector<std::pair<int, int>> reported(const QByteArray& out)
    {
        std::vector<std::pair<int, int>> lines;
        for (const QByteArray& line : out.split('\n')) {
            const QList<QByteArray> f = line.split(' ');
            if (f.size() == 2)
                lines.emplace_back(f[0].toInt(), f[1].toInt());
        }
        return lines;
    }
};

}  // namespace

TEST_F(PostingReliability, WorkstationsPostingAtOnceNeverShareANumberAndLoseNothing)
{
    constexpr int Workers = 4, PerWorker = 40;
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int w = 0; w < Workers; ++w)
        workers.push_back(startWorker(QStringLiteral("WS-%1").arg(w), "cash", (w + 1) * 1000, PerWorker));

    QSet<int> numbers;
    for (int w = 0; w < Workers; ++w) {
        QProcess& p = *workers[w];
        ASSERT_TRUE(p.waitForFinished(120000)) << "worker " << w << " did not finish";
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
        const auto lines = reported(p.readAllStandardOutput());
        ASSERT_EQ(int(lines.size()), PerWorker);
        for (auto [voucher, posting] : lines) {
            EXPECT_FALSE(numbers.contains(posting)) << "number " << posting << " handed out twice";
            numbers.insert(posting);
            // The row under that number is this workstation's voucher.
            const auto rows = postings(QStringLiteral("m.Trn_RefNo = ?"), {posting});
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0]["trn_trnno"], QString::number(voucher));
            EXPECT_EQ(rows[0]["trs_narr1"], QStringLiteral("WS-%1 %2").arg(w).arg(voucher));
        }
        EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Trn_Nos WHERE Trn_Host = ?"), {QStringLiteral("WS-%1").arg(w)})
                      .toInt(),
                  PerWorker);
    }
    EXPECT_EQ(count(QStringLiteral("Trn_Mst")), Workers * PerWorker);
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT MAX(Trn_RefNo) FROM Trn_Mst")).toInt(), Workers * PerWorker);
    EXPECT_EQ(orphans(), 0);
}

TEST_F(PostingReliability, AWorkstationKilledInTheMiddleOfASaveLeavesNoHalfBill)
{
    // Several rounds, each killing the workstation a random moment after a
    // few bills have committed, so that the kill lands in different steps.
    int reportedBills = 0;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        auto p = startWorker(QStringLiteral("WS-K"), "bill", round * 100000 + 1, 100000);
        QByteArray out;
        ASSERT_TRUE(readUntil(*p, out, 5));
        QThread::usleep(QRandomGenerator::global()->bounded(20000));
        p->kill();  // SIGKILL
        ASSERT_TRUE(p->waitForFinished(test::kHangMs));
        out += p->readAllStandardOutput();
        reportedBills += int(reported(out).size());

        // Every bill in the books is whole: three postings, each with its narration.
        EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT Trn_TrnNo FROM Trn_Mst GROUP BY Trn_TrnNo "
                                             "HAVING COUNT(*) <> 3) x"))
                      .toInt(),
                  0);
        EXPECT_EQ(orphans(), 0);
        const int bills = Cn().scalar(QStringLiteral("SELECT COUNT(DISTINCT Trn_TrnNo) FROM Trn_Mst")).toInt();
        EXPECT_GE(bills, reportedBills);  // nothing it reported as saved is lost
        EXPECT_LE(bills, reportedBills + round + 1);
        EXPECT_EQ(count(QStringLiteral("Trn_Nos")), count(QStringLiteral("Trn_Mst")));
    }

    // The books go on from where the killed workstation left them.
    const int last = Cn().scalar(QStringLiteral("SELECT MAX(Trn_RefNo) FROM Trn_Mst")).toInt();
    AccTran t;
    t.TrnDCode = CashAcCode;
    t.TrnCCode = QString::fromLatin1(Party);
    t.TrnAmt = Decimal(1);
    t.SaveRecAndPmt(true);
    EXPECT_EQ(t.TrnRefNo, last + 1);
}

// The ledger day totals under workstations writing at once and killed while
// they write: equal to the sums of the postings afterwards, with no error
// (a deadlock among them, say) reaching any workstation.
TEST_F(PostingReliability, TheDayTotalsStayExactUnderWorkstationsPostingToOneLedgerAndDayAtOnce)
{
    constexpr int Workers = 4, PerWorker = 30;
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int w = 0; w < Workers; ++w)
        workers.push_back(startWorker(QStringLiteral("WS-%1").arg(w), "sameday", (w + 1) * 1000, PerWorker));
    for (auto& p : workers) {
        ASSERT_TRUE(p->waitForFinished(120000));
        ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().constData();
    }
    EXPECT_FALSE(daytotals::check(Cn()).has_value());
    // One total for the cash ledger's day, holding every voucher.
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Dt_Date, Dt_Dr, Dt_Count FROM Trn_DayTot WHERE Dt_Code = ?"), {CashAcCode}),
              QStringList{QStringLiteral("2026-04-01|%1|%2")
                              .arg((1000 + 1029 + 2000 + 2029 + 3000 + 3029 + 4000 + 4029) * 15 * Decimal::One)
                              .arg(Workers * PerWorker)});
}

TEST_F(PostingReliability, TheDayTotalsStayExactWhenAWorkstationIsKilledDuringSavesOrABulkDeletion)
{
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        auto p = startWorker(QStringLiteral("WS-K"), round % 2 ? "cash" : "bill", round * 100000 + 1, 100000);
        QByteArray out;
        ASSERT_TRUE(readUntil(*p, out, 200));
        QThread::usleep(QRandomGenerator::global()->bounded(20000));
        p->kill();  // SIGKILL
        ASSERT_TRUE(p->waitForFinished(test::kHangMs));
        EXPECT_FALSE(daytotals::check(Cn()).has_value());
    }

    // Killed in the middle of deleting every posting of the party ledger in
    // one transaction: all of them stay, and so do their totals.
    const QString partyPostings = QStringLiteral("SELECT COUNT(*) FROM Trn_Mst WHERE Trn_DCode = '13200001' OR Trn_CCode = '13200001'");
    const int before = Cn().scalar(partyPostings).toInt();
    ASSERT_GT(before, 300);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        auto p = startWorker(QStringLiteral("WS-D"), "purge", 0, 0);
        QByteArray out;
        ASSERT_TRUE(readUntil(*p, out, 50 + round * 100));
        p->kill();
        ASSERT_TRUE(p->waitForFinished(test::kHangMs));
        EXPECT_EQ(Cn().scalar(partyPostings).toInt(), before);
        EXPECT_FALSE(daytotals::check(Cn()).has_value());
    }
}

// Transaction deletion on one workstation beside another that keeps saving
// and changing vouchers of the same ledger: no deletion and no save fails on
// a deadlock or shows the server's words, and no voucher is left without its
// posting (nor a posting without its voucher).
TEST_F(PostingReliability, TransactionDeletionBesideChangesAndSavesNeitherDeadlocksNorLeavesHalfAVoucher)
{
    auto p = startWorker(QStringLiteral("WS-C"), "change", 0, 400);
    const DeletionCondition party{QString::fromLatin1(Party), QDate(2000, 1, 1), QDate(2100, 1, 1)};
    int deleted = 0;
    test::runBeside(*p, 150, "the deletion", [&](int) { deleted += DeletePostings(Cn(), ChoosePostings(Cn(), party)).deleted; });
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().constData();
    EXPECT_GT(deleted, 0);
    EXPECT_GT(p->readAllStandardOutput().count("saved\n"), 0);
    EXPECT_EQ(test::queryRows(QStringLiteral(
                  "SELECT Rp_RefNo FROM RecPay_Trn WHERE NOT EXISTS (SELECT 1 FROM Trn_Mst WHERE Trn_TrnType = 'RCPM' "
                  "AND Trn_TrnNo = Rp_RefNo) UNION ALL SELECT Trn_RefNo FROM Trn_Mst WHERE Trn_TrnType = 'RCPM' AND "
                  "NOT EXISTS (SELECT 1 FROM RecPay_Trn WHERE Rp_RefNo = Trn_TrnNo)")),
              QStringList{});
    EXPECT_EQ(orphans(), 0);
    EXPECT_FALSE(daytotals::check(Cn()).has_value());
}

// Two workstations each saving a compound entry and then changing it: a
// change draws its new lines' numbers after deleting the old postings, so
// it takes the lines' numbers lock before the postings' as a new entry's
// save does, and neither fails on a deadlock.
TEST_F(PostingReliability, CompoundEntriesChangedBesideNewOnesNeverDeadlock)
{
    auto a = startWorker(QStringLiteral("WS-A"), "compound", 0, 150);
    auto b = startWorker(QStringLiteral("WS-B"), "compound", 200, 150);
    for (auto* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(180000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().constData();
        EXPECT_EQ(p->readAllStandardOutput().count("saved\n"), 150);
    }
    EXPECT_EQ(orphans(), 0);
    EXPECT_FALSE(daytotals::check(Cn()).has_value());
}

// Each ledger of a voucher (the party it credits, the cash it debits)
// merged into another and back, again and again, on one workstation while
// another keeps saving and changing vouchers of those ledgers: the merge
// takes every document bearing the code before any row, as the saves take
// their document first, so neither side fails on a deadlock, and no voucher
// is left without its posting or with a posting on other ledgers.
TEST_F(PostingReliability, LedgerMergeBesideChangesAndSavesNeitherDeadlocksNorLeavesHalfAVoucher)
{
    auto p = startWorker(QStringLiteral("WS-C"), "change", 0, 400);
    const QString pairs[][2] = {{QString::fromLatin1(Party), QString::fromLatin1(Supplier)},
                                {CashAcCode, QString::fromLatin1(Bank)}};
    test::runBeside(*p, 200, "the merge", [&](int merges) {
        const QString* pair = pairs[(merges / 2) % 2];
        const bool there = merges % 2 == 0;
        EXPECT_EQ(MergeLedgers(pair[there ? 0 : 1], pair[there ? 1 : 0], true), MergeResult::Merged);
    });
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().constData();
    EXPECT_GT(p->readAllStandardOutput().count("saved\n"), 0);
    EXPECT_EQ(test::queryRows(QStringLiteral(
                  "SELECT Rp_RefNo FROM RecPay_Trn WHERE NOT EXISTS (SELECT 1 FROM Trn_Mst WHERE Trn_TrnType = 'RCPM' "
                  "AND Trn_TrnNo = Rp_RefNo) UNION ALL SELECT Trn_RefNo FROM Trn_Mst WHERE Trn_TrnType = 'RCPM' AND "
                  "NOT EXISTS (SELECT 1 FROM RecPay_Trn WHERE Rp_RefNo = Trn_TrnNo)")),
              QStringList{});
    // Every voucher's posting names the voucher's own ledgers.
    EXPECT_EQ(test::queryRows(QStringLiteral(
                  "SELECT Rp_RefNo FROM RecPay_Trn JOIN Trn_Mst ON Trn_TrnType = 'RCPM' AND Trn_TrnNo = Rp_RefNo "
                  "WHERE Trn_CCode <> Rp_CCode OR Trn_DCode <> Rp_DCode")),
              QStringList{});
    EXPECT_EQ(orphans(), 0);
    EXPECT_FALSE(daytotals::check(Cn()).has_value());
}
