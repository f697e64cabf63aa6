#pragma once
// The load and fault tool: many workstations saving every kind of document
// at once into one company, some of them killed in the middle of a save, the
// PostgreSQL server stopped hard under them; then a checker that proves from
// the database alone that nothing reported saved was lost, nothing was left
// half written and no number was handed out twice.
//
// A workstation is a process of its own (`runWorkstation`, started by
// `runLoad` as "kovra-load worker ...") with its own workstation name. It
// saves a stream of documents through the screens' save routines, in turn:
// cash voucher, bank voucher, journal, sales bill, purchase bill, damage
// entry, store issue, monthly pay-slip run; after each commit it prints one report line
//   "<KIND> <key> <series> <number>"    (series and number "-" when none)
// When a save fails (the server gone, the connection lost) it writes the
// error on its error output, reconnects and saves that document again.

#include "Database.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace kovra::load {

// The kinds of document a workstation saves, in the order it saves them.
inline const QStringList Kinds{QStringLiteral("CASH"), QStringLiteral("BANK"), QStringLiteral("JRNL"),
                               QStringLiteral("SLS"),  QStringLiteral("PRH"),  QStringLiteral("DMG"),
                               QStringLiteral("ISS"),  QStringLiteral("PAY")};

// What a workstation reported saved.
struct Report {
    QString kind;
    int key = 0;     // the document's own number (voucher, journal, reference, note key)
    QString series;  // sales and damage series; empty otherwise
    QString number;  // the series number (sales, damage), the note number (issues); empty otherwise
    QString host;
};
// The report lines of a workstation's output; other lines are skipped.
std::vector<Report> parseReports(const QByteArray& output, const QString& host);

// Prepares an empty company for a run: the chart of ledgers, a few items and
// the monthly employees the pay-slip runs pay. The company must hold the schema already.
void prepareCompany(Connection& c);

// One workstation: saves documents first .. first+count-1 on Cn() (open on
// `s`/`company`), printing a report line after each commit. Returns the
// process's exit code (0 when every document was saved).
int runWorkstation(const ConnectionSettings& s, const QString& company, int first, int count);

struct LoadOptions {
    QString workerProgram;   // the kovra-load executable
    int workstations = 4;
    int documents = 50;      // per workstation
    int kills = 0;           // SIGKILLs, spread over the run by its progress
    int serverStops = 0;     // hard stops of the PostgreSQL server, spread likewise
    QString pgClusterDir;    // the cluster scripts/pg-cluster.sh made (for server stops)
    QString pgClusterScript; // scripts/pg-cluster.sh
    QString outputDir;       // where the workstations' outputs go
    quint64 seed = 47;
};

struct LoadResult {
    std::vector<Report> reports;
    int kills = 0;
    int serverStops = 0;
    int failedSaves = 0;     // saves a workstation saw fail and retried
    int crashes = 0;         // workstations that ended with an error and were not killed
    QStringList crashOutput; // their error output
    double seconds = 0;
};

// Runs the load: starts the workstations ("LOAD-01", ...), kills and restarts
// them and stops the server as the options say, waits for every workstation
// to save its documents. Throws std::runtime_error when a server stop fails.
LoadResult runLoad(const ConnectionSettings& s, const QString& company, const LoadOptions& o);

// What the checker found.
struct CheckResult {
    QStringList faults;      // empty when everything holds
    qint64 documents = 0;    // documents in the database
    qint64 postings = 0;
};
// Proves from the company open as Cn(): every reported document present and
// whole; every document of a kind whole (its lines, its postings, each
// posting's narration and number row); no number shared; no line, posting or
// narration without its document; debits equal credits; the trial
// balance's totals equal a direct sum of the postings.
CheckResult check(const std::vector<Report>& reports);

}  // namespace kovra::load
