// kovra-load: the load and fault tool (see LoadTool.h).
//
//   kovra-load run [--home DIR] [--workstations N] [--documents N] [--kills N] [--server-stops N]
//                  [--commit-cuts N] [--deletions 0|1] [--pg-cluster DIR] [--company CODE] [--out DIR]
//       A fresh company CODE (default "LOAD"; one of that name is replaced)
//       in the folder named by --home or a temporary one (ToolHome.h), on the
//       back end of that folder's settings (KOVRA_BACKEND, ...), or where the
//       connection options name (SQLite: --data DIR), the load, then the checker;
//       prints the run's figures and what each kind of document met. The
//       workstations' reports stay in DIR (default "<data folder>/CODE.load"),
//       beside the company. Server stops need the cluster's folder of
//       scripts/pg-cluster.sh. Commit cuts (PostgreSQL) put a relay between
//       the workstations and the server that loses COMMITs or their answers;
//       a workstation told a wrong answer ends with an error. With deletions, one more
//       workstation deletes transactions beside them (kills aimed at its deletions too).
//       Exit code 0 when the checker holds, no workstation crashed and every kind was
//       saved and interrupted.
//   kovra-load worker <connection options> --first N --count N [--reports DIR --resume 0|1]
//       One workstation (started by "run"; its name comes from KOVRA_HOST).
//   kovra-load deleter <connection options> --reports DIR --pause-ms N --seed N
//       The workstation deleting transactions (started by "run").
//   kovra-load check [--home DIR] [--company CODE] [--out DIR] [<connection options>]
//       The checker on a company a run left, with the reports the run kept.
//   kovra-load relay --server-port P
//       A relay on 127.0.0.1 (its port printed) to the server at
//       127.0.0.1:P, for programs to connect through; each line read from
//       standard input is a command: "answer" loses the answer to the next
//       COMMIT, "commit" the next COMMIT itself, "silent" passes the next
//       COMMIT and keeps its line open without a word more from the server,
//       "refuse" and "allow" turn new connections away or let them in again.

#include "Database.h"
#include "LoadTool.h"
#include "Relay.h"
#include "Schema.h"
#include "ToolHome.h"
#include "WorkerArgs.h"

#include <QCoreApplication>
#include <algorithm>
#include <QDir>
#include <cstdio>

using namespace kovra;

