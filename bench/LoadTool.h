#pragma once
// The load and fault tool: many workstations saving every kind of document
// at once into one company, some of them killed in the middle of a save, the
// PostgreSQL server stopped hard under them; then a checker that proves from
// the database and the workstations' reports that nothing reported saved was
// lost or changed, nothing was left half written or stored twice, and no
// number was handed out twice or skipped.
//
// A workstation is a process of its own (`runWorkstation`, started by
// `runLoad` as "kovra-load worker ...") with its own workstation name. It
// saves a stream of documents through the screens' save routines, every kind
// and series in turn. On its output it prints
//   "SAVING <KIND> <i>"                              before it saves document i
//   "<KIND> <key> <series> <number> <digest>"        after the commit (the report)
// (series and number "-" when none). The digest sums up what the workstation
// meant to save, every stored column of the document's header, its lines and
// its postings (with their narration and number rows), those it leaves empty
// too; the checker recomputes it from the database, reading each table as it
// stands, so a column added to one is compared from then on.
// When a save fails (the server gone, the connection lost) the workstation
// writes "save failed: <KIND> <i>: <error>" on its error output, reconnects,
// and first looks whether the document reached the database after all; so
// does a workstation started again after a kill. A document found there is
// reported ("found saved: <KIND> <key>" on the error output), not saved again.
//
// Beside them one workstation ("LOAD-DEL", `runDeleter`) may delete
// transactions as the transaction deletion window does (`ChoosePostings`,
// then `DeletePostings`), a ledger's postings in an amount range at a time,
// with the documents they came from. It deletes only documents a
// workstation reported saved and never the newest of a kind (whose number
// the next save would draw again). On its output it prints
//   "SAVING DEL <d>"                                 before deletion d
//   "DELETING <d> <KIND>:<key>,..."                  the documents it goes to delete whole
//   "DELETED <d> <tries> <kept>"                     done (tries: runs of it; kept: documents kept, "-" none)
//   "REFUSED <d> <tries> <text>"                     failed, with what the clerk was told
//   "FOUND <d> done|undone|half"                     after a refusal or a kill: what the database holds

#include "Database.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

