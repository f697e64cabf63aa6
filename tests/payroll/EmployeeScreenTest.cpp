// The employee screen typed as a clerk types: boxes, one-letter keys, the
// pick lists, saves with the ledger head, deletes and the list report.

#include "GoldenFile.h"
#include "FrmEmpGrp.h"
#include "FrmEmpMstNew.h"
#include "LoginState.h"
#include "MenuTree.h"
#include "ScreenDispatch.h"
#include "PayrollFixture.h"
#include "PayrollModule.h"
#include "ScreenDriver.h"
#include "TextReport.h"
#include "User.h"

#include <QApplication>
#include <QPointer>
#include <QLabel>

using namespace kovra;

namespace {

// Drives the employee master screen the way a clerk would, through a ScreenDriver: it types into
// named boxes, presses one-letter keys, picks from the pop-up code list and clicks buttons. It
// then checks what the recording prompt said and which rows landed in Emp_Mst, Ac_Mst, Ac_Sub and
// Activity_Trn. Each test gets a fresh FrmEmpMstNew over two seeded designations and one section,
// and the driver wraps that form. Tests clear the prompt's messages before the step they check and
// queue yes/no answers for the questions a delete asks.
class EmployeeScreenTest : public test::PayrollTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first; if it has skipped the test, nothing below runs and no form
        // is built.
        test::PayrollTest::SetUp();
        if (IsSkipped())
            return;
        // The payroll screens are registered before the form exists; the Insert-key test below
        // expects the designation and section list screens to open through the dispatcher.
        payroll::registerScreens();
        // Designation codes are what the tests check after picking by name: FITTER stores as 1,
        // WELDER as 2.
        Cn().exec("INSERT INTO Emp_Dsg (Ed_Code, Ed_Name, Ed_SortIndex) VALUES (1, 'FITTER', 0), (2, 'WELDER', 0)");
        // A single section, WORKSHOP with code 1, so its list holds exactly one entry. A stored
        // section of 1 means it was picked, and 0 means none was.
        Cn().exec("INSERT INTO Emp_Sec (Es_Code, Es_Name, Es_SortIndex) VALUES (1, 'WORKSHOP', 0)");
        form = std::make_unique<FrmEmpMstNew>();
        // Shown before the driver is made, so that focus moves and the list's visibility can be
        // checked.
        form->show();
        ui = std::make_unique<test::ScreenDriver>(form.get());
    }
    void TearDown() override
    {
        // The form is released before the base tear-down, the reverse of its creation after the
        // base set-up.
        form.reset();
        test::PayrollTest::TearDown();
    }
    // Types a new employee as a clerk does, Enter after each box.
    void typeEmployee(const QString& name, const QString& basic, const QString& opening, Qt::Key side,
                      const QString& designation)
    {
        ui->type("TxtName", name);
        ui->enter("TxtName");
        ui->type("TxtBasic", basic);
        ui->enter("TxtBasic");
        // Wages per hour is always typed as 45.50, so every employee made this way stores the same
        // wages-per-hour value.
        ui->type("TxtWph", "45.50");
        ui->enter("TxtWph");
        // M is the monthly letter of the salary-type box; a fresh add screen shows W.
        ui->key("TxtSalType", Qt::Key_M);
        ui->enter("TxtSalType");
        ui->type("TxtOpSal", opening);
        ui->enter("TxtOpSal");
        // side is the key pressed in the opening's side box, Key_C or Key_D in these tests.
        ui->key("TxtCrDr", side);
        ui->enter("TxtCrDr");
        // With an empty designation the list is never opened and the box keeps what the screen
        // had.
        if (!designation.isEmpty()) {
            ui->enter("TxtDsgCode");  // empty: the list opens
            ui->pick(designation);
        }
    }
    // Created after the base set-up and released in TearDown before the base tear-down.
    std::unique_ptr<FrmEmpMstNew> form;
    std::unique_ptr<test::ScreenDriver> ui;
};

// Expected money columns are written as rupees times R, e.g. a basic pay of 9000 is checked as
// 9000 * R.
constexpr qint64 R = Decimal::One;

