/*
 * Tests for the plain-text column reports. The fixture builds a Rpt_Sample table of five expense
 * rows in two groups, with amounts stored through Decimal, and sets the report globals RptWidth,
 * RptTitle and RptColNames that DosReport reads. The tests run a query through DosReport and
 * compare the print file and its per-page files against expected text, covering sub totals, serial
 * numbers, page breaks and width scaling. Further tests cover the page-file writer, the rule line,
 * grouping and LoadRowIntoControls. Report state passes through globals such as RptFile,
 * RptPageCount and RptPageLines, set in SetUp or in the test before each call.
 */
#include "DataAccess.h"
#include "GridRoutines.h"
#include "PrintFile.h"
#include "TestSupport.h"
#include "TextReport.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

using namespace kovra;

namespace {

// Answers an empty array when the file cannot be opened, so a missing report shows as a failed
// comparison.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ColumnarReportTest : public test::CompanyDbTest {
protected:
    void SetUp() override
    {
        test::CompanyDbTest::SetUp();
        // When the base fixture skipped the test, no table or rows are made.
        if (IsSkipped())
            return;
        Cn().exec("CREATE TABLE Rpt_Sample (Rs_Grp VARCHAR(10), Rs_Name VARCHAR(30), Rs_Amt BIGINT)");
        const std::tuple<const char*, const char*, const char*> rows[] = {
            {"BANK", "Bank charges", "250"},   {"BANK", "Cheque book", "75.5"}, {"CASH", "Rent", "15000.75"},
            {"CASH", "Tea", "40"},             {"CASH", "Wages", "1234567.8"},
        };
        // Each amount goes through Decimal::parse and toDb, so the BIGINT column holds the stored
        // form; "40" becomes 400000, as the last test reads back.
        for (auto [g, n, a] : rows)
            Cn().exec("INSERT INTO Rpt_Sample (Rs_Grp, Rs_Name, Rs_Amt) VALUES (?, ?, ?)",
                      {QString(g), QString(n), Decimal::parse(QString(a))->toDb()});
        RptWidth = 80;
        RptTitle = "EXPENSES";
        RptColNames = {"Group", "Particulars", "Amount"};
    }
};

}  // namespace

TEST_F(ColumnarReportTest, SubTotalsPerGroupAndPageFiles)
{
    DosReport rpt;
    // With sub totals on, the first column becomes a group heading line and SlNo takes its place.
    // The negative width gives the right-aligned Amount column seen in the expected text.
    rpt.DosReportSubTotCls("expenses.txt", 10, 0, "SELECT Rs_Grp, Rs_Name, Rs_Amt FROM Rpt_Sample ORDER BY Rs_Grp, Rs_Name",
                           {}, true, {10, 30, -20});
    EXPECT_EQ(home->prompt().lastText(), "Report Created");
    const QString path = QDir(seams::paths().reportsFolder()).filePath("expenses.txt");
    EXPECT_EQ(RptFile, path);

    // Amounts use Indian grouping. BANK sums to 250 + 75.5 = 325.50, CASH to 15000.75 + 40 +
    // 1234567.8 = 12,49,608.55, and the gross total to 12,49,934.05.
    const QString want = QString(
        "EXPENSES\n"
        "SlNo Particulars                                 Amount\n"
        "-----------------------------------------------------------------------------\n"
        "\n"
        "BANK\n"
        "----\n"
        "1    Bank charges                                250.00\n"
        "2    Cheque book                                  75.50\n"
        "Sub Total :                                      325.50\n"
        "\n"
        "CASH\n"
        "EXPENSES\n"  // the 10th line counted begins page 2
        "SlNo Particulars                                 Amount\n"
        "-----------------------------------------------------------------------------\n"
        "----\n"
        "3    Rent                                     15,000.75\n"
        "4    Tea                                          40.00\n"
        "5    Wages                                 12,34,567.80\n"
        "Sub Total :                                12,49,608.55\n"
        "Gross Total :                              12,49,934.05\n"
        "\n");
    // The file is written in print bytes with CRLF endings, so it is decoded first and compared
    // against the expected text with each "\n" turned into "\r\n".
    EXPECT_EQ(fromPrintBytes(readAll(path)), QString(want).replace("\n", "\r\n"));
    // Each page also has a file of its own.
    EXPECT_EQ(RptPageCount, 2);
    const QStringList page2 = readPrintLines(DosReport::pageFilePath(2));
    EXPECT_EQ(page2.first(), "EXPENSES");
    EXPECT_EQ(page2.size(), 10);
    // Page 1 runs from the title to "CASH", 11 lines; page 2 holds the 10 lines from its repeated
    // heads to the closing blank.
    EXPECT_EQ(readPrintLines(DosReport::pageFilePath(1)).size(), 11);
}

