// The ledger window driven as a clerk types: the account list at the To
// date, the general ledger, Esc back to the list, the menu presets, the
// purchase narration, the drill-in by properties, and its printed outputs.

#include "BooksFixture.h"
#include "FrmRepLedger.h"
#include "FrmViewReport.h"
#include "PrintFile.h"
#include "TextReport.h"
#include "LedgerDrillIn.h"
#include "LedgerReport.h"
#include "MenuTree.h"
#include "ReportPagination.h"
#include "ReportPresenter.h"
#include "ReportRows.h"
#include "ScreenDispatch.h"
#include "ScreenDriver.h"
#include "ScreenRegistry.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace kovra::test {
namespace {

using books::FrmRepLedger;

// Each test opens a real FrmRepLedger over the BooksTest database, with report display routed to a
// scripted presenter that records each call in presenter->shown instead of showing anything.
class LedgerScreenTest : public BooksTest {
protected:
    void SetUp() override
    {
        BooksTest::SetUp();
        // When the base fixture skipped the test, nothing below is set up.
        if (IsSkipped())
            return;
        presenter = std::make_shared<report::ScriptedReportPresenter>();
        // Installed before any report button is clicked; TearDown resets the seam to nullptr so
        // later tests do not record into this fixture's presenter.
        seams::setReportPresenter(presenter);
        // Layout registration is process-wide, so it runs only if no earlier test has done it.
        if (!report::hasLayout(QStringLiteral("RepLedger")))
            books::registerLedgerLayouts();
        // SetPrintLedger and SetLdgFullPage are globals the ledger reads; they are saved here and
        // put back in TearDown, and every test in this file starts from "Y" and "N".
        savedPrintLedger = SetPrintLedger;
        savedFullPage = SetLdgFullPage;
        SetPrintLedger = QStringLiteral("Y");
        SetLdgFullPage = QStringLiteral("N");
    }
    void TearDown() override
    {
        SetPrintLedger = savedPrintLedger;
        SetLdgFullPage = savedFullPage;
        seams::setReportPresenter(nullptr);
        BooksTest::TearDown();
    }
    FrmRepLedger* openLedger()
    {
        // Tests keep reading screen after Esc and close, so the window must not be deleted on
        // close as WA_DeleteOnClose would make Qt do.
        auto* l = open(new FrmRepLedger);
        l->setAttribute(Qt::WA_DeleteOnClose, false);
        return l;
    }
    FrmRepLedger* ledger() const { return static_cast<FrmRepLedger*>(screen.get()); }
    // FraLdgr holds the ledger grid and MsfList the account list; which of the two is visible
    // tells the stage the window is in.
    bool resultShown() const { return child<QWidget>(QStringLiteral("FraLdgr"))->isVisible(); }
    bool listShown() const { return child<QWidget>(QStringLiteral("MsfList"))->isVisible(); }
    QString caption() const { return child<QLabel>(QStringLiteral("LblCaption"))->text(); }
    // Enter on the account step, the narration step, the From date and the To date.
    void walkToTheRun()
    {
        // From the account-wise option, four Returns pass the account step, the narration step and
        // both dates, which for an account-wise run ends at the account list.
        child<QRadioButton>(QStringLiteral("OptAcWise"))->setFocus();
        for (int i = 0; i < 4; ++i)
            key(Qt::Key_Return);
    }

