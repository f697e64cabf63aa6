#pragma once
// The role a restore on PostgreSQL loads a backup file as
// (ConnectionSettings::restoreRole): a role of the program's own with no
// login and no right beyond owning the database being restored. The
// program's login is a member of it, makes the new database over to it,
// and has pg_restore take it (--role) for every statement of the file; once
// the file is in, the database and what the file made pass to the program's
// login. Whatever a file runs can then reach nothing outside the database
// it is restored into: no role, no other database, no grant on the company
// list. SQLite restores copy tables and have no roles: nothing to check.

#include <QString>

namespace kovra {

class Connection;

namespace restore_role {

// What is wrong with the server's restore role for `c`'s login, in the
// words a clerk passes to the server's administrator, with the statements
// that mend it; empty when it is sound (or on SQLite). Throws DbError when
// the server cannot be asked.
QString problem(Connection& c);

// Run as the program's login on a connection to a database just loaded as
// the restore role: the database, and the tables, sequences and views the
// file made, pass to the login; the database's own settings and grants go.
// DbError when the file made anything else (the restore is then refused):
// an object the restore role still owns or has a right to, a trigger, a
// rule or a policy, a grant on a table, or schema "public" changed.
void takeOver(Connection& loaded);

}  // namespace restore_role
}  // namespace kovra
