// Posting throughput and the latency of one save, with durable commits, in a
// company of generated postings.
//
//   KOVRA_BENCH_COMPANY=BENCH KOVRA_BENCH_POSTINGS=1000000 kovra-bench-posting [--home DIR] [benchmark flags]
//
// The company is generated first when it does not exist yet. The back end
// comes from the connection settings (KOVRA_BACKEND, KOVRA_PG_HOST, ...).
// Documents the benchmark writes are deleted again at the end, so the
// company keeps its size from run to run.

#include "AccTran.h"
#include "BenchCompany.h"
#include "LoginState.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

using namespace kovra;

namespace {

ConnectionSettings gSettings;
QString gCompany;
constexpr int FirstBenchDocument = 900000000;  // far above the generated documents' numbers
std::atomic<int> gNextDocument{FirstBenchDocument};

// Latency figures of one thread's saves, in milliseconds; the throughput in
// documents per second of wall time (summed over threads).
void report(benchmark::State& state, std::vector<double>& seconds, double wall)
{
    if (seconds.empty())
        return;
    std::sort(seconds.begin(), seconds.end());
    auto at = [&](double q) { return seconds[std::min(seconds.size() - 1, size_t(q * double(seconds.size())))] * 1000; };
    state.counters["p50_ms"] = benchmark::Counter(at(0.50), benchmark::Counter::kAvgThreads);
    state.counters["p99_ms"] = benchmark::Counter(at(0.99), benchmark::Counter::kAvgThreads);
    state.counters["max_ms"] = benchmark::Counter(seconds.back() * 1000, benchmark::Counter::kAvgThreads);
    state.counters["docs_per_s"] = benchmark::Counter(double(seconds.size()) / wall);
}

// One workstation's saves: `save` writes one document on the connection.
template <typename Save>
void run(benchmark::State& state, Save save)
{
    Connection c(QStringLiteral("bench"));
    c.open(gSettings, gCompany);
    std::vector<double> seconds;
    seconds.reserve(size_t(state.max_iterations));
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        save(c, gNextDocument++);
        const std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
        state.SetIterationTime(d.count());
        seconds.push_back(d.count());
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    report(state, seconds, wall.count());
}

// A cash voucher as the cash screen saves it: its own transaction around the
// posting, dated day `day` of March (the 1st, the 15th or the 31st: the
// month's running figures make each day's save cost the same).
void cashVoucher(Connection& c, int no, int day)
{
    WriteTransaction tx(c);
    AccTran t(c);
    t.TrnDate = QDate(2026, 3, day);
    t.TrnDCode = CashAcCode;
    t.TrnCCode = QStringLiteral("13200001");
    t.TrnAmt = Decimal(500 + no % 1000);
    t.TrnUser = 1;
    t.TrnFS = TrnFs;
    t.TrnBrCd = QStringLiteral("1");
    t.TrnTrnNo = no;
    t.TrsNarr1 = QStringLiteral("RECEIVED WITH THANKS");
    t.SaveRecAndPmt(true);
    tx.commit();
}

// A sales bill of three postings: cash part, credit part, a salesman's commission.
void salesBill(Connection& c, int no)
{
    AccTran t(c);
    t.TrnDate = QDate(2026, 3, 31);
    t.TrnBillNo = QString::number(no);
    t.TrnUser = 1;
    t.TrnFS = TrnFs;
    t.TrnBrCd = QStringLiteral("1");
    t.TrnTrnNo = no;
    t.TrsNarr1 = QStringLiteral("INV NO / %1").arg(no);
    t.PostSales(true, Decimal(300), Decimal(700), no, QStringLiteral("13200001"), QStringLiteral("47100001"), Decimal(50),
                QString(), Decimal());
}

void BM_CashVoucherSave(benchmark::State& state)
{
    const int day = int(state.range(0));
    run(state, [day](Connection& c, int no) { cashVoucher(c, no, day); });
}
void BM_SalesBillSave(benchmark::State& state) { run(state, salesBill); }

// Saves dated the 31st, the 15th and the 1st of March in turn on one
// connection, each iteration one of each in a rotating order, so the
// machine's load and the company's growth weigh on every day alike: the
// p50 of each day and the 1st's and the 15th's against the 31st's.
void BM_CashVoucherSaveByDay(benchmark::State& state)
{
    constexpr int days[] = {31, 15, 1};
    Connection c(QStringLiteral("bench"));
    c.open(gSettings, gCompany);
    std::vector<double> seconds[std::size(days)];
    int turn = 0;
    for (auto _ : state) {
        double total = 0;
        for (size_t i = 0; i < std::size(days); ++i) {
            const size_t d = (i + size_t(turn)) % std::size(days);
            const auto t0 = std::chrono::steady_clock::now();
            cashVoucher(c, gNextDocument++, days[d]);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - t0;
            seconds[d].push_back(took.count());
            total += took.count();
        }
        ++turn;
        state.SetIterationTime(total);
    }
    double p50[std::size(days)];
    for (size_t d = 0; d < std::size(days); ++d) {
        std::sort(seconds[d].begin(), seconds[d].end());
        p50[d] = seconds[d][seconds[d].size() / 2] * 1000;
        state.counters["p50_ms_day" + std::to_string(days[d])] = p50[d];
        state.counters["p99_ms_day" + std::to_string(days[d])] = seconds[d][seconds[d].size() * 99 / 100] * 1000;
    }
    state.counters["day1_vs_31"] = p50[2] / p50[0];
    state.counters["day15_vs_31"] = p50[1] / p50[0];
}

// The log a cash voucher's save writes, by its day of March: on SQLite the
// pages it adds to the -wal file (a passive checkpoint after each save
// reports them and leaves the log to start afresh at the next save), on
// PostgreSQL the bytes of WAL and the WAL pages its commit writes out (the
// pages from the end of the last save's log to the end of its own, a page
// begun by the last save written again). The checkpoints would weigh on the
// save's time, so this one is not timed.
void BM_CashVoucherLog(benchmark::State& state)
{
    const int day = int(state.range(0));
    Connection c(QStringLiteral("bench"));
    c.open(gSettings, gCompany);
    const bool sqlite = c.backend() == Backend::SQLite;
    const auto logged = [&]() -> double {
        if (!sqlite)
            return c.scalar(QStringLiteral("SELECT pg_wal_lsn_diff(pg_current_wal_insert_lsn(), '0/0')")).toDouble();
        QSqlQuery q = c.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
        return q.next() ? q.value(1).toDouble() : 0;
    };
    constexpr qint64 pgWalPage = 8192;
    std::vector<double> written, pgPages;
    double before = logged();
    for (auto _ : state) {
        cashVoucher(c, gNextDocument++, day);
        const double after = logged();
        written.push_back(sqlite ? after : after - before);
        if (!sqlite)
            pgPages.push_back(double((qint64(after) - 1) / pgWalPage - qint64(before) / pgWalPage + 1));
        before = after;
    }
    const auto counters = [&](std::vector<double>& v, const std::string& unit) {
        std::sort(v.begin(), v.end());
        state.counters[unit + "_p50"] = v[v.size() / 2];
        state.counters[unit + "_max"] = v.back();
        state.counters[unit + "_mean"] = std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
    };
    counters(written, sqlite ? "wal_pages" : "wal_bytes");
    if (!sqlite)
        counters(pgPages, "wal_pages");
}

BENCHMARK(BM_CashVoucherSave)->ArgName("day")->Arg(31)->Arg(15)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2000);
BENCHMARK(BM_CashVoucherSaveByDay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1000);
BENCHMARK(BM_CashVoucherLog)->ArgName("day")->Arg(31)->Arg(15)->Arg(1)->Iterations(200);
BENCHMARK(BM_CashVoucherSave)->ArgName("day")->Arg(31)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(500)->Threads(4);
BENCHMARK(BM_SalesBillSave)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1000);

