// The ledger-head screen, typed as a clerk would: ledgers added under a
// group walked down the head levels, regrouped, and deleted only when nothing
// uses them.

#include "Acc.h"
#include "CompanyLeftBroken.h"
#include "DataAccess.h"
#include "FrmAccHead.h"
#include "LoginState.h"
#include "RelayFixture.h"
#include "ScreenDriver.h"
#include "TestSupport.h"
#include "User.h"

#include <QApplication>
#include <QSqlQuery>
#include <functional>

using namespace kovra;

namespace {

class LedgerHeadTest : public test::CompanyDbTest {
protected:
    void SetUp() override
    {
        test::CompanyDbTest::SetUp();
        if (IsSkipped())
            return;
        open();
    }
    void TearDown() override
    {
        form.reset();
        CurrentUser() = User();
        test::CompanyDbTest::TearDown();
    }
    void open()
    {
        form = std::make_unique<FrmAccHead>();
        form->show();
        ui = std::make_unique<test::ScreenDriver>(form.get());
    }

    // Name, Enter, Enter, then the group walked down by the names given.
    void enterLedger(const QString& name, const QStringList& groups)
    {
        ui->type("TxtLdgrName", name);
        ui->enter("TxtLdgrName");
        ui->enter("TxtLdgrDisp");
        for (const QString& g : groups)
            ui->pick(g);
    }
    // Name, side and openings of a ledger, "" when there is none.
    QString ledger(const QString& code)
    {
        RecordSet r;
        if (!r.open(Cn(),
                    "SELECT m.Ac_Name, m.Ac_lisName, m.ac_crdr, s.As_OpBalDr, s.As_OpBalCr FROM Ac_Mst m "
                    "LEFT JOIN Ac_Sub s ON s.As_Code = m.Ac_Code AND s.As_Branch = 1 WHERE m.Ac_Code = ?",
                    {code}))
            return {};
        return QStringList{r.text("Ac_Name"), r.text("Ac_lisName"), r.text("ac_crdr"),
                           r.amount("As_OpBalDr").toString(), r.amount("As_OpBalCr").toString()}
            .join(u'|');
    }
    qint64 count(const QString& sql, const QVariantList& binds = {}) { return Cn().scalar(sql, binds).toLongLong(); }
    void post(const char* debit, const char* credit)
    {
        test::companyLeftBroken("postings are written straight into the ledger as the input under test, without the documents they belong to");
        const qint64 n = count("SELECT COUNT(*) FROM Trn_Mst") + 1;
        Cn().exec("INSERT INTO Trn_Mst (Trn_RefNo, Trn_Date, Trn_DCode, Trn_CCode, Trn_Amt, Trn_BrCd) "
                  "VALUES (?, ?, ?, ?, ?, '1')",
                  {n, QDate(2026, 5, 2), debit, credit, Decimal(100).toDb()});
    }
    ScriptedPrompt& prompt() { return home->prompt(); }

