#include "OwnSessions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <unistd.h>

namespace kovra::own_sessions {
namespace {

std::mutex guard;
thread_local bool busy = false;  // a statement below that reconnects comes back here
int ownFile = -1;  // this program's file, locked while it runs

QString folderOf(const ConnectionSettings& s)
{
    return QDir(s.dataFolder).filePath(QStringLiteral("sessions"));
}

QString serverOf(const ConnectionSettings& s)
{
    return s.host + u':' + QString::number(s.port);
}

// Ends the sessions noted in files no running program holds, and removes
// those files. A file whose sessions cannot all be asked about stays for
// the next program.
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
                if (cells.size() != 3 || QString::fromUtf8(cells[0]) != server)
                    continue;
                try {
                    c.exec(QStringLiteral("SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity "
                                          "WHERE pid = ? AND backend_start::text = ? AND usename = current_user"),
                           {cells[1].toInt(), QString::fromUtf8(cells[2])});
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

}  // namespace kovra::own_sessions