TEST_F(EmployeeScreenTest, ANewEmployeeIsStoredInCapitalsWithItsLedgerHead)
{
    // CmdAdd puts the screen in add mode, mode "A", with its boxes reset.
    ui->click("CmdAdd");
    // The name is typed in lower case with spaces around it; the stored row shows it trimmed and
    // upper-cased. Side C makes the 500 opening a credit.
    typeEmployee("  anil kumar ", "9000", "500", Qt::Key_C, "WELDER");
    // The box shows the picked name, while the row stores its code, 2 for WELDER.
    EXPECT_EQ(ui->box("TxtDsgCode")->text(), u"WELDER");
    // Picking from the designation list moves focus on to the section box.
    EXPECT_EQ(ui->focus(), ui->box("TxtSecCode"));
    // Enter on the empty section box opens its list; Esc leaves it empty.
    ui->enter("TxtSecCode");
    ASSERT_TRUE(ui->list()->isVisible());
    EXPECT_EQ(ui->listed(), QStringList{"WORKSHOP"});
    // Esc closes the list without a choice, so the section is saved as 0.
    QTest::keyClick(ui->list(), Qt::Key_Escape);
    ui->click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Saved Succesfully"});

    // Expected row: reference 1 and ledger code 47100001 for the first employee and first head
    // under 471. Basic and opening are in stored units, designation is 2, section is 0, and the
    // active flag is A, never typed.
    EXPECT_EQ(rows("SELECT Emp_Refno, Emp_Name, Emp_AccCode, Emp_Basic, Emp_Wph, Emp_SalType, Emp_CrDr, Emp_OpSal, "
                   "Emp_DsgCode, Emp_SecCode, Emp_Active FROM Emp_Mst"),
              QStringList{QStringLiteral("1|ANIL KUMAR|47100001|%1|%2|M|C|%3|2|0|A").arg(9000 * R).arg(455000).arg(500 * R)});
    // The ledger head carries the same trimmed, upper-cased name as the row.
    EXPECT_EQ(rows("SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = '47100001'"), QStringList{"ANIL KUMAR"});
    // ledgerOpening reads side|debit|credit, so a 500 credit opening shows as C|0|500*R.
    EXPECT_EQ(ledgerOpening("47100001"), QStringList{QStringLiteral("C|0|%1").arg(500 * R)});
    // Add mode again, with its defaults.
    EXPECT_EQ(form->mode(), u"A");
    EXPECT_EQ(ui->box("TxtName")->text(), QString());
    EXPECT_EQ(ui->box("TxtCrDr")->text(), u"D");
    EXPECT_EQ(ui->box("TxtSalType")->text(), u"W");

    // A filled section box moves on with Enter.
    ui->enter("TxtSecCode");
    ui->pick("WORKSHOP");
    EXPECT_EQ(ui->focus(), ui->box("TxtActive"));
    // Now the box holds WORKSHOP, so Enter only moves focus on and leaves the list closed.
    ui->enter("TxtSecCode");
    EXPECT_FALSE(ui->list()->isVisible());
    EXPECT_EQ(ui->focus(), ui->box("TxtActive"));
}

// A section picked and then emptied with the boxes (Add again) is no
// section of the employee saved next.
TEST_F(EmployeeScreenTest, ASectionTheBoxesNoLongerShowIsNotSaved)
{
    ui->click("CmdAdd");
    typeEmployee("anil", "9000", "0", Qt::Key_D, "WELDER");
    ui->enter("TxtSecCode");
    ui->pick("WORKSHOP");
    // Add again clears every box, including the section picked for the first employee, which is
    // never saved.
    ui->click("CmdAdd");
    typeEmployee("beena", "8000", "0", Qt::Key_D, "FITTER");
    EXPECT_EQ(ui->box("TxtSecCode")->text(), QString());
    ui->click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Saved Succesfully"});
    // Only the second employee is stored, with FITTER as 1 and section 0; the earlier pick does
    // not carry over.
    EXPECT_EQ(rows("SELECT Emp_Name, Emp_DsgCode, Emp_SecCode FROM Emp_Mst"), QStringList{"BEENA|1|0"});
}

TEST_F(EmployeeScreenTest, EnterFromTheActiveBoxLandsOnSaveAndEnterThereSaves)
{
    ui->click("CmdAdd");
    typeEmployee("BEENA", "8000", "0", Qt::Key_D, "FITTER");
    ui->enter("TxtSecCode");
    ui->pick("WORKSHOP");
    // Enter in the active box moves focus to the Save button, not to another box.
    ui->enter("TxtActive");
    ASSERT_EQ(ui->focus(), ui->get<QWidget>("CmdSave"));
    // Return on the focused button is the clerk's save.
    QTest::keyClick(ui->focus(), Qt::Key_Return);
    EXPECT_EQ(prompt().texts(), QStringList{"Saved Succesfully"});
    // Section 1 is WORKSHOP, picked above.
    EXPECT_EQ(rows("SELECT Emp_Name, Emp_DsgCode, Emp_SecCode FROM Emp_Mst"), QStringList{"BEENA|1|1"});
}

