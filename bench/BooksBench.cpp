// The books in a company of generated postings: the day book of one day in
// the middle of the year, without and with narration, as the day book window
// runs it (cash opening, the day's postings with their narrations, the
// ledgers' names, the journals' figures, the grid filled).
//
//   KOVRA_BENCH_COMPANY=BENCH KOVRA_BENCH_POSTINGS=1000000 kovra-bench-books [benchmark flags]
//
// The company is generated first when it does not exist yet. The back end
// comes from the connection settings (KOVRA_BACKEND, KOVRA_PG_HOST, ...).
// The day book runs ten repetitions; the median is the figure to read.

#include "Acc.h"
#include "BookGrid.h"
#include "BookQueries.h"
#include "BenchCompany.h"
#include "DayBook.h"
#include "LoginState.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace kovra;

namespace {

const QDate kYearFrom(2025, 4, 1);
const QDate kDay = kYearFrom.addMonths(6).addDays(14);

void BM_DayBook_OneDay(benchmark::State& state)
{
    const bool withNarration = state.range(0) == 1;
    int lines = 0;
    for (auto _ : state) {
        books::BookGrid grid;
        books::DayBook book;
        if (withNarration)
            book.DayBookRptAsOnDateWithNarr(grid, kDay, kDay, 1);
        else
            book.DayBookRptAsOnDate(grid, kDay, kDay, 1);
        lines = grid.rows() - 1;
    }
    state.counters["lines"] = double(lines);
}

// The two reads that cost most: the cash opening (every cash posting before
// the day summed) and the day's postings with their narrations and names.
void BM_DayBook_Reads(benchmark::State& state)
{
    for (auto _ : state) {
        if (state.range(0) == 0) {
            Decimal dr, cr;
            Acc::GetOpBal(CashAcCode, kDay, kDay, 1, dr, cr, 0);
            benchmark::DoNotOptimize(dr);
        } else {
            const std::vector<books::BookPosting> postings = books::periodPostings(kDay, kDay, 1);
            benchmark::DoNotOptimize(books::namesOf(postings));
        }
    }
}

BENCHMARK(BM_DayBook_Reads)->ArgName("postings")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_DayBook_OneDay)
    ->ArgName("narration")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    try {
        bench::openBenchCompany(kYearFrom);
        benchmark::AddCustomContext(
            "postings_that_day",
            Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst WHERE Trn_Date = ?"), {kDay}).toString().toStdString());
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
