// The register and statement screens driven as a clerk drives them: the
// period boxes, the pick lists, Esc, and the slab screen.

#include "FrmAdvanceRegisterReport.h"
#include "FrmIncomeTaxSlab.h"
#include "FrmViewReport.h"
#include "GoldenFile.h"
#include "PayrollFixture.h"
#include "PayrollModule.h"
#include "RegisterScreens.h"
#include "ScreenDriver.h"
#include "ScreenRegistry.h"
#include "LoginState.h"
#include "TextFormat.h"
#include "TextReport.h"

#include <QApplication>
#include <QFileInfo>

using namespace kovra;
using namespace kovra::payroll;

namespace {

class StatementScreensTest : public test::PayrollTest {
protected:
    // Runs the base set-up first and stops if it skipped. It then sets the financial year and adds
    // two sites, so the screens open with 01/04/2024 and 31/03/2025 in their period boxes and
    // HARBOUR and MAIN ROAD in their site lists.
    void SetUp() override
    {
        PayrollTest::SetUp();
        if (IsSkipped())
            return;
        // ScreenRegistry::create can build a screen by name only after this, which the loop over
        // reportOpeners and the PF challan test depend on.
        payroll::registerScreens();
        FinYearFrom = QDate(2024, 4, 1);
        FinYearTo = QDate(2025, 3, 31);
        Cn().exec("INSERT INTO Site_Mst (St_Refno, St_Name) VALUES (1, 'HARBOUR'), (2, 'MAIN ROAD')");
        // Drops any prompt raised while setting up, so each test's prompt().texts() holds only
        // what its own steps raised.
        prompt().messages.clear();
    }
    // The returned pointer owns the form, so the screen is destroyed when the test's scope ends.
    template <class T> std::unique_ptr<T> open()
    {
        auto form = std::make_unique<T>();
        show(form.get());
        return form;
    }
    static void show(QWidget* form)
    {
        form->show();
        // Makes the form the application's active window before the driver sends it keys and
        // clicks.
        QApplication::setActiveWindow(form);
    }
    static void closeViewer()
    {
        // Deleting the viewer leaves FrmViewReport::current() false, so a later check cannot see a
        // viewer left by an earlier step.
        delete FrmViewReport::current();
    }
};

TEST_F(StatementScreensTest, EveryStatementIgnoresEnterWithoutADateAndClosesOnEsc)
{
    for (const ReportOpener& o : reportOpeners()) {
        const QString name = QString::fromLatin1(o.screen);
        // The slab screen has no period boxes, and an opener whose screen is not registered cannot
        // be built, so both are passed over.
        if (name == u"FrmIncomeTaxSlab" || !ScreenRegistry::has(name))
            continue;
        std::unique_ptr<QWidget> form(ScreenRegistry::create(name));
        show(form.get());
        test::ScreenDriver ui(form.get());
        // The advance register keeps its date in MedDate, and every other statement keeps it in
        // MedToDate. Its empty-date Enter check is skipped because an empty MedDate raises "Cannot
        // Save !.... Invalid Data..." (see the room advance test), which would break the no-prompt
        // expectation.
        const char* box = name == u"FrmAdvanceRegisterReport" ? "MedDate" : "MedToDate";
        if (name != u"FrmAdvanceRegisterReport") {
            ui.box(box)->clear();
            ui.enter(box);
            EXPECT_FALSE(FrmViewReport::current()) << o.screen;
            EXPECT_EQ(prompt().texts(), QStringList()) << o.screen;
        }
        // Esc on the date box has to hide the form whether or not the empty-date Enter ran before
        // it.
        ui.key(box, Qt::Key_Escape);
        EXPECT_FALSE(form->isVisible()) << o.screen;
    }
}

TEST_F(StatementScreensTest, AttendanceRegisterOfAnActiveEmployeePicked)
{
    addEmployee("RAVI");
    addEmployee("RAJAN");
    // RAJAN is made inactive so that the employee list later offers only RAVI.
    Cn().exec("UPDATE Emp_Mst SET Emp_Active = 'N' WHERE Emp_Name = 'RAJAN'");
    // One attendance header and one in/out line for RAVI on 2 April, inside the 1–3 April period
    // typed below.
    Cn().exec("INSERT INTO IO_Trn (It_Refno, It_Date) VALUES (1, ?)", {QDate(2024, 4, 2)});
    Cn().exec("INSERT INTO IO_Sub (Is_Refno, Is_Slno, Is_Date, Is_Code, Is_InTime, IS_OutTime) "
              "VALUES (1, 1, ?, 'RAVI', '08:30:00', '17:45:00')",
              {QDate(2024, 4, 2)});
    auto form = open<FrmAttendenceRpt>();
    test::ScreenDriver ui(form.get());
    EXPECT_EQ(ui.box("MedFromDate")->text(), u"01/04/2024");
    EXPECT_EQ(ui.box("MedToDate")->text(), u"31/03/2025");
    EXPECT_EQ(ui.listed(), (QStringList{"HARBOUR", "MAIN ROAD"}));
    // Picking a site stores its name on the form and moves focus to the From date.
    ui.pick("MAIN ROAD");
    EXPECT_EQ(form->siteName(), u"MAIN ROAD");
    EXPECT_EQ(ui.focus(), ui.box("MedFromDate"));

    // Dates are typed as bare digits, day, month and year, with no separators.
    ui.type("MedFromDate", "01042024");
    ui.enter("MedFromDate");
    EXPECT_EQ(ui.focus(), ui.box("MedToDate"));
    ui.type("MedToDate", "03042024");
    ui.enter("MedToDate");
    // Enter on the To date opens the employee list rather than writing, so no viewer exists until
    // an employee is picked.
    EXPECT_EQ(ui.listed(), QStringList{"RAVI"});
    EXPECT_FALSE(FrmViewReport::current());
    ui.pick("RAVI");
    EXPECT_TRUE(FrmViewReport::current());
    EXPECT_EQ(QFileInfo(RptFile).fileName(), u"AttLst.txt");
    const QString text = QString::fromLatin1(test::readFileBytes(RptFile));
    EXPECT_TRUE(text.contains(u"08:30:00  17:45:00             9")) << text.toStdString();
    // Of 1, 2 and 3 April only the 2nd has an IO_Sub line, so the other two days print Absent.
    EXPECT_EQ(text.count(u"Absent"), 2);
}

TEST_F(StatementScreensTest, EmployeeListWritesItsHeadsWithNothingPicked)
{
    // Designations are inserted out of order, and the list is expected sorted, CLERK before
    // WELDER.
    Cn().exec("INSERT INTO Emp_Desg (Ed_Refno, Ed_Name) VALUES (1, 'WELDER'), (2, 'CLERK')");
    auto form = open<FrmEmpListRpt>();
    test::ScreenDriver ui(form.get());
    EXPECT_EQ(ui.listed(), (QStringList{"CLERK", "WELDER"}));
    // Esc leaves the list with nothing picked. Enter on the To date still writes a statement of
    // headings only, and the list stays visible.
    ui.key("MsfList", Qt::Key_Escape);
    ui.enter("MedToDate");
    EXPECT_TRUE(FrmViewReport::current());
    EXPECT_TRUE(ui.list()->isVisible());
    test::expectGoldenBytes(test::readFileBytes(RptFile), QStringLiteral("EmpList.txt"));
    closeViewer();
    ui.pick("WELDER");  // only hides the list
    EXPECT_FALSE(ui.list()->isVisible());
    EXPECT_FALSE(FrmViewReport::current());
}

TEST_F(StatementScreensTest, BonusRegisterMovesToItsPercentageAndWritesNothing)
{
    auto form = open<FrmBonusRegisterRpt>();
    test::ScreenDriver ui(form.get());
    // Even an empty From date moves focus on, and Enter on the To date goes to the bonus
    // percentage box instead of writing a statement.
    ui.box("MedFromDate")->clear();
    ui.enter("MedFromDate");
    EXPECT_EQ(ui.focus(), ui.box("MedToDate"));
    ui.enter("MedToDate");
    EXPECT_EQ(ui.focus(), ui.box("TxtBonus"));
    EXPECT_FALSE(FrmViewReport::current());
}

TEST_F(StatementScreensTest, PfChallanAndTheFramesShowTheirFiles)
{
    // Each of these screens opens with its list visible and writes its statement on Enter in the
    // To date, using the default year.
    for (const char* name : {"FrmPfChallanRpt", "FrmOverTimeRpt", "FrmIncomeTaxRpt"}) {
        std::unique_ptr<QWidget> form(ScreenRegistry::create(QString::fromLatin1(name)));
        show(form.get());
        test::ScreenDriver ui(form.get());
        EXPECT_TRUE(ui.list()->isVisible()) << name;
        ui.enter("MedToDate");
        EXPECT_TRUE(FrmViewReport::current()) << name;
        closeViewer();
    }
    // The challan is read by its own path because the loop writes two more statements after it.
    EXPECT_TRUE(test::readFileBytes(reportFilePath("PfChallan.txt")).contains("Pf Challan from  01/04/2024 To 31/03/2025"));
}

TEST_F(StatementScreensTest, RoomAdvanceRegisterFromThePickedRoom)
{
    Cn().exec("INSERT INTO Room_Mst (Rm_No) VALUES ('101'), ('205')");
    // An advance of 1,500 on room 101 with status 'V', dated in May 2026.
    Cn().exec("INSERT INTO Ch_Trn (Ch_RmNo, Ch_Datein, Ch_Dateout, Ch_Advance, Ch_status) VALUES ('101', ?, ?, ?, 'V')",
              {QDate(2026, 5, 10), QDate(2026, 5, 12), Decimal(1500).toDb()});
    auto form = open<FrmAdvanceRegisterReport>();
    test::ScreenDriver ui(form.get());
    // This screen fills its date with today's date, not with the financial year.
    EXPECT_EQ(ui.box("MedDate")->text(), QDate::currentDate().toString("dd/MM/yyyy"));
    // Enter in the room box opens the room list, and picking a room fills the box and moves to the
    // date.
    ui.enter("TxtRoomNo");
    EXPECT_EQ(ui.listed(), (QStringList{"101", "205"}));
    ui.pick("101");
    EXPECT_EQ(ui.box("TxtRoomNo")->text(), u"101");
    EXPECT_EQ(ui.focus(), ui.box("MedDate"));
    ui.box("MedDate")->clear();
    ui.enter("MedDate");
    EXPECT_EQ(prompt().texts(), QStringList{"Cannot Save !.... Invalid Data...             "});
    EXPECT_FALSE(FrmViewReport::current());
    ui.type("MedDate", "01052026");
    ui.enter("MedDate");
    EXPECT_TRUE(FrmViewReport::current());
    const QString text = QString::fromLatin1(test::readFileBytes(RptFile));
    // The advance appears twice, right-aligned first in 46 columns and then in 27.
    EXPECT_TRUE(text.contains(FixWidth("1,500.00", 46, true) + FixWidth("1,500.00", 27, true))) << text.toStdString();
}

TEST_F(StatementScreensTest, SlabsKeptThroughTheScreen)
{
    auto form = open<FrmIncomeTaxSlab>();
    test::ScreenDriver ui(form.get());
    // With no slab saved, View only prompts and writes nothing.
    ui.click("CmdView");
    EXPECT_EQ(prompt().texts(), QStringList{"No Record Found"});
    EXPECT_FALSE(FrmViewReport::current());

    ui.click("CmdSave");
    EXPECT_EQ(prompt().texts().last(), u"Cannot Save!... Enter All Fields");
    EXPECT_EQ(count("Inc_Slab"), 0);

    // Each pass saves one slab. The upper limit is typed with Indian grouping as 1,50,000, and a
    // tax of "abc" is stored as 0.
    for (const char* name : {"BASIC", "HIGHER"}) {
        ui.type("TxtIncSlab", QString::fromLatin1(name));
        ui.enter("TxtIncSlab");
        EXPECT_EQ(ui.focus(), ui.box("TxtLower"));
        ui.type("TxtLower", "0");
        ui.enter("TxtLower");
        ui.type("TxtUpper", "1,50,000");
        ui.enter("TxtUpper");
        ui.type("TxtTax", "abc");
        ui.enter("TxtTax");
        // Enter on the tax box moves focus to Save, and after saving, focus returns to the slab
        // name for the next one.
        EXPECT_EQ(ui.focus(), ui.get<QWidget>("CmdSave"));
        ui.click("CmdSave");
        EXPECT_EQ(ui.focus(), ui.box("TxtIncSlab"));
    }
    // 150000 is held in the table as 1500000000 and read back into TxtUpper as 150000.
    EXPECT_EQ(rows("SELECT Inc_Refno, Inc_Slab, Inc_Range1, Inc_Range2, Inc_Tax FROM Inc_Slab ORDER BY Inc_Refno"),
              (QStringList{"1|BASIC|0|1500000000|0", "2|HIGHER|0|1500000000|0"}));
    // A name no other window takes (here a non-breaking space) would be a
    // second slab that reads as the first: refused in words, the box kept.
    ui.type("TxtIncSlab", QStringLiteral("HIGH\u00A0ER"));
    ui.click("CmdSave");
    EXPECT_TRUE(prompt().lastText().endsWith(u"nothing was saved.")) << prompt().lastText().toStdString();
    EXPECT_EQ(ui.focus(), ui.box("TxtIncSlab"));
    EXPECT_EQ(count("Inc_Slab"), 2);
    ui.box("TxtIncSlab")->clear();

    // Edit lists the saved slabs, and picking one loads its fields.
    ui.click("CmdEdit");
    EXPECT_EQ(ui.listed(), (QStringList{"BASIC", "HIGHER"}));
    ui.pick("HIGHER");
    EXPECT_EQ(ui.box("TxtUpper")->text(), u"150000");
    EXPECT_EQ(ui.focus(), ui.box("TxtIncSlab"));
    ui.type("TxtUpper", "500000");
    ui.click("CmdSave");
    EXPECT_EQ(prompt().texts().last(), u"Edited Successfully");
    EXPECT_EQ(ui.box("TxtIncSlab")->text(), QString());
    // The new upper limit of 500000 is stored as 5000000000, and BASIC keeps 1500000000.
    EXPECT_EQ(rows("SELECT Inc_Refno, Inc_Range2 FROM Inc_Slab ORDER BY Inc_Refno"),
              (QStringList{"1|1500000000", "2|5000000000"}));
    // The saved edit let the slab go: a further Save in Edit adds nothing.
    ui.type("TxtIncSlab", "THIRD");
    ui.click("CmdSave");
    EXPECT_EQ(prompt().texts().last(), u"Record Not Found for Updation");
    EXPECT_EQ(count("Inc_Slab"), 2);

    // Delete lists the slabs and, after a pick, moves focus to Save. Save asks for confirmation,
    // which the queued yes answers.
    ui.click("CmdDelete");
    ui.pick("BASIC");
    EXPECT_EQ(ui.focus(), ui.get<QWidget>("CmdSave"));
    prompt().messages.clear();
    prompt().yesNoAnswers = {true};
    ui.click("CmdSave");
    EXPECT_EQ(prompt().texts(), (QStringList{"Delete the Slab BASIC (Y/N)", "Deleted SuccessFully"}));
    EXPECT_EQ(rows("SELECT Inc_Slab FROM Inc_Slab"), QStringList{"HIGHER"});

    // With HIGHER still present, View now writes IncTax.txt and opens the viewer.
    ui.click("CmdView");
    EXPECT_TRUE(FrmViewReport::current());
    EXPECT_EQ(QFileInfo(RptFile).fileName(), u"IncTax.txt");
}

}  // namespace
