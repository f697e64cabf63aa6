#include "LoadTool.h"
#include "LedgerDayTotals.h"

#include "AccTran.h"
#include "BookGrid.h"
#include "DamageEntry.h"
#include "DataGenerator.h"
#include "Employee.h"
#include "JournalEntry.h"
#include "LoginState.h"
#include "PaySlip.h"
#include "PurchaseBill.h"
#include "SalesBill.h"
#include "Seams.h"
#include "StockNote.h"
#include "TrialBalance.h"
#include "VoucherRecord.h"
#include "WorkerArgs.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlQuery>
#include <QThread>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace kovra::load {

namespace {

const QDate Day{2026, 4, 1};
constexpr int BillLines = 3;
constexpr int NoteLines = 2;
constexpr int Employees = 3;     // monthly employees: a pay-slip run has a line and a posting for each
constexpr int SalesFillers = 10;  // the printed bill's empty rows after three lines
constexpr int JournalLines = 3;  // one debit against two credits: two postings

// The ledgers the documents name, taken from the chart once.
struct Ledgers {
    QStringList debtors, creditors, banks, expenses;
};

QStringList codesUnder(Connection& c, const char* head, const char* fallback)
{
    QStringList codes;
    QSqlQuery q = c.exec(QStringLiteral("SELECT Ac_Code FROM Ac_Mst WHERE Ac_Code LIKE ? ORDER BY Ac_Code LIMIT 50"),
                         {QString::fromLatin1(head) + u'%'});
    while (q.next())
        codes << q.value(0).toString();
    if (codes.isEmpty())
        codes << QString::fromLatin1(fallback);
    return codes;
}

Ledgers ledgersOf(Connection& c)
{
    return {codesUnder(c, "132", "13200001"), codesUnder(c, "263", "26300001"), codesUnder(c, "138", "13800001"),
            codesUnder(c, "42", "42000001")};
}

const QString& pick(const QStringList& codes, int i) { return codes[i % codes.size()]; }

// A whole amount that differs from document to document.
Decimal amountOf(int i) { return Decimal(100 + (i * 37) % 900); }

// The three item lines of a bill; sales, purchase and damage lines share these fields.
template <class Line>
std::vector<Line> billLines(const QString& tag, Decimal amount)
{
    std::vector<Line> lines;
    for (int l = 1; l <= BillLines; ++l) {
        Line line;
        line.slNo = l;
        line.itCd = l;
        line.name = tag;
        line.qty = Decimal(1);
        line.rate = line.gross = amount;
        lines.push_back(line);
    }
    return lines;
}

// Saves document i of this workstation; returns its report line.
QString saveDocument(int i, const QString& host, const Ledgers& led)
{
    const QString tag = host + u'/' + QString::number(i);
    const QString& kind = Kinds[i % Kinds.size()];
    const Decimal amount = amountOf(i);
    if (kind == u"CASH" || kind == u"BANK") {
        const bool bank = kind == u"BANK";
        std::unique_ptr<VoucherRecord> v = bank ? std::unique_ptr<VoucherRecord>(std::make_unique<BankRecPay>(Cn()))
                                                : std::make_unique<Recpay>(Cn());
        v->amt = amount;
        v->date = Day;
        v->dCode = bank ? pick(led.banks, i) : pick(led.expenses, i);
        v->cCode = bank ? pick(led.debtors, i) : CashAcCode;
        v->site = 1;
        v->branch = 1;
        v->narr1 = tag;
        AccTran p;
        p.TrnDate = Day;
        p.TrnUser = 1;
        p.TrnFS = TrnFs;
        p.TrnBrCd = QStringLiteral("1");
        p.TrnDCode = v->dCode;
        p.TrnCCode = v->cCode;
        p.TrnAmt = amount;
        p.TrsNarr1 = tag;
        v->saveWithPosting(p, true);
        return QStringLiteral("%1 %2 - -").arg(kind).arg(v->refNo);
    }
    if (kind == u"JRNL") {
        JournalToSave j;
        j.date = Day;
        const Decimal part = Decimal(10) + Decimal(i % 50);
        j.lines[1] = {QStringLiteral("expense"), (amount + part).toString(), QString(), pick(led.expenses, i)};
        j.lines[2] = {QStringLiteral("party"), QString(), amount.toString(), pick(led.creditors, i)};
        j.lines[3] = {QStringLiteral("bank"), QString(), part.toString(), pick(led.banks, i)};
        j.lone = *FindLone(j.lines, CalcDrCr(j.lines, 0).loneRow);
        j.details.nar1 = tag;
        return QStringLiteral("JRNL %1 - -").arg(SaveJournalEntry(Cn(), j, 0));
    }
    if (kind == u"SLS") {
        Sales bill;
        SalesBillInput in;
        in.typedType = QStringLiteral("B");
        in.tin = i % 2 ? QString() : QStringLiteral("TIN");
        in.date = Day;
        in.clientName = tag;
        in.clientAcCode = pick(led.debtors, i);
        in.lines = billLines<SalesBillLine>(tag, amount);
        for (SalesBillLine& line : in.lines)
            line.itemCode = QString::number(line.itCd);
        in.gross = in.netTotal = amount * Decimal(BillLines);
        const SalesBillSaved saved = SaveSalesBill(Cn(), bill, in);
        if (!saved.saved)
            throw std::runtime_error(("sales bill refused: " + saved.refusal).toStdString());
        return QStringLiteral("SLS %1 %2 %3").arg(saved.refNo).arg(saved.series, saved.billNo);
    }
    if (kind == u"PRH") {
        Purchase bill;
        PurchaseBillInput in;
        in.billNo = QString::number(proposedPurchaseBillNo(Cn()));
        in.date = Day;
        in.supplierName = tag;
        in.clientAcCode = pick(led.creditors, i);
        in.type = QStringLiteral("F");
        in.lines = billLines<PurchaseBillLine>(tag, amount);
        in.gross = in.netTotal = in.creditAmount = amount * Decimal(BillLines);
        const PurchaseBillSaved saved = SavePurchaseBill(Cn(), bill, in);
        if (!saved.saved)
            throw std::runtime_error(("purchase bill refused: " + saved.refusal).toStdString());
        return QStringLiteral("PRH %1 - -").arg(saved.refNo);
    }
    if (kind == u"DMG") {
        Damage entry;
        DamageInput in;
        in.typedType = i % 2 ? QStringLiteral("E") : QStringLiteral("B");
        in.date = Day;
        in.clientName = tag;
        in.lines = billLines<DamageLine>(tag, amount);
        in.gross = in.netTotal = amount * Decimal(BillLines);
        const DamageSaved saved = SaveDamageEntry(Cn(), entry, in);
        if (!saved.saved)
            throw std::runtime_error(("damage entry refused: " + saved.refusal).toStdString());
        return QStringLiteral("DMG %1 %2 %3").arg(saved.refNo).arg(saved.series, saved.number);
    }
    if (kind == u"PAY") {
        // A monthly run of one of the year's months, as the pay-slip screen saves it.
        PaySlipTrn run(&Cn());
        run.PstBranch = 1;
        run.PstSalType = QStringLiteral("M");
        run.PstFromDate = Day.addMonths(i % 12);
        run.PstToDate = run.PstDate = run.PstFromDate.addMonths(1).addDays(-1);
        run.SaveRun(true);
        return QStringLiteral("PAY %1 - %2").arg(run.PstRefNo).arg(run.PstNo);
    }
    // A store issue as its screen makes it: the number and the line ids the
    // screen showed, then the whole note in one save.
    const StockNoteTables& t = StockNoteTables::issues();
    Issue note;
    note.refNo = 0;
    note.no = NextNoteNo(Cn(), t);
    note.date = Day;
    note.fs = NoteBookLetter(t, QStringLiteral("F"));
    std::vector<StockNoteLine> lines;
    for (int l = 1; l <= NoteLines; ++l) {
        StockNoteLine line;
        line.slNo = l;
        line.itmIssId = NextLineId(Cn(), t, l);
        line.itCd = l;
        line.name = tag;
        line.rate = amount;
        line.qty = Decimal(1);
        line.total = amount;
        lines.push_back(line);
    }
    note.total = amount * Decimal(NoteLines);
    const QString refusal = SaveStockNote(Cn(), note, lines);
    if (!refusal.isEmpty())
        throw std::runtime_error(("store issue refused: " + refusal).toStdString());
    return QStringLiteral("ISS %1 - %2").arg(note.refNo).arg(note.no);
}

// After a failed save: the connection is tried and, while the server does
// not answer, opened afresh every 200 ms for up to two minutes.
void reconnect(const ConnectionSettings& s, const QString& company)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        try {
            if (Cn().isOpen()) {
                Cn().scalar(QStringLiteral("SELECT 1"));
                return;
            }
        } catch (const std::exception&) {
        }
        Cn().close();
        try {
            Cn().open(s, company);
            return;
        } catch (const std::exception& e) {
            if (waited.elapsed() > 120000)
                throw;
        }
        QThread::msleep(200);
    }
}

}  // namespace

