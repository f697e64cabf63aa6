#pragma once
// The service access code that guards the SQL console and the office tools'
// import: kept in the setting "KovraLabs/Acc Setup/SetupCode" (the program's
// long-standing code when unset), never shown, prefilled or logged.

#include <QString>

namespace kovra {

// True when `typed`, trimmed, is the access code. Both are reduced to digests
// of equal length and compared in constant time, so neither the time taken
// nor an early mismatch tells anything about the code.
bool SetupCodeMatches(const QString& typed);

}  // namespace kovra
