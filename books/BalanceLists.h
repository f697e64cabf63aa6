#pragma once
// The balance lists: per party or per employee the balance of its ledger,
// on its side, with a total.
//   DebitorsTotal  the accounts of heads 132 and 263 with a debit balance;
//   CredtorsTotal  the same accounts with a credit balance;
//   Wages          every employee's ledger ("Emp_Mst"), on either side.
// Each comes as on a date (the balance at the end of the day, openings
// included) or for a period (the period's net movement alone).
//
// Grid, seven columns: 0 "Sl No ", 2 " Particulars ", 4 "Credit ", 6
// "Debit"; 1, 3 and 5 hidden. A listed row has its serial, name and one
// amount; the as-on debtors and creditors lists put an empty row before
// "Total". A balance of exactly zero is never listed.
//
// The figures of every account come from one grouped balance query, never
// a query per party.

#include "BookGrid.h"
#include "Decimal.h"

#include <QDate>
#include <QString>

namespace kovra::books {

class BalanceList {
public:
    virtual ~BalanceList() = default;

    // The list as on `asOn`: balances at the end of that day. (rptToDate is
    // taken and not used.) False when there is no account to read.
    bool TrialBalAsOnDate(BookGrid& flxName, const QDate& asOn, const QDate& rptToDate, int brnchCd);
    // The period's movements from rptFromDate to rptToDate, without openings.
    bool TrialBalPeriodical(BookGrid& flxName, const QDate& rptFromDate, const QDate& rptToDate, int brnchCd);
    // Appends a row (the first of a run fills the empty data row) with the four texts.
    void WrtToFlex(const QString& wtSlno, const QString& wtParticulars, const QString& wtCredit,
                   const QString& wtDebit, BookGrid& flxNm);

    int colSlNo = 0, colParticulars = 2, colCredit = 4, colDebit = 6;
    int colSep1 = 1, colSep2 = 3, colSep3 = 5;

protected:
    enum class Sides { Debit, Credit, Both };
    BalanceList(Sides sides, bool employees) : sides_(sides), employees_(employees) {}

private:
    bool run(BookGrid& grid, const QDate& from, const QDate& to, int brnchCd, bool asOn);
    void InitColumns();

    Sides sides_;
    bool employees_;
};

class DebitorsTotal : public BalanceList {
public:
    DebitorsTotal() : BalanceList(Sides::Debit, false) {}
};

class CredtorsTotal : public BalanceList {
public:
    CredtorsTotal() : BalanceList(Sides::Credit, false) {}
};

class Wages : public BalanceList {
public:
    Wages() : BalanceList(Sides::Both, true) {}
};

}  // namespace kovra::books
