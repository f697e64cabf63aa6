// Banks and branches typed on their screens: codes, capitals, the duplicate
// tests, the built display name, and deletion only of what nothing uses.

#include "BankMst.h"
#include "DataAccess.h"
#include "FrmBank.h"
#include "FrmBankBranch.h"
#include "LoginState.h"
#include "MenuTree.h"
#include "ScreenDispatch.h"
#include "ScreenDriver.h"
#include "RelayFixture.h"
#include "TestSupport.h"

#include <QApplication>

using namespace kovra;

namespace {

class BankTest : public test::CompanyDbTest {
protected:
    void TearDown() override
    {
        branchForm.reset();
        bankForm.reset();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"FrmBank")
                delete w;
        test::CompanyDbTest::TearDown();
    }
    test::ScreenDriver& bankScreen()
    {
        bankForm = std::make_unique<FrmBank>();
        bankForm->show();
        bank = std::make_unique<test::ScreenDriver>(bankForm.get());
        return *bank;
    }
    test::ScreenDriver& branchScreen()
    {
        branchForm = std::make_unique<FrmBankBranch>();
        branchForm->show();
        branch = std::make_unique<test::ScreenDriver>(branchForm.get());
        return *branch;
    }
    void addBank(const QString& name, const QString& code)
    {
        bank->type("TxtName", name);
        bank->enter("TxtName");
        bank->type("TxtUsCd", code);
        bank->enter("TxtUsCd");
        bank->click("CmdSave");
    }
    // Name, bank short code and IFSC typed; the bank picked from its list.
    void typeBranch(const QString& name, const QString& bankName, const QString& ifsc)
    {
        branch->type("TxtName", name);
        branch->enter("TxtName");
        branch->key("TxtBmCode", Qt::Key_F1);
        branch->pick(bankName);
        branch->type("TxtIFSC", ifsc);
    }
    static QStringList rows(const QString& sql) { return test::queryRows(sql); }
    ScriptedPrompt& prompt() { return home->prompt(); }

    std::unique_ptr<FrmBank> bankForm;
    std::unique_ptr<FrmBankBranch> branchForm;
    std::unique_ptr<test::ScreenDriver> bank, branch;
};

