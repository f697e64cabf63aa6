#pragma once
// Finding journals and contra vouchers again: the searches behind the browse
// grids of the journal and contra screens, the books' drill-in to a journal,
// and the deletion of a contra voucher, which is nothing but its posting.

#include "Database.h"
#include "Decimal.h"
#include "OpenedDocument.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>
#include <vector>

namespace kovra {

class AccTran;

// One row of a browse grid.
struct FoundVoucher {
    QDate date;
    QString debitName;   // "" when the voucher names no debit ledger
    QString creditName;
    Decimal amount;
    int refNo = 0;
};

// The amount part of a search over `column`: both bounds above 0 give the
// inclusive range, one bound alone an upper or a lower limit, neither
// nothing. Appends the bound values to `binds`.
QString AmountCondition(const QString& column, Decimal from, Decimal to, QVariantList& binds);

// Journals of the branch dated from..to with their total within the bounds,
// in number order.
std::vector<FoundVoucher> SearchJournals(Connection& c, const QDate& from, const QDate& to, Decimal amountFrom,
                                         Decimal amountTo);
// One journal's header as the books hand it to a journal screen; nullopt when there is none.
std::optional<FoundVoucher> FindJournal(Connection& c, int journalNo);

// The contra postings ("N") of the branch and book on one day, by debit
// ledger and amount.
std::vector<FoundVoucher> SearchContras(Connection& c, const QDate& day);
// A contra voucher is its posting: the posting with its narration, as the
// screen opens it for Modify or Delete.
OpenedDocument openContra(Connection& c, int postingNo);
// Writes the contra posting `p` (a new posting number when addNew) in one
// transaction; a change under the voucher's lock, refused (DbError) when the
// voucher is no longer the `opened` one.
void SaveContraEntry(Connection& c, AccTran& p, bool addNew, const OpenedDocument& opened = {});
// Deletes a contra voucher's posting and its narration in one transaction,
// refused likewise.
void DeleteContra(Connection& c, int postingNo, const OpenedDocument& opened = {});

}  // namespace kovra
