// The stock register, the sales and purchase comparison and summary windows
// and the trade windows' hidden VAT buttons, driven as a clerk drives them.

#include "Chart.h"
#include "CompanyLeftBroken.h"
#include "Database.h"
#include "FigureCap.h"
#include "FrmSalesPurchase.h"
#include "FrmStockRegister.h"
#include "FrmViewGraph.h"
#include "FrmViewReport.h"
#include "RegisterWindowFixture.h"
#include "InventoryModule.h"
#include "LoginState.h"
#include "PrintFile.h"
#include "ScreenDriver.h"
#include "ScreenRegistry.h"
#include "TextReport.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>

using namespace kovra;

namespace {

// Every test starts from the same books: categories ALL, GROCERY and VEGETABLES, rice in grocery
// with an opening stock of 5 at 40, onion in vegetables at 0 and 0, two clients, and one purchase
// bill and one sales bill on 2 April 2025. Each test opens a window by name through open(), which
// sets form and returns the driver used to type, press keys and pick from the list.
class StockScreensTest : public test::RegisterWindowTest {
protected:
    void SetUp() override
    {
        test::RegisterWindowTest::SetUp();
        // A skipped base fixture leaves the database untouched, so no rows are written.
        if (IsSkipped())
            return;
        Cn().exec(QStringLiteral("INSERT INTO Cat_Mst (Cat_Code, Cat_Name) VALUES (1, 'ALL'), (2, 'GROCERY'), "
                                 "(3, 'VEGETABLES')"));
        // Onion's zero opening stock and zero rate make it the only item that closes at exactly 0,
        // which the ZEROONLY test depends on.
        Cn().exec(QStringLiteral("INSERT INTO Itm_Mst (Itm_Code, Itm_Name, Itm_CatCd, Itm_OpStk, Itm_PrhTotal) VALUES "
                                 "(10, 'RICE', 2, ?, ?), (11, 'ONION', 3, ?, ?)"),
                  {Decimal(5).toDb(), Decimal(40).toDb(), Decimal(0).toDb(), Decimal(0).toDb()});
        Cn().exec(QStringLiteral("INSERT INTO Client_Mst (Cl_AcCode, Cl_Name, Cl_City) VALUES "
                                 "('13200001', 'RAVI STORES', 'KOCHI'), ('13200002', 'ANU TRADERS', 'ALUVA')"));
        test::companyLeftBroken("bills and lines written as rows of the report's own figures");
        // The purchase bill carries vehicle KL07 and Ravi's account code; the comparison report
        // for that client prints this as "KL07   02/04/2025".
        Cn().exec(QStringLiteral("INSERT INTO Prh_Trn (Prh_refno, Prh_Fs, Prh_date, Prh_VehNo, Prh_ClAcCd, "
                                 "Prh_ClientName, Prh_NetAmt) VALUES (1, 'F', ?, 'KL07', '13200001', 'RAVI STORES', ?)"),
                  {QDate(2025, 4, 2), Decimal(100).toDb()});
        // A sales bill for the other client, so a blank client in the comparison report lists ANU
        // TRADERS while a picked Ravi does not.
        Cn().exec(QStringLiteral("INSERT INTO Sls_Trn (St_Refno, St_Fs, St_InvNo, St_Date, St_VehNo, St_ClAcCd, "
                                 "St_ClientName, St_NetAmt) VALUES (1, 'A', '1', ?, 'KL07', '13200002', 'ANU TRADERS', ?)"),
                  {QDate(2025, 4, 2), Decimal(250).toDb()});
    }
};

TEST_F(StockScreensTest, StockRegisterRunsForTheCategoryPicked)
{
    test::ScreenDriver& s = open("FrmStockRegister");
    EXPECT_EQ(form->windowTitle(), u"Stock  Register");
    EXPECT_EQ(s.box("MedFromDate")->text(), u"01/04/2025");
    EXPECT_EQ(s.box("MedToDate")->text(), u"31/03/2026");
    EXPECT_EQ(s.get<QCheckBox>("ChkSeconds")->text(), u"Other");
    // An impossible date opens no list.
    s.box("MedToDate")->setText(QStringLiteral("31/02/2026"));
    s.enter("MedFromDate");
    s.enter("MedToDate");
    EXPECT_FALSE(s.list()->isVisible());
    s.box("MedToDate")->setText(QStringLiteral("31/03/2026"));
    s.enter("MedToDate");
    ASSERT_TRUE(s.list()->isVisible());
    EXPECT_EQ(s.listed(), (QStringList{"ALL", "GROCERY", "VEGETABLES"}));

    // Removing the old report first means the lines read next can only come from this pick.
    forget("Rawsto.txt");
    s.pick("GROCERY");
    EXPECT_FALSE(s.list()->isVisible());
    const QStringList lines = reportLines("Rawsto.txt");
    EXPECT_TRUE(lines.contains(QStringLiteral("Category :  GROCERY")));
    EXPECT_TRUE(lines.filter(QStringLiteral(" 1 RICE ")).size() == 1);
    EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("ONION")));
    EXPECT_NE(FrmViewReport::current(), nullptr);
    // A finished run clears the process label and raises no message on the home window.
    EXPECT_TRUE(s.get<QLabel>("LblProcess")->text().isEmpty());
    EXPECT_TRUE(home->prompt().texts().isEmpty());
}

