// The category, site, supplier and client windows typed as a clerk types,
// and the menu items that reach the inventory windows.

#include "CompanyLeftBroken.h"
#include "Database.h"
#include "FrmCategories.h"
#include "FrmClientNew.h"
#include "FrmItemMaster.h"
#include "FrmSite.h"
#include "FrmSupplier.h"
#include "FrmViewReport.h"
#include "InventoryFixture.h"
#include "InventoryModule.h"
#include "LoginState.h"
#include "MenuTree.h"
#include "ScreenDispatch.h"
#include "ScreenDriver.h"
#include "ScreenRegistry.h"
#include "TextReport.h"
#include "User.h"

#include <QApplication>
#include <QMdiArea>
#include <functional>

using namespace kovra;

namespace {

class MasterScreensTest : public test::CompanyDbTest {
protected:
    // The driver goes before the window it was built on, and any report viewer a View button
    // opened is deleted so it does not carry into the next test.
    void TearDown() override
    {
        screen.reset();
        form.reset();
        if (FrmViewReport* viewer = FrmViewReport::current())
            delete viewer;
        test::CompanyDbTest::TearDown();
    }
    // Builds a window of type F and hands it to show().
    template <class F> test::ScreenDriver& open() { return show(std::make_unique<F>()); }
    // The window made, shown in place of the one before, and its driver.
    test::ScreenDriver& show(std::unique_ptr<QWidget> made)
    {
        // The old driver holds a pointer to the old window, so it is dropped before that window is
        // destroyed by the assignment below.
        screen.reset();
        form = std::move(made);
        form->show();
        // Makes the new window active, so the keys the driver sends go to it.
        QApplication::setActiveWindow(form.get());
        screen = std::make_unique<test::ScreenDriver>(form.get());
        return *screen;
    }
    // The scripted prompt records every message shown and answers yes/no questions from
    // yesNoAnswers.
    ScriptedPrompt& prompt() { return home->prompt(); }

    std::unique_ptr<QWidget> form;
    std::unique_ptr<test::ScreenDriver> screen;
};

TEST_F(MasterScreensTest, CategoriesAreCheckedDeletedAndListed)
{
    test::ScreenDriver& s = open<FrmCategories>();
    // Names are typed in lower or mixed case and stored in capitals, so "Oil's" is stored as OILS.
    // Enter in the box moves the focus to Save, and a save puts it back in the box for the next
    // name.
    for (const char* name : {"grocery", "Oil's"}) {
        s.type("TxtCategory", QString::fromLatin1(name));
        s.enter("TxtCategory");
        EXPECT_EQ(s.focus(), s.get<QWidget>("CmdSave"));
        s.click("CmdSave");
        EXPECT_EQ(s.focus(), s.box("TxtCategory"));
    }
    // The trailing blank and the capitals still match GROCERY, so the check warns and clears the
    // box instead of adding a third row.
    s.type("TxtCategory", "GROCERY ");
    s.enter("TxtCategory");
    EXPECT_EQ(prompt().texts(), QStringList{"Category Already Exists"});
    EXPECT_EQ(s.box("TxtCategory")->text(), QString());
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Cat_Code, Cat_Name, Cat_AcCode FROM Cat_Mst ORDER BY Cat_Code")),
              (QStringList{"1|GROCERY|aaaaa22", "2|OILS|aaaaa22"}));

    // View writes the category list to RptFile.
    s.click("CmdView");
    test::expectReportGolden(RptFile, "category_screen_view.prn");

    // Delete: the pick loads the name, Save asks, and the list opens again.
    prompt().messages.clear();
    // Answers yes to the delete question.
    prompt().yesNoAnswers = {true};
    s.click("CmdDelete");
    s.pick("OILS");
    EXPECT_EQ(s.focus(), s.box("TxtCategory"));
    s.click("CmdSave");
    EXPECT_EQ(prompt().texts(), (QStringList{"Delete the Category (Y/N)", "Deleted Successfully"}));
    // After the delete, the list opens again holding only the categories that are left.
    EXPECT_TRUE(s.list()->isVisible());
    EXPECT_EQ(s.listed(), QStringList{"GROCERY"});
}

