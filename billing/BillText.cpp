/*
 * Builds the text lines of dot-matrix bills: printer controls made from character codes, padding
 * to 1-based columns, the declaration block, tax-excluded rate and gross figures, and the
 * 58-column note. noteLines ties these together: tabTo sets where each total's label ends, and
 * PrintAmount places the figure in a 19-wide field after it. writeBillFile then stores any list of
 * such lines as a print file and points RptFile at it.
 */
#include "BillText.h"
#include "ExactFigure.h"
#include "PrintAmount.h"

#include "AmountInWords.h"
#include "SalesArithmetic.h"
#include "PrintFile.h"
#include "TextFormat.h"
#include "TextReport.h"

namespace kovra::billtext {

namespace {
// Each code becomes one QChar of that value, so 255 stays a single character that the print file
// writes as one byte.
QString bytes(std::initializer_list<int> codes)
{
    QString s;
    for (int c : codes)
        s += QChar(c);
    return s;
}
}  // namespace

QString escDc2() { return bytes({27, 18}); }
QString reverseFeed() { return bytes({27, 'j', 255}); }
QString condensedOn() { return bytes({15}); }
QString condensedOff() { return bytes({18}); }
QString doubleWidthOn() { return bytes({27, 'W', '1'}); }
QString doubleWidthOff() { return bytes({27, 'W', '0'}); }

// Pads only up to column - 1 characters. "ab" tabbed to 5 gets two blanks, so the next text lands
// in column 5; a line of 7 characters comes back unchanged.
QString& tabTo(QString& line, int column)
{
    if (line.size() < column - 1)
        line += QString(column - 1 - line.size(), u' ');
    return line;
}

// Each piece is appended after padding to its column: {{1, "No"}, {10, "X"}} gives "No", seven
// blanks, then "X".
QString at(std::initializer_list<std::pair<int, QString>> pieces)
{
    QString line;
    for (const auto& [column, text] : pieces)
        tabTo(line, column) += text;
    return line;
}

// RptFile is set only after commit returns, so a failed write leaves it pointing at the previous
// file.
QString writeBillFile(const QString& name, const QStringList& lines)
{
    const QString path = reportFilePath(name);
    PrintFileWriter out(path);
    for (const QString& l : lines)
        out.writeLine(l);
    out.commit();
    RptFile = path;
    return path;
}

QStringList declarationLines()
{
    QStringList out{QStringLiteral("E&D.E") + CenterText(QStringLiteral("DECLARATION"), 75)};
    for (const char* text : {" Certified that all the particulars shown in the tax invoice are true & correct",
                             "in all respects and the goods on which the tax charged and collected are int ac-",
                             "crdance with the provisions of KVAT Act 2003 and the rules made there under. It",
                             "is also certified that my/our registration under KVAT Act 2003 is not subject to",
                             "any suspension/cancellation and it is valid as on the date of this bill."})
        out << QString::fromLatin1(text);
    return out;
}

// Worked example with rate 112, tax 12.5 and quantity 2. The rate is 11200 / 112.5 = 99.555…,
// rounded to 99.56; the gross is 22400 / 112.5 = 199.111…, cut to 199.11. The gross comes from the
// exact quotient, not from the rounded rate.
std::pair<QString, QString> rateAndGrossWithoutTax(const QString& rate, const QString& taxPer, const QString& qty)
{
    const Decimal r = sales::cellValue(rate), base = Decimal(100) + sales::cellValue(taxPer);
    // The base is 100 plus the tax percent, so it is zero only at -100 percent; both figures are
    // then formatted zeros and no division takes place.
    if (base.isZero())
        return {FormatAmount(Decimal()), FormatAmount(Decimal())};
    // Each made once, to paise, from the exact rate x 100 / (100 + tax): the
    // rate rounded; the gross cut, as the line's own value is cut, so that
    // the gross less the line's discount is its value on paper (rounded,
    // 100.00 at 14.5 % for 3 printed 262.01 beside a value of 262.00).
    return {FormatAmount(ExactFigure({r, Decimal(100)}, {base}, 2, Rounding::HalfUp)),
            FormatAmount(ExactFigure({r, Decimal(100), sales::cellValue(qty)}, {base}, 2, Rounding::TowardZero))};
}

QStringList noteLines(const Note& note)
{
    QStringList out{escDc2(), reverseFeed(), CenterText(note.title, 58), QString()};
    out << FixWidth(note.numberLabel, 15) + FixWidth(note.number, 4) + FixWidth(QStringLiteral("Date:"), 18, true)
               + FixWidth(note.date.toString(QStringLiteral("dd/MM/yyyy")), 13, true);
    out << QString();
    out << FixWidth(QStringLiteral("No"), 2) + u'|' + FixWidth(QStringLiteral("Particulars"), 23) + u'|'
               + FixWidth(QStringLiteral(" Qty"), 4) + u'|' + FixWidth(QStringLiteral("   Rate"), 8) + u'|'
               + FixWidth(QStringLiteral("Discount"), 8) + u'|' + FixWidth(QStringLiteral("   Total"), 8) + u'|';
    out << DashLine(58);
    Decimal lineDiscounts;
    for (const NoteRow& r : note.rows) {
        out << FixWidth(r.slNo, 2, true) + u'|' + FixWidth(r.name, 23) + u'|' + PrintAmount(r.qty, 4) + u'|'
                   + PrintAmount(r.rate, 8) + u'|' + PrintAmount(r.disAmt, 8) + u'|' + PrintAmount(r.total, 8)
                   + u'|';
        // Line discounts are summed from the cell texts, since a NoteRow holds only text.
        lineDiscounts += sales::cellValue(r.disAmt);
    }
    out << DashLine(58);
    // The label is taken by value, so tabTo pads this copy to `column`, and the amount follows in
    // a 19-character field.
    const auto labelled = [](QString label, int column, Decimal amount) {
        return tabTo(label, column) + PrintAmount(amount, 19);
    };
    // A discount counts only when above zero: a negative one neither brings in the lines between
    // nor is printed below.
    bool between = note.discount > Decimal() || !note.roundOff.isZero();
    for (const auto& charge : note.charges)
        between = between || !charge.second.isZero();
    if (between) {
        out << labelled(QStringLiteral("Gross Total    : "), 40, note.gross);
        // Charges keep their given order, and zero ones are skipped.
        for (const auto& [caption, amount] : note.charges)
            if (!amount.isZero())
                out << labelled(caption, 40, amount);
        if (note.discount > Decimal())
            out << labelled(QStringLiteral("Discount       :"), 40, note.discount);
        if (!note.roundOff.isZero())
            out << labelled(QStringLiteral("Round Off      :"), 40, note.roundOff);
    }
    out << labelled(QStringLiteral("Net Total      :"), 40, note.net);
    // Unlike the totals above, this one starts at column 20 and adds the box discount to the
    // lines' discounts.
    out << labelled(QStringLiteral("Total Discount :"), 20, note.discount + lineDiscounts);
    out << condensedOn();
    QString words = QStringLiteral("Amount In Words :");
    // The words sit on the line between condensedOn and condensedOff, so condensed print covers
    // only this line.
    out << tabTo(words, 20) + AmountInWords(note.net);
    out << condensedOff();
    for (int i = 0; i < 13; ++i)
        out << QString();
    return out;
}

}  // namespace kovra::billtext
