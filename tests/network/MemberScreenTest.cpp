// The member registration screen driven as a clerk drives it.

#include "DataAccess.h"
#include "FrmMbr.h"
#include "PendingEntry.h"
#include "ScreenDriver.h"
#include "TestSupport.h"

#include <QApplication>

using namespace kovra;

namespace {

class MemberScreen : public test::CompanyDbTest {
protected:
    void SetUp() override
    {
        test::CompanyDbTest::SetUp();
        if (IsSkipped())
            return;
        form = std::make_unique<FrmMbr>();
        form->show();
        d = std::make_unique<test::ScreenDriver>(form.get());
    }
    void TearDown() override
    {
        d.reset();
        form.reset();
        test::CompanyDbTest::TearDown();
    }
    ScriptedPrompt& prompt() { return home->prompt(); }
    QString text(const char* box) { return d->box(box)->text(); }
    qint64 count(const char* sql) { return Cn().scalar(QLatin1String(sql)).toLongLong(); }

    // Every box a save needs, as a clerk fills them; the bank details left "Not Given".
    void fill(const QString& sponsor, const QString& regNo)
    {
        d->type("TxtSponserID", sponsor);
        d->type("TxtRegNo", regNo);
        d->type("TxtName", "ANIL KUMAR");
        d->type("TxtSex", "M");
        d->type("MedDOB", "01011990");
        d->enter("MedDOB");
        d->type("TxtPAN", "ABCDE1234F");
        d->type("TxtIdNo", "4321 8765 1234");
        prompt().yesNoAnswers.push_back(true);
        d->key("TxtBankBranch", Qt::Key_F2);
        d->type("TxtMobile", "9846000001");
        d->type("TxtPmHname", "Rose Villa");
        d->type("TxtPmPlace", "Kaloor");
        d->type("TxtPmLocation", "Kochi");
        d->type("TxtPmPost", "Kaloor PO");
        d->type("TxtPmDistrict", "Ernakulam");
        d->type("TxtPmPin", "682017");
    }

    std::unique_ptr<FrmMbr> form;
    std::unique_ptr<test::ScreenDriver> d;
};

}  // namespace

TEST_F(MemberScreen, AnUnknownSponsorBecomesAPlaceholderAndTheMemberLoadsBack)
{
    fill("77", "150");
    EXPECT_EQ(text("TxtBankBranch"), u"Not Given");
    d->click("CmdSave");
    EXPECT_EQ(prompt().texts(), (QStringList{"Leave Bank Informations as Blank Yes/No", "Saved Succesfully"}));

    RecordSet p;
    ASSERT_TRUE(p.open(Cn(), "SELECT Mb_Code, Mb_Name, Mb_Active, Mb_DOJ FROM Mbr_Mst WHERE Mb_RegNo = '77'"));
    EXPECT_EQ(p.recordCount(), 1);
    EXPECT_EQ(p.text("Mb_Name"), u"77");
    EXPECT_EQ(p.text("Mb_Active"), u"P");
    EXPECT_EQ(p.date("Mb_DOJ"), QDate(2026, 6, 15));
    const qint64 placeholder = p.number("Mb_Code");
    EXPECT_EQ(Cn().scalar("SELECT Ma_PmHname FROM Mbr_Add WHERE Ma_MbrCode = ?", {placeholder}).toString(), QString());
    const qint64 member = Cn().scalar("SELECT Mb_Code FROM Mbr_Mst WHERE Mb_RegNo = '150'").toLongLong();
    EXPECT_EQ(Cn().scalar("SELECT Msp_SpLevel1 FROM Mbr_Spn WHERE Msp_MbrCode = ?", {member}).toLongLong(), placeholder);
    // The present address took the permanent one, and the screen is ready for the next member.
    EXPECT_EQ(Cn().scalar("SELECT Ma_PrPlace FROM Mbr_Add WHERE Ma_MbrCode = ?", {member}).toString(), u"Kaloor");
    EXPECT_EQ(form->mode(), u"A");
    EXPECT_EQ(text("TxtRegNo"), QString());
    EXPECT_EQ(text("TxtIdType"), u"AADHAR");
    EXPECT_EQ(form->sponsorCode(), 0);

    // Modify: the member comes back with its "Not Given" bank and its sponsor.
    d->click("CmdModify");
    d->pick("150");
    EXPECT_EQ(text("TxtName"), u"ANIL KUMAR");
    EXPECT_EQ(text("MedDOB"), u"01/01/1990");
    EXPECT_EQ(text("TxtAge"), u"36");
    for (const char* box : {"TxtBankBranch", "TxtBank", "TxtIFSC", "TxtBankAcc"})
        EXPECT_EQ(text(box), u"Not Given") << box;
    EXPECT_EQ(text("TxtSponserID"), u"77");
    EXPECT_EQ(text("TxtSpName"), u"77");
    EXPECT_EQ(text("TxtPmPin"), u"682017");
    EXPECT_TRUE(d->box("TxtSponserID")->isReadOnly());
    EXPECT_EQ(form->sponsorCode(), placeholder);
}

