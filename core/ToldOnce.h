#pragma once
// Texts an upgrade writes down for the first administrator who logs in after
// it (names held twice, sites put on file): each told once, then marked
// told, so that two administrators logging in at once are not both told.

#include <QStringList>

namespace kovra {

class Connection;

namespace toldonce {

// A table of such texts: <prefix>_No (from 1), <prefix>_Text, and
// <prefix>_Told, 'N' until told.
struct Notes {
    const char* table;
    const char* prefix;
};

// Inside or outside the caller's transaction: writes down each of `texts`
// not written down before, so that a later upgrade tells nothing twice.
void writeDown(Connection& c, const Notes& notes, const QStringList& texts);

// The texts written down and not yet told, in the order written, marked
// told as they are taken.
QStringList takeUntold(Connection& c, const Notes& notes);

}  // namespace toldonce
}  // namespace kovra
