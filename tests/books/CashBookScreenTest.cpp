// The cash book window driven as a clerk types: the openers' presets, the
// daily cash balance, the drill-down into vouchers, and its three outputs
// (the printed report's rows, the fixed-width print and the workbook).

#include "BookLayouts.h"
#include "BooksFixture.h"
#include "CashBookPrint.h"
#include "FrmJournal.h"
#include "FrmRecAndPmt.h"
#include "FrmRepCashBook.h"
#include "FrmViewReport.h"
#include "GoldenFile.h"
#include "MenuTree.h"
#include "RepLedger.h"
#include "ReportPresenter.h"
#include "ScreenDispatch.h"
#include "TextReport.h"
#include "VoucherScreen.h"

#include <QCheckBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTableView>

namespace kovra::test {
namespace {

using books::FrmRepCashBook;

// A cash book window on the books company. Reports go to a scripted presenter that records them,
// and drill-down windows are closed in TearDown.
class CashBookScreenTest : public BooksTest {
protected:
    void SetUp() override
    {
        BooksTest::SetUp();
        if (IsSkipped())
            return;
        presenter = std::make_shared<report::ScriptedReportPresenter>();
        // Report requests are recorded by the presenter, and groupsShown reads them back from
        // there.
        seams::setReportPresenter(presenter);
        // The layouts are registered only when "RepCashBook" is missing, since SetUp runs again
        // for every test in the same process.
        if (!report::hasLayout(QStringLiteral("RepCashBook")))
            books::registerLayouts();
        // The company name and address are set for the printed headings and for the workbook,
        // whose cell C2 is compared with CmpName.
        CmpName = QStringLiteral("KOVRA STORES");
        CmpAdd1 = QStringLiteral("MARKET ROAD, THRISSUR");
    }
    void TearDown() override
    {
        // Deleting one window may delete others with it.
        QList<QPointer<QWidget>> windows;
        // Collects the voucher screens and report viewers that drill-downs opened, leaving out the
        // test's own screen. QPointer turns null when a window is deleted along with another one,
        // and deleting a null pointer does nothing.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != screen.get() && (qobject_cast<VoucherScreen*>(w) || qobject_cast<FrmViewReport*>(w)))
                windows << w;
        for (const QPointer<QWidget>& w : windows)
            delete w.data();
        // The presenter seam is cleared before the base teardown runs.
        seams::setReportPresenter(nullptr);
        BooksTest::TearDown();
    }
    FrmRepCashBook* openBook()
    {
        auto* book = open(new FrmRepCashBook);
        // Closing the window must not delete it, because `screen` still holds the object after an
        // Esc closes it.
        book->setAttribute(Qt::WA_DeleteOnClose, false);
        return book;
    }
    // Valid only after openBook has set `screen`.
    FrmRepCashBook* book() const { return static_cast<FrmRepCashBook*>(screen.get()); }
    QTableView* view() const { return child<QTableView>(QStringLiteral("MsfCB")); }
    bool resultShown() const { return child<QWidget>(QStringLiteral("FraCashBook"))->isVisible(); }
    // Enter on the focused kind of book, the From date and the To date.
    void run()
    {
        // The third Return, on the To date, runs the book.
        for (int i = 0; i < 3; ++i)
            key(Qt::Key_Return);
    }
    QStringList groupsShown() const
    {
        QStringList groups;
        // Reads Rl_Group from every row of the last report the presenter recorded.
        const report::ShownReport& shown = presenter->last();
        for (int r = 0; r < shown.rows.rowCount(); ++r)
            groups << shown.rows.value(r, "Rl_Group").toString();
        return groups;
    }

