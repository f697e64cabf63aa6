// The trade registers over a year of generated bills: the item-wise sales
// register (every item sold in the year, about 2,000) and the account
// statement of the client with the most bills, each writing its text report
// file as the window does.
//
//   KOVRA_BENCH_COMPANY=BENCH1000000 kovra-bench-registers [benchmark flags]
//
// The company is generated first when it does not exist (BenchCompany.h).
// Medians of the repetitions are the figures to read.

#include "BenchCompany.h"
#include "ClientStatement.h"
#include "TradeRegisters.h"

#include <QCoreApplication>

using namespace kovra;

namespace {

const QDate kYearFrom(2025, 4, 1);
const QDate kYearTo = kYearFrom.addYears(1).addDays(-1);

void BM_ItemSalesRegisterYear(benchmark::State& state)
{
    for (auto _ : state)
        WriteItemSalesRegister(Cn(), kYearFrom, kYearTo);
}

void BM_ClientStatementYear(benchmark::State& state)
{
    StatementClient client;
    client.acCode = Cn().scalar(QStringLiteral("SELECT St_ClAcCd FROM Sls_Trn WHERE St_ClAcCd <> '' "
                                               "GROUP BY St_ClAcCd ORDER BY COUNT(*) DESC, St_ClAcCd LIMIT 1"))
                        .toString();
    client.name = QStringLiteral("BUSIEST CLIENT");
    const qint64 bills =
        Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Sls_Trn WHERE St_ClAcCd = ?"), {client.acCode}).toLongLong();
    for (auto _ : state)
        WriteClientStatement(Cn(), kYearFrom, kYearTo, client);
    state.counters["bills"] = double(bills);
}

BENCHMARK(BM_ItemSalesRegisterYear)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ClientStatementYear)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    return bench::runOnBenchCompany(argc, argv, kYearFrom, [] {
        benchmark::AddCustomContext("sales_bills",
                                    Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Sls_Trn")).toString().toStdString());
    });
}
