/*
 * Exercises the paged text report writer and the report viewer. A fixture sets up a temporary home
 * and the shared heading globals, and writeReport feeds numbered lines through TextReport, which
 * sets RptFile and RptPagesDone on closing. Tests compare the bytes with golden files or split
 * them into pages at form-feed lines. Viewer tests open FrmViewReport on the last closed report
 * and drive its zoom, page boxes, cut, print and export. Print output goes to a file name or a
 * recording TextPrinter, and one optional test sends a file to a real CUPS scheduler.
 */
#include "FrmViewReport.h"
#include "GoldenFile.h"
#include "LoginState.h"
#include "PrintFile.h"
#include "RawPrint.h"
#include "TestSupport.h"
#include "TextFormat.h"
#include "TextReport.h"
#include "HangBound.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTextEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>

using namespace kovra;

namespace {

QByteArray readAll(const QString& path) { return test::readFileBytes(path); }

// Compares a report file with its golden file.
void expectGolden(const QString& path, const QString& goldenName) { test::expectGoldenBytes(readAll(path), goldenName); }

// The pages of a report file: the lines between form-feed lines.
QList<QList<QByteArray>> pagesOf(const QString& path)
{
    // Starting with one empty page puts lines before the first form feed on page 0. A form feed at
    // the very end leaves a last, possibly empty, page, which is why two pages of text give three
    // entries.
    QList<QList<QByteArray>> pages{{}};
    for (const QByteArray& line : readPrintLineBytes(path)) {
        if (line == "\f")
            pages.append(QList<QByteArray>());
        else
            pages.last().append(line);
    }
    return pages;
}

class ReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fresh temporary home gives each test its own reports and data folders and its own
        // record of prompts.
        home = std::make_unique<test::TestHome>();
        CmpName = QStringLiteral("KOVRA TRADERS");
        CmpAdd1 = QStringLiteral("12, MG ROAD, PUNE");
        RptWidth = 80;
        RptTitle = QStringLiteral("CASH BOOK FROM 01/04/2026 TO 15/06/2026");
        // 11 + 49 + 20 columns fill the 80-character width that writeReport's body lines also use.
        RptColHead = FixWidth("Date", 11) + FixWidth("Particulars", 49) + FixWidth("Amount", 20, true);
        RptPagesDone = 0;
        RptPageCount = 0;
    }
    void TearDown() override
    {
        // The viewer is deleted before the home so nothing still refers to its folders, and the
        // printer seam is cleared so one test's recorder does not reach the next.
        if (FrmViewReport* v = FrmViewReport::current())
            delete v;
        seams::setTextPrinter(nullptr);
        home.reset();
    }

    // A report of `lines` body lines; each line names its number and carries an amount.
    QString writeReport(const QString& name, int lines)
    {
        // Line i carries amount i*1000 right-aligned in 20 columns. The closing call with true
        // writes the end of the report, and after close RptFile names the finished file.
        TextReport rpt(name);
        for (int i = 1; i <= lines; ++i)
            rpt.RptPrintLine(FixWidth("15/06/2026", 11) + FixWidth(QStringLiteral("Line %1").arg(i), 49) +
                             FixWidth(FormatAmount(Decimal(i * 1000)), 20, true));
        rpt.RptPrintLine(QString(), true);
        rpt.close();
        return RptFile;
    }

    std::unique_ptr<test::TestHome> home;
};

}  // namespace

TEST_F(ReportTest, PagesHold61LinesAndAFormFeed)
{
    const QString path = writeReport("cash.txt", 60);
    EXPECT_EQ(path, QDir(seams::paths().reportsFolder()).filePath("cash.txt"));
    expectGolden(path, "report_two_pages.prn");
    EXPECT_EQ(RptPagesDone, 2);

    const auto pages = pagesOf(path);
    ASSERT_EQ(pages.size(), 3);  // two pages and the end rule after the last form feed
    EXPECT_EQ(pages[0].size(), 61);
    EXPECT_EQ(pages[0][0], CenterText(CmpName, 80).toLatin1());
    // "Page No: 1" is 10 characters, so 70 blanks put it flush with the 80-column edge.
    EXPECT_EQ(pages[0][3], QByteArray(70, ' ') + "Page No: 1");
    EXPECT_EQ(pages[0][8], QByteArray(80, '-'));
    EXPECT_EQ(pages[0][9], "15/06/2026 Line 1" + QByteArray(43, ' ') + QByteArray(12, ' ') + "1,000.00");
    EXPECT_EQ(pages[0][60], "15/06/2026 Line 52" + QByteArray(42, ' ') + QByteArray(11, ' ') + "52,000.00");
    // The company heading stands on page 1 only.
    EXPECT_EQ(pages[1][0], QByteArray(70, ' ') + "Page No: 2");
    EXPECT_TRUE(pages[1][6].startsWith("15/06/2026 Line 53"));
    EXPECT_EQ(pages[1].size(), 6 + 8 + 1);  // heading, lines 53-60, end rule
    EXPECT_EQ(pages[1].last(), QByteArray(80, '-'));
    EXPECT_TRUE(pages[2].isEmpty());
}