TEST_F(EmployeeScreenTest, SaveRefusesMissingFieldsInOrder)
{
    // Each case leaves exactly one required box blank, going in the order name, basic pay, salary
    // type, designation. The message names that box and focus goes to it. A name of spaces counts
    // as blank.
    struct Case {
        const char* name;
        const char* basic;
        const char* salType;
        const char* designation;
        const char* message;
        const char* focus;
    } cases[] = {
        {"  ", "100", "M", "FITTER", "Enter  The Employee Name", "TxtName"},
        {"", "", "", "", "Enter  The Employee Name", "TxtName"},
        {"RAVI", "", "M", "FITTER", "Enter The Basic Pay", "TxtBasic"},
        {"RAVI", "100", "", "FITTER", "Enter Salary Type (D-Daily, W-Weekly, M-Monthly)", "TxtSalType"},
        {"RAVI", "100", "M", "", "Enter The Designation", "TxtDsgCode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Add before each case resets the screen so an earlier case's boxes do not carry over.
        ui->click("CmdAdd");
        // setText bypasses the key handling of the one-letter boxes, so any text can be planted
        // directly.
        ui->box("TxtName")->setText(QString::fromLatin1(c.name));
        ui->box("TxtBasic")->setText(QString::fromLatin1(c.basic));
        ui->box("TxtSalType")->setText(QString::fromLatin1(c.salType));
        ui->box("TxtDsgCode")->setText(QString::fromLatin1(c.designation));
        // Cleared after the Add so only the save's message is compared.
        prompt().messages.clear();
        ui->click("CmdSave");
        EXPECT_EQ(prompt().texts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(ui->focus(), ui->box(c.focus));
    }
    // No refused save writes an employee row or a ledger head under 471.
    EXPECT_EQ(count("Emp_Mst"), 0);
    EXPECT_EQ(count("Ac_Mst WHERE Ac_Code LIKE '471%'"), 0);
}

TEST_F(EmployeeScreenTest, OneLetterBoxesTakeTheirKeys)
{
    // Each case plants a starting letter, presses one key in the focused box and checks the letter
    // left. A box's own letter or one of its other listed keys sets that letter; X and 1 in the
    // salary-type box change nothing.
    struct Case {
        const char* box;
        Qt::Key key;
        const char* before;
        const char* after;
    } cases[] = {
        {"TxtActive", Qt::Key_Delete, "A", "N"},    // code 46
        {"TxtActive", Qt::Key_PageUp, "N", "A"},    // code 33
        {"TxtActive", Qt::Key_N, "A", "N"},
        {"TxtSalType", Qt::Key_Insert, "W", "M"},   // code 45
        {"TxtSalType", Qt::Key_Home, "M", "D"},     // code 36
        {"TxtSalType", Qt::Key_7, "D", "W"},        // code 55
        {"TxtSalType", Qt::Key_D, "W", "D"},
        {"TxtSalType", Qt::Key_X, "D", "D"},        // swallowed
        {"TxtSalType", Qt::Key_1, "M", "M"},        // swallowed
        {"TxtCrDr", Qt::Key_End, "D", "C"},         // code 35
        {"TxtCrDr", Qt::Key_Home, "C", "D"},        // code 36
        {"TxtCrDr", Qt::Key_C, "D", "C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.before + " -> " + c.after);
        // The box's text is set first and focus given to it, so the key press goes to this box
        // alone.
        ui->box(c.box)->setText(QString::fromLatin1(c.before));
        ui->box(c.box)->setFocus();
        ui->key(c.box, c.key);
        EXPECT_EQ(ui->box(c.box)->text(), QLatin1String(c.after));
    }
}

TEST_F(EmployeeScreenTest, InsertOpensTheCodeListScreensTheLevelAllows)
{
    struct Case {
        const char* box;
        const char* postFix;
        const char* heading;
        const char* activity;
    } cases[] = {
        {"TxtDsgCode", "DSG", "EMPLOYEE DESIGNATION", "Open Employee Designation"},
        {"TxtSecCode", "SEC", "EMPLOYEE WORKING SECTION", "Open Employee Section"},
    };
    // Finds an open FrmEmpGrp window by its postFix, DSG for designation and SEC for section, or
    // null when Insert opened none.
    auto openedList = [](const char* postFix) -> FrmEmpGrp* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* g = qobject_cast<FrmEmpGrp*>(w); g && g->postFix() == QLatin1String(postFix))
                return g;
        return nullptr;
    };
    // The code-list screen's menu items, all above a user at level 20, then at it.
    CurUserLevel = 20;
    // The same four menu items are guarded first at 50, above the user's level of 20, then at 20,
    // which the user meets. A guard above CurUserLevel must refuse.
    for (int guard : {50, 20}) {
        // Cleared each pass so only this pass's guard values apply.
        AccessLevels::ofUser().clear();
        for (const char* item : {"MnuPayDesignationMaintance", "MnuPaySection", "MnuPayCategoryMaintance", "MnuPaySite"})
            AccessLevels::ofUser().set(QString::fromLatin1(item), guard);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.box) + ", guarded at " + std::to_string(guard));
            prompt().messages.clear();
            // Insert in a code box asks for the matching code-list screen.
            ui->key(c.box, Qt::Key_Insert);
            FrmEmpGrp* opened = openedList(c.postFix);
            // The activity log count for this screen's open action, read from Activity_Trn.
            const QStringList logged =
                rows("SELECT COUNT(*) FROM Activity_Trn WHERE Am_Action = ?", {QString::fromLatin1(c.activity)});
            // Refused: no list window opens, the dispatcher's refusal text is shown and nothing is
            // logged.
            if (guard > CurUserLevel) {
                EXPECT_FALSE(opened);
                EXPECT_EQ(prompt().texts(), QStringList{ScreenDispatch::refusedText()});
                EXPECT_EQ(logged, QStringList{"0"});
                continue;
            }
            // Allowed: the list opens with its own heading and exactly one open is logged, since
            // the refused pass logged none.
            ASSERT_TRUE(opened);
            EXPECT_EQ(opened->findChild<QLabel*>("LblHead")->text(), QLatin1String(c.heading));
            EXPECT_EQ(logged, QStringList{"1"});
        }
    }
}

