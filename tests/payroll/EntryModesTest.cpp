// Modify and Delete on every payroll entry and master screen when nothing is
// opened: a document opened under Modify, the mode chosen again, the list
// left with Esc, the screen filled as for a new document, then Save. Modify
// must refuse and Delete must do nothing; neither may write a row.

#include "Advance.h"
#include "Attn.h"
#include "FrmAdvancePayment.h"
#include "FrmAttendance.h"
#include "FrmDailyInEntry.h"
#include "FrmEmpGrp.h"
#include "FrmEmpMstNew.h"
#include "FrmIncomeTaxSlab.h"
#include "FrmLeave.h"
#include "FrmPaySlip.h"
#include "FrmQtn.h"
#include "FrmSalaryPayment.h"
#include "GridRoutines.h"
#include "Leave.h"
#include "MenuTree.h"
#include "PayrollFixture.h"
#include "PayrollModule.h"
#include "Salary.h"
#include "ScreenDispatch.h"
#include "ScreenDriver.h"

#include <QApplication>
#include <functional>

using namespace kovra;

namespace {

// Runs each payroll entry and master screen twice, once for Modify and once for Delete, through
// one sequence: open a listed document under the modify button, press the chosen mode again, leave
// the pick list with Escape, fill the screen as for a new document, then Save. The fixture stores
// a record for each screen's list to offer. A snapshot of the tables named here, taken once before
// any case, must equal the snapshot after every save. Because all cases share one database, a
// stray write by any case would also fail each later comparison.
const QStringList kTables{"Attn_Trn", "Attn_Sub", "Leave_Trn", "Leave_Sub", "Emp_Mst",  "Ac_Mst",  "Ac_Sub",
                          "Emp_Dsg",  "PaySlip_Trn", "PaySlip_Sub", "Qtn_Trn", "Trn_Mst", "Sal_Trn", "Sal_Sub",
                          "Adv_Trn",  "Adv_Sub",  "IO_Trn",   "IO_Sub",   "Inc_Slab"};

class EntryModesTest : public test::PayrollTest {
protected:
    // Returns early when the base fixture skips the test, since every step below needs its open
    // connection.
    void SetUp() override
    {
        PayrollTest::SetUp();
        if (IsSkipped())
            return;
        payroll::registerScreens();
        anilCode = addEmployee("ANIL");
        // The employee's record number, looked up by ledger code; pay-run, salary and advance rows
        // take the number, while attendance, leave and quotation rows take the code.
        anil = Cn().scalar("SELECT Emp_Refno FROM Emp_Mst WHERE Emp_AccCode = ?", {anilCode}).toInt();
        Cn().exec("INSERT INTO Site_Mst (St_Refno, St_Name) VALUES (1, 'HARBOUR')");
        Cn().exec("INSERT INTO Emp_Dsg (Ed_Code, Ed_Name) VALUES (1, 'CLERK')");
        Cn().exec("INSERT INTO Inc_Slab (Inc_Refno, Inc_Slab, Inc_Range1, Inc_Range2, Inc_Tax) VALUES (1, 'SLAB A', 0, 0, 0)");
        // A monthly pay-slip run for December 2024, listed as "1"; the fill below types a January
        // 2025 period instead.
        Cn().exec("INSERT INTO PaySlip_Trn (Pst_RefNo, Pst_Branch, Pst_Date, Pst_FromDate, Pst_No, Pst_SalType, Pst_Site, "
                  "Pst_ToDate, Pst_TotAmt) VALUES (1, 1, ?, ?, 1, 'M', 0, ?, 0)",
                  {QDate(2024, 12, 31), QDate(2024, 12, 1), QDate(2024, 12, 31)});
        Cn().exec("INSERT INTO Qtn_Trn (Qt_RefNo, Qt_No, Qt_AccCode, Qt_Branch, Qt_Date, Qt_Narr, Qt_Amt, Qt_Site, "
                  "Qt_TypeOfWork, Qt_AccName) VALUES (1, '1', ?, 1, ?, 'HALL', 0, 1, 'PAINTING', 'ANIL')",
                  {anilCode, QDate(2024, 12, 5)});
        // The muster day the muster roll list shows as 10/12/2026; its fill uses the 11th.
        Cn().exec("INSERT INTO IO_Trn (It_Refno, It_Site, It_Date) VALUES (1, '1', ?)", {QDate(2026, 12, 10)});
        Attn a;
        a.AttDate = a.AttEntryDate = QDate(2026, 6, 3);
        // Attendance and leave sheets for 3 June 2026, the date their lists show; the fills type 5
        // June, which has no sheet.
        a.SaveSheet(true, {{anilCode, Decimal(1), {}, {}, {}, Decimal(9000), Decimal(360), "M", 0}});
        Leave l;
        l.LvtDate = l.LvtEntryDate = QDate(2026, 6, 3);
        l.LvtSite = 1;
        l.SaveSheet(true, {{anilCode, Decimal(1), Decimal(9000), "M", {}}});
        // ANIL's December pay record: 100.00 payable.
        Cn().exec("INSERT INTO Pay_Trn (Pt_RefNo, Pt_Year, Pt_Month) VALUES (1, '2024', 'December')");
        // A pay-run line for the December pay record, holding a basic of 100.
        Cn().exec("INSERT INTO Pay_Sub (Ps_Refno, Ps_P_Refno, Ps_Year, Ps_Month, Ps_Code, Ps_EmpCode, Ps_Basic) "
                  "VALUES (1, 1, '2024', 'December', 'ANIL', ?, ?)",
                  {anil, Decimal(100).toDb()});
        SalaryLine s;
        s.code = "ANIL";
        s.empCode = anil;
        s.paid = s.totSal = Decimal(100);
        // A December salary payment and advance, so both payment screens list "December".
        Salary().SavePayment(0, QDate(2024, 12, 31), "2024", "December", {s});
        AdvanceLine v;
        v.code = "ANIL";
        v.empCode = anil;
        v.crDr = "D";
        v.salAdv = Decimal(50);
        Advance().SaveEntry(0, QDate(2024, 12, 20), "December", "2024", {v});
        // Drops the messages left by the setup saves, so prompt checks see only what the test's
        // own steps raise.
        prompt().messages.clear();
    }
    QString anilCode;
    int anil = 0;
};

// Writes each (column, text) pair into row 1 of the grid through SetFlexText, filling one line
// without typing into it.
void gridRow(QTableWidget* grid, std::initializer_list<std::pair<int, QString>> cells)
{
    for (const auto& [col, text] : cells)
        SetFlexText(grid, 1, col, text);
}

TEST_F(EntryModesTest, ModifyAndDeleteWithNothingOpenedWriteNothing)
{
    using Fill = std::function<void(const test::ScreenDriver&)>;
    // The record number as text, for the employee-code column of the payment and muster grids.
    const QString emp = QString::number(anil);
    // One screen: a label for the trace, a factory for its form, the names of its modify and
    // delete buttons (they differ between screens, e.g. CmdEdit, cmdDELETE), the list entry to
    // open and the fill for a new document.
    struct Case {
        const char* screen;
        std::function<QWidget*()> make;
        const char *modify, *remove, *listed;
        Fill fill;
    };
    // Return on the grid opens its pick list, from which the named entry is chosen.
    const auto pickInGrid = [](const test::ScreenDriver& ui, const char* grid, const char* name) {
        QTest::keyClick(ui.get<QTableWidget>(grid), Qt::Key_Return);
        ui.pick(QString::fromLatin1(name));
    };
    const Case cases[] = {
        {"attendance", [] { return new FrmAttendance; }, "CmdModify", "CmdDelete", "03/06/2026",
         [&](const test::ScreenDriver& ui) {
             ui.type("MedDate", "05062026");  // a date without a sheet
             ui.enter("MedDate");
             pickInGrid(ui, "MsfAtt", "ANIL");
             // Types 1 into the grid after the employee is picked.
             QTest::keyClicks(ui.get<QTableWidget>("MsfAtt"), "1");
         }},
        {"leave", [] { return new FrmLeave; }, "CmdModify", "CmdDelete", "03/06/2026",
         [&](const test::ScreenDriver& ui) {
             ui.type("MedDate", "05062026");
             ui.enter("MedDate");
             ui.enter("TxtSite");
             ui.pick("HARBOUR");
             pickInGrid(ui, "MsfLvt", "ANIL");
             QTest::keyClicks(ui.get<QTableWidget>("MsfLvt"), "1");
         }},
        {"employee", [] { return new FrmEmpMstNew; }, "CmdModify", "CmdDelete", "ANIL",
         [](const test::ScreenDriver& ui) {
             ui.type("TxtName", "ZED");
             ui.type("TxtBasic", "100");
             ui.box("TxtSalType")->setText("M");
             ui.box("TxtCrDr")->setText("C");
             ui.box("TxtActive")->setText("A");
             ui.box("TxtDsgCode")->setText("CLERK");
         }},
        {"code list",
         [] {
             // Opens the designation code list through its menu entry's screen, activity and
             // presets.
             const menu::Item* i = menu::find(QStringLiteral("MnuPayDesignationMaintance"));
             return ScreenDispatch(nullptr, nullptr).open({i->screen, {}, i->activity, i->presets, true});
         },
         "CmdModify", "CmdDelete", "CLERK", [](const test::ScreenDriver& ui) { ui.type("TxtName", "TYPIST"); }},
        {"pay slip", [] { return new FrmPaySlip; }, "CmdModify", "CmdDelete", "1",
         [](const test::ScreenDriver& ui) {
             ui.type("MedDate", "31012025");
             ui.type("MedFromDate", "01012025");
             ui.type("MedToDate", "31012025");
             ui.type("TxtSalType", "M");
         }},
        {"quotation", [] { return new FrmQtn; }, "CmdModify", "CmdDelete", "1",
         [](const test::ScreenDriver& ui) {
             // These boxes are set directly rather than typed, so no key handling runs for them.
             ui.box("TxtAccCode")->setText("ANIL");
             ui.type("TxtTypeOfWork", "WIRING");
             ui.type("TxtNarr", "HALL");
             ui.type("MedDate", "06122024");
             ui.box("TxtSite")->setText("HARBOUR");
             ui.type("TxtAmt", "900");
         }},
        {"salary payment", [] { return new FrmSalaryPayment; }, "CmdModify", "cmdDELETE", "December",
         [&](const test::ScreenDriver& ui) {
             ui.type("MedDate", "31122024");
             gridRow(ui.get<QTableWidget>("MsfSalPay"), {{FrmSalaryPayment::Name, "ANIL"},
                                                         {FrmSalaryPayment::EmpCode, emp},
                                                         {FrmSalaryPayment::Amount, "70"}});
         }},
        {"advance payment", [] { return new FrmAdvancePayment; }, "CmdModify", "cmdDELETE", "December",
         [&](const test::ScreenDriver& ui) {
             ui.type("MedDate", "21122024");
             gridRow(ui.get<QTableWidget>("MsfAdv"), {{FrmAdvancePayment::Name, "ANIL"},
                                                      {FrmAdvancePayment::EmpCode, emp},
                                                      {FrmAdvancePayment::Side, "D"},
                                                      {FrmAdvancePayment::SalAdv, "30"}});
         }},
        {"muster roll", [] { return new FrmDailyInEntry; }, "CmdModify", "cmdDELETE", "10/12/2026",
         [&](const test::ScreenDriver& ui) {
             ui.type("MedDate", "11122026");
             gridRow(ui.get<QTableWidget>("MsfDlyIn"), {{1, "ANIL"}, {2, "09:00:00"}, {3, "17:00:00"}, {4, emp}});
         }},
        {"income-tax slab", [] { return new payroll::FrmIncomeTaxSlab; }, "CmdEdit", "CmdDelete", "SLAB A",
         [](const test::ScreenDriver& ui) {
             ui.type("TxtIncSlab", "SLAB B");
             ui.type("TxtLower", "1");
             ui.type("TxtUpper", "2");
             ui.type("TxtTax", "3");
         }},
    };
    // One baseline for every case: any row written, changed or removed by any save makes the later
    // comparison fail.
    const QStringList before = snapshot(kTables);
    for (const Case& c : cases) {
        for (const bool modify : {true, false}) {
            SCOPED_TRACE(std::string(c.screen) + (modify ? " modify" : " delete"));
            // A fresh form for each mode; the unique_ptr deletes it at the end of the iteration.
            std::unique_ptr<QWidget> form(c.make());
            ASSERT_TRUE(form);
            form->show();
            // Makes the form active so the key clicks below reach it.
            QApplication::setActiveWindow(form.get());
            test::ScreenDriver ui(form.get());
            // A document opened under Modify is let go when a mode is chosen again.
            ui.click(c.modify);
            // Opens the listed document under Modify.
            ui.pick(QString::fromLatin1(c.listed));
            ui.click(modify ? c.modify : c.remove);
            // Escape closes the list without a choice, so no document is open when the screen is
            // filled.
            QTest::keyClick(ui.list(), Qt::Key_Escape);
            c.fill(ui);
            prompt().messages.clear();
            // Two yes answers are queued for any confirmation Save asks; they are cleared
            // afterwards so the next case starts with none.
            prompt().yesNoAnswers = {true, true};
            ui.click("CmdSave");
            // Modify with nothing opened must refuse with exactly this message; Delete must raise
            // no message at all.
            EXPECT_EQ(prompt().texts(), modify ? QStringList{"Record Not Found for Updation"} : QStringList());
            EXPECT_EQ(snapshot(kTables), before);
            prompt().yesNoAnswers.clear();
        }
    }
}

}  // namespace
