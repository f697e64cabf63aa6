#pragma once
// The side of a ledger's opening balance (a ledger's and an employee's
// alike): "C" credit or "D" debit. A side that is neither would keep the
// figure out of the books while the window showed it, so the boxes and
// the ledger's save refuse it in these words.

#include "StoredLetter.h"

namespace kovra {

inline QString StoredSide(const QString& typed) { return StoredLetter(typed, u"CD"); }

inline QString SideRefusal() { return QStringLiteral("Enter the Side of the Opening Balance (C-Credit, D-Debit)"); }

}  // namespace kovra
