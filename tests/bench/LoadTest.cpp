// The load tool, small: workstations saving every kind of document at once,
// killed in the middle of saves of every kind, and on PostgreSQL the server
// stopped hard under them; the checker then holds. And the checker itself
// sees every kind of damage: any stored figure, text, branch, site or line
// order changed, a column added and filled, a posting of no document, a
// document lost, duplicated or saved again, a number skipped or repeated.

#include "LoadTool.h"
#include "Relay.h"
#include "Schema.h"
#include "TestSupport.h"
#include "WorkerArgs.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <filesystem>

using namespace kovra;

namespace {

struct ToolRun {
    int exitCode = -1;
    QByteArray out, err;
};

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
    // kovra-load run as workstation `host` (or in another mode) on the test's company.
    ToolRun tool(const QStringList& args, const QString& host = QStringLiteral("LOAD-01"))
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KOVRA_HOST"), host);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(KOVRA_LOAD_TOOL), args);
        if (!p.waitForFinished(120000))
            p.kill();
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
                p.readAllStandardError()};
    }
    ToolRun worker(int first, int count, const QString& reportsDir, bool resume)
    {
        return tool(QStringList{QStringLiteral("worker")} + test::workerConnectionArgs(settings, company) +
                    QStringList{QStringLiteral("--first"), QString::number(first), QStringLiteral("--count"),
                                QString::number(count), QStringLiteral("--reports"), reportsDir,
                                QStringLiteral("--resume"), resume ? QStringLiteral("1") : QStringLiteral("0")});
    }
    static QString faults(const load::CheckResult& c) { return c.faults.join(u'\n'); }
    static bool seen(const load::CheckResult& c, const QString& pattern)
    {
        const QRegularExpression re(pattern);
        return std::any_of(c.faults.begin(), c.faults.end(), [&](const QString& f) { return re.match(f).hasMatch(); });
    }
    QTemporaryDir out;
};