TEST_F(BankTest, BanksAreNumberedInCapitalsAndRefusedTwice)
{
    bankScreen();
    auto other = secondConnection();
    QStringList seen;
    {
        // "Saved Succesfully" comes once the bank is committed.
        test::WatchMessages watch(prompt(), [&](const QString& text) {
            seen << text + u' ' + other->scalar("SELECT COUNT(*) FROM Bank_Mst").toString();
        });
        addBank(" state bank of india ", "sbi");
    }
    EXPECT_EQ(seen, QStringList{"Saved Succesfully 1"});
    addBank("Canara Bank", "CNB");
    EXPECT_EQ(rows("SELECT Bm_Code, Bm_Name, Bm_UsCd FROM Bank_Mst ORDER BY Bm_Code"),
              (QStringList{"1|STATE BANK OF INDIA|SBI", "2|CANARA BANK|CNB"}));
    // The boxes take letters, blanks and points only.
    bank->type("TxtUsCd", "S'B1I");
    EXPECT_EQ(bank->box("TxtUsCd")->text(), u"SBI");

    prompt().messages.clear();
    struct Case { const char* name; const char* code; QStringList messages; } cases[] = {
        {"", "ABC", {"Enter "}},
        {"HDFC BANK", "  ", {"Enter "}},
        {"HDFC BANK", "cnb", {"The Bank Code Already Exist"}},
        {"canara bank", "CB", {"The Bank Name Already Exist"}},
        {"Canara Bank", "SBI", {"The Bank Code Already Exist", "The Bank Name Already Exist"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        addBank(c.name, c.code);
        EXPECT_EQ(prompt().texts(), c.messages);
        prompt().messages.clear();
    }
    EXPECT_EQ(rows("SELECT Bm_Code FROM Bank_Mst").size(), 2);

    // A bank modified keeps its own code and name, and may change them.
    bank->click("CmdModify");
    bank->pick("CANARA BANK");
    EXPECT_EQ(bank->box("TxtUsCd")->text(), u"CNB");
    bank->type("TxtName", "Canara Bank Ltd");
    bank->click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Saved Succesfully"});
    EXPECT_TRUE(bank->list()->isVisible());  // the list again for the next change
    EXPECT_EQ(rows("SELECT Bm_Name, Bm_UsCd FROM Bank_Mst WHERE Bm_Code = 2"), QStringList{"CANARA BANK LTD|CNB"});
}

TEST_F(BankTest, BranchesTakeTheBankPickedAndABuiltDisplayName)
{
    bankScreen();
    addBank("STATE BANK OF INDIA", "SBI");
    addBank("CANARA BANK", "CNB");
    branchScreen();
    typeBranch("main", "STATE BANK OF INDIA", "sbin0001234");
    EXPECT_EQ(branch->box("TxtUsCd")->text(), u"SBI");
    branch->type("TxtDispName", "whatever was typed");
    branch->enter("TxtIFSC");
    EXPECT_EQ(branch->box("TxtDispName")->text(), u"SBI ( main Branch )");
    EXPECT_EQ(branch->focus(), branch->box("TxtAddress"));
    branch->type("TxtAddress", "M.G. Road, Kochi");
    branch->type("TxtDispName", "typed over");  // Save builds it again
    branch->click("CmdSave");
    EXPECT_EQ(rows("SELECT Bb_Code, Bb_BmCode, Bb_Name, Bb_DispName, Bb_IFSC, Bb_Address FROM Bank_Branch"),
              QStringList{"1|1|MAIN|SBI ( MAIN BRANCH )|SBIN0001234|M.G. Road, Kochi"});

    // What the member register reads of a branch.
    BankMst read;
    read.BbCode = 1;
    read.GetBank_Branch();
    EXPECT_EQ(QStringList({read.BmName, read.BbDispName, read.BbIFSC}),
              (QStringList{"STATE BANK OF INDIA", "SBI ( MAIN BRANCH )", "SBIN0001234"}));

    prompt().messages.clear();
    struct Case { const char* name; const char* bank; const char* ifsc; QStringList messages; } cases[] = {
        {"", "CANARA BANK", "CNRB0000001", {"Enter the Branch Name "}},
        {"EAST", "CANARA BANK", "CNRB000001", {"Enter the 11 Digit IFS Code"}},
        {"EAST", "CANARA BANK", "CNRB00000011", {"Enter the 11 Digit IFS Code"}},
        {"MAIN", "STATE BANK OF INDIA", "SBIN0009999", {"The Branch Display Name Already Exist"}},
        {"EAST", "CANARA BANK", "sbin0001234", {"The IFS Code Already Exist"}},
        {"Main", "STATE BANK OF INDIA", "SBIN0001234",
         {"The Branch Display Name Already Exist", "The IFS Code Already Exist"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ifsc);
        typeBranch(c.name, c.bank, c.ifsc);
        branch->click("CmdSave");
        EXPECT_EQ(prompt().texts(), c.messages);
        prompt().messages.clear();
    }
    // Eleven characters counted with their blanks; stored trimmed.
    typeBranch("EAST", "CANARA BANK", " CNRB000001");
    branch->click("CmdSave");
    EXPECT_EQ(rows("SELECT Bb_BmCode, Bb_DispName, Bb_IFSC FROM Bank_Branch WHERE Bb_Code = 2"),
              QStringList{"2|CNB ( EAST BRANCH )|CNRB000001"});

    // A bank name typed, never picked, names no bank.
    branchScreen();
    branch->type("TxtName", "WEST");
    branch->type("TxtBmCode", "HDFC");
    branch->type("TxtIFSC", "HDFC0000001");
    branch->click("CmdSave");
    EXPECT_EQ(prompt().lastText(), u"Enter the Bank Name");
    EXPECT_EQ(branch->focus(), branch->box("TxtBmCode"));

    // A branch modified: loaded from the list, its own IFSC no duplicate.
    branch->click("CmdModify");
    branch->pick("CNB ( EAST BRANCH )");
    EXPECT_EQ(branch->box("TxtBmCode")->text(), u"CANARA BANK");
    EXPECT_EQ(branch->box("TxtIFSC")->text(), u"CNRB000001");
    branch->type("TxtIFSC", "CNRB0000002");
    branch->type("TxtName", "EAST FORT");
    prompt().messages.clear();
    branch->click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Saved Succesfully"});
    EXPECT_EQ(rows("SELECT Bb_Name, Bb_DispName, Bb_IFSC FROM Bank_Branch WHERE Bb_Code = 2"),
              QStringList{"EAST FORT|CNB ( EAST FORT BRANCH )|CNRB0000002"});

    // Insert in the bank box opens the bank screen, for a user whose level
    // the branch's menu item (the one that offers the bank screen) allows.
    bankForm.reset();
    auto bankOpen = [] {
        bool open = false;
        for (QWidget* w : QApplication::topLevelWidgets())
            open |= w->objectName() == u"FrmBank" && w->isVisible();
        return open;
    };
    CurUserLevel = 20;
    for (int guard : {50, 20}) {
        SCOPED_TRACE(guard);
        AccessLevels::ofUser().clear();
        AccessLevels::ofUser().set(QStringLiteral("MnuBankBranch"), guard);
        prompt().messages.clear();
        branch->key("TxtBmCode", Qt::Key_Insert);
        EXPECT_EQ(bankOpen(), guard <= CurUserLevel);
        EXPECT_EQ(prompt().texts(), guard <= CurUserLevel ? QStringList() : QStringList{ScreenDispatch::refusedText()});
    }
}

// A bank typed over the one picked is never saved under the earlier code:
// the name typed is the bank it names (its short code builds the display
// name), Enter or not; a name no bank has is refused and keeps the branch.
TEST_F(BankTest, ABankTypedOverThePickIsTheBankItNames)
{
    bankScreen();
    addBank("STATE BANK OF INDIA", "SBI");
    addBank("CANARA BANK", "CNB");
    branchScreen();
    typeBranch("EAST", "CANARA BANK", "CNRB0000001");
    branch->click("CmdSave");
    const QString stored = QStringLiteral("SELECT Bb_BmCode, Bb_DispName FROM Bank_Branch WHERE Bb_Code = 1");
    ASSERT_EQ(rows(stored), QStringList{"2|CNB ( EAST BRANCH )"});
    struct Case {
        const char* typed;
        bool enter;           // Enter in the box; else a click into the IFSC box
        const char* message;  // nullptr: saved
        const char* after;
    } cases[] = {
        {"state bank of india", false, nullptr, "1|SBI ( EAST BRANCH )"},
        {"CANARA BANK", true, nullptr, "2|CNB ( EAST BRANCH )"},
        {"HDFC", false, "Enter the Bank Name", "2|CNB ( EAST BRANCH )"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.enter ? " Enter" : " click"));
        if (branch->list()->isVisible())
            branch->key("MsfList", Qt::Key_Escape);
        prompt().messages.clear();
        branch->click("CmdModify");
        branch->pick(rows("SELECT Bb_DispName FROM Bank_Branch").value(0));
        branch->type("TxtBmCode", QString::fromLatin1(c.typed));
        if (c.enter)
            branch->enter("TxtBmCode");
        else
            QTest::mouseClick(branch->box("TxtIFSC"), Qt::LeftButton);
        branch->click("CmdSave");
        EXPECT_EQ(prompt().texts(), QStringList{QString::fromLatin1(c.message ? c.message : "Saved Succesfully")});
        EXPECT_EQ(rows(stored), QStringList{QString::fromLatin1(c.after)});
        if (c.message)
            EXPECT_EQ(branch->focus(), branch->box("TxtBmCode"));
    }
}

// The bank picked for a new branch, deleted on another workstation before
// Save: told as deleted there, naming the bank the box still shows, and no
// branch is stored.
TEST_F(BankTest, ABankDeletedElsewhereAfterItWasPickedIsNamedAtSave)
{
    bankScreen();
    addBank("CANARA BANK", "CNB");
    branchScreen();
    typeBranch("EAST", "CANARA BANK", "CNRB0000001");
    secondConnection()->exec(QStringLiteral("DELETE FROM Bank_Mst WHERE Bm_Name = 'CANARA BANK'"));
    prompt().messages.clear();
    branch->click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"CANARA BANK was deleted on another workstation: nothing was saved."});
    EXPECT_EQ(branch->focus(), branch->box("TxtBmCode"));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Bank_Branch")), QStringList{"0"});
}

