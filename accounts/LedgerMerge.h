#pragma once
// Merging one ledger (the source) into another (the destination): every
// posting, voucher line and payroll reference of the source moves to the
// destination, and optionally its opening balances too. The source ledger
// itself stays in the chart of accounts.

#include <QString>

namespace kovra {

enum class MergeResult {
    Merged,
    SameLedger,  // a ledger cannot be merged into itself; nothing changed
};

// In one transaction: with `includeOpening` the source's openings of each
// branch are added to the destination's row of that branch (made when the
// destination has none) and the source's are set to 0; then every stored use
// of the source code is rewritten to the destination code. Either ledger
// deleted or moved to another group on another workstation since it was
// picked refuses the merge (DbError naming it by `sourceName` or
// `destinationName`), and nothing is changed.
MergeResult MergeLedgers(const QString& sourceCode, const QString& destinationCode, bool includeOpening,
                         const QString& sourceName = {}, const QString& destinationName = {});

}  // namespace kovra
