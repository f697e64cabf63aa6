// The ledger's 80-column print (golden file, carry blocks, page lengths,
// running totals) and its spreadsheet export read back by openpyxl.

#include "BooksFixture.h"
#include "GoldenFile.h"
#include "Ledger.h"
#include "LedgerPrint.h"
#include "PrintFile.h"
#include "Seams.h"
#include "Spreadsheet.h"
#include "TextFormat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kovra::test {
namespace {

using books::BookGrid;
using books::Ledger;

// Turns ledger printing on with a fixed company name, address and 66 lines a page; TearDown puts
// the earlier global values back.
class LedgerPrintTest : public BooksTest {
protected:
    void SetUp() override
    {
        BooksTest::SetUp();
        if (IsSkipped())
            return;
        // Saved before anything is overwritten. saved stays empty when the base skipped, and
        // TearDown relies on that to know whether to restore.
        saved = {SetPrintLedger, CmpName, CmpAdd1};
        savedLines = PrnLinesPerPage;
        SetPrintLedger = QStringLiteral("Y");
        CmpName = QStringLiteral("KOVRA TRADERS");
        CmpAdd1 = QStringLiteral("MAIN ROAD, KOCHI");
        PrnLinesPerPage = 66;
    }
    void TearDown() override
    {
        if (saved.isEmpty()) {  // skipped before anything was changed
            BooksTest::TearDown();
            return;
        }
        SetPrintLedger = saved[0];
        CmpName = saved[1];
        CmpAdd1 = saved[2];
        PrnLinesPerPage = savedLines;
        BooksTest::TearDown();
    }
    // Builds code's ledger for 1 April to 31 March 2027 on branch 1, with or without narration
    // rows.
    void ledgerOf(BookGrid& grid, const char* code, bool withNarration)
    {
        QString c = QString::fromLatin1(code);
        if (withNarration)
            Ledger().LedgerWithNarr(grid, d(1, 4), d(31, 3, 2027), c, 1);
        else
            Ledger().LedgerWithoutNarr(grid, d(1, 4), d(31, 3, 2027), c, 1);
    }
    // n postings debiting Rent by 1.00 each, one a day from 1 April.
    void rentPostings(int n, const char* narration = "")
    {
        // The date moves one day per posting, so 60 postings run from 1 April to 30 May.
        for (int i = 0; i < n; ++i)
            post({i + 1, d(1, 4).addDays(i), Rent, Cash, "1", "RCPM", 0, "", "", narration});
    }

    QStringList saved;
    qint64 savedLines = 0;
};

// Builds a totals line as the print lays it out: label in 25 columns, debit in 24, credit in 12
// and balance in 16, each of the last three closed by '|'.
QString totals(const char* label, const char* debit, const char* credit, const char* balance)
{
    return FixWidth(QString::fromLatin1(label), 25) + FixWidth(QString::fromLatin1(debit), 24, true) + u'|' +
           FixWidth(QString::fromLatin1(credit), 12, true) + u'|' + FixWidth(QString::fromLatin1(balance), 16, true) +
           u'|';
}

TEST_F(LedgerPrintTest, OneAccountOfTenPostings)
{
    // Nine receipts of 100 and one of 2,45,678.50 credited to the party; its opening debit 1,000.
    Cn().exec(QStringLiteral("INSERT INTO Ac_Sub (As_Code, As_OpBalDr, As_OpBalCr, As_Branch) VALUES (?, ?, 0, 1)"),
              {QString::fromLatin1(Party), dec("1000").toDb()});
    for (int i = 0; i < 9; ++i)
        post({i + 1, d(2 + i, 4), Cash, Party, "100"});
    // Credits 900 + 2,45,678.50 = 2,46,578.50; less the opening debit of 1,000 that leaves
    // 2,45,578.50 Cr.
    post({10, d(20, 4), Cash, Party, "245678.50"});
    BookGrid grid;
    ledgerOf(grid, Party, false);
    // The Total row sits three rows from the end of the grid.
    ASSERT_EQ(grid.text(grid.rows() - 3, 2), "Total");
    ASSERT_EQ(grid.text(grid.rows() - 3, 4), "2,46,578.50");

    const QString path = books::printLedger(grid, QStringLiteral("Ledger for the period From  01/04/2026 To 31/03/2027"),
                                            false);
    EXPECT_EQ(path, seams::paths().filePath(seams::paths().reportsFolder(), QStringLiteral("RepLedger.txt")));
    expectGoldenBytes(readFileBytes(path), QStringLiteral("ledger_ten_postings.prn"));
    // The closing totals equal the "Total" row; 2,45,678.50 counted as 245678.5.
    const QStringList lines = readPrintLines(path);
    // The debit side is the opening 1,000 plus the closing balance 2,45,578.50, so it matches the
    // credits.
    EXPECT_TRUE(lines.contains(totals("|   Closing Balance   ", "2,46,578.50", "2,46,578.50", "2,45,578.50 Cr.")));
}

TEST_F(LedgerPrintTest, CarryBlockAfterThe49thRowOrThe48thWhenUndated)
{
    struct Case {
        bool withNarration;
        QString carry;  // the carried totals and balance
    } const cases[] = {
        // Without narration: the opening (row 4) and 48 postings.
        {false, totals("|   Closing Balance c/f ", "48.00", "0.00", "48.00Dr.")},
        // With narration the 48th row is an undated narration row, after 24 postings.
        {true, totals("|   Closing Balance c/f ", "24.00", "0.00", "24.00 Dr.")},
    };
    // Sixty postings are more than one 66-line page holds, which forces a carry block.
    rentPostings(60, "monthly rent");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.withNarration ? "with narration" : "without");
        BookGrid grid;
        ledgerOf(grid, Rent, c.withNarration);
        const QStringList lines = readPrintLines(books::printLedger(grid, QString(), c.withNarration));
        // Around the carry line: a 79-dash rule before it, the expanded account name two lines
        // after, and the b/f line with the same figures five lines after.
        const qsizetype at = lines.indexOf(c.carry);
        ASSERT_GE(at, 0);
        EXPECT_EQ(lines[at - 1], DashLine(79));
        EXPECT_EQ(lines[at + 2], PrnExpanded + "RENT A/C" + PrnNormal);
        QString opening = c.carry;
        opening.replace(QStringLiteral("|   Closing Balance c/f "), QStringLiteral("|   Opening Balance b/f "));
        EXPECT_EQ(lines[at + 5], opening);
        // A single page break, so the c/f line appears only once.
        EXPECT_EQ(lines.count(c.carry), 1);
    }
}

