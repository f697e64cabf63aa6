// The vehicle master, the trip sheet and the trip register typed as a clerk types.

#include "Database.h"
#include "FrmTripReg.h"
#include "FrmVehTrip.h"
#include "FrmVehicle.h"
#include "FrmViewReport.h"
#include "InventoryFixture.h"
#include "InventoryModule.h"
#include "LoginState.h"
#include "PendingEntry.h"
#include "ReportPresenter.h"
#include "ScreenDriver.h"
#include "ScreenRegistry.h"
#include "TextReport.h"
#include "TripSheet.h"
#include "VehicleMst.h"

#include <QApplication>

using namespace kovra;

namespace {

class VehicleScreensTest : public test::LetterheadTest {
protected:
    void SetUp() override
    {
        test::LetterheadTest::SetUp();
        if (IsSkipped())
            return;
        presenter = std::make_shared<report::ScriptedReportPresenter>();
        seams::setReportPresenter(presenter);
        registerTripRegisterLayout();
        FinYearFrom = QDate(2024, 4, 1);
        FinYearTo = QDate(2025, 3, 31);
        DefEntryDate = QDate(2024, 4, 10);
        Cn().exec(QStringLiteral("INSERT INTO Site_Mst (St_Refno, St_Name, St_Address) VALUES "
                                 "(1, 'YARD', 'NH 66'), (2, 'QUARRY', 'HILL ROAD')"));
        for (auto [regNo, name, rate] : {std::tuple{"KA01", "TIPPER", "8.5"}, std::tuple{"KL07", "LORRY", "12"}}) {
            VehicleMst v;
            v.VmRegNo = QString::fromLatin1(regNo);
            v.VmName = QString::fromLatin1(name);
            v.VmRateKm = *Decimal::parse(QString::fromLatin1(rate));
            v.SaveVehicle_Mst(true);
        }
        prompt().messages.clear();
    }
    void TearDown() override
    {
        screen.reset();
        form.reset();
        if (FrmViewReport* viewer = FrmViewReport::current())
            delete viewer;
        seams::setReportPresenter(nullptr);
        FinYearFrom = FinYearTo = DefEntryDate = QDate();
        test::LetterheadTest::TearDown();
    }
    template <class F> test::ScreenDriver& open()
    {
        form = std::make_unique<F>();
        form->show();
        QApplication::setActiveWindow(form.get());
        screen = std::make_unique<test::ScreenDriver>(form.get());
        return *screen;
    }
    ScriptedPrompt& prompt() { return home->prompt(); }
    QStringList takeMessages()
    {
        const QStringList t = prompt().texts();
        prompt().messages.clear();
        return t;
    }
    QString mode() const { return static_cast<BankScreen*>(form.get())->mode(); }
    // Trip T1 of KA01 from YARD to QUARRY at `rate` a kilometre, from `kmStart`, typed without Enter.
    static void typeTripT1(test::ScreenDriver& s, const char* rate, const char* kmStart)
    {
        s.type("TxtNo", "T1");
        s.type("TxtRegNo", "KA01");
        s.type("TxtFrom", "YARD");
        s.type("TxtTo", "QUARRY");
        s.type("TxtRateKm", rate);
        s.type("TxtKmStart", kmStart);
    }