    std::shared_ptr<report::ScriptedReportPresenter> presenter;
};

TEST_F(CashBookScreenTest, FindingCashBalanceThenThePlainCashBook)
{
    // The cash opening is 100 Dr. The postings take cash to 100 - 150 = -50 on 1/4, -50 + 80 = 30
    // on 2/4 and 30 - 30 = 0 on 3/4.
    cashOpening("100", "0");
    post({1, d(1, 4), Rent, Cash, "150", "RCPM", 0, "", "V1"});   // -50
    post({2, d(2, 4), Cash, Party, "80", "RCPM", 0, "B2"});       // 30
    post({3, d(3, 4), Wages, Cash, "30", "RCPM", 0, "", "V3"});   // 0
    openBook();
    EXPECT_EQ(screen->windowTitle(), "Cash Book");
    EXPECT_FALSE(child<QWidget>(QStringLiteral("OptDailyCash"))->isVisible());
    EXPECT_FALSE(child<QWidget>(QStringLiteral("FraBranch"))->isVisible());
    EXPECT_FALSE(child<QWidget>(QStringLiteral("CmdPrint"))->isVisible());
    applyPresets(screen.get(), menu::cashBookNegativeDays());
    // The negative-days opener sets the field values first and then the focus. Both are applied to
    // the window that is already open.
    applyFocusPresets(screen.get(), menu::cashBookNegativeDays());
    EXPECT_EQ(focusName(), "OptDailyCash");
    EXPECT_TRUE(child<QRadioButton>(QStringLiteral("OptDailyCash"))->isChecked());
    auto* negative = child<QCheckBox>(QStringLiteral("ChkNegative"));
    EXPECT_TRUE(negative->isVisible());
    EXPECT_TRUE(negative->isChecked());

    run();
    ASSERT_TRUE(resultShown());
    // With ChkNegative checked, only days whose closing balance is below zero or zero are listed.
    // That gives 1/4 (-50, shown as 50.00) and 3/4 (0.00), each amount red in column 6, while 2/4
    // at 30 is left out.
    EXPECT_EQ(lines(book()->grid()),
              (QStringList{"01/04/2026||To                    Closing Balance|50.00|| 6:red",
                           "03/04/2026||To                    Closing Balance|0.00|| 6:red"}));
    EXPECT_EQ(child<QLabel>(QStringLiteral("LblCaption"))->text(),
              "Cash book for the period From  01/04/2026 To 31/03/2027");
    // Daily lines open nothing.
    view()->setCurrentIndex(book()->grid().index(0, 4));
    key(Qt::Key_Return);
    EXPECT_EQ(focusName(), "MsfCB");

    click("CmdCrReport");
    ASSERT_EQ(presenter->shown.size(), 1u);
    EXPECT_EQ(presenter->last().layoutName, "RepCashBook");
    // In the daily book, every row of the report is in the TOTAL group.
    EXPECT_EQ(groupsShown(), (QStringList{"TOTAL", "TOTAL"}));

    // The plain opener on the open window hides the daily balance again.
    applyPresets(screen.get(), menu::cashBookPlain());
    EXPECT_FALSE(child<QWidget>(QStringLiteral("OptDailyCash"))->isVisible());
    EXPECT_FALSE(negative->isVisible());
    EXPECT_FALSE(negative->isChecked());
    // Three Escapes from the grid retrace run's three steps and bring focus back to the kind of
    // book.
    view()->setFocus();
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Escape);
    EXPECT_EQ(focusName(), "OptWithNarr");
    run();
    // The plain book opens with the opening line, and the first posting credits cash to rent, so
    // it reads "By RENT A/C".
    EXPECT_EQ(book()->grid().text(1, 4), "To Opening Balance");
    EXPECT_EQ(book()->grid().text(2, 4), "By RENT A/C");
}

TEST_F(CashBookScreenTest, EnterOnALineOpensItsCashVoucherOrJournal)
{
    // Each posting's trnNo (11, 12, 13) and kind link it to a cash voucher, a bank voucher and a
    // journal entry with the same numbers.
    Cn().exec(QStringLiteral("INSERT INTO RecPay_Trn (Rp_RefNo, Rp_Date, Rp_DCode, Rp_CCode, Rp_Amt, Rp_Site, Rp_Branch) "
                             "VALUES (11, ?, ?, ?, ?, 1, 1)"),
              {d(5, 4), QString::fromLatin1(Rent), QString::fromLatin1(Cash), dec("40").toDb()});
    post({1, d(5, 4), Rent, Cash, "40", "RCPM", 11, "", "V1"});
    Cn().exec(QStringLiteral("INSERT INTO BankRecPay_Trn (Bp_RefNo, Bp_Date, Bp_DCode, Bp_CCode, Bp_Amt, Bp_Site, "
                             "Bp_Branch) VALUES (12, ?, ?, ?, ?, 1, 1)"),
              {d(5, 4), QString::fromLatin1(Cash), QString::fromLatin1(Bank), dec("80").toDb()});
    post({2, d(5, 4), Cash, Bank, "80", "BRPM", 12, "B2"});
    Cn().exec(QStringLiteral("INSERT INTO Jrnl_Trn (Jt_Refno, Jt_Date, Jt_Dcode, Jt_Ccode, Jt_Amt, Jt_Site, Jt_Branch) "
                             "VALUES (13, ?, ?, ?, ?, 1, 1)"),
              {d(5, 4), QString::fromLatin1(Cash), QString::fromLatin1(Party), dec("15").toDb()});
    post({3, d(5, 4), Cash, Party, "15", "JRNL", 13, "J3"});
    openBook();
    child<QRadioButton>(QStringLiteral("OptWithoutNarr"))->setFocus();
    run();
    ASSERT_EQ(book()->grid().rows(), 7);  // opening, three postings, closing, total

    // Press Enter on a grid row (model row = grid row - 1) and return the first top-level window
    // that was not there before, or nullptr if none opened.
    auto enterOn = [&](int gridRow) -> QWidget* {
        const auto before = QApplication::topLevelWidgets();
        view()->setCurrentIndex(book()->grid().index(gridRow - 1, 4));
        view()->setFocus();
        key(Qt::Key_Return);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!before.contains(w))
                return w;
        return nullptr;
    };
    for (int row : {1, 3, 5, 6})
        EXPECT_EQ(enterOn(row), nullptr) << "opening, bank voucher, closing and total lines open nothing: " << row;
    // Windows opened here are deleted by TearDown.
    EXPECT_TRUE(qobject_cast<FrmRecAndPmt*>(enterOn(2)));
    EXPECT_TRUE(qobject_cast<FrmJournal*>(enterOn(4)));
}

