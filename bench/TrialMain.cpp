// kovra-trial: the trial balance of a company as a whole process, from the
// program's start to its last line printed: the company opened as a log-in
// opens it, the trial balance computed as its window computes it (head
// office, every site), each ledger's closing balance printed on standard
// output. It writes nothing and generates nothing.
//
//   kovra-trial --home DIR --company CODE [--from yyyy-MM-dd] [--to yyyy-MM-dd] [--times]
//
// The period is the company's generated year by default (1 April 2025 to
// 31 March 2026). --times prints on standard error how long each stage took
// (connection, the schema check, the trial balance, the print), for finding
// where a whole process's time goes. The company is read from the folder
// --home names (ToolHome.h), as kovra-gen made it there, never from the
// user's own folder; the back end comes from that folder's kovra.ini
// (KOVRA_BACKEND, KOVRA_PG_HOST, ... override).

#include "BookGrid.h"
#include "Database.h"
#include "LoginState.h"
#include "Schema.h"
#include "ToolHome.h"
#include "TrialBalance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace kovra;

namespace {

void printUse(FILE* to)
{
    std::fprintf(to,
                 "usage: kovra-trial --home DIR --company CODE [--from yyyy-MM-dd] [--to yyyy-MM-dd] [--times]\n"
                 "Prints the trial balance of company CODE in DIR for the period (default the year\n"
                 "from 2025-04-01); --times prints each stage's time on the error output.\n%s",
                 bench::HomeUse);
}

int refuse(const char* why, const QString& what = {}) { return bench::refuseCommandLine(printUse, why, what); }

}  // namespace

int main(int argc, char** argv)
{
    QElapsedTimer timer;
    timer.start();
    QCoreApplication app(argc, argv);
    QString homeDir;
    // A temporary folder holds no company to read: the folder is named.
    if (const int rc = bench::takeNamedHome(argc, argv, printUse, homeDir,
                                            "name the folder the company is in with --home DIR");
        rc >= 0)
        return rc;
    QDate from(2025, 4, 1);
    QDate to = from.addYears(1).addDays(-1);
    QMap<QString, QString> opt;
    if (const QString refused = bench::readOptions(argc, argv, 1,
                                                   {QStringLiteral("company"), QStringLiteral("from"), QStringLiteral("to")},
                                                   {QStringLiteral("times")}, opt);
        !refused.isEmpty())
        return refuse("", refused);
    const bool times = opt.contains(QStringLiteral("times"));
    const QString company = opt.value(QStringLiteral("company"));
    if (opt.contains(QStringLiteral("from")))
        from = QDate::fromString(opt.value(QStringLiteral("from")), QStringLiteral("yyyy-MM-dd"));
    if (opt.contains(QStringLiteral("to")))
        to = QDate::fromString(opt.value(QStringLiteral("to")), QStringLiteral("yyyy-MM-dd"));
    if (company.isEmpty() || !from.isValid() || !to.isValid() || to < from)
        return refuse("a company and a period from a day to a later one are needed");
    if (!ConnectionSettings::isValidName(company))
        return refuse("bad company code ", company);
    qint64 mark = timer.nsecsElapsed();
    auto stage = [&](const char* what) {
        const qint64 now = timer.nsecsElapsed();
        if (times)
            std::fprintf(stderr, "%-28s %8.1f ms\n", what, (now - mark) / 1e6);
        mark = now;
    };
    stage("start-up");
    try {
        const bench::ToolHome home(homeDir);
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