namespace {

// The checker's verdict; a long list of faults is cut short.
void printVerdict(const load::CheckResult& c)
{
    std::printf("in the database %lld documents, %lld postings\n", qlonglong(c.documents), qlonglong(c.postings));
    std::printf("checker         %s\n", c.faults.isEmpty() ? "holds" : "FAULTS");
    constexpr int Shown = 60;
    for (int i = 0; i < c.faults.size() && i < Shown; ++i)
        std::printf("  %s\n", qPrintable(c.faults[i]));
    if (c.faults.size() > Shown)
        std::printf("  ... and %lld more\n", qlonglong(c.faults.size() - Shown));
}

void printKinds(const load::LoadResult& r)
{
    std::printf("%-5s %8s  %-22s %11s %16s %14s\n", "kind", "saved", "series", "interrupted", "found after kill",
                "failed, again");
    for (const QString& k : load::Kinds) {
        const load::KindCounts c = r.kinds.value(k);
        QStringList series;
        for (auto s = c.series.cbegin(); s != c.series.cend(); ++s)
            series << QStringLiteral("%1 %2").arg(s.key()).arg(s.value());
        std::printf("%-5s %8d  %-22s %11d %16d %14d\n", qPrintable(k), c.saved,
                    qPrintable(series.isEmpty() ? QStringLiteral("-") : series.join(QStringLiteral(", "))),
                    c.interrupted, c.foundAfterRestart, c.failed);
    }
}

// What the deleting workstation met: deletions done (and of those, run
// again after a deadlock), failed with words to the clerk, and those a
// kill or a cut line left to be found in the database.
void printDeletions(const std::vector<load::Deletion>& all, int interrupted)
{
    int done = 0, retried = 0, refused = 0, found = 0, foundDone = 0;
    qsizetype documents = 0;
    QMap<QString, int> texts;
    for (const load::Deletion& d : all) {
        if (d.outcome == load::Deletion::Outcome::Done) {
            ++done;
            retried += d.tries > 1;
        } else if (d.outcome == load::Deletion::Outcome::Refused) {
            ++refused;
            ++texts[d.text];
        }
        if (!d.found.isEmpty()) {
            ++found;
            foundDone += d.found == u"done";
        }
    }
    documents = load::deletedDocuments(all).size();
    std::printf("deletions       %zu begun: %d done (%d run again after a deadlock), %d failed, %d interrupted by a kill; "
                "%d found in the database after a failure or a kill (%d done); %lld documents deleted\n",
                all.size(), done, retried, refused, interrupted, found, foundDone, qlonglong(documents));
    for (auto t = texts.cbegin(); t != texts.cend(); ++t)
        std::printf("  %d told: %s\n", t.value(), qPrintable(t.key()));
}

// The options each mode takes, every one as "--name value".
const QStringList& optionsOf(const QString& mode)
{
    static const QStringList connection{QStringLiteral("backend"), QStringLiteral("data"),    QStringLiteral("pg-host"),
                                        QStringLiteral("pg-port"), QStringLiteral("pg-user"), QStringLiteral("prefix"),
                                        QStringLiteral("company"), QStringLiteral("answer-wait")};
    static const QMap<QString, QStringList> modes{
        {QStringLiteral("run"),
         connection + QStringList{QStringLiteral("workstations"), QStringLiteral("documents"), QStringLiteral("kills"),
                                  QStringLiteral("server-stops"), QStringLiteral("commit-cuts"), QStringLiteral("deletions"),
                                  QStringLiteral("pg-cluster"), QStringLiteral("out")}},
        {QStringLiteral("check"), connection + QStringList{QStringLiteral("out")}},
        {QStringLiteral("worker"), connection + QStringList{QStringLiteral("first"), QStringLiteral("count"),
                                                            QStringLiteral("reports"), QStringLiteral("resume")}},
        {QStringLiteral("deleter"), connection + QStringList{QStringLiteral("reports"), QStringLiteral("pause-ms"),
                                                             QStringLiteral("seed")}},
        {QStringLiteral("relay"), {QStringLiteral("server-port")}}};
    static const QStringList none;
    const auto m = modes.find(mode);
    return m == modes.end() ? none : *m;
}

// Empty when every argument after the mode is one of its options with a value.
QString refusedArgument(const QString& mode, int argc, char** argv)
{
    if (optionsOf(mode).isEmpty())
        return mode.isEmpty() ? QStringLiteral("no mode") : QStringLiteral("unknown mode ") + mode;
    QMap<QString, QString> options;
    return bench::readOptions(argc, argv, 2, optionsOf(mode), {}, options);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString homeDir;
    const bool help = bench::asksForHelp(argc, argv);
    if (!help && !bench::ToolHome::take(argc, argv, homeDir))
        return 2;
    QStringList args = app.arguments();
    const QString mode = args.value(1);
    args.removeAt(1);
    const QString refused = help ? QString() : refusedArgument(mode, argc, argv);
    if (help || !refused.isEmpty()) {
        if (!refused.isEmpty())
            std::fprintf(stderr, "kovra-load: %s\n", qPrintable(refused));
        std::fprintf(help ? stdout : stderr,
                     "usage: kovra-load run [--home DIR] [--workstations N] [--documents N] [--kills N]\n"
                     "                      [--server-stops N] [--commit-cuts N] [--deletions 0|1] [--pg-cluster DIR]\n"
                     "                      [--company CODE] [--out DIR]\n"
                     "       kovra-load check [--home DIR] [--company CODE] [--out DIR]\n"
                     "       kovra-load worker|deleter|relay ... (started by run; see bench/LoadMain.cpp)\n%s",
                     bench::HomeUse);
        return help ? 0 : 2;
    }
    if (!homeDir.isEmpty() && mode != u"run" && mode != u"check") {
        std::fprintf(stderr, "kovra-load: --home is for run and check\n");
        return 2;
    }
    const QMap<QString, QString> arg = test::workerOptions(args);
    try {
        if (mode == u"worker")
            return load::runWorkstation(test::workerSettings(arg), arg.value(QStringLiteral("company")),
                                        arg.value(QStringLiteral("first")).toInt(),
                                        arg.value(QStringLiteral("count")).toInt(), arg.value(QStringLiteral("reports")),
                                        arg.value(QStringLiteral("resume")) == u"1");
        if (mode == u"deleter")
            return load::runDeleter(test::workerSettings(arg), arg.value(QStringLiteral("company")),
                                    arg.value(QStringLiteral("reports")), arg.value(QStringLiteral("pause-ms")).toInt(),
                                    arg.value(QStringLiteral("seed")).toULongLong());
        if (mode == u"relay") {
            test::Relay relay(arg.value(QStringLiteral("server-port")).toInt());
            std::printf("port %d\n", relay.port());
            std::fflush(stdout);
            char line[64];
            while (std::fgets(line, sizeof line, stdin)) {
                const QByteArray command = QByteArray(line).trimmed();
                if (command == "answer")
                    relay.atNextCommit(test::Relay::AtCommit::LoseAnswer);
                else if (command == "commit")
                    relay.atNextCommit(test::Relay::AtCommit::LoseCommit);
                else if (command == "silent")
                    relay.atNextCommit(test::Relay::AtCommit::SilentAnswer);
                else
                    relay.refuseConnections(command == "refuse");
                std::printf("%s\n", command.constData());
                std::fflush(stdout);
            }
            return 0;
        }
        // The company is made and read only in a folder named here or the tool's own.
        if (arg.contains(QStringLiteral("backend")) && arg.value(QStringLiteral("backend")) != u"postgres" &&
            arg.value(QStringLiteral("data")).isEmpty()) {
            std::fprintf(stderr, "kovra-load: --backend sqlite needs --data DIR\n");
            return 2;
        }
        std::unique_ptr<bench::ToolHome> home;
        if (!arg.contains(QStringLiteral("backend")))
            home = std::make_unique<bench::ToolHome>(homeDir);
        const ConnectionSettings s =
            arg.contains(QStringLiteral("backend")) ? test::workerSettings(arg) : ConnectionSettings::load();
        const QString company = arg.value(QStringLiteral("company"), QStringLiteral("LOAD"));
        const QString reportsDir = arg.value(QStringLiteral("out"), load::reportsDirFor(s, company));
        if (mode == u"check") {
            const std::vector<load::Report> reports = load::readReports(reportsDir);
            if (reports.empty()) {
                std::fprintf(stderr, "no workstation reports in %s\n", qPrintable(reportsDir));
                return 1;
            }
            Cn().open(s, company);
            schema::upgradeIfNeeded(Cn(), schema::Kind::CompanyBooks);  // as the program does on opening
            const std::vector<load::Deletion> deletions = load::readDeletions(reportsDir);
            const load::CheckResult c = load::check(reports, deletions);
            std::printf("reported saved  %zu (%s)\n", reports.size(), qPrintable(reportsDir));
            if (!deletions.empty())
                printDeletions(deletions, 0);
            printVerdict(c);
            return c.faults.isEmpty() ? 0 : 1;
        }
        load::LoadOptions o;
        o.workerProgram = QCoreApplication::applicationFilePath();
        o.workstations = arg.value(QStringLiteral("workstations"), QStringLiteral("4")).toInt();
        o.documents = arg.value(QStringLiteral("documents"), QStringLiteral("50")).toInt();
        o.kills = arg.value(QStringLiteral("kills"), QStringLiteral("0")).toInt();
        o.serverStops = arg.value(QStringLiteral("server-stops"), QStringLiteral("0")).toInt();
        o.commitCuts = arg.value(QStringLiteral("commit-cuts"), QStringLiteral("0")).toInt();
        o.deletions = arg.value(QStringLiteral("deletions"), QStringLiteral("0")) == u"1";
        o.pgClusterDir = arg.value(QStringLiteral("pg-cluster"));
        o.pgClusterScript = QStringLiteral(KOVRA_PG_CLUSTER_SCRIPT);
        o.outputDir = reportsDir;
        if (o.commitCuts > 0 && s.backend != Backend::PostgreSQL) {
            std::fprintf(stderr, "commit cuts need PostgreSQL\n");
            return 2;
        }
        if (o.serverStops > 0 && (s.backend != Backend::PostgreSQL || o.pgClusterDir.isEmpty())) {
            std::fprintf(stderr, "server stops need PostgreSQL and --pg-cluster DIR\n");
            return 2;
        }
        if (server::databaseExists(s, company))
            server::dropDatabase(s, company);
        server::createDatabase(s, company);
        Cn().open(s, company);
        schema::apply(Cn(), schema::Kind::CompanyBooks);
        load::prepareCompany(Cn());
        Cn().close();

        const load::LoadResult r = load::runLoad(s, company, o);
        Cn().open(s, company);
        const load::CheckResult c = load::check(r.reports, r.deletions);
        const QStringList coverage = load::coverageFaults(r, o);
        std::printf("back end        %s\n", s.backend == Backend::PostgreSQL ? "PostgreSQL" : "SQLite");
        std::printf("workstations    %d x %d documents\n", o.workstations, o.documents);
        std::printf("reported saved  %zu (reports in %s)\n", r.reports.size(), qPrintable(reportsDir));
        std::printf("seconds         %.1f\n", r.seconds);
        std::printf("documents/s     %.1f\n", r.seconds > 0 ? r.reports.size() / r.seconds : 0.0);
        std::printf("SIGKILLs        %d\n", r.kills);
        std::printf("server stops    %d\n", r.serverStops);
        std::printf("commits cut     %d\n", r.commitCuts);
        if (o.commitCuts > 0) {
            const qint64 longest = r.silencesMs.isEmpty() ? 0 : *std::max_element(r.silencesMs.begin(), r.silencesMs.end());
            std::printf("silent lines    %d met a COMMIT; %lld ended by the workstation, the longest after %.1f s\n",
                        r.silentLines, static_cast<long long>(r.silencesMs.size()), longest / 1000.0);
        }
        std::printf("failed saves    %d (seen by workstations, saved again)\n", r.failedSaves);
        std::printf("crashes         %d\n", r.crashes);
        for (const QString& e : r.crashOutput)
            std::printf("  %s\n", qPrintable(e));
        printKinds(r);
        if (o.deletions)
            printDeletions(r.deletions, r.deletionsInterrupted);
        std::printf("every kind      %s\n", coverage.isEmpty() ? "saved and interrupted" : "NOT COVERED");
        for (const QString& f : coverage)
            std::printf("  %s\n", qPrintable(f));
        printVerdict(c);
        return c.faults.isEmpty() && r.crashes == 0 && coverage.isEmpty() ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