std::vector<Report> parseReports(const QByteArray& output, const QString& host)
{
    std::vector<Report> reports;
    for (const QByteArray& line : output.split('\n')) {
        const QList<QByteArray> f = line.trimmed().split(' ');
        if (f.size() != 4 || !Kinds.contains(QString::fromLatin1(f[0])))
            continue;
        Report r;
        r.kind = QString::fromLatin1(f[0]);
        r.key = f[1].toInt();
        r.series = f[2] == "-" ? QString() : QString::fromLatin1(f[2]);
        r.number = f[3] == "-" ? QString() : QString::fromLatin1(f[3]);
        r.host = host;
        reports.push_back(r);
    }
    return reports;
}

void prepareCompany(Connection& c)
{
    bench::generateChart(c, 47, 20);
    for (int e = 1; e <= Employees; ++e) {
        Employee emp;
        emp.EmpName = QStringLiteral("LOAD EMPLOYEE %1").arg(e);
        emp.EmpCrDr = QStringLiteral("D");
        emp.EmpSalType = QStringLiteral("M");
        emp.EmpActive = QStringLiteral("A");
        emp.EmpBasic = Decimal(9000 + 500 * e);
        if (!emp.SaveEmp_Mst(true))
            throw std::runtime_error("the load's employees could not be saved");
    }
}

