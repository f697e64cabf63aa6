// kovra-bench-merge: merges a company with an empty company made from it and
// times the steps, as the merge screen runs them.
//
//   KOVRA_BENCH_COMPANY=BENCH kovra-bench-merge [--home DIR]
//
// Makes <company>E (a copy of the company emptied of its postings, made
// afresh), then merges <company> and <company>E into <company>M with the
// company as ledger source. Prints the time of the backup and creation of
// the new company, the time of the copy of the postings, and the memory the
// copy took (peak resident size while copying, against the size when the
// copy began). The companies are in the folder named by --home, or in a
// temporary one (ToolHome.h), the company generated there first when it
// is missing; the back end comes from that folder's settings (KOVRA_BACKEND, ...).

#include "CompanyMerge.h"
#include "CompanyMst.h"
#include "DbAdmin.h"
#include "DbBackup.h"
#include "Database.h"
#include "Seams.h"
#include "ToolHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

using namespace kovra;

namespace {

// A line of /proc/self/status in kilobytes ("VmRSS", "VmHWM").
long statusKb(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Starts the peak resident size afresh from the current size.
void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

class PrintingPrompt final : public Prompt {
public:
    void message(const QString& text, const QString&, MsgIcon) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    bool askYesNo(const QString&, const QString&, bool d) override { return d; }
    std::optional<QString> input(const QString&, const QString&, const QString&, bool) override { return {}; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QColor> chooseColor(const QColor&) override { return {}; }
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString homeDir;
    const bool help = bench::asksForHelp(argc, argv);
    if (!help && !bench::ToolHome::take(argc, argv, homeDir))
        return 2;
    if (help || argc > 1) {
        if (!help)
            std::fprintf(stderr, "kovra-bench-merge: unknown argument %s\n", argv[1]);
        std::fprintf(help ? stdout : stderr, "usage: [KOVRA_BENCH_COMPANY=CODE] kovra-bench-merge [--home DIR]\n%s",
                     bench::HomeUse);
        return help ? 0 : 2;
    }
    seams::setPrompt(std::make_shared<PrintingPrompt>());
    try {
        const bench::ToolHome home(homeDir);
        const ConnectionSettings s = ConnectionSettings::load();
        const QString company = bench::ensureBenchCompany(s, QDate(2025, 4, 1)).toUpper();
        const QString empty = company + u'E';
        const QString merged = company + u'M';
        Cn().open(s, company);
        const qint64 postings = Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst")).toLongLong();
        for (const QString& old : {empty, merged})
            if (server::databaseExists(s, old))
                server::dropDatabase(s, old);

        const QString file = QDir(backupFolder()).filePath(company + QStringLiteral("_merge.Bak"));
        backup::backupDatabase(s, company, file);
        CompanyMst e;
        e.CmFindateFrom = QDate(2025, 4, 1);
        e.CmFinDateTo = QDate(2026, 3, 31);
        if (!e.CreateCompanyDB(file, empty, false))
            return 1;
        QFile::remove(file);

        QElapsedTimer timer;
        timer.start();
        qint64 createdAt = 0;
        long rssAtCopy = 0;
        const MergeRequest r{{company, empty}, company, merged, QDate(2025, 4, 1), QDate(2026, 3, 31)};
        const bool done = MergeCompanies(r, [&](int p) {
            if (p == 15) {
                createdAt = timer.elapsed();
                resetPeak();
                rssAtCopy = statusKb("VmRSS");
            }
        });
        const qint64 total = timer.elapsed();
        if (!done)
            return 1;
        const long peak = statusKb("VmHWM");
        Connection m(QStringLiteral("merged"));
        m.open(s, merged);
        const qint64 copied = m.scalar(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst")).toLongLong();
        const double copySecs = (total - createdAt) / 1000.0;
        std::printf("merge of %s (%lld postings) and %s on %s: %lld postings copied\n", qPrintable(company),
                    qlonglong(postings), qPrintable(empty), s.backend == Backend::PostgreSQL ? "PostgreSQL" : "SQLite",
                    qlonglong(copied));
        std::printf("  backup of the source and new company: %.1f s\n", createdAt / 1000.0);
        std::printf("  copy of the postings: %.1f s (%.0f postings/s)\n", copySecs, copied / std::max(copySecs, 0.001));
        std::printf("  resident memory when the copy began: %ld kB, peak during the copy: %ld kB (+%ld kB)\n", rssAtCopy,
                    peak, peak - rssAtCopy);
        m.close();
        Cn().close();
        for (const QString& made : {empty, merged})
            server::dropDatabase(s, made);
    } catch (const DbError& e) {
        std::fprintf(stderr, "merge benchmark failed: %s\n", qPrintable(e.text()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "merge benchmark failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
