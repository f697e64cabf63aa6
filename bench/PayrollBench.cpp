// The payroll registers and a pay-slip run on a company of generated
// postings with its employees and a year of attendance: the pay register and
// the site job register of the whole year, and the monthly pay-slip run of
// every monthly employee (rolled back after each repetition).
//
//   KOVRA_BENCH_COMPANY=BENCH kovra-bench-payroll [--home DIR] [benchmark flags]
//
// The company is generated first when it does not exist yet. The back end
// comes from the connection settings (KOVRA_BACKEND, KOVRA_PG_HOST, ...).
// Medians of the repetitions are the figures to read.

#include "BenchCompany.h"
#include "Database.h"
#include "PayRegisters.h"
#include "PaySlip.h"

#include <benchmark/benchmark.h>

using namespace kovra;

namespace {

const QDate kYearFrom(2025, 4, 1);
const QDate kYearTo = kYearFrom.addYears(1).addDays(-1);

void BM_PayRegister(benchmark::State& state)
{
    size_t rows = 0;
    for (auto _ : state)
        rows = payroll::payRegister(QStringLiteral("M"), kYearFrom, kYearTo).rows.size();
    state.counters["rows"] = double(rows);
}

void BM_SiteJobRegister(benchmark::State& state)
{
    size_t rows = 0;
    for (auto _ : state)
        rows = payroll::siteJobRegister(kYearFrom, kYearTo).rows.size();
    state.counters["rows"] = double(rows);
}

// The run of the year's last month: header, lines and postings written, then
// rolled back so every repetition starts from the same company.
void BM_MonthlyPaySlipRun(benchmark::State& state)
{
    qint64 lines = 0;
    for (auto _ : state) {
        WriteTransaction tx(Cn());
        PaySlipTrn p;
        p.PstBranch = 1;
        p.PstFromDate = kYearTo.addDays(1).addMonths(-1);
        p.PstToDate = kYearTo;
        p.PstDate = kYearTo;
        p.PstSalType = QStringLiteral("M");
        p.SaveRun(true);
        lines = Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM PaySlip_Sub WHERE Pss_RefNo = ?"), {p.PstRefNo}).toLongLong();
    }
    state.counters["lines"] = double(lines);
}

BENCHMARK(BM_PayRegister)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_SiteJobRegister)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_MonthlyPaySlipRun)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    return bench::runOnBenchCompany(argc, argv, kYearFrom);
}