// Picking ALL shows one message per category while it writes. Inside each message the window must
// report itself busy, and a second ShowReport must return without touching the file, which is
// detected by comparing the file size before and after.
TEST_F(StockScreensTest, ASecondPickWhileTheReportRunsStartsNothing)
{
    test::ScreenDriver& s = open("FrmStockRegister");
    auto* w = static_cast<FrmStockRegister*>(form.get());
    // With ZEROONLY checked, rice (closing 5) is left out and onion (closing 0) is printed, as the
    // end of the test checks.
    s.get<QCheckBox>("ChkZEROONLY")->setChecked(true);
    s.enter("MedFromDate");
    s.enter("MedToDate");
    QStringList shown;
    int reportsWritten = 0;
    {
        test::WatchMessages watch(home->prompt(), [&](const QString& text) {
            shown << text;
            // The category's message is open: the window says it is busy, and a pick returns at once.
            EXPECT_TRUE(w->busy());
            EXPECT_EQ(w->lblProcess()->text(), u"Processing ......");
            // The second run is tried only inside the first message, so one attempt is made while
            // the report is still being written.
            if (shown.size() == 1) {
                const qint64 before = QFileInfo(reportPath("Rawsto.txt")).size();
                w->ShowReport();
                // The bool adds 1 only when the size changed, so a nonzero count means the second
                // pick wrote to the report.
                reportsWritten += QFileInfo(reportPath("Rawsto.txt")).size() != before;
            }
        });
        s.pick("ALL");
    }
    // ALL itself is not among the messages; only the real categories are named, in name order.
    EXPECT_EQ(shown, (QStringList{"GROCERY", "VEGETABLES"}));
    EXPECT_EQ(reportsWritten, 0);
    EXPECT_FALSE(w->busy());
    EXPECT_TRUE(w->lblProcess()->text().isEmpty());
    // ZEROONLY: only the onion, closing at 0.
    const QString text = reportLines("Rawsto.txt").join(u'\n');
    EXPECT_TRUE(text.contains(QStringLiteral("ONION")));
    EXPECT_FALSE(text.contains(QStringLiteral("RICE")));
}

TEST_F(StockScreensTest, AFailedStockRegisterClearsTheBusyFlag)
{
    test::ScreenDriver& s = open("FrmStockRegister");
    auto* w = static_cast<FrmStockRegister*>(form.get());
    // Dropping the sales lines table makes the register's query fail partway through the run.
    test::companyLeftBroken("a table is dropped to make the report's query fail");
    Cn().exec(QStringLiteral("DROP TABLE Sls_Sub"));
    forget("Rawsto.txt");
    s.enter("MedFromDate");
    s.enter("MedToDate");
    s.pick("GROCERY");
    // The failure gives exactly one message, clears the busy flag and label, opens no viewer and
    // leaves no report file.
    EXPECT_EQ(home->prompt().texts().size(), 1);
    EXPECT_FALSE(w->busy());
    EXPECT_TRUE(w->lblProcess()->text().isEmpty());
    EXPECT_EQ(FrmViewReport::current(), nullptr);
    EXPECT_FALSE(QFile::exists(reportPath("Rawsto.txt")));
}