TEST_F(LoadTest, WorkstationsKilledInSavesOfEveryKindLeaveEveryDocumentWholeAndReportedOnce)
{
    load::prepareCompany(Cn());
    // A kill or two more than kinds: a quick save may end before its kill lands.
    const load::LoadOptions o = options(int(load::Kinds.size()) + 3, 0);
    const load::LoadResult r = load::runLoad(settings, company, o);
    // The last kill falls due near the end: the workstations may finish
    // between two looks of the runner, and a kill with nobody left to kill
    // is not made. What matters is that every kind was interrupted (below).
    EXPECT_GE(r.kills, int(load::Kinds.size()));
    EXPECT_LE(r.kills, o.kills);
    EXPECT_EQ(r.crashes, 0) << r.crashOutput.join(u'\n').toStdString();
    EXPECT_EQ(r.reports.size(), 4u * 50u) << "each workstation went on after its kill";
    EXPECT_EQ(load::coverageFaults(r, o).join(u'\n'), QString()) << "every kind and series saved, every kind interrupted";
    const load::CheckResult c = load::check(r.reports);
    EXPECT_TRUE(c.faults.isEmpty()) << faults(c).toStdString();
    EXPECT_EQ(c.documents, 200);

    // The checker sees every kind of damage. Each row is undone before the
    // next; the rows checked on the database alone prove the series checks
    // need no reports.
    enum Against { Reports, DatabaseOnly };
    struct Damage {
        const char* what;
        QStringList sql;
        Against against;
        const char* fault;  // a pattern one fault must match
        QVariantList binds = {};  // bound to every statement
    };
    // A posting of 100,000.00 between two ledgers of the chart, with its
    // number and narration rows, under the document kind code `type`.
    const auto strayPosting = [](const char* type) {
        return QStringList{
            QStringLiteral("INSERT INTO Trn_Nos (Trn_RefNo, Trn_Host) SELECT MAX(Trn_RefNo) + 1, 'LOAD-01' FROM Trn_Nos"),
            QStringLiteral("INSERT INTO Trn_Mst (Trn_RefNo, Trn_Date, Trn_DCode, Trn_CCode, Trn_Amt, Trn_BrCd, Trn_Site, "
                           "Trn_TrnNo, Trn_TrnType) SELECT MAX(Trn_RefNo), (SELECT MIN(Trn_Date) FROM Trn_Mst), "
                           "(SELECT MIN(Ac_Code) FROM Ac_Mst), (SELECT MAX(Ac_Code) FROM Ac_Mst), 1000000000, '1', 1, 1, %1 "
                           "FROM Trn_Nos")
                .arg(QString::fromLatin1(type)),
            QStringLiteral("INSERT INTO Trn_Sub (Trs_RefNo, Trs_Narr1) SELECT MAX(Trn_RefNo), 'LOAD-01/1' FROM Trn_Nos")};
    };
    // The first posting of a document.
    const auto firstPosting = [](const char* code, const char* number) {
        return QStringLiteral("(SELECT MIN(Trn_RefNo) FROM Trn_Mst WHERE Trn_TrnType = '%1' AND Trn_TrnNo = %2)")
            .arg(QLatin1String(code), QLatin1String(number));
    };
    const Damage cases[] = {
        {"a posting's amount",
         {"UPDATE Trn_Mst SET Trn_Amt = Trn_Amt + 10000 WHERE Trn_RefNo = "
          "(SELECT MIN(Trn_RefNo) FROM Trn_Mst WHERE Trn_TrnType = 'RCPM')"},
         Reports, "^CASH \\d+ - - differs from what LOAD-\\d+ saved"},
        {"a voucher header's amount", {"UPDATE BankRecPay_Trn SET Bp_Amt = Bp_Amt + 10000 WHERE Bp_RefNo = 1"}, Reports,
         "^BANK 1 - - differs"},
        {"a bill line's amount", {"UPDATE Prh_Sub SET Prs_Gross = Prs_Gross + 10000 WHERE Prs_Refno = 1 AND Prs_SlNo = 2"},
         Reports, "^PRH 1 - - differs"},
        {"a net total", {"UPDATE Sls_Trn SET St_NetAmt = St_NetAmt + 10000 WHERE St_Refno = 1"}, Reports,
         "^SLS 1 B 1 differs"},
        {"an issue quantity", {"UPDATE Iss_Sub SET Iss_Qty = 20000 WHERE Iss_Refno = 1 AND Iss_Slno = 1"}, Reports,
         "^ISS 1 - \\d+ differs"},
        {"a pay-slip line's amount",
         {"UPDATE PaySlip_Sub SET Pss_TotAmt = Pss_TotAmt + 10000 WHERE Pss_RefNo = 1 AND Pss_EmpAccCode = "
          "(SELECT MIN(Pss_EmpAccCode) FROM PaySlip_Sub WHERE Pss_RefNo = 1)"},
         Reports, "^PAY 1 - \\d+ differs"},
        {"a journal line's amount", {"UPDATE Jrnl_Sub SET Js_Amt = Js_Amt + 10000 WHERE Js_Refno = 1 AND Js_SlNo = 2"},
         Reports, "^JRNL 1 - - differs"},
        {"a posting moved to another ledger of the chart",
         {"UPDATE Trn_Mst SET Trn_DCode = (SELECT MIN(a.Ac_Code) FROM Ac_Mst a WHERE a.Ac_Code <> Trn_Mst.Trn_DCode) "
          "WHERE Trn_TrnType = 'SLS' AND Trn_TrnNo = 1"},
         Reports, "^SLS 1 B 1 differs"},
        {"a posting moved to a code not in the chart",
         {"UPDATE Trn_Mst SET Trn_CCode = '99999999' WHERE Trn_TrnType = 'PRH' AND Trn_TrnNo = 1"}, Reports,
         "^posting \\d+: on a ledger not in the chart 99999999$"},
        {"a date moved within the year", {"UPDATE Dmg_Trn SET Dt_Date = ? WHERE Dt_Refno = 1"}, Reports,
         "^DMG 1 B 1 differs", {QDate(2026, 9, 1)}},
        {"a narration's text",
         {"UPDATE Trn_Sub SET Trs_Narr1 = 'LOAD-09/1' WHERE Trs_RefNo = "
          "(SELECT MIN(Trn_RefNo) FROM Trn_Mst WHERE Trn_TrnType = 'JRNL')"},
         Reports, "^JRNL \\d+ - - differs"},
        {"a whole document duplicated",
         {"INSERT INTO Rec_Trn (Ret_RefNo, Ret_No, Ret_Date, Ret_Total, Ret_From, Ret_To, Ret_Fs, Ret_Site) "
          "SELECT (SELECT MAX(Ret_RefNo) + 1 FROM Rec_Trn), (SELECT MAX(Ret_No) + 1 FROM Rec_Trn), Ret_Date, Ret_Total, "
          "Ret_From, Ret_To, Ret_Fs, Ret_Site FROM Rec_Trn WHERE Ret_RefNo = 1",
          "INSERT INTO Rec_Sub (Res_Refno, Res_No, Res_ItmIssId, Res_Slno, Res_ItCd, Res_Name, Res_Rate, Res_Qty, "
          "Res_Total, Res_Date, Res_From, Res_To, Res_Fs) SELECT (SELECT MAX(Ret_RefNo) FROM Rec_Trn), "
          "(SELECT MAX(Ret_No) FROM Rec_Trn), Res_ItmIssId + (SELECT MAX(Res_ItmIssId) FROM Rec_Sub), Res_Slno, Res_ItCd, "
          "Res_Name, Res_Rate, Res_Qty, Res_Total, Res_Date, Res_From, Res_To, Res_Fs FROM Rec_Sub WHERE Res_Refno = 1"},
         DatabaseOnly, "^RET documents stored twice: 1$"},
        {"a posting number drawn without its posting",
         {"INSERT INTO Trn_Nos (Trn_RefNo, Trn_Host) SELECT MAX(Trn_RefNo) + 1, 'LOAD-01' FROM Trn_Nos"}, DatabaseOnly,
         "^posting numbers drawn without their posting: 1$"},
        // A document lost in the middle of its series, or a number repeated,
        // seen without the reports.
        {"a sales bill of series A lost", {"DELETE FROM Sls_Trn WHERE St_Fs = 'A' AND St_InvNo = '1'"}, DatabaseOnly,
         "^sales bill numbers of series A: numbers missing"},
        {"an estimate lost", {"DELETE FROM Sls_Trn WHERE St_Fs = 'S' AND St_InvNo = '2'"}, DatabaseOnly,
         "^sales bill numbers of series S: numbers missing"},
        {"a purchase bill lost", {"DELETE FROM Prh_Trn WHERE Prh_refno = 2"}, DatabaseOnly,
         "^purchase bill references: numbers missing"},
        {"a damage entry of series E lost", {"DELETE FROM Dmg_Trn WHERE Dt_Fs = 'E' AND Dt_InvNo = '1'"}, DatabaseOnly,
         "^damage entry numbers of series E: numbers missing"},
        {"a store issue lost", {"DELETE FROM Iss_Trn WHERE Ist_No = 2"}, DatabaseOnly,
         "^store issue numbers: numbers missing"},
        {"a store issue line lost", {"DELETE FROM Iss_Sub WHERE Iss_ItmIssId = 3"}, DatabaseOnly,
         "^store issue line ids: numbers missing"},
        {"an issue return lost", {"DELETE FROM Rec_Trn WHERE Ret_No = 2"}, DatabaseOnly,
         "^issue return numbers: numbers missing"},
        {"an issue return line id repeated", {"UPDATE Rec_Sub SET Res_ItmIssId = 1 WHERE Res_ItmIssId = 2"}, DatabaseOnly,
         "^issue return line ids: number \\d+ stored 2 times$"},
        {"a cash voucher lost", {"DELETE FROM RecPay_Trn WHERE Rp_RefNo = 2"}, DatabaseOnly,
         "^cash voucher numbers: numbers missing"},
        {"a bank voucher lost", {"DELETE FROM BankRecPay_Trn WHERE Bp_RefNo = 2"}, DatabaseOnly,
         "^bank voucher numbers: numbers missing"},
        {"a journal lost", {"DELETE FROM Jrnl_Trn WHERE Jt_Refno = 2"}, DatabaseOnly, "^journal numbers: numbers missing"},
        {"a pay-slip number repeated", {"UPDATE PaySlip_Trn SET Pst_No = 1 WHERE Pst_No = 2"}, DatabaseOnly,
         "^pay-slip numbers: number 1 stored 2 times$"},
        // Postings that belong to no document of the load.
        {"a posting of an unknown kind", strayPosting("'XXXX'"), Reports, "^posting \\d+: of no document \\(kind 'XXXX'"},
        {"a posting of no kind", strayPosting("NULL"), Reports, "^posting \\d+: of no document \\(kind ''"},
        {"a posting of a kind that posts nothing", strayPosting("'DMG'"), Reports,
         "^posting \\d+: of no document \\(kind 'DMG'"},
        // Every stored figure, flag and text of a document counts, those the
        // load leaves empty too.
        {"a sales line's net total",
         {"UPDATE Sls_Sub SET Ss_NetTotal = COALESCE(Ss_NetTotal, 0) + 10000 WHERE Ss_Refno = 1 AND Ss_SlNo = 1"}, Reports,
         "^SLS 1 B 1 differs"},
        {"a sales line's tax", {"UPDATE Sls_Sub SET Ss_Tax = COALESCE(Ss_Tax, 0) + 10000 WHERE Ss_Refno = 1 AND Ss_SlNo = 2"},
         Reports, "^SLS 1 B 1 differs"},
        {"a sales bill's credit", {"UPDATE Sls_Trn SET St_Credit = COALESCE(St_Credit, 0) + 10000 WHERE St_Refno = 1"},
         Reports, "^SLS 1 B 1 differs"},
        {"a sales bill's tax amount", {"UPDATE Sls_Trn SET St_TaxAmt = COALESCE(St_TaxAmt, 0) + 10000 WHERE St_Refno = 1"},
         Reports, "^SLS 1 B 1 differs"},
        {"a purchase bill's credit", {"UPDATE Prh_Trn SET Prh_Credit = COALESCE(Prh_Credit, 0) + 10000 WHERE Prh_refno = 1"},
         Reports, "^PRH 1 - - differs"},
        {"a pay-slip line's basic",
         {"UPDATE PaySlip_Sub SET Pss_Basic = COALESCE(Pss_Basic, 0) + 10000 WHERE Pss_RefNo = 1 AND Pss_EmpAccCode = "
          "(SELECT MIN(Pss_EmpAccCode) FROM PaySlip_Sub WHERE Pss_RefNo = 1)"},
         Reports, "^PAY 1 - \\d+ differs"},
        {"a pay-slip run's total", {"UPDATE PaySlip_Trn SET Pst_TotAmt = COALESCE(Pst_TotAmt, 0) + 10000 WHERE Pst_RefNo = 1"},
         Reports, "^PAY 1 - \\d+ differs"},
        {"a posting's quantity",
         {"UPDATE Trn_Mst SET Trn_Qty = COALESCE(Trn_Qty, 0) + 10000 WHERE Trn_RefNo = " + firstPosting("SLS", "1")}, Reports,
         "^SLS 1 B 1 differs"},
        {"a posting moved to another branch",
         {"UPDATE Trn_Mst SET Trn_BrCd = '2' WHERE Trn_RefNo = " + firstPosting("BRPM", "1")}, Reports, "^BANK 1 - - differs"},
        {"a posting's branch changed by a blank (out of branch 1's books)",
         {"UPDATE Trn_Mst SET Trn_BrCd = ' ' || Trn_BrCd WHERE Trn_RefNo = " + firstPosting("RCPM", "1")}, Reports,
         "^CASH 1 - - differs"},
        {"a posting moved to another site",
         {"UPDATE Trn_Mst SET Trn_Site = 2 WHERE Trn_RefNo = " + firstPosting("JRNL", "1")}, Reports, "^JRNL 1 - - differs"},
        {"a sales posting's narration",
         {"UPDATE Trn_Sub SET Trs_Narr1 = COALESCE(Trs_Narr1, '') || 'X' WHERE Trs_RefNo = " + firstPosting("SLS", "1")},
         Reports, "^SLS 1 B 1 differs"},
        {"a purchase posting's narration",
         {"UPDATE Trn_Sub SET Trs_Narr2 = COALESCE(Trs_Narr2, '') || 'X' WHERE Trs_RefNo = " + firstPosting("PRH", "1")},
         Reports, "^PRH 1 - - differs"},
        {"a voucher's second narration line", {"UPDATE RecPay_Trn SET Rp_Narr2 = 'X' WHERE Rp_RefNo = 1"}, Reports,
         "^CASH 1 - - differs"},
        {"a posting's third narration line",
         {"UPDATE Trn_Sub SET Trs_Narr3 = 'X' WHERE Trs_RefNo = " + firstPosting("RCPM", "2")}, Reports,
         "^CASH 2 - - differs"},
        {"a purchase bill's narration", {"UPDATE Prh_Trn SET Prh_Narr = 'X' WHERE Prh_refno = 1"}, Reports,
         "^PRH 1 - - differs"},
        {"two line ids of one store issue swapped",
         {"UPDATE Iss_Sub SET Iss_ItmIssId = (SELECT SUM(s.Iss_ItmIssId) FROM Iss_Sub s WHERE s.Iss_Refno = 1) - Iss_ItmIssId "
          "WHERE Iss_Refno = 1"},
         Reports, "^ISS 1 - \\d+ differs"},
        {"a column added to a table, filled on one document",
         {"ALTER TABLE Sls_Trn ADD COLUMN St_Later BIGINT", "UPDATE Sls_Trn SET St_Later = 1 WHERE St_Refno = 1"}, Reports,
         "^SLS 1 B 1 differs"},
        {"a posting lost with its number",
         {"DELETE FROM Trn_Sub WHERE Trs_RefNo = 5", "DELETE FROM Trn_Mst WHERE Trn_RefNo = 5",
          "DELETE FROM Trn_Nos WHERE Trn_RefNo = 5"},
         DatabaseOnly, "^posting numbers: numbers missing"},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.what);
        WriteTransaction undo(Cn());  // never committed
        for (const QString& sql : d.sql)
            Cn().exec(sql, d.binds);
        const load::CheckResult found = d.against == Reports ? load::check(r.reports) : load::checkDatabase();
        const QString pattern = QString::fromLatin1(d.fault);
        EXPECT_TRUE(seen(found, pattern)) << pattern.toStdString() << " not among:\n" << faults(found).toStdString();
    }
    EXPECT_TRUE(load::check(r.reports).faults.isEmpty()) << "every row undone";

    // The tool's check of the company the run left reads the reports kept
    // beside it, so it sees a whole document lost at the end of its series,
    // which no gap shows.
    const QStringList checkArgs = QStringList{QStringLiteral("check")} + test::workerConnectionArgs(settings, company) +
                                  QStringList{QStringLiteral("--out"), out.path()};
    ToolRun holds = tool(checkArgs);
    EXPECT_EQ(holds.exitCode, 0) << holds.out.constData() << holds.err.constData();
    // The last damage entry saved: the last of its references and of its series' numbers.
    const QVariant last = Cn().scalar(QStringLiteral("SELECT MAX(Dt_Refno) FROM Dmg_Trn"));
    {
        WriteTransaction tx(Cn());
        Cn().exec(QStringLiteral("DELETE FROM Dmg_Sub WHERE Ds_Refno = ?"), {last});
        Cn().exec(QStringLiteral("DELETE FROM Dmg_Trn WHERE Dt_Refno = ?"), {last});
        tx.commit();
    }
    EXPECT_TRUE(load::checkDatabase().faults.isEmpty()) << "no gap shows the loss";
    const ToolRun lost = tool(checkArgs);
    EXPECT_EQ(lost.exitCode, 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("DMG %1 [BE] \\d+ reported saved by LOAD-\\d+ is not there").arg(last.toInt()))
                    .match(QString::fromUtf8(lost.out))
                    .hasMatch())
        << lost.out.constData();
}

