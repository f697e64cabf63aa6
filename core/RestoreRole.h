#pragma once
// The login a restore on PostgreSQL loads a backup file as
// (ConnectionSettings::restoreRole and restorePassword): a role of the
// program's own that can log in, owns nothing at rest and has no right
// beyond the database being restored. The program's login is a member of
// it (never the other way round), makes the new database over to it for
// the load, and pg_restore logs in as it; once the file is in, the database
// and what the file made pass back to the program's login. The session's
// own user is the role, so RESET ROLE, SET ROLE NONE and SET SESSION
// AUTHORIZATION DEFAULT return to it: whatever a file runs can reach
// nothing outside the database it is restored into (no role, no other
// database, no grant on the company list). SQLite restores copy rows and
// have no roles: nothing to check.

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
// holds nothing outside a database it is loading now, and `c`'s login is a
// member of it. Only a fault a restore refuses on ends in "Until then no
// company can be restored on this server."; what the role holds stops no
// restore, and a working copy of a restore cut short that it holds is named
// with the company whose next restore removes it. Throws DbError when the
// server cannot be asked. With `holdings` false what it owns is not asked
// (a restore's own check): a restore of another workstation hands it that
// restore's database for a moment.
QString problem(Connection& c, bool holdings = true);

// Run as the program's login on a connection to a database just loaded by
// the restore role: the database, and the tables, sequences and views the
// file made, pass to the login; the database's own settings and grants go.
// DbError when the file made anything else (the restore is then refused):
// an object the restore role still owns or has a right to, a trigger, a
// rule or a policy, a grant on a table, or schema "public" changed.
void takeOver(Connection& loaded);

}  // namespace restore_role
}  // namespace kovra
