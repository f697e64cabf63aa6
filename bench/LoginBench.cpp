// The time a refused log-in takes, for a user's name and for a name no user
// has, on the bench company: the two should take alike, so that the time
// does not tell which names are users (the test suite shows the work is the
// same: one password check at the same cost). The two are run in turns, so
// that a machine busy with other work slows both alike.
//
//   KOVRA_BENCH_COMPANY=BENCH kovra-bench-login [--home DIR] [benchmark flags]
//
// The back end comes from the connection settings (KOVRA_BACKEND, ...).
// Medians of the repetitions are the figures to read.

#include "BenchCompany.h"
#include "Database.h"
#include "PasswordHash.h"
#include "User.h"

#include <benchmark/benchmark.h>

using namespace kovra;

namespace {

const QDate kYearFrom(2025, 4, 1);
const QString kUser = QStringLiteral("bench-login");

void refuse(benchmark::State& state, const QString& name)
{
    for (auto _ : state) {
        User u;
        u.Uname = name;
        u.UPass = QStringLiteral("wrong");
        if (u.Login(false))
            state.SkipWithError("the log-in was not refused");
    }
}

void BM_RefusedKnownName(benchmark::State& state) { refuse(state, kUser); }
void BM_RefusedUnknownName(benchmark::State& state) { refuse(state, QStringLiteral("no-such-user")); }

BENCHMARK(BM_RefusedKnownName)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_RefusedUnknownName)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    return bench::runOnBenchCompany(argc, argv, kYearFrom, [] {
        if (!Cn().scalar(QStringLiteral("SELECT 1 FROM Users WHERE U_Name = ?"), {kUser}).isValid())
            sp_InsertUser(Cn(), 0, kUser, hashPassword(QStringLiteral("bench secret")), 20);
    });
}