// A workstation stopped after a commit and before its report, started again,
// finds the document it was saving and reports it instead of saving it again,
// whatever its kind; one that saves it again without looking is refused by
// the document's save token, finds it then and reports it once.
TEST_F(LoadTest, ARestartedWorkstationReportsTheDocumentItHadSavedInsteadOfSavingItAgain)
{
    load::prepareCompany(Cn());
    const int kinds = int(load::Kinds.size());
    const ToolRun first = worker(0, kinds, out.path(), false);
    ASSERT_EQ(first.exitCode, 0) << first.err.constData();
    const std::vector<load::Report> saved = load::parseReports(first.out, QStringLiteral("LOAD-01"));
    ASSERT_EQ(int(saved.size()), kinds);

    QTemporaryDir unreported;  // the killed instance's report line never reached its output
    for (int i = 0; i < kinds; ++i) {
        SCOPED_TRACE(load::Kinds[i].toStdString());
        const ToolRun again = worker(i, 1, unreported.path(), true);
        ASSERT_EQ(again.exitCode, 0) << again.err.constData();
        const std::vector<load::Report> r = load::parseReports(again.out, QStringLiteral("LOAD-01"));
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].key, saved[i].key);
        EXPECT_EQ(r[0].digest, saved[i].digest);
        EXPECT_TRUE(again.err.contains("found saved: " + load::Kinds[i].toLatin1()));
    }
    const load::CheckResult c = load::check(saved);
    EXPECT_TRUE(c.faults.isEmpty()) << faults(c).toStdString();

    // Without the look, the sales bill's token keeps it from being booked twice.
    const ToolRun twice = worker(3, 1, unreported.path(), false);
    ASSERT_EQ(twice.exitCode, 0) << twice.err.constData();
    EXPECT_TRUE(twice.err.contains("was saved: the save cut off")) << twice.err.constData();
    EXPECT_TRUE(twice.err.contains("found saved: SLS")) << twice.err.constData();
    const std::vector<load::Report> r = load::parseReports(twice.out, QStringLiteral("LOAD-01"));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].key, saved[3].key);
    const load::CheckResult after = load::check(saved);
    EXPECT_TRUE(after.faults.isEmpty()) << faults(after).toStdString();
}

