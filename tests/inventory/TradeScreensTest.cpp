// The trade register windows and the item screen's label button, driven as a
// clerk drives them.

#include "CatMst.h"
#include "CompanyLeftBroken.h"
#include "Database.h"
#include "FrmClientAccStatement.h"
#include "FrmItemMaster.h"
#include "FrmTradeRegisters.h"
#include "FrmViewReport.h"
#include "RegisterWindowFixture.h"
#include "InventoryModule.h"
#include "LoginState.h"
#include "PrintFile.h"
#include "ScreenDriver.h"
#include "ScreenRegistry.h"
#include "TextReport.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QUrl>

using namespace kovra;

// Stands in for the desktop's file handler and records what it was asked to open.
class DocumentOpener : public QObject {
    Q_OBJECT
public:
    // The URLs handed to open, in the order they were asked for; the statement test expects
    // exactly one, the exported document.
    QList<QUrl> opened;
public slots:
    // QDesktopServices::setUrlHandler calls this slot by its name, so it must stay a slot called
    // open that takes a QUrl.
    void open(const QUrl& url) { opened << url; }
};

namespace {

// Each test opens a register window by its registry name, drives it with keys and clicks, then
// checks the report file it wrote under reportPath and whether a FrmViewReport is current.
class TradeScreensTest : public test::RegisterWindowTest {
protected:
    // Seeds two clients and two sales bills, one on each end of the year the windows default to
    // (01/04/2025 to 31/03/2026), so a run over the whole year sees both.
    void SetUp() override
    {
        test::RegisterWindowTest::SetUp();
        // A skipped fixture has no database to seed, so nothing below may run.
        if (IsSkipped())
            return;
        Cn().exec(QStringLiteral("INSERT INTO Client_Mst (Cl_AcCode, Cl_Name, Cl_City, Cl_District) VALUES "
                                 "('13200001', 'RAVI STORES', 'KOCHI', 'ERNAKULAM'), "
                                 "('13200002', 'ANU TRADERS', 'ALUVA', 'IDUKKI')"));
        test::companyLeftBroken("bills and lines written as rows of the report's own figures");
        // Bill 1 is series A from RAVI STORES on the year's first day, and bill 2 is series B from
        // ANU TRADERS on its last; the option test relies on series B holding only ANU TRADERS.
        Cn().exec(QStringLiteral("INSERT INTO Sls_Trn (St_Refno, St_Fs, St_InvNo, St_Date, St_ClAcCd, St_ClientName, "
                                 "St_NetAmt) VALUES (1, 'A', '1', ?, '13200001', 'RAVI STORES', ?), "
                                 "(2, 'B', '1', ?, '13200002', 'ANU TRADERS', ?)"),
                  {QDate(2025, 4, 2), Decimal(100).toDb(), QDate(2026, 3, 31), Decimal(250).toDb()});
    }
};

// For every register window, checks its caption, default dates, first focus and hidden VAT
// buttons. An invalid To date (31 February) then writes no file and opens no viewer, and a valid
// one writes the report on Enter in the To box.
TEST_F(TradeScreensTest, EnterEnterRunsTheYearAndABadDateDoesNothing)
{
    // window is the name passed to open, file is the report file name given to reportPath, and
    // title is a heading expected in the report text, left empty where it is not checked.
    struct Case {
        const char* window;
        const char* caption;
        const char* file;
        const char* title;
    } cases[] = {
        {"FrmSalesReport", "SalesReport", "ItmSls.txt", "Sales Register   From  01/04/2025 To 31/03/2026"},
        {"FrmSalesReportItemWise", "SalesReport(ItemWise)", "SlsRpt.txt", ""},
        {"FrmSaleGP", "GP(ItemWise)", "SlsRpt.txt", ""},
        {"FrmPurchaseReport", "PurchaseReport", "ItmSls.txt", "Purchase Register From  01/04/2025 To 31/03/2026"},
        {"FrmPurchaseReportItenWise", "PurchaseReport(ItemWise)", "PhRpt.txt", ""},
        {"FrmDamageReportItemWise", "Damage Report(ItemWise)", "DmgRpt.txt", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        test::ScreenDriver& s = open(c.window);
        EXPECT_EQ(form->windowTitle(), QString::fromLatin1(c.caption));
        EXPECT_EQ(s.box("MedFromDate")->text(), u"01/04/2025");
        EXPECT_EQ(s.box("MedToDate")->text(), u"31/03/2026");
        EXPECT_EQ(s.focus(), s.box("MedFromDate"));
        // The VAT buttons are there but hidden.
        EXPECT_FALSE(s.get<QPushButton>("VATReport")->isVisible());
        EXPECT_FALSE(s.get<QPushButton>("Command2")->isVisible());

        // Clears the file first, so that its absence after the bad date proves that nothing was
        // written.
        forget(c.file);
        s.box("MedToDate")->setText(QStringLiteral("31/02/2026"));
        // Enter in the From box only moves the focus on; the run happens on Enter in the To box.
        s.enter("MedFromDate");
        EXPECT_EQ(s.focus(), s.box("MedToDate"));
        s.enter("MedToDate");
        EXPECT_FALSE(QFile::exists(reportPath(c.file)));
        EXPECT_EQ(FrmViewReport::current(), nullptr);

        s.box("MedToDate")->setText(QStringLiteral("31/03/2026"));
        s.enter("MedToDate");
        ASSERT_TRUE(QFile::exists(reportPath(c.file)));
        EXPECT_NE(FrmViewReport::current(), nullptr);
        // RptFile is left naming the file the report was written to.
        EXPECT_EQ(RptFile, reportPath(c.file));
        if (*c.title)
            EXPECT_TRUE(reportText(c.file).contains(QString::fromLatin1(c.title)));
        // A run with good dates puts no message on the home prompt.
        EXPECT_TRUE(home->prompt().texts().isEmpty());
    }
}

TEST_F(TradeScreensTest, AKeyOnASalesOptionGoesToTheFromDate)
{
    test::ScreenDriver& s = open("FrmSalesReport");
    auto* all = s.get<QRadioButton>("OptAll");
    EXPECT_TRUE(all->isChecked());
    EXPECT_FALSE(s.get<QRadioButton>("OptSite1")->isVisible());
    // Any key on any of the four sales options sends the focus to the From date with the caret at
    // position 0.
    for (const char* option : {"OptBill", "OptEst", "OptAll", "OptVat"}) {
        SCOPED_TRACE(option);
        s.get<QRadioButton>(option)->setFocus();
        s.key(option, Qt::Key_X);
        EXPECT_EQ(s.focus(), s.box("MedFromDate"));
        EXPECT_EQ(s.box("MedFromDate")->cursorPosition(), 0);
    }
    // A blank chooses the option on its way: "8B" gives the "8 B" register of series B.
    s.get<QRadioButton>("OptEst")->setFocus();
    // Space both checks OptEst and, like any other key, moves the focus to the From date, so the
    // two Enters that follow run the series-B register.
    s.key("OptEst", Qt::Key_Space);
    EXPECT_TRUE(s.get<QRadioButton>("OptEst")->isChecked());
    s.enter("MedFromDate");
    s.enter("MedToDate");
    const QString text = reportText("ItmSls.txt");
    EXPECT_TRUE(text.contains(QStringLiteral("Sales Register 8 B From  01/04/2025 To 31/03/2026")));
    EXPECT_TRUE(text.contains(QStringLiteral("ANU TRADERS")));
    // Only bill 2 is series B, so RAVI STORES must be missing.
    EXPECT_FALSE(text.contains(QStringLiteral("RAVI STORES")));

    // On the item-wise windows a click on an option does the same.
    test::ScreenDriver& gp = open("FrmSaleGP");
    // The focus is put elsewhere first, so that the check below shows the click itself moved it.
    gp.box("MedToDate")->setFocus();
    gp.click("OptSite2");
    EXPECT_EQ(gp.focus(), gp.box("MedFromDate"));
}

// Esc closes every listed window from every listed control except Command2 on the client
// statement, where the window stays open.
TEST_F(TradeScreensTest, EscClosesFromAnyControlButOnTheClientStatement)
{
    const struct {
        const char *window, *control;
        bool closes;
    } cases[] = {
        {"FrmSalesReport", "OptBill", true},
        {"FrmPurchaseReportItenWise", "Command3", true},
        {"FrmStockRegister", "ChkSeconds", true},
        {"FrmSalesAndPurchaseComparison", "TxtClient", true},
        {"FrmSalesAndPurchaseComparison", "MedToDate", true},
        {"FrmClientAccStatement", "Command2", false},
        {"FrmClientAccStatement", "MedToDate", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.control);
        test::ScreenDriver& s = open(c.window);
        auto* control = s.get<QWidget>(c.control);
        control->setFocus();
        // The key goes straight to the control, so that control's own handling of Esc is what gets
        // tested.
        QTest::keyClick(control, Qt::Key_Escape);
        EXPECT_EQ(form->isVisible(), !c.closes);
    }

    // The comparison's client box takes only Enter: F1 there opens no list.
    test::ScreenDriver& s = open("FrmSalesAndPurchaseComparison");
    s.key("TxtClient", Qt::Key_F1);
    EXPECT_FALSE(s.list()->isVisible());
    s.key("MedFromDate", Qt::Key_F1);
    EXPECT_TRUE(s.list()->isVisible());
}

// Command3 writes PhRpt.txt and opens the viewer only when both dates are valid; 32/04/2025 is not
// a date.
TEST_F(TradeScreensTest, ShowRealAmtRunsOnlyWithBothDates)
{
    test::ScreenDriver& s = open("FrmPurchaseReportItenWise");
    forget("PhRpt.txt");
    s.box("MedFromDate")->setText(QStringLiteral("32/04/2025"));
    s.click("Command3");
    EXPECT_FALSE(QFile::exists(reportPath("PhRpt.txt")));
    s.box("MedFromDate")->setText(QStringLiteral("01/04/2025"));
    s.click("Command3");
    EXPECT_TRUE(QFile::exists(reportPath("PhRpt.txt")));
    EXPECT_NE(FrmViewReport::current(), nullptr);
}

TEST_F(TradeScreensTest, StatementRunsForTheClientPickedAndExportsTheLastOne)
{
    test::ScreenDriver& s = open("FrmClientAccStatement");
    auto* statement = static_cast<FrmClientAccStatement*>(form.get());
    EXPECT_EQ(form->windowTitle(), u"Client Account Statement");
    // Enter, Enter opens the client list over every client.
    s.enter("MedFromDate");
    s.enter("MedToDate");
    // On the statement, Enter in the To box opens the client list instead of running a report.
    ASSERT_TRUE(s.list()->isVisible());
    // The clients are listed by name, so ANU TRADERS comes before RAVI STORES.
    EXPECT_EQ(s.listed(), (QStringList{"ANU TRADERS", "RAVI STORES"}));
    s.pick("RAVI STORES");
    EXPECT_EQ(statement->client().acCode, u"13200001");
    EXPECT_EQ(statement->client().district, u"ERNAKULAM");
    const QString text = reportText("ClAcRpt.txt");
    // The statement prints the client's name with the district on the next line.
    EXPECT_TRUE(text.contains(QStringLiteral("RAVI STORES\nERNAKULAM")));
    // 02/04/2025 is the date of RAVI STORES' only bill.
    EXPECT_TRUE(text.contains(QStringLiteral("02/04/2025")));
    EXPECT_NE(FrmViewReport::current(), nullptr);
    EXPECT_TRUE(s.list()->isVisible());  // behind the viewer, for the next client

    // Esc in the list keeps the client; Export To Word writes that client's statement.
    QTest::keyClick(s.list(), Qt::Key_Down);
    QTest::keyClick(s.list(), Qt::Key_Escape);
    EXPECT_FALSE(s.list()->isVisible());
    EXPECT_EQ(s.focus(), s.box("MedFromDate"));
    EXPECT_EQ(statement->client().acCode, u"13200001");
    DocumentOpener opener;
    // Sends file URLs to the opener instead of the desktop, so the export's request to open the
    // document is captured; the handler is removed straight after.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
    s.click("Command2");
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_EQ(opener.opened, QList<QUrl>{QUrl::fromLocalFile(reportPath("ClAcRpt.odt"))});
    // The exported file must be an OpenDocument text, checked by a string in its raw bytes.
    EXPECT_TRUE(test::readFileBytes(reportPath("ClAcRpt.odt")).contains("opendocument.text"));

    // With a date that is none, Export does nothing.
    QFile::remove(reportPath("ClAcRpt.odt"));
    // An all-zero date is no date, so Export must write nothing and show no message.
    s.box("MedToDate")->setText(QStringLiteral("00/00/0000"));
    s.click("Command2");
    EXPECT_FALSE(QFile::exists(reportPath("ClAcRpt.odt")));
    EXPECT_TRUE(home->prompt().texts().isEmpty());
}

// Dropping Dmg_Sub makes the damage report's query fail: exactly one message is shown, with no
// viewer and no report file.
TEST_F(TradeScreensTest, AFailedQueryShowsItsMessageAndNoViewer)
{
    test::ScreenDriver& s = open("FrmDamageReportItemWise");
    test::companyLeftBroken("a table is dropped to make the report's query fail");
    Cn().exec(QStringLiteral("DROP TABLE Dmg_Sub"));
    s.enter("MedFromDate");
    s.enter("MedToDate");
    EXPECT_EQ(home->prompt().texts().size(), 1);
    EXPECT_EQ(FrmViewReport::current(), nullptr);
    EXPECT_FALSE(QFile::exists(reportPath("DmgRpt.txt")));
}

TEST_F(TradeScreensTest, PrintBarCodeSendsTheLabelsThenSaves)
{
    CatMst grocery;
    grocery.CtName = QStringLiteral("GROCERY");
    grocery.SaveCategory(true);
    // Pointing KotPrinter at a "file:" path makes the label output land in kot.bin, which is read
    // back below.
    const QString printer = reportFilePath(QStringLiteral("kot.bin"));
    KotPrinter = QStringLiteral("file:") + printer;
    // The item master is built directly and set into form and screen, the same members the
    // register windows use.
    form = std::make_unique<FrmItemMaster>();
    form->show();
    QApplication::setActiveWindow(form.get());
    screen = std::make_unique<test::ScreenDriver>(form.get());
    test::ScreenDriver& s = *screen;
    s.type("TxtItemName", QStringLiteral("BASMATI RICE 25KG XL"));
    s.type("TxtRate", QStringLiteral("345.678"));
    s.type("TxtBCodeNo", QStringLiteral("4"));
    s.click("Command1");
    // Cleared at once, so that no later test prints into this file.
    KotPrinter.clear();
    const QByteArray labels = test::readFileBytes(printer);
    // The item name is cut to fifteen characters: "BASMATI RICE 25KG XL" becomes "BASMATI RICE
    // 25".
    EXPECT_TRUE(labels.contains("A005,010,0,2,1,1,N,\"BASMATI RICE 25\"\r\n"));
    EXPECT_TRUE(labels.contains("B000,035,0,1,2,0,40,Y,\"10001\"\r\n"));
    // The rate 345.678 prints as 345.67, cut rather than rounded.
    EXPECT_TRUE(labels.contains("\"MRP : 345.67\"\r\n"));
    EXPECT_TRUE(labels.endsWith("P02 \r\n"));
    // The focus went to Save, which saved the item shown.
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Itm_Name FROM Itm_Mst")), QStringList{"BASMATI RICE 25KG XL"});
}

}  // namespace

#include "TradeScreensTest.moc"