TEST_F(ReportTest, ZeroLinesAndAnExactlyFilledPage)
{
    const QString empty = writeReport("empty.txt", 0);
    expectGolden(empty, "report_zero_lines.prn");
    // With no body lines the file is just the end rule and a form feed, and no page counts as
    // done.
    EXPECT_EQ(readAll(empty), QByteArray(80, '-') + "\r\n\f\r\n");
    EXPECT_EQ(RptPagesDone, 0);

    const QString full = writeReport("full.txt", 52);
    expectGolden(full, "report_exact_page.prn");
    EXPECT_EQ(RptPagesDone, 1);
    const auto pages = pagesOf(full);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(pages[0].size(), 61);
    // 52 lines fill page 1 exactly, so the end rule and its form feed stand alone after the first
    // page break.
    EXPECT_EQ(pages[1], QList<QByteArray>({QByteArray(80, '-')}));  // the end rule and a second form feed
}

TEST_F(ReportTest, WideReportWithoutTitleHoldsThreeMoreLines)
{
    RptWidth = 132;
    RptTitle = QStringLiteral("   ");
    const QString path = writeReport("wide.txt", 56);
    expectGolden(path, "report_wide_untitled.prn");
    EXPECT_EQ(RptPagesDone, 2);
    const auto pages = pagesOf(path);
    EXPECT_EQ(pages[0].size(), 61);
    EXPECT_EQ(pages[0][3], QByteArray(122, ' ') + "Page No: 1");
    EXPECT_EQ(pages[0][6], QByteArray(132, '-'));
    EXPECT_TRUE(pages[0][60].startsWith("15/06/2026 Line 54"));
    EXPECT_TRUE(pages[1][4].startsWith("15/06/2026 Line 55"));
}

TEST_F(ReportTest, TwoReportsKeepTheirOwnPageCounts)
{
    TextReport a("a.txt");
    for (int i = 0; i < 53; ++i)
        a.RptPrintLine("a");
    TextReport b("b.txt");
    b.RptPrintLine("b");
    // Page numbers belong to each TextReport, so writing b does not move a's count; RptPagesDone
    // then reflects b, the report just closed.
    EXPECT_EQ(a.pageNo(), 2);
    EXPECT_EQ(b.pageNo(), 1);
    b.RptPrintLine(QString(), true);
    b.close();
    EXPECT_EQ(RptPagesDone, 1);
    // An abandoned report leaves no file behind.
    EXPECT_FALSE(QFile::exists(QDir(seams::paths().reportsFolder()).filePath("a.txt")));
}

TEST_F(ReportTest, PrintFilesKeepSingleByteControlCodes)
{
    TextReport rpt("codes.txt");
    rpt.writeLine(PrnCondensed + QStringLiteral("Caf\u00e9 \u00ff ") + QChar(0x20B9) + PrnNormal);
    rpt.close();
    // Characters go out one byte each: é and ÿ as Latin-1 bytes and the rupee sign, which has no
    // such byte, as '?'. The line ends in CR LF.
    EXPECT_EQ(readAll(RptFile), QByteArray("\x0f" "Caf\xe9 \xff ?\x12\x14\r\n"));
}