    std::shared_ptr<report::ScriptedReportPresenter> presenter;
    std::unique_ptr<QWidget> form;
    std::unique_ptr<test::ScreenDriver> screen;
};

TEST_F(VehicleScreensTest, VehicleMasterAddsRefusesModifiesAndLists)
{
    test::ScreenDriver& s = open<FrmVehicle>();
    EXPECT_EQ(s.focus(), s.box("TxtRegNo"));
    // A blank number, then a blank name: "Enter " and the focus on the blank box.
    s.click("CmdSave");
    EXPECT_EQ(s.focus(), s.box("TxtRegNo"));
    s.type("TxtRegNo", " mh12 ");
    s.enter("TxtRegNo");
    EXPECT_EQ(s.focus(), s.box("TxtName"));
    s.click("CmdSave");
    EXPECT_EQ(s.focus(), s.box("TxtName"));
    EXPECT_EQ(takeMessages(), (QStringList{"Enter ", "Enter "}));

    s.type("TxtName", "bolero");
    s.enter("TxtName");
    s.type("TxtRateKm", "9.75x");
    s.enter("TxtRateKm");
    EXPECT_EQ(s.focus(), s.get<QWidget>("CmdSave"));
    s.click("CmdSave");
    EXPECT_EQ(takeMessages(), QStringList{"Saved Succesfully"});
    EXPECT_EQ(s.box("TxtRegNo")->text(), QString());
    EXPECT_EQ(s.focus(), s.box("TxtRegNo"));

    // A taken number keeps what was typed.
    s.type("TxtRegNo", "ka01 ");
    s.type("TxtName", "Another");
    s.click("CmdSave");
    EXPECT_EQ(takeMessages(), QStringList{"Vehicle No Already Exists"});
    EXPECT_EQ(s.box("TxtRegNo")->text(), u"ka01 ");
    EXPECT_EQ(s.box("TxtName")->text(), u"Another");

    // Modify: the pick fills the boxes; after the save the list opens again with every vehicle.
    s.click("CmdModify");
    EXPECT_EQ(s.listed(), (QStringList{"KA01", "KL07", "mh12"}));
    s.pick("mh12");
    EXPECT_EQ(s.box("TxtName")->text(), u"BOLERO");
    EXPECT_EQ(s.box("TxtRateKm")->text(), u"9.75");
    EXPECT_EQ(s.focus(), s.box("TxtRegNo"));
    s.type("TxtRegNo", "MH12");
    s.click("CmdSave");
    EXPECT_EQ(takeMessages(), QStringList{"Saved Succesfully"});
    EXPECT_TRUE(s.list()->isVisible());
    EXPECT_EQ(s.listed(), (QStringList{"KA01", "KL07", "MH12"}));

    // Nothing picked (the list closed with Esc): nothing written, the list again.
    QTest::keyClick(s.list(), Qt::Key_Escape);
    s.type("TxtRegNo", "KA99");
    s.type("TxtName", "GHOST");
    s.click("CmdSave");
    EXPECT_EQ(takeMessages(), QStringList{"Select the Vehicle to Modify"});
    EXPECT_TRUE(s.list()->isVisible());
    QTest::keyClick(s.list(), Qt::Key_Escape);
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Vm_Code, Vm_RegNo, Vm_Name, Vm_RateKm FROM Vehicle_Mst ORDER BY Vm_Code")),
              (QStringList{"1|KA01|TIPPER|85000", "2|KL07|LORRY|120000", "3|MH12|BOLERO|97500"}));

    // Vehicles are not deleted: the delete list has no query.
    s.click("CmdDelete");
    EXPECT_EQ(mode(), u"D");
    EXPECT_TRUE(takeMessages().contains(QStringLiteral("Blank Query")));
    // Save there says so, with the number typed kept and nothing changed:
    // the boxes emptied without a word would read as a vehicle deleted.
    s.type("TxtRegNo", "KA01");
    s.type("TxtName", "TIPPER");
    s.click("CmdSave");
    EXPECT_EQ(takeMessages(), QStringList{"A Vehicle Can Not Be Deleted"});
    EXPECT_EQ(s.box("TxtRegNo")->text(), u"KA01");
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Vm_Code, Vm_RegNo FROM Vehicle_Mst ORDER BY Vm_Code")),
              (QStringList{"1|KA01", "2|KL07", "3|MH12"}));

    // The list report: by registration number unless Yes.
    prompt().yesNoAnswers = {true};
    s.click("CmdView");
    EXPECT_EQ(takeMessages(), QStringList{"Display Order By Name  (Y/N)"});
    EXPECT_TRUE(RptFile.endsWith(QStringLiteral("VehicleList.Vlm")));
    const QString byName = QString::fromLatin1(test::readFileBytes(RptFile));
    EXPECT_LT(byName.indexOf(u"BOLERO"), byName.indexOf(u"LORRY"));
    EXPECT_TRUE(FrmViewReport::current());
}