TEST_F(BankTest, DeletesOnlyWhatNothingUses)
{
    bankScreen();
    addBank("STATE BANK OF INDIA", "SBI");
    branchScreen();
    typeBranch("MAIN", "STATE BANK OF INDIA", "SBIN0001234");
    branch->click("CmdSave");
    typeBranch("FORT", "STATE BANK OF INDIA", "SBIN0005678");
    branch->click("CmdSave");
    // The member register carries branch 1.
    Cn().exec("CREATE TABLE IF NOT EXISTS Mbr_Mst (Mb_Code INTEGER NOT NULL PRIMARY KEY, Mb_BankBranch INTEGER)");
    Cn().exec("INSERT INTO Mbr_Mst (Mb_Code, Mb_BankBranch) VALUES (1, 1)");

    prompt().messages.clear();
    prompt().yesNoAnswers = {true};
    bank->click("CmdDelete");
    bank->pick("STATE BANK OF INDIA");
    EXPECT_EQ(prompt().texts(), (QStringList{"Delete the Bank (Y/N)", "Branches Exist. Cannot Delete the Bank"}));

    prompt().messages.clear();
    prompt().yesNoAnswers = {true, true};
    branch->click("CmdDelete");
    branch->pick("SBI ( MAIN BRANCH )");
    branch->pick("SBI ( FORT BRANCH )");
    EXPECT_EQ(prompt().texts(), (QStringList{"Delete the Branch (Y/N)", "Members Exist. Cannot Delete the Branch",
                                             "Delete the Branch (Y/N)", "OK"}));
    EXPECT_EQ(rows("SELECT Bb_Code FROM Bank_Branch"), QStringList{"1"});
    EXPECT_EQ(branchForm->mode(), u"D");

    // Once nothing refers to it, the bank goes too; No keeps it.
    Cn().exec("DELETE FROM Mbr_Mst");
    prompt().yesNoAnswers = {true};
    branch->pick("SBI ( MAIN BRANCH )");
    prompt().yesNoAnswers = {false};
    bank->click("CmdDelete");
    bank->pick("STATE BANK OF INDIA");
    EXPECT_EQ(rows("SELECT Bm_Code FROM Bank_Mst"), QStringList{"1"});
    prompt().yesNoAnswers = {true};
    bank->pick("STATE BANK OF INDIA");
    EXPECT_TRUE(rows("SELECT Bm_Code FROM Bank_Mst").isEmpty());
    EXPECT_EQ(prompt().lastText(), u"OK");
}

}  // namespace

