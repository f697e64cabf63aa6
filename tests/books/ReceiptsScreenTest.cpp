// The receipts and payments window driven as a clerk types: its opening
// state and both captions, a bad From date, the drill into a head's ledger,
// "&Show" from a fresh window and the hidden text print.

#include "BooksFixture.h"
#include "FrmRepLedger.h"
#include "FrmRepTrial.h"
#include "FrmViewReport.h"
#include "GoldenFile.h"
#include "ReportPresenter.h"
#include "ScreenRegistry.h"
#include "StatementReports.h"
#include "TextReport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

namespace kovra::test {
namespace {

using books::FrmRepLedger;
using books::FrmRepTrial;

// Drives the receipts and payments window (FrmRepTrial) by keys and clicks, as a clerk would. The
// company's cash opens at 1,000, pays 300 of rent, receives 200 from a party and pays 50 back to
// it. SetUp registers the ledger window with ScreenRegistry so the drill from a head can build
// one. It also installs a scripted presenter that keeps each report handed to it and registers the
// statement layouts; TearDown takes the presenter out again before the fixture tears down. The
// tests find widgets by object name and check the grid, the caption, the presenter's report and
// the text print.
class ReceiptsScreenTest : public BooksTest {
protected:
    void SetUp() override
    {
        BooksTest::SetUp();
        if (IsSkipped())
            return;
        ScreenRegistry::add(QStringLiteral("FrmRepLedger"), [] { return new FrmRepLedger; });
        presenter = std::make_shared<report::ScriptedReportPresenter>();
        seams::setReportPresenter(presenter);
        books::registerStatementLayouts();
        cashOpening("1000", "0");
        post({1, d(5, 4), Rent, Cash, "300", "RCPM", 0, "", "", "april rent"});
        post({2, d(6, 4), Cash, Party, "200"});
        post({3, d(7, 4), Party, Cash, "50"});
    }
    void TearDown() override
    {
        seams::setReportPresenter(nullptr);
        BooksTest::TearDown();
    }
    std::shared_ptr<report::ScriptedReportPresenter> presenter;
    FrmRepTrial* rp() const { return static_cast<FrmRepTrial*>(screen.get()); }
    // The account counts as shown while the FraTB frame is visible.
    bool resultShown() const { return child<QWidget>(QStringLiteral("FraTB"))->isVisible(); }
    QString caption() const { return child<QLabel>(QStringLiteral("LblCaption"))->text(); }
};

TEST_F(ReceiptsScreenTest, OpeningStateCaptionsAndABadFromDate)
{
    open(new FrmRepTrial);
    EXPECT_EQ(screen->windowTitle(), "RECEIPTS & PAYMENTS");
    EXPECT_TRUE(child<QRadioButton>(QStringLiteral("OptPeriodical"))->isChecked());
    EXPECT_EQ(child<QRadioButton>(QStringLiteral("OptPeriodical"))->text(), "&Detailed");
    EXPECT_EQ(focusName(), "MedFromDate");
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("MedFromDate"))->text(), "01/04/2026");
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("MedToDate"))->text(), "31/03/2027");
    EXPECT_TRUE(child<QPushButton>(QStringLiteral("CmdPrint"))->isHidden());
    EXPECT_TRUE(child<QPushButton>(QStringLiteral("CmdExportToExcel"))->isHidden());
    EXPECT_TRUE(child<QPushButton>(QStringLiteral("CmdClose"))->isVisible());

    // Two Returns from the From date, with the dates as the window opens them, bring up the
    // detailed account.
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_TRUE(resultShown());
    // The detailed caption has three spaces before "From"; the summary's caption below has two.
    EXPECT_EQ(caption(), "RECEIPTS & PAYMENTS  ACCOUNT   From  01/04/2026 To 31/03/2027  ");
    EXPECT_EQ(rp()->grid().text(2, 2), "RAVI TRADERS");

    // Back to the dates, the summary this time.
    key(Qt::Key_Escape);
    EXPECT_EQ(focusName(), "MedFromDate");
    child<QRadioButton>(QStringLiteral("OptAsOnDate"))->setChecked(true);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_TRUE(resultShown());
    EXPECT_EQ(caption(), "RECEIPTS & PAYMENTS  ACCOUNT  From  01/04/2026 To 31/03/2027  ");
    EXPECT_EQ(rp()->grid().text(2, 2), "RAVI TRADERS");
    // In the summary the party shows its net movement in the receipts column: 200 received less 50
    // paid back = 150.00.
    EXPECT_EQ(rp()->grid().text(2, 4), "150.00");

    // Day 99 in the From date: the message, and a corrected date runs.
    key(Qt::Key_Escape);
    // The bad date is set in From, but Return is pressed in the To date. The message still names
    // the From date and sends the focus back there, with no result shown.
    child<QLineEdit>(QStringLiteral("MedFromDate"))->setText(QStringLiteral("99/04/2026"));
    child<QLineEdit>(QStringLiteral("MedToDate"))->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(prompt().lastText(), "Incorrect from date");
    EXPECT_EQ(focusName(), "MedFromDate");
    EXPECT_FALSE(resultShown());
    child<QLineEdit>(QStringLiteral("MedFromDate"))->setText(QStringLiteral("01/05/2026"));
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_TRUE(resultShown());
    EXPECT_EQ(caption(), "RECEIPTS & PAYMENTS  ACCOUNT  From  01/05/2026 To 31/03/2027  ");

    // Esc on "&Detailed" closes the window.
    key(Qt::Key_Escape);
    // The QPointer turns null once the window is deleted; deferred deletes are flushed so the
    // check sees the close.
    QPointer<QWidget> window = screen.get();
    child<QRadioButton>(QStringLiteral("OptPeriodical"))->setFocus();
    key(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    // The window is already gone, so the fixture's pointer is released rather than deleting it a
    // second time.
    screen.release();
}

