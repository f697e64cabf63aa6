#pragma once
// A ledger's code is stored outside "Ac_Mst" and "Ac_Sub" in every column
// core/CodeColumns.h lists for a ledger: the postings, the vouchers, the
// bills' parties and staff, the employees and their payroll lines, the
// quotation work. Moving a ledger to another group or merging it into
// another rewrites all of them.

#include <QString>

namespace kovra {

class Connection;

// Rewrites every column holding `oldCode` (trimmed) to `newCode` (trimmed),
// in one transaction that joins the caller's, so the statements land
// together with the caller's other steps or not at all.
void RewriteLedgerCode(Connection& c, const QString& oldCode, const QString& newCode);

}  // namespace kovra