// Each figure alone is allowed, but their product cannot be added up, so the run stops with the
// TooLargeToAddUp message instead of printing.
TEST_F(StockScreensTest, AValueTooLargeToAddUpIsSaidAndTheWindowStillAnswers)
{
    // A stock and rate each within what a clerk may type, their value far above.
    Cn().exec(QStringLiteral("UPDATE Itm_Mst SET Itm_OpStk = ?, Itm_PrhTotal = ? WHERE Itm_Code = 10"),
              {Decimal::fromUnits(99999999999).toDb(), Decimal::fromUnits(99999999999).toDb()});
    test::ScreenDriver& s = open("FrmStockRegister");
    auto* w = static_cast<FrmStockRegister*>(form.get());
    forget("Rawsto.txt");
    s.enter("MedFromDate");
    s.enter("MedToDate");
    s.pick("GROCERY");
    EXPECT_EQ(home->prompt().texts(), QStringList{QString::fromLatin1(TooLargeToAddUp)});
    EXPECT_FALSE(w->busy());
    EXPECT_EQ(FrmViewReport::current(), nullptr);
    // Mended, the same window runs the register.
    Cn().exec(QStringLiteral("UPDATE Itm_Mst SET Itm_OpStk = ?, Itm_PrhTotal = ? WHERE Itm_Code = 10"),
              {Decimal(5).toDb(), Decimal(40).toDb()});
    // After the figures are restored, Enter in the To date box alone reopens the category list on
    // the same window, showing it still responds after the error.
    s.enter("MedToDate");
    s.pick("GROCERY");
    EXPECT_TRUE(reportLines("Rawsto.txt").filter(QStringLiteral(" 1 RICE ")).size() == 1);
}

// A blank client prints every party on a 79-column rule; a picked client prints that client's
// bills on a 74-column rule, which is how the asserts tell the two reports apart.
TEST_F(StockScreensTest, ComparisonRunsForAllPartiesOrThePickedClient)
{
    test::ScreenDriver& s = open("FrmSalesAndPurchaseComparison");
    auto* w = static_cast<FrmSalesAndPurchaseComparison*>(form.get());
    EXPECT_EQ(form->windowTitle(), u"Sales Purchase Comparision");
    // Blank client: every party, 79 wide.
    s.enter("MedFromDate");
    s.enter("MedToDate");
    QStringList lines = reportLines("SlsPRhCp.txt");
    EXPECT_TRUE(lines.contains(QString(79, u'-')));
    EXPECT_EQ(lines.filter(QStringLiteral("ANU TRADERS")).size(), 1);

    // F1 in a date box opens the client list; a pick runs that client's report.
    s.key("MedToDate", Qt::Key_F1);
    ASSERT_TRUE(s.list()->isVisible());
    EXPECT_EQ(s.listed(), (QStringList{"ANU TRADERS", "RAVI STORES"}));
    forget("SlsPRhCp.txt");
    s.pick("RAVI STORES");
    EXPECT_FALSE(s.list()->isVisible());
    EXPECT_EQ(s.box("TxtClient")->text(), u"RAVI STORES");
    EXPECT_EQ(w->clientCode(), u"13200001");
    lines = reportLines("SlsPRhCp.txt");
    EXPECT_TRUE(lines.contains(QString(74, u'-')));
    EXPECT_TRUE(lines.contains(QStringLiteral("KL07   02/04/2025")));
    EXPECT_NE(FrmViewReport::current(), nullptr);

    // A name typed over the client picked is the client it names; one that no
    // client has opens the list, never a report of the client picked before.
    s.type("TxtClient", "anu traders");
    s.enter("MedToDate");
    EXPECT_EQ(w->clientCode(), u"13200002");
    EXPECT_EQ(s.box("TxtClient")->text(), u"ANU TRADERS");
    EXPECT_TRUE(reportLines("SlsPRhCp.txt").contains(QString(74, u'-')));
    forget("SlsPRhCp.txt");
    // An unknown name clears the stored code and opens the list without writing a report, so a
    // stale code from the earlier pick is never used.
    s.type("TxtClient", "NOBODY");
    s.enter("MedToDate");
    EXPECT_TRUE(s.list()->isVisible());
    EXPECT_EQ(w->clientCode(), QString());
    EXPECT_FALSE(QFile::exists(reportPath("SlsPRhCp.txt")));
    s.pick("RAVI STORES");
    EXPECT_EQ(w->clientCode(), u"13200001");

    // Enter in the client box goes to the From date; a cleared client runs every party again.
    s.box("TxtClient")->setFocus();
    s.enter("TxtClient");
    EXPECT_EQ(s.focus(), s.box("MedFromDate"));
    // Clearing the client sends the report back to every party, shown by the 79-column rule.
    s.box("TxtClient")->clear();
    s.enter("MedToDate");
    EXPECT_TRUE(reportLines("SlsPRhCp.txt").contains(QString(79, u'-')));
}

