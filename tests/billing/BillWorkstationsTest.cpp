// Several workstations (processes with their own host names) saving sales
// bills, damage entries and purchase bills at the same time.

#include "DataAccess.h"
#include "TestSupport.h"
#include "WorkerArgs.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <memory>

using namespace kovra;

namespace {

class BillWorkstations : public test::CompanyDbTest {
protected:
    std::unique_ptr<QProcess> startWorker(const QString& host, const char* kind, int count, const QStringList& more = {})
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KOVRA_HOST"), host);
        p->setProcessEnvironment(env);
        p->setProgram(QStringLiteral(KOVRA_BILLING_WORKER));
        p->setArguments(test::workerConnectionArgs(settings, company)
                        + QStringList{QStringLiteral("--kind"), QString::fromLatin1(kind), QStringLiteral("--count"),
                                      QString::number(count)}
                        + more);
        p->start();
        return p;
    }
    int scalar(const QString& sql) { return Cn().scalar(sql).toInt(); }
    // Items 1 to 3, the ones the workers' bills name.
    void itemsOnFile()
    {
        for (int code = 1; code <= 3; ++code)
            Cn().exec(QStringLiteral("INSERT INTO Itm_Mst (Itm_Code, Itm_Name, Itm_Rate, Itm_Tax, Itm_CuStk, Itm_PrhTotal) "
                                     "VALUES (?, ?, 0, 0, 0, 0)"),
                      {code, QStringLiteral("ITEM %1").arg(code)});
    }
};

}  // namespace

TEST_F(BillWorkstations, NoReferenceOrSeriesNumberRepeatsAndEveryLineSitsUnderItsHeader)
{
    constexpr int PerKind = 2, PerWorker = 12, Lines = 3;
    itemsOnFile();
    const char* const kinds[] = {"sales", "damage", "purchase"};
    struct Worker {
        QString host, kind;
        std::unique_ptr<QProcess> process;
    };
    std::vector<Worker> workers;
    for (const char* kind : kinds)
        for (int w = 0; w < PerKind; ++w) {
            const QString host = QStringLiteral("WS-%1-%2").arg(QLatin1String(kind)).arg(w);
            workers.push_back({host, QLatin1String(kind), startWorker(host, kind, PerWorker)});
        }

    QMap<QString, QSet<int>> refs;          // kind -> references reported
    QMap<QString, QSet<QString>> numbers;   // kind -> "series number" reported
    for (Worker& w : workers) {
        ASSERT_TRUE(w.process->waitForFinished(120000)) << w.host.toStdString() << " did not finish";
        ASSERT_EQ(w.process->exitCode(), 0) << w.process->readAllStandardError().constData();
        int lines = 0;
        for (const QByteArray& line : w.process->readAllStandardOutput().split('\n')) {
            const QList<QByteArray> f = line.split(' ');
            if (f.size() != 3)
                continue;
            ++lines;
            const int ref = f[0].toInt();
            EXPECT_FALSE(refs[w.kind].contains(ref)) << w.kind.toStdString() << " reference " << ref << " twice";
            refs[w.kind].insert(ref);
            const QString key = QString::fromLatin1(f[1] + ' ' + f[2]);
            if (w.kind != u"purchase") {
                EXPECT_FALSE(numbers[w.kind].contains(key)) << w.kind.toStdString() << " number " << key.toStdString() << " twice";
                numbers[w.kind].insert(key);
            }
        }
        EXPECT_EQ(lines, PerWorker) << w.host.toStdString();
    }

    // Each workstation's headers carry its name, and every line its header's tag.
    const int all = PerKind * PerWorker;
    struct Check {
        const char *header, *lines, *ref, *lineRef, *name, *lineName, *host;
    };
    for (const Check& c : {Check{"Sls_Trn", "Sls_Sub", "St_Refno", "Ss_Refno", "St_ClientName", "Ss_ItName", "St_HostName"},
                           Check{"Dmg_Trn", "Dmg_Sub", "Dt_Refno", "Ds_Refno", "Dt_ClientName", "Ds_ItName", "Dt_HostName"},
                           Check{"Prh_Trn", "Prh_Sub", "Prh_refno", "Prs_Refno", "Prh_ClientName", "Prs_ItName", "Prh_HostName"}}) {
        SCOPED_TRACE(c.header);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(c.header))), all);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(c.lines))), all * Lines);
        EXPECT_EQ(scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(QLatin1String(c.ref), QLatin1String(c.header))), all);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1 l JOIN %2 h ON h.%3 = l.%4 WHERE l.%5 = h.%6")
                             .arg(QLatin1String(c.lines), QLatin1String(c.header), QLatin1String(c.ref),
                                  QLatin1String(c.lineRef), QLatin1String(c.lineName), QLatin1String(c.name))),
                  all * Lines);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE substr(%2, 1, length(%3)) <> %3")
                             .arg(QLatin1String(c.header), QLatin1String(c.name), QLatin1String(c.host))),
                  0);
    }
    // Each series is numbered 1, 2, 3 ... without a gap.
    for (const char* q : {"SELECT COUNT(*) FROM Sls_Trn WHERE CAST(St_InvNo AS BIGINT) > (SELECT COUNT(*) FROM Sls_Trn s WHERE s.St_Fs = Sls_Trn.St_Fs)",
                          "SELECT COUNT(*) FROM Dmg_Trn WHERE CAST(Dt_InvNo AS BIGINT) > (SELECT COUNT(*) FROM Dmg_Trn s WHERE s.Dt_Fs = Dmg_Trn.Dt_Fs)"})
        EXPECT_EQ(scalar(QLatin1String(q)), 0) << q;
}

