#pragma once
// Names and numbers that must each name one record, found held by two or
// more records of a company stored before its saves refused a second. They
// are kept as they are (a save refuses a new record or a rename to one of
// them); the upgrade writes them down, and the first administrator to log in
// after it is told of them once.

#include <QStringList>

namespace kovra {

class Connection;

namespace heldtwice {

// Each key held by more than one record, in words, one line a key
// ("Ledger name \"MEENA AGENCIES\": 2 ledgers"), compared as each save
// compares it (names trimmed and in any capitals; a job card number
// without its leading zeros).
QStringList find(Connection& c);

// Writes down, to be told, each key find() names that was not written down
// before: a later upgrade tells nothing twice.
void record(Connection& c);

// The keys written down and not yet told, marked told as they are taken, so
// that two administrators logging in at once are not both told.
QStringList takeUntold(Connection& c);

// What the administrator is told of `keys`.
QString notice(const QStringList& keys);

}  // namespace heldtwice
}  // namespace kovra
