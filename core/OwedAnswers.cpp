/*
 * Keeps a per-user JSON file listing saves whose answer is owed. Each entry is tagged with the
 * company as this computer reaches it and with the computer's name, so list and forget see only
 * this company's entries from this workstation. remember and forget go through change, which takes
 * a lock file, reads the whole array, edits it and writes the file again in full. An in-memory set
 * of tokens remembered in this process lets keptThisRun pick out entries left by an earlier run.
 */
#include "OwedAnswers.h"
#include "Seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QSet>
#include <QtDebug>

namespace kovra::owed_answers {

namespace {

QString filePath() { return QDir(seams::paths().home()).filePath(QStringLiteral("saves-owed.json")); }

// The company `c` is open on, as this workstation reaches it: the server and
// the database, or the database's file.
QString placeOf(const Connection& c)
{
    const ConnectionSettings& s = c.settings();
    QString where;
    // physicalName may throw DbError; the database name as given is then used instead.
    try {
        where = s.physicalName(c.database());
    } catch (const DbError&) {
        where = c.database();
    }
    // Example: a PostgreSQL server "db1" on port 5432 with database "books" gives
    // "postgresql:db1:5432/books". SQLite uses the absolute path, so two relative spellings of one
    // file give the same place.
    if (s.backend == Backend::SQLite)
        return QStringLiteral("sqlite:") + QFileInfo(where).absoluteFilePath();
    return QStringLiteral("postgresql:%1:%2/%3").arg(s.host).arg(s.port).arg(where);
}

QString workstation() { return seams::workstation().computerName(); }

QJsonArray readAll()
{
    QFile f(filePath());
    // A file that is missing or unreadable gives an empty array. So does one whose JSON is not an
    // array, since QJsonDocument::array() is then empty.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).array();
}

// The whole file written anew and put in place at once, readable by the user alone.
bool writeAll(const QJsonArray& all)
{
    QDir().mkpath(seams::paths().home());
    QSaveFile f(filePath());
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // The permissions apply to the new file that commit puts in place of the old.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(QJsonDocument(all).toJson());
    // commit replaces the old file only when everything was written; on failure the old file
    // stays.
    return f.commit();
}

// Changes the file under the lock, so that two programs of one user keep
// each other's questions; `how` says whether it changed anything.
template <typename Change>
void change(Change&& how)
{
    QDir().mkpath(seams::paths().home());
    QLockFile lock(filePath() + QStringLiteral(".lock"));
    // Waits up to 10 seconds (10000 ms). If the lock cannot be had, the change is dropped with a
    // warning.
    if (!lock.tryLock(10000)) {
        qWarning("The list of saves whose answer is owed is locked by another program; not changed.");
        return;
    }
    QJsonArray all = readAll();
    // When the edit changed nothing, the file is not rewritten.
    if (!how(all))
        return;
    if (!writeAll(all))
        qWarning("The list of saves whose answer is owed could not be written: %s", qPrintable(filePath()));
}

bool mine(const QJsonObject& o, const QString& place, const QString& host)
{
    return o.value(QLatin1String("place")).toString() == place && o.value(QLatin1String("workstation")).toString() == host;
}

}  // namespace

std::vector<OwedAnswer> list(const Connection& c, const QString& kind)
{
    std::vector<OwedAnswer> out;
    if (!QFile::exists(filePath()))
        return out;
    const QString place = placeOf(c), host = workstation();
    for (const QJsonValue& v : readAll()) {
        const QJsonObject o = v.toObject();
        if (!mine(o, place, host))
            continue;
        OwedAnswer a;
        a.kind = o.value(QLatin1String("kind")).toString();
        if (!kind.isEmpty() && a.kind != kind)
            continue;
        a.token = o.value(QLatin1String("token")).toString();
        a.name = WriteName{o.value(QLatin1String("what")).toString(), o.value(QLatin1String("deletes")).toBool()};
        a.at = QDateTime::fromString(o.value(QLatin1String("at")).toString(), Qt::ISODate);
        // An entry without a token is skipped.
        if (!a.token.isEmpty())
            out.push_back(a);
    }
    return out;
}

QSet<QString>& keptTokens()
{
    // Held in this process only and never written to the file, so it starts empty at each run.
    static QSet<QString> tokens;
    return tokens;
}

bool keptThisRun(const QString& token)
{
    return keptTokens().contains(token);
}

void remember(const Connection& c, const OwedAnswer& owed)
{
    // The token is added before the file is written, so keptThisRun is true for it even when the
    // write fails.
    keptTokens().insert(owed.token);
    const QString place = placeOf(c), host = workstation();
    change([&](QJsonArray& all) {
        all.append(QJsonObject{{QStringLiteral("place"), place},
                               {QStringLiteral("workstation"), host},
                               {QStringLiteral("kind"), owed.kind},
                               {QStringLiteral("token"), owed.token},
                               {QStringLiteral("what"), owed.name.what},
                               {QStringLiteral("deletes"), owed.name.deletes},
                               {QStringLiteral("at"), owed.at.toString(Qt::ISODate)}});
        return true;
    });
}

void forget(const Connection& c, const QString& token)
{
    if (!QFile::exists(filePath()))
        return;
    const QString place = placeOf(c), host = workstation();
    change([&](QJsonArray& all) {
        bool found = false;
        // The loop walks backwards so removeAt does not move entries still to be visited, and
        // every entry of this token is removed, duplicates included.
        for (qsizetype i = all.size() - 1; i >= 0; --i) {
            const QJsonObject o = all.at(i).toObject();
            if (mine(o, place, host) && o.value(QLatin1String("token")).toString() == token) {
                all.removeAt(i);
                found = true;
            }
        }
        return found;
    });
}

}  // namespace kovra::owed_answers
