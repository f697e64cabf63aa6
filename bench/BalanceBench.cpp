// Balance queries in a company of generated postings: the closing balance of
// one ledger, and every ledger's opening and period figures at once as the
// trial balance needs them.
//
//   KOVRA_BENCH_COMPANY=BENCH KOVRA_BENCH_POSTINGS=1000000 kovra-bench-balance [--home DIR] [benchmark flags]
//
// The company is generated first when it does not exist yet. The back end
// comes from the connection settings (KOVRA_BACKEND, KOVRA_PG_HOST, ...).

#include "Acc.h"
#include "BenchCompany.h"
#include "LoginState.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

using namespace kovra;

namespace {

const QDate kYearFrom(2025, 4, 1);
const QDate kYearTo(2026, 3, 31);

// Ledgers by how many postings they carry: the busiest, one in the middle,
// and their counts.
struct Sample {
    QString busiest, median;
    qint64 busiestCount = 0, medianCount = 0;
};
Sample sampleLedgers()
{
    QSqlQuery q = Cn().exec(QStringLiteral(
        "SELECT Code, COUNT(*) AS N FROM (SELECT Trn_DCode AS Code FROM Trn_Mst UNION ALL "
        "SELECT Trn_CCode FROM Trn_Mst) t GROUP BY Code ORDER BY N DESC, Code"));
    std::vector<std::pair<QString, qint64>> rows;
    while (q.next())
        rows.emplace_back(q.value(0).toString(), q.value(1).toLongLong());
    Sample s;
    if (rows.empty())
        return s;
    s.busiest = rows.front().first;
    s.busiestCount = rows.front().second;
    s.median = rows[rows.size() / 2].first;
    s.medianCount = rows[rows.size() / 2].second;
    return s;
}

// Counted when a benchmark first asks (a grouping of every posting), so a
// run of the period benchmarks alone does not wait for it.
const Sample& sample()
{
    static const Sample s = sampleLedgers();
    return s;
}

void closingBalance(benchmark::State& state, const QString& code, qint64 postings)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Acc::GetClBalAsOn(code, kYearTo, BranchCode));
    state.counters["ledger_postings"] = double(postings);
}

void BM_ClosingBalance_MedianLedger(benchmark::State& state)
{
    closingBalance(state, sample().median, sample().medianCount);
}

void BM_ClosingBalance_BusiestLedger(benchmark::State& state)
{
    closingBalance(state, sample().busiest, sample().busiestCount);
}

void BM_OpeningBalance_MedianLedger(benchmark::State& state)
{
    for (auto _ : state) {
        Decimal dr, cr;
        Acc::GetOpBal(sample().median, kYearFrom.addMonths(6), kYearTo, BranchCode, dr, cr, 0);
        benchmark::DoNotOptimize(dr);
    }
}

// Every ledger's figures for a period: the year, or its last month.
void BM_PeriodBalances_AllLedgers(benchmark::State& state)
{
    const QDate from = state.range(0) == 12 ? kYearFrom : kYearTo.addDays(1).addMonths(-1);
    size_t ledgers = 0;
    for (auto _ : state)
        ledgers = Acc::GetPeriodBalances(from, kYearTo, BranchCode).size();
    state.counters["ledgers"] = double(ledgers);
}

// Every ledger's figures for periods with an edge on a day of a month
// (`day`: the first, a middle day, the last but one, the last), each beside
// the same period on whole months: the year up to a day of March (whole:
// day 31), from a day of October to the year's end (whole: day 1), and one
// day of March (whole, day 0: the month of March).
void BM_PeriodBalances_YearUpTo(benchmark::State& state)
{
    const QDate to(2026, 3, int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Acc::GetPeriodBalances(kYearFrom, to, BranchCode));
}

void BM_PeriodBalances_FromDayToYearEnd(benchmark::State& state)
{
    const QDate from(2025, 10, int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Acc::GetPeriodBalances(from, kYearTo, BranchCode));
}