void removeBenchDocuments()
{
    Connection c(QStringLiteral("cleanup"));
    c.open(gSettings, gCompany);
    WriteTransaction tx(c);
    c.exec(QStringLiteral("DELETE FROM Trn_Sub WHERE Trs_RefNo IN (SELECT Trn_RefNo FROM Trn_Mst WHERE Trn_TrnNo >= ?)"),
           {FirstBenchDocument});
    c.exec(QStringLiteral("DELETE FROM Trn_Mst WHERE Trn_TrnNo >= ?"), {FirstBenchDocument});
    tx.commit();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString homeDir;
    if (const int rc = bench::readBenchmarkCommandLine(argc, argv, homeDir); rc >= 0)
        return rc;
    try {
        bench::ToolHome home(homeDir);
        gSettings = ConnectionSettings::load();
        gCompany = bench::ensureBenchCompany(gSettings, QDate(2025, 4, 1));
        {
            Connection c(QStringLiteral("count"));
            c.open(gSettings, gCompany);
            benchmark::AddCustomContext("backend", gSettings.backend == Backend::PostgreSQL ? "PostgreSQL" : "SQLite");
            benchmark::AddCustomContext("company", gCompany.toStdString());
            benchmark::AddCustomContext("postings", c.scalar(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst")).toString().toStdString());
        }
        benchmark::RunSpecifiedBenchmarks();
        removeBenchDocuments();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
