#pragma once
// Amounts in fixed-width prints (books, registers, bills): right-aligned in
// their field and never cut.
// An amount whose grouped text is too long for the field is printed without
// its digit-group commas; one that is still too long is printed whole, wider
// than its field, so no print loses a digit.

#include "Decimal.h"

#include <QString>

namespace kovra {

// FormatAmount's characters without a string: a register prints five
// figures a line over a hundred thousand lines, and the string work of
// FormatAmount cost more than the rest of the line.
struct AmountChars {
    char16_t chars[32];
    int size = 0;
    QStringView view() const { return QStringView(chars, size); }
};
AmountChars FormatAmountChars(Decimal amount, bool plain = false);

// `amountText` as a grid shows it ("1,23,456.00", "700.00 Dr.", "" for none).
QString PrintAmount(const QString& amountText, int width);
QString PrintAmount(Decimal amount, int width);

// The same for a report whose figure columns stand side by side with nothing
// between them: a field's first character is its gap, so a figure never runs
// into what stands before it. One whose grouped text leaves no blank goes
// without its commas; one that still leaves none is printed whole after one
// blank, wider than its field ("0.05" beside "1234567.89" reads as two figures).
QString PrintFigure(const QString& amountText, int width);
QString PrintFigure(Decimal amount, int width);
// `line += PrintFigure(amount, width)` without the strings between: a year's
// register appends five figures to each of a hundred thousand lines.
void AppendFigure(QString& line, Decimal amount, int width);

// A column of figures and its total as a reader adds them up: each figure is
// taken as its line prints it (cut to paise as FormatAmount shows an amount,
// to the places FormatQuantity shows of a quantity), and the total adds
// exactly those, so a figure worked out to four places (a hundredth of a
// tax) never puts the total a paisa or more off the column.
class PrintedColumn {
public:
    explicit PrintedColumn(int places = 2) : places_(places) {}
    // The figure as its line prints it, added to the total.
    Decimal add(Decimal figure)
    {
        const Decimal shown = figure.cut(places_);
        total_ += shown;
        return shown;
    }
    Decimal total() const { return total_; }

private:
    int places_;
    Decimal total_;
};

}  // namespace kovra
