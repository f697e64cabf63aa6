#pragma once
// Creates and upgrades databases from the DDL in schema/. Every statement
// there is idempotent (IF NOT EXISTS, seeds guarded by NOT EXISTS), so an
// older database is brought up to date by applying the files again.

#include <QSet>
#include <QString>
#include <functional>

namespace kovra {

class Connection;

namespace schema {

// Raise when any file under schema/ changes.
constexpr int Version = 47;
// The data version from which every save keeps a figure to the decimals its
// column keeps. An earlier release could store more (a compound entry's
// line or a pay run's posting to the third decimal, shown cut to the
// paisa): the step up to it cuts them there, in a live company and in a
// backup of such a release as it is restored.
constexpr int FiguresKeptToPlaces = 47;

enum class Kind { CompanyList, CompanyBooks };

// Told as each step of an apply begins: its number (from 1), how many
// steps there are, and what it does in words.
using StepProgress = std::function<void(int step, int steps, const QString& what)>;

// Applies the files for `kind` and records Version in "Schema_Info".
// Both refuse (DbError), writing nothing, a database that is not the
// program's (server::isMarked).
void apply(Connection& c, Kind kind, const StepProgress& progress = {});
// Applies only when the recorded version is older than Version.
void upgradeIfNeeded(Connection& c, Kind kind, const StepProgress& progress = {});
bool upgradeNeeded(Connection& c);
int recordedVersion(Connection& c);
// The step up's steps on a company's rows, for rows stored at data version
// `stored`: user names that differ only in capitals kept (the key on the
// names waits until they are mended), names and numbers held by more than
// one record and, before data version 46, the sites its documents post on
// put on file, each written down for the first administrator to log in.
// apply() runs them after its tables' steps; a restore runs them once an
// earlier release's rows are in this release's tables, so that a backup
// comes in as its live company would be brought up. `begin` is told each
// step's words as it starts.
void upgradeRows(Connection& c, int stored, const std::function<void(const QString&)>& begin = {});
// True when `table` has `column` (any capitals).
bool hasColumn(Connection& c, const QString& table, const QString& column);
// The text of one schema file (":/schema/<name>.sql").
QString fileText(const QString& name);
// The tables and the views the schema files make (a company's and the
// company list's), by name in lower case, as PostgreSQL keeps them.
QSet<QString> programTables();
QSet<QString> programViews();

}  // namespace schema
}  // namespace kovra