TEST_F(CashBookScreenTest, ShowGroupsEachDayUnderItsDate)
{
    openBook();
    child<QRadioButton>(QStringLiteral("OptWithoutNarr"))->setFocus();
    // Return on the kind of book moves to the From date, and Esc goes back.
    key(Qt::Key_Return);
    EXPECT_EQ(focusName(), "MedFromDate");
    key(Qt::Key_Escape);
    EXPECT_EQ(focusName(), "OptWithoutNarr");
    // A fresh window runs the book first: a period without cash postings gives one row.
    click("CmdCrReport");
    ASSERT_TRUE(resultShown());
    EXPECT_EQ(groupsShown(), QStringList{""});
    EXPECT_EQ(presenter->last().rows.value(0, "Rl_Name").toString(), "To Opening Balance");

    post({1, d(5, 4), Cash, Party, "25", "RCPM", 0, "B1", "", "first"});
    post({2, d(6, 4), Rent, Cash, "5", "RCPM", 0, "", "V2", "second"});
    // Three Escapes go back to the kind of book, and the postings made after the first run are
    // picked up when the book runs again.
    key(Qt::Key_Escape);
    key(Qt::Key_Escape);
    key(Qt::Key_Escape);
    child<QRadioButton>(QStringLiteral("OptWithNarr"))->setFocus();
    run();
    click("CmdCrReport");
    // With narration, each day's lines are grouped under its date, and each day is followed by a
    // TOTAL row.
    EXPECT_EQ(groupsShown(), (QStringList{"05/04/2026", "05/04/2026", "05/04/2026", "05/04/2026", "TOTAL",
                                          "06/04/2026", "06/04/2026", "06/04/2026", "06/04/2026", "TOTAL"}));
}

TEST_F(CashBookScreenTest, AReadThatFailsShowsItsErrorAndNoReportOrPrint)
{
    post({1, d(5, 4), Cash, Party, "80", "RCPM", 0, "B1"});
    openBook();
    // Renaming Trn_Sub makes every read fail until the table is renamed back.
    Cn().exec(QStringLiteral("ALTER TABLE Trn_Sub RENAME TO Trn_Sub_Gone"));
    run();
    // Running, asking for the report and printing each add exactly one message. No report is
    // recorded and no viewer opens.
    EXPECT_EQ(home->prompt().messages.size(), 1u);
    click("CmdCrReport");
    EXPECT_EQ(home->prompt().messages.size(), 2u);
    EXPECT_TRUE(presenter->shown.empty());
    book()->printReport();
    EXPECT_EQ(home->prompt().messages.size(), 3u);
    EXPECT_FALSE(FrmViewReport::current());
    Cn().exec(QStringLiteral("ALTER TABLE Trn_Sub_Gone RENAME TO Trn_Sub"));
    // After the table comes back, the report click runs the book again and shows it without a new
    // message.
    click("CmdCrReport");
    ASSERT_TRUE(resultShown());
    ASSERT_EQ(presenter->shown.size(), 1u);
    EXPECT_EQ(home->prompt().messages.size(), 3u);
}