TEST_F(EmployeeScreenTest, DeleteRemovesHeadAndEmployeeOnlyWhenTheChartAllows)
{
    // The first added employee gets head 47100001 with a 500 credit opening; the second gets
    // 47100002 with none.
    addEmployee("RICH", "C", Decimal(500));
    addEmployee("PLAIN", "D", Decimal());
    prompt().messages.clear();

    // An opening balance refuses; nothing goes and the screen is back in add mode.
    ui->click("CmdDelete");
    ui->pick("RICH");
    // An opening balance on the head stops the delete before any question is asked.
    EXPECT_EQ(prompt().texts(), QStringList{"Opening Balance Exists. Cannot Delete the Ledger"});
    EXPECT_EQ(form->mode(), u"A");
    EXPECT_EQ(count("Emp_Mst"), 2);
    EXPECT_EQ(count("Ac_Mst WHERE Ac_Code = '47100001'"), 1);
    // The head's Ac_Sub row is kept along with Ac_Mst and the employee row.
    EXPECT_EQ(count("Ac_Sub WHERE As_Code = '47100001'"), 1);

    // No to the question keeps everything; Yes removes the three rows and logs the name.
    for (bool answer : {false, true}) {
        prompt().messages.clear();
        // The queued answer is taken by the Y/N question.
        prompt().yesNoAnswers.push_back(answer);
        ui->click("CmdDelete");
        ui->pick("PLAIN");
        EXPECT_EQ(prompt().texts(), QStringList{"Delete the Ledger (Y/N)"});
        EXPECT_EQ(count("Emp_Mst WHERE Emp_AccCode = '47100002'"), answer ? 0 : 1);
        EXPECT_EQ(count("Ac_Mst WHERE Ac_Code = '47100002'"), answer ? 0 : 1);
        EXPECT_EQ(count("Ac_Sub WHERE As_Code = '47100002'"), answer ? 0 : 1);
        EXPECT_EQ(form->mode(), u"A");
    }
    // Only the Yes pass logs, with the employee's name after the action word.
    EXPECT_EQ(rows("SELECT Am_Action FROM Activity_Trn WHERE Am_Action LIKE 'Delete%'"),
              QStringList{"Delete Employee PLAIN"});
    EXPECT_EQ(rows("SELECT Emp_Name FROM Emp_Mst"), QStringList{"RICH"});
}

