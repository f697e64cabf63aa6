#pragma once
// Access codes that guard service tools (the SQL console, the address book's
// hidden wrapper and import tools): each kept in a setting with the program's
// long-standing code as its default, never shown, prefilled or logged.

#include <QString>

namespace kovra {

// True when `typed`, trimmed, is the code held in the setting `settingKey`;
// an unset setting is first given `defaultCode`. Both are reduced to digests of
// equal length and compared in constant time, so neither the time taken nor
// an early mismatch tells anything about the code. An empty code never matches.
bool AccessCodeMatches(const QString& settingKey, const QString& defaultCode, const QString& typed);

// Writes each unset access-code setting with the program's long-standing
// code, so the code in use is always one the administrator can see and
// change in the settings file. Called at start and at each check.
void KeepAccessCodesInSettings();

// The SQL console's code: "KovraLabs/Acc Setup/SetupCode".
bool SetupCodeMatches(const QString& typed);

// The address book's tools: "KovraLabs/Acc Setup/OfficeToolsCode".
bool OfficeToolsCodeMatches(const QString& typed);

}  // namespace kovra
