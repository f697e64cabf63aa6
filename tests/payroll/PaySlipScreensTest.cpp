// The pay-slip, quotation and register screens driven as a clerk drives them,
// opened by name as the hidden payroll menu opens them.

#include "AccTran.h"
#include "FrmPayRegisterRpt.h"
#include "FrmPaySlip.h"
#include "FrmQtn.h"
#include "GoldenFile.h"
#include "GridRoutines.h"
#include "LoginState.h"
#include "PendingEntry.h"
#include "PayrollFixture.h"
#include "PayrollModule.h"
#include "ReportPresenter.h"
#include "ScreenDriver.h"
#include "ScreenRegistry.h"

#include <QApplication>
#include <QRadioButton>
#include <QTableWidget>

using namespace kovra;

namespace {

// Trn_Amt and the other amount columns hold Decimal's raw value, so expected database text is
// built as rupees times R; 9000 rupees is compared as QString::number(9000 * R).
constexpr qint64 R = Decimal::One;

// What a stand-in ledger screen was handed when the pay register opened it.
struct LedgerCall {
    QString code, from, to;
    bool withNarration = false, drilling = false, shown = false;
    // Starts at -1. The pay-register test sets SelSiteCode to 4 before opening the register and
    // expects 0 here, so ShowLedger records whatever the global holds at the moment it runs.
    int site = -1;
};
// Written only by StandInLedger::ShowLedger and read back by the tests. It lives at file scope, so
// a value from an earlier test stays until the next ShowLedger call.
LedgerCall lastLedger;

// Registered under the name FrmRepLedger in place of the real ledger. The two MEMBER properties
// let the caller set SelAccCode and Drilling by name through Qt's property system. Its named child
// boxes let the caller find and fill the period and the narration choice.
class StandInLedger : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString SelAccCode MEMBER SelAccCode)
    Q_PROPERTY(bool Drilling MEMBER Drilling)
public:
    StandInLedger()
    {
        // The object name matches the registry key, so code that looks the screen up by name finds
        // this widget.
        setObjectName(QStringLiteral("FrmRepLedger"));
        for (const char* name : {"MedFromDate", "MedToDate"})
            (new QLineEdit(this))->setObjectName(QLatin1String(name));
        (new QRadioButton(this))->setObjectName(QStringLiteral("OptWithNarr"));
    }
    // Q_INVOKABLE so the register can call it by name through the meta-object system. It snapshots
    // the boxes, the properties and SelSiteCode at the call and sets shown to true.
    Q_INVOKABLE void ShowLedger()
    {
        lastLedger = {SelAccCode, findChild<QLineEdit*>("MedFromDate")->text(), findChild<QLineEdit*>("MedToDate")->text(),
                      findChild<QRadioButton*>("OptWithNarr")->isChecked(), Drilling, true, SelSiteCode};
    }
    QString SelAccCode;
    bool Drilling = false;
};

class PaySlipScreensTest : public test::PayrollTest {
protected:
    void SetUp() override
    {
        // When the base fixture skips, nothing below is set up, and TearDown clears only the
        // presenter.
        PayrollTest::SetUp();
        if (IsSkipped())
            return;
        // Makes the payroll screen names known to ScreenRegistry::create, which open() relies on.
        payroll::registerScreens();
        // Reports are handed to this scripted presenter, which records each shown report in
        // presenter->shown for the tests to inspect. TearDown puts back a null presenter.
        presenter = std::make_shared<report::ScriptedReportPresenter>();
        seams::setReportPresenter(presenter);
        CmpName = QStringLiteral("KOVRA BUILDERS");
        // The financial year doubles as the ledger period the pay register passes on: 01/04/2024
        // to 31/03/2025.
        FinYearFrom = QDate(2024, 4, 1);
        FinYearTo = QDate(2025, 3, 31);
        // Site 1 earns in the register tests. Site 2 is given only zero-amount attendance, to show
        // it is left out.
        Cn().exec(QStringLiteral("INSERT INTO Site_Mst (St_Refno, St_Name) VALUES (1, 'HARBOUR'), (2, 'IDLE YARD')"));
    }
    void TearDown() override
    {
        seams::setReportPresenter(nullptr);
        PayrollTest::TearDown();
    }
    // Creates the screen by its registry name and casts it to the expected form type. The form is
    // shown and made the active window so focus moves and key clicks land as they do for a clerk.
    template <class T> std::unique_ptr<T> open(const char* name)
    {
        std::unique_ptr<T> form(qobject_cast<T*>(ScreenRegistry::create(QString::fromLatin1(name))));
        EXPECT_TRUE(form);
        form->show();
        QApplication::setActiveWindow(form.get());
        return form;
    }
    static void attendance(const QDate& date, const QString& code, int site, int days, int amount)
    {
        // The counter is shared by every test of this fixture in the process. Pre-increment makes
        // the sheet numbers 101, 102 and so on, so no two sheets share a reference.
        static int ref = 100;
        attendanceSheet(++ref, date, code, site, Decimal(days), amount, QStringLiteral("M"));
    }
    std::shared_ptr<report::ScriptedReportPresenter> presenter;
};

