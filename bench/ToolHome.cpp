#include "ToolHome.h"

#include "DataGenerator.h"
#include "Startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace kovra::bench {

namespace {

// The temporary folder's path for a signal handler, which may not allocate:
// a tool stopped by Ctrl+C or kill while it generates its million-posting
// company left hundreds of megabytes behind in the temporary folder.
char tempPath[4096];

void removeTempAndStop(int sig)
{
    const pid_t child = fork();
    if (child == 0) {
        char rm[] = "rm", rf[] = "-rf", end[] = "--";
        char* const args[] = {rm, rf, end, tempPath, nullptr};
        char* const env[] = {nullptr};
        execve("/bin/rm", args, env);
        _exit(127);
    }
    if (child > 0)
        waitpid(child, nullptr, 0);
    std::signal(sig, SIG_DFL);
    raise(sig);
}

void removeTempOnStop(const QString& path)
{
    const QByteArray p = QFile::encodeName(path);
    if (p.size() >= qsizetype(sizeof tempPath))
        return;
    std::memcpy(tempPath, p.constData(), size_t(p.size()) + 1);
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        std::signal(sig, removeTempAndStop);
}

}  // namespace

bool ToolHome::take(int& argc, char** argv, QString& dir)
{
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--home") == 0) {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                std::fprintf(stderr, "--home needs a folder\n");
                return false;
            }
            dir = QString::fromLocal8Bit(argv[++i]);
        } else if (std::strncmp(a, "--home=", 7) == 0) {
            if (a[7] == '\0') {
                std::fprintf(stderr, "--home needs a folder\n");
                return false;
            }
            dir = QString::fromLocal8Bit(a + 7);
        } else {
            argv[kept++] = argv[i];
        }
    }
    for (int i = kept; i < argc; ++i)
        argv[i] = nullptr;
    argc = kept;
    return true;
}

ToolHome::ToolHome(const QString& dir)
{
    if (dir.isEmpty()) {
        temp_ = std::make_unique<QTemporaryDir>(QDir(QDir::tempPath()).filePath(QStringLiteral("kovra-bench-XXXXXX")));
        if (!temp_->isValid())
            throw std::runtime_error("no temporary folder: " + temp_->errorString().toStdString());
        path_ = temp_->path();
        removeTempOnStop(path_);
    } else {
        path_ = QDir(dir).absolutePath();
        if (!QDir().mkpath(path_))
            throw std::runtime_error("cannot make the folder " + path_.toStdString());
    }
    // Everything that reads the home (settings, data folder, backups) reads it here.
    qputenv("KOVRA_HOME", QFile::encodeName(path_));
    // A generated company holds users' password hashes and books like any
    // other: its files are its owner's alone from the first byte, as the
    // program keeps its own (a company the tool made was readable by every
    // local user until the program first started).
    keepFilesPrivate();
    // On a PostgreSQL server the companies are databases beside the user's
    // own: without a prefix named for them, the tool's carry one of their own.
    if (qEnvironmentVariableIsEmpty("KOVRA_DB_PREFIX") && ConnectionSettings::load().dbPrefix.isEmpty())
        qputenv("KOVRA_DB_PREFIX", "kovra_bench_");
    std::fprintf(stderr, "companies in %s%s\n", qPrintable(path_), temp_ ? " (temporary, removed at the end)" : "");
}

ToolHome::~ToolHome() = default;

QString readOptions(int argc, char** argv, int first, const QStringList& valued, const QStringList& flags,
                    QMap<QString, QString>& options)
{
    for (int i = first; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        const QString name = arg.startsWith(u"--") ? arg.mid(2) : QString();
        if (flags.contains(name)) {
            options.insert(name, QString());
        } else if (!valued.contains(name)) {
            return QStringLiteral("unknown argument ") + arg;
        } else if (i + 1 >= argc) {
            return QStringLiteral("a value is missing after ") + arg;
        } else {
            options.insert(name, QString::fromLocal8Bit(argv[++i]));
        }
    }
    return {};
}

bool asksForHelp(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return true;
    return false;
}

int refuseCommandLine(void (*printUse)(FILE*), const char* why, const QString& what)
{
    std::fprintf(stderr, "%s: %s%s\n", qPrintable(QCoreApplication::applicationName()), why, qPrintable(what));
    printUse(stderr);
    return 2;
}

int takeNamedHome(int& argc, char** argv, void (*printUse)(FILE*), QString& dir, const char* needHome)
{
    if (asksForHelp(argc, argv)) {
        printUse(stdout);
        return 0;
    }
    if (!ToolHome::take(argc, argv, dir))
        return 2;
    if (dir.isEmpty())
        return refuseCommandLine(printUse, needHome);
    return -1;
}

QString adminPassword(const QString& file, const QString& company, QString& kept)
{
    // The folder's own file is kept from one generation to the next, so the
    // same company made on both back ends (bench/run.sh) has one password.
    const QString own = QDir(qEnvironmentVariable("KOVRA_HOME")).filePath(company + QStringLiteral(".password"));
    const QString path = file.isEmpty() ? own : file;
    kept = path == u"-" ? QStringLiteral("as given on standard input") : QStringLiteral("in ") + path;
    if (!file.isEmpty() || QFileInfo::exists(own)) {
        QFile f;
        const bool opened = path == u"-" ? f.open(stdin, QIODevice::ReadOnly) : (f.setFileName(path), f.open(QIODevice::ReadOnly));
        if (!opened)
            throw std::runtime_error("cannot read the password file " + path.toStdString());
        return QString::fromUtf8(f.readLine()).trimmed();
    }
    static const char letters[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString password;
    for (int i = 0; i < 16; ++i)
        password += QLatin1Char(letters[QRandomGenerator::system()->bounded(int(sizeof letters) - 1)]);
    QFile f(own);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner)
        || f.write(password.toUtf8() + '\n') < 0 || !f.flush())
        throw std::runtime_error("cannot write the password file " + own.toStdString());
    return password;
}

QString ensureBenchCompany(const ConnectionSettings& s, const QDate& yearFrom)
{
    const QString company = qEnvironmentVariable("KOVRA_BENCH_COMPANY", QStringLiteral("BENCH"));
    if (!server::databaseExists(s, company)) {
        GeneratorOptions o;
        o.postings = qEnvironmentVariableIsSet("KOVRA_BENCH_POSTINGS")
                         ? qEnvironmentVariable("KOVRA_BENCH_POSTINGS").toLongLong() : 1000000;
        o.yearFrom = yearFrom;
        QString kept;
        o.adminPassword = adminPassword({}, company, kept);
        std::fprintf(stderr, "generating %s with %lld postings...\n", qPrintable(company), qlonglong(o.postings));
        generateCompany(s, company, o);
    }
    return company;
}

}  // namespace kovra::bench