// One more workstation deletes transactions as the deletion window does,
// beside the saving ones, with kills aimed at its deletions too: the checker
// holds, every deletion done took its documents whole, and none failed
// with the server's words. And the checker sees a deletion told done that
// left a document, one told failed that removed its documents, one left
// half done, and the server's words told to the clerk.
TEST_F(LoadTest, TransactionDeletionBesideTheSavesLeavesNothingHalfDeletedAndIsAccountedFor)
{
    load::prepareCompany(Cn());
    load::LoadOptions o = options(int(load::Kinds.size()) + 4, 0);
    o.deletions = true;
    o.deletionPauseMs = 30;
    const load::LoadResult r = load::runLoad(settings, company, o);
    EXPECT_EQ(r.crashes, 0) << r.crashOutput.join(u'\n').toStdString();
    EXPECT_EQ(r.reports.size(), 4u * 50u);
    EXPECT_EQ(load::coverageFaults(r, o).join(u'\n'), QString()) << "deletions done, and one interrupted by a kill";
    const QSet<QString> gone = load::deletedDocuments(r.deletions);
    EXPECT_FALSE(gone.isEmpty());
    const load::CheckResult c = load::check(r.reports, r.deletions);
    EXPECT_TRUE(c.faults.isEmpty()) << faults(c).toStdString();
    EXPECT_EQ(c.documents, 200 - gone.size());
    EXPECT_FALSE(load::check(r.reports).faults.isEmpty()) << "without the deletions, their documents are missed";

    // A document still there, and one a deletion took.
    QString kept;
    for (const load::Report& rep : r.reports)
        if (rep.kind == u"CASH" && !gone.contains(QStringLiteral("CASH %1").arg(rep.key)))
            kept = QStringLiteral("CASH %1").arg(rep.key);
    ASSERT_FALSE(kept.isEmpty());
    const QString taken = *gone.begin();
    using Outcome = load::Deletion::Outcome;
    struct Told {
        const char* what;
        QString document;
        Outcome outcome;
        QString text, found;
        const char* fault;
    };
    const Told cases[] = {
        {"told done, the document still there", kept, Outcome::Done, {}, {}, "^CASH \\d+ - - is still there after a deletion"},
        {"told failed, the document gone", taken, Outcome::Refused, QStringLiteral("Another workstation was changing"),
         QStringLiteral("done"), "^deletion 100000 was told failed"},
        {"left half done", kept, Outcome::Unknown, {}, QStringLiteral("half"), "^deletion 100000 left half done"},
        {"the server's words", kept, Outcome::Refused, QStringLiteral("ERROR:  deadlock detected [SELECT 1]"),
         QStringLiteral("undone"), "^deletion 100000 told the clerk the server's words"},
    };
    for (const Told& t : cases) {
        SCOPED_TRACE(t.what);
        std::vector<load::Deletion> told = r.deletions;
        load::Deletion d;
        d.number = 100000;
        d.documents = {t.document};
        d.outcome = t.outcome;
        d.kept = QStringLiteral("-");
        d.text = t.text;
        d.found = t.found;
        told.push_back(d);
        const load::CheckResult found = load::check(r.reports, told);
        EXPECT_TRUE(seen(found, QString::fromLatin1(t.fault))) << t.fault << " not among:\n" << faults(found).toStdString();
    }
}