TEST_F(VehicleScreensTest, TripSheetFillsFromListsWorksOutTheRunAndSaves)
{
    test::ScreenDriver& s = open<FrmVehTrip>();
    EXPECT_EQ(s.focus(), s.box("TxtNo"));
    EXPECT_EQ(s.box("MedDate")->text(), u"10/04/2024");
    s.enter("TxtNo");
    EXPECT_EQ(s.focus(), s.box("MedDate"));
    // Typing overwrites the date from the caret.
    s.box("MedDate")->setCursorPosition(0);
    QTest::keyClicks(s.box("MedDate"), "05");
    EXPECT_EQ(s.box("MedDate")->text(), u"05/04/2024");
    s.enter("MedDate");
    // Enter in a blank registration number opens the vehicle list; the pick brings the rate.
    s.enter("TxtRegNo");
    s.pick("KA01");
    EXPECT_EQ(s.box("TxtRateKm")->text(), u"8.5");
    EXPECT_EQ(s.focus(), s.box("TxtFrom"));
    s.key("TxtFrom", Qt::Key_F1);
    EXPECT_EQ(s.listed(), (QStringList{"QUARRY", "YARD"}));
    s.pick("YARD");
    EXPECT_EQ(s.focus(), s.box("TxtTo"));
    s.key("TxtTo", Qt::Key_F1);
    s.pick("QUARRY");
    EXPECT_EQ(s.focus(), s.box("TxtTripNarr"));
    s.type("TxtTripNarr", "SAND");
    s.enter("TxtTripNarr");
    s.type("TxtKmStart", "12500");
    s.enter("TxtKmStart");
    EXPECT_EQ(s.box("TxtKmRun")->text(), QString());  // no end yet: nothing worked out
    s.type("TxtKmEnd", "12620");
    s.enter("TxtKmEnd");
    EXPECT_EQ(s.box("TxtKmRun")->text(), u"120");
    EXPECT_EQ(s.box("TxtRunCost")->text(), u"1020");
    EXPECT_EQ(s.focus(), s.box("TxtKmRun"));
    s.enter("TxtKmRun");
    s.enter("TxtRateKm");
    s.enter("TxtRunCost");
    EXPECT_EQ(s.box("TxtIncome")->text(), u"1020");
    EXPECT_EQ(s.focus(), s.box("TxtIncome"));
    s.type("TxtDslExp", "350.25");
    s.click("CmdSave");
    EXPECT_EQ(takeMessages(), QStringList{"Saved Succesfully"});
    EXPECT_EQ(s.focus(), s.box("TxtNo"));
    EXPECT_EQ(s.box("TxtRegNo")->text(), QString());
    EXPECT_EQ(s.box("MedDate")->text(), u"05/04/2024");  // the date box keeps its date

    // A second trip: a start above the end leaves run and cost empty, saved as 0.
    s.type("TxtNo", "T2");
    s.type("TxtRegNo", "KL07");
    s.type("TxtFrom", "YARD");
    s.type("TxtTo", "YARD");
    s.key("TxtTripNarr", Qt::Key_F1);
    EXPECT_EQ(s.listed(), QStringList{"SAND"});
    s.pick("SAND");
    EXPECT_EQ(s.focus(), s.box("TxtKmStart"));
    s.type("TxtKmStart", "500");
    s.type("TxtKmEnd", "400");
    s.type("TxtRateKm", "12");
    s.enter("TxtRateKm");
    EXPECT_EQ(s.box("TxtKmRun")->text(), QString());
    s.click("CmdSave");
    EXPECT_EQ(takeMessages(), QStringList{"Saved Succesfully"});
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Vt_RefNo, Vt_No, Vt_Date, Vt_RegNo, Vt_From, Vt_To, Vt_TripNarr, "
                                             "Vt_KmStart, Vt_KmEnd, Vt_KmRun, Vt_RateKm, Vt_RunCost, Vt_Income, "
                                             "Vt_DslExp, Vt_PrtExp FROM Vehicle_Trn ORDER BY Vt_RefNo")),
              (QStringList{"1|05-04-24|2024-04-05|KA01|YARD|QUARRY|SAND|12500|12620|120|85000|10200000|10200000|3502500|0",
                           "2|T2|2024-04-05|KL07|YARD|YARD|SAND|500|400|0|120000|0|0|0|0"}));
    s.key("TxtTripNarr", Qt::Key_F1);
    EXPECT_EQ(s.listed(), QStringList{"SAND"});  // each narration once
    QTest::keyClick(s.list(), Qt::Key_Escape);

    // Modify a picked trip; nothing picked writes nothing and opens the list again.
    s.click("CmdModify");
    EXPECT_EQ(s.listed(), (QStringList{"05-04-24", "T2"}));
    s.pick("T2");
    EXPECT_EQ(s.focus(), s.box("TxtNo"));
    EXPECT_EQ(s.box("TxtRateKm")->text(), u"12");
    s.type("TxtKmStart", "300");
    s.click("CmdSave");
    EXPECT_EQ(takeMessages(), QStringList{"Saved Succesfully"});
    EXPECT_TRUE(s.list()->isVisible());
    QTest::keyClick(s.list(), Qt::Key_Escape);
    s.type("TxtNo", "T9");
    s.type("TxtRegNo", "KL07");
    s.click("CmdSave");
    EXPECT_EQ(takeMessages(), QStringList{"Select the Trip Sheet Entry to Modify"});
    EXPECT_TRUE(s.list()->isVisible());
    QTest::keyClick(s.list(), Qt::Key_Escape);
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Vt_No, Vt_KmRun, Vt_RunCost FROM Vehicle_Trn WHERE Vt_RefNo = 2")),
              QStringList{"T2|100|12000000"});

    // Delete: No keeps the row and still returns to mode "A" with empty boxes; Yes deletes, silently.
    prompt().yesNoAnswers = {false};
    s.click("CmdDelete");
    s.pick("T2");
    EXPECT_EQ(takeMessages(), QStringList{"Delete the Trip Sheet Entry (Y/N)"});
    EXPECT_EQ(mode(), u"A");
    EXPECT_EQ(s.box("TxtNo")->text(), QString());
    EXPECT_EQ(s.box("TxtRateKm")->text(), QString());
    EXPECT_EQ(s.focus(), s.box("TxtNo"));
    prompt().yesNoAnswers = {true};
    s.click("CmdDelete");
    s.pick("T2");
    EXPECT_EQ(takeMessages(), QStringList{"Delete the Trip Sheet Entry (Y/N)"});
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Vt_No FROM Vehicle_Trn")), QStringList{"05-04-24"});
}