TEST_F(MemberScreen, TheWholeAgeIsShownAndStored)
{
    struct Case {
        const char *regNo, *birth, *joining, *age;
    } cases[] = {{"150", "01011920", "01062025", "105"}, {"151", "01011980", "01062025", "45"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        d->click("CmdAdd");
        fill("1", QLatin1String(c.regNo));
        d->type("MedDOB", QLatin1String(c.birth));
        d->enter("MedDOB");
        d->type("MedDOJ", QLatin1String(c.joining));
        d->enter("MedDOJ");
        EXPECT_EQ(text("TxtAge"), QLatin1String(c.age));
        d->click("CmdSave");
        EXPECT_EQ(prompt().lastText(), u"Saved Succesfully");
        EXPECT_EQ(Cn().scalar("SELECT Mb_Age FROM Mbr_Mst WHERE Mb_RegNo = ?", {QLatin1String(c.regNo)}).toString(),
                  QLatin1String(c.age));
    }
}

TEST_F(MemberScreen, TheChecksRefuseInOrderWithTheirFocus)
{
    struct Case {
        const char *sponsor, *regNo;
        const char* clear;  // a box emptied after filling, or nullptr
        const char* message;  // nullptr: saved
        const char* focus;
    };
    const Case cases[] = {
        {"1", "12", nullptr, "Enter The Register Number in Correct Format", "TxtRegNo"},
        {"150", "150", nullptr, "Register No. or Sponser ID May be incorrect", "TxtRegNo"},
        {"150", "120", nullptr, "Register No. or Sponser ID May be incorrect", "TxtRegNo"},
        {"", "123", nullptr, "Enter the Sponser ID  ", "TxtSponserID"},
        {"1", "123", "TxtSex", "Enter the Sex", "TxtSex"},
        {"1", "123", "TxtPmPin", "Enter the PIN code", "TxtPmPin"},
        {"1", "123", "TxtBankAcc", "", "TxtBankAcc"},
        {"1", "123", nullptr, nullptr, nullptr},
        {"100", "150", nullptr, nullptr, nullptr},
        // Registration numbers compare whole, at any length the boxes take.
        {"100000000000", "100000000001", nullptr, nullptr, nullptr},
        {"900000000000", "153", nullptr, "Register No. or Sponser ID May be incorrect", "TxtRegNo"},
        {"99999999999999999998", "99999999999999999999", nullptr, nullptr, nullptr},
        {"99999999999999999999", "99999999999999999990", nullptr, "Register No. or Sponser ID May be incorrect", "TxtRegNo"},
        {"0153", "153", nullptr, "Register No. or Sponser ID May be incorrect", "TxtRegNo"},
        {"1", "123", nullptr, "The Registration Number Already Exist", "TxtName"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sponsor) + "/" + c.regNo);
        d->click("CmdAdd");
        fill(QLatin1String(c.sponsor), QLatin1String(c.regNo));
        if (c.clear)
            d->type(c.clear, "");
        prompt().messages.clear();
        d->click("CmdSave");
        if (!c.message) {
            EXPECT_EQ(prompt().texts(), QStringList{"Saved Succesfully"});
            continue;
        }
        EXPECT_EQ(prompt().texts(), *c.message ? QStringList{QLatin1String(c.message)} : QStringList());
        EXPECT_EQ(d->focus(), d->box(c.focus));
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM Mbr_Mst WHERE Mb_RegNo IN ('123', '150')"), 2);
}

TEST_F(MemberScreen, AgeStatusAndTheSameAddress)
{
    struct Ages {
        const char *birth, *joining, *age;
    };
    for (const Ages& a : {Ages{"31121990", "01011991", "1"}, Ages{"01011990", "31121990", "0"}}) {
        d->type("MedDOB", a.birth);
        d->type("MedDOJ", a.joining);
        d->enter("MedDOJ");
        EXPECT_EQ(text("TxtAge"), QLatin1String(a.age)) << a.birth;
        EXPECT_EQ(d->focus(), d->box("TxtPAN"));
    }

    d->type("TxtActive", "n");
    EXPECT_EQ(text("TxtActive"), u"N");
    d->key("TxtActive", Qt::Key_X);
    d->key("TxtActive", Qt::Key_Backspace);
    EXPECT_EQ(text("TxtActive"), u"N");
    // A click leaves the cursor beside the one letter the box holds, nothing
    // selected: the letter typed there takes its place all the same.
    for (const auto& [letter, shown] : {std::pair{Qt::Key_P, "P"}, std::pair{Qt::Key_A, "A"}}) {
        QTest::mouseClick(d->box("TxtActive"), Qt::LeftButton, {}, d->box("TxtActive")->rect().center());
        ASSERT_FALSE(d->box("TxtActive")->hasSelectedText());
        d->key("TxtActive", letter);
        EXPECT_EQ(text("TxtActive"), QString::fromLatin1(shown));
    }

    d->type("TxtPmHname", " Rose Villa ");
    d->type("TxtPmPlace", "Kaloor");
    d->type("TxtPmPin", "");
    prompt().yesNoAnswers.push_back(true);
    d->enter("TxtPmPin");
    EXPECT_EQ(prompt().lastText(), u"Click Yes If Present Address and Permenant Address Are same");
    EXPECT_EQ(text("TxtPrPin"), u"0");
    EXPECT_EQ(text("TxtPrHname"), u"Rose Villa");
    EXPECT_TRUE(d->box("TxtPrPlace")->isReadOnly());
    EXPECT_EQ(d->focus(), d->box("TxtPhoneNos"));
}

TEST_F(MemberScreen, TheMemberListFindsAnyPartOfTheNameTheSponsorListOnlyItsStart)
{
    Cn().exec("INSERT INTO Mbr_Mst (Mb_Code, Mb_RegNo, Mb_Name) VALUES (1, '101', 'ANIL KUMAR'), "
              "(2, '102', 'KUMAR DAS'), (3, '103', 'RAVI')");
    auto searchByName = [&] {
        QTableWidget* l = d->list();
        l->setCurrentCell(0, 1);
        QTest::keyClicks(l, "KUMAR");
        return d->listed(1);
    };
    d->click("CmdModify");
    EXPECT_EQ(searchByName(), (QStringList{"ANIL KUMAR", "KUMAR DAS"}));
    QTest::keyClick(d->list(), Qt::Key_Escape);

    d->click("CmdAdd");
    d->key("TxtSponserID", Qt::Key_F1);
    EXPECT_EQ(searchByName(), QStringList{"KUMAR DAS"});
    QTest::keyClick(d->list(), Qt::Key_Return);
    EXPECT_EQ(text("TxtSponserID"), u"102");
    EXPECT_EQ(d->focus(), d->box("TxtRegNo"));
}

TEST_F(MemberScreen, DeleteChangesNothing)
{
    Cn().exec("INSERT INTO Mbr_Mst (Mb_Code, Mb_RegNo, Mb_Name) VALUES (1, '101', 'ANIL KUMAR')");
    d->click("CmdDelete");
    EXPECT_EQ(form->mode(), u"D");
    EXPECT_EQ(d->listed(0), QStringList());
    QTest::keyClick(d->list(), Qt::Key_Return);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Mbr_Mst"), 1);
}

TEST_F(MemberScreen, ASaveFailingAtItsLastInsertLeavesNeitherMemberNorPlaceholder)
{
    // An address row without its member stands where the new member's would go.
    Cn().exec("INSERT INTO Mbr_Add (Ma_MbrCode) VALUES (2)");
    fill("77", "150");
    prompt().messages.clear();
    d->click("CmdSave");
    ASSERT_EQ(prompt().messages.size(), 1u);
    EXPECT_EQ(prompt().messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Mbr_Mst"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Mbr_Spn"), 0);
    // What was typed is still there to save again.
    EXPECT_EQ(text("TxtRegNo"), u"150");
}

