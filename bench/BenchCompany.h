#pragma once
// The company a benchmark reads: KOVRA_BENCH_COMPANY (default "BENCH") in the
// tool's home (ToolHome.h: "--home DIR" or a temporary folder), generated
// first when it does not exist yet (ensureBenchCompany), then opened as Cn().
// The back end comes from the connection settings of that home
// (KOVRA_BACKEND, ... override); the run's report names the back end, the
// company and its postings.

#include "DataGenerator.h"
#include "LoginState.h"
#include "Schema.h"
#include "ToolHome.h"

#include <QCoreApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <vector>

namespace kovra::bench {

inline void openBenchCompany(const QDate& yearFrom)
{
    const ConnectionSettings settings = ConnectionSettings::load();
    const QString company = ensureBenchCompany(settings, yearFrom);
    Cn().open(settings, company);
    // As a login to the generated year sets it.
    FinYearFrom = yearFrom;
    // A company generated before the ledger day totals gets them built.
    schema::upgradeIfNeeded(Cn(), schema::Kind::CompanyBooks);
    benchmark::AddCustomContext("backend", settings.backend == Backend::PostgreSQL ? "PostgreSQL" : "SQLite");
    benchmark::AddCustomContext("company", company.toStdString());
    benchmark::AddCustomContext("postings",
                                Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst")).toString().toStdString());
    benchmark::AddCustomContext("day_totals",
                                Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Trn_DayTot")).toString().toStdString());
}

inline void printBenchmarkUse()
{
    std::printf("usage: %s [--home DIR] [benchmark flags]\n%s\n", qPrintable(QCoreApplication::applicationName()),
                HomeUse);
    benchmark::PrintDefaultHelp();
}

// A benchmark program's command line: "--home DIR" (ToolHome.h) and Google
// Benchmark's own flags ("--help" prints both); anything else is refused.
// Only the list of the benchmarks asked for is printed here, without a
// company. Returns -1 to go on, else the code to exit with.
inline int readBenchmarkCommandLine(int& argc, char** argv, QString& home)
{
    if (!ToolHome::take(argc, argv, home))
        return 2;
    bool listOnly = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--benchmark_list_tests")
            listOnly = true;
        else if (a.startsWith("--benchmark_list_tests="))
            listOnly = !QByteArrayLiteral("0fFnN").contains(a.mid(23, 1));
    }
    benchmark::Initialize(&argc, argv, printBenchmarkUse);  // "--help" prints the use and ends here
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    if (listOnly) {
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    }
    return -1;
}

// The fastest repetition, beside the median: on a machine busy with other
// work the fastest is the steadier figure to compare.
inline double fastest(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }

// A benchmark program's main: opens the bench company, runs `prepare`
// (samples, context lines) and then the registered benchmarks. Returns 1
// after printing the error when any step throws.
inline int runOnBenchCompany(int& argc, char** argv, const QDate& yearFrom, const std::function<void()>& prepare = {})
{
    QCoreApplication app(argc, argv);
    QString homeDir;
    if (const int rc = readBenchmarkCommandLine(argc, argv, homeDir); rc >= 0)
        return rc;
    try {
        ToolHome home(homeDir);
        openBenchCompany(yearFrom);
        if (prepare)
            prepare();
        benchmark::RunSpecifiedBenchmarks();
        Cn().close();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace kovra::bench
