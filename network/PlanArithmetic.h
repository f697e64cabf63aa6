#pragma once
// The arithmetic of a plan: the six-level commission split of its total
// commission, and the amounts of its item lines. Exact decimals throughout;
// every "cut to two decimals" drops digits, never rounds.

#include "Decimal.h"

#include <QString>
#include <array>

namespace kovra {

// Windows colour values of the balance box.
constexpr int BalanceGreen = 65280, BalanceRed = 255, BalanceYellow = 65535;

enum class CommissionFocus { None, TotDivAmt, PrdCompany, DstCompany, Price };

// The commission boxes of a plan, read and rewritten as the calculation goes.
struct Commission {
    // What was typed.
    QString total, production, distribution, price;
    std::array<QString, 6> amounts, rates;
    // The rate boxes are read-only: a positive rate stays as it is and
    // never turns into an amount.
    bool ratesLocked = true;

    // What the calculation gives.
    QString balance;        // the total less the six amounts, a plain number
    QString totalCompany;   // both shares plus that balance, a plain number
    int balanceColour = 0;  // green above 0, red below, yellow at 0
    CommissionFocus focus = CommissionFocus::None;
};

// Fills the rates of the levels that have an amount (amount x 100 / total,
// cut to two decimals, with digit grouping), the balance and the company
// total. Refused (false, with the box to focus and nothing changed) when the
// total, a share is not above 0 or the price is below the total and both
// shares; false too when the six amounts exceed the total.
bool CalcCommission(Commission& c);

// A level's rate: amount x 100 / total, cut to two decimals (0 for a total of 0).
Decimal LevelRate(Decimal amount, Decimal total);

// The amounts of an item line with rate p (tax included), quantity q,
// discount amount d and tax percentage t: the gross p x q x 100 / (100 + t) - d,
// the tax on it and the net p x q - d x (100 + t) / 100, each computed from
// p, q, d and t with one final division and cut to two decimals.
struct LineAmounts {
    Decimal gross, tax, net;
};
LineAmounts KitLineAmounts(Decimal rate, Decimal qty, Decimal discount, Decimal taxPercent);

}  // namespace kovra