TEST_F(LedgerPrintTest, PageLengthsOfThePrinterSetup)
{
    struct Case {
        qint64 setup;
        bool titled;
        QList<int> linesPerPage;  // report lines between each page's heading and its closing rule
    } const cases[] = {
        {66, true, {59, 60, 11}},
        {66, false, {61, 62, 7}},
        {0, true, {53, 54, 23}},  // no setup: 60 lines a page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setup);
        RptTitle = c.titled ? QStringLiteral("Ledger") : QString();
        RptColHead = QStringLiteral("|Date    |Particulars");
        QString path;
        {
            TextReport out(QStringLiteral("Pages.txt"));
            books::LedgerPageWriter page(out, int(c.setup));
            // 130 report lines, then the closing call. Each case's counts add up to 130, and a
            // page is counted at each form feed.
            for (int i = 1; i <= 130; ++i)
                page.PtF5(QStringLiteral("L%1").arg(i));
            page.PtF5(QString(), true);
            path = RptFile;
            // Closed inside the block before the file is read back.
            out.close();
        }
        QList<int> perPage;
        int n = 0;
        for (const QString& l : readPrintLines(path)) {
            if (l.startsWith(u'L'))
                ++n;
            else if (l == PrnFormFeed) {
                perPage << n;
                n = 0;
            }
        }
        EXPECT_EQ(perPage, c.linesPerPage);
    }
}

TEST_F(LedgerPrintTest, ExportReadBackByOpenpyxl)
{
    post({1, d(5, 4), Rent, Cash, "2500"});
    BookGrid grid;
    ledgerOf(grid, Rent, false);
    books::registerLedgerTemplate();
    const QString workbook =
        books::exportLedger(grid, QStringLiteral("Ledger for the period From  01/04/2026 To 31/03/2027 "));
    ASSERT_FALSE(workbook.isEmpty());

    const QJsonObject cells = workbookCells(workbook);
    ASSERT_FALSE(cells.isEmpty());
    EXPECT_EQ(cells[QStringLiteral("C2")].toString(), "KOVRA TRADERS");
    EXPECT_EQ(cells[QStringLiteral("C3")].toString(), "MAIN ROAD, KOCHI");
    // The trailing space of the title passed in is absent from C7.
    EXPECT_EQ(cells[QStringLiteral("C7")].toString(), "Ledger for the period From  01/04/2026 To 31/03/2027");
    // Grid row 1 (the blank row) at sheet row 8, the name at 9, the posting at 12.
    EXPECT_FALSE(cells.contains(QStringLiteral("B8")));
    EXPECT_EQ(cells[QStringLiteral("B9")].toString(), "RENT A/C");
    EXPECT_EQ(cells[QStringLiteral("A12")].toString(), "05/04/2026");
    EXPECT_EQ(cells[QStringLiteral("A11")].toString(), "01/04/2026");
    EXPECT_EQ(cells[QStringLiteral("B12")].toString(), "To CASH IN HAND");
    // The amount is stored as a number, while the balance in E12 stays text.
    EXPECT_EQ(cells[QStringLiteral("C12")].toDouble(), 2500.0);
    EXPECT_EQ(cells[QStringLiteral("E12")].toString(), "2,500.00Dr.");
}

}  // namespace
}  // namespace kovra::test
