#pragma once
// Creates and upgrades databases from the DDL in schema/. Every statement
// there is idempotent (IF NOT EXISTS, seeds guarded by NOT EXISTS), so an
// older database is brought up to date by applying the files again.

#include <QString>

namespace kovra {

class Connection;

namespace schema {

// Raise when any file under schema/ changes.
constexpr int Version = 37;

enum class Kind { CompanyList, CompanyBooks };

// Applies the files for `kind` and records Version in "Schema_Info".
void apply(Connection& c, Kind kind);
// Applies only when the recorded version is older than Version.
void upgradeIfNeeded(Connection& c, Kind kind);
int recordedVersion(Connection& c);
// The text of one schema file (":/schema/<name>.sql").
QString fileText(const QString& name);

}  // namespace schema
}  // namespace kovra
