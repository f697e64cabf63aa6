// The final accounts and the receipts and payments account of a company of
// generated postings, as their windows compute them into their grids: the
// trading account, the profit and loss account and the balance sheet as on
// the year's end; the receipts and payments account of the year, detailed
// and summary.
//
//   KOVRA_BENCH_COMPANY=BENCH kovra-bench-statements [--home DIR] [benchmark flags]
//
// The company is generated first when it does not exist yet. The back end
// comes from the connection settings (KOVRA_BACKEND, KOVRA_PG_HOST, ...).
// Medians of the repetitions are the figures to read.

#include "BenchCompany.h"
#include "BookGrid.h"
#include "FinalAccounts.h"
#include "ReceiptsPayments.h"
#include "TrialBalance.h"

#include <benchmark/benchmark.h>

using namespace kovra;

namespace {

const QDate kYearFrom(2025, 4, 1);
const QDate kYearTo = kYearFrom.addYears(1).addDays(-1);

template <typename Compute>
void statement(benchmark::State& state, Compute compute)
{
    int rows = 0;
    for (auto _ : state) {
        books::BookGrid grid;
        compute(grid);
        rows = grid.rows() - 1;
    }
    state.counters["rows"] = double(rows);
}

void BM_Trading(benchmark::State& s)
{
    statement(s, [](books::BookGrid& g) { books::Trading().TradingAccount(g, kYearFrom, kYearTo, 1); });
}
void BM_ProfitLoss(benchmark::State& s)
{
    statement(s, [](books::BookGrid& g) { books::ProfitLoss().ProfitLossAccount(g, kYearFrom, kYearTo, 1); });
}
void BM_BalanceSheetAsOn(benchmark::State& s)
{
    statement(s, [](books::BookGrid& g) { books::BalanceSheet().BalanceSheetAson(g, kYearTo, kYearTo, 1); });
}
// The trial balance of the year beside them, for scale: the balance sheet
// reads the same grouped balances.
void BM_TrialBalanceForScale(benchmark::State& s)
{
    statement(s, [](books::BookGrid& g) { books::TrialNew().TrialBalPeriodical(g, kYearFrom, kYearTo, 1, 0); });
}
// As on a day of the year's last month (`day`: the first, a middle day, the
// last but one, the last), the balance sheet beside the trial balance of the
// year up to the same day.
void BM_BalanceSheetAsOnDay(benchmark::State& s)
{
    const QDate day(2026, 3, int(s.range(0)));
    statement(s, [&](books::BookGrid& g) { books::BalanceSheet().BalanceSheetAson(g, day, day, 1); });
}
void BM_TrialBalanceUpToDay(benchmark::State& s)
{
    const QDate day(2026, 3, int(s.range(0)));
    statement(s, [&](books::BookGrid& g) { books::TrialNew().TrialBalPeriodical(g, kYearFrom, day, 1, 0); });
}
void BM_ReceiptsPaymentsDetailed(benchmark::State& s)
{
    statement(s, [](books::BookGrid& g) { books::Trial().TrialBalPeriodical(g, kYearFrom, kYearTo, 1, 0); });
}
void BM_ReceiptsPaymentsSummary(benchmark::State& s)
{
    statement(s, [](books::BookGrid& g) { books::Trial().TrialBalSummary(g, kYearFrom, kYearTo, 1, 0); });
}

#define STATEMENT_BENCH(fn) \
    BENCHMARK(fn)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(21)->ReportAggregatesOnly(true)->ComputeStatistics("min", bench::fastest)
STATEMENT_BENCH(BM_Trading);
STATEMENT_BENCH(BM_ProfitLoss);
STATEMENT_BENCH(BM_BalanceSheetAsOn);
STATEMENT_BENCH(BM_TrialBalanceForScale);
STATEMENT_BENCH(BM_BalanceSheetAsOnDay)->ArgName("day")->Arg(1)->Arg(15)->Arg(30)->Arg(31);
STATEMENT_BENCH(BM_TrialBalanceUpToDay)->ArgName("day")->Arg(1)->Arg(15)->Arg(30)->Arg(31);
STATEMENT_BENCH(BM_ReceiptsPaymentsDetailed);
STATEMENT_BENCH(BM_ReceiptsPaymentsSummary);

}  // namespace

int main(int argc, char** argv)
{
    return bench::runOnBenchCompany(argc, argv, kYearFrom);
}