// The age is worked out again at Save from the dates as they stand: a date
// retyped without Enter, then Save clicked, stores the age of the new date,
// on a new member and on one picked with Modify.
TEST_F(MemberScreen, TheAgeFollowsADateRetypedWithoutEnter)
{
    struct Case {
        bool modify;
        const char* box;
        const char* typed;
        const char* age;
    } cases[] = {
        {false, "MedDOB", "01011980", "46"}, {false, "MedDOJ", "01062020", "30"},
        {true, "MedDOB", "01011980", "46"},  {true, "MedDOJ", "01062000", "10"},
    };
    PendingEntry::of(form.get())->guardWindow();  // as the main window opens it
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.modify ? "modify " : "add ") + c.box + " " + c.typed);
        const QString regNo = QString::number(150 + n++);
        d->click("CmdAdd");
        fill("1", regNo);
        EXPECT_EQ(text("TxtAge"), u"36");  // 01/01/1990 with Enter, joining today
        if (c.modify) {
            d->click("CmdSave");
            d->click("CmdModify");
            d->pick(regNo);
            EXPECT_EQ(text("TxtAge"), u"36");
        }
        d->type(c.box, QLatin1String(c.typed));
        d->click("CmdSave");
        EXPECT_EQ(prompt().lastText(), u"Saved Succesfully");
        EXPECT_EQ(Cn().scalar("SELECT Mb_Age FROM Mbr_Mst WHERE Mb_RegNo = ?", {regNo}).toString(), QLatin1String(c.age));
    }
}