TEST_F(VehicleScreensTest, TripFiguresAreWorkedOutFromTheReadingsAsTheyStandAtSave)
{
    test::ScreenDriver& s = open<FrmVehTrip>();
    PendingEntry::of(form.get())->guardWindow();  // as the main window opens it
    // Trip T1 of KA01 at 8.5 a kilometre: start 12500, end 12620 with Enter.
    auto begin = [&] {
        typeTripT1(s, "8.5", "12500");
        s.enter("TxtKmStart");
        s.type("TxtKmEnd", "12620");
        s.enter("TxtKmEnd");
        EXPECT_EQ(s.box("TxtKmRun")->text(), u"120");
        EXPECT_EQ(s.box("TxtRunCost")->text(), u"1020");
        EXPECT_EQ(s.box("TxtIncome")->text(), u"1020");
    };
    struct Case {
        bool modify;         // the trip saved first, then picked with Modify
        const char* end;     // retyped
        bool enter;          // with Enter; else Save clicked straight after the typing
        const char* income;  // typed before the end, or nullptr
        const char* stored;  // start|end|run|cost|income, amounts in ten-thousandths
    } cases[] = {
        {false, "12400", false, nullptr, "12500|12400|0|0|0"},
        {false, "12500", false, nullptr, "12500|12500|0|0|0"},
        {false, "12700", false, nullptr, "12500|12700|200|17000000|17000000"},
        {false, "12700", false, "1500", "12500|12700|200|17000000|15000000"},
        {true, "12400", true, nullptr, "12500|12400|0|0|0"},
        {true, "12400", false, nullptr, "12500|12400|0|0|0"},
        {true, "12700", false, nullptr, "12500|12700|200|17000000|17000000"},
        {true, "12700", true, "900", "12500|12700|200|17000000|9000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.modify ? "modify " : "add ") + c.end + (c.enter ? " Enter" : "") +
                     (c.income ? std::string(" income ") + c.income : std::string()));
        Cn().exec(QStringLiteral("DELETE FROM Vehicle_Trn"));
        s.click("CmdAdd");
        begin();
        if (c.modify) {
            s.click("CmdSave");
            s.click("CmdModify");
            s.pick("T1");
            EXPECT_EQ(s.box("TxtKmRun")->text(), u"120");
        }
        if (c.income)
            s.type("TxtIncome", QString::fromLatin1(c.income));
        s.type("TxtKmEnd", QString::fromLatin1(c.end));
        if (c.enter)
            s.enter("TxtKmEnd");
        s.click("CmdSave");
        EXPECT_EQ(takeMessages(), (QStringList(c.modify ? 2 : 1, QStringLiteral("Saved Succesfully"))));
        EXPECT_EQ(test::queryRows(QStringLiteral(
                      "SELECT Vt_KmStart, Vt_KmEnd, Vt_KmRun, Vt_RunCost, Vt_Income FROM Vehicle_Trn")),
                  QStringList{QString::fromLatin1(c.stored)});
        if (s.list()->isVisible())
            QTest::keyClick(s.list(), Qt::Key_Escape);
    }
}

