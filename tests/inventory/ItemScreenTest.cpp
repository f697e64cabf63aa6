// The item screen typed as a clerk types: the proposed code, the Enter
// chain with its lists, the name test, refusals, deletion and the list.

#include "CatMst.h"
#include "FrmItemMaster.h"
#include "FrmViewReport.h"
#include "InventoryFixture.h"
#include "PendingEntry.h"
#include "ScreenDriver.h"
#include "TextReport.h"

#include <QApplication>

using namespace kovra;

namespace {

class ItemScreenTest : public test::CompanyDbTest {
protected:
    void SetUp() override
    {
        test::CompanyDbTest::SetUp();
        if (IsSkipped())
            return;
        CatMst grocery;
        grocery.CtName = QStringLiteral("GROCERY");
        grocery.SaveCategory(true);
        form = std::make_unique<FrmItemMaster>();
        form->show();
        QApplication::setActiveWindow(form.get());
        screen = std::make_unique<test::ScreenDriver>(form.get());
    }
    void TearDown() override
    {
        screen.reset();
        form.reset();
        if (FrmViewReport* viewer = FrmViewReport::current())
            delete viewer;
        test::CompanyDbTest::TearDown();
    }
    // Types into the box and presses Enter there.
    void typeEnter(const char* box, const QString& text)
    {
        screen->type(box, text);
        screen->enter(box);
    }
    ScriptedPrompt& prompt() { return home->prompt(); }

    std::unique_ptr<FrmItemMaster> form;
    std::unique_ptr<test::ScreenDriver> screen;
};

const QString kItems = QStringLiteral(
    "SELECT Itm_Code, Itm_UsCd, Itm_Name, Itm_PrhRate, Itm_Rate, Itm_Tax, Itm_Unit, Itm_Eol, Itm_EoQ, Itm_PrhDis, "
    "Itm_SlsDis, Itm_CatCd, Itm_OpStk, Itm_CuStk, Itm_UpDt, Itm_AcCode, Itm_PrhTotal FROM Itm_Mst ORDER BY Itm_Code");

TEST_F(ItemScreenTest, AClerkKeepsItems)
{
    test::ScreenDriver& s = *screen;
    EXPECT_EQ(s.box("TxtUsCd")->text(), u"10001");
    EXPECT_EQ(s.box("TxtMnstk")->text(), u"Y");

    // The Enter chain of add mode, with the unit, category and account lists.
    typeEnter("TxtItemName", "sug'ar");
    EXPECT_EQ(s.box("TxtItemName")->text(), u"SUGAR");
    EXPECT_EQ(s.focus(), s.box("TxtPrhRate"));
    typeEnter("TxtPrhRate", "100");
    typeEnter("TxtRate", "120");
    typeEnter("TxtTax", "12.5");
    s.pick("KG");
    EXPECT_EQ(s.box("TxtUnit")->text(), u"KG");
    EXPECT_EQ(s.focus(), s.box("TxtEol"));
    typeEnter("TxtEol", "5");
    typeEnter("TxtEoq", "10");
    typeEnter("TxtPrhDis", "2");
    typeEnter("TxtSlsDis", "1");
    s.pick("GROCERY");
    EXPECT_EQ(s.focus(), s.box("TxtCategory"));
    s.enter("TxtCategory");
    typeEnter("TxtOpStk", "50");
    typeEnter("txtCurStk", "40");
    s.enter("TxtBCodeNo");
    EXPECT_EQ(s.focus(), s.box("TxtMnstk"));
    s.key("TxtMnstk", Qt::Key_Up);  // past the label count
    EXPECT_EQ(s.focus(), s.box("txtCurStk"));
    s.enter("txtCurStk");
    s.enter("TxtBCodeNo");
    s.enter("TxtMnstk");
    s.pick("PURCHASE  A/C");
    EXPECT_EQ(s.focus(), s.box("TxtAcName"));
    EXPECT_TRUE(test::queryRows(kItems).isEmpty());
    s.enter("TxtAcName");  // Enter in ACCOUNT saves
    EXPECT_EQ(test::queryRows(kItems),
              QStringList{"1|10001|SUGAR|1000000|1200000|125000|KG|5|10|20000|10000|1|500000|400000|1|PURCHASE  A/C|1130000"});
    EXPECT_TRUE(prompt().messages.empty());
    EXPECT_EQ(s.box("TxtItemName")->text(), QString());
    EXPECT_EQ(s.box("TxtUsCd")->text(), u"10002");  // the next item's code proposed, as after Add
    EXPECT_EQ(s.box("TxtMnstk")->text(), u"Y");
    EXPECT_EQ(s.focus(), s.box("TxtItemName"));

    s.click("CmdAdd");
    EXPECT_EQ(s.box("TxtUsCd")->text(), u"10002");

    // A taken name on Enter.
    typeEnter("TxtItemName", " sugar");
    EXPECT_EQ(prompt().texts(), QStringList{"Itmnon Itm Already Exists"});
    EXPECT_EQ(s.box("TxtItemName")->text(), QString());
    EXPECT_EQ(s.focus(), s.box("TxtItemName"));

    // A refused save keeps the boxes as typed.
    prompt().messages.clear();
    s.type("TxtItemName", "SALT");
    s.type("TxtUsCd", "10001");
    s.type("TxtRate", "20");
    s.click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Item Code Already Exists"});
    EXPECT_EQ(QStringList({s.box("TxtItemName")->text(), s.box("TxtUsCd")->text(), s.box("TxtRate")->text()}),
              (QStringList{"SALT", "10001", "20"}));
    s.type("TxtUsCd", "");
    s.click("CmdSave");
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Itm_UsCd, Itm_CatCd, Itm_UpDt FROM Itm_Mst WHERE Itm_Name = 'SALT'")),
              QStringList{"2|1|1"});