int runWorkstation(const ConnectionSettings& s, const QString& company, int first, int count)
{
    try {
        Cn().open(s, company);
    } catch (const std::exception& e) {
        reconnect(s, company);
    }
    const QString host = seams::workstation().hostName();
    const Ledgers led = ledgersOf(Cn());
    for (int i = first; i < first + count;) {
        try {
            const QString line = saveDocument(i, host, led);
            std::printf("%s\n", qPrintable(line));
            std::fflush(stdout);
            ++i;
        } catch (const DbError& e) {
            // The clerk sees the error, nothing of the document is kept, and
            // the save is tried again once the server answers.
            std::fprintf(stderr, "save failed: %s\n", e.what());
            std::fflush(stderr);
            reconnect(s, company);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "error: %s\n", e.what());
            return 1;
        }
    }
    return 0;
}

// ---------------------------------------------------------------- the run

namespace {

struct Station {
    QString host;
    int reported = 0;  // lines of earlier (killed) instances
    int instance = 0;
    std::unique_ptr<QProcess> process;
    QString outFile, errFile;
    bool done = false;
};

int countLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return int(f.readAll().count('\n'));  // every line of a workstation's output is a report
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void runScript(const LoadOptions& o, const char* command)
{
    QProcess p;
    p.start(QStringLiteral("bash"), {o.pgClusterScript, QString::fromLatin1(command), o.pgClusterDir});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        throw std::runtime_error(std::string("pg-cluster.sh ") + command + " failed: " +
                                 p.readAllStandardError().toStdString());
}

}  // namespace

