#include "OwnSessions.h"
#include "Seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <unistd.h>

namespace kovra::own_sessions {
namespace {

std::mutex guard;
thread_local bool busy = false;  // a statement below that reconnects comes back here
int ownFile = -1;  // this program's file, locked while it runs
std::atomic<int> toolRuns{0};

QString folderOf(const ConnectionSettings& s)
{
    return QDir(s.dataFolder).filePath(QStringLiteral("sessions"));
}

QString serverOf(const ConnectionSettings& s)
{
    return s.host + u':' + QString::number(s.port);
}

// Ends the sessions noted in files no running program holds, and removes
// those files. A line names a program's own session by its process number
// and start, or a tool's by its name. A file whose sessions cannot all be
// asked about stays for the next program.
void endLeftBehind(Connection& c, const QString& folder)
{
    const QString server = serverOf(c.settings());
    for (const QFileInfo& f : QDir(folder).entryInfoList({QStringLiteral("*.session")}, QDir::Files)) {
        const QByteArray path = QFile::encodeName(f.absoluteFilePath());
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {  // its program still runs
            ::close(fd);
            continue;
        }
        QFile file;
        bool allAsked = true;
        if (file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
            for (const QByteArray& line : file.readAll().split('\n')) {
                const QList<QByteArray> cells = line.split('\t');
                if (cells.size() < 2 || cells.size() > 3 || QString::fromUtf8(cells[0]) != server)
                    continue;
                try {
                    if (cells.size() == 3)
                        c.exec(QStringLiteral("SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity "
                                              "WHERE pid = ? AND backend_start::text = ? AND usename = current_user"),
                               {cells[1].toInt(), QString::fromUtf8(cells[2])});
                    else
                        c.exec(QStringLiteral("SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity "
                                              "WHERE application_name = ? AND usename = current_user"),
                               {QString::fromUtf8(cells[1])});
                } catch (const DbError&) {
                    allAsked = false;
                }
            }
        }
        if (allAsked)
            ::unlink(path.constData());
        ::close(fd);
    }
}

}  // namespace

void noteAndEndLeftBehind(Connection& c)
{
    const ConnectionSettings& s = c.settings();
    if (s.backend != Backend::PostgreSQL || s.dataFolder.isEmpty())
        return;
    if (busy)
        return;
    busy = true;
    const struct Done {
        ~Done() { busy = false; }
    } done;
    std::lock_guard lock(guard);
    const QString folder = folderOf(s);
    if (!QDir().mkpath(folder))
        return;
    try {
        endLeftBehind(c, folder);
        if (ownFile < 0) {
            const QByteArray path = QFile::encodeName(
                QDir(folder).filePath(QString::number(::getpid()) + QStringLiteral(".session")));
            const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
            if (fd < 0)
                return;
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::ftruncate(fd, 0) != 0) {
                ::close(fd);
                return;
            }
            ownFile = fd;
        }
        const QString session = c.scalar(QStringLiteral("SELECT pg_backend_pid()::text || E'\\t' || backend_start::text "
                                                        "FROM pg_stat_activity WHERE pid = pg_backend_pid()"))
                                    .toString();
        const QByteArray line = (serverOf(s) + u'\t' + session + u'\n').toUtf8();
        if (::write(ownFile, line.constData(), size_t(line.size())) != line.size()) {
            // A session not noted is ended by the server's idle timeout instead.
        }
    } catch (const DbError&) {
        // As above: the server's idle timeout ends what is not noted.
    }
}

// The server keeps 63 bytes of an application_name and shows other bytes
// than printable ASCII as "?": the run comes before the computer name, so a
// long name cut short still tells two runs apart, and the name is made as
// the server will show it, so the note finds it.
ToolSession::ToolSession(const ConnectionSettings& s, const QString& tool)
{
    const int run = ++toolRuns;
    QString computer = seams::workstation().computerName();
    for (QChar& ch : computer)
        if (ch.unicode() < 32 || ch.unicode() > 126)
            ch = u'?';
    name_ = QStringLiteral("Kovra %1 %2-%3 %4").arg(tool).arg(::getpid()).arg(run).arg(computer).left(63);
    if (s.backend != Backend::PostgreSQL || s.dataFolder.isEmpty())
        return;
    std::lock_guard lock(guard);
    const QString folder = folderOf(s);
    if (!QDir().mkpath(folder))
        return;
    // Written and locked under a name no program reads, then given its own:
    // a program looking meanwhile never finds it unlocked, or empty.
    const QString base = QDir(folder).filePath(QStringLiteral("%1-tool%2").arg(::getpid()).arg(run));
    const QByteArray part = QFile::encodeName(base + QStringLiteral(".part"));
    const QByteArray path = QFile::encodeName(base + QStringLiteral(".session"));
    const int fd = ::open(part.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return;
    const QByteArray line = (serverOf(s) + u'\t' + name_ + u'\n').toUtf8();
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::write(fd, line.constData(), size_t(line.size())) != line.size()
        || std::rename(part.constData(), path.constData()) != 0) {
        // Not noted: a session it leaves behind is left to the server.
        ::unlink(part.constData());
        ::close(fd);
        return;
    }
    fd_ = fd;
    path_ = path;
}

ToolSession::~ToolSession()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void ToolSession::ended()
{
    if (fd_ < 0)
        return;
    ::unlink(path_.constData());
    ::close(fd_);
    fd_ = -1;
}

}  // namespace kovra::own_sessions