// A reading or rate retyped without Enter and left with the mouse or Tab
// shows its run, cost and income at once: the sheet shows, when Save is
// clicked, what Save stores.
TEST_F(VehicleScreensTest, TripFiguresShowAsAReadingIsLeft)
{
    test::ScreenDriver& s = open<FrmVehTrip>();
    PendingEntry::of(form.get())->guardWindow();  // as the main window opens it
    QApplication::setActiveWindow(form.get());    // the focus leaves a box only in the active window
    typeTripT1(s, "8.5", "12500");
    s.enter("TxtKmStart");
    struct Case {
        const char *box, *typed;
        bool byMouse;
        const char *run, *cost;  // the income follows the cost
    } cases[] = {
        {"TxtKmEnd", "12700", true, "200", "1700"},
        {"TxtRateKm", "10", false, "200", "2000"},
        {"TxtKmEnd", "12400", true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        s.type(c.box, QString::fromLatin1(c.typed));
        if (c.byMouse)
            QTest::mouseClick(s.box("TxtMtlExp"), Qt::LeftButton);
        else
            QTest::keyClick(s.box(c.box), Qt::Key_Tab);
        EXPECT_EQ(s.box("TxtKmRun")->text(), QString::fromLatin1(c.run));
        EXPECT_EQ(s.box("TxtRunCost")->text(), QString::fromLatin1(c.cost));
        EXPECT_EQ(s.box("TxtIncome")->text(), QString::fromLatin1(c.cost));
    }
    s.click("CmdSave");
    EXPECT_EQ(takeMessages(), QStringList{"Saved Succesfully"});
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Vt_KmEnd, Vt_KmRun, Vt_RunCost, Vt_Income FROM Vehicle_Trn")),
              QStringList{"12400|0|0|0"});
}

// A kilometre reading the trip sheet's columns cannot hold is refused whole
// with nothing stored (it was stored wrapped through 32 bits); the largest
// they hold is stored exactly.
TEST_F(VehicleScreensTest, TripKilometresBeyondTheirColumnsAreRefusedWhole)
{
    test::ScreenDriver& s = open<FrmVehTrip>();
    typeTripT1(s, "1", "100");
    s.type("TxtKmEnd", "5000000000");
    s.click("CmdSave");
    EXPECT_EQ(takeMessages(), QStringList{"Invalid Amount"});
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT COUNT(*) FROM Vehicle_Trn")), QStringList{"0"});
    EXPECT_EQ(s.box("TxtKmEnd")->text(), QString());
    EXPECT_EQ(s.focus(), s.box("TxtKmEnd"));

    s.type("TxtKmStart", "2147483000");
    s.type("TxtKmEnd", "2147483647");
    s.click("CmdSave");
    EXPECT_EQ(takeMessages(), QStringList{"Saved Succesfully"});
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Vt_KmStart, Vt_KmEnd, Vt_KmRun FROM Vehicle_Trn")),
              QStringList{"2147483000|2147483647|647"});
}

TEST_F(VehicleScreensTest, TripSheetChecksInOrder)
{
    test::ScreenDriver& s = open<FrmVehTrip>();
    struct Case {
        const char* date;
        const char* no;
        const char* regNo;
        const char* from;
        const char* to;
        const char* message;  // nullptr: saved
        const char* focus;
    } cases[] = {
        {"31/02/2024", "T1", "KA01", "YARD", "YARD", "Enter The Date", "MedDate"},
        {"01/04/2024", "", "", "", "", nullptr, "TxtNo"},
        {"01/04/2024", "T1", "", "YARD", "YARD", "Enter the Vehicle Reg.No ", "TxtRegNo"},
        {"01/04/2024", "T1", "KA01", "", "", nullptr, "TxtNo"},
        {"01/04/2024", "T1", "KA01", "YARD", "", "Enter the Site", "TxtTo"},
    };
    int saved = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.date) + "|" + c.no + "|" + c.regNo + "|" + c.from + "|" + c.to);
        s.box("MedDate")->setText(QString::fromLatin1(c.date));
        s.type("TxtNo", QString::fromLatin1(c.no));
        s.type("TxtRegNo", QString::fromLatin1(c.regNo));
        s.type("TxtFrom", QString::fromLatin1(c.from));
        s.type("TxtTo", QString::fromLatin1(c.to));
        s.click("CmdSave");
        saved += c.message ? 0 : 1;
        EXPECT_EQ(takeMessages(), QStringList{QString::fromLatin1(c.message ? c.message : "Saved Succesfully")});
        EXPECT_EQ(s.focus(), s.box(c.focus));
    }
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT COUNT(*) FROM Vehicle_Trn")), QStringList{QString::number(saved)});
}

