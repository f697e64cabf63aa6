/*
 * Turns a DamagePrint into printer lines for two print-outs. damageNoteLines fills a
 * billtext::Note and lets billtext::noteLines lay it out, while damageInvoiceLines places every
 * field itself with at, FixWidth, CenterText and PrintAmount. CreateDamage and CreateBill only
 * pass those lines to billtext::writeBillFile under DamageNoteFile or DamageInvoiceFile. The
 * invoice grid breaks its page after every 25 rows and is padded with empty bordered rows before
 * the totals.
 */
#include "DamageText.h"
#include "PrintAmount.h"

#include "AmountInWords.h"
#include "LoginState.h"
#include "PrintFile.h"
#include "SalesArithmetic.h"
#include "TextFormat.h"
#include "TextReport.h"

namespace kovra {

namespace {

using billtext::tabTo;

// Rows per invoice page. page starts at 1 and rises after each row, so the 25th row lifts it to
// 26. A border, 15 blank lines and a new border then follow, and page restarts at 1.
constexpr int LinesPerPage = 25;

using billtext::at;

// The rate without tax and quantity x that rate, rounded to paise and grouped.
std::pair<QString, QString> rateAndGross(const DamagePrintRow& r)
{
    return billtext::rateAndGrossWithoutTax(r.rate, r.taxPer, r.qty);
}


}  // namespace

QStringList damageNoteLines(const DamagePrint& p)
{
    billtext::Note note;
    note.title = QStringLiteral("Damage");
    note.numberLabel = QStringLiteral("Damage No:");
    note.number = p.number;
    note.date = p.date;
    for (const DamagePrintRow& r : p.rows)
        note.rows.push_back({r.slNo, r.name, r.qty, r.rate, r.disAmt, r.total});
    note.gross = p.gross;
    note.discount = p.discount;
    note.net = p.netTotal;
    // Tax comes first, then cess; the labels are padded so their colons line up.
    note.charges = {{QStringLiteral("Tax            :"), p.taxAmt}, {QStringLiteral("Cess           :"), p.cess}};
    note.roundOff = p.roundOff;
    return billtext::noteLines(note);
}

QStringList damageInvoiceLines(const DamagePrint& p)
{
    QStringList out{billtext::escDc2(), billtext::reverseFeed()};
    out << at({{1, QStringLiteral("Tin No. ")}, {11, CmpTinNo}, {50, QStringLiteral("Phone :")}, {62, CmpPh1}});
    out << at({{1, QStringLiteral("Cst No. ")}, {11, CmpCstNo.trimmed()}});
    for (const char* heading : {"THE KERALA VALUE ADDED TAX RULES 2005", "TAX INVOICE", "FORM 8B", "See rule 58[10]"})
        out << CenterText(QString::fromLatin1(heading), 80);
    out << QString();
    // Forty double-width characters span the same 80 columns as the centred lines around it.
    out << billtext::doubleWidthOn() + CenterText(CmpName, 40) + billtext::doubleWidthOff();
    for (const QString& address : {CmpAdd1, CmpAdd2, CmpAdd3})
        out << CenterText(address, 80);
    out << QString();
    out << at({{1, QStringLiteral("Purch.Order")}, {15, QStringLiteral("Deli.Note")}, {30, QStringLiteral("Desp.Doc")},
               {45, QStringLiteral("Terms")}, {55, QStringLiteral("Invoice No.")}, {71, p.number.trimmed()}});
    out << at({{1, QStringLiteral("& Date")}, {15, QStringLiteral("& Date")}, {30, QString()},
               {45, QStringLiteral("Deli.")}, {55, QStringLiteral("Invoice Date")}, {71, p.dateBox}});
    out << QString();
    out << at({{1, QStringLiteral("To")}, {5, p.clientName.trimmed()}});
    out << at({{5, p.place.trimmed()}});
    out << DashLine(79);
    QString heads;
    // Each heading is padded or cut to the width of its column in the rows below and closed by a
    // bar, so headings and cells line up: 68 characters and 11 bars, 79 in all.
    const std::pair<const char*, int> headings[] = {{"No", 2},   {"Particulars", 22}, {"Tax%", 4},    {"Qty", 4},
                                                    {"Un", 2},   {"Rate", 6},         {"Gross Amt", 6}, {"Dis ", 6},
                                                    {"Net Amt", 6}, {"Tax Amt", 4},   {"Total", 6}};
    for (const auto& [text, width] : headings)
        heads += FixWidth(QString::fromLatin1(text), width) + u'|';
    out << heads;
    out << DashLine(78);

    int page = 1;
    Decimal lineDiscounts;
    for (const DamagePrintRow& r : p.rows) {
        // Rate and Gross Amt are the figures without tax, the Net Amt column prints the grid's
        // gross cell, and the Un column is always blank.
        const auto [rate, gross] = rateAndGross(r);
        out << FixWidth(r.slNo, 2, true) + u'|' + FixWidth(r.name, 22) + u'|' + PrintAmount(r.taxPer, 4) + u'|'
                   + PrintAmount(r.qty, 4) + u'|' + QStringLiteral("  |") + PrintAmount(rate, 6) + u'|'
                   + PrintAmount(gross, 6) + u'|' + PrintAmount(r.disAmt, 6) + u'|' + PrintAmount(r.gross, 6)
                   + u'|' + PrintAmount(r.taxAmt, 4) + u'|' + PrintAmount(r.total, 6) + u'|';
        // Summed for the Total Discount line, which adds the bill's own discount to it.
        lineDiscounts += sales::cellValue(r.disAmt);
        if (++page > LinesPerPage) {
            out << DashLine(79);
            for (int i = 0; i < 15; ++i)
                out << QString();
            out << DashLine(79);
            page = 1;
        }
    }
    // fillers is the distance of 37 + page from 60: three rows on one page leave page at 4 and n
    // at 41, which gives 19 filler rows.
    const int n = 37 + page;
    const int fillers = n < 60 ? 60 - n : n - 60;
    // A filler has a bar wherever a data row has one, so the grid's columns run down to the
    // totals.
    const QString filler = QStringLiteral("  |") + QString(22, u' ') + QStringLiteral("|    |    |  |")
                           + QStringLiteral("      |").repeated(4) + QStringLiteral("    |      |");
    for (int i = 0; i < fillers; ++i)
        out << filler;
    out << DashLine(78);
    const std::pair<const char*, Decimal> totals[] = {{"Gross Total ", p.gross},  {"KVAT ", p.taxAmt},
                                                      {"Cess @1% ", p.cess},      {"Discount  ", p.discount},
                                                      {"Round Off  ", p.roundOff}, {"GRAND TOTAL ", p.netTotal}};
    for (const auto& [label, amount] : totals)
        out << at({{1, QString::fromLatin1(label)}, {70, PrintAmount(amount, 8)}});
    out << DashLine(78);
    out << at({{1, QStringLiteral("Total Discount  ")}, {40, PrintAmount(p.discount + lineDiscounts, 8)}});
    out << billtext::condensedOn();
    out << at({{1, QStringLiteral("Amount In Words :")}, {20, AmountInWords(p.netTotal)}});
    out << billtext::condensedOff();
    out << QString();
    out << billtext::declarationLines();
    out << QString();
    out << at({{40, QStringLiteral("For  ")}, {50, CmpName}});
    out << QString();
    out << at({{1, QStringLiteral("Customer's Signature")}, {50, QStringLiteral("Authorised Signatury")}});
    for (int i = 0; i < 12; ++i)
        out << QString();
    return out;
}

QString CreateDamage(const DamagePrint& p)
{
    return billtext::writeBillFile(QString::fromLatin1(DamageNoteFile), damageNoteLines(p));
}

QString CreateBill(const DamagePrint& p)
{
    return billtext::writeBillFile(QString::fromLatin1(DamageInvoiceFile), damageInvoiceLines(p));
}

}  // namespace kovra
