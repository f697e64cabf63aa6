/*
 * Turns the sales screen's box and grid texts into the dot-matrix tax invoice lines and the
 * estimate note. textInvoiceLines builds the page from top to bottom: printer codes, the open
 * company's heading, the bill header, a ruled line table padded with filler rows, the charges down
 * to the grand total, the net in words and the declaration. Both builders read grid lines only
 * until the first one with an empty item code, so rows below such a gap never print. Amounts
 * arrive as texts and are parsed with cellValue before they are formatted.
 */
#include "SalesBillText.h"
#include "PrintAmount.h"

#include "AmountInWords.h"
#include "LoginState.h"
#include "SalesArithmetic.h"
#include "TextFormat.h"

namespace kovra::sales {

namespace {

// The width of the dash rules and of the line table: 68 columns of fields plus 11 bars.
constexpr int Width = 79;

// A box's text parsed to a figure, then printed right-aligned in `width` columns.
QString boxAmount(const QString& text, int width) { return PrintAmount(cellValue(text), width); }

// Text centred in `width` columns and cut to it first, so a name wider than
// its line keeps its first characters instead of pushing the line out.
QString centredCut(const QString& text, int width) { return CenterText(text.left(width), width); }

}  // namespace

// The series is trimmed first, so "A " still gives "FORM 8A". Any other series, including an empty
// one, gives a single space, so a blank centred line still prints.
QString invoiceFormLine(const QString& series)
{
    const QString s = series.trimmed();
    if (s == u"A")
        return QStringLiteral("FORM 8A");
    if (s == u"B")
        return QStringLiteral("FORM 8B");
    return QStringLiteral(" ");
}

QStringList textInvoiceLines(const TextInvoice& bill)
{
    using billtext::at;
    // Headings are centred in 80 columns, one more than the dash rules.
    const auto centred = [](const QString& t) { return centredCut(t, 80); };
    QStringList out{billtext::escDc2(), billtext::reverseFeed()};
    out << at({{1, QStringLiteral("TIN NO. ")}, {11, CmpTinNo}, {50, QStringLiteral("CST NO. ")}, {62, CmpCstNo.trimmed()}});
    out << centred(QStringLiteral("THE KERALA VALUE ADDED TAX RULES 2005"));
    out << centred(QStringLiteral("TAX INVOICE"));
    out << centred(invoiceFormLine(bill.series));
    out << centred(QStringLiteral("See rule 58[10]"));
    // The name is cut to 40 characters and printed between the double-width codes, while the
    // address lines are cut to 80.
    out << billtext::doubleWidthOn() + centredCut(CmpName, 40) + billtext::doubleWidthOff();
    out << centred(CmpAdd1) << centred(CmpAdd2) << centred(CmpAdd3);
    out << centred(QStringLiteral("CASH / CREDIT"));
    out << at({{1, QStringLiteral("Purch.Order")}, {15, QStringLiteral("Deli.Note")}, {30, QStringLiteral("Desp.Doc")},
               {45, QStringLiteral("Terms")}, {55, QStringLiteral("Invoice No.")}, {71, bill.billNo.trimmed()}});
    out << at({{1, QStringLiteral("& Date")}, {15, QStringLiteral("& Date")}, {45, QStringLiteral("Deli.")},
               {55, QStringLiteral("Invoice Date")}, {71, bill.billDate}});
    out << at({{1, QStringLiteral("To")}, {5, bill.clientName.trimmed()}});
    out << at({{5, bill.place.trimmed()}});
    out << at({{5, bill.clientAdd2.trimmed()}});
    // The TIN is fitted to 20 columns after its caption.
    out << QStringLiteral("TIN :") + FixWidth(bill.tin, 20);
    out << DashLine(Width);

    struct Field {
        int width;
        bool right;
    };
    // One entry per column of the line table, in the order of the cells passed to row. For
    // example, 2+14+3+7+3+6+8+3+8+6+8 = 68 columns, and the 11 bars bring the row to 79.
    static constexpr Field fields[] = {{2, true}, {14, false}, {3, true}, {7, true}, {3, true}, {6, true},
                                       {8, true}, {3, true},   {8, true}, {6, true}, {8, true}};
    // With heads set, every cell goes through FixWidth, right-aligned columns included, so the
    // heading row is laid out like text.
    const auto row = [](const QStringList& cells, bool heads) {
        QString s;
        for (int i = 0; i < cells.size(); ++i)
            // Figures (right-aligned) are never cut.
            s += (fields[i].right && !heads ? PrintAmount(cells[i], fields[i].width)
                                            : FixWidth(cells[i], fields[i].width)) + u'|';
        return s;
    };
    out << row({QStringLiteral("No"), QStringLiteral("Particulars"), QStringLiteral("Tax%"), QStringLiteral("Qty"),
                QStringLiteral("Bag"), QStringLiteral("Rate"), QStringLiteral("Gross Amt"), QStringLiteral("Dis "),
                QStringLiteral("Net Amt"), QStringLiteral("Tax Amt"), QStringLiteral("Total")},
               true);
    out << DashLine(Width);
    int n = 0;
    Decimal bags;
    // n counts the printed lines so the filler loop knows how many rows are left to fill.
    for (const TextBillLine& l : bill.lines) {
        if (l.itemCode.trimmed().isEmpty())
            break;
        // The rate and gross columns print the figures without tax, worked from the cell texts of
        // rate, tax percent and quantity. The net, tax and total columns print the grid's texts as
        // they stand.
        const auto [rateOrg, gross] = billtext::rateAndGrossWithoutTax(l.rate, l.taxPer, l.qty);
        const Decimal bag = cellValue(l.bag);
        // The bag cells are summed for the "Tot.Bag" figure under the table.
        bags += bag;
        out << row({l.slNo, l.name, l.taxPer, l.qty, bag.toString(), rateOrg, gross, l.disAmt, l.gross, l.taxAmt, l.total},
                   false);
        ++n;
    }
    // Filler rows carry the column bars down to the foot of the form; a bill
    // of 16 lines or more fills the form itself.
    static constexpr int fillerWidths[] = {3, 15, 4, 8, 4, 7, 9, 4, 9, 7, 9};
    // With 10 lines, 6 filler rows follow. Each filler width is its field's width plus one, so
    // each bar lands under that column's bar in the table.
    for (int i = n; i < 16; ++i) {
        QString s;
        for (int w : fillerWidths)
            s += FixWidth(QStringLiteral("|"), w, true);
        out << s;
    }
    out << DashLine(Width);
    out << at({{1, QStringLiteral("Gross Total ")}, {22, QStringLiteral("Tot.Bag")}, {30, FixWidth(bags.toString(), 4, true)},
               {70, boxAmount(bill.gross, 10)}});
    // Every figure between the gross and the grand total, so the column adds up on paper.
    const std::pair<const char*, const QString*> charges[] = {{"VAT Amount  :    ", &bill.taxAmount},
                                                              {"Cess        :", &bill.cess},
                                                              {"Discount    :", &bill.discount},
                                                              {"Coolie      :", &bill.coolie},
                                                              {"Freight     :", &bill.freight},
                                                              {"Round Off   :", &bill.roundOff}};
    // Each charge is printed at column 70 in 10 columns, in the same place as the gross total
    // above it.
    for (const auto& [caption, amount] : charges)
        out << at({{1, QString::fromLatin1(caption)}, {70, boxAmount(*amount, 10)}});
    // The grand total starts at column 60 and is printed between the double-width codes.
    out << at({{1, QStringLiteral("GRAND TOTAL :")},
               {60, billtext::doubleWidthOn() + boxAmount(bill.netTotal, 10) + billtext::doubleWidthOff()}});
    out << DashLine(Width);
    // The words are worked from the net total box's figure, and condensed print is switched off
    // after them.
    out << at({{1, billtext::condensedOn() + QStringLiteral("Amount In Words :")},
               {40, AmountInWords(cellValue(bill.netTotal)) + billtext::condensedOff()}});
    out << QString();
    out << billtext::declarationLines();
    out << QString();
    out << QStringLiteral("I/We Here by certify that Food/Foods mentioned in this Invoice is /are warranted");
    out << QStringLiteral("to be ofnature and quantity which it/these, purport/purports to be.");
    out << QString();
    out << at({{40, QStringLiteral("For  ")}, {50, CmpName}});
    out << QString();
    out << at({{1, QStringLiteral("Have a nice day...")}, {50, QStringLiteral("Proprietor ")}});
    // Seventeen blank lines end the page after the signature line.
    for (int i = 0; i < 17; ++i)
        out << QString();
    return out;
}

// The note is built like the invoice table: only the grid lines before the first one without an
// item code are copied. Charges left at their default are parsed from empty texts.
billtext::Note estimateNote(const QString& billNo, const QDate& billDate, const std::vector<TextBillLine>& lines,
                            const QString& total, const QString& discount, const QString& netTotal,
                            const EstimateCharges& charges)
{
    billtext::Note note;
    note.title = QStringLiteral("ESTIMATE");
    note.numberLabel = QStringLiteral("Estimate No:");
    note.number = billNo;
    note.date = billDate;
    for (const TextBillLine& l : lines) {
        if (l.itemCode.trimmed().isEmpty())
            break;
        note.rows.push_back({l.slNo, l.name, l.qty, l.rate, l.disAmt, l.total});
    }
    note.gross = cellValue(total);
    note.discount = cellValue(discount);
    note.net = cellValue(netTotal);
    // Cess, coolie and freight are listed in this order, and the round-off is kept in its own
    // field.
    note.charges = {{QStringLiteral("Cess           :"), cellValue(charges.cess)},
                    {QStringLiteral("Coolie         :"), cellValue(charges.coolie)},
                    {QStringLiteral("Freight        :"), cellValue(charges.freight)}};
    note.roundOff = cellValue(charges.roundOff);
    return note;
}

}  // namespace kovra::sales
