#pragma once
// The ledgers of the party heads: sundry debtors (head "132") and sundry
// creditors (head "263"). A plainer form of the ledger: nine columns, every
// account of the head listed in name order whether or not it moved, running
// sums that start at the gross opening debit and credit (so "Total" shows
// both sides gross), no site.
//
// Grid columns: 0 date, 2 particulars, 4 debit, 6 credit, 8 the balance text
// ("Dr. 7,000.00" or "Cr. 300.00"); 1, 3, 5 and 7 are hidden and never
// written.
//
// Rows of one account, without narration: the name; "  To Opening Balance"
// (debit, balance above zero) or "  By Opening Balance" (credit, its
// magnitude); each posting "  To  " or "  By  " + the other account; then,
// when the account moved, "Total" and "  To/By Closing Balance". With
// narration: a blank row first, the opening on the debit side from zero up,
// a row of four blanks before each posting and its first narration line
// after it, and the blank row, "Total" and closing whenever the period has
// any posting at all.
//
// Everything is read in three queries whatever the number of accounts: the
// head's accounts, their openings, and the period's postings of the head.

#include "BookGrid.h"

#include <QDate>
#include <QString>

namespace kovra::books {

class SundryLedger {
public:
    enum Column { ColDate = 0, ColParticulars = 2, ColDebit = 4, ColCredit = 6, ColBalance = 8 };

    // acCode: one account, or empty for every account of the head; left
    // holding the last account listed. brnchCd 1 the head office, -1 every
    // branch, another number that branch. False when there is no account
    // (the grid then holds the heading and one empty row), true otherwise.
    bool LedgerWithoutNarr(BookGrid& grid, const QDate& from, const QDate& to, QString& acCode, int brnchCd);
    bool CrLedgerWithNarr(BookGrid& grid, const QDate& from, const QDate& to, QString& acCode, int brnchCd);

    const QString& head() const { return head_; }

protected:
    explicit SundryLedger(QString head) : head_(std::move(head)) {}

private:
    bool run(BookGrid& grid, const QDate& from, const QDate& to, QString& acCode, int brnchCd, bool withNarration);
    // Writes columns 0, 2, 4, 6 and 8 of the next line; an empty text leaves its cell blank.
    void AddLedgerRow(const QDate& date, const QString& particulars, const QString& debit, const QString& credit,
                      const QString& balance, BookGrid& grid);

    QString head_;
};

class SundryDebetorssLedger : public SundryLedger {
public:
    SundryDebetorssLedger() : SundryLedger(QStringLiteral("132")) {}
};

class SundryCreditorsLedger : public SundryLedger {
public:
    SundryCreditorsLedger() : SundryLedger(QStringLiteral("263")) {}
};

// The ledger's text print "RepLedger.txt" in the reports folder, 80 columns
// through TextReport: the account's name (row 2 with narration, row 1
// without) in expanded print, its opening row, then every later row; dated
// rows only when they carry one amount. Amounts are never cut. Throws
// PrintFileError.
void writeSundryLedgerPrint(const BookGrid& grid, const QString& title, bool withNarration);

}  // namespace kovra::books
