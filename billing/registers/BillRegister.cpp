/*
 * Builds the bill register for sales or purchase bills between two dates and supplies its grid's
 * headings, widths and cell texts. It also flips a sales bill's status flag and reprints a listed
 * bill as letterhead text in PrhBill.txt. DisplaySales reads Sls_Trn or Prh_Trn into
 * BillRegisterRow values. A row's second and third amounts mean expense and commission for sales,
 * but unloading charge and down payment for purchases. cell and writeBillReprint read them by that
 * meaning through the list's kind. writeBillReprint takes a row index into a list already built,
 * then fetches that bill's client address, item lines and charges by its reference.
 */
#include "BillRegister.h"
#include "PrintAmount.h"

#include "AmountInWords.h"
#include "Database.h"
#include "DataAccess.h"
#include "LoginState.h"
#include "LongRead.h"
#include "SalesBill.h"
#include "TextFormat.h"
#include "TextReport.h"

#include <QSqlQuery>

namespace kovra {

namespace {

bool isSales(BillRegisterKind k) { return k == BillRegisterKind::Sales; }

Decimal money(const QVariant& v) { return Decimal::fromDb(v); }

QString dateText(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// A reprint line of the amounts block: caption, then the amount right-aligned.
QString amountLine(const char* caption, int captionWidth, Decimal amount, int amountWidth)
{
    // Sales reprint lines indent six spaces and left-align the caption; rightLine below indents
    // seven and right-aligns it, as the purchase layout does.
    return QStringLiteral("      ") + FixWidth(QString::fromLatin1(caption), captionWidth) +
           PrintAmount(amount, amountWidth);
}

// A purchase reprint line: caption right-aligned in 29, a gap, the amount.
QString rightLine(const char* caption, int gap, Decimal amount, int amountWidth)
{
    return QStringLiteral("       ") + FixWidth(QString::fromLatin1(caption), 29, true) + QString(gap, u' ') +
           PrintAmount(amount, amountWidth);
}

struct ItemLine {
    QString name;
    Decimal rate, qty, gross;
};

std::vector<ItemLine> itemLines(Connection& c, BillRegisterKind kind, int refNo)
{
    // Lines by the bill's reference: two bills of one number never share
    // lines, and the filler rows of a printed form (no item) are left out.
    QSqlQuery q = c.exec(isSales(kind) ? QStringLiteral("SELECT Ss_ItName, Ss_Rate, Ss_Qty, Ss_Gross FROM Sls_Sub "
                                                        "WHERE Ss_Refno = ? AND Ss_ItCd IS NOT NULL "
                                                        "ORDER BY Ss_SlNo, ss_index")
                                       : QStringLiteral("SELECT Prs_ItName, Prs_Rate, Prs_qty, Prs_Gross FROM Prh_Sub "
                                                        "WHERE Prs_Refno = ? ORDER BY Prs_SlNo"),
                         {refNo});
    std::vector<ItemLine> lines;
    while (q.next())
        lines.push_back({q.value(0).toString().trimmed(), money(q.value(1)), money(q.value(2)), money(q.value(3))});
    return lines;
}

}  // namespace

QStringList BillRegisterList::headings(BillRegisterKind kind)
{
    // Sales has 13 columns and purchases 11. The headings from column 8 on belong to columns of
    // width 0, except the sales Status column 12.
    if (isSales(kind))
        return {QStringLiteral("Sl No."),   QStringLiteral("Bill No"),   QStringLiteral("Client Name"),
                QStringLiteral("Date"),     QStringLiteral("GrossAmt"),  QStringLiteral("ExPense"),
                QStringLiteral("Commision"), QStringLiteral("NetAmt"),   QStringLiteral("a"),
                QStringLiteral("d"),        QStringLiteral("d"),         QStringLiteral("f"),
                QStringLiteral("Status")};
    return {QStringLiteral("Sl No."),        QStringLiteral("Bill No"),      QStringLiteral("Client Name"),
            QStringLiteral("Date"),          QStringLiteral("GrossAmt"),     QStringLiteral("Unloading Ch."),
            QStringLiteral("Down Payment"),  QStringLiteral("NetAmt"),       QString(),
            QString(),                       QString()};
}

QList<int> BillRegisterList::widths(BillRegisterKind kind)
{
    if (isSales(kind))
        return {750, 1500, 3000, 1500, 1500, 1500, 1500, 1500, 0, 0, 0, 0, 1000};
    return {750, 1500, 3000, 1500, 1500, 1500, 1500, 1500, 0, 0, 0};
}

// Columns 4 to 7, the four amounts, are right-aligned for either kind.
bool BillRegisterList::rightAligned(BillRegisterKind, int column) { return column >= 4 && column <= 7; }

QString BillRegisterList::cell(int row, int column) const
{
    const BillRegisterRow& r = rows.at(size_t(row));
    switch (column) {
    // Column 0 is the running row number, not the bill reference; the reference is in hidden
    // column 8.
    case 0: return QString::number(row + 1);
    case 1: return r.billNo;
    case 2: return r.clientName;
    case 3: return dateText(r.date);
    case 4: return FormatAmount(r.gross);
    case 5: return FormatAmount(r.second);
    case 6: return FormatAmount(r.third);
    case 7: return FormatAmount(r.net);
    case 8: return QString::number(r.refNo);
    default: break;
    }
    // Hidden columns 9 to 11 give freight, cash and credit as plain toString text at full value,
    // not as formatted amounts.
    if (isSales(kind)) {
        switch (column) {
        case 9: return r.freight.toString();
        case 10: return r.cash.toString();
        case 11: return r.credit.toString();
        case 12: return r.status;
        default: return {};
        }
    }
    // For purchases, column 9 is the supplier's account code and column 10 repeats the down
    // payment (third) as plain text.
    switch (column) {
    case 9: return r.clientAcCode;
    case 10: return r.third.toString();
    default: return {};
    }
}

// The mark is the status when the list was read; setSalesBillStatus does not change it until the
// list is built again.
bool BillRegisterList::marked(int row) const { return rows.at(size_t(row)).markedWhenListed; }

QString BillRegisterList::totalText() const { return FormatAmount(total); }

BillRegisterList DisplaySales(Connection& c, BillRegisterKind kind, const QDate& from, const QDate& to, bool byBillNo)
{
    BillRegisterList list;
    list.kind = kind;
    QString sql;
    if (isSales(kind)) {
        sql = QStringLiteral("SELECT St_Refno, St_InvNo, St_ClientName, St_Date, St_Gross, St_Exp, St_ComAmt, St_NetAmt, "
                             "St_FrightChar, St_Cash, St_Credit, St_P_Flag, St_ClAcCd FROM Sls_Trn "
                             "WHERE St_Date BETWEEN ? AND ? ");
        // The reference is the last sort key, so bills sharing a number or date and client always
        // come out in the same order.
        sql += byBillNo ? QStringLiteral("ORDER BY St_InvNo, St_Refno")
                        : QStringLiteral("ORDER BY St_Date DESC, St_ClientName, St_Refno");
    } else {
        // The purchase query pads freight, cash, credit and status with constants, so both queries
        // share one column order and one reading loop. Prh_UnLdCh and Prh_Cash land in second and
        // third.
        sql = QStringLiteral("SELECT Prh_refno, Prh_Inv_No, Prh_ClientName, Prh_date, Prh_Gross, Prh_UnLdCh, Prh_Cash, "
                             "Prh_NetAmt, 0, 0, 0, '', Prh_ClAcCd FROM Prh_Trn WHERE Prh_date BETWEEN ? AND ? ");
        sql += byBillNo ? QStringLiteral("ORDER BY Prh_Inv_No, Prh_refno")
                        : QStringLiteral("ORDER BY Prh_date DESC, Prh_ClientName, Prh_refno");
    }
    QSqlQuery q = longRead(c, sql, {from, to});
    while (q.next()) {
        BillRegisterRow r;
        r.refNo = q.value(0).toInt();
        r.billNo = q.value(1).toString().trimmed();
        r.clientName = q.value(2).toString().trimmed();
        r.date = toDate(q.value(3));
        r.gross = money(q.value(4));
        r.second = money(q.value(5));
        r.third = money(q.value(6));
        r.net = money(q.value(7));
        r.freight = money(q.value(8));
        r.cash = money(q.value(9));
        r.credit = money(q.value(10));
        r.status = q.value(11).toString().trimmed();
        r.clientAcCode = q.value(12).toString().trimmed();
        // Only sales rows whose status reads Y are marked; purchase rows never are.
        r.markedWhenListed = isSales(kind) && r.status == u"Y";
        // Each net is cut to paise before adding, so the total matches the cut figures. Example:
        // two nets of 10.005 add to 20.00, where their raw sum 20.01 would show 20.01.
        list.total += r.net.cut(2);
        list.rows.push_back(std::move(r));
    }
    return list;
}

QString nextBillStatus(const QString& current)
{
    // N becomes Y; Y, an empty flag or any other text becomes N, after trimming.
    return current.trimmed() == u"N" ? QStringLiteral("Y") : QStringLiteral("N");
}

void setSalesBillStatus(Connection& c, int refNo, const QString& status)
{
    c.exec(QStringLiteral("UPDATE Sls_Trn SET St_P_Flag = ? WHERE St_Refno = ?"), {status, refNo});
}

std::optional<QString> salesBillStatus(Connection& c, int refNo)
{
    const QVariant v = c.scalar(QStringLiteral("SELECT St_P_Flag FROM Sls_Trn WHERE St_Refno = ?"), {refNo});
    // No value from the scalar gives nullopt; any value comes back trimmed as text.
    if (!v.isValid())
        return std::nullopt;
    return v.toString().trimmed();
}

namespace {
// A sales bill's tax, cess, coolie, discount (taken off) and round-off: what
// its net holds besides the lines' gross and the freight (a sales bill's
// expense and commission are 0 and stand outside its net).
std::vector<std::pair<const char*, Decimal>> salesCharges(Connection& c, const BillRegisterRow& b)
{
    QSqlQuery q = c.exec(QStringLiteral("SELECT St_TaxAmt, St_Cess, St_Emp1Wages, St_Disc FROM Sls_Trn WHERE St_Refno = ?"),
                         {b.refNo});
    if (!q.next())
        return {};
    // Each charge is cut to paise, like the net it is checked against.
    const Decimal tax = money(q.value(0)).cut(2), cess = money(q.value(1)).cut(2), coolie = money(q.value(2)).cut(2),
                  discount = money(q.value(3)).cut(2);
    // The round-off to whole rupees is below a rupee either way; a bill whose
    // figures miss its net by more was not made by a save, and no round-off
    // is made up for it.
    const Decimal roundOff = b.net.cut(2) - (b.gross.cut(2) + b.freight.cut(2) + tax + cess + coolie - discount);
    // Example: a net of 1000.00 from gross 950.40, freight 20.00 and tax 29.25 leaves a round-off
    // of 0.35, which is printed; a net 3.00 away prints none. The discount is negated so the
    // printed column adds up.
    return {{"TAX", tax},
            {"CESS", cess},
            {"COOLIE", coolie},
            {"DISCOUNT", -discount},
            {"ROUND OFF", roundOff.abs() < Decimal(1) ? roundOff : Decimal()}};
}
// A purchase's tax, cess, addition or deduction and discount (taken off):
// what its net holds besides the lines' gross and the unloading charge taken
// off.
std::vector<std::pair<const char*, Decimal>> purchaseCharges(Connection& c, const BillRegisterRow& b)
{
    QSqlQuery q = c.exec(QStringLiteral("SELECT prh_taxamt, Prh_cess, Prh_OthAdd, Prh_Disc FROM Prh_Trn WHERE Prh_refno = ?"),
                         {b.refNo});
    if (!q.next())
        return {};
    // A bill missing from Prh_Trn gives no charges; otherwise the discount is negated like the
    // sales one.
    return {{"TAX", money(q.value(0)).cut(2)},
            {"CESS", money(q.value(1)).cut(2)},
            {"ADD/DED", money(q.value(2)).cut(2)},
            {"DISCOUNT", -money(q.value(3)).cut(2)}};
}
}  // namespace

// The path of the file writeBillReprint writes, for either kind.
QString reprintPath() { return reportFilePath(QStringLiteral("PrhBill.txt")); }

QString writeBillReprint(Connection& c, const BillRegisterList& list, int row)
{
    // row must index list.rows; at() throws for any other value.
    const BillRegisterRow& b = list.rows.at(size_t(row));
    const bool sales = isSales(list.kind);
    // The amounts as the grid shows them (cut to paise); the hidden plain
    // columns (freight, cash, down payment) at their full value.
    const Decimal net = b.net.cut(2);
    const ClientAddress address = clientAddress(c, b.clientAcCode);
    const std::vector<ItemLine> lines = itemLines(c, list.kind, b.refNo);

    // Both kinds write the file named like the purchase letterhead bill.
    TextReport out(QStringLiteral("PrhBill.txt"));
    RptWidth = 79;
    out.writeLine(QString(QChar(27)) + QChar(106) + QChar(255));
    out.writeLine(CenterText(QStringLiteral("CASH / CREDIT BILL"), 79));
    // The company name is cut to 40 characters for the 40-wide centring of the expanded line.
    out.writeLine(PrnExpanded + CenterText(CmpName.left(40), 40) + PrnNormal);
    out.writeLine(CenterText(CmpAdd1.left(79), 79));
    out.writeLine(CenterText(CmpAdd2.left(79), 79));
    // Sales leave out the third company address line and the blank line after it, and add the
    // district to the client's address below.
    if (!sales) {
        out.writeLine(CenterText(CmpAdd3.left(79), 79));
        out.writeLine(QString());
    }
    out.writeLine(QStringLiteral(" Bill No :  ") + FixWidth(b.billNo, 10) +
                  FixWidth(QStringLiteral("Date : ") + dateText(b.date), 57, true));
    out.writeLine(QString());
    out.writeLine(QStringLiteral(" M/s ") + b.clientName.trimmed());
    QStringList addressLines{address.add1, address.add2, address.city};
    if (sales)
        addressLines << address.district;
    for (const QString& a : addressLines)
        out.writeLine(QStringLiteral("     ") + a.trimmed());
    out.writeLine(QString());
    out.writeLine(FixWidth(QStringLiteral("SlNo"), 5, true) + u' ' + FixWidth(QStringLiteral("Particulars"), 28) + u' ' +
                  FixWidth(QStringLiteral("Rate/Per Kg."), 15, true) + u' ' + FixWidth(QStringLiteral("Qty"), 12, true) +
                  u' ' + FixWidth(QStringLiteral("Gross"), 15, true));
    out.writeLine(DashLine(79));
    out.writeLine(QString());
    // Quantities with the third decimal a line keeps, where it has one, so
    // that the lines add up to the total weight on paper.
    Decimal qtyTotal;
    int n = 0;
    for (const ItemLine& l : lines) {
        ++n;
        out.writeLine(FixWidth(QString::number(n), 5, true) + u' ' + FixWidth(l.name, 28) + u' ' +
                      PrintAmount(l.rate, 15) + u' ' + PrintAmount(FormatQuantity(l.qty), 12) + u' ' +
                      PrintAmount(l.gross, 15));
        qtyTotal += l.qty;
    }
    // Pads the item block to four rows before the amounts.
    for (; n < 4; ++n)
        out.writeLine(QString());

    if (sales) {
        // Three lines either way: blank, freight, blank, or three blanks, so the expenses line
        // keeps its place.
        if (b.freight > Decimal()) {
            out.writeLine(QString());
            out.writeLine(amountLine("FRIGHT ADVANCE", 34, b.freight, 39));
            out.writeLine(QString());
        } else {
            for (int i = 0; i < 3; ++i)
                out.writeLine(QString());
        }
        // Expenses and commission always print, even at 0, cut to paise like the grid.
        out.writeLine(amountLine("EXPENSES", 34, b.second.cut(2), 39));
        out.writeLine(amountLine("COMMISSION", 34, b.third.cut(2), 39));
        // The rest of what makes the net, so the column adds up to the TOTAL
        // on paper: the tax, cess and coolie, the discount taken off and the
        // round-off, each that the bill has.
        for (const auto& [caption, amount] : salesCharges(c, b))
            if (!amount.isZero())
                out.writeLine(amountLine(caption, 34, amount, 39));
        out.writeLine(QStringLiteral("      ") + FixWidth(QStringLiteral("TOTAL WEIGHT"), 34) +
                      PrintAmount(FormatQuantity(qtyTotal), 23));
        out.writeLine(QString());
        // Without a down payment an empty line keeps the dash line in place.
        out.writeLine(b.cash > Decimal() ? amountLine("DOWN PAYMENT", 34, b.cash, 23) : QString());
        out.writeLine(DashLine(79));
        out.writeLine(QStringLiteral("       ") + FixWidth(QStringLiteral("TOTAL"), 29, true) + QString(20, u' ') +
                      PrnExpanded + PrintAmount(net, 8) + PrnNormal);
        out.writeLine(DashLine(79));
        // The net in words, from the same cut net that the TOTAL line shows.
        out.writeLine(QStringLiteral("    ") + FixWidth(QStringLiteral("Rupees  "), 10) + PrnCondensed +
                      AmountInWords(net) + PrnCondensedOff);
        out.writeLine(QString());
        out.writeLine(FixWidth(QStringLiteral("For  ") + CmpName.trimmed(), 78, true));
        out.writeLine(QString());
        out.writeLine(FixWidth(QStringLiteral("Manager"), 50, true));
        out.writeLine(QString());
        for (int i = 0; i < 7; ++i)
            out.writeLine(QString());
    } else {
        // The unloading charge is cut like the grid; the down payment read from Prh_Cash stays at
        // full value.
        const Decimal unloading = b.second.cut(2), downPayment = b.third;
        out.writeLine(QString());
        out.writeLine(QStringLiteral("       ") + FixWidth(QStringLiteral("TOTAL WEIGHT"), 29, true) + QString(12, u' ') +
                      PrintAmount(FormatQuantity(qtyTotal), 15));
        // The gross is cut to paise, so the column adds up to the cut net shown as BALANCE AMOUNT.
        out.writeLine(rightLine("TOTAL AMOUNT", 23, b.gross.cut(2), 20));
        // The rest of what makes the net, so the column adds up to the
        // BALANCE AMOUNT on paper with the unloading charge taken off.
        for (const auto& [caption, amount] : purchaseCharges(c, b))
            if (!amount.isZero())
                out.writeLine(rightLine(caption, 23, amount, 20));
        out.writeLine(unloading > Decimal() ? rightLine("UNLOADING CHARGE", 23, unloading, 20) : QString());
        out.writeLine(downPayment > Decimal() ? rightLine("DOWN PAYMENT", 23, downPayment, 20) : QString());
        out.writeLine(QString());
        out.writeLine(DashLine(79));
        out.writeLine(QStringLiteral("       ") + FixWidth(QStringLiteral("BALANCE AMOUNT"), 29, true) + QString(20, u' ') +
                      PrnExpanded + PrintAmount(net, 8) + PrnNormal);
        out.writeLine(DashLine(79));
        out.writeLine(FixWidth(QStringLiteral("For  ") + CmpName.trimmed(), 78, true));
        out.writeLine(QString());
        for (int i = 0; i < 9; ++i)
            out.writeLine(QString());
    }
    out.close();
    return RptFile;
}

}  // namespace kovra