// The server stopped hard under the workstations and started again: each
// sees its save fail, reconnects and goes on; nothing is lost, half written
// or saved twice (a commit the server made before it stopped is found, not
// made again). Beside it, the workstations reach the server through a relay
// that loses COMMITs and their answers: every workstation told how its cut
// save ended was told right (a wrong answer ends it with an error). The
// round runs on a cluster of its own, so no other test sees the stop.
TEST_F(LoadTest, AServerStoppedHardMidLoadLosesNothing)
{
    if (!test::isPostgresRun())
        GTEST_SKIP() << "the server stop is a PostgreSQL round";
    test::OwnServer own;
    ASSERT_TRUE(own.failure().isEmpty()) << own.failure().toStdString();
    const ConnectionSettings s = own.on(settings);
    Cn().close();
    server::createDatabase(s, company);
    Cn().open(s, company);
    schema::apply(Cn(), schema::Kind::CompanyBooks);
    load::prepareCompany(Cn());
    Cn().close();  // the test's own connection would not outlive the stop

    load::LoadOptions o = options(0, 1);
    o.pgClusterDir = own.dir();
    o.commitCuts = 6;
    o.deletions = true;
    o.deletionPauseMs = 50;
    const load::LoadResult r = load::runLoad(s, company, o);
    EXPECT_EQ(r.serverStops, 1);
    EXPECT_EQ(r.commitCuts, 6);
    EXPECT_EQ(r.crashes, 0) << r.crashOutput.join(u'\n').toStdString();
    EXPECT_GT(r.failedSaves, 0) << "the workstations saw the stop";
    EXPECT_EQ(r.reports.size(), 4u * 50u);
    Cn().open(s, company);
    const load::CheckResult c = load::check(r.reports, r.deletions);
    EXPECT_TRUE(c.faults.isEmpty()) << faults(c).toStdString();
    Cn().close();
}

}  // namespace

