#include "ShownWatch.h"

#include "Database.h"

#include <QHash>
#include <QMutex>

namespace kovra::shown {

namespace {

struct Watched {
    QString lock;
    std::function<QByteArray(Connection&)> print;
    QString name;
    QByteArray atBegin;  // as the open write transaction found it
    bool held = false;   // written under its hold in the open transaction
};

// By connection, then by id. A connection lives on one thread, but windows
// and workers of several threads may each have their own.
QMutex mutex;
QHash<const Connection*, QHash<int, Watched>> watches;
int lastId = 0;
QHash<const Connection*, int> others;  // OtherWriter guards alive, by connection

// The watches of `c`, none when it has none; under the mutex.
QHash<int, Watched>* of(Connection& c)
{
    if (others.value(&c) > 0)
        return nullptr;
    const auto it = watches.find(&c);
    return it == watches.end() || it->isEmpty() ? nullptr : &*it;
}

}  // namespace

int watch(Connection& c, const QString& lock, std::function<QByteArray(Connection&)> print, const QString& name)
{
    // Picked inside a write transaction: read as it stands now.
    const QByteArray now = c.inTransaction() ? print(c) : QByteArray();
    QMutexLocker hold(&mutex);
    const int id = ++lastId;
    watches[&c].insert(id, Watched{lock, std::move(print), name, now, false});
    return id;
}

void unwatch(Connection& c, int id)
{
    QMutexLocker hold(&mutex);
    const auto it = watches.find(&c);
    if (it == watches.end())
        return;
    it->remove(id);
    if (it->isEmpty())
        watches.erase(it);
}

void held(Connection& c, const QString& lock)
{
    QMutexLocker hold(&mutex);
    if (QHash<int, Watched>* w = of(c))
        for (Watched& one : *w)
            if (one.lock == lock)
                one.held = true;
}

void atBegin(Connection& c)
{
    QHash<int, Watched> mine;
    {
        QMutexLocker hold(&mutex);
        if (QHash<int, Watched>* w = of(c))
            mine = *w;
    }
    if (mine.isEmpty())
        return;
    for (Watched& one : mine)
        one.atBegin = one.print(c);
    QMutexLocker hold(&mutex);
    if (QHash<int, Watched>* w = of(c))
        for (auto it = w->begin(); it != w->end(); ++it)
            if (mine.contains(it.key())) {
                it->atBegin = mine[it.key()].atBegin;
                it->held = false;
            }
}

void atCommit(Connection& c)
{
    QHash<int, Watched> mine;
    {
        QMutexLocker hold(&mutex);
        if (QHash<int, Watched>* w = of(c))
            mine = *w;
    }
    for (const Watched& one : std::as_const(mine))
        if (!one.held && one.print(c) != one.atBegin)
            throw DbError(QStringLiteral("%1 was written without holding it as it was opened; nothing was saved.")
                              .arg(one.name));
}

OtherWriter::OtherWriter(Connection& c) : c_(c)
{
    QMutexLocker hold(&mutex);
    ++others[&c_];
}

OtherWriter::~OtherWriter()
{
    QMutexLocker hold(&mutex);
    if (--others[&c_] <= 0)
        others.remove(&c_);
}

}  // namespace kovra::shown