    // Shared with the seam, so the test can read the last recorded report after any click.
    std::shared_ptr<report::ScriptedReportPresenter> presenter;
    QString savedPrintLedger, savedFullPage;
};

TEST_F(LedgerScreenTest, AccountListGeneralLedgerAndEscBack)
{
    // Each posting debits the first account and credits the second on the given day of 2026, as
    // the grids in LedgerTest show.
    post({1, d(5, 4), Cash, Party, "25"});
    post({2, d(6, 4), Rent, Cash, "40"});
    openLedger();
    EXPECT_EQ(screen->windowTitle(), "Ledger");
    // A fresh window starts on the account-wise option, without narration, over the financial year
    // 1 April 2026 to 31 March 2027.
    EXPECT_EQ(focusName(), "OptAcWise");
    EXPECT_TRUE(child<QRadioButton>(QStringLiteral("OptWithoutNarr"))->isChecked());
    for (const char* step : {"FraAccwise", "FraNarration", "FraDate"})
        EXPECT_TRUE(child<QWidget>(QString::fromLatin1(step))->isVisible()) << step;
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("MedFromDate"))->text(), "01/04/2026");
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("MedToDate"))->text(), "31/03/2027");
    for (const char* shown : {"CmdCrReport", "CmdIndex", "CmdClose"})
        EXPECT_TRUE(child<QPushButton>(QString::fromLatin1(shown))->isVisible()) << shown;
    // Peak, low, print and export stay hidden unless a menu preset shows them, as the peak test
    // below does.
    for (const char* hidden : {"CmdPeak", "CmdLow", "CmdPrint", "CmdExportToExcel"})
        EXPECT_FALSE(child<QPushButton>(QString::fromLatin1(hidden))->isVisible()) << hidden;

    // Enter through the steps opens the account list instead of running.
    key(Qt::Key_Return);
    // Return on OptAcWise moves to OptWithNarr; focus goes back to OptWithoutNarr so the run stays
    // without narration.
    EXPECT_EQ(focusName(), "OptWithNarr");
    child<QRadioButton>(QStringLiteral("OptWithoutNarr"))->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(focusName(), "MedFromDate");
    key(Qt::Key_Return);
    EXPECT_EQ(focusName(), "MedToDate");
    key(Qt::Key_Return);
    // Return in the To date of an account-wise run opens the account list instead of running, and
    // ReportBusy is left clear.
    EXPECT_TRUE(listShown());
    EXPECT_FALSE(resultShown());
    EXPECT_FALSE(ledger()->ReportBusy);

    // Picking a name runs the ledger for that account; grid row 1 is the blank row, so the account
    // name is on row 2.
    ScreenDriver(screen.get()).pick(QStringLiteral("RAVI TRADERS"));
    ASSERT_TRUE(resultShown());
    // The caption puts two spaces after "From".
    EXPECT_EQ(caption(), "Ledger for the period From  01/04/2026 To 31/03/2027");
    EXPECT_EQ(ledger()->grid().text(2, 2), "RAVI TRADERS");
    EXPECT_EQ(ledger()->SelAccCode, Party);

    // Esc in the grid shows the list again; another account shows its ledger.
    key(Qt::Key_Escape);
    EXPECT_FALSE(resultShown());
    EXPECT_TRUE(listShown());
    ScreenDriver(screen.get()).pick(QStringLiteral("RENT A/C"));
    ASSERT_TRUE(resultShown());
    EXPECT_EQ(ledger()->grid().text(2, 2), "RENT A/C");

    // Esc in the list forgets the account; the general ledger runs at once.
    key(Qt::Key_Escape);
    key(Qt::Key_Escape);
    EXPECT_EQ(focusName(), "MedToDate");
    EXPECT_TRUE(ledger()->SelAccCode.isEmpty());
    // With the general option, Return in the To date runs at once without a list; RAVI TRADERS
    // comes first since cash is never listed in the general ledger, as LedgerTest checks.
    child<QRadioButton>(QStringLiteral("OptGeneral"))->click();
    child<QLineEdit>(QStringLiteral("MedToDate"))->setFocus();
    key(Qt::Key_Return);
    ASSERT_TRUE(resultShown());
    EXPECT_EQ(caption(), "General Ledger for the period From  01/04/2026 To 31/03/2027");
    EXPECT_EQ(ledger()->grid().text(2, 2), "RAVI TRADERS");
    // Esc from the general ledger has no list to return to, so both the grid and the list end up
    // hidden.
    key(Qt::Key_Escape);
    EXPECT_FALSE(resultShown());
    EXPECT_FALSE(listShown());
}

