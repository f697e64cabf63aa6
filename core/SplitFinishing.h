#pragma once
// Finishing a company split at the first login into each half. The split
// marks the letterhead's "Add_Ph2" with "MIN" in the company that carries on
// with the later financial year and "MAX" in the one that keeps the earlier.
//  MIN: each ledger's opening becomes its balance as on the day before the
//       financial year; postings, cash vouchers, journals, global entries and
//       activity rows dated before the year go.
//  MAX: every document and posting after the year goes; openings stay.
// A document goes whole or stays whole, with its lines and postings
// (deleteDocumentsBeyond). The later company keeps the earlier bills, notes
// and payroll sheets, without postings: its stock and salaries count from
// them. Everything, with the reset of the marker to one
// blank, is one transaction: a finishing that fails leaves the company as it
// was, marker included, and runs again at the next login.

#include <QDate>
#include <QStringList>
#include <QVariantList>

namespace kovra {

class Connection;

enum class SplitFinish {
    NotMarked,        // no marker: nothing to do
    UnknownMarker,    // another text (a telephone number, "min"): left as it is
    NoFinancialYear,  // marked, but "Acc_Setup" holds no financial year
    Min,
    Max,
};

SplitFinish finishCompanySplit(Connection& c);

// Deletes every document (companyDocuments) that lies before `bound`
// (before = true) or after it, whole: its header, its lines and its
// postings; the later company (before = true) keeps the earlier bills, notes
// and payroll sheets without their postings. A document that posts lies
// where its postings lie, one that does not where its date does. The
// postings and activity rows of that side go by their date, and the
// narrations and reconciliation marks of postings gone with them. The caller
// holds the transaction.
void deleteDocumentsBeyond(Connection& c, bool before, const QDate& bound);

// The keys of the documents of `table` (a table of companyDocuments) that
// lie before `from` (`earlier`) or from it on, by the rule
// deleteDocumentsBeyond follows.
QVariantList documentKeysOnSide(Connection& c, const QString& table, bool earlier, const QDate& from);

// The documents whose postings lie on both sides of a split starting on
// `from` (a global entry spread over the year, a compound entry with lines
// either side), as the clerk names them ("global entry 3"): no split at
// that date can keep them whole in one company.
QStringList documentsAcross(Connection& c, const QDate& from);

}  // namespace kovra
