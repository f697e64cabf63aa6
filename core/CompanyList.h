#pragma once
// The company list "Company_Mst" kept in line with the company databases
// that exist: on SQLite the data folder's company files, on PostgreSQL the
// server's databases.

#include <QString>
#include <QStringList>

namespace kovra {

// Deletes the listed rows (display "Y") whose database is gone, adds a row
// for every company database that has none, and returns the code of every
// company database the list names (of every company database while the
// list cannot be read). Failures are passed over.
QStringList SyncCompanyList();

// True when a database of the program's of that name exists.
bool DatabaseExists(const QString& name);
// True when the server has a database of that name, the program's or not:
// the name cannot be given to a new company.
bool DatabaseNameTaken(const QString& name);

}  // namespace kovra