TEST_F(CashBookScreenTest, PrintBreaksPagesAndKeepsEveryDigit)
{
    post({1, d(5, 4), Cash, Party, "1234567.89", "RCPM", 0, "B1"});
    post({2, d(5, 4), Rent, Cash, "100000", "RCPM", 0, "", "V2"});
    // Fifty one-rupee postings on 6/4 make the print run past one page.
    for (int i = 0; i < 50; ++i)
        post({10 + i, d(6, 4), Cash, Party, "1", "RCPM", 0, "B3"});
    openBook();
    child<QRadioButton>(QStringLiteral("OptWithoutNarr"))->setFocus();
    run();
    book()->printReport();
    EXPECT_TRUE(FrmViewReport::current());
    EXPECT_TRUE(RptFile.endsWith(QStringLiteral("RepCashBook.txt")));
    const QByteArray text = readFileBytes(RptFile);
    expectGoldenBytes(text, QStringLiteral("cash_book_two_pages.prn"));
    // Page 1: the printer line, then 10 heading lines and 51 report lines before the form feed.
    const QList<QByteArray> rows = text.split('\n');
    ASSERT_GT(rows.size(), 63);
    // Page 1 is the printer line, 10 heading lines and 51 report lines, 62 lines in all, so the
    // line at index 62 is the form feed.
    EXPECT_EQ(rows[62], "\f\r");
    EXPECT_TRUE(rows[63].trimmed() == "Page No  2");
    // Both large amounts keep all their digits with lakh grouping, and 1,00,000.00 is padded by
    // one space to its field.
    EXPECT_TRUE(text.contains("|12,34,567.89|"));
    EXPECT_TRUE(text.contains("| 1,00,000.00|"));
}

TEST_F(CashBookScreenTest, DailyPrintAndWorkbook)
{
    // The opening is 300 Cr, so cash closes at -300 + 100 = -200 on 2/4 and -200 + 250 = 50 on
    // 3/4.
    cashOpening("0", "300");
    post({1, d(2, 4), Cash, Party, "100", "RCPM", 0, "B1"});
    post({2, d(3, 4), Cash, Party, "250", "RCPM", 0, "B2"});
    openBook();
    applyPresets(screen.get(), menu::cashBookNegativeDays());
    applyFocusPresets(screen.get(), menu::cashBookNegativeDays());
    // With ChkNegative cleared, both days are listed, so the grid has the heading row and two
    // daily rows.
    child<QCheckBox>(QStringLiteral("ChkNegative"))->setChecked(false);
    run();
    ASSERT_EQ(book()->grid().rows(), 3);
    book()->printReport();
    // The first day's line goes without its date.
    expectGoldenBytes(readFileBytes(RptFile), QStringLiteral("cash_book_daily.prn"));

    // The path must not be empty before the workbook is read.
    const QString path = books::exportCashBook(book()->grid(), book()->caption());
    ASSERT_FALSE(path.isEmpty());
    // For each named cell, the script prints its value and openpyxl's data type as JSON.
    static const char* script = R"(
import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
print(json.dumps({c: [ws[c].value, ws[c].data_type] for c in sys.argv[2:]}))
)";
    // Debian's own python3, which python3-openpyxl serves.
    QString python = QStringLiteral("/usr/bin/python3");
    // /usr/bin/python3 is tried first, and then python3 found on PATH.
    if (!QFile::exists(python))
        python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    QProcess p;
    p.start(python, {QStringLiteral("-c"), QString::fromLatin1(script), path, "C2", "C7", "A8", "B8",
                                        "C8", "D8", "E8", "A9", "C9", "D9", "E9", "E10"});
    // The reader gets up to 60 seconds. A non-zero exit code means the reader failed, and its
    // error output is shown.
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString() << " (python3-openpyxl is needed)";
    const QJsonObject cells = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    auto value = [&](const char* c) { return cells[QLatin1String(c)].toArray()[0].toVariant().toString(); };
    EXPECT_EQ(value("C2"), CmpName.trimmed());
    EXPECT_EQ(value("C7"), "Cash book for the period From  01/04/2026 To 31/03/2027");
    EXPECT_EQ((QStringList{value("A8"), value("B8"), value("C8"), value("D8"), value("E8")}),
              (QStringList{"Date", "Bill/Vch No", "Particulars", "Debit", "Credit"}));
    // Row 8 holds the headings and row 9 the first day.
    EXPECT_EQ(value("A9"), "02/04/2026");
    EXPECT_EQ(value("C9"), "To                    Closing Balance");
    EXPECT_EQ(cells["D9"].toArray()[1].toString(), "n") << "amounts are numbers";
    // The 2/4 closing balance of -200 is stored in the Debit column as the number 200, and the 3/4
    // balance of 50 is in Credit, at E10.
    EXPECT_EQ(cells["D9"].toArray()[0].toDouble(), 200.0);
    EXPECT_EQ(cells["E10"].toArray()[0].toDouble(), 50.0);
}

}  // namespace
}  // namespace kovra::test
