// The four code lists on their screen, opened by name as the hidden menu
// items would open them: numbering, capitals, duplicates, sort index, the
// delete of a code in use and the list report.

#include "GoldenFile.h"
#include "EmpDsgCtgSecSit.h"
#include "FrmEmpGrp.h"
#include "MenuTree.h"
#include "PayrollFixture.h"
#include "PayrollModule.h"
#include "ScreenDispatch.h"
#include "ScreenDriver.h"
#include "TextReport.h"
#include "User.h"

#include <QApplication>
#include <QPointer>
#include <QLabel>

using namespace kovra;

namespace {

class CodeListScreenTest : public test::PayrollTest {
protected:
    void SetUp() override
    {
        test::PayrollTest::SetUp();
        if (IsSkipped())
            return;
        payroll::registerScreens();
    }
    // The screen as the menu item opens it: by name, with its presets and activity.
    FrmEmpGrp* open(const char* item)
    {
        const menu::Item* i = menu::find(QString::fromLatin1(item));
        EXPECT_TRUE(i);
        ScreenDispatch shell(nullptr, nullptr);
        return qobject_cast<FrmEmpGrp*>(shell.open({i->screen, {}, i->activity, i->presets, true}));
    }
    static void add(test::ScreenDriver& ui, const QString& name, const QString& sortIndex = {})
    {
        ui.click("CmdAdd");
        ui.type("TxtName", name);
        ui.type("TxtSortIndex", sortIndex);
        ui.enter("TxtSortIndex");
        ui.click("CmdSave");
    }
};

TEST_F(CodeListScreenTest, EachListKeepsItsCodesNamesAndUses)
{
    struct Case {
        const char* item;
        const char* postFix;
        const char* heading;
        const char* table;
        const char* prefix;
        const char* employeeColumn;
        const char* activity;
    } cases[] = {
        {"MnuPayDesignationMaintance", "DSG", "EMPLOYEE DESIGNATION", "Emp_Dsg", "Ed", "Emp_DsgCode", "Open Employee Designation"},
        {"MnuPaySection", "SEC", "EMPLOYEE WORKING SECTION", "Emp_Sec", "Es", "Emp_SecCode", "Open Employee Section"},
        {"MnuPayCategoryMaintance", "CTG", "EMPLOYEE CATEGORY ", "Emp_Ctg", "Ec", "Emp_CtgCode", "Open Employee Category"},
        {"MnuPaySite", "SITE", "EMPLOYEE SITE", "Emp_Site", "Et", "Emp_SitCode", "Open Employee Site"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.postFix);
        prompt().messages.clear();
        FrmEmpGrp* screen = open(c.item);
        ASSERT_TRUE(screen);
        test::ScreenDriver ui(screen);
        EXPECT_EQ(screen->postFix(), QLatin1String(c.postFix));
        EXPECT_EQ(ui.get<QLabel>("LblHead")->text(), QLatin1String(c.heading));
        const QString table = QString::fromLatin1(c.table), p = QString::fromLatin1(c.prefix);
        const QString all = QStringLiteral("SELECT %1_Code, %1_Name, COALESCE(%1_SortIndex, -1) FROM %2 ORDER BY %1_Code").arg(p, table);

        add(ui, "  senior clerk ", "3");
        add(ui, "Senior CLERK");                    // the same name in another case
        add(ui, "o'brien 100%");
        add(ui, " ");                               // no name
        EXPECT_EQ(prompt().texts(), (QStringList{"Saved Succesfully", "Name Already Exists", "Saved Succesfully",
                                                 "Enter the Name"}));
        EXPECT_EQ(rows(all), (QStringList{"1|SENIOR CLERK|3", "2|O'BRIEN 100%|0"}));

        // A modify under its own name passes; a sort index of 0 or none reloads empty.
        for (const char* sortIndex : {"0", ""}) {
            prompt().messages.clear();
            ui.click("CmdModify");
            ui.pick("SENIOR CLERK");
            ui.type("TxtSortIndex", QString::fromLatin1(sortIndex));
            ui.click("CmdSave");
            EXPECT_EQ(prompt().texts(), QStringList{"Saved Succesfully"});
            EXPECT_EQ(screen->mode(), u"M");
            ui.pick("SENIOR CLERK");
            EXPECT_EQ(ui.box("TxtSortIndex")->text(), QString());
        }
        // The list finds names with an apostrophe or "%" as typed.
        ui.click("CmdModify");
        QTest::keyClicks(ui.list(), "O'");
        EXPECT_EQ(ui.listed(), QStringList{"O'BRIEN 100%"});

        // A code in use stays; an unused one goes after the question.
        Cn().exec(QStringLiteral("INSERT INTO Emp_Mst (Emp_Refno, Emp_Name, %1) VALUES (?, 'X', 1)").arg(QLatin1String(c.employeeColumn)),
                  {int(count("Emp_Mst")) + 1});
        prompt().messages.clear();
        ui.click("CmdDelete");
        ui.pick("SENIOR CLERK");
        EXPECT_EQ(prompt().texts(), QStringList{"Cannot Delete The Site"});
        EXPECT_EQ(screen->mode(), u"D");
        EXPECT_EQ(ui.box("TxtName")->text(), u"SENIOR CLERK");
        prompt().messages.clear();
        prompt().yesNoAnswers.push_back(true);
        ui.click("CmdDelete");
        ui.pick("O'BRIEN 100%");
        EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Delete the ") + QLatin1String(c.heading)});
        EXPECT_EQ(screen->mode(), u"A");
        EXPECT_EQ(rows(all), QStringList{"1|SENIOR CLERK|0"});

        // The next code follows the largest.
        add(ui, "helper");
        EXPECT_EQ(rows(all).last(), u"2|HELPER|0");
        EXPECT_EQ(rows("SELECT COUNT(*) FROM Activity_Trn WHERE Am_Action = ?", {QString::fromLatin1(c.activity)}),
                  QStringList{"1"});
        screen->close();
    }
}

// The sort index is a whole number: letters are never typed in; a fraction,
// or a number its column cannot hold, is refused at Save and nothing is
// stored (never a number cut to what the column holds).
TEST_F(CodeListScreenTest, TheSortIndexIsAWholeNumber)
{
    FrmEmpGrp* screen = open("MnuPayDesignationMaintance");
    ASSERT_TRUE(screen);
    test::ScreenDriver ui(screen);
    add(ui, "mason", "T2X");
    EXPECT_EQ(prompt().texts(), QStringList{"Saved Succesfully"});
    EXPECT_EQ(rows("SELECT Ed_Name, Ed_SortIndex FROM Emp_Dsg"), QStringList{"MASON|2"});

    for (const char* typed : {"1.5", "25001042026", "-2147483648"}) {
        SCOPED_TRACE(typed);
        prompt().messages.clear();
        ui.click("CmdModify");
        ui.pick("MASON");
        ui.type("TxtSortIndex", QString::fromLatin1(typed));
        ui.click("CmdSave");
        EXPECT_EQ(prompt().texts(), QStringList{"Invalid Number"});
        EXPECT_EQ(rows("SELECT Ed_Name, Ed_SortIndex FROM Emp_Dsg"), QStringList{"MASON|2"});
    }
    // The largest the column holds is taken.
    prompt().messages.clear();
    ui.click("CmdModify");
    ui.pick("MASON");
    ui.type("TxtSortIndex", "2147483647");
    ui.click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Saved Succesfully"});
    EXPECT_EQ(rows("SELECT Ed_Name, Ed_SortIndex FROM Emp_Dsg"), QStringList{"MASON|2147483647"});
    screen->close();
}

TEST_F(CodeListScreenTest, TheReportListsByNameOrBySortIndex)
{
    FrmEmpGrp* screen = open("MnuPayCategoryMaintance");
    ASSERT_TRUE(screen);
    test::ScreenDriver ui(screen);
    add(ui, "Permanent", "2");
    add(ui, "Apprentice");
    add(ui, "Casual", "1");
    add(ui, "Trainee");
    Cn().exec("UPDATE Emp_Ctg SET Ec_SortIndex = NULL WHERE Ec_Name = 'TRAINEE'");

    // No: by sort index, the rows without one first.
    prompt().yesNoAnswers.push_back(false);
    ui.click("CmdView");
    EXPECT_EQ(QFileInfo(RptFile).fileName(), u"CTG.Vlm");
    EXPECT_EQ(RptTitle, u"EMPLOYEE CATEGORY  DETAILS");
    test::expectGoldenBytes(test::readFileBytes(RptFile), QStringLiteral("category_by_sort_index.prn"));
    // Yes: by name.
    prompt().yesNoAnswers.push_back(true);
    ui.click("CmdView");
    test::expectGoldenBytes(test::readFileBytes(RptFile), QStringLiteral("category_by_name.prn"));
    EXPECT_EQ(prompt().texts().mid(prompt().texts().size() - 2),
              (QStringList{"Display Order By Name  (Y/N)", "Display Order By Name  (Y/N)"}));
}

}  // namespace

// Every list's save refuses a blank name beneath the window, nothing written.
TEST_F(CodeListScreenTest, AnEntryWithoutANameIsRefusedBeneathTheWindow)
{
    const auto stored = [] {
        return rows("SELECT Ed_Name FROM Emp_Dsg") + rows("SELECT Ec_Name FROM Emp_Ctg") + rows("SELECT Es_Name FROM Emp_Sec")
               + rows("SELECT Et_Name FROM Emp_Site");
    };
    const QStringList before = stored();
    for (const char* list : {"DSG", "CTG", "SEC", "SITE"}) {
        SCOPED_TRACE(list);
        prompt().messages.clear();
        EmpDsgCtgSecSit e;
        e.Name = QStringLiteral("  ");
        EXPECT_FALSE(e.Save(QString::fromLatin1(list), true));
        EXPECT_EQ(prompt().texts(), QStringList{"Enter the Name"});
    }
    EXPECT_EQ(stored(), before);
}