TEST_F(PaySlipScreensTest, MonthlyRunProposedFromTheLastRunAndSaved)
{
    const QString a = addEmployee(QStringLiteral("ANAND"));  // basic 9000, monthly
    // A March monthly run already exists, so the screen proposes number 2 and the month after it.
    Cn().exec(QStringLiteral("INSERT INTO PaySlip_Trn (Pst_RefNo, Pst_No, Pst_SalType, Pst_FromDate, Pst_ToDate) "
                             "VALUES (1, 1, 'M', '2024-03-01', '2024-03-31')"));
    // Clears the messages left by the fixture's setup, so texts() holds only this screen's
    // prompts.
    prompt().messages.clear();
    auto form = open<FrmPaySlip>("FrmPaySlip");
    test::ScreenDriver ui(form.get());
    EXPECT_EQ(ui.box("TxtNo")->text(), u"2");
    ui.box("TxtSalType")->setFocus();
    ui.key("TxtSalType", Qt::Key_M);
    // Enter on the salary type proposes the month after the last monthly run and moves focus to
    // the entry date.
    ui.enter("TxtSalType");
    EXPECT_EQ(ui.box("MedFromDate")->text(), u"01/04/2024");
    EXPECT_EQ(ui.box("MedToDate")->text(), u"30/04/2024");
    EXPECT_EQ(ui.focus(), ui.box("MedDate"));
    ui.click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Saved Succesfully"});
    EXPECT_EQ(rows(QStringLiteral("SELECT Pst_RefNo, Pst_No, Pst_SalType, Pst_ToDate FROM PaySlip_Trn WHERE Pst_RefNo = 2")),
              QStringList{"2|2|M|2024-04-30"});
    // One SLPB posting: the basic is credited to the employee under transaction number 2, the slip
    // number.
    EXPECT_EQ(rows(QStringLiteral("SELECT Trn_CCode, Trn_Amt, Trn_TrnNo FROM Trn_Mst WHERE Trn_TrnType = 'SLPB'")),
              QStringList{a + "|" + QString::number(9000 * R) + "|2"});
    // Add again: the same month is refused now that it is paid.
    EXPECT_EQ(ui.box("TxtNo")->text(), u"3");
    // April is typed again for a new run while the screen already proposes number 3.
    ui.type("TxtSalType", QStringLiteral("M"));
    ui.type("MedDate", QStringLiteral("01042024"));
    ui.type("MedFromDate", QStringLiteral("01042024"));
    ui.type("MedToDate", QStringLiteral("30042024"));
    ui.click("CmdSave");
    // Refused because a monthly run already covers up to 30/04/2024, and nothing more is stored.
    EXPECT_EQ(prompt().lastText(), u"Pay Slip  has been Processed Up To 30/04/2024");
    EXPECT_EQ(count(QStringLiteral("PaySlip_Trn")), 2);

    // Delete mode: Save without choosing deletes nothing; choosing from the list asks and deletes.
    ui.click("CmdDelete");
    // The single queued Yes answers the delete question.
    prompt().yesNoAnswers = {true};
    ui.pick(QStringLiteral("2"));
    EXPECT_EQ(prompt().lastText(), u"Delete the Pay Slip  Entry (Y/N)");
    EXPECT_EQ(count(QStringLiteral("PaySlip_Trn")), 1);
    EXPECT_EQ(count(QStringLiteral("Trn_Mst")), 0);
    // With run 2 gone, the next number shown falls back to 2.
    EXPECT_EQ(ui.box("TxtNo")->text(), u"2");
}

