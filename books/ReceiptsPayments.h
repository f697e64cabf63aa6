#pragma once
// The receipts and payments account of a period: the cash in hand at the
// start among the receipts, what every other head gave ("Credit ") and took
// ("Debit"), the cash in hand at the end among the payments; a "Difference
// in Opening" line on the shorter side and a "Total" line.
//
// Two forms: detailed (every head's period debits and credits) and summary
// (every head's net movement, with the opening and closing balances of the
// bank heads, codes beginning "138").
//
// Grid, nine columns: 0 serial, 2 particulars, 4 "Credit " (receipts),
// 6 "Debit" (payments), 8 the head's code (hidden; the cash code on the cash
// lines, empty on the difference and total lines); 1, 3, 5 hidden spacers,
// 7 unused. The screen's outputs and its drill into the ledger read these
// columns back.
//
// Every figure comes from one grouped balance query for all ledgers (two
// when a site is chosen: openings and movements of that site, closings of
// every site); never a query per head. The closing cash, difference and
// total lines are written whatever the lists of heads hold.

#include "BookGrid.h"

#include <QDate>
#include <QString>

namespace kovra::books {

class Trial {
public:
    // brnchCd 1 the head office, -1 all branches, another number that
    // branch. siteSel above 0: the detailed form's opening cash and head
    // lines count only that site's postings; the summary's openings follow it.
    bool TrialBalPeriodical(BookGrid& flxName, const QDate& rptFromDate, const QDate& rptToDate, int brnchCd,
                            int siteSel);
    bool TrialBalSummary(BookGrid& flxName, const QDate& rptFromDate, const QDate& rptToDate, int brnchCd,
                         int siteSel);
    // Writes one line; the first of a run goes into the empty data row the
    // layout left.
    void WrtToFlex(const QString& wtSlno, const QString& wtPartiCulars, const QString& wtCredit,
                   const QString& wtDebit, BookGrid& flxNm, const QString& wtAcCode, const QString& wtClBal = {});

    // Column numbers, set by InitCols.
    int colSlNo = 0, colParticulars = 2, colCredit = 4, colDebit = 6, colClBal = 7, colAcCode = 8;
    int colSpace1 = 1, colSpace2 = 3, colSpace3 = 5;

private:
    void InitCols();
    void prepare(BookGrid& grid);
    // A line with typed amounts (null: the cell stays empty).
    void line(BookGrid& grid, const QString& particulars, const Decimal* credit, const Decimal* debit,
              const QString& code, bool numbered = true);
    // A balance as receipt (debit balance, above 0) or payment (0 and below).
    void receiptOrPayment(BookGrid& grid, const QString& particulars, const Decimal& balance, const QString& code);
    // A balance as payment (above 0) or receipt (0 and below).
    void paymentOrReceipt(BookGrid& grid, const QString& particulars, const Decimal& balance, const QString& code);
    void closingLines(BookGrid& grid);

    int serial_ = 0;
    Decimal creditTotal_, debitTotal_;
};

}  // namespace kovra::books
