// The trial balance window driven as a clerk types: the year's run from the
// date step, the caption, the drill into a head's ledger and back, the
// reports from the buttons at the foot and the hidden text print.

#include "BookLayouts.h"
#include "BooksFixture.h"
#include "FigureCap.h"
#include "FrmViewReport.h"
#include "GoldenFile.h"
#include "FrmRepLedger.h"
#include "FrmRepTrialNew.h"
#include "ReportPresenter.h"
#include "ScreenRegistry.h"
#include "TextReport.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace kovra::test {
namespace {

using books::FrmRepLedger;
using books::FrmRepTrialNew;

class TrialScreenTest : public BooksTest {
protected:
    void SetUp() override
    {
        BooksTest::SetUp();
        if (IsSkipped())
            return;
        ScreenRegistry::add(QStringLiteral("FrmRepLedger"), [] { return new FrmRepLedger; });
        presenter = std::make_shared<report::ScriptedReportPresenter>();
        seams::setReportPresenter(presenter);
        books::registerLayouts();
    }
    void TearDown() override
    {
        seams::setReportPresenter(nullptr);
        BooksTest::TearDown();
    }
    std::shared_ptr<report::ScriptedReportPresenter> presenter;
    FrmRepTrialNew* trial() const { return static_cast<FrmRepTrialNew*>(screen.get()); }
    bool resultShown() const { return child<QWidget>(QStringLiteral("FraTB"))->isVisible(); }
    // Enter on `row` of the result, then the ledger window it opened.
    FrmRepLedger* drillInto(int row)
    {
        auto* view = child<QTableView>(QStringLiteral("MsfTB"));
        view->setCurrentIndex(trial()->grid().index(row - 1, 2));
        QTest::keyClick(view, Qt::Key_Return);
        return qobject_cast<FrmRepLedger*>(trial()->lastLedger());
    }
};

TEST_F(TrialScreenTest, YearRunDrillIntoLedgersAndBack)
{
    post({1, d(5, 4), Rent, Cash, "25", "RCPM", 0, "", "", "april rent"});
    open(new FrmRepTrialNew);
    EXPECT_EQ(screen->windowTitle(), "Trial Balance");
    EXPECT_EQ(focusName(), "MedFromDate");
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_TRUE(resultShown());
    EXPECT_EQ(child<QLabel>(QStringLiteral("LblCaption"))->text(), "TRIAL BALANCE AS ON  31/03/2027  ");
    ASSERT_EQ(trial()->grid().text(2, 2), "RENT A/C");
    ASSERT_EQ(trial()->grid().text(3, 2), "Total");
    // The window widens until every column shows.
    QApplication::processEvents();
    auto* view = child<QTableView>(QStringLiteral("MsfTB"));
    EXPECT_GE(view->viewport()->width(), view->horizontalHeader()->length());

    // A head: its ledger with narration for the same period, in a new window.
    QPointer<FrmRepLedger> ledger = drillInto(2);
    ASSERT_TRUE(ledger);
    EXPECT_NE(ledger.data(), static_cast<QWidget*>(screen.get()));
    EXPECT_EQ(ledger->SelAccCode, QString::fromLatin1(Rent));
    EXPECT_EQ(ledger->grid().heading(9), "TrnRefNo") << "with narration";
    EXPECT_EQ(ledger->grid().text(1, 2), "RENT A/C");
    EXPECT_EQ(ledger->caption(), "Ledger for the period From  01/04/2026 To 31/03/2027");
    auto* ledgerView = ledger->findChild<QTableView*>(QStringLiteral("MsfLdgr"));
    escapeIn(ledgerView);
    EXPECT_TRUE(ledger.isNull()) << "Esc closes the ledger window";
    EXPECT_TRUE(resultShown()) << "the trial balance stays as it was";
    EXPECT_EQ(trial()->grid().text(2, 2), "RENT A/C");

    // The total row has no code: the ledger is asked for with an empty one.
    QPointer<FrmRepLedger> total = drillInto(3);
    ASSERT_TRUE(total);
    EXPECT_TRUE(total->SelAccCode.isEmpty());
    delete total.data();

    // Esc in the grid: back to the From date.
    QTest::keyClick(child<QTableView>(QStringLiteral("MsfTB")), Qt::Key_Escape);
    EXPECT_FALSE(resultShown());
    EXPECT_EQ(screen->focusWidget()->objectName(), "MedFromDate");
}

TEST_F(TrialScreenTest, BooksTooLargeToAddUpSayWhyAndKeepTheWindow)
{
    // Two figures no screen takes, written by something else in two months:
    // each month's total holds, the year's does not. A small posting to a
    // head of a lower code comes first, so the database's sum overflows at a
    // later row of its answer, not at its first.
    post({1, d(5, 4), Rent, Cash, "900000000000000", "RCPM", 0, "", "", "april"});
    post({2, d(5, 5), Rent, Cash, "900000000000000", "RCPM", 0, "", "", "may"});
    post({3, d(6, 4), Party, Wages, "1", "RCPM", 0, "", "", "small"});
    open(new FrmRepTrialNew);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    EXPECT_FALSE(resultShown());
    EXPECT_EQ(home->prompt().texts(), QStringList{QString::fromLatin1(TooLargeToAddUp)});
    EXPECT_TRUE(screen->isVisible());
}

TEST_F(TrialScreenTest, AReadThatFailsShowsItsErrorAndNoReport)
{
    post({1, d(5, 4), Rent, Cash, "25"});
    open(new FrmRepTrialNew);
    auto cutReads = [] { Cn().exec(QStringLiteral("ALTER TABLE Hd_Levels RENAME TO Hd_Levels_Gone")); };
    auto mendReads = [] { Cn().exec(QStringLiteral("ALTER TABLE Hd_Levels_Gone RENAME TO Hd_Levels")); };

    // Pressed before any run: the run fails, and its error is all the clerk sees.
    cutReads();
    click("CmdCrReport");
    EXPECT_EQ(home->prompt().messages.size(), 1u);
    EXPECT_TRUE(presenter->shown.empty());
    EXPECT_FALSE(resultShown());
    // Pressed again, the run is tried again and fails again the same way.
    click("CmdCrReportGrpNet");
    EXPECT_EQ(home->prompt().messages.size(), 2u);
    EXPECT_TRUE(presenter->shown.empty());
    trial()->printReport();
    EXPECT_EQ(home->prompt().messages.size(), 3u);
    EXPECT_FALSE(FrmViewReport::current());

    // After a good run, a run for other dates fails: the earlier figures are no report of it.
    mendReads();
    QTest::keyClick(trial()->toDateBox(), Qt::Key_Return);
    ASSERT_TRUE(resultShown());
    QTest::keyClick(child<QTableView>(QStringLiteral("MsfTB")), Qt::Key_Escape);
    cutReads();
    QTest::keyClick(trial()->toDateBox(), Qt::Key_Return);
    EXPECT_EQ(home->prompt().messages.size(), 4u);
    click("CmdCrReport");
    EXPECT_EQ(home->prompt().messages.size(), 5u);
    EXPECT_TRUE(presenter->shown.empty());

    // Once the reads work, the same button runs and shows the report.
    mendReads();
    click("CmdCrReport");
    ASSERT_EQ(presenter->shown.size(), 1u);
    EXPECT_EQ(presenter->last().rows.rowCount(), trial()->grid().rows() - 1);
    EXPECT_EQ(home->prompt().messages.size(), 5u);
}

TEST_F(TrialScreenTest, ReportsFromAFreshWindowAndTheHiddenPrint)
{
    post({1, d(5, 4), Rent, Cash, "25"});
    open(new FrmRepTrialNew);
    for (const char* name : {"CmdCrReportGrpNet", "CmdCrReportGrp", "CmdCrReportNet", "CmdCrReport", "CmdClose"})
        EXPECT_TRUE(child<QPushButton>(QLatin1String(name))->isVisible()) << name;
    EXPECT_TRUE(child<QPushButton>(QStringLiteral("CmdPrint"))->isHidden());
    EXPECT_TRUE(child<QPushButton>(QStringLiteral("CmdExportToExcel"))->isHidden());

    // Pressed before any run, the report runs the trial balance first.
    click("CmdCrReport");
    ASSERT_TRUE(resultShown());
    ASSERT_EQ(presenter->shown.size(), 1u);
    const report::ShownReport& shown = presenter->last();
    EXPECT_EQ(shown.layoutName, "RepTrialnew");
    EXPECT_EQ(shown.values.value("RepHead"), "TRIAL BALANCE AS ON  31/03/2027");
    EXPECT_EQ(shown.values.value("SubHeaf"), " 01/04/2026");
    EXPECT_EQ(shown.rows.rowCount(), trial()->grid().rows() - 1) << "one row per grid row";

    const QString pdf = home->path() + QStringLiteral("/trial.pdf");
    presenter->writePdf(0, pdf);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("RENT A/C"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("TRIAL BALANCE AS ON"))) << text.toStdString();

    // The group-wise form from the grid as it stands.
    click("CmdCrReportGrpNet");
    ASSERT_EQ(presenter->shown.size(), 2u);
    EXPECT_EQ(presenter->last().layoutName, "RepTrialnewGrp");

    // The text print under the caption, shown in the viewer; Esc on its button goes to the grid.
    trial()->printReport();
    EXPECT_TRUE(RptFile.endsWith(QStringLiteral("RptTrial.txt")));
    EXPECT_TRUE(FrmViewReport::current());
    const QByteArray print = readFileBytes(RptFile);
    EXPECT_TRUE(print.contains("TRIAL BALANCE AS ON  31/03/2027"));
    EXPECT_TRUE(print.contains("|RENT A/C                             |        25.00|"));
    delete FrmViewReport::current();
    QTest::keyClick(child<QPushButton>(QStringLiteral("CmdPrint")), Qt::Key_Escape);
    EXPECT_EQ(screen->focusWidget()->objectName(), "MsfTB");
}

}  // namespace
}  // namespace kovra::test