TEST_F(MasterScreensTest, SitesRefuseDeletionOfWhatIsUsed)
{
    test::ScreenDriver& s = open<FrmSite>();
    // Enter in the site name moves the focus to the address, and Save adds the site with the next
    // reference number, 1 and then 2.
    for (const char* name : {"head office", "counter"}) {
        s.type("TxtSite", QString::fromLatin1(name));
        s.enter("TxtSite");
        EXPECT_EQ(s.focus(), s.box("TxtAddress"));
        s.type("TxtAddress", "MAIN ROAD");
        s.click("CmdSave");
    }
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT St_Refno, St_Name FROM Site_Mst ORDER BY St_Refno")),
              (QStringList{"1|HEAD OFFICE", "2|COUNTER"}));
    // The duplicate check ignores case, so "Counter" matches COUNTER.
    s.type("TxtSite", "Counter");
    s.enter("TxtSite");
    EXPECT_EQ(prompt().texts(), QStringList{"Site Name Already Exists"});

    // Modify, then Save without a pick: refused, the site last added kept; then picked and renamed.
    prompt().messages.clear();
    // Edit opens the list and Escape closes it without a pick, so Save has no site to modify; row
    // 2 must stay COUNTER at MAIN ROAD.
    s.click("CmdEdit");
    s.key("MsfList", Qt::Key_Escape);
    s.type("TxtSite", "COUNTER 1");
    s.type("TxtAddress", "BACK ROOM");
    s.click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Select the Site to Modify"});
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT St_Name, St_Address FROM Site_Mst WHERE St_Refno = 2")),
              QStringList{"COUNTER|MAIN ROAD"});
    // The pick loads COUNTER, so the same typing now renames reference 2.
    s.pick(QStringLiteral("COUNTER"));
    s.type("TxtSite", "COUNTER 1");
    s.type("TxtAddress", "BACK ROOM");
    s.click("CmdSave");
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT St_Name, St_Address FROM Site_Mst WHERE St_Refno = 2")),
              QStringList{"COUNTER 1|BACK ROOM"});

    test::companyLeftBroken("a bare posting and attendance lines name the sites, as the deletion check reads them");
    // HEAD OFFICE is site 1; one posting row and one attendance row name it, and either can block
    // the deletion.
    Cn().exec(QStringLiteral("INSERT INTO Trn_Mst (Trn_RefNo, Trn_Site) VALUES (1, 1)"));
    Cn().exec(QStringLiteral("INSERT INTO Attn_Sub (Ats_RefNo, Ats_SlNo, Ats_Site) VALUES (1, 1, 1)"));
    prompt().messages.clear();
    // Closes the list left open before Delete starts a fresh pick.
    s.key("MsfList", Qt::Key_Escape);
    s.click("CmdDelete");
    s.pick("HEAD OFFICE");
    s.click("CmdSave");
    // The question comes first, and only then the check that finds the site in use.
    EXPECT_EQ(prompt().texts(), (QStringList{"Delete the Site (Y/N)", "Cannot Delete the Site...Transactions Exists"}));
    EXPECT_EQ(form->property("mode").isValid() ? QString() : static_cast<FrmSite*>(form.get())->mode(), u"A");
    // Deletion, after the question, once nothing uses the site.
    prompt().messages.clear();
    // COUNTER 1 is named by no row, so it is deleted after the question and HEAD OFFICE is the
    // only site left.
    s.click("CmdDelete");
    s.pick("COUNTER 1");
    s.click("CmdSave");
    EXPECT_EQ(prompt().texts(), (QStringList{"Delete the Site (Y/N)", "Deleted the Site Successfully"}));
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT St_Name FROM Site_Mst")), QStringList{"HEAD OFFICE"});
}

