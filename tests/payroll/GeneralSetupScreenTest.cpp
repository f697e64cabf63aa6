// The payroll general setup: figures shown with grouping and two decimals,
// saved back exactly, working hours rounded half to even, and the first
// save of an empty table.

#include "FrmEmpGeneralSetup.h"
#include "GeneralSetup.h"
#include "PayrollFixture.h"
#include "PendingEntry.h"
#include "ScreenDriver.h"
#include "User.h"

#include <QApplication>
#include <QLabel>

using namespace kovra;

namespace {

class GeneralSetupScreenTest : public test::PayrollTest {
protected:
    std::unique_ptr<FrmEmpGeneralSetup> openScreen()
    {
        auto form = std::make_unique<FrmEmpGeneralSetup>();
        form->show();
        return form;
    }
    static QString setupRows()
    {
        return rows("SELECT Gs_Refno, Gs_PfLimit, Gs_Esilimit, Gs_PfEmp, Gs_EsiEmpS, Gs_WrkDys FROM General_SetUp "
                    "ORDER BY Gs_Refno")
            .join(u' ');
    }
};

constexpr qint64 R = Decimal::One;

TEST_F(GeneralSetupScreenTest, AnEmptyTableIsFilledByTheFirstSaveAndChangedByTheNext)
{
    auto form = openScreen();
    test::ScreenDriver ui(form.get());
    EXPECT_EQ(form->mode(), u"M");
    EXPECT_EQ(ui.get<QLabel>("LblMsg")->text(), u"Addition");
    EXPECT_EQ(ui.box("TxtPfLimit")->text(), QString());
    ui.type("TxtPfLimit", "15000");
    ui.enter("TxtPfLimit");
    EXPECT_EQ(ui.focus(), ui.box("TxtEsiLimt"));
    ui.type("TxtPfEmpCon", "12.5");
    ui.type("TxtWorkDay", "8");
    ui.enter("TxtWorkDay");
    EXPECT_EQ(ui.focus(), ui.get<QWidget>("CmdSave"));
    ui.click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Modification Successfully"});
    EXPECT_EQ(setupRows(), QStringLiteral("1|%1|0|%2|0|8").arg(15000 * R).arg(125000));

    // The next save changes that row.
    ui.type("TxtEsiEmployers", "4.75");
    ui.click("CmdSave");
    EXPECT_EQ(setupRows(), QStringLiteral("1|%1|0|%2|47500|8").arg(15000 * R).arg(125000));
    EXPECT_EQ(rows("SELECT Am_Action, Am_PreState FROM Activity_Trn ORDER BY Am_Time, Am_Action"),
              (QStringList{"Edit General Setup|'1','15000','0','12.5','0','0','0','0','4.75','8'",
                           "General Setup|'0','15000','0','12.5','0','0','0','0','0','8'"}));
}

TEST_F(GeneralSetupScreenTest, FiguresShowGroupedAndSaveBackExactly)
{
    GeneralSetup first;
    first.GsPfLimit = Decimal(15000);
    first.GsEsiLimit = *Decimal::parse(u"21000.999");
    first.GsPfEmpC = *Decimal::parse(u"12.5");
    first.GsWrkDys = 8;
    first.SaveGeneralSetup();

    auto form = openScreen();
    test::ScreenDriver ui(form.get());
    EXPECT_EQ(ui.box("TxtPfLimit")->text(), u"15,000.00");
    EXPECT_EQ(ui.box("TxtEsiLimt")->text(), u"21,000.99");  // cut, not rounded
    EXPECT_EQ(ui.box("TxtPfEmpCon")->text(), u"12.50");
    EXPECT_EQ(ui.box("TxtWorkDay")->text(), u"8");

    // Hours are rounded to a whole number, halves to the even one.
    for (auto [typed, stored] : {std::pair{"7.6", 8}, {"6.5", 6}, {"7.5", 8}, {"abc", 0}}) {
        SCOPED_TRACE(typed);
        prompt().messages.clear();
        ui.type("TxtWorkDay", QString::fromLatin1(typed));
        ui.click("CmdSave");
        EXPECT_EQ(prompt().texts(), QStringList{"Modification Successfully"});
        EXPECT_EQ(setupRows(), QStringLiteral("1|%1|%2|%3|0|%4").arg(15000 * R).arg(210009900).arg(125000).arg(stored));
    }

    // Add mode inserts a row and says nothing; Modify goes back to the first row.
    prompt().messages.clear();
    ui.click("CmdAdd");
    EXPECT_EQ(ui.get<QLabel>("LblMsg")->text(), u"Addition");
    ui.click("CmdSave");
    EXPECT_TRUE(prompt().texts().isEmpty());
    EXPECT_EQ(count("General_SetUp"), 2);
    ui.type("TxtPfLimit", "1");
    ui.click("CmdEdit");
    EXPECT_EQ(ui.get<QLabel>("LblMsg")->text(), u"Modification");
    EXPECT_EQ(ui.box("TxtPfLimit")->text(), u"15,000.00");
}

// A figure the box refuses, left by a take that only moved on (F1 takes
// what was typed as Enter would, and Enter here only moves to the next
// box), then typed on: Save refuses it whole and puts back the figure the
// screen showed, never the refused one, whatever Save follows.
TEST_F(GeneralSetupScreenTest, ARefusedFigureTypedOnAfterATakeIsNeverSaved)
{
    GeneralSetup first;
    first.GsEslEmpC = *Decimal::parse(u"0.75");
    first.SaveGeneralSetup();
    auto form = openScreen();
    PendingEntry::of(form.get())->guardWindow();  // as the main window opens it
    QApplication::setActiveWindow(form.get());
    test::ScreenDriver ui(form.get());
    ui.type("TxtEsiEmpcon", "1042026.001");
    ui.key("TxtEsiEmpcon", Qt::Key_F1);
    EXPECT_EQ(ui.focus(), ui.box("TxtEsiEmpcon"));
    QTest::keyClicks(ui.box("TxtEsiEmpcon"), "5");
    ui.click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Invalid Amount"});
    EXPECT_EQ(ui.box("TxtEsiEmpcon")->text(), u"0.75");
    ui.click("CmdSave");
    EXPECT_EQ(rows("SELECT Gs_EsiEmp FROM General_SetUp"), QStringList{"7500"});
}

// The working hours' column holds a SMALLINT: a figure beyond it is refused
// at Save, never stored cut to 32767.
TEST_F(GeneralSetupScreenTest, WorkingHoursBeyondTheirColumnAreRefused)
{
    GeneralSetup first;
    first.GsWrkDys = 8;
    first.SaveGeneralSetup();
    auto form = openScreen();
    test::ScreenDriver ui(form.get());
    ui.click("CmdEdit");
    ui.type("TxtWorkDay", "40000");
    ui.click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Invalid Amount"});
    EXPECT_EQ(ui.focus(), ui.box("TxtWorkDay"));
    EXPECT_EQ(rows("SELECT Gs_WrkDys FROM General_SetUp"), QStringList{"8"});
}

}  // namespace
