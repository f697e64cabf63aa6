#pragma once
// A ledger's code is stored outside "Ac_Mst" and "Ac_Sub" in eighteen
// columns: the postings, the cash, bank, journal, global and compound voucher
// tables and payroll's employee and quotation-work tables. Moving a ledger to
// another group or merging it into another rewrites all of them.

#include <QString>
#include <array>

namespace kovra {

class Connection;

struct CodeColumn {
    const char* table;
    const char* column;
};

// In the order they are rewritten.
extern const std::array<CodeColumn, 18> CodeBearingColumns;

// Rewrites every code-bearing column holding `oldCode` (trimmed) to
// `newCode` (trimmed), in one transaction that joins the caller's, so the
// eighteen statements land together with the caller's other steps or not at all.
void RewriteLedgerCode(Connection& c, const QString& oldCode, const QString& newCode);

}  // namespace kovra
