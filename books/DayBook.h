#pragma once
// The day book: every posting of a period in date order, laid out around the
// cash account as a two-sided cash book. Each day (or month) opens with the
// cash brought forward, lists its postings as "By" lines (Credit) and "To"
// lines (Debit) and closes with the cash carried down, a "Total" line and the
// next opening. Postings that touch cash show once, on the side opposite to
// cash; others show on both sides; a journal of several rows shows its common
// account once with the journal's total. The search by narration lists only
// the postings whose first narration line holds a text.
//
// One instance serves one run. The period's postings come in one query with
// their narrations, the names of their ledgers in one more, and the journals'
// counts and sums in one grouped query.
//
// Grid columns: 0 date, 2 bill or voucher number, 4 particulars, 6 debit,
// 8 credit, 9 the posting's Trn_RefNo (0 on lines that are not postings).

#include "BookGrid.h"

#include <QDate>
#include <QString>
#include <functional>

namespace kovra::books {

class DayBook {
public:
    enum Column { ColDate = 0, ColBill = 2, ColParticulars = 4, ColDebit = 6, ColCredit = 8, ColRefNo = 9 };

    // "Closing Monthly": the day book closes at each change of month (the
    // year is not compared) instead of each change of day.
    bool closingMonthly = false;
    // The site of the cash opening: 0 for all sites, as the postings listed.
    int site = 0;
    // Told every 100 lines once the postings are read (lines done, postings in all).
    std::function<void(int done, int total)> progress;

    // The day book of the period; brnchCd 1 the head office, -1 all branches,
    // another number that branch. Each returns false, as callers ignore it.
    bool DayBookRptAsOnDate(BookGrid& grid, const QDate& from, const QDate& to, int brnchCd);
    // The same with a line holding the narration after each posting (after
    // the last row of a journal of several rows).
    bool DayBookRptAsOnDateWithNarr(BookGrid& grid, const QDate& from, const QDate& to, int brnchCd);
    // The postings whose first narration line, in parentheses, holds
    // `narration` in any letter case; limited to the postings debiting or
    // crediting srhAcCode when it is not blank, after which srhAcCode is emptied.
    bool DayBookRptNarration(BookGrid& grid, const QDate& from, const QDate& to, int brnchCd,
                             const QString& narration, QString& srhAcCode);
    // The sum of the amounts of journal trnNo's rows; 0 when it has none.
    static Decimal JrnlTotal(int trnNo);

    // The grid laid out for the day book: headings, widths, 10 columns, the heading and one empty row.
    static void InitDayBookCols(BookGrid& grid);

private:
    bool run(BookGrid& grid, const QDate& from, const QDate& to, int brnchCd, bool withNarration);
    void AddDayBookLine(BookGrid& grid, const QDate& date, const QString& bill, const QString& particulars,
                        const Decimal* debit, const Decimal* credit, qint64 refNo);
};

}  // namespace kovra::books