// Both edges inside months: from day `from` of October to day `to` of
// February (whole months: the 1st to the 28th).
void BM_PeriodBalances_TwoEdges(benchmark::State& state)
{
    const QDate from(2025, 10, int(state.range(0))), to(2026, 2, int(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Acc::GetPeriodBalances(from, to, BranchCode));
}

// Periods with both edges inside months, early and short in the year (where
// the whole months before them are few) and 15 October to 10 February, each
// beside the same period in whole months (`whole` 1).
struct Period {
    QDate from, to, wholeFrom, wholeTo;
};
const Period kTwoEdgePeriods[] = {
    {{2025, 4, 2}, {2025, 4, 3}, {2025, 4, 1}, {2025, 4, 30}},
    {{2025, 4, 10}, {2025, 4, 29}, {2025, 4, 1}, {2025, 4, 30}},
    {{2025, 5, 10}, {2025, 5, 20}, {2025, 5, 1}, {2025, 5, 31}},
    {{2025, 4, 2}, {2025, 5, 30}, {2025, 4, 1}, {2025, 5, 31}},
    {{2025, 6, 7}, {2025, 7, 23}, {2025, 6, 1}, {2025, 7, 31}},
    {{2025, 10, 15}, {2026, 2, 10}, {2025, 10, 1}, {2026, 2, 28}},
};
void BM_PeriodBalances_ShortPeriod(benchmark::State& state)
{
    const Period& p = kTwoEdgePeriods[state.range(0)];
    const bool whole = state.range(1) == 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(Acc::GetPeriodBalances(whole ? p.wholeFrom : p.from, whole ? p.wholeTo : p.to, BranchCode));
    state.SetLabel(QStringLiteral("%1 to %2").arg((whole ? p.wholeFrom : p.from).toString(Qt::ISODate),
                                                  (whole ? p.wholeTo : p.to).toString(Qt::ISODate)).toStdString());
}

void BM_PeriodBalances_OneDay(benchmark::State& state)
{
    const int day = int(state.range(0));
    const QDate from(2026, 3, day == 0 ? 1 : day), to(2026, 3, day == 0 ? 31 : day);
    for (auto _ : state)
        benchmark::DoNotOptimize(Acc::GetPeriodBalances(from, to, BranchCode));
}

// The same figures summed straight from the postings, as the balance
// queries did before the ledger day totals: the comparison on the same
// machine and company.
void BM_ClosingBalance_BusiestLedger_FromPostings(benchmark::State& state)
{
    const QVariantList one{sample().busiest, kYearTo, QString::number(BranchCode)};
    for (auto _ : state) {
        QSqlQuery q = Cn().exec(
            QStringLiteral("SELECT (SELECT CAST(COALESCE(SUM(Trn_Amt), 0) AS BIGINT) FROM Trn_Mst WHERE Trn_DCode = ? "
                           "AND Trn_Date <= ? AND Trn_BrCd = ?), (SELECT CAST(COALESCE(SUM(Trn_Amt), 0) AS BIGINT) "
                           "FROM Trn_Mst WHERE Trn_CCode = ? AND Trn_Date <= ? AND Trn_BrCd = ?)"),
            one + one);
        q.next();
        benchmark::DoNotOptimize(q.value(0));
    }
}

void BM_PeriodBalances_AllLedgers_FromPostings(benchmark::State& state)
{
    const QDate from = state.range(0) == 12 ? kYearFrom : kYearTo.addDays(1).addMonths(-1);
    for (auto _ : state) {
        for (const char* column : {"Trn_DCode", "Trn_CCode"}) {
            QSqlQuery q = Cn().exec(
                QStringLiteral("SELECT %1, CAST(SUM(CASE WHEN Trn_Date < ? THEN Trn_Amt ELSE 0 END) AS BIGINT), "
                               "CAST(SUM(CASE WHEN Trn_Date >= ? THEN Trn_Amt ELSE 0 END) AS BIGINT) "
                               "FROM Trn_Mst WHERE Trn_Date <= ? AND Trn_BrCd = ? GROUP BY %1")
                    .arg(QLatin1String(column)),
                {from, from, kYearTo, QString::number(BranchCode)});
            while (q.next())
                benchmark::DoNotOptimize(q.value(1));
        }
    }
}

BENCHMARK(BM_ClosingBalance_MedianLedger)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClosingBalance_BusiestLedger)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpeningBalance_MedianLedger)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeriodBalances_AllLedgers)->Arg(12)->Arg(1)->Unit(benchmark::kMillisecond);
// Pairs to compare are best run with --benchmark_enable_random_interleaving=true
// (as bench/run.sh does), so both sides of a ratio see the same load.
#define EDGE_BENCH(fn) \
    BENCHMARK(fn)->Iterations(5)->Repetitions(9)->ReportAggregatesOnly(true)->ComputeStatistics("min", bench::fastest)->Unit(benchmark::kMillisecond)
EDGE_BENCH(BM_PeriodBalances_YearUpTo)->ArgName("day")->Arg(1)->Arg(15)->Arg(30)->Arg(31);
EDGE_BENCH(BM_PeriodBalances_FromDayToYearEnd)->ArgName("day")->Arg(1)->Arg(15)->Arg(30)->Arg(31);
EDGE_BENCH(BM_PeriodBalances_TwoEdges)->ArgNames({"from", "to"})->Args({1, 28})->Args({15, 10})->Args({2, 27})->Args({31, 1})->Args({8, 21});
EDGE_BENCH(BM_PeriodBalances_ShortPeriod)->ArgNames({"period", "whole"})->ArgsProduct({{0, 1, 2, 3, 4, 5}, {0, 1}});
EDGE_BENCH(BM_PeriodBalances_OneDay)->ArgName("day")->Arg(0)->Arg(1)->Arg(15)->Arg(30)->Arg(31);
BENCHMARK(BM_ClosingBalance_BusiestLedger_FromPostings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeriodBalances_AllLedgers_FromPostings)->Arg(12)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::runOnBenchCompany(argc, argv, kYearFrom);
}