LoadResult runLoad(const ConnectionSettings& s, const QString& company, const LoadOptions& o)
{
    LoadResult result;
    QDir().mkpath(o.outputDir);
    QRandomGenerator rng(o.seed);
    std::vector<Station> stations(o.workstations);
    auto start = [&](Station& st) {
        const int first = st.reported;
        st.outFile = QStringLiteral("%1/%2-%3.out").arg(o.outputDir, st.host).arg(st.instance);
        st.errFile = QStringLiteral("%1/%2-%3.err").arg(o.outputDir, st.host).arg(st.instance);
        st.process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KOVRA_HOST"), st.host);
        st.process->setProcessEnvironment(env);
        st.process->setStandardOutputFile(st.outFile);
        st.process->setStandardErrorFile(st.errFile);
        st.process->start(o.workerProgram, QStringList{QStringLiteral("worker")} +
                                               test::workerConnectionArgs(s, company) +
                                               QStringList{QStringLiteral("--first"), QString::number(first),
                                                           QStringLiteral("--count"),
                                                           QString::number(o.documents - first)});
        if (!st.process->waitForStarted(30000))
            throw std::runtime_error("a workstation did not start: " + o.workerProgram.toStdString());
    };
    for (int w = 0; w < o.workstations; ++w) {
        stations[w].host = QStringLiteral("LOAD-%1").arg(w + 1, 2, 10, QLatin1Char('0'));
        start(stations[w]);
    }
    QElapsedTimer clock;
    clock.start();
    const qint64 total = qint64(o.workstations) * o.documents;
    auto progress = [&] {
        qint64 n = 0;
        for (Station& st : stations)
            n += st.done ? o.documents : st.reported + countLines(st.outFile);
        return n;
    };
    auto finish = [&](Station& st) {
        const QByteArray out = readFile(st.outFile);
        const QByteArray err = readFile(st.errFile);
        const auto reports = parseReports(out, st.host);
        result.reports.insert(result.reports.end(), reports.begin(), reports.end());
        result.failedSaves += int(err.count("save failed:"));
        st.reported += int(reports.size());
        return err;
    };
    QElapsedTimer lastPoll;
    lastPoll.start();
    qint64 done = 0;
    for (;;) {
        bool running = false;
        for (Station& st : stations) {
            if (st.done)
                continue;
            if (st.process->state() != QProcess::NotRunning && !st.process->waitForFinished(5)) {
                running = true;
                continue;
            }
            const QByteArray err = finish(st);
            if (st.process->exitStatus() != QProcess::NormalExit || st.process->exitCode() != 0) {
                ++result.crashes;
                result.crashOutput << st.host + QStringLiteral(": ") + QString::fromLocal8Bit(err.right(2000));
                st.done = true;
                continue;
            }
            st.done = st.reported >= o.documents;
            if (!st.done) {  // ended early without an error: go on from where it stopped
                ++st.instance;
                start(st);
                running = true;
            }
        }
        if (!running)
            break;
        if (lastPoll.elapsed() < 100)
            continue;
        lastPoll.restart();
        done = progress();
        // Kills and server stops fall at even steps of the run's progress.
        const bool killDue = result.kills < o.kills && done * (o.kills + 1) >= total * (result.kills + 1);
        const bool stopDue =
            result.serverStops < o.serverStops && done * (o.serverStops + 1) >= total * (result.serverStops + 1);
        if (killDue) {
            std::vector<Station*> alive;
            for (Station& st : stations)
                if (!st.done && st.process->state() == QProcess::Running)
                    alive.push_back(&st);
            if (!alive.empty()) {
                Station& victim = *alive[rng.bounded(int(alive.size()))];
                QThread::usleep(rng.bounded(20000));  // a random moment inside some save
                victim.process->kill();                 // SIGKILL
                victim.process->waitForFinished(30000);
                finish(victim);
                ++result.kills;
                ++victim.instance;
                if (victim.reported >= o.documents)
                    victim.done = true;
                else
                    start(victim);
            }
        }
        if (stopDue) {
            runScript(o, "crash");
            QThread::msleep(1000 + rng.bounded(1000));
            runScript(o, "revive");
            ++result.serverStops;
        }
    }
    result.seconds = clock.elapsed() / 1000.0;
    return result;
}

// ---------------------------------------------------------------- the checker