TEST_F(EmployeeScreenTest, AModifyRewritesTheColumnsTheScreenDoesNotShow)
{
    addEmployee("ANIL", "C", Decimal(500));
    // Columns with no box on the screen are filled straight in the table: bank, join date, HRA,
    // and designation 1.
    Cn().exec("UPDATE Emp_Mst SET Emp_Bank = 'CANARA', Emp_DtJoin = ?, Emp_Hra = ?, Emp_DsgCode = 1",
              {QDate(2024, 4, 1), Decimal(700).toDb()});
    prompt().messages.clear();
    ui->click("CmdModify");
    ui->pick("ANIL");
    // Amounts load as plain numbers, "500" and "9000", and the designation code loads as its name.
    EXPECT_EQ(ui->box("TxtOpSal")->text(), u"500");
    EXPECT_EQ(ui->box("TxtCrDr")->text(), u"C");
    EXPECT_EQ(ui->box("TxtDsgCode")->text(), u"FITTER");
    EXPECT_EQ(ui->box("TxtBasic")->text(), u"9000");
    ui->type("TxtBasic", "9500");
    ui->click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Saved Succesfully"});
    // The modify goes on with the list open again.
    EXPECT_EQ(form->mode(), u"M");
    EXPECT_TRUE(ui->list()->isVisible());

    // Read back through Employee: the new basic pay is saved, and the hidden columns come back
    // empty, zero or the zero date rather than as they were set.
    Employee e;
    e.EmpRefNo = 1;
    ASSERT_TRUE(e.GetEmp_Mst(QString()));
    EXPECT_EQ(e.EmpBasic, Decimal(9500));
    EXPECT_EQ(e.EmpBank, QString());
    EXPECT_EQ(e.EmpDtJoin, QDate(1899, 12, 30));
    EXPECT_EQ(e.EmpHra, Decimal());
    EXPECT_EQ(e.EmpDsgCode, 1);
    // A modify keeps the employee on its existing ledger code.
    EXPECT_EQ(e.EmpAccCode, u"47100001");
}

// The opening's side takes C or D only: digits typed over it leave the side
// as it was, so the ledger keeps its opening and the employee loads back as
// it was saved.
TEST_F(EmployeeScreenTest, TheOpeningSideTakesOnlyCOrD)
{
    // addEmployee returns the ledger code of the head it made.
    const QString code = addEmployee("ANIL", "C", Decimal(500));
    Cn().exec("UPDATE Emp_Mst SET Emp_DsgCode = 1");
    prompt().messages.clear();
    ui->click("CmdModify");
    ui->pick("ANIL");
    QLineEdit* side = ui->box("TxtCrDr");
    side->setFocus();
    // Everything is selected, so typed text would replace the side if the box let it in.
    side->selectAll();
    // Each digit is swallowed, so the box still shows C afterwards.
    QTest::keyClicks(side, "1500");
    EXPECT_EQ(side->text(), u"C");
    ui->click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Saved Succesfully"});
    // Neither the row nor the head's opening moves: it is still a 500 credit.
    EXPECT_EQ(rows("SELECT Emp_CrDr, Emp_OpSal FROM Emp_Mst"), QStringList{QStringLiteral("C|%1").arg(500 * R)});
    EXPECT_EQ(ledgerOpening(code), QStringList{QStringLiteral("C|0|%1").arg(500 * R)});
    // The list reopened after the modify save, so this pick reloads the employee.
    ui->pick("ANIL");
    EXPECT_EQ(side->text(), u"C");
}

