#pragma once
// The ledger pick list the entry and ledger screens open: ledgers whose name
// begins with the typed text, by name, with their hidden "Code".

#include "ListQuery.h"

#include <QString>
#include <QStringList>

namespace kovra {

struct LedgerListOptions {
    // The heading of the name column.
    QString title = QStringLiteral("Ledger Account");
    // Only the ledgers of the books in use (book flag TrnFs).
    bool ownBooksOnly = true;
    // Names left out of the list.
    QStringList excludedNames;
    // Only the ledgers of this head (the code's first three characters), when set.
    QString head;
};

ListQuery LedgerListQuery(const QString& typed, const LedgerListOptions& options = {});

}  // namespace kovra
