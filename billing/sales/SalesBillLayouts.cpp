/*
 * Builds the three printed forms of a sales bill (tax invoice, retail invoice and estimate) as
 * bands of positioned items, registers each form under its name, and fills their run-time values
 * from a Sales record. build puts together the kind's header, the ruled column heads and detail
 * row, and a footer with up to five charge rows above the grand total. salesBillPrintRows reads
 * the stored lines for the detail band and rewrites each unit price as text. invoiceValues and
 * estimateValues fill the labels by control name, with totals laying out the charges so they add
 * up to the grand total. showSalesBill joins rows and values and gives the preview a clean-up that
 * deletes filler lines.
 */
#include "SalesBillLayouts.h"

#include "AmountInWords.h"
#include "Database.h"
#include "LoginState.h"
#include "ReportPresenter.h"
#include "Sales.h"
#include "TextFormat.h"

namespace kovra::sales {

using namespace report;

namespace {

enum class Kind { TaxInvoice, RetailInvoice, Estimate };

// The right edge of the ruled columns.
constexpr int RightEdge = 9960;
constexpr int PageHeaderHeight = 591;
// The height of one printed bill line; the detail rules are drawn to this height so they meet row
// to row.
constexpr int DetailHeight = 285;
// Where the column rules stand: the left edge, between the columns, the right edge.
constexpr int ColumnRules[] = {0, 700, 4320, 5160, 6200, 6700, 7800, 8620, RightEdge};

Item label(const char* control, const QString& caption, int left, int top, int width, Align align)
{
    return text(caption, left, top, width, align).named(QString::fromLatin1(control));
}

// The item's value key and its name are both the control name, so a ReportValues entry under that
// name fills it.
Item filled(const char* control, int left, int top, int width, Align align)
{
    return value(QString::fromLatin1(control), left, top, width, align).named(QString::fromLatin1(control));
}

// A detail field is read from the row column of the same name, 15 units below the row's top, at
// size 9.
Item column(const char* name, int left, int width, Align align, Format format)
{
    return field(QString::fromLatin1(name), left, 15, width, align).as(format).named(QString::fromLatin1(name)).sized(9);
}

// A figure's box fills its ruled column but for a margin each side, so a
// figure of many digits needs the least shrinking to print whole.
constexpr int FigureMargin = 45;
// For column 5 (value) this gives a left of 6745 and a width of 7800 − 6700 − 90 = 1010.
int figureLeft(int col) { return ColumnRules[col] + FigureMargin; }
int figureWidth(int col) { return ColumnRules[col + 1] - ColumnRules[col] - 2 * FigureMargin; }

Item figureColumn(const char* name, int col, Format format)
{
    return column(name, figureLeft(col), figureWidth(col), Align::Right, format);
}

// The totals row reuses each figure column's box at top 50, so a total stands right under its
// column's figures.
Item figureTotal(const char* control, int col)
{
    return filled(control, figureLeft(col), 50, figureWidth(col), Align::Right);
}

// The tax invoice's header is 198 units taller to make room for the client's tax number line.
void invoiceHeader(Layout& l, Kind k)
{
    const bool tax = k == Kind::TaxInvoice;
    const auto C = Align::Center, L = Align::Left, R = Align::Right;
    Band& b = l.reportHeader;
    // The first five value items in order are Label1, Label2, Label8, Label9 and Label10.
    // ShowReportDetails gives them the company name, the two address lines, the phone and the
    // heading, so Label10 prints "To".
    b.height = tax ? 4827 : 4629;
    // The letterhead first: ShowReportDetails fills the first five labels.
    b.items = {
        filled("Label1", 1515, 435, 7170, C).bolded().sized(14).tall(400),
        filled("Label2", 2700, 870, 4725, C).sized(8),
        filled("Label8", 1560, 1125, 7035, C).sized(8),
        filled("Label9", tax ? 2655 : 2685, tax ? 1260 : 1335, 4860, C).sized(8),
        filled("Label10", 195, 3105, 405, C),
        label("Label11", QStringLiteral("TIN :"), 15, 135, 570, L),
        filled("LblTin", 735, 135, 1440, L),
        label("Label29", QStringLiteral("CST :"), 7665, 120, 570, L),
        filled("LblCst", 8385, 120, 1440, L),
        label("Label18", QStringLiteral("THE KERALA VALUE ADDED TAX RULES 2005"), 1485, 1740, 7185, C).bolded(),
        filled("LblType", 3075, 2025, 4005, C).bolded(),
        label("Label27", QStringLiteral("[See rule 58(10)]"), 3075, 2280, 4020, C),
        label("Label19", tax ? QStringLiteral("TAX INVOICE") : QStringLiteral("RETAIL INVOICE"), 4230, 2685, 1710, C)
            .bolded(),
        label("Label28", QStringLiteral("CASH / CREDIT"), 4260, 2910, 1725, C),
        label("Label32",
              tax ? QStringLiteral("(To be Prepared in Quadruplicate *)") : QStringLiteral("(To be Prepared in Duplicate *)"),
              tax ? 3090 : 3000, tax ? 3195 : 3165, 4020, C)
            .sized(8),
        filled("LblName", 600, 3495, 3465, L).bolded(),
        filled("LblAdd1", 600, 3780, 3690, L),
        filled("LblAdd2", 600, 3975, 3690, L),
    };
    // Only the tax invoice has the client TIN box; invoiceValues fills it only for that layout.
    if (tax)
        b.items << filled("LblClTin", 600, 4245, 3690, L);
    b.items << label("Label20", QStringLiteral("Bill No :"), 7995, 3645, 720, L)
            << filled("LblBillNo", 8715, 3645, 1155, R)
            << label("Label22", QStringLiteral("Date    :"), 7995, 3930, 735, L)
            << filled("LblDate", 8715, 3930, 1155, R);
}

// The estimate carries no letterhead, no tax lines and no second address line: only a caption, the
// client, the number and the date.
void estimateHeader(Layout& l)
{
    const auto C = Align::Center, L = Align::Left, R = Align::Right;
    l.reportHeader.height = 2265;
    l.reportHeader.items = {
        label("Label28", QStringLiteral("ESTIMATE"), 2883, 720, 4317, C).bolded().sized(14).tall(400),
        label("Label10", QStringLiteral("To"), 165, 1053, 405, C),
        filled("LblName", 570, 1440, 2325, L).bolded(),
        filled("LblAdd1", 570, 1728, 2325, L),
        label("Label20", QStringLiteral("Bill No :"), 7917, 1443, 720, L),
        filled("LblBillNo", 8640, 1440, 1161, R),
        label("Label22", QStringLiteral("Date    :"), 7917, 1728, 735, L),
        filled("LblDate", 8646, 1725, 1146, R),
    };
}

void columns(Layout& l)
{
    const auto C = Align::Center, L = Align::Left, R = Align::Right;
    Band& h = l.pageHeader;
    h.height = PageHeaderHeight;
    const int top = 150;
    h.items = {
        label("Label3", QStringLiteral("Sl   No"), 555, top, 690, C).sized(7),
        label("Label4", QStringLiteral("Commodity"), 1365, top, 1995, C).sized(7),
        label("Label5", QStringLiteral("Tax % "), 4455, top, 435, C).sized(7),
        label("Label6", QStringLiteral("Unit Price"), 5325, top, 726, C).sized(7),
        label("Label13", QStringLiteral("Qty Nos"), 6261, top, 426, C).sized(7),
        label("Label14", QStringLiteral("Value"), 6834, top, 861, R).sized(7),
        label("Label15", QStringLiteral("Tax Amount"), 7836, top, 714, C).sized(7),
        label("Label16", QStringLiteral("Total"), 8592, top, 1275, C).sized(7),
        line(0, 0, RightEdge, 0),
        line(0, PageHeaderHeight - 1, RightEdge, PageHeaderHeight - 1),
    };
    // The serial head stands across the first rule, so the heads' rules start at the commodity column.
    for (int x : ColumnRules)
        if (x != 700)
            h.items << line(x, 0, x, PageHeaderHeight - 1);

    Band& d = l.detail;
    d.height = DetailHeight;
    d.items = {
        column("Ss_SlNo", 276, 400, C, Format::Text),
        column("Ss_ItName", 720, 3450, L, Format::Text),
        figureColumn("Ss_Taxper", 2, Format::Number),
        figureColumn("Ss_OrgRate", 3, Format::Text),  // salesBillPrintRows writes it
        figureColumn("Ss_Qty", 4, Format::Number),
        figureColumn("Ss_Gross", 5, Format::Money),
        figureColumn("Ss_Tax", 6, Format::Money),
        figureColumn("Ss_NetTotal", 7, Format::Money),
    };
    for (int x : ColumnRules)
        d.items << line(x, 0, x, DetailHeight);
}

// The charges between the lines' totals row and the grand total, one row
// each, in the Total column under its caption; a bill prints only the ones
// it has (filled from the top), so the rows above the grand total add up to it.
constexpr int ChargeRows = 5;
// The charge rows stand at 360, 615, 870, 1125 and 1380, which puts the grand total at 360 + 5 ×
// 255 = 1635.
constexpr int ChargeTop = 360, ChargeStep = 255;
// Below the charges everything stands this much lower than on the form it
// copies, which had no charge rows.
constexpr int BelowCharges = 500;

void footer(Layout& l, Kind k)
{
    const auto C = Align::Center, L = Align::Left, R = Align::Right;
    const bool tax = k == Kind::TaxInvoice, retail = k == Kind::RetailInvoice;
    Band& f = l.reportFooter;
    f.height = 6243 + BelowCharges;
    f.items = {
        line(0, 0, RightEdge, 0),
        figureTotal("LblGross", 5),
        figureTotal("LblNetTax", 6),
        figureTotal("LblNetTotal", 7),
        line(0, 330, RightEdge, 330),
        label("Label31", QStringLiteral("Amount In Words :"), 6, 500, 1575, L),
        // Beside the charge rows, so it may take three lines.
        filled("LblWord", 1725, 500, ColumnRules[3] - 1725, L).wrapped().tall(600),
    };
    for (int i = 0; i < ChargeRows; ++i) {
        const int top = ChargeTop + i * ChargeStep;
        // Each caption box runs from the unit price column's margin (5205) to 45 units short of
        // the total rule (8575) and is right aligned, so the caption ends beside its amount in the
        // total column.
        f.items << filled(qPrintable(QStringLiteral("LblChargeName%1").arg(i + 1)), figureLeft(3),
                          top, ColumnRules[7] - figureLeft(3) - FigureMargin, R)
                << filled(qPrintable(QStringLiteral("LblCharge%1").arg(i + 1)), figureLeft(7), top, figureWidth(7), R);
    }
    const int grandTop = ChargeTop + ChargeRows * ChargeStep;
    // E&OE prints on both invoices but not on the estimate.
    if (k != Kind::Estimate)
        f.items << label("Label23", QStringLiteral("E&OE"), 20, 945, 1440, L);
    // The grand total rule spans the value, tax and total columns, 20 units above the grand total
    // row.
    f.items << line(ColumnRules[5], grandTop - 20, RightEdge, grandTop - 20)
            << label("Label30", QStringLiteral("Grand Total"), 6975, grandTop, 1440, L).bolded()
            << filled("LblNetTotal2", 8640, grandTop - 9, 1290, R).bolded()
            << label("Label7", QStringLiteral("Total"), 50, 1440 + BelowCharges, 1440, L);
    const int d = BelowCharges;
    if (tax)
        f.items << label("Label12", QStringLiteral("DECLARATION"), 4590, 1905 + d, 1455, C).bolded()
                << label("Label21", QStringLiteral("(To be furnished By the seller)"), 3135, 2190 + d, 4320, C)
                << label("Label33",
                         QStringLiteral("Certified that all the particulars shown in the tax invoice are true & correct  "
                                        "and that My/Our Registration under  KVAT Act 2003    is valid as on the date of "
                                        "this Bill."),
                         270, 2790 + d, 9960, L)
                       .wrapped()
                       .tall(520);
    // The signature and seal sit lower on the tax invoice, below its declaration; all three kinds
    // are shifted by BelowCharges.
    const int signTop = (tax ? 3696 : retail ? 1995 : 2247) + d;
    const int sealTop = (tax ? 4191 : retail ? 3057 : 3606) + d;
    f.items << label("Label24", QStringLiteral("Authorised Signatory"), 7800, signTop, 2025, C)
            << label("Label25", QStringLiteral("[With Status & Seal]"), 7830, sealTop, 2025, C);
    if (retail)
        f.items << label("Label26", QStringLiteral("*Original For The  buyer and Duplicate to be retained with seller"), 60,
                         4545 + d, 9795, L)
                       .sized(8);
    // Both footnotes are named Label26, but a layout holds at most one of them, since tax and
    // retail cannot both be true.
    if (tax)
        f.items << label("Label26",
                         QStringLiteral("*Original for the  buyer for the purpose of claiming Input Tax Credit, Duplicate "
                                        "for the transport Copy, Triplicate for filing at the Check post / extra copy & "
                                        "Quadruplicate to be retained with seller"),
                         330, 5115 + d, 9225, L)
                       .sized(8)
                       .wrapped()
                       .tall(520);
}

Layout build(Kind k)
{
    Layout l;
    // The layout name is the same name it is registered under, so layoutNamed and invoiceValues
    // can tell the kinds apart by name.
    l.name = QString::fromLatin1(k == Kind::TaxInvoice      ? TaxInvoiceLayout
                                 : k == Kind::RetailInvoice ? RetailInvoiceLayout
                                                            : EstimateLayout);
    // The form fills an A4 sheet: narrow top and bottom margins keep a bill of
    // 13 rows and its footer on one page.
    l.marginTop = l.marginBottom = 360;
    if (k == Kind::Estimate)
        estimateHeader(l);
    else
        invoiceHeader(l, k);
    columns(l);
    // The page footer is kept to 3 units so it takes almost none of the sheet.
    l.pageFooter.height = 3;
    footer(l, k);
    return l;
}

QString amountText(Decimal d) { return FormatAmount(d); }

// The totals: the lines' value, tax and total in the totals row, each charge
// the bill has below it as it enters the net (the discount taken off, the
// round-off either way), and the net as the grand total.
void totals(ReportValues& v, const Sales& bill)
{
    // The totals row shows the header's gross and tax and their sum; the charges below start from
    // that sum.
    const Decimal lines = bill.StGross + bill.StTaxAmt;
    v.insert(QStringLiteral("LblWord"), AmountInWords(bill.StTotal));
    v.insert(QStringLiteral("LblGross"), amountText(bill.StGross));
    v.insert(QStringLiteral("LblNetTax"), amountText(bill.StTaxAmt));
    v.insert(QStringLiteral("LblNetTotal"), amountText(lines));
    v.insert(QStringLiteral("LblNetTotal2"), amountText(bill.StTotal));
    const Decimal exact = lines + bill.StCess + bill.StEmp1Wages + bill.StFrightChar - bill.StDisc;
    const std::pair<const char*, Decimal> charges[] = {{"Cess", bill.StCess},
                                                       {"Coolie", bill.StEmp1Wages},
                                                       {"Freight", bill.StFrightChar},
                                                       {"Discount", -bill.StDisc},
                                                       {"Round Off", bill.StTotal - exact}};
    int row = 0;
    // Zero charges are skipped and the rest fill rows from the top. In the example, Coolie,
    // Discount and Round Off take rows 1 to 3.
    for (const auto& [caption, amount] : charges) {
        if (amount.isZero())
            continue;
        ++row;
        v.insert(QStringLiteral("LblChargeName%1").arg(row), QString::fromLatin1(caption));
        v.insert(QStringLiteral("LblCharge%1").arg(row), amountText(amount));
    }
    // The loop starts one past the last filled row, so in the example rows 4 and 5 get empty
    // texts. Every charge label receives a value, blank when unused.
    for (++row; row <= ChargeRows; ++row) {
        v.insert(QStringLiteral("LblChargeName%1").arg(row), QString());
        v.insert(QStringLiteral("LblCharge%1").arg(row), QString());
    }
}

}  // namespace

Layout taxInvoiceLayout() { return build(Kind::TaxInvoice); }
Layout retailInvoiceLayout() { return build(Kind::RetailInvoice); }
Layout estimateLayout() { return build(Kind::Estimate); }

void registerSalesBillLayouts()
{
    // Each name is registered with its builder, so the layout can be built again by name.
    registerLayout(QString::fromLatin1(TaxInvoiceLayout), taxInvoiceLayout);
    registerLayout(QString::fromLatin1(RetailInvoiceLayout), retailInvoiceLayout);
    registerLayout(QString::fromLatin1(EstimateLayout), estimateLayout);
}

QString invoiceLayoutFor(const QString& series)
{
    // Only series "B" maps to the retail invoice; every other series, "A" and "S" alike, maps to
    // the tax invoice layout.
    return QString::fromLatin1(series.trimmed() == u"B" ? RetailInvoiceLayout : TaxInvoiceLayout);
}

namespace {
QString unitPriceText(Decimal price)
{
    // The value divided by the quantity, with the third and fourth decimals
    // it holds: Unit Price x Qty reads as the Value beside it (47.6175 x 4 =
    // 190.47, where 47.61 x 4 would give 190.44).
    const Decimal paise = price.cut(2);
    QString text = FormatAmount(paise);
    if (paise != price) {
        // For example, 12.505 is first cut to 12.50. toString(4) gives "12.5050", and after the
        // point, past its first two digits, "50" remains. Trailing zeros are then dropped, giving
        // "5", so the price prints as 12.50 followed by 5. A price with no fraction below the
        // paise, such as 12.5, stays "12.50".
        QString rest = price.toString(4).section(u'.', 1).mid(2);
        while (rest.endsWith(u'0'))
            rest.chop(1);
        text += rest;
    }
    return text;
}
}  // namespace

ReportRows salesBillPrintRows(Connection& c, int refNo)
{
    // Lines are not filtered on the item, so the filler rows are read too and pad the printed
    // bill.
    const ReportRows stored =
        readRows(c,
                 // A line's total is its value plus its tax as printed beside it (a
                 // bill stored by an earlier release kept it rounded to rupees).
                 QStringLiteral("SELECT Ss_SlNo, Ss_ItName, Ss_Taxper, Ss_OrgRate, Ss_Qty, Ss_Gross, Ss_Tax, "
                                "Ss_Gross + Ss_Tax AS Ss_NetTotal FROM Sls_Sub WHERE Ss_Refno = ? ORDER BY ss_index"),
                 {refNo});
    const int price = stored.columnIndex(QStringLiteral("Ss_OrgRate"));
    QList<QVariantList> rows;
    for (int r = 0; r < stored.rowCount(); ++r) {
        QVariantList row;
        for (int col = 0; col < stored.columnCount(); ++col)
            row << stored.value(r, col);
        // A missing price column (index −1) or a null price, as filler rows may hold, leaves the
        // row's value untouched.
        if (price >= 0 && !row[price].isNull())
            row[price] = unitPriceText(Decimal::fromDb(row[price]));
        rows << row;
    }
    return ReportRows(stored.columns(), rows);
}

// The header's value items are walked in layout order, each taking the next of company name, first
// address line, second address line, phone and heading. Walking stops after five, so later value
// items, such as the client's name, are not touched.
void ShowReportDetails(const QString& layoutName, ReportValues& values, const QString& heading)
{
    const Layout l = layoutNamed(layoutName);
    const QString texts[] = {CmpName, CmpAdd1, CmpAdd2, CmpPh1, heading.trimmed()};
    int n = 0;
    // Only labels filled at run time take a caption; a layout with fewer keeps what it has.
    for (const Item& i : l.reportHeader.items) {
        if (n == 5)
            break;
        if (i.kind == Item::Kind::Value)
            values.insert(i.text, texts[n++]);
    }
}

ReportValues invoiceValues(const Sales& bill, const QString& layoutName)
{
    // The layout is recognised by name; any invoice layout other than the tax invoice gets the
    // retail texts.
    const bool tax = layoutName == QLatin1String(TaxInvoiceLayout);
    ReportValues v;
    ShowReportDetails(layoutName, v, QStringLiteral("To"));
    v.insert(QStringLiteral("LblName"), bill.StSupName);
    v.insert(QStringLiteral("LblAdd1"), bill.StAdd1);
    // The second address line prints StEmp1, which fillHeader fills from place1.
    v.insert(QStringLiteral("LblAdd2"), bill.StEmp1);
    if (tax)
        v.insert(QStringLiteral("LblClTin"), QStringLiteral("TIN  :") + bill.StSupTin);
    v.insert(QStringLiteral("LblBillNo"), bill.StInvNo);
    v.insert(QStringLiteral("LblDate"), bill.StDate.toString(QStringLiteral("dd/MM/yyyy")));
    v.insert(QStringLiteral("LblTin"), CmpTinNo);
    v.insert(QStringLiteral("LblCst"), CmpCstNo);
    v.insert(QStringLiteral("LblType"), tax ? QStringLiteral("FORM NO.8") : QStringLiteral("FORM NO.8B"));
    totals(v, bill);
    // RepHead is the report's heading followed by the bill number, e.g. "TAX INVOICE 42".
    v.insert(QStringLiteral("RepHead"), (tax ? QStringLiteral("TAX INVOICE ") : QStringLiteral("RETAIL INVOICE ")) + bill.StInvNo);
    return v;
}

// The estimate layout has no letterhead value items, so ShowReportDetails is not called for it.
ReportValues estimateValues(const Sales& bill)
{
    ReportValues v;
    v.insert(QStringLiteral("LblName"), bill.StSupName);
    v.insert(QStringLiteral("LblAdd1"), bill.StAdd1);
    v.insert(QStringLiteral("LblBillNo"), bill.StInvNo);
    v.insert(QStringLiteral("LblDate"), bill.StDate.toString(QStringLiteral("dd/MM/yyyy")));
    totals(v, bill);
    v.insert(QStringLiteral("RepHead"), QStringLiteral("ESTIMATE ") + bill.StInvNo);
    return v;
}

void showSalesBill(Connection& c, const Sales& bill, const QString& layoutName)
{
    // The estimate layout gets the estimate's values and any other name the invoice's. The rows
    // are read by StRefno, so the bill must already be saved under that reference.
    const ReportValues values =
        layoutName == QLatin1String(EstimateLayout) ? estimateValues(bill) : invoiceValues(bill, layoutName);
    // The preview may outlive the screen and the bill; the clean-up needs neither.
    showReport(layoutName, salesBillPrintRows(c, bill.StRefno), values, [] { deleteSalesFillerLines(Cn()); });
}

}  // namespace kovra::sales
