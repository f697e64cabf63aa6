#pragma once
// The company a benchmark reads: KOVRA_BENCH_COMPANY (default "BENCH"),
// generated first with KOVRA_BENCH_POSTINGS postings (default 1,000,000) in
// the year from `yearFrom` when it does not exist yet, then opened as Cn().
// The back end comes from the connection settings (KOVRA_BACKEND, ...); the
// run's report names the back end, the company and its postings.

#include "DataGenerator.h"
#include "LoginState.h"
#include "Schema.h"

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
    const QString company = qEnvironmentVariable("KOVRA_BENCH_COMPANY", QStringLiteral("BENCH"));
    if (!server::databaseExists(settings, company)) {
        GeneratorOptions o;
        o.postings = qEnvironmentVariableIsSet("KOVRA_BENCH_POSTINGS")
                         ? qEnvironmentVariable("KOVRA_BENCH_POSTINGS").toLongLong() : 1000000;
        o.yearFrom = yearFrom;
        std::fprintf(stderr, "generating %s with %lld postings...\n", qPrintable(company), qlonglong(o.postings));
        generateCompany(settings, company, o);
    }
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

// The fastest repetition, beside the median: on a machine busy with other
// work the fastest is the steadier figure to compare.
inline double fastest(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }

// A benchmark program's main: opens the bench company, runs `prepare`
// (samples, context lines) and then the registered benchmarks. Returns 1
// after printing the error when any step throws.
inline int runOnBenchCompany(int& argc, char** argv, const QDate& yearFrom, const std::function<void()>& prepare = {})
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    try {
        openBenchCompany(yearFrom);
        if (prepare)
            prepare();
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace kovra::bench
