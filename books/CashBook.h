#pragma once
// The cash book: every posting of a period that debits or credits the cash
// account, day by day. The period opens with the cash brought forward; each
// change of day closes the day with the cash carried down, a "Total" line and
// the new day's opening. Receipts into cash stand on the Debit side as "To"
// lines, payments on the Credit side as "By" lines. A variant adds each
// posting's narration on a line of its own.
//
// The daily cash balance lists only each day's closing cash, optionally only
// the days that end without cash in hand.
//
// One instance serves one run. The postings come in one query with their
// narrations, the ledger names in one more, the opening in one balance query.
//
// Grid columns: 0 date, 2 bill or voucher number, 4 particulars, 6 debit,
// 8 credit, 9 the posting's Trn_RefNo and 10 its kind letter (both hidden,
// empty on lines that are not postings).

#include "BookGrid.h"

#include <QDate>
#include <QString>
#include <functional>

namespace kovra::books {

class CashBook {
public:
    enum Column {
        ColDate = 0,
        ColBill = 2,
        ColParticulars = 4,
        ColDebit = 6,
        ColCredit = 8,
        ColRefNo = 9,
        ColTrnType = 10,
    };

    // The site of the cash opening: 0 for all sites, as the postings listed.
    int site = 0;
    // Told every 100 postings once they are read (postings done, in all).
    std::function<void(int done, int total)> progress;

    // The cash book of the period; brnchCd 1 the head office, -1 all
    // branches, another number that branch. Records the activity "Cash Book".
    // Each returns false, as callers ignore it.
    bool CashBookRptAsOnDate(BookGrid& grid, const QDate& from, const QDate& to, int brnchCd);
    // The same with a narration line after each posting; records nothing.
    bool CashBookRptAsOnDateWithNarr(BookGrid& grid, const QDate& from, const QDate& to, int brnchCd);
    // One closing line per day with a cash posting; with `negative` only the
    // days ending with no cash or less. Records the activity "Cash Book".
    void CashBookDaily(BookGrid& grid, const QDate& from, const QDate& to, int brnchCd, bool negative);

    // The grid laid out for the cash book: headings, widths, 2 rows, 11 columns.
    static void InitCashBookCols(BookGrid& grid);

private:
    bool run(BookGrid& grid, const QDate& from, const QDate& to, int brnchCd, bool withNarration);
    void AddCashBookLine(const QDate& date, const QString& bill, const QString& particulars, const Decimal* debit,
                         const Decimal* credit, BookGrid& grid, qint64 refNo = 0, const QString& kind = {});

};

}  // namespace kovra::books
