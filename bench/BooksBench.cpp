// The books in a company of generated postings: the day book of one day in
// the middle of the year, without and with narration, as the day book window
// runs it (cash opening, the day's postings with their narrations, the
// ledgers' names, the journals' figures, the grid filled); the cash book of
// the busiest month, without and with narration.
//
//   KOVRA_BENCH_COMPANY=BENCH KOVRA_BENCH_POSTINGS=1000000 kovra-bench-books [--home DIR] [benchmark flags]
//
// The company is generated first when it does not exist yet. The back end
// comes from the connection settings (KOVRA_BACKEND, KOVRA_PG_HOST, ...).
// The day book runs ten repetitions; the median is the figure to read.

#include "Acc.h"
#include "BookGrid.h"
#include "BookQueries.h"
#include "BenchCompany.h"
#include "CashBook.h"
#include "DayBook.h"
#include "LoginState.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace kovra;

namespace {

const QDate kYearFrom(2025, 4, 1);
const QDate kDay = kYearFrom.addMonths(6).addDays(14);
// The month of the generated year with the most cash postings (found at start).
QDate busiestMonth = kYearFrom;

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

// The cash book of the busiest month, as the cash book window runs it.
void BM_CashBook_Month(benchmark::State& state)
{
    const bool withNarration = state.range(0) == 1;
    const QDate to = busiestMonth.addMonths(1).addDays(-1);
    int lines = 0;
    for (auto _ : state) {
        books::BookGrid grid;
        books::CashBook book;
        if (withNarration)
            book.CashBookRptAsOnDateWithNarr(grid, busiestMonth, to, 1);
        else
            book.CashBookRptAsOnDate(grid, busiestMonth, to, 1);
        lines = grid.rows() - 1;
    }
    state.counters["lines"] = double(lines);
}

BENCHMARK(BM_CashBook_Month)
    ->ArgName("narration")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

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
    return bench::runOnBenchCompany(argc, argv, kYearFrom, [] {
        benchmark::AddCustomContext(
            "postings_that_day",
            Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst WHERE Trn_Date = ?"), {kDay}).toString().toStdString());
        qlonglong most = -1;
        for (int m = 0; m < 12; ++m) {
            const QDate from = kYearFrom.addMonths(m);
            const qlonglong n = Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst WHERE Trn_Date >= ? AND "
                                                           "Trn_Date <= ? AND (Trn_DCode = ? OR Trn_CCode = ?)"),
                                            {from, from.addMonths(1).addDays(-1), CashAcCode, CashAcCode})
                                    .toLongLong();
            if (n > most) {
                most = n;
                busiestMonth = from;
            }
        }
        benchmark::AddCustomContext("busiest_cash_month", busiestMonth.toString(QStringLiteral("MM/yyyy")).toStdString());
        benchmark::AddCustomContext("cash_postings_that_month", std::to_string(most));
    });
}
