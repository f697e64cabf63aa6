// kovra-trial: the trial balance of a company as a whole process, from the
// program's start to its last line printed: the company opened as a log-in
// opens it, the trial balance computed as its window computes it (head
// office, every site), each ledger's closing balance printed on standard
// output. It writes nothing and generates nothing.
//
//   kovra-trial --company CODE [--from yyyy-MM-dd] [--to yyyy-MM-dd] [--times]
//
// The period is the company's generated year by default (1 April 2025 to
// 31 March 2026). --times prints on standard error how long each stage took
// (connection, the schema check, the trial balance, the print), for finding
// where a whole process's time goes. The back end comes from the connection
// settings (KOVRA_HOME, KOVRA_BACKEND, KOVRA_PG_HOST, ...).

#include "BookGrid.h"
#include "Database.h"
#include "LoginState.h"
#include "Schema.h"
#include "TrialBalance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace kovra;

namespace {

const char* const kUse = "use: kovra-trial --company CODE [--from yyyy-MM-dd] [--to yyyy-MM-dd] [--times]\n";

}  // namespace

int main(int argc, char** argv)
{
    QElapsedTimer timer;
    timer.start();
    QCoreApplication app(argc, argv);
    QString company;
    QDate from(2025, 4, 1);
    QDate to = from.addYears(1).addDays(-1);
    bool times = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString& key = args[i];
        if (key == u"--help") {
            std::printf("%s", kUse);
            return 0;
        }
        if (key == u"--times") {
            times = true;
            continue;
        }
        if (i + 1 >= args.size() || (key != u"--company" && key != u"--from" && key != u"--to")) {
            std::fprintf(stderr, "unknown argument %s\n%s", qPrintable(key), kUse);
            return 2;
        }
        const QString& value = args[++i];
        if (key == u"--company")
            company = value;
        else
            (key == u"--from" ? from : to) = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
    }
    if (company.isEmpty() || !from.isValid() || !to.isValid() || to < from) {
        std::fprintf(stderr, "a company and a period from a day to a later one are needed\n%s", kUse);
        return 2;
    }
    qint64 mark = timer.nsecsElapsed();
    auto stage = [&](const char* what) {
        const qint64 now = timer.nsecsElapsed();
        if (times)
            std::fprintf(stderr, "%-28s %8.1f ms\n", what, (now - mark) / 1e6);
        mark = now;
    };
    stage("start-up");
    try {
        Cn().open(ConnectionSettings::load(), company);
        stage("connection");
        schema::upgradeIfNeeded(Cn(), schema::Kind::CompanyBooks);
        FinYearFrom = from;
        stage("schema check");
        books::BookGrid grid;
        books::TrialNew trial;
        trial.TrialBalPeriodical(grid, from, to, 1, 0);
        stage("trial balance");
        for (int r = 1; r < grid.rows(); ++r)
            std::printf("%-40s %18s %18s\n", qPrintable(grid.text(r, trial.colParticulars)),
                        qPrintable(grid.text(r, trial.colClBalDr)), qPrintable(grid.text(r, trial.colClBalCr)));
        std::fflush(stdout);
        stage("print");
        Cn().close();
        stage("close");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    if (times)
        std::fprintf(stderr, "%-28s %8.1f ms\n", "in all (from main)", timer.nsecsElapsed() / 1e6);
    return 0;
}
