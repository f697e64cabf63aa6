// kovra-gen: fills a company with a generated chart and a year of postings.
//
//   kovra-gen [--company CODE] [--postings N] [--items N] [--seed S] [--year-from yyyy-MM-dd]
//
// Sales and purchase documents carry their bills with three item lines each,
// every tenth purchase a damage entry; --items sets the item master's size
// (2,000 by default).
//
// The back end and where the databases live come from the connection
// settings (kovra.ini in KOVRA_HOME; KOVRA_BACKEND, KOVRA_PG_HOST, ... override).

#include "DataGenerator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace kovra;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString company = QStringLiteral("BENCH");
    bench::GeneratorOptions o;
    o.postings = 1000000;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString& key = args[i];
        const QString& value = args[i + 1];
        if (key == u"--company")
            company = value;
        else if (key == u"--postings")
            o.postings = value.toLongLong();
        else if (key == u"--items")
            o.items = value.toInt();
        else if (key == u"--seed")
            o.seed = value.toULongLong();
        else if (key == u"--year-from")
            o.yearFrom = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
        else {
            std::fprintf(stderr, "unknown option %s\n", qPrintable(key));
            return 2;
        }
    }
    if (!o.yearFrom.isValid() || o.postings < 0 || o.items < 1) {
        std::fprintf(stderr, "bad --year-from, --postings or --items\n");
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    o.progress = [&](qint64 done, qint64 total) {
        std::fprintf(stderr, "\r%lld of %lld postings (%.0f s)", qlonglong(done), qlonglong(total),
                     timer.elapsed() / 1000.0);
        std::fflush(stderr);
    };
    try {
        const ConnectionSettings s = ConnectionSettings::load();
        const bench::GeneratorResult r = bench::generateCompany(s, company, o);
        const double secs = timer.elapsed() / 1000.0;
        std::fprintf(stderr, "\n");
        std::printf("company %s on %s: %d ledgers, %lld documents, %lld postings in %.1f s (%.0f postings/s)\n",
                    qPrintable(company), s.backend == Backend::PostgreSQL ? "PostgreSQL" : "SQLite", r.ledgers,
                    qlonglong(r.documents), qlonglong(r.postings), secs, r.postings / std::max(secs, 0.001));
        for (const auto& [kind, n] : r.postingsByKind)
            std::printf("  %-5s %9lld postings (%.1f%%)\n", qPrintable(kind), qlonglong(n),
                        100.0 * n / std::max<qint64>(1, r.postings));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "\n%s\n", e.what());
        return 1;
    }
    return 0;
}
