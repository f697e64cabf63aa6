#pragma once
// The ledger of a period: for one account, or for every account but cash
// (the general ledger), its opening balance, each posting that touches it
// with the other account (or the narration) and the running balance, and a
// closing block that carries the balance down.
//
// Grid, twelve columns: 0 date, 2 particulars, 4 debit, 6 credit, 8 the
// running balance with its side, 9 the posting's Trn_RefNo, 10 the account's
// name on every row that belongs to it (not on its blank, name and underline
// rows), 11 the plain balance (the running balance's magnitude on posting
// rows, 0 on every other row). The outputs read the grid back through these
// columns.
//
// One account: its opening and one postings query. The general ledger: the
// openings of every account in a few grouped queries and the period's
// postings in one, never a query per account or per posting.

#include "BookGrid.h"

#include <QDate>
#include <QString>
#include <functional>

namespace kovra::books {

class Ledger {
public:
    enum Column {
        ColDate = 0,
        ColParticulars = 2,
        ColDebit = 4,
        ColCredit = 6,
        ColBalance = 8,
        ColRefNo = 9,
        ColGroup = 10,
        ColPlain = 11,
    };

    // Postings and openings of this site only when above 0.
    int site = 0;
    // Told every 100 rows once everything is read (postings done, in all).
    std::function<void(int done, int total)> progress;

    // acCode: one account, or blank for the general ledger (every account
    // but CashAcCode, in name order without regard to case); left holding
    // the code of the last account listed. brnchCd 1 the head office, -1 all
    // branches, another number that branch. Each returns false, as callers
    // ignore it.
    bool LedgerWithoutNarr(BookGrid& grid, const QDate& from, const QDate& to, QString& acCode, int brnchCd);
    // The same with the narration: in place of the other account when
    // SetPrintLedger is not "Y", else on a row of its own after the posting.
    bool LedgerWithNarr(BookGrid& grid, const QDate& from, const QDate& to, QString& acCode, int brnchCd);

    // One row as the computation writes it.
    struct Row {
        QDate date{};
        QString particulars{};
        const Decimal* debit = nullptr;
        const Decimal* credit = nullptr;
        QString debitText{}, creditText{};  // rules, when no amount
        const Decimal* balance = nullptr;
        QString side{};  // follows the balance
        qint64 refNo = 0;
        QString group{};
        Decimal plain{};
    };

private:
    bool run(BookGrid& grid, const QDate& from, const QDate& to, QString& acCode, int brnchCd, bool withNarration);
    void AddLedgerRow(BookGrid& grid, const Row& row);
};

}  // namespace kovra::books