    // A modify: the item loads, the list comes back after the save.
    s.click("CmdEdit");
    s.pick("SUGAR");
    EXPECT_EQ(s.box("TxtPrhRate")->text(), u"100");
    EXPECT_EQ(s.box("TxtCategory")->text(), u"GROCERY");
    EXPECT_EQ(s.focus(), s.box("TxtItemName"));
    s.type("TxtPrhRate", "200");
    s.click("CmdSave");
    EXPECT_TRUE(s.list()->isVisible());
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Itm_UsCd, Itm_CatCd, Itm_PrhTotal FROM Itm_Mst WHERE Itm_Code = 1")),
              QStringList{"10001|1|2250000"});

    // The order level and quantity are whole numbers: letters are not typed,
    // a fraction is refused at Save and nothing is stored.
    s.click("CmdEdit");
    s.pick("SUGAR");
    s.type("TxtEoq", "T2");
    EXPECT_EQ(s.box("TxtEoq")->text(), u"2");
    s.click("CmdSave");
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Itm_EoQ FROM Itm_Mst WHERE Itm_Code = 1")), QStringList{"2"});
    s.key("MsfList", Qt::Key_Escape);
    prompt().messages.clear();
    s.click("CmdEdit");
    s.pick("SUGAR");
    s.type("TxtEol", "2.5");
    s.click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Invalid Amount"});
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Itm_Eol FROM Itm_Mst WHERE Itm_Code = 1")), QStringList{"5"});

    // The list of every item.
    s.key("MsfList", Qt::Key_Escape);
    s.click("CmdView");
    ASSERT_TRUE(FrmViewReport::current());
    test::expectReportGolden(RptFile, "item_screen_view.prn");

    // Delete mode: picking the item asks at once.
    prompt().messages.clear();
    prompt().yesNoAnswers = {false, true};
    s.click("CmdDelete");
    s.pick("SALT");
    EXPECT_EQ(prompt().texts(), QStringList{"Delete the Material (Yes/No)"});
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT COUNT(*) FROM Itm_Mst")), QStringList{"2"});
    s.click("CmdSave");
    EXPECT_EQ(prompt().texts(), (QStringList{"Delete the Material (Yes/No)", "Delete the Material (Yes/No)",
                                             "Deleted Successfully"}));
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Itm_Name FROM Itm_Mst")), QStringList{"SUGAR"});
    EXPECT_EQ(form->mode(), u"D");
}