namespace {

class Checker {
public:
    explicit Checker(Connection& c) : c_(c) {}
    qint64 number(const QString& sql, const QVariantList& binds = {})
    {
        const QVariant v = c_.scalar(sql, binds);
        return v.isNull() ? 0 : v.toLongLong();
    }
    // A query that must count 0; `what` names the fault.
    void none(const QString& what, const QString& sql)
    {
        const qint64 n = number(sql);
        if (n != 0)
            faults << QStringLiteral("%1: %2").arg(what).arg(n);
    }
    QStringList faults;

private:
    Connection& c_;
};

// Rows of `table` whose `key` names no row of `parent` (by `parentKey`), of
// those that meet `where` (on alias s). An anti-join: a "NOT IN" subquery
// over millions of rows has PostgreSQL compare every pair.
QString withoutParent(const QString& table, const QString& key, const QString& parent, const QString& parentKey,
                      const QString& where = {})
{
    return QStringLiteral("SELECT COUNT(*) FROM %1 s WHERE NOT EXISTS (SELECT 1 FROM %3 p WHERE p.%4 = s.%2)%5")
        .arg(table, key, parent, parentKey, where);
}

// The postings of a document kind whose document is gone.
QString postingsWithout(const char* code, const QString& docTable, const QString& docKey)
{
    return withoutParent(QStringLiteral("Trn_Mst"), QStringLiteral("Trn_TrnNo"), docTable, docKey,
                         QStringLiteral(" AND s.Trn_TrnType = '%1'").arg(QLatin1String(code)));
}

// Documents of a table whose line count or posting count is not as saved.
QString notWhole(const QString& table, const QString& key, const QString& lineTable, const QString& lineKey,
                 const QString& lineWhere, int lines, const char* postingCode, const QString& postingCmp)
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 t WHERE (SELECT COUNT(*) FROM %3 s WHERE s.%4 = t.%2%5) <> %6")
                      .arg(table, key, lineTable, lineKey, lineWhere)
                      .arg(lines);
    if (postingCode)
        sql += QStringLiteral(" OR NOT ((SELECT COUNT(*) FROM Trn_Mst m WHERE m.Trn_TrnType = '%1' AND m.Trn_TrnNo = t.%2) %3)")
                   .arg(QLatin1String(postingCode), key, postingCmp);
    return sql;
}

}  // namespace