TEST_F(ColumnarReportTest, PlainColumnsAndNoRows)
{
    DosReport rpt;
    RptWidth = 132;  // widths scale by 132/80
    RptColNames = {"Particulars", "Amount"};
    rpt.DosReportCls("plain.txt", 60, -1, "SELECT Rs_Name, Rs_Amt FROM Rpt_Sample WHERE Rs_Grp = ? ORDER BY Rs_Name",
                     {QString("BANK")}, false, {10, -10});
    const QStringList lines = readPrintLines(RptFile);
    ASSERT_EQ(lines.size(), 6);
    // A width of 10 scales to 16 (10 × 132 / 80 = 16.5, cut down), so "Particulars" is padded to
    // 16, and "Amount" sits right-aligned in 16 after 10 spaces.
    EXPECT_EQ(lines[1], "Particulars     " + QString(10, u' ') + "Amount");
    EXPECT_EQ(lines[2], QString(126, u'-'));
    EXPECT_EQ(lines[3], "Bank charges    " + QString(10, u' ') + "250.00");
    EXPECT_EQ(lines[5], "");

    home->prompt().messages.clear();
    DosReport none;
    none.DosReportCls("none.txt", 60, -1, "SELECT Rs_Name FROM Rpt_Sample WHERE Rs_Grp = ?", {QString("NONE")}, false,
                      {10});
    // A query with no rows prompts nothing and writes no file.
    EXPECT_TRUE(home->prompt().messages.empty());  // no rows: no report
    EXPECT_FALSE(QFile::exists(QDir(seams::paths().reportsFolder()).filePath("none.txt")));
}

TEST_F(ColumnarReportTest, PageFileWriterCountsTheRuleAsALine)
{
    DosReport rpt;
    RptFile = "pages.txt";
    RptPageLines = 50;
    for (int i = 1; i <= 120; ++i)
        rpt.PFCls(QString("line %1").arg(i), i == 120);
    // Counts 1, 50 and 100 begin pages; each page's rule is counted, the title and heads are not.
    EXPECT_EQ(RptPageCount, 3);
    const QStringList p1 = readPrintLines(DosReport::pageFilePath(1));
    const QStringList p2 = readPrintLines(DosReport::pageFilePath(2));
    EXPECT_EQ(p1.size(), 3 + 48);
    EXPECT_EQ(p1.last(), "line 48");
    EXPECT_EQ(p2[3], "line 49");
    EXPECT_EQ(p2.size(), 3 + 49);
    // All 120 lines, plus title, heads and rule for each of the 3 pages.
    EXPECT_EQ(readPrintLines(RptFile).size(), 120 + 3 * 3);

    EXPECT_EQ(rpt.PrintLine(80), QString(77, u'-'));
    RptWidth = 132;
    // The rule is capped at RptWidth, so asking for 200 dashes gives 132.
    EXPECT_EQ(rpt.PrintLine(200), QString(132, u'-'));
    EXPECT_EQ(rpt.GroupingCls("A"), "A");
    // "A " is taken as the same group as "A", so nothing is returned; a new group "B" returns its
    // name.
    EXPECT_EQ(rpt.GroupingCls("A "), "");
    EXPECT_EQ(rpt.GroupingCls("B"), "B");
}

TEST_F(ColumnarReportTest, LoadRowIntoControlsFillsTextsAndVariables)
{
    QLineEdit name;
    QString amount, missing = "kept";
    // Targets are filled in column order: a QLineEdit gets its text set, a QString is assigned.
    LoadRowIntoControls("SELECT Rs_Name, Rs_Amt FROM Rpt_Sample WHERE Rs_Name = ?", {QString("Tea")},
                        {&name, &amount});
    EXPECT_EQ(name.text(), "Tea");
    EXPECT_EQ(amount, "400000");  // the stored ten-thousandths, as the column holds them
    LoadRowIntoControls("SELECT Rs_Name FROM Rpt_Sample WHERE Rs_Name = ?", {QString("None")}, {&missing});
    // A query with no row leaves its targets untouched.
    EXPECT_EQ(missing, "kept");
}
