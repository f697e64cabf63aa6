/*
 * Builds the VAT purchase list of a period in two forms from the same rows: a fixed-width text
 * report and a spreadsheet filled from a registered template. readDocuments runs one date-bounded
 * query over RawPrh_Trn, ordered by date. It hands each row to a callback with the text fields
 * trimmed and NULL amounts as zero. The text report prints each row as it arrives. The export
 * collects every row before it opens the workbook. Both lay out the nine amounts in the order of
 * Document::amounts.
 */
#include "VatPurchase.h"
#include "PrintAmount.h"

#include "Database.h"
#include "Decimal.h"
#include "LoginState.h"
#include "Seams.h"
#include "Spreadsheet.h"
#include "TextFormat.h"
#include "TextReport.h"

#include <QSqlQuery>
#include <array>
#include <vector>

namespace kovra {

namespace {

// The document's columns, the nine amounts last (gross and tax at 4%, 12.5%
// and 1%, gross at 0%, cess, net).
struct Document {
    QDate date;
    QString invNo, name, tin;
    // Index i holds query column 4 + i: gross and tax at each rate, then gross at 0%, cess and
    // net. The SELECT list and this order must change together.
    std::array<Decimal, 9> amounts{};
};
// Positions in amounts. The cess prints unformatted, and the net amount feeds the grand total.
constexpr int kCess = 7;
constexpr int kNet = 8;

template <typename Each>
void readDocuments(Connection& c, const QDate& from, const QDate& to, Each each)
{
    // BETWEEN includes both the from and to dates. Columns 0 to 3 are the text fields and columns
    // 4 to 12 the amounts, which the offsets below rely on.
    QSqlQuery q = c.exec(QStringLiteral("SELECT Prh_Date, Prh_Inv_No, Prh_supName, Prh_supTinNo, Prh_Gross4, Prh_ipt4, "
                                        "Prh_Gross12, Prh_ipt12, Prh_Gross1, Prh_ipt1, Prh_Gross0, Prh_cess, "
                                        "Prh_NetAmt FROM RawPrh_Trn WHERE Prh_Date BETWEEN ? AND ? ORDER BY Prh_date"),
                         {from, to});
    while (q.next()) {
        Document d{toDate(q.value(0)), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                   q.value(3).toString().trimmed(), {}};
        for (int i = 0; i < 9; ++i)
            d.amounts[i] = q.value(4 + i).isNull() ? Decimal() : Decimal::fromDb(q.value(4 + i));
        each(d);
    }
}

QString right(const QString& text, int width) { return FixWidth(text, width, true); }

}  // namespace

void WriteVatPurchaseReport(Connection& c, const QDate& from, const QDate& to)
{
    TextReport rpt(QStringLiteral("RawPrh.txt"));
    RptWidth = 79;
    // Heading and widths: date, invoice, name, TIN, then amount and tax per rate.
    const int widths[] = {7, 5, 7, 5, 7, 5, 7, 6, 6};
    const QString heads[] = {QStringLiteral("4%"),  QStringLiteral("IPT4%"), QStringLiteral("12.5%"),
                             QStringLiteral("IPT12.5%"), QStringLiteral("1%"), QStringLiteral("IPT1%"),
                             QStringLiteral("0%"),  QStringLiteral("CESS"),  QStringLiteral("TOTAL")};
    QString heading = FixWidth(QStringLiteral("DATE"), 10) + FixWidth(QStringLiteral("Inv.No"), 5)
                      + FixWidth(QStringLiteral("NAME&ADDRESS"), 15) + FixWidth(QStringLiteral("TIN NO"), 11);
    for (int i = 0; i < 9; ++i)
        heading += right(heads[i], widths[i]);
    rpt.writeLine(heading);
    rpt.writeLine(DashLine(87));
    rpt.writeLine(QString());
    // Adds up each document's net amount. The sum is printed under the rows, in a field 91
    // characters wide.
    PrintedColumn total;  // the net column as printed
    readDocuments(c, from, to, [&](const Document& d) {
        QString line = FixWidth(d.date.toString(QStringLiteral("dd/MM/yyyy")), 10) + FixWidth(d.invNo, 5)
                       + FixWidth(d.name, 15)
                       + FixWidth(d.tin.isEmpty() ? QStringLiteral("9999999999") : d.tin, 11);
        // The cess as it is stored: no fixed decimals, no grouping. The
        // columns are narrow: a figure wider than its column is printed
        // whole and pushes the rest of the line on.
        for (int i = 0; i < 9; ++i)
            line += PrintFigure(i == kCess ? d.amounts[i].toString() : FormatAmount(d.amounts[i]), widths[i]);
        rpt.writeLine(line);
        total.add(d.amounts[kNet]);
    });
    rpt.writeLine(DashLine(87));
    rpt.writeLine(PrintAmount(total.total(), 91));
    rpt.writeLine(DashLine(87));
    rpt.close();
}

namespace {

const QString kTemplate = QStringLiteral("purchase.Xls");

// Headings go in row 2, and there are thirteen headings and widths, one for each column A to M, so
// data rows start at row 3. The template is registered again on every export.
void registerPurchaseTemplate()
{
    XlTemplate t;
    t.name = kTemplate;
    t.headingRow = 2;
    t.headings = {QStringLiteral("Date"),      QStringLiteral("Inv.No"),    QStringLiteral("Name"),
                  QStringLiteral("TIN No"),    QStringLiteral("4%"),        QStringLiteral("IPT 4%"),
                  QStringLiteral("12.5%"),     QStringLiteral("IPT 12.5%"), QStringLiteral("1%"),
                  QStringLiteral("IPT 1%"),    QStringLiteral("0%"),        QStringLiteral("Cess"),
                  QStringLiteral("Net Amount")};
    t.columnWidths = {11, 10, 30, 14, 13, 11, 13, 11, 13, 11, 13, 10, 14};
    XlRegisterTemplate(t);
}

}  // namespace

QString ExportVatPurchaseList(Connection& c, const QDate& from, const QDate& to)
{
    registerPurchaseTemplate();
    // The rows first, so that a failed query leaves no workbook half written.
    std::vector<Document> documents;
    readDocuments(c, from, to, [&](const Document& d) { documents.push_back(d); });
    // The template under Report/ is copied into the reports folder and opened there. If that
    // fails, the function returns an empty string and writes nothing.
    const QString work = seams::paths().filePath(seams::paths().reportsFolder(), kTemplate);
    if (!XlOpenCopy(QStringLiteral("Report/") + kTemplate, work, true))
        return {};
    // The path is read while the workbook is open. It is returned only if XlCloseWorkbook
    // succeeds.
    const QString path = XlWorkbookPath();
    XlSetCell(QStringLiteral("E"), 1, CmpName.trimmed());
    // Columns E to M take amounts[0] to amounts[8], in the same order as the headings.
    static const char* const kAmountColumns[] = {"E", "F", "G", "H", "I", "J", "K", "L", "M"};
    // Row 1 holds the company name in E1 and row 2 the headings.
    long row = 3;
    for (const Document& d : documents) {
        XlSetCell(QStringLiteral("A"), row, d.date.toString(QStringLiteral("dd-MM-yyyy")));
        XlSetCell(QStringLiteral("B"), row, d.invNo);
        XlSetCell(QStringLiteral("C"), row, d.name);
        XlSetCell(QStringLiteral("D"), row, d.tin.isEmpty() ? QStringLiteral("99999999999") : d.tin);
        for (int i = 0; i < 9; ++i)
            XlSetCell(QString::fromLatin1(kAmountColumns[i]), row, FormatAmount(d.amounts[i]));
        ++row;
    }
    return XlCloseWorkbook() ? path : QString();
}

}  // namespace kovra