namespace kovra::load {

// The kinds of document a workstation saves, in the order it saves them.
inline const QStringList Kinds{QStringLiteral("CASH"), QStringLiteral("BANK"), QStringLiteral("JRNL"),
                               QStringLiteral("SLS"),  QStringLiteral("PRH"),  QStringLiteral("DMG"),
                               QStringLiteral("ISS"),  QStringLiteral("RET"),  QStringLiteral("PAY")};
// The series of the kinds that have them, each saved in turn.
inline const QMap<QString, QStringList> Series{
    {QStringLiteral("SLS"), {QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("S")}},
    {QStringLiteral("DMG"), {QStringLiteral("B"), QStringLiteral("E")}}};

// What a workstation reported saved.
struct Report {
    QString kind;
    int key = 0;     // the document's own number (voucher, journal, reference, note key)
    QString series;  // sales and damage series; empty otherwise
    QString number;  // the series number (sales, damage), the note or pay-slip number; empty otherwise
    QString digest;  // what the workstation meant to save, summed up
    QString host;
};
// The report lines of a workstation's output; other lines are skipped.
std::vector<Report> parseReports(const QByteArray& output, const QString& host);
// The reports of every workstation output ("<host>-<n>.out") in `dir`.
std::vector<Report> readReports(const QString& dir);
// Where a run keeps its workstations' outputs: beside the company's database.
QString reportsDirFor(const ConnectionSettings& s, const QString& company);

// A deletion of the deleting workstation, as its output tells it.
struct Deletion {
    enum class Outcome { Unknown, Done, Refused };
    int number = 0;
    QStringList documents;  // "<KIND> <key>" of each document it deletes whole
    Outcome outcome = Outcome::Unknown;
    int tries = 0;          // runs of it the engine made (more than 1: run again after a deadlock)
    QString kept;           // documents a done deletion kept ("-": none)
    QString text;           // what the clerk was told when it failed
    QString found;          // "done", "undone" or "half": what the database held after a refusal or a kill
};
// The deletions told in the deleting workstation's outputs ("LOAD-DEL-<n>.out") in `dir`.
std::vector<Deletion> readDeletions(const QString& dir);
// The documents the deletions removed: those of deletions done, or found done.
QSet<QString> deletedDocuments(const std::vector<Deletion>& deletions);
// True when `text` carries the server's own words (its error text or a
// statement) rather than the program's.
bool serverWords(const QString& text);

// Prepares an empty company for a run: the chart of ledgers, a few items and
// the monthly employees the pay-slip runs pay. The company must hold the schema already.
void prepareCompany(Connection& c);

// One workstation: saves documents first .. first+count-1 on Cn() (open on
// `s`/`company`), printing a report line after each commit. `reportsDir`
// holds the outputs of its earlier instances; `resumed` says an earlier
// instance was stopped, perhaps after saving document `first` and before
// reporting it. Returns the process's exit code (0 when every document was saved).
int runWorkstation(const ConnectionSettings& s, const QString& company, int first, int count,
                   const QString& reportsDir = {}, bool resumed = false);

// The deleting workstation: deletes transactions now and then (a pause of
// about `pauseMs` before each) until the file "stop" appears in
// `reportsDir`, where the saving workstations' reports are read. Started
// again, it first finds how its last deletion ended.
int runDeleter(const ConnectionSettings& s, const QString& company, const QString& reportsDir, int pauseMs, quint64 seed);

struct LoadOptions {
    QString workerProgram;   // the kovra-load executable
    int workstations = 4;
    int documents = 50;      // per workstation
    int kills = 0;           // SIGKILLs, spread over the run by its progress, each aimed at a save
    int serverStops = 0;     // hard stops of the PostgreSQL server, spread likewise
    // PostgreSQL: commits cut off on the line between the workstations and
    // the server (a relay), spread likewise: in turn the answer to a COMMIT
    // lost and the COMMIT itself lost, every third time with the server out
    // of reach for a moment after it.
    int commitCuts = 0;
    QString pgClusterDir;    // the cluster scripts/pg-cluster.sh made (for server stops)
    QString pgClusterScript; // scripts/pg-cluster.sh
    QString outputDir;       // where the workstations' outputs go (the reports the checker reads)
    // One more workstation deleting transactions beside the others (with
    // about `deletionPauseMs` between deletions); kills are aimed at its
    // deletions too.
    bool deletions = false;
    int deletionPauseMs = 2000;
    quint64 seed = 47;
};

// What happened to one kind of document in a run.
struct KindCounts {
    int saved = 0;              // reported saved
    QMap<QString, int> series;  // of those, per series
    int interrupted = 0;        // SIGKILLs that fell inside one of its saves
    int foundAfterRestart = 0;  // saves a kill or a failure cut off after their commit, found and reported
    int failed = 0;             // saves a workstation saw fail (server stops) and made again
};

struct LoadResult {
    std::vector<Report> reports;
    QMap<QString, KindCounts> kinds;
    int kills = 0;
    int serverStops = 0;
    int commitCuts = 0;
    // Lines the relay kept silent after a COMMIT, each ended by its
    // workstation's own wait: how long each stayed silent.
    int silentLines = 0;
    QList<qint64> silencesMs;
    int failedSaves = 0;     // saves a workstation saw fail and retried
    std::vector<Deletion> deletions;  // the deleting workstation's
    int deletionsInterrupted = 0;     // SIGKILLs that fell inside a deletion
    int crashes = 0;         // workstations that ended with an error and were not killed
    QStringList crashOutput; // their error output
    double seconds = 0;
};

// Runs the load: starts the workstations ("LOAD-01", ...), kills and restarts
// them and stops the server as the options say, waits for every workstation
// to save its documents. Throws std::runtime_error when a server stop fails.
LoadResult runLoad(const ConnectionSettings& s, const QString& company, const LoadOptions& o);

// The kinds and series a run left out: a kind or series never saved, and,
// when the run had a kill for every kind, a kind no kill interrupted.
QStringList coverageFaults(const LoadResult& r, const LoadOptions& o);

// What the checker found.
struct CheckResult {
    QStringList faults;      // empty when everything holds
    qint64 documents = 0;    // documents in the database
    qint64 postings = 0;
};
// Proves from the company open as Cn() what `checkDatabase` proves, and
// against the reports: every reported document there, its digest recomputed
// from the database equal to the reported one; every document of the
// database reported exactly once.
// With `deletions`: a document a deletion done removed must be gone (and
// is not looked for), nothing of a deletion is left half done, one that
// failed removed nothing, and the clerk was told only the program's words.
CheckResult check(const std::vector<Report>& reports, const std::vector<Deletion>& deletions = {});
// What the database alone shows: the company's audit (admin/CompanyAudit.h:
// no line, posting, narration or number of no document, every document's
// postings as its figures call for, every posting on ledgers of the chart,
// debits equal credits, the ledger totals equal the postings summed, no
// number repeated, ...), and for the load's own documents: every document
// whole (its lines, its postings); no document stored twice; every number
// series without a gap; no posting number drawn without its posting; the
// trial balance's totals equal the postings summed. Numbers and postings the
// `deletions` removed are the only gaps allowed.
CheckResult checkDatabase(const std::vector<Deletion>& deletions = {});

}  // namespace kovra::load
