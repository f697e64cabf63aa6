#pragma once
// Where a bench tool keeps the companies it makes: the folder named by
// "--home DIR" on its command line, or else a temporary folder of its own,
// removed when the tool ends. Never the user's own folder (KOVRA_HOME or
// ~/.local/share/kovra): a tool that generates a company replaces one of
// the same name there, and the user's companies must be out of its reach.
// The folder becomes this process's home: its kovra.ini (the back end and,
// for PostgreSQL, the server; KOVRA_BACKEND, KOVRA_PG_HOST, ... override)
// and its data/ folder of SQLite companies. On PostgreSQL the companies are
// databases on the server those settings name, under the prefix the settings
// or KOVRA_DB_PREFIX give, else "kovra_bench_": never a user's own company.

#include "Database.h"

#include <QDate>
#include <QMap>
#include <QStringList>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace kovra::bench {

// What "--home" takes, for the tools' use texts.
inline constexpr const char* HomeUse =
    "  --home DIR   the folder to keep the companies in (its data/ folder and kovra.ini);\n"
    "               without it a temporary folder, removed at the end. Never the\n"
    "               user's own folder.\n";

class ToolHome {
public:
    // Takes "--home DIR" or "--home=DIR" out of argv (argc shrinks). False,
    // with the reason on the error output, when "--home" names no folder.
    static bool take(int& argc, char** argv, QString& dir);
    // Makes `dir`, or when empty a new temporary folder, this process's home.
    explicit ToolHome(const QString& dir);
    ToolHome(const ToolHome&) = delete;
    ToolHome& operator=(const ToolHome&) = delete;
    ~ToolHome();
    QString path() const { return path_; }
    bool isTemporary() const { return temp_ != nullptr; }

private:
    std::unique_ptr<QTemporaryDir> temp_;
    QString path_;
};

// The "--name value" options and lone "--flag"s of a command line, from
// argument `first` on: each value by its name (without "--"), a flag with an
// empty value. Empty when every argument is one of `valued` followed by its
// value or one of `flags`; else why the line is refused ("unknown argument
// --x", "a value is missing after --x").
QString readOptions(int argc, char** argv, int first, const QStringList& valued, const QStringList& flags,
                    QMap<QString, QString>& options);

// True when an argument asks for the tool's use ("--help" or "-h").
bool asksForHelp(int argc, char** argv);

// Refuses a command line: "<tool>: <why><what>" and the tool's use on the
// error output. Returns the exit code of a refusal (2).
int refuseCommandLine(void (*printUse)(FILE*), const char* why, const QString& what = {});

// The start of a command line that needs "--home DIR": "--help" prints the
// use (exit 0); "--home" is taken out of argv into `dir`, and a command
// without it refused with `needHome` as the reason (exit 2). Returns -1 to
// go on, else the code to exit with.
int takeNamedHome(int& argc, char** argv, void (*printUse)(FILE*), QString& dir, const char* needHome);

// The password of a generated company's administrator: the first line of
// `file` ("-" for standard input); with no file named, the one kept in
// "<home>/<company>.password", made there first as a random one readable by
// its owner only (no password is built in). `kept` names where it is, for
// the tool to say. Throws std::runtime_error when the file cannot be read or
// written.
QString adminPassword(const QString& file, const QString& company, QString& kept);

// The company the benchmarks read (KOVRA_BENCH_COMPANY, default "BENCH") in
// the tool's home, generated there first with KOVRA_BENCH_POSTINGS postings
// (default 1,000,000) in the year from `yearFrom` when it does not exist.
QString ensureBenchCompany(const ConnectionSettings& s, const QDate& yearFrom);

}  // namespace kovra::bench