TEST_F(ItemScreenTest, APurchaseTotalAboveWhatTheBooksTakeIsRefusedAndTheWindowAnswers)
{
    test::ScreenDriver& s = *screen;
    // Rate and tax each as a clerk may type them; the rate with its tax is
    // above the largest figure (7 %), or beyond any amount at all (the most
    // a tax may be, 100 %).
    for (const char* tax : {"7", "100"}) {
        SCOPED_TRACE(tax);
        prompt().messages.clear();
        s.type("TxtItemName", "GOLD");
        s.type("TxtPrhRate", "99999999999");
        s.type("TxtTax", QString::fromLatin1(tax));
        s.click("CmdSave");
        EXPECT_EQ(prompt().texts(), QStringList{"Cannot Save !.... Invalid Data...             "});
        EXPECT_EQ(s.focus(), s.box("TxtPrhRate"));
        EXPECT_TRUE(test::queryRows(kItems).isEmpty());
    }
    // Mended, the same window saves it.
    s.type("TxtPrhRate", "100");
    s.click("CmdSave");
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Itm_Name, Itm_PrhTotal FROM Itm_Mst")),
              QStringList{"GOLD|2000000"});
}

// The item's percents take, as they are typed, only what a bill line can
// keep: the key that makes a percent above 100 (or a minus) changes nothing
// and says why, in the box's own words. A tax of 150 % saved here made a
// sales line's tax larger than its gross.
TEST_F(ItemScreenTest, APercentBoxRefusesAsTypedAFigureAbove100)
{
    test::ScreenDriver& s = *screen;
    const struct {
        const char* box;
        const char* typed;
        const char* kept;
        const char* told;  // none: taken
    } typings[] = {
        {"TxtTax", "150", "15", "TAX % is above 100."},
        {"TxtPrhDis", "250", "25", "DISCOUNT PRH % is above 100."},
        {"TxtSlsDis", "120", "12", "DISC.SALE % is above 100."},
        {"TxtSlsDis", "100.01", "100.0", "DISC.SALE % is above 100."},
        {"TxtTax", "-5", "5", "TAX % is below zero."},
        {"TxtTax", "100", "100", nullptr},
        {"TxtPrhDis", "12.5", "12.5", nullptr},
    };
    for (const auto& t : typings) {
        SCOPED_TRACE(std::string(t.box) + " " + t.typed);
        prompt().messages.clear();
        s.type(t.box, QString::fromLatin1(t.typed));
        EXPECT_EQ(s.box(t.box)->text(), QString::fromLatin1(t.kept));
        EXPECT_EQ(prompt().texts(), t.told ? QStringList{QString::fromLatin1(t.told)} : QStringList{});
        EXPECT_EQ(s.focus(), s.box(t.box));
    }
}