// After CmdCrReport the chosen account is forgotten, so the next run from the To date asks for an
// account again.
TEST_F(LedgerScreenTest, ShowWritesTheReportAndAsksForTheAccountAgain)
{
    post({1, d(5, 4), Cash, Party, "25"});
    openLedger();
    walkToTheRun();
    ScreenDriver(screen.get()).pick(QStringLiteral("RAVI TRADERS"));
    ASSERT_TRUE(resultShown());

    // F1 in the grid writes the text print and opens the report viewer.
    key(Qt::Key_F1);
    // FrmViewReport::current() is non-null only while a viewer is open, so this checks that F1
    // opened one.
    ASSERT_TRUE(FrmViewReport::current());
    EXPECT_TRUE(RptFile.endsWith(QStringLiteral("RepLedger.txt")));
    // The account's name line is wrapped in the expanded and normal print codes.
    EXPECT_TRUE(readPrintLines(RptFile).contains(PrnExpanded + QStringLiteral("RAVI TRADERS") + PrnNormal));
    // The viewer is deleted and the grid refocused so the next button is clicked from the result
    // as a clerk would leave it.
    delete FrmViewReport::current();
    child<QTableView>(QStringLiteral("MsfLdgr"))->setFocus();

    child<QPushButton>(QStringLiteral("CmdCrReport"))->click();
    ASSERT_EQ(presenter->shown.size(), 1u);
    // Account-wise runs use the one-page layout even though SetLdgFullPage is "N" here.
    EXPECT_EQ(presenter->last().layoutName, "RepLedgerOnePage") << "account-wise whatever the setting";
    EXPECT_EQ(presenter->last().values.value(QStringLiteral("RepHead")),
              "Ledger for the period From  01/04/2026 To 31/03/2027");
    // From row 3: the opening, the posting and the closing block.
    EXPECT_EQ(presenter->last().rows.rowCount(), 7);
    EXPECT_TRUE(ledger()->SelAccCode.isEmpty());

    // The next Enter in the To date asks for the account again.
    key(Qt::Key_Escape);
    key(Qt::Key_Escape);
    child<QLineEdit>(QStringLiteral("MedToDate"))->setFocus();
    key(Qt::Key_Return);
    EXPECT_TRUE(listShown());

    // The index comes from the last written ledger report: one row for the one account, its group
    // with a trailing space.
    child<QPushButton>(QStringLiteral("CmdIndex"))->click();
    ASSERT_EQ(presenter->shown.size(), 2u);
    EXPECT_EQ(presenter->last().layoutName, "RepPageIndex");
    EXPECT_EQ(presenter->last().values.value(QStringLiteral("RepHead")), "INDEX");
    ASSERT_EQ(presenter->last().rows.rowCount(), 1);
    EXPECT_EQ(presenter->last().rows.value(0, QStringLiteral("Rp_Group")).toString(), "RAVI TRADERS ");
}

// Before any ledger report was written, the index button still calls the presenter once, with no
// rows.
TEST_F(LedgerScreenTest, AFreshWorkstationsIndexIsEmpty)
{
    openLedger();
    child<QPushButton>(QStringLiteral("CmdIndex"))->click();
    ASSERT_EQ(presenter->shown.size(), 1u);
    EXPECT_EQ(presenter->last().rows.rowCount(), 0);
}

TEST_F(LedgerScreenTest, PeakAndLowBalancesFromTheMenu)
{
    // Balances 500 Dr, 1,200 Dr, 300 Cr, then 0.
    post({1, d(2, 4), Party, Cash, "500"});
    post({2, d(3, 4), Party, Cash, "700"});
    // The 1,500 credit turns 1,200 Dr into 300 Cr, and the last 300 debit brings the balance to 0.
    post({3, d(4, 4), Cash, Party, "1500"});
    post({4, d(5, 4), Party, Cash, "300"});
    openLedger();
    // The creditors-statement menu item carries presets that switch the window to the peak and low
    // buttons; they are applied after opening, as the menu would.
    const menu::Item* peak = menu::find(QStringLiteral("MnuRptAccCreditorsStatements"));
    ASSERT_TRUE(peak);
    applyPresets(screen.get(), peak->presets);
    EXPECT_TRUE(child<QPushButton>(QStringLiteral("CmdPeak"))->isVisible());
    EXPECT_FALSE(child<QPushButton>(QStringLiteral("CmdCrReport"))->isVisible());
    EXPECT_FALSE(child<QPushButton>(QStringLiteral("CmdIndex"))->isVisible());

    // On a window that has not run, the button asks for the account first.
    child<QPushButton>(QStringLiteral("CmdPeak"))->click();
    EXPECT_TRUE(listShown());
    ScreenDriver(screen.get()).pick(QStringLiteral("RAVI TRADERS"));
    ASSERT_TRUE(resultShown());

    // Reads each recorded row as "closing amount/group" from the last report sent to the
    // presenter.
    auto balances = [&] {
        QStringList out;
        const report::ReportRows& rows = presenter->last().rows;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << rows.value(r, QStringLiteral("Rl_ClAmt")).toString() + u'/' +
                       rows.value(r, QStringLiteral("Rl_Group")).toString();
        return out;
    };
    for (bool isPeak : {true, false}) {
        SCOPED_TRACE(isPeak ? "peak" : "low");
        // Cleared so each button's single report is counted alone.
        presenter->shown.clear();
        child<QPushButton>(isPeak ? QStringLiteral("CmdPeak") : QStringLiteral("CmdLow"))->click();
        ASSERT_EQ(presenter->shown.size(), 1u);
        EXPECT_EQ(presenter->last().layoutName, "RepBalanceStatement");
        // Three of the four balances are expected, the final zero not being listed; peak orders
        // 1,200 Dr, 500 Dr, 300 Cr, and low is exactly the reverse.
        QStringList expected{"1,200.00Dr./RAVI TRADERS", "500.00Dr./RAVI TRADERS", "300.00Cr./RAVI TRADERS"};
        if (!isPeak)
            std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(balances(), expected);
        EXPECT_EQ(presenter->last().values.value(QStringLiteral("RepHead")),
                  isPeak ? "Peak Balance Statement" : "Low Balance Statement ");
    }
}