TEST_F(ReportTest, ViewerShowsZoomsAndCutsPages)
{
    writeReport("cash.txt", 60);
    // A copy taken now lets the end of the test prove that cutting pages left the report
    // unchanged.
    QFile::copy(RptFile, RptFile + ".orig");
    CurUserLevel = 9;
    DefPrinterName = "Office";
    RptPrinterName = "Dot Matrix";
    FrmViewReport* v = FrmViewReport::open();
    auto* rtb = v->findChild<QTextEdit*>("RtbRep");
    auto* zoom = v->findChild<QComboBox*>("CmbZoom");
    auto* pages = v->findChild<QLineEdit*>("TxtNofPages");
    auto* from = v->findChild<QLineEdit*>("TxtFromPage");
    auto* to = v->findChild<QLineEdit*>("TxtToPage");
    ASSERT_TRUE(rtb && zoom && pages && from && to);

    EXPECT_EQ(v->windowTitle(), "Default Printer - Office   Report Printer - Dot Matrix");
    // User level 9 is expected to disable printing and exporting, which level 10 allows in the
    // other tests.
    EXPECT_FALSE(v->findChild<QPushButton*>("CmdPrint")->isEnabled());  // level 9 may not print
    EXPECT_FALSE(v->findChild<QPushButton*>("CmdExport")->isEnabled());
    EXPECT_EQ(pages->text(), "2");
    EXPECT_EQ(from->text(), "1");
    EXPECT_EQ(to->text(), "2");
    EXPECT_TRUE(rtb->toPlainText().contains("Page No: 2"));
    EXPECT_FALSE(rtb->toPlainText().contains(QChar(12)));  // shown without the control codes

    QStringList zooms;
    for (int i = 0; i < zoom->count(); ++i)
        zooms << zoom->itemText(i);
    EXPECT_EQ(zooms, QStringList({"300", "200", "100", "75"}));
    EXPECT_EQ(zoom->currentText(), "75");
    // Width 80 uses a 12-point base: at zoom 75 the size is 12 - 100/75 ≈ 10.67 points, and at 200
    // it is 14.
    EXPECT_NEAR(rtb->font().pointSizeF(), 12 - 100.0 / 75, 0.01);
    zoom->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the signal
    // is raised by hand.
    emit zoom->activated(1);
    EXPECT_DOUBLE_EQ(rtb->font().pointSizeF(), 14);
    QTest::keyClicks(zoom, "1");  // typing never chooses a zoom
    EXPECT_EQ(zoom->currentText(), "200");

    // The page boxes: number-pad plus raises From Page and lowers To Page.
    QTest::keyClick(to, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(to->text(), "1");
    QTest::keyClick(to, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(to->text(), "2");
    QTest::keyClick(from, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(from->text(), "2");
    QTest::keyClicks(to, "x");
    EXPECT_EQ(to->text(), "2");

    // From and To are both 2, so the cut file holds page 2 only. Having no company heading, it
    // begins at its Page No line and runs to the end of the file.
    QTest::mouseClick(v->findChild<QPushButton*>("CmdFromTo"), Qt::LeftButton);
    const QString cut = QDir(seams::paths().dataFolder()).filePath("FrTo.Vlm");
    EXPECT_EQ(v->fromToFile(), cut);
    const QByteArray whole = readAll(RptFile);
    const qsizetype page2 = whole.indexOf(QByteArray(70, ' ') + "Page No: 2");
    EXPECT_EQ(readAll(cut), whole.mid(page2));  // page 2 runs to the end of the file
    EXPECT_TRUE(rtb->toPlainText().startsWith(QString(70, u' ') + "Page No: 2"));
    EXPECT_FALSE(rtb->toPlainText().contains("KOVRA TRADERS"));
    EXPECT_TRUE(home->prompt().messages.empty());

    v->PrepareFromToPages(1, 1);
    EXPECT_EQ(readAll(cut), whole.left(page2));  // page 1 ends with its form-feed line
    v->PrepareFromToPages(1, 2);
    EXPECT_EQ(readAll(cut), whole);
    // Each pair is refused: from after to, page 0, a page past the two there are, and to before
    // from.
    for (auto [fr, t] : {std::pair{3, 2}, {0, 1}, {1, 3}, {2, 1}}) {
        home->prompt().messages.clear();
        v->PrepareFromToPages(fr, t);
        EXPECT_EQ(home->prompt().lastText(), "Invalid Page Specification") << fr << "-" << t;
    }
    EXPECT_EQ(readAll(RptFile), readAll(RptFile + ".orig"));  // the report itself is never touched
}

TEST_F(ReportTest, ViewerPageBoxesAndWideZoom)
{
    RptWidth = 132;
    writeReport("wide.txt", 10);
    CurUserLevel = 10;
    FrmViewReport* v = FrmViewReport::open();
    v->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(v));
    auto* rtb = v->findChild<QTextEdit*>("RtbRep");
    auto* zoom = v->findChild<QComboBox*>("CmbZoom");
    auto* from = v->findChild<QLineEdit*>("TxtFromPage");
    auto* to = v->findChild<QLineEdit*>("TxtToPage");
    EXPECT_TRUE(v->findChild<QPushButton*>("CmdPrint")->isEnabled());
    EXPECT_EQ(v->baseFontSize(), 10);
    // A 132-column report uses a 10-point base and offers three zooms rather than the four of an
    // 80-column one.
    EXPECT_EQ(zoom->count(), 3);
    EXPECT_EQ(zoom->currentText(), "75");
    EXPECT_NEAR(rtb->font().pointSizeF(), 10 - 100.0 / 75, 0.01);
    EXPECT_EQ(FrmViewReport::open(), v);  // one viewer at a time

    rtb->setFocus();
    QTest::keyClick(rtb, Qt::Key_Return);
    // Return moves focus along, from the report to From Page and then to To Page.
    EXPECT_EQ(QApplication::focusWidget(), from);
    // An emptied From Page shows 0. Letters are refused, so typing "k1" appends only the 1.
    QTest::keyClick(from, Qt::Key_Backspace);  // an empty From Page reads 0
    EXPECT_EQ(from->text(), "0");
    QTest::keyClicks(from, "k1");
    EXPECT_EQ(from->text(), "01");
    QTest::keyClick(from, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), to);
    to->setText("9");
    // On Return a To Page past the last page is set back to the page count, 1 here.
    QTest::keyClick(to, Qt::Key_Return);  // beyond the last page: back to No of Pages
    EXPECT_EQ(to->text(), "1");
}

TEST_F(ReportTest, PrintButtonsSendTheReport)
{
    writeReport("cash.txt", 60);
    TextReport codes("codes.txt");
    codes.writeLine(PrnCondensed + QStringLiteral("\u00ff end") + PrnNormal);
    codes.writeLine(PrnFormFeed);
    codes.close();  // RptFile now names this file
    CurUserLevel = 10;
    const QString out = reportFilePath(QStringLiteral("printed.prn"));
    // A "file:" printer name makes Print copy the bytes to that path, so the output can be
    // compared with the report.
    RptPrinterName = "file:" + out;

    struct Recorder : TextPrinter {
        QString title, text;
        void print(const QString& t, const QString& x, const QFont&, QWidget*) override { title = t, text = x; }
    };
    // The recorder replaces the text printer seam, so Export hands its title and text here instead
    // of to a device.
    auto rec = std::make_shared<Recorder>();
    seams::setTextPrinter(rec);

    FrmViewReport* v = FrmViewReport::open();
    QTest::mouseClick(v->findChild<QPushButton*>("CmdPrint"), Qt::LeftButton);
    EXPECT_EQ(readAll(out), readAll(RptFile));
    EXPECT_EQ(readAll(out), QByteArray("\x0f\xff end\x12\x14\r\n\f\r\n"));
    QTest::mouseClick(v->findChild<QPushButton*>("CmdExport"), Qt::LeftButton);
    EXPECT_EQ(rec->title, RptFile);
    // Export drops the printer codes and each line ending's CR but keeps the form feed as a page
    // break.
    EXPECT_EQ(rec->text, QString("\u00ff end\n\f"));  // codes out, the page break kept
    EXPECT_TRUE(home->prompt().messages.empty());

    QFile::remove(RptFile);
    // With the report gone, Print is expected to show a "Cannot read" prompt rather than throw.
    QTest::mouseClick(v->findChild<QPushButton*>("CmdPrint"), Qt::LeftButton);
    EXPECT_TRUE(home->prompt().lastText().startsWith("Cannot read"));
}

TEST_F(ReportTest, RawPrintThroughTheScheduler)
{
    const QString printer = qEnvironmentVariable("KOVRA_TEST_CUPS_PRINTER");
    const QString output = qEnvironmentVariable("KOVRA_TEST_CUPS_OUTPUT");
    // Without a scheduler the test is skipped, unless KOVRA_TEST_REQUIRE_CUPS is 1, in which case
    // the run fails.
    if (printer.isEmpty() || output.isEmpty()) {
        if (qEnvironmentVariableIntValue("KOVRA_TEST_REQUIRE_CUPS") == 1)
            FAIL() << "no CUPS scheduler for this run (see scripts/cups-server.sh)";
        GTEST_SKIP() << "no CUPS scheduler for this run (see scripts/cups-server.sh)";
    }
    const QString path = writeReport("cups.txt", 60);
    {
        // Opening the same name again rewrites cups.txt as the 60-line report plus a line of codes
        // and a byte 255; the block closes it before printing.
        TextReport extra("cups.txt");  // the report with a byte 255 and printer codes
        for (const QString& l : readPrintLines(path))
            extra.writeLine(l);
        extra.writeLine(PrnCondensed + QStringLiteral("\u00ff") + PrnNormal);
        extra.close();
    }
    // Removing the old output lets the wait below see only this job's file.
    QFile::remove(output);
    EXPECT_TRUE(isPrinterDestination(printer));
    EXPECT_FALSE(isPrinterDestination("-o raw"));
    // A name that is no destination is never used; this scheduler has no default to fall back on.
    EXPECT_THROW(RawPrintFile(QString(), "-o raw", path), PrintError);

    RawPrintFile(QString(), printer, path);
    QElapsedTimer t;
    t.start();
    // The job runs in the scheduler, so the file is polled every 50 ms until it appears or the
    // hang bound passes.
    while (!QFile::exists(output) && t.elapsed() < test::kHangMs)
        QThread::msleep(50);
    EXPECT_EQ(readAll(output), readAll(path));
    EXPECT_TRUE(readAll(output).endsWith("\x0f\xff\x12\x14\r\n"));
}
