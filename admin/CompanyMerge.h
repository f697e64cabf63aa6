#pragma once
// Two or more companies merged into a new one: the new company starts as an
// emptied copy of the ledger source (its ledgers, settings and letterhead,
// no transactions, balances zeroed, the chosen year), then takes every
// posting ("Trn_Mst" with its "Trn_Sub" narration row) of each selected
// company in list order and by posting number, numbered afresh from
// GetNewTrnNo upward. The selected companies are only read; the new company
// is made whole or not at all.

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace kovra {

class Connection;

struct MergeRequest {
    QStringList companies;  // the selected companies, in list order
    QString source;         // the company the ledgers come from
    QString newCode;
    QDate yearFrom, yearTo;
};

// The message that refuses the request, checked in the screen's order, or
// empty. `listed` holds every company of the list, selected or not; a
// ledger source that is none of them is refused in plain words.
QString mergeRefusal(const QStringList& listed, const MergeRequest& r);

// "The Company <source> Lacks the Ledger <name>" for the first ledger that a
// posting of a selected company uses and the source does not have (named as
// in that company, or by its code when that company has no such ledger
// either); empty when every one is there. Throws DbError.
QString missingLedger(const MergeRequest& r);

// The largest posting number of the company open on `c` plus one (1 when it has none).
qint64 GetNewTrnNo(Connection& c);

// Creates the new company and copies the postings, in one transaction on
// the new company; any failure is reported and drops the new database.
// `progress` hears 10 before the backup of the source, 15 once the new
// company exists, and 5 more after each company while below 90. `given`
// hears what the ledger source lacked of a new company and the new one was
// given (LoadNewCompaniesTogether).
bool MergeCompanies(const MergeRequest& r, const std::function<void(int)>& progress = {}, QString* given = nullptr);

}  // namespace kovra
