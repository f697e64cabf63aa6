// A company backup and a company restore of a generated company, through the
// routines the backup and restore screens run (the restore with its safety
// copy first).
//
//   KOVRA_BENCH_COMPANY=BENCH1000000 kovra-bench-backup [--home DIR] [benchmark flags]
//
// The company is generated first when it does not exist yet. The back end
// comes from the connection settings (KOVRA_BACKEND, KOVRA_PG_HOST, ...).

#include "BackupRestore.h"
#include "BenchCompany.h"
#include "DbAdmin.h"
#include "Seams.h"
#include "User.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace kovra;

namespace {

QString gCompany;
QString gFile;
std::shared_ptr<ScriptedPrompt> gPrompt;

void failOnMessage(benchmark::State& state, const QString& expected)
{
    if (gPrompt->lastText() != expected)
        state.SkipWithError(qPrintable(gPrompt->lastText()));
}

void BM_CompanyBackup(benchmark::State& state)
{
    for (auto _ : state)
        gFile = CompanyBackup(BackupFace::Backup, backupFolder(), gCompany, seams::clock().now());
    failOnMessage(state, QStringLiteral("Success"));
    state.counters["file_MB"] = double(QFileInfo(gFile).size()) / 1e6;
}

void BM_CompanyRestore(benchmark::State& state)
{
    for (auto _ : state)
        CompanyRestore(gCompany, gFile, CurrentUser());
    failOnMessage(state, QStringLiteral("The Database ") + gCompany + QStringLiteral(" Has been restored successfully"));
}

BENCHMARK(BM_CompanyBackup)->Iterations(2)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_CompanyRestore)->Iterations(2)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv)
{
    gPrompt = std::make_shared<ScriptedPrompt>();
    seams::setPrompt(gPrompt);
    return bench::runOnBenchCompany(argc, argv, QDate(2025, 4, 1), [] {
        gCompany = Cn().database();
        // No connection stays open: a restore needs the company free.
        Cn().close();
    });
}