// The opening's side and the active flag emptied by any key a clerk might
// press: Save refuses an empty box in words and writes nothing; a box the
// keys left holding a letter is stored as it shows.
TEST_F(EmployeeScreenTest, ASideOrActiveFlagEmptiedByAnyKeyIsRefusedOrStoredAsShown)
{
    const QString code = addEmployee("ANIL", "C", Decimal(500));
    Cn().exec("UPDATE Emp_Mst SET Emp_DsgCode = 1");
    // A snapshot of the row's flag, side and opening plus the head's opening, compared before and
    // after a refused save.
    const auto stored = [&] { return rows("SELECT Emp_Active, Emp_CrDr, Emp_OpSal FROM Emp_Mst") + ledgerOpening(code); };
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    };
    const struct {
        const char* box;
        const char* what;
        std::vector<Key> keys;
        // Says which key sequences must end with an empty box.
        bool emptied;  // else the keys leave a letter, stored as shown
    } cases[] = {
        {"TxtCrDr", "End, Backspace", {{Qt::Key_End}, {Qt::Key_Backspace}}, true},
        {"TxtCrDr", "Ctrl+A, Delete", {{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_Delete}}, true},
        {"TxtCrDr", "Ctrl+A, Ctrl+X", {{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_X, Qt::ControlModifier}}, true},
        {"TxtCrDr", "Home, Delete", {{Qt::Key_Home}, {Qt::Key_Delete}}, false},  // Home is D's key
        {"TxtActive", "End, Backspace", {{Qt::Key_End}, {Qt::Key_Backspace}}, true},
        {"TxtActive", "Shift+Home, Ctrl+X", {{Qt::Key_Home, Qt::ShiftModifier}, {Qt::Key_X, Qt::ControlModifier}}, true},
        {"TxtActive", "Ctrl+A, Delete", {{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_Delete}}, false},  // A's key, then N's
        {"TxtActive", "Home, Backspace", {{Qt::Key_Home}, {Qt::Key_Backspace}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + ": " + c.what);
        // Each case starts from the stored employee, reloaded in modify mode.
        ui->click("CmdModify");
        ui->pick("ANIL");
        QLineEdit* box = ui->box(c.box);
        box->setFocus();
        // Keys go to the box in turn. Some set a letter, e.g. Home is D's key in the side box, so
        // the Delete after it leaves D.
        for (const Key& k : c.keys)
            QTest::keyClick(box, k.key, k.modifiers);
        // Both boxes are read before Save; a save of a kept letter must store exactly what they
        // show.
        const QString side = ui->box("TxtCrDr")->text(), active = ui->box("TxtActive")->text();
        const QStringList before = stored();
        prompt().messages.clear();
        ui->click("CmdSave");
        // The box's text is streamed on failure, to show what the keys left.
        EXPECT_EQ(box->text().isEmpty(), c.emptied) << box->text().toStdString();
        // An empty box is refused with its own message and takes focus, and nothing stored
        // changes.
        if (box->text().isEmpty()) {
            EXPECT_EQ(prompt().texts(), QStringList{QByteArray(c.box) == "TxtCrDr"
                                                        ? "Enter the Side of the Opening Balance (C-Credit, D-Debit)"
                                                        : "Enter Active (A-Active, N-Not Active)"});
            EXPECT_EQ(ui->focus(), box);
            EXPECT_EQ(stored(), before);
        } else {
            // Otherwise the save stores the active flag as shown, and the head's opening side
            // follows the side box.
            EXPECT_EQ(prompt().texts(), QStringList{"Saved Succesfully"});
            EXPECT_EQ(rows("SELECT Emp_Active FROM Emp_Mst"), QStringList{active});
            EXPECT_EQ(ledgerOpening(code).value(0).section(u'|', 0, 0), side);
        }
        // The active flag is reset to A so every case loads from the same start.
        Cn().exec("UPDATE Emp_Mst SET Emp_Active = 'A'");
    }
}

TEST_F(EmployeeScreenTest, TheListReportShowsEveryEmployeeInRecordOrder)
{
    // Three employees added out of name order, one with an apostrophe and a percent sign in its
    // name.
    addEmployee("ZACHARIAH");
    addEmployee("ANIL");
    addEmployee("O'BRIEN 100%");
    Cn().exec("UPDATE Emp_Mst SET Emp_DsgCode = 2 WHERE Emp_Refno = 1");
    Cn().exec("UPDATE Emp_Mst SET Emp_DsgCode = 1 WHERE Emp_Refno = 3");
    // View writes the list report to RptFile.
    ui->click("CmdView");
    EXPECT_EQ(QFileInfo(RptFile).fileName(), u"EmpReg.Vlm");
    // The bytes are compared with the golden employee_list.prn, so any change of layout, escaping
    // or order fails here.
    test::expectGoldenBytes(test::readFileBytes(RptFile), QStringLiteral("employee_list.prn"));
}

}  // namespace