    std::unique_ptr<FrmAccHead> form;
    std::unique_ptr<test::ScreenDriver> ui;
};

TEST_F(LedgerHeadTest, AddsLedgersUnderTheGroupWalkedDownWithTheirOpenings)
{
    // Small letters become capitals as typed; an apostrophe does not go in.
    ui->type("TxtLdgrName", "rent deposit's");
    EXPECT_EQ(ui->box("TxtLdgrName")->text(), u"RENT DEPOSITS");
    ui->enter("TxtLdgrName");
    EXPECT_EQ(ui->box("TxtLdgrDisp")->text(), u"RENT DEPOSITS");  // the display name follows the name
    EXPECT_EQ(ui->focus(), ui->box("TxtLdgrDisp"));
    ui->enter("TxtLdgrDisp");
    EXPECT_EQ(ui->listed().first(), u"ASSETS");
    ui->pick("ASSETS");
    EXPECT_EQ(ui->box("TxtCrDr")->text(), u"D");
    EXPECT_TRUE(ui->listed().contains("CURRENT ASSETS"));
    EXPECT_FALSE(ui->listed().contains("CAPITAL ACCOUNT"));  // only the groups under ASSETS
    ui->pick("CURRENT ASSETS");
    EXPECT_TRUE(ui->listed().contains("DEPOSITS"));
    ui->pick("DEPOSITS");
    EXPECT_FALSE(ui->list()->isVisible());
    EXPECT_EQ(ui->box("TxtGroup")->text(), u"DEPOSITS");
    EXPECT_EQ(ui->focus(), ui->box("TxtCrDr"));

    // The side takes C or D in either case and nothing else.
    for (const auto& [typed, side] : {std::pair{"x", "D"}, {"c", "C"}, {"1", "C"}, {"d", "D"}}) {
        QTest::keyClicks(ui->box("TxtCrDr"), typed);
        EXPECT_EQ(ui->box("TxtCrDr")->text(), QLatin1String(side)) << typed;
    }
    ui->enter("TxtCrDr");
    EXPECT_EQ(ui->focus(), ui->box("TxtOpBal"));
    QTest::keyClicks(ui->box("TxtOpBal"), "1500");
    ui->enter("TxtOpBal");
    EXPECT_EQ(ui->focus(), ui->get<QPushButton>("CmdSave"));
    ui->click("CmdSave");
    EXPECT_EQ(ledger("13400001"), u"RENT DEPOSITS|RENT DEPOSITS|D|1500|0");
    EXPECT_EQ(prompt().texts(), QStringList{"Saved Succesfully"});
    EXPECT_EQ(ui->focus(), ui->box("TxtLdgrName"));
    EXPECT_TRUE(ui->box("TxtGroup")->text().isEmpty());

    // The next ledger of the head takes the next serial; a middle group
    // without groups below it takes ledgers itself; groups of liabilities
    // and income propose the credit side.
    struct Case { const char* name; QStringList groups; const char* code; const char* side; };
    const Case cases[] = {
        {"WATER DEPOSIT", {"ASSETS", "CURRENT ASSETS", "DEPOSITS"}, "13400002", "D"},
        {"MUTUAL FUND", {"ASSETS", "INVESTMENTS"}, "12000001", "D"},
        {"PARTNER A", {"LIABILITIES", "CAPITAL ACCOUNT", "CAPITAL"}, "21100001", "C"},
        {"RENT RECEIVED", {"INCOME", "INDIRECT INCOME"}, "34000001", "C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enterLedger(c.name, c.groups);
        QTest::keyClicks(ui->box("TxtOpBal"), "250");
        ui->click("CmdSave");
        const QString opening = c.side[0] == 'D' ? "250|0" : "0|250";
        EXPECT_EQ(ledger(c.code), QStringLiteral("%1|%1|%2|%3").arg(c.name, c.side, opening));
    }
}

TEST_F(LedgerHeadTest, RefusesALedgerWithoutNameDisplayNameOrGroupAndADuplicateName)
{
    const qint64 before = count("SELECT COUNT(*) FROM Ac_Mst");
    // Typing a group name changes only what is shown: the group is the one picked.
    ui->type("TxtLdgrName", "NEW LEDGER");
    ui->type("TxtGroup", "DEPOSITS");
    ui->click("CmdSave");
    EXPECT_EQ(prompt().lastText(), u"Enter Ledger Display Name");
    ui->type("TxtLdgrDisp", "NEW LEDGER");
    ui->click("CmdSave");
    EXPECT_EQ(prompt().lastText(), u"Select the Ledger Group");
    EXPECT_EQ(ui->focus(), ui->box("TxtGroup"));
    ui->type("TxtLdgrName", "  ");
    ui->click("CmdSave");
    EXPECT_EQ(prompt().lastText(), u"Enter Ledger Name");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Ac_Mst"), before);

    // Enter in the name box tests the name against the other ledgers.
    prompt().messages.clear();
    ui->type("TxtLdgrName", "CASH IN HAND");
    ui->enter("TxtLdgrName");
    EXPECT_EQ(prompt().lastText(), u"Ledger name already exists");
    EXPECT_EQ(ui->focus(), ui->box("TxtLdgrName"));
}

TEST_F(LedgerHeadTest, EscStepsBackThroughTheGroupLists)
{
    enterLedger("STEPS", {"ASSETS", "CURRENT ASSETS"});
    EXPECT_TRUE(ui->listed().contains("DEPOSITS"));
    ui->key("MsfList", Qt::Key_Escape);
    EXPECT_TRUE(ui->listed().contains("CURRENT ASSETS"));  // back to the level-2 list
    ui->key("MsfList", Qt::Key_Escape);
    EXPECT_EQ(ui->listed().first(), u"ASSETS");
    ui->key("MsfList", Qt::Key_Escape);
    EXPECT_FALSE(ui->list()->isVisible());
    EXPECT_EQ(ui->focus(), ui->box("TxtGroup"));
    // Enter in the group box walks down again, in every mode.
    ui->enter("TxtGroup");
    ui->pick("LIABILITIES");
    EXPECT_EQ(ui->box("TxtCrDr")->text(), u"C");

    // F1 in the type box lists the classes.
    ui->key("MsfList", Qt::Key_Escape);
    ui->key("MsfList", Qt::Key_Escape);
    Cn().exec("INSERT INTO Class_Mst (Cls_Code, Cls_Name) VALUES (4, 'Stock')");
    ui->key("TxtClass", Qt::Key_F1);
    ui->pick("Stock");
    EXPECT_EQ(ui->box("TxtClass")->text(), u"Stock");
    ui->key("TxtCrDr", Qt::Key_Up);
    EXPECT_EQ(ui->focus(), ui->box("TxtClass"));
    ui->enter("TxtGroup");
    ui->pick("ASSETS");
    ui->pick("INVESTMENTS");
    ui->click("CmdSave");
    EXPECT_EQ(count("SELECT Ac_Class FROM Ac_Mst WHERE Ac_Code = '12000001'"), 4);
}

// Esc closes the window from any box, the side's included, once no list is
// open: an open list takes Esc for itself (a step back, or closed).
TEST_F(LedgerHeadTest, EscClosesTheWindowUnlessAListIsOpen)
{
    for (const char* box : {"TxtLdgrName", "TxtCrDr", "TxtOpBal"}) {
        SCOPED_TRACE(box);
        open();
        ui->click("CmdModify");
        ASSERT_TRUE(ui->list()->isVisible());
        ui->key("MsfList", Qt::Key_Escape);
        EXPECT_FALSE(ui->list()->isVisible());
        EXPECT_TRUE(form->isVisible());
        ui->key(box, Qt::Key_Escape);
        EXPECT_FALSE(form->isVisible());
    }
}

// A capital ledger's side emptied by any key a clerk might press: Save
// refuses an empty box in words and writes nothing (never a credit opening
// stored on no side); a side the keys left standing is stored as shown.
// The ledger's save refuses a side other than C or D itself, and a blank name.
TEST_F(LedgerHeadTest, ASideEmptiedByAnyKeyIsRefusedOrStoredAsShown)
{
    enterLedger("PARTNER A", {"LIABILITIES", "CAPITAL ACCOUNT", "CAPITAL"});
    QTest::keyClicks(ui->box("TxtOpBal"), "1500");
    ui->click("CmdSave");
    ASSERT_EQ(ledger("21100001"), u"PARTNER A|PARTNER A|C|0|1500");
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    };
    const struct {
        const char* what;
        std::vector<Key> keys;
        bool emptied;  // else the keys leave the side, stored as shown
    } cases[] = {
        {"Home, Delete", {{Qt::Key_Home}, {Qt::Key_Delete}}, true},
        // The box takes no other character: these leave the side standing.
        {"End, Backspace", {{Qt::Key_End}, {Qt::Key_Backspace}}, false},
        {"Ctrl+A, Delete", {{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_Delete}}, false},
        {"Ctrl+A, Ctrl+X", {{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_X, Qt::ControlModifier}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui->click("CmdModify");
        ui->pick("PARTNER A");
        QLineEdit* side = ui->box("TxtCrDr");
        side->setFocus();
        for (const Key& k : c.keys)
            QTest::keyClick(side, k.key, k.modifiers);
        const QString shown = side->text();
        EXPECT_EQ(shown.isEmpty(), c.emptied) << shown.toStdString();
        const QString before = ledger("21100001");
        prompt().messages.clear();
        ui->click("CmdSave");
        if (shown.isEmpty()) {
            EXPECT_EQ(prompt().texts(), QStringList{"Enter the Side of the Opening Balance (C-Credit, D-Debit)"});
            EXPECT_EQ(ui->focus(), side);
            EXPECT_EQ(ledger("21100001"), before);
        } else {
            EXPECT_EQ(prompt().texts(), QStringList{"Saved Succesfully"});
            EXPECT_EQ(ledger("21100001").section(u'|', 2, 2), shown);
        }
        ui->click("CmdAdd");
    }

    // Beneath the window: the side in either case, blanks ignored, or refused.
    const struct {
        const char *name, *side, *said, *stored;
    } saves[] = {
        {"PARTNER B", "c", nullptr, "PARTNER B|PARTNER B|C|0|1500"},
        {"PARTNER C", " D ", nullptr, "PARTNER C|PARTNER C|D|1500|0"},
        {"PARTNER D", "", "Enter the Side of the Opening Balance (C-Credit, D-Debit)", nullptr},
        {"PARTNER E", "X", "Enter the Side of the Opening Balance (C-Credit, D-Debit)", nullptr},
        {"  ", "C", "Enter Ledger Name", nullptr},
    };
    for (const auto& c : saves) {
        SCOPED_TRACE(std::string(c.name) + " side '" + c.side + "'");
        prompt().messages.clear();
        Acc a;
        a.AcH3Ident = "211";
        a.AcName = a.AcLisName = QString::fromLatin1(c.name);
        a.AsCrDr = QString::fromLatin1(c.side);
        a.AsBranch = 1;
        (QByteArray(c.side).trimmed().toUpper() == "D" ? a.AsOpBalDr : a.AsOpBalCr) = Decimal(1500);
        int addNew = Acc::Add;
        const qint64 ledgers = count("SELECT COUNT(*) FROM Ac_Mst");
        EXPECT_EQ(a.SaveAcc(addNew), c.stored != nullptr);
        if (c.stored) {
            EXPECT_EQ(ledger(a.AcCode), QLatin1String(c.stored));
        } else {
            EXPECT_EQ(prompt().texts(), QStringList{c.said});
            EXPECT_EQ(count("SELECT COUNT(*) FROM Ac_Mst"), ledgers);
        }
    }
}

TEST_F(LedgerHeadTest, ModifiesInPlaceOrMovesTheLedgerToAnotherGroupEverywhere)
{
    enterLedger("ADVANCE TO RAVI", {"ASSETS", "CURRENT ASSETS", "DEPOSITS"});
    QTest::keyClicks(ui->box("TxtOpBal"), "700");
    ui->click("CmdSave");
    post("13400001", "13700001");
    Cn().exec("INSERT INTO RecPay_Trn (Rp_RefNo, Rp_DCode, Rp_CCode) VALUES (1, '13400001', '13700001')");
    Cn().exec("INSERT INTO Emp_Mst (Emp_Refno, Emp_AccCode) VALUES (1, '13400001')");

    // Unchanged group: modified in place, and the list opens again.
    ui->click("CmdModify");
    ui->pick("ADVANCE TO RAVI");
    EXPECT_EQ(ui->box("TxtGroup")->text(), u"DEPOSITS");
    EXPECT_EQ(ui->box("TxtOpBal")->text(), u"700");
    ui->type("TxtLdgrDisp", "RAVI ADVANCE");
    ui->type("TxtOpBal", "900");
    ui->click("CmdSave");
    EXPECT_EQ(ledger("13400001"), u"ADVANCE TO RAVI|RAVI ADVANCE|D|900|0");
    EXPECT_TRUE(ui->list()->isVisible());
    EXPECT_EQ(form->mode(), u"M");

    // Another group, answered No: nothing changes.
    auto regroup = [&] {
        ui->pick("ADVANCE TO RAVI");
        ui->enter("TxtGroup");
        ui->pick("ASSETS");
        ui->pick("CURRENT ASSETS");
        ui->pick("LOANS AND ADVANCES");
        ui->click("CmdSave");
    };
    prompt().yesNoAnswers = {false};
    regroup();
    EXPECT_EQ(prompt().lastText(), u"Ledger Group Changed..Transactions will be Affected (Y/N)");
    EXPECT_EQ(ledger("13400001"), u"ADVANCE TO RAVI|RAVI ADVANCE|D|900|0");
    EXPECT_EQ(ledger("13300001"), u"");
    // The refused save leaves what was typed on the screen, to be saved again.
    EXPECT_EQ(ui->box("TxtLdgrName")->text(), u"ADVANCE TO RAVI");
    EXPECT_EQ(ui->box("TxtGroup")->text(), u"LOANS AND ADVANCES");
    EXPECT_EQ(ui->box("TxtOpBal")->text(), u"900");

    // Yes: a new code under the new head, and every use of the old code follows.
    prompt().yesNoAnswers = {true};
    ui->click("CmdSave");
    EXPECT_EQ(ledger("13400001"), u"");
    EXPECT_EQ(ledger("13300001"), u"ADVANCE TO RAVI|RAVI ADVANCE|D|900|0");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Trn_Mst WHERE Trn_DCode = '13300001'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM RecPay_Trn WHERE Rp_DCode = '13300001'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Emp_Mst WHERE Emp_AccCode = '13300001'"), 1);

    // Save in Modify without a ledger picked modifies nothing.
    ui->key("MsfList", Qt::Key_Escape);
    ui->type("TxtLdgrName", "STRAY");
    ui->type("TxtLdgrDisp", "STRAY");
    ui->click("CmdSave");
    EXPECT_EQ(prompt().lastText(), u"Select the Ledger to Modify");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Ac_Mst WHERE Ac_Name = 'STRAY'"), 0);
}

// A group or class typed over the one picked (or loaded with the ledger) is
// never saved as the earlier one: a typed class is the class it names, Enter
// or not, a name no class has opens the class list; a typed group is no
// group until one is picked from the group lists.
TEST_F(LedgerHeadTest, AGroupOrClassTypedOverThePickIsNeverTheEarlierOne)
{
    Cn().exec("INSERT INTO Class_Mst (Cls_Code, Cls_Name) VALUES (4, 'Stock'), (5, 'Bank')");
    enterLedger("ADVANCE TO RAVI", {"ASSETS", "CURRENT ASSETS", "DEPOSITS"});
    ui->key("TxtClass", Qt::Key_F1);
    ui->pick("Stock");
    ui->click("CmdSave");
    const QString stored = QStringLiteral("SELECT Ac_Code, Ac_Class FROM Ac_Mst WHERE Ac_Name = 'ADVANCE TO RAVI'");
    ASSERT_EQ(test::queryRows(stored), QStringList{"13400001|4"});
    struct Case {
        const char* box;
        const char* typed;
        bool enter;           // Enter in the box; else a click into the opening balance
        const char* message;  // nullptr: nothing said
        bool listed;          // the list is open after the Save (or the Enter)
        const char* after;
    } cases[] = {
        {"TxtClass", "bank", false, "Saved Succesfully", true, "13400001|5"},
        {"TxtClass", "Bank", true, "Saved Succesfully", true, "13400001|5"},
        {"TxtClass", "", false, "Saved Succesfully", true, "13400001|0"},
        {"TxtClass", "Shares", false, nullptr, true, "13400001|4"},
        {"TxtGroup", "LOANS AND ADVANCES", false, "Select the Ledger Group", false, "13400001|4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed + (c.enter ? " Enter" : " click"));
        Cn().exec("UPDATE Ac_Mst SET Ac_Class = 4");
        if (ui->list()->isVisible())
            ui->key("MsfList", Qt::Key_Escape);
        prompt().messages.clear();
        ui->click("CmdModify");
        ui->pick("ADVANCE TO RAVI");
        EXPECT_EQ(ui->box("TxtClass")->text(), u"Stock");
        ui->type(c.box, QString::fromLatin1(c.typed));
        if (c.enter)
            ui->enter(c.box);
        else
            QTest::mouseClick(ui->box("TxtOpBal"), Qt::LeftButton);
        ui->click("CmdSave");
        EXPECT_EQ(prompt().texts(), c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList());
        EXPECT_EQ(test::queryRows(stored), QStringList{QString::fromLatin1(c.after)});
        EXPECT_EQ(ui->list()->isVisible(), c.listed);
        if (std::string(c.typed) == "Shares")
            EXPECT_EQ(ui->listed(), (QStringList{"Bank", "Stock"}));
    }
}

TEST_F(LedgerHeadTest, DeletesOnlyALedgerThatNothingUses)
{
    for (const char* name : {"POSTED", "OPENED", "EMPLOYEE", "FREE PARTY", "KEPT"}) {
        enterLedger(name, {"ASSETS", "CURRENT ASSETS", "SUNDRY DEBTORS"});
        ui->click("CmdSave");
    }
    // 13200001 has a posting, 13200002 an opening, 13200003 an employee record.
    post("13200001", "13700001");
    Cn().exec("UPDATE Ac_Sub SET As_OpBalCr = ? WHERE As_Code = '13200002'", {Decimal(5).toDb()});
    Cn().exec("INSERT INTO Emp_Mst (Emp_Refno, Emp_AccCode) VALUES (1, '13200003')");
    ASSERT_EQ(count("SELECT COUNT(*) FROM Client_Mst WHERE Cl_AcCode = '13200004'"), 1);
    CurrentUser().TrackUserActions = true;

    ui->click("CmdDelete");
    struct Case { const char* name; const char* message; } refused[] = {
        {"POSTED", "Transaction Exists. Cannot Delete the Ledger"},
        {"OPENED", "Opening Balance Exists. Cannot Delete the Ledger"},
        {"EMPLOYEE", "Employee Exists. Cannot Delete the Ledger"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        ui->pick(c.name);
        EXPECT_EQ(prompt().lastText(), QLatin1String(c.message));
        EXPECT_EQ(ui->focus(), ui->list());  // back to the list for another choice
    }
    prompt().yesNoAnswers = {false};
    ui->pick("KEPT");
    EXPECT_EQ(prompt().lastText(), u"Delete the Ledger (Y/N)");
    EXPECT_FALSE(ui->list()->isVisible());

    ui->click("CmdDelete");
    prompt().yesNoAnswers = {true};
    ui->pick("FREE PARTY");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Ac_Mst WHERE Ac_Code = '13200004'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Ac_Sub WHERE As_Code = '13200004'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Client_Mst WHERE Cl_AcCode = '13200004'"), 0);
    EXPECT_EQ(Cn().scalar("SELECT Am_PreState FROM Activity_Trn WHERE Am_Action = 'Delete Acc Head'").toString(),
              u"FREE PARTY  13200004");
    EXPECT_EQ(form->mode(), u"D");
    EXPECT_TRUE(ui->box("TxtLdgrName")->text().isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Ac_Mst WHERE Ac_Code LIKE '132%'"), 4);
}

// A ledger that nothing used when it was picked, posted to (or given an
// opening, or an employee) on another workstation while "Delete the Ledger
// (Y/N)" waits: Yes is refused and the ledger stays, never deleted from
// under the posting that now names it.
TEST_F(LedgerHeadTest, AUseMadeElsewhereWhileTheDeleteQuestionWaitsKeepsTheLedger)
{
    enterLedger("FREE", {"ASSETS", "CURRENT ASSETS", "SUNDRY DEBTORS"});
    ui->click("CmdSave");
    const struct Case {
        const char* use;
        const char* elsewhere;
        const char* message;
    } cases[] = {
        {"a posting",
         "INSERT INTO Trn_Mst (Trn_RefNo, Trn_Date, Trn_DCode, Trn_CCode, Trn_Amt, Trn_BrCd) "
         "VALUES (1, '2026-05-02', '13200001', '13700001', 1000000, '1')",
         "Transaction Exists. Cannot Delete the Ledger"},
        {"an opening", "UPDATE Ac_Sub SET As_OpBalDr = 1000000 WHERE As_Code = '13200001'",
         "Ledger FREE was changed on another workstation after you opened it. Open it again to see the change; "
         "nothing was deleted."},
        {"an employee", "INSERT INTO Emp_Mst (Emp_Refno, Emp_AccCode) VALUES (1, '13200001')",
         "Employee Exists. Cannot Delete the Ledger"},
    };
    auto other = secondConnection();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.use);
        test::companyLeftBroken("a use of the ledger is written straight into its table by the other workstation");
        seams::setPrompt(std::make_shared<test::WatchingPrompt>(
            prompt(), [](const QString&) {},
            [&](const QString& question) {
                if (question == u"Delete the Ledger (Y/N)")
                    other->exec(QString::fromLatin1(c.elsewhere));
            }));
        prompt().messages.clear();
        prompt().yesNoAnswers = {true};
        ui->click("CmdDelete");
        ui->pick("FREE");
        seams::setPrompt(std::shared_ptr<Prompt>(&prompt(), [](Prompt*) {}));
        EXPECT_EQ(prompt().texts(), (QStringList{"Delete the Ledger (Y/N)", QString::fromLatin1(c.message)}));
        EXPECT_EQ(count("SELECT COUNT(*) FROM Ac_Mst WHERE Ac_Code = '13200001'"), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Ac_Sub WHERE As_Code = '13200001'"), 1);
        Cn().exec("DELETE FROM Trn_Mst");
        Cn().exec("DELETE FROM Emp_Mst");
        Cn().exec("UPDATE Ac_Sub SET As_OpBalDr = 0 WHERE As_Code = '13200001'");
    }
}

TEST_F(LedgerHeadTest, APartyLedgerIsAnnouncedOnceCommitted)
{
    auto other = secondConnection();
    QStringList seen;
    test::WatchMessages watch(prompt(), [&](const QString& text) {
        seen << text + u' '
                    + other->scalar("SELECT COUNT(*) FROM Client_Mst WHERE Cl_AcCode = '26300001'").toString();
    });
    enterLedger("ACME SUPPLIES", {"LIABILITIES", "CURRENT LIABILITIES AND PROVISIONS", "SUNDRY CREDITORS"});
    ui->click("CmdSave");
    EXPECT_EQ(seen, QStringList{"Saved Succesfully 1"});
}

// Every ledger saved says so, a party's or any other, added or modified: a
// clerk typing on meets the same message after every save.
TEST_F(LedgerHeadTest, EverySavedLedgerSaysSoOnce)
{
    struct Case { const char* name; QStringList groups; };
    const Case cases[] = {
        {"ACME SUPPLIES", {"LIABILITIES", "CURRENT LIABILITIES AND PROVISIONS", "SUNDRY CREDITORS"}},
        {"RAVI STORES", {"ASSETS", "CURRENT ASSETS", "SUNDRY DEBTORS"}},
        {"WATER DEPOSIT", {"ASSETS", "CURRENT ASSETS", "DEPOSITS"}},
        {"RENT RECEIVED", {"INCOME", "INDIRECT INCOME"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompt().messages.clear();
        enterLedger(c.name, c.groups);
        ui->click("CmdSave");
        EXPECT_EQ(prompt().texts(), QStringList{"Saved Succesfully"}) << "added";
        prompt().messages.clear();
        ui->click("CmdModify");
        ui->pick(c.name);
        ui->type("TxtOpBal", "10");
        ui->click("CmdSave");
        EXPECT_EQ(prompt().texts(), QStringList{"Saved Succesfully"}) << "modified";
        ui->click("CmdAdd");
    }
}

// An opening balance with more decimals than the books keep is stored by no
// path: refused at Enter's Save, and refused at Save after the focus left
// the box and came back (Up, then Enter back into it), nothing stored.
TEST_F(LedgerHeadTest, AnOpeningWithTooManyDecimalsIsRefusedWhateverTheFocusDid)
{
    struct Case { const char* name; std::function<void()> between; };
    const Case cases[] = {
        {"typed, Enter", [] {}},
        {"typed, Up, Enter back, Enter",
         [this] {
             ui->key("TxtOpBal", Qt::Key_Up);
             ASSERT_EQ(ui->focus(), ui->box("TxtCrDr"));
             ui->enter("TxtCrDr");
             ASSERT_EQ(ui->focus(), ui->box("TxtOpBal"));
         }},
        {"typed, a click away and back",
         [this] {
             QTest::mouseClick(ui->box("TxtLdgrDisp"), Qt::LeftButton);
             QTest::mouseClick(ui->box("TxtOpBal"), Qt::LeftButton);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enterLedger("RENT DEPOSITS", {"ASSETS", "CURRENT ASSETS", "DEPOSITS"});
        // The focus comes and goes only in the active window.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        ui->enter("TxtCrDr");
        ASSERT_EQ(ui->focus(), ui->box("TxtOpBal"));
        QTest::keyClicks(ui->box("TxtOpBal"), "50.0090");
        c.between();
        if (HasFatalFailure())
            return;
        ui->enter("TxtOpBal");
        prompt().messages.clear();
        ui->click("CmdSave");
        EXPECT_EQ(prompt().texts(), QStringList{"Invalid Amount"});
        EXPECT_EQ(ledger("13400001"), u"") << "nothing stored";
        EXPECT_NE(ui->box("TxtOpBal")->text(), u"50.0090");
        ui->click("CmdAdd");
    }
}

TEST_F(LedgerHeadTest, OpeningTheScreenMakesTheMissingFixedLedgers)
{
    Cn().exec("DELETE FROM Ac_Sub WHERE As_Code IN ('31100001', '47000001')");
    Cn().exec("DELETE FROM Ac_Mst WHERE Ac_Code IN ('31100001', '47000001')");
    open();
    EXPECT_EQ(ledger("31100001"), u"SALES A/C|SALES A/C|C|0|0");
    EXPECT_EQ(ledger("47000001"), u"WAGES AND COOLIE  A/C|WAGES AND COOLIE  A/C|D|0|0");
    open();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Ac_Mst"), 4);
    // The fixed ledgers made leave no group behind for the next ledger.
    ui->type("TxtLdgrName", "NO GROUP");
    ui->enter("TxtLdgrName");
    ui->click("CmdSave");
    EXPECT_EQ(prompt().lastText(), u"Select the Ledger Group");
}


// Add after a ledger opened in Modify forgets its group and side: a new
// ledger whose group chain was skipped by mouse is refused, not filed under
// the opened ledger's group.
TEST_F(LedgerHeadTest, AddAfterAnOpenedLedgerForgetsItsGroup)
{
    enterLedger("ADVANCE TO RAVI", {"ASSETS", "CURRENT ASSETS", "DEPOSITS"});
    ui->click("CmdSave");
    ui->click("CmdModify");
    ui->pick("ADVANCE TO RAVI");
    ASSERT_EQ(ui->box("TxtGroup")->text(), u"DEPOSITS");
    ui->click("CmdAdd");
    EXPECT_EQ(ui->box("TxtGroup")->text(), u"");
    QTest::mouseClick(ui->box("TxtLdgrName"), Qt::LeftButton);
    QTest::keyClicks(ui->box("TxtLdgrName"), "RENT");
    QTest::mouseClick(ui->box("TxtLdgrDisp"), Qt::LeftButton);
    QTest::keyClicks(ui->box("TxtLdgrDisp"), "RENT");
    QTest::mouseClick(ui->box("TxtOpBal"), Qt::LeftButton);
    QTest::keyClicks(ui->box("TxtOpBal"), "300");
    prompt().messages.clear();
    ui->click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Select the Ledger Group"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM Ac_Mst WHERE Ac_Name = 'RENT'"), 0);
}

}  // namespace

namespace {
using LedgerHeadRelayTest = test::ThroughRelay<LedgerHeadTest>;
}  // namespace

// A ledger's save cut off at its commit with the server out of reach, and
// Save pressed again meanwhile: the clerk reads that the first save's answer
// is not known yet, as the document windows say, not that nothing was saved;
// once the server answers, the window tells the answer by itself, as a
// document window does, and shows the ledger as saved, stored once.
TEST_F(LedgerHeadRelayTest, ASecondSaveWhileTheFirstsAnswerIsOwedSaysItIsNotKnownYet)
{
    enterLedger(QStringLiteral("RENT DEPOSIT"), {QStringLiteral("ASSETS"), QStringLiteral("CURRENT ASSETS"), QStringLiteral("DEPOSITS")});
    ui->enter("TxtCrDr");
    QTest::keyClicks(ui->box("TxtOpBal"), "1500");
    relay->atNextCommit(test::Relay::AtCommit::LoseAnswer);
    relay->refuseConnections(true);
    prompt().messages.clear();
    ui->click("CmdSave");
    ASSERT_TRUE(prompt().lastText().contains(u"is not known yet")) << prompt().texts().join(u'|').toStdString();
    prompt().messages.clear();
    ui->click("CmdSave");
    EXPECT_TRUE(prompt().lastText().contains(u"is not known yet")) << prompt().texts().join(u'|').toStdString();
    EXPECT_FALSE(prompt().lastText().contains(u"nothing was saved")) << prompt().lastText().toStdString();
    relay->refuseConnections(false);
    prompt().messages.clear();
    ASSERT_TRUE(test::shownWithin(prompt(), QStringLiteral("Ledger RENT DEPOSIT was saved:"), 15000))
        << prompt().texts().join(u'|').toStdString();
    EXPECT_EQ(prompt().messages.back().icon, MsgIcon::Information);
    EXPECT_EQ(ui->box("TxtLdgrName")->text(), u"") << "the ledger is shown as saved";
    EXPECT_EQ(count("SELECT COUNT(*) FROM Ac_Mst WHERE Ac_Name = 'RENT DEPOSIT'"), 1);
}
