// The debtors' balance list in a company of generated postings, as its
// window computes it into the grid: every party of heads 132 and 263, as on
// the generated year's end and for the whole year.
//
//   KOVRA_BENCH_COMPANY=BENCH kovra-bench-balance-lists [--home DIR] [benchmark flags]
//
// The company is generated first when it does not exist yet. The back end
// comes from the connection settings (KOVRA_BACKEND, KOVRA_PG_HOST, ...).
// Medians of the repetitions are the figures to read.

#include "BalanceLists.h"
#include "BenchCompany.h"
#include "BookGrid.h"

#include <benchmark/benchmark.h>

using namespace kovra;

namespace {

const QDate kYearFrom(2025, 4, 1);
const QDate kYearTo = kYearFrom.addYears(1).addDays(-1);

// 0: as on the year's end, 1: periodical for the year.
void BM_DebtorsList(benchmark::State& state)
{
    int rows = 0;
    for (auto _ : state) {
        books::BookGrid grid;
        books::DebitorsTotal list;
        if (state.range(0) == 0)
            list.TrialBalAsOnDate(grid, kYearTo, kYearTo, 1);
        else
            list.TrialBalPeriodical(grid, kYearFrom, kYearTo, 1);
        rows = grid.rows() - 1;
    }
    state.counters["rows"] = double(rows);
}

BENCHMARK(BM_DebtorsList)
    ->ArgName("periodical")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    return bench::runOnBenchCompany(argc, argv, kYearFrom);
}