namespace {
using BankRelayTest = test::ThroughRelay<BankTest>;
}  // namespace

// A branch's save cut off at its commit, the server out of reach: the clerk
// reads that its answer is not known yet, and a Save meanwhile stores nothing
// and says so again; once the server answers, the window tells by itself how
// the save ended, as a document window does (not only at the next Save, as
// an error), and shows the branch as saved: stored once, the boxes ready for
// the next branch.
TEST_F(BankRelayTest, ABranchWhoseSaveWasCutOffIsAnsweredOnceTheServerIsBack)
{
    bankScreen();
    addBank("STATE BANK OF INDIA", "SBI");
    branchScreen();
    typeBranch("main", "STATE BANK OF INDIA", "sbin0001234");
    branch->enter("TxtIFSC");
    saveCutOff(test::Relay::AtCommit::LoseAnswer, QStringLiteral("Branch MAIN"), [this] { branch->click("CmdSave"); });
    prompt().messages.clear();
    branch->click("CmdSave");
    ASSERT_EQ(prompt().messages.size(), 1u) << prompt().texts().join(u'|').toStdString();
    EXPECT_TRUE(prompt().lastText().contains(u"Branch MAIN was saved is not known yet")) << prompt().lastText().toStdString();

    relay->refuseConnections(false);
    prompt().messages.clear();
    ASSERT_TRUE(test::shownWithin(prompt(), QStringLiteral("Branch MAIN was saved:"), 15000))
        << prompt().texts().join(u'|').toStdString();
    EXPECT_EQ(prompt().messages.back().icon, MsgIcon::Information);
    EXPECT_EQ(branch->box("TxtName")->text(), u"") << "the branch is shown as saved";
    EXPECT_EQ(rows("SELECT Bb_Name FROM Bank_Branch"), QStringList{"MAIN"});
}
