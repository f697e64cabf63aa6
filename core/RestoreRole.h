#pragma once
// The restore login (ConnectionSettings::restoreRole and restorePassword): a
// role of the program's own that can log in, owns nothing at rest and has
// no right of its own, made by the server's set-up (README) with the
// program's login a member of it (never the other way round). A restore
// runs nothing of a backup file as any role: it takes the file's rows as
// values, as the program's login, into tables the program makes
// (DbBackup.h). The role is kept sound all the same, as a login nothing can
// act through: start-up names what is wrong with it and the statements that
// mend it, and each restore refuses while it has a fault start-up says stops
// restores. A working copy a restore of an earlier release cut short left
// with the role (those releases loaded files as it) is named with the
// company whose next restore removes it. SQLite restores copy rows and have
// no roles: nothing to check.

#include <QString>

namespace kovra {

class Connection;
struct ConnectionSettings;

namespace restore_role {

// `s` as the restore role logs in.
ConnectionSettings loginOf(const ConnectionSettings& s);

// What is wrong with the server's restore role for `c`'s login, in the
// words a clerk passes to the server's administrator, with the statements
// that mend it; empty when it is sound (or on SQLite): it logs in, has no
// attribute, is a member of no role, has no settings of its own, owns and
// holds nothing outside a database an earlier release's restore is loading
// as it now, and `c`'s login is a member of it. Only a fault a restore
// refuses on ends in "Until then no company can be restored on this
// server."; what the role holds stops no restore, and a working copy of a
// restore cut short that it holds is named with the company whose next
// restore removes it. Throws DbError when the server cannot be asked. With
// `holdings` false what it holds is not asked (a restore's own check, which
// refuses only on the faults that stop restores).
QString problem(Connection& c, bool holdings = true);

}  // namespace restore_role
}  // namespace kovra