TEST_F(LedgerScreenTest, PurchaseNarrationAndTheDrillIn)
{
    // A purchase header with reference 12 carries the narration; the posting below names type
    // "PRH" and reference 12, which ties the ledger row to it.
    Cn().exec(QStringLiteral("INSERT INTO Prh_Trn (Prh_refno, Prh_Narr) VALUES (12, 'ten bags of cement')"));
    post({1, d(5, 4), Purchase, Party, "100", "PRH", 12});
    openLedger();
    walkToTheRun();
    ScreenDriver(screen.get()).pick(QStringLiteral("RAVI TRADERS"));
    ASSERT_TRUE(resultShown());
    auto* view = child<QTableView>(QStringLiteral("MsfLdgr"));
    // walkToTheRun runs with narration, which has no blank row, so name, underline and opening
    // fill rows 1 to 3; column 9 of the purchase row holds its reference number 1.
    view->setCurrentIndex(ledger()->grid().index(3, 2));  // grid row 4: the purchase (with narration)
    // On failure the whole grid is printed to show where the rows went.
    ASSERT_EQ(ledger()->grid().text(4, 9), "1") << lines(ledger()->grid()).join(u"\n").toStdString();
    // Return on a purchase row opens the narration frame with focus in TxtNarr, filled from the
    // purchase header's Prh_Narr.
    key(Qt::Key_Return);
    EXPECT_TRUE(child<QWidget>(QStringLiteral("FraNarr"))->isVisible());
    EXPECT_EQ(focusName(), "TxtNarr");
    EXPECT_EQ(child<QPlainTextEdit>(QStringLiteral("TxtNarr"))->toPlainText(), "ten bags of cement");
    // Esc closes only the narration frame; the ledger stays shown with focus back on the grid.
    key(Qt::Key_Escape);
    EXPECT_FALSE(child<QWidget>(QStringLiteral("FraNarr"))->isVisible());
    EXPECT_EQ(focusName(), "MsfLdgr");
    EXPECT_TRUE(resultShown());

    // Another screen opens the ledger through the registry and properties alone.
    ScreenRegistry::add(QStringLiteral("FrmRepLedger"), [] { return new FrmRepLedger; });
    // QPointer turns null if the drilled window is deleted, which the Esc check below relies on.
    QPointer<QWidget> drilled = openLedgerFor(QString::fromLatin1(Party), d(1, 4), d(30, 4), screen.get());
    ASSERT_TRUE(drilled);
    auto* l = static_cast<FrmRepLedger*>(drilled.data());
    // The drilled window runs with narration, so column 9 is headed TrnRefNo and the name is on
    // row 1 with no blank row above; the caption ends at the given To date.
    EXPECT_TRUE(l->Drilling);
    EXPECT_EQ(l->grid().heading(9), "TrnRefNo") << "with narration";
    EXPECT_EQ(l->grid().text(1, 2), "RAVI TRADERS");
    EXPECT_EQ(l->caption(), "Ledger for the period From  01/04/2026 To 30/04/2026");
    QApplication::processEvents();
    auto* drilledView = l->findChild<QTableView*>(QStringLiteral("MsfLdgr"));
    // Esc in the drilled grid closes and deletes that window, while the first window keeps its
    // result.
    escapeIn(drilledView);
    EXPECT_TRUE(drilled.isNull()) << "Esc closes the drilled-in window";
    EXPECT_TRUE(resultShown()) << "the first window stays as it was";
}

}  // namespace
}  // namespace kovra::test
