// The provision stock register and the sales and purchase summary over a
// year of generated bills: the consolidated register (every category, the
// whole year) and the summary of one month, each writing its text report
// as its window does; the year also once as the process's first report.
// Before the first run the company gets a few thousand
// store issue and issue return notes of three lines each, spread over the
// year (none are written when the company already has some).
//
//   KOVRA_BENCH_COMPANY=BENCH1000000 kovra-bench-stock [--home DIR] [benchmark flags]

#include "BenchCompany.h"
#include "BulkInsert.h"
#include "SalesPurchaseSummary.h"
#include "StockRegister.h"

#include <QRandomGenerator>

using namespace kovra;

namespace {

const QDate kYearFrom(2025, 4, 1);
const QDate kYearTo = kYearFrom.addYears(1).addDays(-1);

// `notes` issue notes and a third as many return notes, three lines each,
// one in seven in book "S".
void addStoreNotes(int notes)
{
    if (Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Iss_Sub")).toLongLong() > 0)
        return;
    const int items = std::max(1, Cn().scalar(QStringLiteral("SELECT COALESCE(MAX(Itm_Code), 0) FROM Itm_Mst")).toInt());
    QRandomGenerator random(20250401);
    WriteTransaction t(Cn());
    for (const bool issue : {true, false}) {
        const QString p = issue ? QStringLiteral("Iss") : QStringLiteral("Res");
        const QStringList columns{p + QStringLiteral("_Refno"), p + QStringLiteral("_No"), p + QStringLiteral("_Slno"),
                                  p + QStringLiteral("_ItCd"),  p + QStringLiteral("_Qty"), p + QStringLiteral("_Date"),
                                  p + QStringLiteral("_Fs")};
        BulkInsert lines(Cn(), issue ? QStringLiteral("Iss_Sub") : QStringLiteral("Rec_Sub"), columns, 200);
        const int count = issue ? notes : notes / 3;
        for (int n = 1; n <= count; ++n) {
            const QDate date = kYearFrom.addDays(random.bounded(365));
            const QString book = n % 7 == 0 ? QStringLiteral("S") : QStringLiteral("F");
            for (int slNo = 1; slNo <= 3; ++slNo)
                lines.add({n, n, slNo, 1 + random.bounded(items), Decimal(1 + random.bounded(20)).toDb(), date, book});
        }
        lines.flush();
    }
    t.commit();
}

void BM_StockRegisterConsolidatedYear(benchmark::State& state)
{
    StockRegisterRequest r;
    r.from = kYearFrom;
    r.to = kYearTo;
    r.categoryName = QStringLiteral("CONSOLIDATED");
    for (auto _ : state)
        WriteStockRegister(Cn(), r);
}

void BM_SalesPurchaseSummaryMonth(benchmark::State& state)
{
    const QDate from(2025, 5, 1);
    for (auto _ : state)
        WriteSalesPurchaseSummary(Cn(), from, from.addMonths(1).addDays(-1), QStringLiteral("BENCH"));
}

// The whole year at once: the pairing of the year's lines grew with the
// square of them on SQLite before it was a grouping.
void BM_SalesPurchaseSummaryYear(benchmark::State& state)
{
    for (auto _ : state)
        WriteSalesPurchaseSummary(Cn(), kYearFrom, kYearTo, QStringLiteral("BENCH"));
}

// The year as the first report of a newly started program, once, before any
// other: the summary's own connections are opened and the server's caches
// meet its rows for the first time.
[[maybe_unused]] const auto* const firstRun =
    benchmark::RegisterBenchmark("BM_SalesPurchaseSummaryYearFirstRun", BM_SalesPurchaseSummaryYear)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(1);
BENCHMARK(BM_SalesPurchaseSummaryYear)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StockRegisterConsolidatedYear)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SalesPurchaseSummaryMonth)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    return bench::runOnBenchCompany(argc, argv, kYearFrom, [] {
        addStoreNotes(3000);
        for (const char* table : {"Iss_Sub", "Rec_Sub", "Prh_Sub", "Sls_Sub", "Itm_Mst"})
            benchmark::AddCustomContext(table, Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table)))
                                                   .toString()
                                                   .toStdString());
    });
}
