#pragma once
// A company tool's hold on the companies it reads or replaces: a restore,
// a merge, a split or a company creation holds them from its start to its
// end, so a second tool on one of them is told at once, and a log-in to one
// of them meanwhile is refused in words (never let in to save what the tool
// would then replace or leave out).
//
// The hold is the back end's own: on PostgreSQL an advisory lock of the
// tool's session on the server's maintenance database, so it holds across
// workstations; on SQLite, whose files are all reached from one computer, a
// lock on a file of the data folder's "holds" folder. Either goes with the
// process that took it, so a tool cut short holds nothing.

#include "Database.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace kovra {

class CompanyHeld : public DbError {
public:
    using DbError::DbError;
};

class CompanyHold {
public:
    // Holds the databases `names` until destroyed. Throws CompanyHeld,
    // naming the company, when a tool holds one of them already (nothing is
    // then held), and DbError when the hold cannot be taken.
    CompanyHold(const ConnectionSettings& s, const QStringList& names);
    ~CompanyHold();
    CompanyHold(const CompanyHold&) = delete;
    CompanyHold& operator=(const CompanyHold&) = delete;

    // Throws CompanyHeld when a company tool holds database `name` now. A
    // log-in asks it once its connection to the company is open, so a tool
    // that takes its hold after that sees the log-in's connection in use.
    static void refuseIfHeld(const ConnectionSettings& s, const QString& name);

    // The words that refuse a log-in or a second tool while company `name` is held.
    static QString heldText(const QString& name);

    // Gives back what this hold holds, now rather than when it is destroyed.
    void giveBack();

    // Gives back every hold this thread took. A tool's message is its last
    // step and a clerk may leave it on screen as long as he likes: the
    // companies are not held meanwhile (a log-in would be refused as if the
    // tool still ran).
    static void giveBackEvery();

private:
    std::unique_ptr<Connection> server_;
    std::vector<int> files_;
};

}  // namespace kovra
