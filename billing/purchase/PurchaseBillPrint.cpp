/*
 * Lays a loaded purchase bill out as fixed-width text in one of two layouts and writes it to a
 * reports file. purchaseBillText copies a LoadedPurchaseBill into a PurchaseBillText.
 * writePurchaseBillText opens the layout's file, sets the report width and hands a Lines writer to
 * writeBill or writePreprint. writePurchaseBill chains the load and the write. The letterhead
 * layout prints captions and company details; the preprint layout places only values, using
 * Lines::tabbed to reach the stationery's right-hand column.
 */
#include "PurchaseBillPrint.h"
#include "PrintAmount.h"

#include "AmountInWords.h"
#include "LoginState.h"
#include "PurchaseBill.h"
#include "TextFormat.h"
#include "TextReport.h"

namespace kovra {

namespace {

// Every centred heading and dash line of the letterhead layout spans this width, and
// writePurchaseBillText puts it into RptWidth.
constexpr int Width = 79;
// The preprinted bill's right-hand column, counted from 1.
constexpr int TabColumn = 60;
// Words of the net total longer than this go on two lines.
constexpr int WordsOnOneLine = 44;

// Short names keep the layout lines readable: L fixes text to n columns left-aligned, R
// right-aligned, B gives n spaces, A formats an amount.
QString L(const QString& t, int n) { return FixWidth(t, n); }
QString R(const QString& t, int n) { return FixWidth(t, n, true); }
QString B(int n) { return QString(n, u' '); }
QString A(Decimal x) { return FormatAmount(x); }
QString dateText(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
QString oneDecimal(Decimal x) { return x.toString(1, Rounding::HalfUp); }
QString reverseFeed() { return QString(QChar(27)) + u'j' + QChar(255); }

// Lines written one after the other, with the print-position tab of the
// preprinted layout: the next text starts at column 60, or at column 60 of
// a new line when the line already reaches past it.
class Lines {
public:
    explicit Lines(TextReport& out) : out_(out) {}
    void line(const QString& text = {}) { out_.writeLine(text); }
    void empty(int n)
    {
        for (int i = 0; i < n; ++i)
            line();
    }
    void tabbed(const QString& left, const QString& right)
    {
        // position is the 1-based column just after left. A left of 20 characters gives 21 and 39
        // spaces, so right starts at column 60. A left of 65 gives 66, past the tab, so left
        // stands alone and right follows on a new line after 59 spaces.
        const int position = int(left.size()) + 1;
        if (position > TabColumn) {
            line(left);
            line(B(TabColumn - 1) + right);
        } else {
            line(left + B(TabColumn - position) + right);
        }
    }

private:
    TextReport& out_;
};

void writeBill(Lines& out, const PurchaseBillText& b)
{
    out.line(reverseFeed());
    out.line(CenterText(QStringLiteral("CASH / CREDIT BILL"), Width));
    out.line(PrnExpanded + CenterText(CmpName, 40) + PrnNormal);
    for (const QString& add : {CmpAdd1, CmpAdd2, CmpAdd3})
        out.line(CenterText(add, Width));
    out.line();
    out.line(QStringLiteral(" Bill No :  ") + L(b.billNo.trimmed(), 10) + R(QStringLiteral("Date : ") + dateText(b.date), 57));
    out.line(QStringLiteral(" M/s ") + b.supplier.trimmed());
    for (const QString& add : {b.add1, b.add2, b.city})
        out.line(B(5) + add.trimmed());
    out.line();
    out.line(R(QStringLiteral("SlNo"), 5) + u' ' + L(QStringLiteral("Particulars"), 28) + u' '
             + R(QStringLiteral("Rate/Per Kg."), 15) + u' ' + R(QStringLiteral("Qty"), 12) + u' ' + R(QStringLiteral("Gross"), 15));
    out.line(DashLine(Width));
    out.line();
    int n = 0;
    for (const auto& l : b.lines) {
        ++n;
        out.line(R(QString::number(n), 5) + u' ' + L(l.name.trimmed(), 28) + u' ' + PrintAmount(l.rate, 15) + u' '
                 + PrintAmount(l.qty, 12) + u' ' + PrintAmount(l.gross, 15));
    }
    // Blank lines pad the item block to six rows, so for up to six lines the totals land in the
    // same place; a seventh line pushes them down.
    out.empty(std::max(0, 6 - n));
    out.line();
    out.line(B(7) + R(QStringLiteral("TOTAL WEIGHT"), 29) + B(12) + PrintAmount(b.totalQty, 15));
    out.line(B(7) + R(QStringLiteral("TOTAL AMOUNT"), 29) + B(23) + PrintAmount(b.gross, 20));
    // An empty line stands in when there is no unloading charge (and, below, no down payment), so
    // the lines after keep their place.
    out.line(b.unloading > Decimal() ? B(7) + R(QStringLiteral("UNLOADING CHARGE"), 29) + B(23) + PrintAmount(b.unloading, 20)
                                     : QString());
    out.line(b.downPayment > Decimal() ? B(7) + R(QStringLiteral("DOWN PAYMENT"), 29) + B(23) + PrintAmount(b.downPayment, 20)
                                       : QString());
    out.line();
    out.line(DashLine(Width));
    out.line(B(7) + R(QStringLiteral("BALANCE AMOUNT"), 29) + B(20) + PrnExpanded + PrintAmount(b.netTotal, 8) + PrnNormal);
    out.line(DashLine(Width));
    out.line(R(QStringLiteral("For  ") + CmpName.trimmed(), 78));
    out.empty(10);
}

void writePreprint(Lines& out, const PurchaseBillText& b)
{
    out.line(reverseFeed());
    out.empty(4);
    // The number box sits alone at the tab column, the supplier shares the next line with the
    // date, and the site shares one with the vehicle number.
    out.tabbed(QString(), L(b.billNoBox.trimmed(), 10));
    out.tabbed(b.supplier.trimmed(), L(dateText(b.date), 10));
    out.line();
    out.tabbed(b.site.trimmed(), L(b.vehNo.trimmed(), 15));
    out.empty(3);
    // Added up from the printed lines rather than taken from b.totalQty, so the weight matches
    // what the form shows.
    Decimal totalQty;
    int n = 0;
    for (const auto& l : b.lines) {
        ++n;
        totalQty += l.qty;
        out.line(L(QString::number(n), 5) + u' ' + L(l.name.trimmed(), 28) + B(8) + PrintAmount(l.rate, 13)
                 + R(oneDecimal(l.qty), 8) + PrintAmount(l.gross, 12));
    }
    // Pads the item block to four rows so the charges below start at a fixed line.
    out.empty(std::max(0, 4 - n));
    out.line();
    out.line(b.unloading > Decimal()
                 ? B(6) + L(QStringLiteral("UNLOADING CHARGE"), 34) + R(QStringLiteral("- ") + A(b.unloading), 35)
                 : QString());
    out.line();
    out.line(b.downPayment > Decimal()
                 ? B(6) + L(QStringLiteral("DOWN PAYMENT"), 34) + R(QStringLiteral("- ") + A(b.downPayment), 35)
                 : QString());
    out.empty(2);
    out.line();
    out.line(B(6) + L(QStringLiteral("TOTAL WEIGHT"), 34) + u' ' + R(oneDecimal(totalQty), 22));
    out.empty(2);
    out.line(B(57) + PrnExpanded + PrintAmount(b.netTotal, 8) + PrnNormal);
    // Words longer than 44 characters break after the 45th with a hyphen, the rest going to the
    // next line: 60 characters print as 45 plus '-', then 15. Shorter words print with a blank
    // line after them, so both cases take two lines.
    if (b.netInWords.size() > WordsOnOneLine) {
        out.line(b.netInWords.left(WordsOnOneLine + 1) + u'-');
        out.line(b.netInWords.mid(WordsOnOneLine + 1));
    } else {
        out.line(b.netInWords);
        out.line();
    }
    out.empty(2);
    out.empty(13);
}

}  // namespace

PurchaseBillText purchaseBillText(const LoadedPurchaseBill& bill)
{
    PurchaseBillText t;
    // Both numbers take the loaded bill's own number. Lines stop at the first one with a blank
    // name, so any lines after a blank row are not printed.
    t.billNo = t.billNoBox = bill.billNo;
    t.supplier = bill.supplierName;
    t.site = bill.siteName;
    t.vehNo = bill.vehNo;
    t.add1 = bill.add1;
    t.add2 = bill.add2;
    t.city = bill.city;
    t.date = bill.date;
    for (const PurchaseBillLine& l : bill.lines) {
        if (l.name.trimmed().isEmpty())
            break;
        t.lines.push_back({l.name, l.rate, l.qty, l.gross});
    }
    t.totalQty = bill.totalQty;
    t.gross = bill.gross;
    t.unloading = bill.unloading;
    t.downPayment = bill.downPayment;
    t.netTotal = bill.netTotal;
    t.netInWords = AmountInWords(bill.netTotal);
    return t;
}

QString writePurchaseBillText(const PurchaseBillText& bill, PurchasePrint layout)
{
    // Each layout has its own file name; the width is set before any line is written.
    TextReport file(layout == PurchasePrint::Bill ? QStringLiteral("PrhBill.txt") : QStringLiteral("PrhBill1.txt"));
    RptWidth = Width;
    Lines out(file);
    if (layout == PurchasePrint::Bill)
        writeBill(out, bill);
    else
        writePreprint(out, bill);
    file.close();
    return RptFile;
}

QString writePurchaseBill(Connection& c, int refNo, PurchasePrint layout)
{
    const auto bill = LoadPurchaseBill(c, refNo);
    // A reference with no saved bill gives an empty path and writes no file; callers test for it
    // before opening the viewer.
    if (!bill)
        return {};
    return writePurchaseBillText(purchaseBillText(*bill), layout);
}

}  // namespace kovra
