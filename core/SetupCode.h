#pragma once
// Access codes that guard service tools (the SQL console, the address book's
// hidden wrapper and import tools): each kept in a setting with the program's
// long-standing code as its default, never shown, prefilled or logged.

#include <QString>

namespace kovra {

// True when `typed`, trimmed, is the code held in the setting `settingKey`
// (`defaultCode` when the setting is unset). Both are reduced to digests of
// equal length and compared in constant time, so neither the time taken nor
// an early mismatch tells anything about the code. An empty code never matches.
bool AccessCodeMatches(const QString& settingKey, const QString& defaultCode, const QString& typed);

// The SQL console's code: "KovraLabs/Acc Setup/SetupCode".
bool SetupCodeMatches(const QString& typed);

// The address book's tools: "KovraLabs/Acc Setup/OfficeToolsCode".
bool OfficeToolsCodeMatches(const QString& typed);

}  // namespace kovra
