#pragma once
// Pieces of the fixed-width text bills for dot-matrix printers that more
// than one bill shares: the printer control lines, the move to a column, and
// the short note of a bill's lines with its discount and net totals (a sales
// estimate, a damage note). Lines carry ESC/P bytes as single characters;
// PrintFileWriter writes them one byte each.

#include "Decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace kovra::billtext {

// ESC DC2 and ESC "j" 255: the first two lines of every text bill.
QString escDc2();
QString reverseFeed();
// SI and DC2: condensed print on and off, each a line of its own around the amount in words.
QString condensedOn();
QString condensedOff();
// ESC "W" 1 and ESC "W" 0: double width on and off.
QString doubleWidthOn();
QString doubleWidthOff();

// The line padded with blanks so the next text starts at `column` (the first
// column is 1). A line already at or past it is left as it is.
QString& tabTo(QString& line, int column);
// A line of pieces, each starting at its column (a piece whose column the
// line has passed follows on at once).
QString at(std::initializer_list<std::pair<int, QString>> pieces);

// Writes the lines as the print file `name` of the reports folder (replacing
// an older one), sets RptFile to it and returns its path. Throws PrintFileError.
QString writeBillFile(const QString& name, const QStringList& lines);

// The "E&D.E" line with the centred "DECLARATION" and the five lines of the
// dealer's declaration of the text tax invoices.
QStringList declarationLines();

// A line's rate without tax (rounded to paise) and quantity x that rate (cut
// to paise, as the line's value is), grouped, from the cells' texts (rate
// with tax, tax percent, quantity).
std::pair<QString, QString> rateAndGrossWithoutTax(const QString& rate, const QString& taxPer, const QString& qty);

// One line of a note as the grid shows it (cell texts).
struct NoteRow {
    QString slNo, name, qty, rate, disAmt, total;
};
struct Note {
    QString title;        // "Damage", "ESTIMATE"
    QString numberLabel;  // "Damage No:", "Estimate No:"
    QString number;
    QDate date;
    std::vector<NoteRow> rows;
    Decimal gross, discount, net;  // the boxes at their full value
    // What enters the net besides the gross and the discount, each with its
    // caption ("Tax            :"): added to the gross, then the discount
    // taken off and the round-off added.
    std::vector<std::pair<QString, Decimal>> charges;
    Decimal roundOff;
};
// The 58-column note: title, number and date, the lines (serial 2,
// particulars 23, quantity 4, rate, discount and total 8); when anything
// stands between the gross and the net (a discount, a charge, a round-off)
// the gross, each of those that is not zero (the discount and the round-off
// last), so the figures above the net add up to it on paper; the net, the
// total discount (the box plus the lines' discounts), the amount in words
// between SI and DC2, and thirteen empty lines.
QStringList noteLines(const Note& note);

}  // namespace kovra::billtext