// A date retyped without Enter and left with the mouse or Tab shows its age
// at once: the screen shows, when Save is clicked, the age Save stores.
TEST_F(MemberScreen, TheAgeShowsAsADateIsLeft)
{
    PendingEntry::of(form.get())->guardWindow();  // as the main window opens it
    QApplication::setActiveWindow(form.get());  // the focus leaves a box only in the active window
    fill("1", "150");
    EXPECT_EQ(text("TxtAge"), u"36");
    struct Case {
        const char *box, *typed, *age;
        bool byMouse;
    } cases[] = {{"MedDOB", "01011980", "46", true}, {"MedDOJ", "01062000", "20", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        d->type(c.box, QLatin1String(c.typed));
        if (c.byMouse)
            QTest::mouseClick(d->box("TxtMobile"), Qt::LeftButton);
        else
            QTest::keyClick(d->box(c.box), Qt::Key_Tab);
        EXPECT_EQ(text("TxtAge"), QLatin1String(c.age));
    }
    d->click("CmdSave");
    EXPECT_EQ(prompt().lastText(), u"Saved Succesfully");
    EXPECT_EQ(Cn().scalar("SELECT Mb_Age FROM Mbr_Mst WHERE Mb_RegNo = '150'").toString(), u"20");
}

// The PIN codes are whole numbers: letters are never typed in, a fraction is
// refused at Save and nothing is stored.
TEST_F(MemberScreen, ThePinCodeIsAWholeNumber)
{
    d->click("CmdAdd");
    fill("1", "160");
    d->type("TxtPmPin", "5700KU02");
    EXPECT_EQ(text("TxtPmPin"), u"570002");
    prompt().yesNoAnswers.push_back(true);
    d->click("CmdSave");
    EXPECT_EQ(prompt().lastText(), u"Saved Succesfully");
    EXPECT_EQ(count("SELECT Ma_PmPin FROM Mbr_Add JOIN Mbr_Mst ON Mb_Code = Ma_MbrCode WHERE Mb_RegNo = '160'"), 570002);

    prompt().messages.clear();
    d->click("CmdModify");
    d->pick("160");
    d->type("TxtPmPin", "5700.5");
    d->click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Invalid Number"});
    EXPECT_EQ(count("SELECT Ma_PmPin FROM Mbr_Add JOIN Mbr_Mst ON Mb_Code = Ma_MbrCode WHERE Mb_RegNo = '160'"), 570002);
}

// A member may not take itself, nor a member below it, as its sponsor: the
// sponsor tree would close a loop along which no upline can be built. The
// refusal keeps the member as stored; a sponsor elsewhere in the tree is taken.
TEST_F(MemberScreen, ASponsorFromTheMembersOwnDownlineIsRefused)
{
    // 1 (a placeholder) at the top; 101 under it, 102 under 101, 103 under
    // 102; 100 beside 101.
    for (const auto& [sponsor, regNo] : {std::pair{"1", "101"}, {"101", "102"}, {"102", "103"}, {"1", "100"}}) {
        d->click("CmdAdd");
        fill(QLatin1String(sponsor), QLatin1String(regNo));
        d->click("CmdSave");
        ASSERT_EQ(prompt().lastText(), u"Saved Succesfully") << regNo;
    }
    auto codeOf = [](const char* regNo) {
        return Cn().scalar("SELECT Mb_Code FROM Mbr_Mst WHERE Mb_RegNo = ?", {QLatin1String(regNo)}).toLongLong();
    };
    const qint64 member = codeOf("101"), placeholder = codeOf("1");

    // The number typed is above the sponsor typed, as the numbers' check asks.
    struct Case {
        const char *sponsor, *regNo;
        bool refused;
    } cases[] = {{"101", "900", true}, {"102", "900", true}, {"103", "900", true}, {"100", "101", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sponsor);
        d->click("CmdModify");
        d->pick("101");
        d->key("TxtSponserID", Qt::Key_F2);
        d->type("TxtSponserID", QLatin1String(c.sponsor));
        d->type("TxtRegNo", QLatin1String(c.regNo));
        prompt().messages.clear();
        d->click("CmdSave");
        if (!c.refused) {
            EXPECT_EQ(prompt().texts(), QStringList{"Saved Succesfully"});
            EXPECT_EQ(Cn().scalar("SELECT Mb_SponserID FROM Mbr_Mst WHERE Mb_Code = ?", {member}).toLongLong(), codeOf("100"));
            EXPECT_EQ(Cn().scalar("SELECT Msp_SpLevel1 FROM Mbr_Spn WHERE Msp_MbrCode = ?", {member}).toLongLong(),
                      codeOf("100"));
            continue;
        }
        EXPECT_EQ(prompt().texts(), QStringList{"The Sponser Can Not Be The Member Itself Or One Below It"});
        EXPECT_EQ(d->focus(), d->box("TxtSponserID"));
        EXPECT_EQ(text("TxtRegNo"), u"900");
        EXPECT_EQ(Cn().scalar("SELECT Mb_RegNo FROM Mbr_Mst WHERE Mb_Code = ?", {member}).toString(), u"101");
        EXPECT_EQ(Cn().scalar("SELECT Mb_SponserID FROM Mbr_Mst WHERE Mb_Code = ?", {member}).toLongLong(), placeholder);
    }
}

// A registration number already taken, typed and not entered, is refused by
// Save and by nothing else: Add and Modify leave it without a word.
TEST_F(MemberScreen, ATakenNumberTypedHoldsBackOnlyTheSave)
{
    Cn().exec("INSERT INTO Mbr_Mst (Mb_Code, Mb_RegNo, Mb_Name) VALUES (1, '101', 'ANIL KUMAR')");
    PendingEntry::of(form.get())->guardWindow();  // as the main window opens it
    fill("1", "101");
    prompt().yesNoAnswers.push_back(true);  // the same address, asked as the PIN is taken
    d->click("CmdSave");
    EXPECT_EQ(prompt().lastText(), u"The Registration Number Already Exist");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Mbr_Mst"), 1);

    for (const char* action : {"CmdAdd", "CmdModify"}) {
        SCOPED_TRACE(action);
        d->click("CmdAdd");
        d->type("TxtRegNo", "101");
        prompt().messages.clear();
        d->click(action);
        EXPECT_EQ(prompt().texts(), QStringList());
        EXPECT_EQ(text("TxtRegNo"), QString());
    }
    EXPECT_EQ(form->mode(), u"M");
    EXPECT_EQ(d->listed(0), QStringList{"101"});
}

// A member's number is below those of the members it sponsors (each of them
// asks so of its sponsor at its own save): a Modify that renumbers it at or
// above one of them is refused with the cursor in the number, nothing
// stored, and the members under it stay saveable. 110 sponsors 120 and 130;
// 140 sponsors none.
TEST_F(MemberScreen, AMemberRenumberedAtOrAboveOneItSponsorsIsRefused)
{
    for (const auto& [sponsor, regNo] : {std::pair{"1", "100"}, {"100", "110"}, {"110", "120"}, {"110", "130"}, {"100", "140"}}) {
        d->click("CmdAdd");
        fill(QLatin1String(sponsor), QLatin1String(regNo));
        d->click("CmdSave");
        ASSERT_EQ(prompt().lastText(), u"Saved Succesfully") << regNo;
    }
    struct Case {
        const char *picked, *regNo;
        bool refused;
    } cases[] = {{"110", "0120", true}, {"110", "125", true}, {"110", "115", false}, {"140", "999", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.picked) + " to " + c.regNo);
        d->click("CmdModify");
        d->pick(QLatin1String(c.picked));
        d->type("TxtRegNo", QLatin1String(c.regNo));
        prompt().messages.clear();
        const QStringList before = test::queryRows("SELECT * FROM Mbr_Mst ORDER BY Mb_Code");
        const QVariant member = Cn().scalar("SELECT Mb_Code FROM Mbr_Mst WHERE Mb_RegNo = ?", {QLatin1String(c.picked)});
        d->click("CmdSave");
        if (!c.refused) {
            EXPECT_EQ(prompt().texts(), QStringList{"Saved Succesfully"});
            EXPECT_EQ(Cn().scalar("SELECT Mb_RegNo FROM Mbr_Mst WHERE Mb_Code = ?", {member}).toString(),
                      QLatin1String(c.regNo));
            continue;
        }
        EXPECT_EQ(prompt().texts(), QStringList{"The Register No. Must Be Below Those Of The Members It Sponsors"});
        EXPECT_EQ(d->focus(), d->box("TxtRegNo"));
        EXPECT_EQ(text("TxtRegNo"), QLatin1String(c.regNo));
        EXPECT_EQ(test::queryRows("SELECT * FROM Mbr_Mst ORDER BY Mb_Code"), before);
    }
    // Each member under the one renumbered is saved again as it stands.
    for (const char* member : {"120", "130"}) {
        SCOPED_TRACE(member);
        d->click("CmdModify");
        d->pick(QLatin1String(member));
        prompt().messages.clear();
        d->click("CmdSave");
        EXPECT_EQ(prompt().texts(), QStringList{"Saved Succesfully"});
    }
}