TEST_F(MasterScreensTest, SuppliersSaveWithTheirCopyAndDeleteAfterTheQuestion)
{
    test::ScreenDriver& s = open<FrmSupplier>();
    const char* boxes[] = {"TxtSupName", "TxtAdd1", "TxtAdd2", "TxtAdd3", "TxtAdd4", "TxtPhone", "TxtMobile", "TxtTinNo", "TxtCstNo"};
    const char* typed[] = {"abc traders", "main road", "kochi", "", "", "2345678", "98470", "tin1", "cst1"};
    // Each of the nine boxes is typed and then entered in order; the two empty address lines still
    // take Enter, so the focus reaches Save after the CST box.
    for (int i = 0; i < 9; ++i) {
        s.type(boxes[i], QString::fromLatin1(typed[i]));
        s.enter(boxes[i]);
    }
    EXPECT_EQ(s.focus(), s.get<QWidget>("CmdSave"));
    s.click("CmdSave");
    // Every text field is stored in capitals, with empty strings for the unused address lines; the
    // Contacts copy gets CommonId S1 beside supplier code 1.
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT * FROM Supplier_Mst")),
              QStringList{"1|ABC TRADERS|MAIN ROAD|KOCHI|||2345678|98470|TIN1|CST1"});
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Id, CommonId, Name FROM Contacts")), QStringList{"1|S1|ABC TRADERS"});

    // Modify and a pick load every box from the stored supplier, the TIN and CST numbers included.
    s.click("CmdModify");
    s.pick("ABC TRADERS");
    EXPECT_EQ(QStringList({s.box("TxtAdd1")->text(), s.box("TxtTinNo")->text(), s.box("TxtCstNo")->text()}),
              (QStringList{"MAIN ROAD", "TIN1", "CST1"}));
    s.type("TxtAdd3", "ernakulam");
    s.click("CmdSave");
    EXPECT_TRUE(s.list()->isVisible());
    // The copy keeps Id 1 and takes the new third address line as City, so a modify updates it and
    // adds no second contact.
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Id, CommonId, City FROM Contacts")), QStringList{"1|S1|ERNAKULAM"});

    s.click("CmdView");
    test::expectReportGolden(RptFile, "supplier_screen_view.prn");

    prompt().yesNoAnswers = {true};
    s.click("CmdDelete");
    s.pick("ABC TRADERS");
    s.click("CmdSave");
    // The question text is compared exactly as the window shows it.
    EXPECT_EQ(prompt().texts(), (QStringList{"Delete the Supplier (Y/N", "Deleted Successfully"}));
    EXPECT_TRUE(test::queryRows(QStringLiteral("SELECT * FROM Supplier_Mst")).isEmpty());
    // Deleting the supplier leaves its Contacts copy in place.
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT COUNT(*) FROM Contacts")), QStringList{"1"});
}

// Another workstation deletes the row between the pick and Save: no success
// for nothing, the boxes as they were.
TEST_F(MasterScreensTest, ADeleteOfARowDeletedMeanwhileSaysNoRecordFound)
{
    // Each case gives a window maker, a row to insert, SQL that removes it, the name to pick, the
    // box that shows the name, and the question the delete asks.
    const struct {
        std::function<std::unique_ptr<QWidget>()> make;
        const char *insert, *deleteIt, *name, *box, *question;
    } cases[] = {
        {[] { return std::make_unique<FrmCategories>(); }, "INSERT INTO Cat_Mst (Cat_Code, Cat_Name) VALUES (5, 'OILS')",
         "DELETE FROM Cat_Mst", "OILS", "TxtCategory", "Delete the Category (Y/N)"},
        {[] { return std::make_unique<FrmSupplier>(); },
         "INSERT INTO Supplier_Mst (Sup_Code, Sup_Name) VALUES (42, 'RAMA TRADERS')", "DELETE FROM Supplier_Mst",
         "RAMA TRADERS", "TxtSupName", "Delete the Supplier (Y/N"},
        {[] { return std::make_unique<FrmSite>(); }, "INSERT INTO Site_Mst (St_Refno, St_Name) VALUES (3, 'YARD')",
         "DELETE FROM Site_Mst", "YARD", "TxtSite", "Delete the Site (Y/N)"},
    };
    // A second connection, standing in for another workstation, deletes the row behind the
    // window's back.
    const auto other = secondConnection();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Cn().exec(QLatin1String(c.insert));
        // The old driver goes first, for the same reason as in show(), before the next window
        // replaces the old one.
        screen.reset();
        form = c.make();
        form->show();
        screen = std::make_unique<test::ScreenDriver>(form.get());
        test::ScreenDriver& s = *screen;
        s.click("CmdDelete");
        s.pick(QLatin1String(c.name));
        // The row vanishes after the pick has loaded it but before Save acts on it.
        other->exec(QLatin1String(c.deleteIt));
        prompt().messages.clear();
        prompt().yesNoAnswers = {true};
        s.click("CmdSave");
        QStringList expected{"No Record Found"};
        if (c.question)
            expected.prepend(QLatin1String(c.question));
        EXPECT_EQ(prompt().texts(), expected);
        // The box still holds the picked name, so nothing was cleared as it would be after a real
        // delete.
        EXPECT_EQ(s.box(c.box)->text(), QLatin1String(c.name));
    }
}