CheckResult check(const std::vector<Report>& reports)
{
    Connection& c = Cn();
    Checker k(c);
    CheckResult out;

    // Every report names a document that is there.
    struct Where {
        const char* table;
        const char* key;
        const char* seriesCol;
        const char* numberCol;
    };
    const QMap<QString, Where> where{
        {QStringLiteral("CASH"), {"RecPay_Trn", "Rp_RefNo", nullptr, nullptr}},
        {QStringLiteral("BANK"), {"BankRecPay_Trn", "Bp_RefNo", nullptr, nullptr}},
        {QStringLiteral("JRNL"), {"Jrnl_Trn", "Jt_Refno", nullptr, nullptr}},
        {QStringLiteral("SLS"), {"Sls_Trn", "St_Refno", "St_Fs", "St_InvNo"}},
        {QStringLiteral("PRH"), {"Prh_Trn", "Prh_refno", nullptr, nullptr}},
        {QStringLiteral("DMG"), {"Dmg_Trn", "Dt_Refno", "Dt_Fs", "Dt_InvNo"}},
        {QStringLiteral("ISS"), {"Iss_Trn", "Ist_Refno", nullptr, "Ist_No"}},
        {QStringLiteral("PAY"), {"PaySlip_Trn", "Pst_RefNo", nullptr, "Pst_No"}},
    };
    QMap<QString, QSet<int>> keysByKind;
    QMap<QString, QSet<QString>> numbersByKind;
    for (const Report& r : reports) {
        const Where w = where.value(r.kind);
        if (keysByKind[r.kind].contains(r.key))
            k.faults << QStringLiteral("%1 %2 reported saved twice (again by %3)").arg(r.kind).arg(r.key).arg(r.host);
        keysByKind[r.kind].insert(r.key);
        const QString series = r.series + u'/' + r.number;
        if (!r.number.isEmpty() && numbersByKind[r.kind].contains(series))
            k.faults << QStringLiteral("%1 number %2 reported for two documents").arg(r.kind, series);
        numbersByKind[r.kind].insert(series);
        QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(QLatin1String(w.table), QLatin1String(w.key));
        QVariantList binds{r.key};
        if (w.seriesCol) {
            sql += QStringLiteral(" AND %1 = ?").arg(QLatin1String(w.seriesCol));
            binds << r.series;
        }
        if (w.numberCol) {
            sql += QStringLiteral(" AND CAST(%1 AS BIGINT) = ?").arg(QLatin1String(w.numberCol));
            binds << r.number.toLongLong();
        }
        if (k.number(sql, binds) != 1)
            k.faults << QStringLiteral("%1 %2 %3 %4 reported saved by %5 is not there")
                            .arg(r.kind).arg(r.key).arg(r.series, r.number, r.host);
    }

    // Every document whole: its lines and its postings.
    k.none(QStringLiteral("cash vouchers without their one posting"),
           notWhole(QStringLiteral("RecPay_Trn"), QStringLiteral("Rp_RefNo"), QStringLiteral("Trn_Mst"),
                    QStringLiteral("Trn_TrnNo"), QStringLiteral(" AND s.Trn_TrnType = 'RCPM'"), 1, nullptr, {}));
    k.none(QStringLiteral("bank vouchers without their one posting"),
           notWhole(QStringLiteral("BankRecPay_Trn"), QStringLiteral("Bp_RefNo"), QStringLiteral("Trn_Mst"),
                    QStringLiteral("Trn_TrnNo"), QStringLiteral(" AND s.Trn_TrnType = 'BRPM'"), 1, nullptr, {}));
    k.none(QStringLiteral("journals not whole"),
           notWhole(QStringLiteral("Jrnl_Trn"), QStringLiteral("Jt_Refno"), QStringLiteral("Jrnl_Sub"),
                    QStringLiteral("Js_Refno"), {}, JournalLines, "JRNL", QStringLiteral("= %1").arg(JournalLines - 1)));
    k.none(QStringLiteral("sales bills not whole (lines, filler lines, posting)"),
           notWhole(QStringLiteral("Sls_Trn"), QStringLiteral("St_Refno"), QStringLiteral("Sls_Sub"),
                    QStringLiteral("Ss_Refno"), QStringLiteral(" AND s.Ss_ItCd IS NOT NULL"), BillLines, "SLS",
                    QStringLiteral(">= 1"))
               + QStringLiteral(" OR (SELECT COUNT(*) FROM Sls_Sub s WHERE s.Ss_Refno = t.St_Refno AND s.Ss_ItCd IS NULL) "
                                "<> %1").arg(SalesFillers));
    k.none(QStringLiteral("purchase bills not whole"),
           notWhole(QStringLiteral("Prh_Trn"), QStringLiteral("Prh_refno"), QStringLiteral("Prh_Sub"),
                    QStringLiteral("Prs_Refno"), {}, BillLines, "PRH", QStringLiteral(">= 1")));
    k.none(QStringLiteral("damage entries not whole"),
           notWhole(QStringLiteral("Dmg_Trn"), QStringLiteral("Dt_Refno"), QStringLiteral("Dmg_Sub"),
                    QStringLiteral("Ds_Refno"), {}, BillLines, nullptr, {}));
    k.none(QStringLiteral("store issues not whole"),
           notWhole(QStringLiteral("Iss_Trn"), QStringLiteral("Ist_Refno"), QStringLiteral("Iss_Sub"),
                    QStringLiteral("Iss_Refno"), {}, NoteLines, nullptr, {}));

    // A run pays every monthly employee (the chart may hold more than the
    // load's own): a line and a posting each, the same number in every run.
    const QString runLines = QStringLiteral("(SELECT COUNT(*) FROM PaySlip_Sub s WHERE s.Pss_RefNo = t.Pst_RefNo)");
    k.none(QStringLiteral("pay-slip runs not whole"),
           QStringLiteral("SELECT COUNT(*) FROM PaySlip_Trn t WHERE %1 < %2 OR %1 <> (SELECT COUNT(*) FROM Trn_Mst m "
                          "WHERE m.Trn_TrnType = 'SLPB' AND m.Trn_TrnNo = t.Pst_RefNo)")
               .arg(runLines)
               .arg(Employees));
    const qint64 lineCounts = k.number(QStringLiteral("SELECT COUNT(DISTINCT n) FROM (SELECT %1 AS n FROM PaySlip_Trn t) d")
                                           .arg(runLines));
    if (lineCounts > 1)
        k.faults << QStringLiteral("pay-slip runs not whole: runs of %1 different sizes").arg(lineCounts);

    // No line, posting or narration without its document.
    k.none(QStringLiteral("sales lines without their bill"),
           withoutParent(QStringLiteral("Sls_Sub"), QStringLiteral("Ss_Refno"), QStringLiteral("Sls_Trn"), QStringLiteral("St_Refno")));
    k.none(QStringLiteral("purchase lines without their bill"),
           withoutParent(QStringLiteral("Prh_Sub"), QStringLiteral("Prs_Refno"), QStringLiteral("Prh_Trn"), QStringLiteral("Prh_refno")));
    k.none(QStringLiteral("damage lines without their entry"),
           withoutParent(QStringLiteral("Dmg_Sub"), QStringLiteral("Ds_Refno"), QStringLiteral("Dmg_Trn"), QStringLiteral("Dt_Refno")));
    k.none(QStringLiteral("issue lines without their note"),
           withoutParent(QStringLiteral("Iss_Sub"), QStringLiteral("Iss_Refno"), QStringLiteral("Iss_Trn"), QStringLiteral("Ist_Refno")));
    k.none(QStringLiteral("journal lines without their journal"),
           withoutParent(QStringLiteral("Jrnl_Sub"), QStringLiteral("Js_Refno"), QStringLiteral("Jrnl_Trn"), QStringLiteral("Jt_Refno")));
    k.none(QStringLiteral("cash postings without their voucher"),
           postingsWithout("RCPM", QStringLiteral("RecPay_Trn"), QStringLiteral("Rp_RefNo")));
    k.none(QStringLiteral("bank postings without their voucher"),
           postingsWithout("BRPM", QStringLiteral("BankRecPay_Trn"), QStringLiteral("Bp_RefNo")));
    k.none(QStringLiteral("journal postings without their journal"),
           postingsWithout("JRNL", QStringLiteral("Jrnl_Trn"), QStringLiteral("Jt_Refno")));
    k.none(QStringLiteral("sales postings without their bill"),
           postingsWithout("SLS", QStringLiteral("Sls_Trn"), QStringLiteral("St_Refno")));
    k.none(QStringLiteral("purchase postings without their bill"),
           postingsWithout("PRH", QStringLiteral("Prh_Trn"), QStringLiteral("Prh_refno")));
    k.none(QStringLiteral("pay-slip postings without their run"),
           postingsWithout("SLPB", QStringLiteral("PaySlip_Trn"), QStringLiteral("Pst_RefNo")));
    k.none(QStringLiteral("pay-slip lines without their run"),
           withoutParent(QStringLiteral("PaySlip_Sub"), QStringLiteral("Pss_RefNo"), QStringLiteral("PaySlip_Trn"), QStringLiteral("Pst_RefNo")));
    k.none(QStringLiteral("pay-slip numbers shared"),
           QStringLiteral("SELECT COUNT(*) FROM (SELECT Pst_No FROM PaySlip_Trn GROUP BY Pst_No HAVING COUNT(*) > 1) d"));
    k.none(QStringLiteral("narrations without their posting"),
           withoutParent(QStringLiteral("Trn_Sub"), QStringLiteral("Trs_RefNo"), QStringLiteral("Trn_Mst"), QStringLiteral("Trn_RefNo")));
    k.none(QStringLiteral("postings without their narration"),
           withoutParent(QStringLiteral("Trn_Mst"), QStringLiteral("Trn_RefNo"), QStringLiteral("Trn_Sub"), QStringLiteral("Trs_RefNo")));
    k.none(QStringLiteral("postings without their row in the number table"),
           withoutParent(QStringLiteral("Trn_Mst"), QStringLiteral("Trn_RefNo"), QStringLiteral("Trn_Nos"), QStringLiteral("Trn_RefNo")));
    k.none(QStringLiteral("postings of the load without its narration"),
           QStringLiteral("SELECT COUNT(*) FROM Trn_Mst m JOIN Trn_Sub n ON n.Trs_RefNo = m.Trn_RefNo "
                          "WHERE m.Trn_TrnType IN ('RCPM', 'BRPM', 'JRNL') AND COALESCE(n.Trs_Narr1, '') NOT LIKE 'LOAD-%'"));

    // No number of any series shared.
    k.none(QStringLiteral("sales bill numbers shared"),
           QStringLiteral("SELECT COUNT(*) FROM (SELECT St_Fs, St_InvNo FROM Sls_Trn GROUP BY St_Fs, St_InvNo "
                          "HAVING COUNT(*) > 1) d"));
    k.none(QStringLiteral("damage entry numbers shared"),
           QStringLiteral("SELECT COUNT(*) FROM (SELECT Dt_Fs, Dt_InvNo FROM Dmg_Trn GROUP BY Dt_Fs, Dt_InvNo "
                          "HAVING COUNT(*) > 1) d"));
    k.none(QStringLiteral("store issue numbers shared"),
           QStringLiteral("SELECT COUNT(*) FROM (SELECT Ist_No FROM Iss_Trn GROUP BY Ist_No HAVING COUNT(*) > 1) d"));
    k.none(QStringLiteral("store issue line ids shared"),
           QStringLiteral("SELECT COUNT(*) FROM (SELECT Iss_ItmIssId FROM Iss_Sub GROUP BY Iss_ItmIssId "
                          "HAVING COUNT(*) > 1) d"));
    k.none(QStringLiteral("sales line numbers shared"),
           QStringLiteral("SELECT COUNT(*) FROM (SELECT ss_index FROM Sls_Sub GROUP BY ss_index HAVING COUNT(*) > 1) d"));

    // The ledger day and month totals equal the postings summed.
    if (const auto d = daytotals::check(c))
        k.faults << QStringLiteral("%1 of %2 on %3 (branch '%4', site %5) differs from its postings")
                        .arg(d->table, d->code, d->date.toString(Qt::ISODate), d->branch)
                        .arg(d->site);

    // Debits equal credits: every posting has both sides and an amount.
    k.none(QStringLiteral("postings without a debit, a credit or an amount"),
           QStringLiteral("SELECT COUNT(*) FROM Trn_Mst WHERE COALESCE(Trn_DCode, '') = '' OR COALESCE(Trn_CCode, '') = '' "
                          "OR Trn_Amt IS NULL"));
    const qint64 debits = k.number(QStringLiteral("SELECT CAST(SUM(Trn_Amt) AS BIGINT) FROM Trn_Mst WHERE Trn_DCode <> ''"));
    const qint64 credits = k.number(QStringLiteral("SELECT CAST(SUM(Trn_Amt) AS BIGINT) FROM Trn_Mst WHERE Trn_CCode <> ''"));
    if (debits != credits)
        k.faults << QStringLiteral("debits %1 and credits %2 differ").arg(debits).arg(credits);

    // The trial balance of the load's year (every document is dated in it)
    // agrees with the postings summed directly
    // (over the ledgers the chart holds).
    books::BookGrid grid;
    books::TrialNew().TrialBalPeriodical(grid, Day, Day.addYears(1).addDays(-1), -1, 0);
    Decimal tbDebit, tbCredit;
    for (int row = 1; row < grid.rows(); ++row)
        if (grid.text(row, 2) == u"Total") {
            tbDebit = grid.value(row, 6).value<Decimal>();
            tbCredit = grid.value(row, 8).value<Decimal>();
        }
    const Decimal directDebit = Decimal::fromDb(c.scalar(QStringLiteral(
        "SELECT COALESCE(CAST(SUM(Trn_Amt) AS BIGINT), 0) FROM Trn_Mst WHERE Trn_DCode IN (SELECT Ac_Code FROM Ac_Mst)")));
    const Decimal directCredit = Decimal::fromDb(c.scalar(QStringLiteral(
        "SELECT COALESCE(CAST(SUM(Trn_Amt) AS BIGINT), 0) FROM Trn_Mst WHERE Trn_CCode IN (SELECT Ac_Code FROM Ac_Mst)")));
    if (tbDebit != directDebit || tbCredit != directCredit)
        k.faults << QStringLiteral("trial balance totals %1 / %2, postings %3 / %4")
                        .arg(tbDebit.toString(), tbCredit.toString(), directDebit.toString(), directCredit.toString());

    out.faults = k.faults;
    for (const Where& w : where)
        out.documents += k.number(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(w.table)));
    out.postings = k.number(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst"));
    return out;
}

}  // namespace kovra::load