// The sponsor picked from the list for a new member, or shown as its own by
// a member opened for Modify, renumbered on another workstation before Save:
// refused in words naming the number shown, nothing stored, no placeholder
// made of it. Picked again from the list, under its new number, it is saved.
TEST_F(MemberScreen, ASponsorRenumberedElsewhereAfterThePickIsRefused)
{
    for (const auto& [sponsor, regNo] : {std::pair{"1", "100"}, {"100", "110"}}) {
        d->click("CmdAdd");
        fill(QLatin1String(sponsor), QLatin1String(regNo));
        d->click("CmdSave");
        ASSERT_EQ(prompt().lastText(), u"Saved Succesfully") << regNo;
    }
    const qint64 sponsor = Cn().scalar("SELECT Mb_Code FROM Mbr_Mst WHERE Mb_RegNo = '100'").toLongLong();
    const std::unique_ptr<Connection> other = secondConnection();
    const QString rows = QStringLiteral("SELECT * FROM Mbr_Mst ORDER BY Mb_Code");
    struct Case {
        const char* what;
        std::function<void()> open;  // the member shown, its sponsor picked or loaded
    } cases[] = {
        {"a new member, its sponsor picked from the list",
         [&] {
             d->click("CmdAdd");
             fill("1", "120");
             d->key("TxtSponserID", Qt::Key_F1);
             d->pick("100");
         }},
        {"a member opened, its own sponsor",
         [&] {
             d->click("CmdModify");
             d->pick("110");
             d->type("TxtMobile", "9846000099");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        other->exec("UPDATE Mbr_Mst SET Mb_RegNo = '100' WHERE Mb_Code = ?", {sponsor});
        c.open();
        ASSERT_EQ(text("TxtSponserID"), u"100");
        other->exec("UPDATE Mbr_Mst SET Mb_RegNo = '105' WHERE Mb_Code = ?", {sponsor});
        const QStringList before = test::queryRows(rows);
        prompt().messages.clear();
        d->click("CmdSave");
        EXPECT_EQ(prompt().texts(), QStringList{"The sponsor 100 was renumbered on another workstation: nothing was saved."});
        EXPECT_EQ(test::queryRows(rows), before);

        // The sponsor picked again shows its new number, and the member is saved under it.
        d->key("TxtSponserID", Qt::Key_F1);
        d->pick("105");
        prompt().messages.clear();
        d->click("CmdSave");
        EXPECT_EQ(prompt().texts(), QStringList{"Saved Succesfully"});
        EXPECT_EQ(count("SELECT COUNT(*) FROM Mbr_Mst WHERE Mb_RegNo = '100'"), 0);
    }
    EXPECT_EQ(Cn().scalar("SELECT Mb_SponserID FROM Mbr_Mst WHERE Mb_RegNo = '120'").toLongLong(), sponsor);
    EXPECT_EQ(Cn().scalar("SELECT Mb_Mobile FROM Mbr_Mst WHERE Mb_RegNo = '110'").toString(), u"9846000099");
}