TEST_F(EmployeeScreenTest, AModifyKeepsTheSalaryBalanceUnlessTheOpeningIsChanged)
{
    // The salary payments left a balance of 2,000 'CREDIT' in the row of an
    // employee whose ledger has no opening.
    const QString code = addEmployee("ANIL");
    const QString balance = "SELECT Emp_OpSal, Emp_CrDr FROM Emp_Mst";
    const QString ledger = "SELECT As_CrDr, As_OpBalDr, As_OpBalCr FROM Ac_Sub WHERE As_Code = ?";
    // Cases run in order and each builds on the last. An empty opening or side is left as it was
    // loaded.
    struct Case {
        const char *opening, *side;  // typed over what was loaded; empty: left as loaded
        QString row, head;
    } cases[] = {
        {"", "", QStringLiteral("%1|CREDIT").arg(2000 * R), "D|0|0"},
        {"750", "", QStringLiteral("%1|D").arg(750 * R), QStringLiteral("D|%1|0").arg(750 * R)},
        {"", "C", QStringLiteral("%1|C").arg(750 * R), QStringLiteral("C|0|%1").arg(750 * R)},
    };
    // Plants a 2000 balance with the side CREDIT in the row. Case one types nothing, so row and
    // head stay. Case two types 750, giving 750 D and head D|750|0. Case three types only C over
    // the loaded 750, giving 750 C and head C|0|750.
    Cn().exec("UPDATE Emp_Mst SET Emp_OpSal = ?, Emp_CrDr = 'CREDIT', Emp_DsgCode = 1", {Decimal(2000).toDb()});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.opening) + c.side);
        prompt().messages.clear();
        ui->click("CmdModify");
        ui->pick("ANIL");
        // Basic pay is changed each time, so every save is a real modify.
        ui->type("TxtBasic", "9500");
        if (*c.opening)
            ui->type("TxtOpSal", QString::fromLatin1(c.opening));
        if (*c.side)
            ui->type("TxtCrDr", QString::fromLatin1(c.side));
        ui->click("CmdSave");
        EXPECT_EQ(prompt().texts(), QStringList{"Saved Succesfully"});
        EXPECT_EQ(rows(balance), QStringList{c.row});
        EXPECT_EQ(rows(ledger, {code}), QStringList{c.head});
    }
    // The basic pay change is kept once, whatever the case.
    EXPECT_EQ(rows("SELECT Emp_Basic FROM Emp_Mst"), QStringList{QString::number(9500 * R)});
}

TEST_F(EmployeeScreenTest, APostingSavedWhileTheDeleteIsAskedKeepsLedgerAndEmployee)
{
    const QString code = addEmployee("PLAIN");
    prompt().messages.clear();
    // The chart has nothing against the delete when it is asked; a pay-slip
    // run saved on another workstation posts to the employee before Yes.
    test::companyLeftBroken("the other workstation's pay-slip posting is written as a bare row, without its run");
    // One Yes, for the delete's question.
    prompt().yesNoAnswers = {true};
    // The watching prompt records into watch. Its second callback inserts a posting of type SLPB
    // from the wages account to the employee's head while the prompt is showing, so the posting
    // exists before the Yes takes effect.
    seams::setPrompt(std::make_shared<test::WatchingPrompt>(*watch, [](const QString&) {}, [&](const QString&) {
        Cn().exec("INSERT INTO Trn_Mst (Trn_RefNo, Trn_Date, Trn_DCode, Trn_CCode, Trn_Amt, Trn_TrnNo, Trn_TrnType) "
                  "VALUES (1, ?, ?, ?, ?, 1, 'SLPB')",
                  {QDate(2024, 12, 31), WagesAcCode, code, Decimal(900).toDb()});
    }));
    ui->click("CmdDelete");
    ui->pick("PLAIN");
    // watch is the prompt again, so prompt() reads what was said during the delete.
    seams::setPrompt(watch);
    // The question is asked; after Yes the delete finds the posting and refuses.
    EXPECT_EQ(prompt().texts(), (QStringList{"Delete the Ledger (Y/N)", "Transaction Exists. Cannot Delete the Ledger"}));
    EXPECT_EQ(count("Emp_Mst"), 1);
    EXPECT_EQ(count("Ac_Mst WHERE Ac_Code = '" + code + "'"), 1);
    EXPECT_EQ(count("Ac_Sub WHERE As_Code = '" + code + "'"), 1);
    // No delete is logged, and the screen returns to add mode.
    EXPECT_EQ(count("Activity_Trn WHERE Am_Action LIKE 'Delete%'"), 0);
    EXPECT_EQ(form->mode(), u"A");
}