TEST_F(ItemScreenTest, ModifyModeMovesOnWhereAddModeOpensLists)
{
    test::ScreenDriver& s = *screen;
    s.click("CmdEdit");
    s.key("MsfList", Qt::Key_Escape);
    struct Case { const char* box; const char* next; } cases[] = {
        {"TxtTax", "TxtUnit"}, {"TxtSlsDis", "TxtCategory"}, {"TxtMnstk", "TxtAcName"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        s.enter(c.box);
        EXPECT_EQ(s.focus(), s.box(c.next));
        EXPECT_FALSE(s.list()->isVisible());
    }
    // F1 opens the lists in any mode.
    s.key("TxtUnit", Qt::Key_F1);
    EXPECT_TRUE(s.list()->isVisible());
    EXPECT_TRUE(s.listed().contains(u"NOS"));
}

// A clerk reads the lists' headings: the code shown beside a unit, category
// or account is headed "CODE", as on the item list, never by the database's
// name for it ("Cat_Code").
TEST_F(ItemScreenTest, EachListHeadsItsCodeColumnInTheClerksWords)
{
    test::ScreenDriver& s = *screen;
    const struct { const char* box; const char* name; } cases[] = {
        {"TxtUnit", "Name"}, {"TxtCategory", "CATEGORY"}, {"TxtAcName", "ACCOUNT"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        s.key(c.box, Qt::Key_F1);
        QTableWidget* list = s.list();
        ASSERT_TRUE(list->isVisible());
        ASSERT_GE(list->columnCount(), 2);
        ASSERT_FALSE(list->isColumnHidden(1));
        const auto heading = [list](int col) {
            return list->horizontalHeaderItem(col) ? list->horizontalHeaderItem(col)->text().trimmed() : QString();
        };
        EXPECT_EQ(heading(0), QString::fromLatin1(c.name));
        EXPECT_EQ(heading(1), u"CODE");
        s.key("MsfList", Qt::Key_Escape);
    }
}

// A category typed over the one picked is never saved under the earlier
// code: the name typed is looked up as Enter takes it, whether the clerk
// pressed Enter or clicked into another box and then on Save; a name no
// category has opens the category list and saves nothing.
TEST_F(ItemScreenTest, ACategoryTypedOverThePickIsTheCategoryItNames)
{
    test::ScreenDriver& s = *screen;
    PendingEntry::of(form.get())->guardWindow();  // as the main window opens it
    CatMst tools;
    tools.CtName = QStringLiteral("TOOLS");
    tools.SaveCategory(true);
    typeEnter("TxtItemName", "SUGAR");
    s.key("TxtCategory", Qt::Key_F1);
    s.pick("GROCERY");
    s.click("CmdSave");
    const QString itemCategory = QStringLiteral("SELECT Itm_CatCd FROM Itm_Mst WHERE Itm_Name = 'SUGAR'");
    ASSERT_EQ(test::queryRows(itemCategory), QStringList{"1"});

    struct Case {
        const char* typed;
        bool enter;          // Enter in the box; else a click into the rate box
        const char* stored;  // the category code stored; nullptr: the list opens, nothing saved
        const char* shown;   // the category box after the Enter or the save
    } cases[] = {
        {"TOOLS", false, "2", ""},        {"grocery ", false, "1", ""},
        {"TOOLS", true, "2", "TOOLS"},    {"HARDWARE", false, nullptr, "HARDWARE"},
        {"HARDWARE", true, nullptr, "HARDWARE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.enter ? " Enter" : " click"));
        Cn().exec(QStringLiteral("UPDATE Itm_Mst SET Itm_CatCd = 1"));
        if (s.list()->isVisible())
            s.key("MsfList", Qt::Key_Escape);
        prompt().messages.clear();
        s.click("CmdEdit");
        s.pick("SUGAR");
        EXPECT_EQ(s.box("TxtCategory")->text(), u"GROCERY");
        s.type("TxtCategory", QString::fromLatin1(c.typed));
        if (c.enter) {
            s.enter("TxtCategory");
            EXPECT_EQ(s.box("TxtCategory")->text(), QString::fromLatin1(c.shown));
            EXPECT_EQ(s.list()->isVisible(), c.stored == nullptr);
            if (!c.stored)
                continue;
        } else {
            QTest::mouseClick(s.box("TxtRate"), Qt::LeftButton);
        }
        s.click("CmdSave");
        EXPECT_EQ(prompt().texts(), QStringList());
        EXPECT_EQ(test::queryRows(itemCategory), QStringList{QString::fromLatin1(c.stored ? c.stored : "1")});
        EXPECT_TRUE(s.list()->isVisible());  // the item list again, or the category list
        if (!c.stored) {
            EXPECT_EQ(s.listed(), (QStringList{"GROCERY", "TOOLS"}));
            EXPECT_EQ(s.box("TxtCategory")->text(), QString::fromLatin1(c.shown));
            // The category picked from the list is the one saved.
            s.pick("TOOLS");
            s.click("CmdSave");
            EXPECT_EQ(test::queryRows(itemCategory), QStringList{"2"});
        }
    }
}

}  // namespace

// Items saved one after another, with Add between or without, each take the
// next code, as Add proposes it: one saved with its code box emptied by the
// save before took its own number instead, so the codes a clerk saw ran
// 10001, 10002, 3, 10003, 5.
TEST_F(ItemScreenTest, ItemsSavedOneAfterAnotherTakeTheNextCodes)
{
    test::ScreenDriver& s = *screen;
    const char* names[] = {"SUGAR", "SALT", "RICE", "DHAL", "TEA", "COFFEE"};
    int n = 0;
    for (const char* name : names) {
        if (n % 2 == 1)
            s.click("CmdAdd");
        typeEnter("TxtItemName", QString::fromLatin1(name));
        s.type("TxtRate", QStringLiteral("10"));
        s.click("CmdSave");
        ++n;
    }
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Itm_Code, Itm_UsCd, Itm_Name FROM Itm_Mst ORDER BY Itm_Code")),
              (QStringList{"1|10001|SUGAR", "2|10002|SALT", "3|10003|RICE", "4|10004|DHAL", "5|10005|TEA",
                           "6|10006|COFFEE"}))
        << prompt().texts().join(u'|').toStdString();
}
