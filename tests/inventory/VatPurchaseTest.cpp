// The VAT purchase list: its text report against golden files and its
// spreadsheet read back by openpyxl, an independent reader.

#include "Database.h"
#include "InventoryFixture.h"
#include "PrintFile.h"
#include "Seams.h"
#include "TextFormat.h"
#include "TextReport.h"
#include "VatPurchase.h"
#include "WorkbookCells.h"


using namespace kovra;

namespace {

const QDate kFrom(2025, 4, 1);
const QDate kTo(2025, 4, 30);

using test::money;

struct Doc {
    QDate date;
    const char* invNo;
    const char* name;
    const char* tin;  // nullptr: NULL
    const char* gross4 = "0";
    const char* ipt4 = "0";
    const char* gross12 = "0";
    const char* ipt12 = "0";
    const char* gross1 = "0";
    const char* ipt1 = "0";
    const char* gross0 = "0";
    const char* cess = "0";
    const char* net = "0";
};

class VatPurchaseTest : public test::LetterheadTest {
protected:
    static void document(const Doc& d)
    {
        Cn().exec(QStringLiteral("INSERT INTO RawPrh_Trn (Prh_Date, Prh_Inv_No, Prh_supName, Prh_supTinNo, Prh_Gross4, "
                                 "Prh_ipt4, Prh_Gross12, Prh_ipt12, Prh_Gross1, Prh_ipt1, Prh_Gross0, Prh_cess, "
                                 "Prh_NetAmt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {d.date, QString::fromLatin1(d.invNo), QString::fromLatin1(d.name),
                   d.tin ? QVariant(QString::fromLatin1(d.tin)) : QVariant(QMetaType(QMetaType::QString)),
                   money(d.gross4), money(d.ipt4), money(d.gross12), money(d.ipt12), money(d.gross1), money(d.ipt1),
                   money(d.gross0), money(d.cess), money(d.net)});
    }
    void fill()
    {
        const Doc docs[] = {
            // Cut columns: invoice to five, name to fifteen, a tax of 306.85, a net of 2,905.50.
            {QDate(2025, 4, 1), "INV12345", "A SUPPLIER NAME LONGER THAN FIFTEEN", "32071234567", "6137", "306.85",
             "0", "0", "0", "0", "0", "12.5", "2905.50"},
            // Two nets of 1.239; a TIN of three blanks and a NULL one; a NULL amount.
            {QDate(2025, 4, 15), " 7 ", "  RAVI  ", "   ", "1.239", nullptr, "0", "0", "0", "0", "0", "0", "1.239"},
            {QDate(2025, 4, 30), "8", "ANU", nullptr, "0", "0", "80000", "10000", "0", "0", "0", "0", "1.239"},
            // Outside the period on both sides.
            {QDate(2025, 3, 31), "1", "BEFORE", "1", "0", "0", "0", "0", "0", "0", "0", "0", "99"},
            {QDate(2025, 5, 1), "2", "AFTER", "1", "0", "0", "0", "0", "0", "0", "0", "0", "99"},
        };
        for (const Doc& d : docs)
            document(d);
    }
};

TEST_F(VatPurchaseTest, ReportCutsTheTextsPrintsEveryFigureWholeAndTotalsTheColumnAsPrinted)
{
    WriteVatPurchaseReport(Cn(), kFrom, kTo);
    EXPECT_TRUE(RptFile.endsWith(QStringLiteral("RawPrh.txt")));
    test::expectReportGolden(RptFile, "vat_purchase_empty.prn");
    const QStringList empty = readPrintLines(RptFile);
    EXPECT_EQ(empty.value(empty.size() - 2), FixWidth(QStringLiteral("0.00"), 91, true));

    fill();
    WriteVatPurchaseReport(Cn(), kFrom, kTo);
    test::expectReportGolden(RptFile, "vat_purchase_report.prn");
    const QStringList lines = readPrintLines(RptFile);
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[0].size(), 96);
    EXPECT_EQ(lines[1], QString(87, u'-'));
    const QString first = lines[3];
    EXPECT_EQ(first.mid(10, 5), "INV12");
    EXPECT_EQ(first.mid(15, 15), "A SUPPLIER NAME");
    // The figures are wider than their narrow columns: each printed whole,
    // after a blank, so that they read back one by one.
    QStringList figures = first.split(u' ', Qt::SkipEmptyParts);
    figures = figures.mid(figures.size() - 9);
    for (QString& f : figures)
        f = RemoveCommas(f);
    EXPECT_EQ(figures, (QStringList{"6137.00", "306.85", "0.00", "0.00", "0.00", "0.00", "0.00", "12.5", "2905.50"}))
        << first.toStdString();
    // The blank TIN fills its column with ten nines and a blank; 1.239 prints 1.23.
    EXPECT_EQ(lines[4].mid(30, 11), "9999999999 ");
    EXPECT_EQ(lines[5].mid(30, 11), "9999999999 ");
    EXPECT_TRUE(lines[4].endsWith(QStringLiteral("  1.23")));
    // The total is the net column as printed: 2,905.50 + 1.23 + 1.23 (it
    // added the full 1.239s, 2,907.97 under a column adding up to 2,907.96).
    EXPECT_EQ(lines[7], FixWidth(QStringLiteral("2,907.96"), 91, true));
}

TEST_F(VatPurchaseTest, ExportWritesTextCellsFromRowThree)
{
    // An empty period: the company name alone beside the headings of row 2.
    const QString empty = ExportVatPurchaseList(Cn(), kFrom, kTo);
    ASSERT_FALSE(empty.isEmpty());
    EXPECT_EQ(empty, seams::paths().filePath(seams::paths().reportsFolder(), QStringLiteral("purchase.xlsx")));
    QJsonObject cells = test::workbookCells(empty);
    EXPECT_EQ(cells[QStringLiteral("E1")].toString(), "KOVRA TRADERS");
    for (const QString& address : cells.keys())
        EXPECT_TRUE(address == QStringLiteral("E1") || address.endsWith(u'2')) << address.toStdString();
    EXPECT_EQ(cells[QStringLiteral("A2")].toString(), "Date");

    fill();
    Cn().exec(QStringLiteral("UPDATE RawPrh_Trn SET Prh_Gross0 = ? WHERE Prh_Inv_No = '8'"), {money("1234567.899")});
    const QString path = ExportVatPurchaseList(Cn(), kFrom, kTo);
    ASSERT_EQ(path, empty);  // the second export replaces the first
    cells = test::workbookCells(path);
    const auto at = [&](const char* a) { return cells[QString::fromLatin1(a)].toString(); };
    EXPECT_EQ(at("E1"), "KOVRA TRADERS");
    EXPECT_EQ(at("A3"), "01-04-2025");
    EXPECT_EQ(at("B3"), "INV12345");
    EXPECT_EQ(at("C3"), "A SUPPLIER NAME LONGER THAN FIFTEEN");
    EXPECT_EQ(at("D3"), "32071234567");
    EXPECT_EQ(at("F3"), "306.85");
    EXPECT_EQ(at("M3"), "2,905.50");
    EXPECT_EQ(at("B4"), "7");
    EXPECT_EQ(at("C4"), "RAVI");
    EXPECT_EQ(at("D4"), "99999999999");
    EXPECT_EQ(at("E4"), "1.23");
    EXPECT_EQ(at("F4"), "0.00");
    EXPECT_EQ(at("D5"), "99999999999");
    EXPECT_EQ(at("K5"), "12,34,567.89");
    EXPECT_EQ(at("G5"), "80,000.00");
    EXPECT_TRUE(at("A6").isEmpty());
}

}  // namespace
