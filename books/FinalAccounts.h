#pragma once
// The final accounts: the trading account, the profit and loss account and
// the balance sheet (as on a date, or the movements of a period), each a
// two-sided statement in a four-column grid.
//
// Grid: column 0 the left side's names, 1 their amounts, 2 the right side's
// names, 3 their amounts; row 0 the heading ("Expense "/"Income" or
// "LIABILITIES"/"ASSESTS"), statement lines from row 1. Each side grows
// downwards on its own; a line written across both sides (a gross or net
// line, a stock line, a balancing line, the totals) stands below the longer
// side, and the grid ends with one empty row after the totals line. Amounts
// are absolute: the side gives their sense.
//
// Heads by the first character of their code: 1 assets, 2 liabilities,
// 3 trading income (head 340 is the indirect income of profit and loss),
// 4 indirect expenses, 5 trading expenses. Stock comes from "Cls_Stk" by
// class and exact date. Every balance of a statement comes from one grouped
// balance query for all ledgers, always for the head office (branch 1).

#include "BookGrid.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace kovra::books {

// What the four writers and the stock lookups share.
class FinalStatement {
public:
    // Column numbers, set by InitCols.
    int colLeftName = 0, colLeftAmount = 1, colRightName = 2, colRightAmount = 3;

    // The stock of class `clCode` recorded for exactly `toDate` (0 when none).
    static Decimal GetCLStr(int clCode, const QDate& toDate);
    // The stock brought into a period: recorded for the day before `frmDate`.
    static Decimal GetOpStr(int clCode, const QDate& frmDate);

protected:
    using Amount = std::optional<Decimal>;
    // Logs the activity, lays the grid out and starts both sides at row 1.
    void prepare(BookGrid& grid, bool balanceSheet, const QString& action, const QDate& from,
                 const std::optional<QDate>& to);
    void InitCols();
    void WrtLeft(const QString& name, const Amount& amount);
    void WrtRight(const QString& name, const Amount& amount);
    void WrtBoth(const QString& text0, const Amount& amount1, const QString& text2, const Amount& amount3);
    // Whether a line written by WrtBoth is marked green.
    virtual bool marked(const QString& text0, const QString& text2) const
    {
        Q_UNUSED(text0);
        Q_UNUSED(text2);
        return false;
    }
    // Writes the lines into the grid, which ends one empty row after the last.
    void finish(BookGrid& grid);

    int LeftRow = 1, RightRow = 1;

private:
    struct Line {
        QString leftName, rightName;
        Amount leftAmount, rightAmount;
        bool green = false;
    };
    Line& line(int row);
    std::vector<Line> lines_;  // lines_[0] is grid row 1
};

class Trading : public FinalStatement {
public:
    bool TradingAccount(BookGrid& flxName, const QDate& rptFromDate, const QDate& rptToDate, int brnchCd);

protected:
    bool marked(const QString& text0, const QString& text2) const override;
};

class ProfitLoss : public FinalStatement {
public:
    bool ProfitLossAccount(BookGrid& flxName, const QDate& rptFromDate, const QDate& rptToDate, int brnchCd);

protected:
    bool marked(const QString& text0, const QString& text2) const override;
};

class BalanceSheet : public FinalStatement {
public:
    // As on rptFromDate (rptToDate is not used).
    bool BalanceSheetAson(BookGrid& flxName, const QDate& rptFromDate, const QDate& rptToDate, int brnchCd);
    // The period's movements of every head, with the stock of every class.
    // (A member cannot share the class's name, hence "Periodical".)
    bool BalanceSheetPeriodical(BookGrid& flxName, const QDate& rptFromDate, const QDate& rptToDate, int brnchCd);

private:
    bool sheet(BookGrid& grid, const QDate& from, const QDate& to, bool asOn);
};

}  // namespace kovra::books
