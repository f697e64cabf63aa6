// The ledger in a company of generated postings, as the ledger window
// computes it into its grid for the generated year: a typical account (the
// one whose postings in the year come nearest 500), cash in hand (about
// half of all postings), and the general ledger of every account but cash.
//
//   KOVRA_BENCH_COMPANY=BENCH kovra-bench-ledger [--home DIR] [benchmark flags]
//
// The company is generated first when it does not exist yet. The back end
// comes from the connection settings (KOVRA_BACKEND, KOVRA_PG_HOST, ...).
// Medians of the repetitions are the figures to read.

#include "BenchCompany.h"
#include "BookGrid.h"
#include "BookQueries.h"
#include "Ledger.h"
#include "LoginState.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

using namespace kovra;

namespace {

const QDate kYearFrom(2025, 4, 1);
const QDate kYearTo = kYearFrom.addYears(1).addDays(-1);
QString typicalAccount;

// The account whose postings in the year come nearest 500 (cash left out).
QString accountNear500()
{
    QSqlQuery q = Cn().exec(QStringLiteral(
        "SELECT code, COUNT(*) FROM (SELECT Trn_DCode AS code FROM Trn_Mst UNION ALL "
        "SELECT Trn_CCode FROM Trn_Mst) t GROUP BY code"));
    QString best;
    qint64 bestGap = -1;
    while (q.next()) {
        const QString code = q.value(0).toString().trimmed();
        if (code == CashAcCode.trimmed())
            continue;
        const qint64 gap = std::abs(q.value(1).toLongLong() - 500);
        if (bestGap < 0 || gap < bestGap) {
            best = code;
            bestGap = gap;
        }
    }
    return best;
}

void BM_Ledger(benchmark::State& state)
{
    QString code = state.range(0) == 0 ? typicalAccount : state.range(0) == 1 ? CashAcCode : QString();
    int rows = 0;
    for (auto _ : state) {
        books::BookGrid grid;
        books::Ledger ledger;
        QString c = code;
        ledger.LedgerWithoutNarr(grid, kYearFrom, kYearTo, c, 1);
        rows = grid.rows() - 1;
    }
    state.counters["rows"] = double(rows);
}

// The floor for cash in hand's ledger: the same query alone, its rows read
// in C++ one by one as the ledger reads them, no grid.
void BM_Ledger_CashPostings(benchmark::State& state)
{
    for (auto _ : state) {
        books::PostingReader reader(kYearFrom, kYearTo, 1, CashAcCode.trimmed(), 0, false, false);
        books::BookPosting p;
        qint64 rows = 0;
        while (reader.next(p))
            ++rows;
        benchmark::DoNotOptimize(rows);
    }
}

BENCHMARK(BM_Ledger_CashPostings)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true);

// 0: the typical account, 1: cash in hand, 2: the general ledger.
BENCHMARK(BM_Ledger)
    ->ArgName("ledger")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    return bench::runOnBenchCompany(argc, argv, kYearFrom, [] {
        typicalAccount = accountNear500();
        benchmark::AddCustomContext("typical_account", typicalAccount.toStdString());
    });
}
