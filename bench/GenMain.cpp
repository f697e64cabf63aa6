// kovra-gen: fills a company with a generated chart and a year of postings.
//
//   kovra-gen --home DIR [--company CODE] [--postings N] [--items N] [--seed S] [--year-from yyyy-MM-dd]
//             [--admin-user NAME] [--admin-password-file FILE]
//
// The company is made as the first run makes one and listed in the folder's
// company list, so the program logs in to it: its administrator is NAME
// ("admin" by default) with the password on the first line of FILE ("-" for
// standard input), or without FILE the one kept in DIR/CODE.password (a
// random one made there the first time).
//
// Sales and purchase documents carry their bills with three item lines each,
// every tenth purchase a damage entry; --items sets the item master's size
// (2,000 by default).
//
// The company is made afresh (one of the same name is replaced) in the
// folder named by --home (ToolHome.h), never in the user's own folder; the
// back end comes from that folder's kovra.ini (KOVRA_BACKEND, KOVRA_PG_HOST,
// ... override).

#include "DataGenerator.h"
#include "ToolHome.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace kovra;

namespace {

void printUse(FILE* to)
{
    std::fprintf(to,
                 "usage: kovra-gen --home DIR [--company CODE] [--postings N] [--items N] [--seed S]\n"
                 "                 [--year-from yyyy-MM-dd] [--admin-user NAME] [--admin-password-file FILE]\n"
                 "Makes company CODE (default BENCH; one of that name is replaced) in DIR with\n"
                 "about N postings (default 1000000) over the year from the date (default 2025-04-01),\n"
                 "listed in DIR's company list. Its administrator is NAME (default admin) with the\n"
                 "password on the first line of FILE (- for standard input); without FILE the one\n"
                 "kept in DIR/CODE.password (made there at random the first time).\n%s",
                 bench::HomeUse);
}

int refuse(const char* why, const QString& what = {}) { return bench::refuseCommandLine(printUse, why, what); }

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString homeDir;
    // A company is replaced only in a folder the command names.
    if (const int rc = bench::takeNamedHome(argc, argv, printUse, homeDir,
                                            "name the folder to make the company in with --home DIR");
        rc >= 0)
        return rc;
    QString company = QStringLiteral("BENCH");
    bench::GeneratorOptions o;
    o.postings = 1000000;
    QMap<QString, QString> opt;
    const QStringList valued{QStringLiteral("company"), QStringLiteral("postings"), QStringLiteral("items"),
                             QStringLiteral("seed"), QStringLiteral("year-from"), QStringLiteral("admin-user"),
                             QStringLiteral("admin-password-file")};
    QString passwordFile;
    if (const QString refused = bench::readOptions(argc, argv, 1, valued, {}, opt); !refused.isEmpty())
        return refuse("", refused);
    for (const auto& [name, value] : opt.asKeyValueRange()) {
        bool ok = true;
        if (name == u"company")
            company = value;
        else if (name == u"postings")
            o.postings = value.toLongLong(&ok);
        else if (name == u"items")
            o.items = value.toInt(&ok);
        else if (name == u"seed")
            o.seed = value.toULongLong(&ok);
        else if (name == u"admin-user")
            o.adminName = value;
        else if (name == u"admin-password-file")
            passwordFile = value;
        else
            o.yearFrom = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
        if (!ok)
            return refuse("not a number: ", QStringLiteral("--%1 %2").arg(name, value));
    }
    if (!o.yearFrom.isValid() || o.postings < 0 || o.items < 1)
        return refuse("bad --year-from, --postings or --items");
    if (!ConnectionSettings::isValidName(company))
        return refuse("bad company code ", company);
    QElapsedTimer timer;
    timer.start();
    o.progress = [&](qint64 done, qint64 total) {
        std::fprintf(stderr, "\r%lld of %lld postings (%.0f s)", qlonglong(done), qlonglong(total),
                     timer.elapsed() / 1000.0);
        std::fflush(stderr);
    };
    try {
        const bench::ToolHome home(homeDir);
        const ConnectionSettings s = ConnectionSettings::load();
        QString kept;
        o.adminPassword = bench::adminPassword(passwordFile, company, kept);
        const bench::GeneratorResult r = bench::generateCompany(s, company, o);
        const double secs = timer.elapsed() / 1000.0;
        std::fprintf(stderr, "\n");
        std::printf("company %s on %s: %d ledgers, %lld documents, %lld postings in %.1f s (%.0f postings/s)\n",
                    qPrintable(company), s.backend == Backend::PostgreSQL ? "PostgreSQL" : "SQLite", r.ledgers,
                    qlonglong(r.documents), qlonglong(r.postings), secs, r.postings / std::max(secs, 0.001));
        for (const auto& [kind, n] : r.postingsByKind)
            std::printf("  %-5s %9lld postings (%.1f%%)\n", qPrintable(kind), qlonglong(n),
                        100.0 * n / std::max<qint64>(1, r.postings));
        std::printf("log in to %s as %s, the password %s\n", qPrintable(company), qPrintable(o.adminName.trimmed()),
                    qPrintable(kept));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "\n%s\n", e.what());
        return 1;
    }
    return 0;
}