// Two workstations saving purchase bills of the same three items, one with
// the lines in the opposite order, many times over: no deadlock or
// serialization failure reaches the clerk (the items are updated in the
// order of their codes, and a save the server aborts is made again whole),
// and every bill is stored once with its lines and its items' rates. New
// bills are kept apart by the bill number each draws; bills rewritten by
// Modify draw none, so only the order of the items' rows keeps them apart.
TEST_F(BillWorkstations, PurchasesOfTheSameItemsInOppositeOrdersNeverDeadlock)
{
    constexpr int PerWorker = 40;
    itemsOnFile();
    // The supplier's ledger the workers' bills name, which a save finds on file.
    Cn().exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_lisName, Ac_Class, ac_crdr, Ac_FS) "
                             "SELECT '20300001', 'SUPPLIER', 'SUPPLIER', 0, 'C', 'F' "
                             "WHERE NOT EXISTS (SELECT 1 FROM Ac_Mst WHERE Ac_Code = '20300001')"));
    const struct {
        const char* name;
        const char* rewrite;
        int billsEach;
    } cases[] = {{"new bills", "0", PerWorker}, {"one bill each, rewritten by Modify", "1", 1}};
    int bills = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<QProcess>> workers;
        for (const char* reverse : {"0", "1"}) {
            workers.push_back(startWorker(QStringLiteral("WS-P%1%2").arg(QLatin1String(reverse), QLatin1String(c.rewrite)),
                                          "purchasebill", PerWorker,
                                          {QStringLiteral("--reverse"), QLatin1String(reverse), QStringLiteral("--rewrite"),
                                           QLatin1String(c.rewrite)}));
        }
        for (auto& w : workers) {
            ASSERT_TRUE(w->waitForFinished(120000));
            EXPECT_EQ(w->exitCode(), 0) << w->readAllStandardError().constData();
        }
        bills += 2 * c.billsEach;
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Prh_Trn")), bills);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT Prh_ClientName) FROM Prh_Trn")), bills);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Prh_Sub")), bills * 3);
        // The items carry the rate of the last bill saved.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT Itm_PrhRate) FROM Itm_Mst")), 1);
    }
}