TEST_F(ReceiptsScreenTest, EnterOnAHeadOpensItsLedger)
{
    open(new FrmRepTrial);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_EQ(rp()->grid().text(3, 2), "RENT A/C");
    auto* view = child<QTableView>(QStringLiteral("MsfTB"));
    // Selects the line whose Return the assertions below expect to open the rent head's ledger.
    view->setCurrentIndex(rp()->grid().index(2, 2));
    QTest::keyClick(view, Qt::Key_Return);
    QPointer<FrmRepLedger> ledger = qobject_cast<FrmRepLedger*>(rp()->lastLedger());
    ASSERT_TRUE(ledger);
    // The ledger opens as a window of its own, not in the receipts window.
    EXPECT_NE(ledger.data(), static_cast<QWidget*>(screen.get()));
    EXPECT_EQ(ledger->SelAccCode, QString::fromLatin1(Rent));
    EXPECT_EQ(ledger->caption(), "Ledger for the period From  01/04/2026 To 31/03/2027");
    auto* ledgerView = ledger->findChild<QTableView*>(QStringLiteral("MsfLdgr"));
    escapeIn(ledgerView);
    EXPECT_TRUE(ledger.isNull()) << "Esc closes the ledger window";
    EXPECT_TRUE(resultShown()) << "the account stays as it was";
}

TEST_F(ReceiptsScreenTest, ShowFromAFreshWindowAndTheHiddenPrint)
{
    open(new FrmRepTrial);
    // "&Show" is pressed before any run, so the account is run first and then handed once to the
    // presenter.
    click("CmdCrReport");
    ASSERT_TRUE(resultShown()) << "runs the account first";
    ASSERT_EQ(presenter->shown.size(), 1u);
    EXPECT_EQ(presenter->last().layoutName, "RepTrial");
    EXPECT_EQ(presenter->last().values.value("RepHead"), "RECEIPTS & PAYMENTS  ACCOUNT   From  01/04/2026 To 31/03/2027");
    const int lines = rp()->grid().rows() - 1;
    // There is one report row per grid data row, with the heading row excluded.
    EXPECT_EQ(presenter->last().rows.rowCount(), lines);
    // Only the rows under this workstation's host are read, in Rl_Index order.
    QSqlQuery q = Cn().exec(QStringLiteral("SELECT Rl_SlNo, Rl_Name, Rl_CrAmt, Rl_DrAmt, Rl_Date FROM Rep_Ledger "
                                           "WHERE Rl_Host = ? ORDER BY Rl_Index"),
                            {report::workHost()});
    QStringList rows;
    while (q.next())
        rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                            q.value(3).toString(), q.value(4).toString()}
                    .join(u'|');
    // Cash closes at 1,000 + 200 - 300 - 50 = 850 among the payments, and both totals are 1,000 +
    // 200 = 1,200. The date field stays empty on every line.
    EXPECT_EQ(rows, (QStringList{"1|Opening CASH IN HAND|1,000.00||", "2|RAVI TRADERS|200.00|50.00|",
                                 "3|RENT A/C|0.00|300.00|", "4|Closing CASH IN HAND||850.00|",
                                 "|Total|1,200.00|1,200.00|"}));

    // The print carries both amounts of a detailed line.
    rp()->printReport();
    EXPECT_TRUE(RptFile.endsWith(QStringLiteral("RptTrial.txt")));
    ASSERT_TRUE(FrmViewReport::current());
    // The print opens a report viewer, which is deleted here so it does not outlive the test.
    delete FrmViewReport::current();
    const QByteArray print = readFileBytes(RptFile);
    EXPECT_TRUE(print.contains("|  2       |RAVI TRADERS                         |       200.00|          50.00|"));
    // The whole print is then compared with the stored golden file.
    expectGoldenBytes(print, QStringLiteral("receipts_payments_detailed.prn"));
}

}  // namespace
}  // namespace kovra::test