TEST_F(MasterScreensTest, ASupplierDeletedMeanwhileIsNotSavedAgain)
{
    // With tracking on, Activity_Trn rows become part of the state compared below; tracking is
    // switched off straight after Save so it does not stay on.
    CurrentUser().TrackUserActions = true;
    test::ScreenDriver& s = open<FrmSupplier>();
    s.type("TxtSupName", "rama traders");
    s.click("CmdSave");
    // The supplier rows, the Contacts rows and the activity rows, joined into one list in that
    // order.
    const auto state = [] {
        return test::queryRows(QStringLiteral("SELECT Sup_Code, Sup_Name FROM Supplier_Mst"))
               + test::queryRows(QStringLiteral("SELECT Id, CommonId, Name, City FROM Contacts ORDER BY Id"))
               + test::queryRows(QStringLiteral("SELECT Am_Action, Am_PreState FROM Activity_Trn ORDER BY Am_Action"));
    };
    s.click("CmdModify");
    s.pick("RAMA TRADERS");
    s.type("TxtAdd3", "guntur");
    secondConnection()->exec(QStringLiteral("DELETE FROM Supplier_Mst WHERE Sup_Code = 1"));
    // Taken after the other connection's delete, so the Save below must change nothing from this
    // point.
    const QStringList before = state();
    prompt().messages.clear();
    s.click("CmdSave");
    CurrentUser().TrackUserActions = false;
    EXPECT_EQ(prompt().texts(), QStringList{"No Record Found"});
    // The save neither wrote the supplier back, nor changed its copy, nor logged an action.
    EXPECT_EQ(state(), before);
    // The supplier row is gone, so the first entry is the Contacts row, whose City is still empty
    // rather than GUNTUR.
    EXPECT_EQ(before.value(0), u"1|S1|RAMA TRADERS|") << "the copy of the supplier as it was";
    // The typed address stays in its box for the clerk.
    EXPECT_EQ(s.box("TxtAdd3")->text().toUpper(), u"GUNTUR");
}

