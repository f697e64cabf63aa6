#include "CompanyHold.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kovra {

namespace {

// The first key of every hold's advisory lock, so no other use of advisory
// locks on the maintenance database meets the program's.
constexpr int kHoldLocks = 0x4B564844;

QString connectionName()
{
    static std::atomic<int> serial{0};
    return QStringLiteral("companyhold%1").arg(++serial);
}

// The file whose lock stands for database `name` (SQLite).
QString holdFile(const ConnectionSettings& s, const QString& name)
{
    s.physicalName(name);  // refuses a name no database can have
    return QDir(QDir(s.dataFolder).filePath(QStringLiteral("holds"))).filePath(name.toUpper() + QStringLiteral(".hold"));
}

// Locks the file of `name` (`exclusive` for a tool, shared for a log-in's
// look); the open file, or -1 when someone holds it the other way.
int lockFile(const ConnectionSettings& s, const QString& name, bool exclusive)
{
    const QString path = holdFile(s, name);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw DbError(QStringLiteral("Cannot create the folder ") + QFileInfo(path).absolutePath());
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        throw DbError(QStringLiteral("Cannot open %1: %2").arg(path, QString::fromLocal8Bit(strerror(errno))));
    if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0)
        return fd;
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK)
        return -1;
    throw DbError(QStringLiteral("Cannot lock %1: %2").arg(path, QString::fromLocal8Bit(strerror(error))));
}

// The holds this thread holds now (giveBackEvery).
thread_local std::vector<CompanyHold*> heldHere;

}  // namespace

QString CompanyHold::heldText(const QString& name)
{
    return QStringLiteral("The Company %1 is in use by a restore, merge, split or company creation running now; try "
                          "again once it has ended")
        .arg(name.trimmed().toUpper());
}

CompanyHold::CompanyHold(const ConnectionSettings& s, const QStringList& names)
{
    if (s.backend == Backend::PostgreSQL) {
        server_ = std::make_unique<Connection>(connectionName());
        server_->open(s, QStringLiteral("master"));
        for (const QString& name : names) {
            if (!server_->scalar(QStringLiteral("SELECT pg_try_advisory_lock(CAST(? AS integer), hashtext(CAST(? AS text)))"),
                                 {kHoldLocks, s.physicalName(name)})
                     .toBool()) {
                server_.reset();  // the session's locks go with it
                throw CompanyHeld(heldText(name));
            }
        }
        heldHere.push_back(this);
        return;
    }
    for (const QString& name : names) {
        const int fd = lockFile(s, name, true);
        if (fd < 0) {
            for (const int held : files_)
                ::close(held);
            files_.clear();
            throw CompanyHeld(heldText(name));
        }
        files_.push_back(fd);
    }
    heldHere.push_back(this);
}

CompanyHold::~CompanyHold()
{
    giveBack();
    std::erase(heldHere, this);
}

void CompanyHold::giveBack()
{
    // The server lets a closed session's locks go only once that session has
    // ended, which on a loaded server may come after this workstation's next
    // tool asks for the company (a merge right after a split): the hold is
    // given back before the line is closed.
    if (server_) {
        try {
            server_->exec(QStringLiteral("SELECT pg_advisory_unlock_all()"));
        } catch (const DbError&) {
            // A line already lost takes the session, and its locks, with it.
        }
        server_.reset();
    }
    for (const int fd : files_)
        ::close(fd);
    files_.clear();
}

void CompanyHold::giveBackEvery()
{
    for (CompanyHold* hold : heldHere)
        hold->giveBack();
}

void CompanyHold::refuseIfHeld(const ConnectionSettings& s, const QString& name)
{
    if (s.backend == Backend::PostgreSQL) {
        Connection c(connectionName());
        c.open(s, QStringLiteral("master"));
        // A lock of the statement's own transaction: gone as soon as it is answered.
        if (!c.scalar(QStringLiteral("SELECT pg_try_advisory_xact_lock_shared(CAST(? AS integer), hashtext(CAST(? AS text)))"),
                      {kHoldLocks, s.physicalName(name)})
                 .toBool())
            throw CompanyHeld(heldText(name));
        return;
    }
    if (!QFileInfo::exists(holdFile(s, name)))
        return;  // no tool has held it yet
    const int fd = lockFile(s, name, false);
    if (fd < 0)
        throw CompanyHeld(heldText(name));
    ::close(fd);
}

}  // namespace kovra
