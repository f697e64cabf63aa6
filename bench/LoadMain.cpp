// kovra-load: the load and fault tool (see LoadTool.h).
//
//   kovra-load run [--workstations N] [--documents N] [--kills N] [--server-stops N]
//                  [--pg-cluster DIR] [--company CODE] [--out DIR]
//       A fresh company CODE (default "LOAD") on the back end of the usual
//       connection settings (KOVRA_BACKEND, ...), the load, then the checker;
//       prints the run's figures. Server stops need the cluster's folder of
//       scripts/pg-cluster.sh. Exit code 0 when the checker holds.
//   kovra-load worker <connection options> --first N --count N
//       One workstation (started by "run"; its name comes from KOVRA_HOST).
//   kovra-load check [--company CODE]
//       The checker alone on a company a run left: everything but the
//       comparison with the workstations' reports, which only "run" holds.

#include "Database.h"
#include "LoadTool.h"
#include "Schema.h"
#include "WorkerArgs.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

using namespace kovra;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    const QString mode = args.value(1);
    args.removeAt(1);
    const QMap<QString, QString> arg = test::workerOptions(args);
    try {
        if (mode == u"worker")
            return load::runWorkstation(test::workerSettings(arg), arg.value(QStringLiteral("company")),
                                        arg.value(QStringLiteral("first")).toInt(),
                                        arg.value(QStringLiteral("count")).toInt());
        if (mode != u"run" && mode != u"check") {
            std::fprintf(stderr, "usage: kovra-load run|worker|check ... (see bench/LoadMain.cpp)\n");
            return 2;
        }
        ConnectionSettings s = ConnectionSettings::load();
        const QString company = arg.value(QStringLiteral("company"), QStringLiteral("LOAD"));
        if (mode == u"check") {
            Cn().open(s, company);
            schema::upgradeIfNeeded(Cn(), schema::Kind::CompanyBooks);  // as the program does on opening
            const load::CheckResult c = load::check({});
            std::printf("in the database %lld documents, %lld postings\n", qlonglong(c.documents), qlonglong(c.postings));
            std::printf("checker         %s\n", c.faults.isEmpty() ? "holds" : "FAULTS");
            for (const QString& f : c.faults)
                std::printf("  %s\n", qPrintable(f));
            return c.faults.isEmpty() ? 0 : 1;
        }
        load::LoadOptions o;
        o.workerProgram = QCoreApplication::applicationFilePath();
        o.workstations = arg.value(QStringLiteral("workstations"), QStringLiteral("4")).toInt();
        o.documents = arg.value(QStringLiteral("documents"), QStringLiteral("50")).toInt();
        o.kills = arg.value(QStringLiteral("kills"), QStringLiteral("0")).toInt();
        o.serverStops = arg.value(QStringLiteral("server-stops"), QStringLiteral("0")).toInt();
        o.pgClusterDir = arg.value(QStringLiteral("pg-cluster"));
        o.pgClusterScript = QStringLiteral(KOVRA_PG_CLUSTER_SCRIPT);
        QTemporaryDir tmp;
        o.outputDir = arg.value(QStringLiteral("out"), tmp.path());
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
        const load::CheckResult c = load::check(r.reports);
        std::printf("back end        %s\n", s.backend == Backend::PostgreSQL ? "PostgreSQL" : "SQLite");
        std::printf("workstations    %d x %d documents\n", o.workstations, o.documents);
        std::printf("reported saved  %zu\n", r.reports.size());
        std::printf("in the database %lld documents, %lld postings\n", qlonglong(c.documents), qlonglong(c.postings));
        std::printf("seconds         %.1f\n", r.seconds);
        std::printf("documents/s     %.1f\n", r.seconds > 0 ? r.reports.size() / r.seconds : 0.0);
        std::printf("SIGKILLs        %d\n", r.kills);
        std::printf("server stops    %d\n", r.serverStops);
        std::printf("failed saves    %d (seen by workstations, saved again)\n", r.failedSaves);
        std::printf("crashes         %d\n", r.crashes);
        for (const QString& e : r.crashOutput)
            std::printf("  %s\n", qPrintable(e));
        std::printf("checker         %s\n", c.faults.isEmpty() ? "holds" : "FAULTS");
        for (const QString& f : c.faults)
            std::printf("  %s\n", qPrintable(f));
        return c.faults.isEmpty() && r.crashes == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