TEST_F(MasterScreensTest, EscClosesTheWindowUnlessTheListIsOpen)
{
    const struct {
        std::function<std::unique_ptr<QWidget>()> make;
        const char *firstBox, *modify;
    } cases[] = {
        {[] { return std::make_unique<FrmItemMaster>(); }, "TxtItemName", "CmdEdit"},
        {[] { return std::make_unique<FrmCategories>(); }, "TxtCategory", "CmdEdit"},
        {[] { return std::make_unique<FrmSupplier>(); }, "TxtSupName", "CmdModify"},
        {[] { return std::make_unique<FrmSite>(); }, "TxtSite", "CmdEdit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firstBox);
        // Each case's window replaces the one before it.
        test::ScreenDriver& s = show(c.make());
        s.click(c.modify);
        ASSERT_TRUE(s.list()->isVisible());
        // Escape in the open list closes only the list, and the window stays.
        s.key("MsfList", Qt::Key_Escape);
        EXPECT_FALSE(s.list()->isVisible());
        EXPECT_TRUE(form->isVisible());
        // Escape in the first box, with no list open, closes the window.
        s.key(c.firstBox, Qt::Key_Escape);
        EXPECT_FALSE(form->isVisible());
    }
}

// In a company with no category yet, Enter on the empty category list goes
// on as after a pick, whichever window opened it; the category window's
// list kept the focus, so the clerk could neither type nor leave but by Esc.
TEST_F(MasterScreensTest, EnterOnAnEmptyCategoryListGoesOn)
{
    const struct {
        std::function<std::unique_ptr<QWidget>()> make;
        const char* opens;  // the button, or the box F1 is pressed in
        const char* next;
    } cases[] = {
        {[] { return std::make_unique<FrmCategories>(); }, "CmdEdit", "TxtCategory"},
        {[] { return std::make_unique<FrmCategories>(); }, "CmdDelete", "TxtCategory"},
        {[] { return std::make_unique<FrmItemMaster>(); }, "TxtCategory", "TxtCategory"},
    };
    // The cases rely on a company with no categories at all.
    ASSERT_EQ(test::queryRows(QStringLiteral("SELECT COUNT(*) FROM Cat_Mst")), QStringList{"0"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opens);
        test::ScreenDriver& s = show(c.make());
        // The category window opens its list from a button, while the item window opens it with F1
        // in its category box.
        if (QString::fromLatin1(c.opens).startsWith(u"Cmd"))
            s.click(c.opens);
        else
            s.key(c.opens, Qt::Key_F1);
        ASSERT_TRUE(s.list()->isVisible());
        // Enter on the empty list closes it and moves the focus to the next box without showing
        // any message.
        s.key("MsfList", Qt::Key_Return);
        EXPECT_FALSE(s.list()->isVisible());
        EXPECT_EQ(s.focus(), s.box(c.next));
        EXPECT_TRUE(prompt().messages.empty());
    }
}

TEST_F(MasterScreensTest, ClientsAreEditedOnlyOncePicked)
{
    // Two clients stored with types D and C, so the picks below load known values.
    Cn().exec(QStringLiteral("INSERT INTO Client_Mst (Cl_AcCode, Cl_Name, Cl_Type) VALUES "
                             "('13200001', 'RAVI STORES', 'D'), ('26300001', 'ANU TRADERS', 'C')"));
    test::ScreenDriver& s = open<FrmClientNew>();
    s.type("TxtName", "NEW PARTY");
    // Save with no client picked is refused, and no client is added.
    s.click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Client Details Not Found"});
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT COUNT(*) FROM Client_Mst")), QStringList{"2"});

    prompt().messages.clear();
    // Modify clears the boxes and opens the list, and the pick fills them, type D included.
    s.click("CmdModify");
    EXPECT_EQ(s.box("TxtName")->text(), QString());
    s.pick("RAVI STORES");
    EXPECT_EQ(s.box("TxtType")->text(), u"D");
    // An empty name is refused before anything is written.
    s.type("TxtName", "");
    s.click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Enter the Client Name"});
    // The name is stored trimmed but in the case typed, and the unknown type X is stored as N.
    s.type("TxtName", " Ravi Stores ");
    s.type("TxtBank", "CANARA BANK");
    s.type("TxtType", "X");
    s.click("CmdSave");
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Cl_Name, Cl_Bank, Cl_Type FROM Client_Mst WHERE Cl_AcCode = '13200001'")),
              QStringList{"Ravi Stores|CANARA BANK|N"});
    // After the save the list opens again for the next pick.
    EXPECT_TRUE(s.list()->isVisible());

    // Closes the list before View writes the client report.
    s.key("MsfList", Qt::Key_Escape);
    s.click("CmdView");
    test::expectReportGolden(RptFile, "client_screen_view.prn");
}

TEST_F(MasterScreensTest, TheMenuReachesItemsAndCategoriesOnly)
{
    // Registers the inventory screens so the dispatcher can create them by name.
    inventory::registerScreens();
    QMdiArea area;
    area.show();
    ScreenDispatch dispatch{&area, nullptr};
    // The user level is set to 1 for the menu runs and restored before the test ends.
    const int savedLevel = CurUserLevel;
    CurUserLevel = 1;
    for (const char* item : {"MnuItem", "MnuCtg"})
        dispatch.run(QString::fromLatin1(item));
    EXPECT_TRUE(qobject_cast<FrmCategories*>(dispatch.openScreen(QStringLiteral("FrmCategories"))));
    EXPECT_TRUE(dispatch.openScreen(QStringLiteral("FrmItemMaster")));
    EXPECT_EQ(menu::find(QStringLiteral("MnuItem"))->caption, u"ITEM");
    // The inventory menu stays hidden; its site and client items are reached only through it.
    for (const char* item : {"MnuSiteMaintenance", "MnuClient", "MnuItemMaintenance"}) {
        // Each of these items has at least one hidden menu above it.
        SCOPED_TRACE(item);
        bool hiddenAbove = false;
        for (const menu::Item* up : menu::ancestors(QString::fromLatin1(item)))
            hiddenAbove = hiddenAbove || up->hidden;
        EXPECT_TRUE(hiddenAbove);
    }
    // The screens the hidden menu leads to are still registered by name.
    for (const char* name : {"FrmSite", "FrmClientNew", "FrmSupplier"})
        EXPECT_TRUE(ScreenRegistry::has(QString::fromLatin1(name))) << name;
    // Closes the windows the menu opened before the user level is restored.
    area.closeAllSubWindows();
    CurUserLevel = savedLevel;
    EXPECT_TRUE(home->prompt().messages.empty());
}

}  // namespace