// A line the relay cuts ends on both sides at once, even when a process was
// started beside the relay after the line was opened (a load run starts a
// workstation again after a kill): had it inherited the line, the server
// would not see the client go, and a transaction whose COMMIT was lost would
// hold its locks until the server's idle timeout (the load then crawled).
TEST_F(LoadTest, ALineTheRelayCutsEndsAtOnceThoughAProcessWasStartedBesideIt)
{
    if (!test::isPostgresRun())
        GTEST_SKIP() << "only a server connection has a line to cut";
    test::Relay relay(settings.port);
    ConnectionSettings line = settings;
    line.host = QStringLiteral("127.0.0.1");
    line.port = relay.port();
    Connection cut(QStringLiteral("cut"));
    cut.open(line, company);
    WriteTransaction held(cut);
    held.lock(QStringLiteral("relay line"));
    QProcess beside;
    beside.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(beside.waitForStarted());
    // The process beside holds none of the relay's lines (nor any other).
    QStringList socketsBeside;
    std::error_code ignored;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(beside.processId()) + "/fd", ignored))
        if (std::filesystem::read_symlink(fd.path(), ignored).string().starts_with("socket:"))
            socketsBeside << QString::fromStdString(fd.path().filename().string());
    EXPECT_TRUE(socketsBeside.isEmpty()) << "descriptors " << socketsBeside.join(u' ').toStdString();
    relay.atNextCommit(test::Relay::AtCommit::LoseCommit);
    EXPECT_THROW(held.commit(), DbError);

    const auto other = secondConnection();
    WriteTransaction next(*other);
    next.lock(QStringLiteral("relay line"));
    next.commit();
    beside.kill();
    beside.waitForFinished();
}
