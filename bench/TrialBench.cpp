// The trial balance of a company of generated postings, as the trial balance
// window computes it into its grid: the whole generated year and its last
// month for the head office, and the grouped balance query it rests on.
//
//   KOVRA_BENCH_COMPANY=BENCH kovra-bench-trial [--home DIR] [benchmark flags]
//
// The company is generated first when it does not exist yet. The back end
// comes from the connection settings (KOVRA_BACKEND, KOVRA_PG_HOST, ...).
// Medians of the repetitions are the figures to read.

#include "Acc.h"
#include "BenchCompany.h"
#include "BookGrid.h"
#include "TrialBalance.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace kovra;

namespace {

const QDate kYearFrom(2025, 4, 1);
const QDate kYearTo = kYearFrom.addYears(1).addDays(-1);

QDate periodFrom(int months) { return months == 12 ? kYearFrom : kYearTo.addDays(1).addMonths(-months); }

// 12: the whole year; 1: its last month.
void BM_TrialBalance(benchmark::State& state)
{
    const QDate from = periodFrom(int(state.range(0)));
    int rows = 0;
    for (auto _ : state) {
        books::BookGrid grid;
        books::TrialNew().TrialBalPeriodical(grid, from, kYearTo, 1, 0);
        rows = grid.rows() - 1;
    }
    state.counters["rows"] = double(rows);
}

// The grouped balance query alone (every ledger's opening, debits and credits).
void BM_TrialBalance_BalancesOnly(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Acc::GetPeriodBalances(kYearFrom, kYearTo, 1, 0));
}

BENCHMARK(BM_TrialBalance)
    ->ArgName("months")
    ->Arg(12)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_TrialBalance_BalancesOnly)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    return bench::runOnBenchCompany(argc, argv, kYearFrom);
}
