// The sales bill register's list (DisplaySales) for the whole generated year,
// by bill number and by customer, in a generated company; and the cells the
// register's grid shows first (its model makes a cell's text when shown).
//
//   KOVRA_BENCH_COMPANY=BENCH350000 KOVRA_BENCH_POSTINGS=350000 kovra-bench-bill-register
//
// The company is generated first when it does not exist (BenchCompany.h).

#include "BenchCompany.h"
#include "BillRegister.h"

using namespace kovra;

namespace {

const QDate YearFrom(2025, 4, 1);
const QDate YearTo(2026, 3, 31);

void listYear(benchmark::State& state, bool byBillNo)
{
    qint64 rows = 0;
    for (auto _ : state) {
        const BillRegisterList list = DisplaySales(Cn(), BillRegisterKind::Sales, YearFrom, YearTo, byBillNo);
        rows = list.rowCount();
        benchmark::DoNotOptimize(list.total);
    }
    state.counters["bills"] = double(rows);
}

void BM_SalesRegisterByBillNo(benchmark::State& state) { listYear(state, true); }
void BM_SalesRegisterByCustomer(benchmark::State& state) { listYear(state, false); }

// The first screenful of the grid: 40 rows of 13 cells made from the list.
void BM_SalesRegisterFirstScreen(benchmark::State& state)
{
    const BillRegisterList list = DisplaySales(Cn(), BillRegisterKind::Sales, YearFrom, YearTo, true);
    for (auto _ : state)
        for (int r = 0; r < 40 && r < list.rowCount(); ++r)
            for (int c = 0; c < list.columnCount(); ++c)
                benchmark::DoNotOptimize(list.cell(r, c));
}

BENCHMARK(BM_SalesRegisterByBillNo)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SalesRegisterByCustomer)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SalesRegisterFirstScreen)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::runOnBenchCompany(argc, argv, YearFrom, [] {
        benchmark::AddCustomContext("sales bills",
                                    Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Sls_Trn")).toString().toStdString());
    });
}