TEST_F(VehicleScreensTest, TripRegisterRunsForAVehicleOrAllInThePeriod)
{
    for (auto [no, date, regNo] : {std::tuple{"T1", QDate(2024, 4, 1), "KA01"}, std::tuple{"T2", QDate(2024, 4, 30), "KL07"},
                                   std::tuple{"T3", QDate(2024, 5, 1), "KA01"}}) {
        VehicleMst t;
        t.VtNo = QString::fromLatin1(no);
        t.VtDate = date;
        t.VtRegNo = QString::fromLatin1(regNo);
        t.SaveVehicle_Trn(true);
    }
    prompt().messages.clear();
    test::ScreenDriver& s = open<FrmTripReg>();
    EXPECT_EQ(s.focus(), s.box("TxtClient"));
    EXPECT_EQ(s.box("MedFromDate")->text(), u"01/04/2024");
    EXPECT_EQ(s.box("MedToDate")->text(), u"31/03/2025");

    auto run = [&](const char* from, const char* to) {
        s.box("MedFromDate")->setText(QString::fromLatin1(from));
        s.box("MedToDate")->setText(QString::fromLatin1(to));
        s.enter("MedFromDate");
        s.enter("MedToDate");
    };
    auto trips = [&] {
        QStringList out;
        const report::ReportRows& rows = presenter->last().rows;
        for (int i = 0; i < rows.rowCount(); ++i)
            out << rows.value(i, QStringLiteral("Vt_No")).toString();
        return out;
    };
    // All vehicles; a trip on the To date is in.
    run("01/04/2024", "30/04/2024");
    ASSERT_EQ(presenter->shown.size(), 1u);
    EXPECT_EQ(presenter->last().layoutName, u"RepTripReg");
    EXPECT_EQ(trips(), (QStringList{"T1", "T2"}));
    EXPECT_EQ(presenter->last().values.value(QStringLiteral("RepHead")), u"Trip Register From 01/04/2024 to  30/04/2024");
    EXPECT_EQ(presenter->last().values.value(QStringLiteral("CompanyName")), u"KOVRA TRADERS");

    // The list searches the names by what is typed and shows registration numbers.
    s.key("TxtClient", Qt::Key_F1);
    ASSERT_TRUE(s.list()->isVisible());
    QTest::keyClick(s.list(), Qt::Key_T);
    EXPECT_EQ(s.listed(), QStringList{"KA01"});
    s.pick("KA01");
    EXPECT_EQ(s.box("TxtClient")->text(), u"KA01");
    run("01/04/2024", "01/05/2024");
    EXPECT_EQ(trips(), (QStringList{"T1", "T3"}));

    // From after To: no trips. An invalid date: Enter does nothing and says nothing.
    run("01/05/2024", "01/04/2024");
    EXPECT_EQ(trips(), QStringList{});
    const size_t shown = presenter->shown.size();
    run("01/04/2024", "31/04/2024");
    s.box("MedFromDate")->setText(QStringLiteral("32/04/2024"));
    s.box("MedFromDate")->setFocus();
    s.enter("MedFromDate");
    EXPECT_EQ(s.focus(), s.box("MedFromDate"));
    EXPECT_EQ(presenter->shown.size(), shown);
    EXPECT_TRUE(prompt().messages.empty());
    // Up in the To box goes back to the From box; Esc closes the window.
    s.key("MedToDate", Qt::Key_Up);
    EXPECT_EQ(s.focus(), s.box("MedFromDate"));
    s.key("MedFromDate", Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(VehicleScreensTest, ScreensOpenByName)
{
    inventory::registerScreens();
    for (const char* name : {"FrmVehicle", "FrmVehTrip", "FrmTripReg"})
        EXPECT_TRUE(ScreenRegistry::has(QString::fromLatin1(name))) << name;
}

}  // namespace