// A daily run's dates are the ones shown at Save. The salary type typed
// without Enter, and a From Date left without Enter, are taken at Save as
// their Enter takes them; the dates that Enter proposes (the day after the
// last daily run, the To Date following the From Date) go only into a date
// the clerk has not typed.
TEST_F(PaySlipScreensTest, ADailyRunSavesTheDatesShown)
{
    // A daily-paid employee, so the daily run picks up the attendance sheets below.
    const QString a = addEmployee(QStringLiteral("ANAND"), QStringLiteral("D"), {}, QStringLiteral("D"));
    for (int day : {15, 16})
        attendanceSheet(100 + day, QDate(2024, 6, day), a, 1, Decimal(1), 500, QStringLiteral("D"));
    // The last daily run ended on 14/06, so Enter on the salary type proposes 15/06.
    Cn().exec(QStringLiteral("INSERT INTO PaySlip_Trn (Pst_RefNo, Pst_No, Pst_SalType, Pst_FromDate, Pst_ToDate) "
                             "VALUES (1, 1, 'D', '2024-06-14', '2024-06-14')"));
    struct Case {
        bool typeEntered;  // Enter pressed in the salary type: the next day proposed
        const char* from;  // typed into the From Date, or null
        const char* to;    // typed into the To Date, or null: the From Date entered
        const char* message;
        const char* stored;  // the run's dates, or empty: nothing stored
    };
    // Case 2 spans six days and a daily run must be one day. Case 3 leaves the To Date to Enter on
    // the From Date, which copies 16/06. Case 4 keeps the proposed 15/06 because neither date is
    // typed.
    const Case cases[] = {
        {false, "16062024", "16062024", "Saved Succesfully", "2024-06-16|2024-06-16"},
        {false, "15062024", "20062024", "Invalid Dates  for Daily Salary Process", ""},
        {false, "16062024", nullptr, "Saved Succesfully", "2024-06-16|2024-06-16"},
        {true, nullptr, nullptr, "Saved Succesfully", "2024-06-15|2024-06-15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.from ? c.from : "-") << " " << (c.to ? c.to : "-"));
        // Every run but the seeded one and all postings are cleared, so each case starts from the
        // same last run.
        Cn().exec(QStringLiteral("DELETE FROM PaySlip_Sub"));
        Cn().exec(QStringLiteral("DELETE FROM PaySlip_Trn WHERE Pst_RefNo <> 1"));
        Cn().exec(QStringLiteral("DELETE FROM Trn_Sub"));
        Cn().exec(QStringLiteral("DELETE FROM Trn_Mst"));
        DefEntryDate = QDate(2024, 6, 15);  // every date box opens on it
        auto form = open<FrmPaySlip>("FrmPaySlip");
        // Cleared straight after opening, so only the boxes created during open start on 15/06.
        DefEntryDate = {};
        PendingEntry::of(form.get())->guardWindow();  // as the main window opens it
        test::ScreenDriver ui(form.get());
        // Each box clicked into and typed over, as a clerk moves on without Enter.
        auto typeOver = [&](const char* box, const QString& text) {
            // Clicking, selecting all and typing sends no Enter, so the box's Enter handling does
            // not run before Save.
            QTest::mouseClick(ui.box(box), Qt::LeftButton);
            ui.box(box)->selectAll();
            QTest::keyClicks(ui.box(box), text);
        };
        typeOver("TxtSalType", QStringLiteral("D"));
        if (c.typeEntered) {
            ui.enter("TxtSalType");
            EXPECT_EQ(ui.box("MedFromDate")->text(), u"15/06/2024");
            EXPECT_EQ(ui.box("MedToDate")->text(), u"15/06/2024");
        }
        typeOver("MedDate", QStringLiteral("16062024"));
        if (c.from)
            typeOver("MedFromDate", QString::fromLatin1(c.from));
        if (c.to)
            typeOver("MedToDate", QString::fromLatin1(c.to));
        else if (c.from)
            ui.enter("MedFromDate");
        // Taken before Save so a refused save can be checked to leave both dates as they were
        // shown.
        const QString shown = ui.box("MedFromDate")->text() + u'|' + ui.box("MedToDate")->text();
        prompt().messages.clear();
        ui.click("CmdSave");
        EXPECT_EQ(prompt().texts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(rows(QStringLiteral("SELECT Pst_FromDate, Pst_ToDate FROM PaySlip_Trn WHERE Pst_RefNo <> 1")),
                  *c.stored ? QStringList{QString::fromLatin1(c.stored)} : QStringList{});
        if (!*c.stored)
            EXPECT_EQ(ui.box("MedFromDate")->text() + u'|' + ui.box("MedToDate")->text(), shown);
    }
}

// The run's total typed with more decimals than it keeps is refused whole at
// Save: nothing stored, the box back to what it held.
TEST_F(PaySlipScreensTest, ATotalTheBoxRefusesIsNotSaved)
{
    addEmployee(QStringLiteral("ANAND"));
    // Both values carry three decimals, one more than the total box keeps.
    for (const char* typed : {"0.001", "12.345"}) {
        SCOPED_TRACE(typed);
        auto form = open<FrmPaySlip>("FrmPaySlip");
        test::ScreenDriver ui(form.get());
        ui.type("TxtSalType", QStringLiteral("M"));
        ui.type("MedDate", QStringLiteral("30042024"));
        ui.type("MedFromDate", QStringLiteral("01042024"));
        ui.type("MedToDate", QStringLiteral("30042024"));
        ui.type("TxtTotAmt", QString::fromLatin1(typed));
        prompt().messages.clear();
        ui.click("CmdSave");
        EXPECT_EQ(prompt().texts(), QStringList{"Invalid Amount"});
        EXPECT_EQ(count(QStringLiteral("PaySlip_Trn")), 0);
        // The box held nothing before the refused text was typed, so it returns to empty.
        EXPECT_EQ(ui.box("TxtTotAmt")->text(), QString());
        EXPECT_EQ(ui.focus(), ui.box("TxtTotAmt"));
    }
}

TEST_F(PaySlipScreensTest, QuotationChecksInOrderThenPosts)
{
    const QString party = addEmployee(QStringLiteral("PAINTER"));
    auto form = open<FrmQtn>("FrmQtn");
    test::ScreenDriver ui(form.get());
    // The number box stays empty until the first Save.
    EXPECT_TRUE(ui.box("TxtNo")->text().isEmpty());
    // Each refusal in turn, the number box filled first.
    struct Step {
        std::function<void()> fill;
        const char *message, *focus;
    };
    // Each step fills one more field, and the next Save names the next field still needed and
    // moves focus to it.
    const Step steps[] = {
        {[] {}, "Enter Account Head", "TxtAccCode"},
        {[&] {
             ui.box("TxtAccCode")->setFocus();
             ui.key("TxtAccCode", Qt::Key_F1);
             // Typed into the open pick list before the row is chosen by name.
             QTest::keyClicks(ui.list(), QStringLiteral("PAI"));
             ui.pick(QStringLiteral("PAINTER"));
         },
         "Enter the Type Of Work", "TxtTypeOfWork"},
        {[&] { ui.type("TxtTypeOfWork", QStringLiteral("painting ")); }, "Enter the Narration if Any", "TxtNarr"},
        {[&] {
             ui.type("TxtNarr", QStringLiteral("HALL"));
             // The date box is cleared so the date check is reached with nothing in it.
             ui.box("MedDate")->clear();
         },
         "Enter tha date Of Quotation", "MedDate"},
        {[&] { ui.type("MedDate", QStringLiteral("05042024")); }, "Enter the Site Name", "TxtSite"},
        {[&] {
             ui.box("TxtSite")->setFocus();
             ui.key("TxtSite", Qt::Key_F1);
             ui.pick(QStringLiteral("HARBOUR"));
         },
         "Enter the quotation Amount", "TxtAmt"},
    };
    for (const Step& s : steps) {
        s.fill();
        prompt().messages.clear();
        ui.click("CmdSave");
        EXPECT_EQ(prompt().texts(), QStringList{QString::fromLatin1(s.message)});
        EXPECT_EQ(ui.focus(), ui.box(s.focus)) << s.message;
        // From the first refused Save onward the number box shows 1.
        EXPECT_EQ(ui.box("TxtNo")->text(), u"1");
    }
    ui.type("TxtAmt", QStringLiteral("2500"));
    prompt().messages.clear();
    ui.click("CmdSave");
    // A successful save shows no message.
    EXPECT_EQ(prompt().texts(), QStringList());
    EXPECT_EQ(rows(QStringLiteral("SELECT Qt_No, Qt_AccCode, Qt_TypeOfWork, Qt_Site, Qt_AccName FROM Qtn_Trn")),
              QStringList{"1|" + party + "|PAINTING|1|PAINTER"});
    // The quotation debits the wages account and credits the party. The narration carries the
    // quotation number and date.
    EXPECT_EQ(rows(QStringLiteral("SELECT Trn_DCode, Trn_CCode, Trn_Amt, Trs_Narr1 FROM Trn_Mst "
                                  "JOIN Trn_Sub ON Trs_RefNo = Trn_RefNo WHERE Trn_TrnType = 'QTPB'")),
              QStringList{WagesAcCode + "|" + party + "|" + QString::number(2500 * R) + "|Qtn No - 1 - 05-04/2024"});
    EXPECT_EQ(ui.box("TxtNo")->text(), u"2");

    // Delete from the list after the question.
    ui.click("CmdDelete");
    prompt().yesNoAnswers = {true};
    ui.pick(QStringLiteral("1"));
    EXPECT_EQ(prompt().lastText(), u"Delete the  Quotation  Entry (Y/N)");
    EXPECT_EQ(count(QStringLiteral("Qtn_Trn")), 0);
    EXPECT_EQ(count(QStringLiteral("Trn_Mst")), 0);
}

TEST_F(PaySlipScreensTest, PayRegisterShowsOpensTheLedgerAndPrints)
{
    const QString owed = addEmployee(QStringLiteral("ANAND"), QStringLiteral("C"), Decimal(5000));
    addEmployee(QStringLiteral("BALU"), QStringLiteral("D"), Decimal(3000));
    const QString lakhs = addEmployee(QStringLiteral("CHANDRAN"));
    postPayable(QDate(2024, 4, 30), WagesAcCode, owed, 12000);
    postPayable(QDate(2024, 5, 5), owed, CashAcCode, 10000);
    postPayable(QDate(2024, 6, 30), WagesAcCode, lakhs, 1234567);
    attendance(QDate(2024, 4, 10), owed, 1, 3, 900);

    ScreenRegistry::add(QStringLiteral("FrmRepLedger"), [] { return new StandInLedger; });
    SelSiteCode = 4;
    auto form = open<FrmPayRegisterRpt>("FrmPayRegisterRpt");
    test::ScreenDriver ui(form.get());
    EXPECT_EQ(ui.box("TxtEmpType")->text(), u"M");
    // Enter on the To Date reads the figures into the grid.
    ui.enter("MedToDate");
    auto* grid = ui.get<QTableWidget>("MsfPaySlip");
    // Joins the row's ten columns, so one comparison checks a whole line.
    auto row = [&](int r) {
        QStringList cells;
        for (int c = 0; c < 10; ++c)
            cells << FlexText(grid, r, c);
        return cells.join(u'|');
    };
    // ANAND: opening credit 5000 shows as -5,000.00. Closing is -5000 - 12000 + 10000 = -7000.
    EXPECT_EQ(row(1), u"1|ANAND|-5,000.00|3.00|12,000.00|10,000.00|2,000.00||0.00|-7,000.00");
    // Amounts use lakh grouping: 1234567 shows as 12,34,567.00.
    EXPECT_EQ(row(2), u"2|CHANDRAN|0.00|0.00|12,34,567.00|0.00|12,34,567.00||0.00|-12,34,567.00");
    // BALU has no row, but his 3000 debit opening counts: -5000 + 3000 = -2000, and -2000 -
    // 1246567 + 10000 = -1238567.
    EXPECT_EQ(row(3), u"|Total|-2,000.00|3.00|12,46,567.00|10,000.00|12,36,567.00||0.00|-12,38,567.00");

    // Enter on a row opens that employee's ledger for the period, with narration.
    EXPECT_EQ(ui.focus(), grid);
    // Focus is already on the grid, so Return acts on the current row, ANAND's.
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_TRUE(lastLedger.shown);
    EXPECT_EQ(lastLedger.code, owed);
    EXPECT_EQ(lastLedger.from, u"01/04/2024");
    EXPECT_EQ(lastLedger.to, u"31/03/2025");
    EXPECT_TRUE(lastLedger.withNarration);
    EXPECT_TRUE(lastLedger.drilling);
    EXPECT_EQ(lastLedger.site, 0);

    // The print: this workstation's rows carry the whole amounts, the total included.
    Cn().exec(QStringLiteral("INSERT INTO Rep_Crys (Rc_Host, Rc_index, Rc_2) VALUES ('OTHER-PC', 1, 'KEEP')"));
    ui.click("Command3");
    // The print rows hold plain amounts without the grouping commas, the total row included.
    EXPECT_EQ(rows(QStringLiteral("SELECT Rc_2, Rc_5, Rc_10 FROM Rep_Crys WHERE Rc_Host <> 'OTHER-PC' ORDER BY Rc_index")),
              (QStringList{"ANAND|12000.00|-7000.00", "CHANDRAN|1234567.00|-1234567.00", "Total|1246567.00|-1238567.00"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Rc_2 FROM Rep_Crys WHERE Rc_Host = 'OTHER-PC'")), QStringList{"KEEP"});
    ASSERT_EQ(presenter->shown.size(), 1u);
    const report::ShownReport& shown = presenter->last();
    EXPECT_EQ(shown.layoutName, u"RepPayReg");
    EXPECT_EQ(shown.values.value("RepHead"), u"Pay Register From 01/04/2024 to  31/03/2025");
    EXPECT_EQ(shown.values.value("CompanyName"), u"KOVRA BUILDERS");
    // The rendered pages are compared byte for byte with the stored RepPayReg.txt.
    test::expectGoldenBytes(shown.pages.toText().toUtf8(), QStringLiteral("RepPayReg.txt"));
}

TEST_F(PaySlipScreensTest, SiteJobRegisterLeavesOutIdleSites)
{
    const QString anil = addEmployee("ANIL");
    attendance(QDate(2024, 4, 10), anil, 1, 4, 1000);
    // Two days at a site with no amount, so IDLE YARD gets no row.
    attendance(QDate(2024, 4, 11), anil, 2, 2, 0);
    auto form = open<FrmSiteJobRegisterRpt>("FrmSiteJobRegisterRpt");
    test::ScreenDriver ui(form.get());
    ui.type("MedToDate", QStringLiteral("30042024"));
    ui.enter("MedToDate");
    auto* grid = ui.get<QTableWidget>("MsfPaySlip");
    EXPECT_EQ(FlexText(grid, 1, 1), u"HARBOUR");
    // Per-day rate is amount over days: 1000 / 4 = 250.00.
    EXPECT_EQ(FlexText(grid, 1, 3), u"250.00");
    EXPECT_EQ(FlexText(grid, 2, 1), u"Total");
    EXPECT_EQ(FlexText(grid, 2, 4), u"1,000.00");
    ui.click("Command3");
    ASSERT_EQ(presenter->shown.size(), 1u);
    EXPECT_EQ(presenter->last().layoutName, u"RepSiteJobReg");
    EXPECT_EQ(presenter->last().values.value("RepHead"), u"Site Job Register From 01/04/2024 to  30/04/2024");
    // One site row plus the total row.
    EXPECT_EQ(presenter->last().rows.rowCount(), 2);
}

TEST_F(PaySlipScreensTest, ARegisterWhoseReadFailedPrintsNothing)
{
    attendance(QDate(2024, 4, 10), addEmployee("ANIL"), 1, 4, 1000);
    // Clears the message left by adding the employee, so only the register's errors are counted.
    prompt().messages.clear();  // the employee's save said its word
    auto form = open<FrmSiteJobRegisterRpt>("FrmSiteJobRegisterRpt");
    test::ScreenDriver ui(form.get());
    ui.type("MedToDate", QStringLiteral("30042024"));
    // Renaming the attendance table makes the register's read fail.
    Cn().exec(QStringLiteral("ALTER TABLE Attn_Sub RENAME TO Attn_Sub_Gone"));
    ui.enter("MedToDate");
    EXPECT_EQ(prompt().messages.size(), 1u);
    ui.click("Command3");
    // Each print tries the read again, adds one more error message and shows no report.
    EXPECT_EQ(prompt().messages.size(), 2u) << "the read is tried again and its error told again";
    EXPECT_TRUE(presenter->shown.empty());
    // With the table back, the next print reads, shows the report and adds no message.
    Cn().exec(QStringLiteral("ALTER TABLE Attn_Sub_Gone RENAME TO Attn_Sub"));
    ui.click("Command3");
    ASSERT_EQ(presenter->shown.size(), 1u);
    EXPECT_EQ(presenter->last().rows.rowCount(), 2);
    EXPECT_EQ(prompt().messages.size(), 2u);
}

}  // namespace

#include "PaySlipScreensTest.moc"
