#pragma once
// The two-amount text print of the balance statements: the trial balance,
// the debtor, creditor and wages balance lists, and the receipts and
// payments account print their grids through it.
//
// An 80-character print through TextReport's pages (company, "Page No: n",
// title, column heads, rule), preceded by the printer's control line
// (27, "j", 255) outside the page count. Every line is
//   "|" serial (3, right-aligned) + 7 blanks "|" particulars (37)
//   "|" first amount (13) "|" second amount (15) "|"
// An account line (one with a serial) prints one amount: its first cell's
// value (FormatAmount, grouped) in the first column when that cell is not
// empty, otherwise its second cell's value in the second column; with both
// cells empty it is not printed. A closing line (no serial: a difference or
// a total) with an amount prints a blank ruled line and then itself, its
// cells as they stand; with both cells empty it is not printed.
// Amounts are never cut (PrintAmount: without commas when too long, whole
// when still too long); a serial longer than 3 takes the blanks after it.
//
// A caller hands its own cells and column heads:
//   TwoAmountHeads heads{QStringLiteral("       Credit|"), 9, QStringLiteral("Debit|")};
//   writeTwoAmountPrint(QStringLiteral("RptDrTotal.txt"), caption, heads,
//                       twoAmountLines(grid, 0, 2, 4, 6));
//   FrmViewReport::open();   // in the screen

#include "BookGrid.h"

#include <QList>
#include <QString>

namespace kovra::books {

// One grid row as the print reads it; texts as the grid shows them.
struct TwoAmountLine {
    QString serial;       // empty on the closing rows
    QString particulars;
    QString first;        // the amount cell printed in the first amount column
    QString second;       // ... and the one in the second
};

// The column heads: `first` and `second` are each laid in 15 characters with
// `blanks` blanks between them, so that a head ending in "|" stands on the
// line's bar ("        Debit|" with 8 blanks before "Credit|").
struct TwoAmountHeads {
    QString first;
    int blanks = 8;
    QString second;
};

// Grid rows 1 to the last, cells trimmed.
QList<TwoAmountLine> twoAmountLines(const BookGrid& grid, int serialCol, int particularsCol, int firstCol,
                                    int secondCol);

// "|SlN       |Particulars ...|" + the two heads.
QString twoAmountColHead(const TwoAmountHeads& heads);

// One printed line of the layout above (the parts as given, amounts never cut).
QString twoAmountRow(const QString& serial, const QString& particulars, const QString& first, const QString& second);

// Which amounts an account line prints.
enum class AccountAmounts {
    One,   // the first when it has one, else the second (the balance lists)
    Both,  // each that it has (the receipts and payments account's detailed lines)
};

// Writes `fileName` in the reports folder (replacing it) under `title` and
// sets RptFile to it. Throws PrintFileError.
void writeTwoAmountPrint(const QString& fileName, const QString& title, const TwoAmountHeads& heads,
                         const QList<TwoAmountLine>& lines, AccountAmounts amounts = AccountAmounts::One);

}  // namespace kovra::books
