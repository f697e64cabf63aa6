#pragma once
// The records windows show for a change or a deletion (core/screens
// ShownRecord), watched by every write transaction on their connection: each
// is read at the transaction's beginning and again at its commit, and a
// transaction that changed one without holding it is refused at its commit
// and rolled back. So no window writes a record it picked around the one
// routine that holds it. A record is known by the name of its lock
// (OpenedDocument::lockName); a hold of that lock (lockDocument,
// OpenedDocument::holdUnchanged) says so with held().

#include <QByteArray>
#include <QString>
#include <functional>

namespace kovra {

class Connection;

namespace shown {

// Watches a record on `c` while a window shows it; `print` reads it as
// stored, `name` is what the refusal calls it. Answers the watch's id.
int watch(Connection& c, const QString& lock, std::function<QByteArray(Connection&)> print, const QString& name);
void unwatch(Connection& c, int id);
// Inside a write transaction on `c`: the record of lock `lock` is written
// under its hold (every window showing it: two may have it open).
void held(Connection& c, const QString& lock);

// For WriteTransaction: at the outermost beginning, and at its commit (throws
// DbError for a record written without its hold).
void atBegin(Connection& c);
void atCommit(Connection& c);

// While it lives, the write transactions on `c` are not a window's writes of
// what it shows but another writer's, as another workstation's would be: a
// statement an administrator types into the SQL console, a test putting
// back what it found. They are not watched.
class OtherWriter {
public:
    explicit OtherWriter(Connection& c);
    ~OtherWriter();
    OtherWriter(const OtherWriter&) = delete;
    OtherWriter& operator=(const OtherWriter&) = delete;

private:
    Connection& c_;
};

}  // namespace shown
}  // namespace kovra