TEST_F(StockScreensTest, SummaryWritesTheWorkstationsRows)
{
    // This purchase line gives the summary one row for Ravi with a quantity of 3.
    Cn().exec(QStringLiteral("INSERT INTO Prh_Sub (Prs_Refno, Prs_SlNo, Prs_Fs, Prs_Date, Prs_ClAcCd, Prs_ItName, Prs_qty) "
                             "VALUES (1, 1, 'F', ?, '13200001', 'RICE A', ?)"),
              {QDate(2025, 4, 2), Decimal(3).toDb()});
    test::ScreenDriver& s = open("FrmSalesAndPurchaseSummary");
    EXPECT_EQ(form->windowTitle(), u"Sales Purchase Summery");
    s.enter("MedFromDate");
    s.enter("MedToDate");
    EXPECT_TRUE(reportLines("SlsPRhSm.txt").contains(QStringLiteral("   1 RAVI STORES              A          3")));
    // The summary's work table is filled with rows tagged with this workstation's name; the query
    // joins each row's columns with "|".
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Ts_Host, Ts_ClName1 FROM Temp_SlsRpt")),
              QStringList{ComputerName + QStringLiteral("|RAVI STORES")});
    EXPECT_NE(FrmViewReport::current(), nullptr);
}

TEST_F(StockScreensTest, HiddenVatButtonsExportAndPrintTheVatList)
{
    // One VAT purchase row, so a printed VAT list has something in it.
    Cn().exec(QStringLiteral("INSERT INTO RawPrh_Trn (Prh_Date, Prh_Inv_No, Prh_supName, Prh_NetAmt) VALUES (?, '7', 'RAVI', ?)"),
              {QDate(2025, 4, 2), Decimal(10).toDb()});
    // The item-wise windows print the VAT purchase report; the bill-wise ones do not.
    struct Case {
        const char* window;
        bool prints;
    } cases[] = {
        {"FrmSalesReportItemWise", true},  {"FrmSaleGP", true},        {"FrmPurchaseReportItenWise", true},
        {"FrmDamageReportItemWise", true}, {"FrmSalesReport", false}, {"FrmPurchaseReport", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        test::ScreenDriver& s = open(c.window);
        forget("RawPrh.txt");
        s.get<QPushButton>("VATReport")->click();
        EXPECT_EQ(QFile::exists(reportPath("RawPrh.txt")), c.prints);
        EXPECT_EQ(FrmViewReport::current() != nullptr, c.prints);
        EXPECT_FALSE(s.get<QPushButton>("VATReport")->isVisible());

        // Command2 exports purchase.xlsx on every window and records that path in ChartFile, which
        // is cleared first so a stale value cannot pass.
        QFile::remove(reportPath("purchase.xlsx"));
        ChartFile.clear();
        s.get<QPushButton>("Command2")->click();
        EXPECT_TRUE(QFile::exists(reportPath("purchase.xlsx")));
        EXPECT_EQ(ChartFile, reportPath("purchase.xlsx"));
    }
    // With a date that is none, neither runs.
    test::ScreenDriver& s = open("FrmSaleGP");
    // 32/13/2025 is no date, so neither button writes a file, and no message is shown either.
    s.box("MedFromDate")->setText(QStringLiteral("32/13/2025"));
    forget("RawPrh.txt");
    QFile::remove(reportPath("purchase.xlsx"));
    s.get<QPushButton>("VATReport")->click();
    s.get<QPushButton>("Command2")->click();
    EXPECT_FALSE(QFile::exists(reportPath("RawPrh.txt")));
    EXPECT_FALSE(QFile::exists(reportPath("purchase.xlsx")));
    EXPECT_TRUE(home->prompt().texts().isEmpty());
}

}  // namespace
