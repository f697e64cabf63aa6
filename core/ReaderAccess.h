#pragma once
// What the server's reading login (ConnectionSettings::readerUser, under
// which the SQL console's Show runs) may reach on PostgreSQL: the tables of
// the company databases and nothing else. The login is an ordinary one,
// member of no role; the program, as the owner of the databases it makes,
// closes every one of them to PUBLIC (no CONNECT, no TEMP, no running its
// functions) and lets the reading login connect to each company and read
// its tables, those a later schema step adds included (default privileges). The company list is
// closed to it as to everyone else. SQLite has no logins: nothing to do.

#include "Schema.h"

#include <QString>

namespace kovra {

class Connection;

namespace reader {

// Run as the owner on a connection to the database itself: closes it to
// PUBLIC and, for a company (CompanyBooks) when the reading login exists,
// lets that login connect and read its tables, present and to come.
// Throws DbError.
void grantReading(Connection& c, schema::Kind kind);

// For the databases the program's login owns (those of its prefix), made
// before their grants were: grants each as grantReading does. `master` is a
// connection to the server's own database. Throws DbError.
void grantEarlierDatabases(Connection& master);

}  // namespace reader
}  // namespace kovra
