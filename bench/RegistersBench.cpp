// Every trade register over a year of generated bills, each writing its text
// report file as its window does: the bill-wise sales register in its four
// choices, the item-wise sales, purchase and damage registers, the purchase
// real amounts, the gross profit, the purchase register, the sales and
// purchase comparison, the VAT purchase report and the account statement of
// the client with the most bills. (The stock register and the sales and
// purchase summary: kovra-bench-stock; the sales bill register:
// kovra-bench-bill-register.)
//
//   KOVRA_BENCH_COMPANY=BENCH1000000 kovra-bench-registers [--home DIR] [benchmark flags]
//
// The company is generated first when it does not exist (BenchCompany.h).
// Medians of the repetitions are the figures to read.

#include "BenchCompany.h"
#include "ClientStatement.h"
#include "SalesPurchaseComparison.h"
#include "TradeRegisters.h"
#include "VatPurchase.h"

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

// A register of the year by its writer.
template <void (*Write)(Connection&, const QDate&, const QDate&)>
void BM_RegisterYear(benchmark::State& state)
{
    for (auto _ : state)
        Write(Cn(), kYearFrom, kYearTo);
}

void BM_SalesRegisterYear(benchmark::State& state)
{
    const SalesBook book = static_cast<SalesBook>(state.range(0));
    for (auto _ : state)
        WriteSalesRegister(Cn(), kYearFrom, kYearTo, book);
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
// 0 All, 1 "8A", 2 "8B", 3 "Vat".
BENCHMARK(BM_SalesRegisterYear)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
// Each named by its writer: BM_RegisterYear<WriteItemPurchaseRegister> and so on.
#define KOVRA_REGISTER_YEAR(writer) \
    BENCHMARK_TEMPLATE(BM_RegisterYear, writer)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)
KOVRA_REGISTER_YEAR(WriteItemPurchaseRegister);
KOVRA_REGISTER_YEAR(WritePurchaseRealAmounts);
KOVRA_REGISTER_YEAR(WriteItemDamageRegister);
KOVRA_REGISTER_YEAR(WriteSalesGrossProfit);
KOVRA_REGISTER_YEAR(WritePurchaseRegister);
KOVRA_REGISTER_YEAR(WriteSalesPurchaseComparison);
KOVRA_REGISTER_YEAR(WriteVatPurchaseReport);
BENCHMARK(BM_ClientStatementYear)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    return bench::runOnBenchCompany(argc, argv, kYearFrom, [] {
        benchmark::AddCustomContext("sales_bills",
                                    Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Sls_Trn")).toString().toStdString());
    });
}
