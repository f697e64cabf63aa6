// The company screens driven through their controls: creation, modification
// and deletion of list entries, a split and a merge.

#include "AdminTestFixture.h"
#include "CompanyLeftBroken.h"
#include "FrmMerge.h"
#include "FrmNewCompany.h"
#include "FrmSplit.h"
#include "LoginState.h"
#include "ShownScreen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QProgressBar>
#include <functional>

using namespace kovra;

namespace {

// Adds the screen helpers (open, type, enter, click, pick, closeScreen) to the admin fixture, so
// each test works the controls as a user would and then checks the databases and the list.
class CompanyScreensTest : public test::CompanyAdminTest, protected test::ShownScreen {
protected:
    // The screens read the working year and the user level from globals, so they are set here to
    // 2026-27 and level 100, and not at all when the fixture skipped the test.
    void SetUp() override
    {
        CompanyAdminTest::SetUp();
        if (IsSkipped())
            return;
        FinYearFrom = QDate(2026, 4, 1);
        FinYearTo = QDate(2027, 3, 31);
        CurUserLevel = 100;
    }
    void TearDown() override
    {
        // The open screen is closed and the globals reset before the fixture's own teardown, so no
        // screen or year carries into the next test.
        closeScreen();
        FinYearFrom = FinYearTo = QDate();
        CurUserLevel = 0;
        CompanyAdminTest::TearDown();
    }
    // The template box on the new-company screen and the company box on the split and merge
    // screens share this name.
    QComboBox* combo() { return ui->get<QComboBox>("CmbTemplate"); }
    // Enter after each box moves on as a user would; after the address the focus is expected on
    // TxtDisp.
    void typeCompany(const QString& code, const QString& name, const QString& address)
    {
        ui->type("TxtCode", code);
        ui->enter("TxtCode");
        ui->type("TxtName", name);
        ui->enter("TxtName");
        ui->type("TxtNar1", address);
        ui->enter("TxtNar1");
    }
};

}  // namespace

TEST_F(CompanyScreensTest, CreatesFromTheTemplateAndFromACompany)
{
    auto& s = open<FrmNewCompany>();
    // The year boxes start from the globals set in SetUp.
    EXPECT_EQ(s.box("MedFinYear")->text(), u"01/04/2026");
    EXPECT_EQ(s.box("MedFinYearTo")->text(), u"31/03/2027");

    // Space on the check box sets the template to NEW and locks the box.
    s.key("ChkNewCompany", Qt::Key_Space);
    EXPECT_EQ(combo()->currentText(), u"NEW");
    EXPECT_FALSE(combo()->isEnabled());
    typeCompany(QStringLiteral("acme"), QStringLiteral("Acme Traders"), QStringLiteral("12 MG Road"));
    EXPECT_EQ(s.focus(), s.box("TxtDisp"));
    // Typing x then n leaves N: the box takes Y or N only, each key replacing the text.
    QTest::keyClicks(s.box("TxtDisp"), "xn");  // only Y and N, and the key replaces the box
    EXPECT_EQ(s.box("TxtDisp")->text(), u"N");
    s.enter("TxtDisp");
    s.click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Company Creation Succesful")});
    // The progress bar is hidden again once the save ends.
    EXPECT_FALSE(s.get<QProgressBar>("pB1")->isVisible());
    EXPECT_TRUE(listRows().contains(QStringLiteral("ACME|ACME TRADERS|12 MG Road|NEW|N"))) << listRows().join(u' ').toStdString();
    // Back in Add, boxes cleared, the new company among the templates.
    EXPECT_EQ(s.box("TxtCode")->text(), QString());
    EXPECT_EQ(s.box("TxtDisp")->text(), u"Y");
    EXPECT_FALSE(s.get<QCheckBox>("ChkNewCompany")->isChecked());
    EXPECT_GE(combo()->findText(QStringLiteral("ACME")), 0);

    prompt().messages.clear();
    // With the check box off the box is editable, so the second company is made from TESTCO.
    combo()->setEditText(QStringLiteral("TESTCO"));
    typeCompany(QStringLiteral("acme2"), QStringLiteral("Second"), QStringLiteral("Fort"));
    s.click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Company Creation Succesful")});
    EXPECT_TRUE(databases().contains(QStringLiteral("ACME2")));
}

TEST_F(CompanyScreensTest, SaveRefusesAnIncompleteScreen)
{
    auto& s = open<FrmNewCompany>();
    struct Case {
        const char* code;
        const char* name;
        const char* address;
        const char* templ;
        const char* yearTo;
        const char* message;
        const char* focus;
    } cases[] = {
        {" ", "N", "A", "NEW", "31032027", "Enter the Company Code", "TxtCode"},
        {"X", "", "A", "NEW", "31032027", "Enter the Company Name", "TxtName"},
        {"X", "N", "", "NEW", "31032027", "Enter the Company Address", "TxtNar1"},
        {"X", "N", "A", "", "31032027", "Select any Template", "CmbTemplate"},
        {"X", "N", "A", "NEW", "31132027", "Enter a Valid Date", "MedFinYearTo"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message);
        prompt().messages.clear();
        combo()->setEditText(QString::fromLatin1(k.templ));
        typeCompany(QString::fromLatin1(k.code), QString::fromLatin1(k.name), QString::fromLatin1(k.address));
        s.type("MedFinYearTo", QString::fromLatin1(k.yearTo));
        s.click("CmdSave");
        EXPECT_EQ(prompt().texts(), QStringList{QString::fromLatin1(k.message)});
        EXPECT_EQ(s.focus()->objectName(), QString::fromLatin1(k.focus));
    }
    // None of the five saves created a company.
    EXPECT_EQ(listRows(), QStringList{QStringLiteral("TESTCO|TESTCO|TESTCO||Y")});  // the list sync's row only
}

TEST_F(CompanyScreensTest, ModifiesAndDeletesListEntries)
{
    makeCompany(QStringLiteral("ACME"));
    // MIS is listed with Cm_Display N.
    CnCompany().exec(QStringLiteral("INSERT INTO Company_Mst (Cm_Code, Cm_Name, Cm_Address, Cm_Template, Cm_Display) VALUES "
                                    "('MIS', 'Monthly Report Co', 'X', '', 'N')"));
    auto& s = open<FrmNewCompany>();  // the list sync adds ACME and TESTCO
    s.click("CmdModify");
    // Only the companies shown in the list are offered for a pick: MIS, with display N, is left
    // out.
    EXPECT_EQ(s.listed(), (QStringList{QStringLiteral("ACME"), QStringLiteral("TESTCO")}));  // no "report" names
    s.pick(QStringLiteral("TESTCO"));
    EXPECT_TRUE(s.box("TxtCode")->isReadOnly());
    // After a pick the box shows the company's name, which the save below writes as the template.
    EXPECT_EQ(combo()->currentText(), u"TESTCO");  // the company's name
    s.type("TxtName", QStringLiteral("Test Company"));
    s.type("TxtNar1", QStringLiteral("1 Fort Road"));
    s.click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Company Updation Succesful")});
    // The name is upper-cased and the year written is the 2026 one the screen shows.
    EXPECT_EQ(rows(CnCompany(), QStringLiteral("SELECT Cm_Name, Cm_Address, Cm_Template, Cm_FinYear FROM Company_Mst WHERE Cm_Code = 'TESTCO'")),
              QStringList{QStringLiteral("TEST COMPANY|1 Fort Road|TESTCO|2026-04-01")});
    EXPECT_TRUE(s.list()->isVisible());  // Modify goes on with the next pick

    // Delete after Add: the code comes from the list only, so the template
    // "NEW" cannot be typed in and dropped.
    s.click("CmdAdd");
    s.click("CmdDelete");
    EXPECT_TRUE(s.box("TxtCode")->isReadOnly());
    s.type("TxtCode", QStringLiteral("NEW"));
    typeCompany(QString(), QStringLiteral("X"), QStringLiteral("Y"));
    prompt().messages.clear();
    // A Yes is queued so that a question would not hold the save; it stops at the empty code
    // first, and NEW survives.
    prompt().yesNoAnswers = {true};
    s.click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Enter the Company Code")});
    EXPECT_TRUE(databases().contains(QStringLiteral("NEW")));

    struct Case {
        const char* code;
        int level;
        bool answer;
        bool gone;
    } cases[] = {
        {"ACME", 99, true, false},   // below level 100 the Save does nothing
        {"ACME", 100, false, false}, // No keeps it
        {"TESTCO", 100, true, false},  // the open company
        {"ACME", 100, true, true},
    };
    // Each case starts Delete afresh, picks the code and saves with its queued answer; only the
    // last case loses both the database and its list row.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.level);
        prompt().messages.clear();
        prompt().yesNoAnswers = {k.answer};
        CurUserLevel = k.level;
        s.click("CmdDelete");
        s.pick(QString::fromLatin1(k.code));
        s.click("CmdSave");
        const bool exists = databases().contains(QString::fromLatin1(k.code));
        EXPECT_EQ(exists, !k.gone);
        EXPECT_EQ(listRows().join(u' ').contains(QString::fromLatin1(k.code) + u'|'), !k.gone);
    }
    // Any last message must be the delete question, so the delete that succeeds adds no message
    // after it.
    EXPECT_TRUE(prompt().messages.empty() || prompt().texts().last().startsWith(u"Delete the Company"));
}

// The "Exising Company" box names the company picked: typed over to another
// company's name, Save neither deletes nor changes the one picked (it
// deleted the picked company while the box named another).
TEST_F(CompanyScreensTest, TheCompanyBoxTypedOverAfterThePickRefusesTheSave)
{
    makeCompany(QStringLiteral("ACME"));
    auto& s = open<FrmNewCompany>();
    struct Case {
        const char* button;
        const char* refusal;
    } cases[] = {
        {"CmdDelete", "Select the Company to Delete"},
        {"CmdModify", "Select the Company to Modify"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.button);
        const QStringList before = listRows();
        s.click(k.button);
        s.pick(QStringLiteral("ACME"));
        // Only the line edit changes after the pick, so the box names TESTCO while ACME stays
        // picked.
        test::typeInto(combo()->lineEdit(), QStringLiteral("TESTCO"));
        prompt().messages.clear();
        // Two Yes answers are queued so a question would not stop the save; the refusal must come
        // before either is used.
        prompt().yesNoAnswers = {true, true};
        s.click("CmdSave");
        EXPECT_EQ(prompt().texts(), QStringList{QString::fromLatin1(k.refusal)}) << "refused before any question";
        EXPECT_TRUE(databases().contains(QStringLiteral("ACME")));
        EXPECT_TRUE(databases().contains(QStringLiteral("TESTCO")));
        EXPECT_EQ(listRows(), before);
    }
}

TEST_F(CompanyScreensTest, SplitsTheChosenCompany)
{
    makeCompany(QStringLiteral("ACME"));
    auto& s = open<FrmSplit>();
    combo()->setFocus();
    combo()->setEditText(QStringLiteral("ACME"));
    QTest::keyClick(combo(), Qt::Key_Return);  // leaving the box reads the company's year
    EXPECT_EQ(s.box("MedYear")->text(), u"01/04/2025");
    EXPECT_EQ(s.box("MedYearto")->text(), u"31/03/2026");
    // Once the year is read the focus moves on to the last day of the first company.
    EXPECT_EQ(s.focus(), s.box("MedUpTo"));
    s.type("MedUpTo", QStringLiteral("30092025"));
    s.enter("MedUpTo");
    // Enter on the last day fills the first day of the second company with the next day:
    // 30/09/2025 gives 01/10/2025.
    EXPECT_EQ(s.box("MedFrom")->text(), u"01/10/2025");
    s.enter("MedFrom");
    s.type("TxtCode", QStringLiteral("acme25"));
    // With its trailing space trimmed and upper-cased, the second code equals the first, so Save
    // refuses it; the first box already shows ACME25.
    s.type("TxtCode2", QStringLiteral("acme25 "));
    s.click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Enter Any Other  Second Company Code")});
    EXPECT_EQ(s.box("TxtCode")->text(), u"ACME25");

    prompt().messages.clear();
    s.type("TxtCode2", QStringLiteral("acme26"));
    s.click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Success")});
    EXPECT_FALSE(s.get<QProgressBar>("pB1")->isVisible());
    // ACME25 takes the year up to the split day and ACME26 the rest, each with its own first day
    // as the third part.
    EXPECT_EQ(yearOf(QStringLiteral("ACME25")), QStringLiteral("01/04/2025-30/09/2025-01/04/2025"));
    EXPECT_EQ(yearOf(QStringLiteral("ACME26")), QStringLiteral("01/10/2025-31/03/2026-01/10/2025"));
}

// Any pair of dates but a last day strictly inside the year and the day
// after it would leave postings in both companies or in neither.
TEST_F(CompanyScreensTest, SplitRefusesDatesThatLoseOrDoublePostings)
{
    makeCompany(QStringLiteral("ACME"));
    makeCompany(QStringLiteral("NOYEAR"));
    {
        Connection c(QStringLiteral("noyear"));
        c.open(settings, QStringLiteral("NOYEAR"));
        c.exec(QStringLiteral("DROP TABLE Acc_Setup"));  // its year cannot be read
    }
    test::companyLeftBroken("NOYEAR has no account setup, so that its year cannot be read");
    auto& s = open<FrmSplit>();
    // Return in the company box reads the chosen company's year into the year boxes.
    auto choose = [&](const QString& company) {
        combo()->setFocus();
        combo()->setEditText(company);
        QTest::keyClick(combo(), Qt::Key_Return);
    };
    choose(QStringLiteral("ACME"));
    // Both codes are valid and distinct, so only the dates decide each case.
    s.type("TxtCode", QStringLiteral("ACME25"));
    s.type("TxtCode2", QStringLiteral("ACME26"));
    struct Case {
        const char* upTo;
        const char* from;
        const char* focus;
    } cases[] = {
        {"31072025", "15072025", "MedFrom"},  // 15-31/07 in both
        {"31072025", "10082025", "MedFrom"},  // 01-09/08 in neither
        {"01042025", "02042025", "MedUpTo"},  // the year's first day
        {"31032026", "01042026", "MedUpTo"},  // the year's last day
        {"30042026", "01052026", "MedUpTo"},  // after the year
        {"31032025", "01042025", "MedUpTo"},  // before it
    };
    // Each pair gets the same message; the focus goes to MedFrom when the last day lies inside the
    // year but the next date is not the day after it, and to MedUpTo when the last day is the
    // year's first or last day or lies outside the year.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.upTo);
        prompt().messages.clear();
        s.type("MedUpTo", QString::fromLatin1(k.upTo));
        s.type("MedFrom", QString::fromLatin1(k.from));
        s.click("CmdSave");
        EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Invalid Fin. Year")});
        EXPECT_EQ(s.focus()->objectName(), QString::fromLatin1(k.focus));
    }

    // A company whose year cannot be read does not take the one shown before.
    choose(QStringLiteral("NOYEAR"));
    // The year box is emptied rather than keeping ACME's 2025 year, so the dates that would split
    // ACME are refused and neither company is made.
    EXPECT_EQ(s.box("MedYear")->text().remove(u'/').trimmed(), QString());
    prompt().messages.clear();
    s.type("MedUpTo", QStringLiteral("30092025"));
    s.type("MedFrom", QStringLiteral("01102025"));
    s.click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Invalid Fin. Year")});
    EXPECT_FALSE(databases().contains(QStringLiteral("ACME25")));
    EXPECT_FALSE(databases().contains(QStringLiteral("ACME26")));
}

TEST_F(CompanyScreensTest, MergesTheSelectedCompanies)
{
    makeCompany(QStringLiteral("NORTH"));
    makeCompany(QStringLiteral("SOUTH"));
    {
        Connection c(QStringLiteral("south"));
        c.open(settings, QStringLiteral("SOUTH"));
        post(c, 7, QDate(2025, 5, 1), QStringLiteral("13700001"), QStringLiteral("31100001"), 100);
    }
    auto& s = open<FrmMerge>();
    auto* list = s.get<QListWidget>("LstCmp");
    // Selects a code in the list without clearing any earlier selection.
    auto select = [&](const QString& code) { list->findItems(code, Qt::MatchExactly).first()->setSelected(true); };
    select(QStringLiteral("SOUTH"));
    combo()->setEditText(QStringLiteral("NORTH"));
    s.type("TxtCode", QStringLiteral("both"));
    s.click("CmdSave");
    // One selected company is refused; TxtName already lists the selected codes, each followed by
    // "#".
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Select More than One Company")});
    EXPECT_EQ(s.box("TxtName")->text(), u"SOUTH#");

    prompt().messages.clear();
    select(QStringLiteral("NORTH"));
    s.click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Success")});
    EXPECT_EQ(s.box("TxtName")->text(), u"NORTH#SOUTH#");  // in list order
    // The merged company takes the screen's 2026-27 year, not the sources' 2025 one.
    EXPECT_EQ(yearOf(QStringLiteral("BOTH")), QStringLiteral("01/04/2026-31/03/2027-01/04/2026"));
    Connection m(QStringLiteral("merged"));
    m.open(settings, QStringLiteral("BOTH"));
    // SOUTH's posting, reference 7, appears in BOTH as reference 1 with its amount 100.
    EXPECT_EQ(rows(m, QStringLiteral("SELECT Trn_RefNo, Trn_Amt FROM Trn_Mst")), QStringList{QStringLiteral("1|100")});
}

// A company lacking a ledger every new company has (one of an earlier
// release, or made by hand) is the source of a company made from it, a
// split and a merge: each company made is given the ledger as a new company
// gets it, and each window's last message says so, as the restore's does.
TEST_F(CompanyScreensTest, ACompanyMadeFromOneLackingAFixedLedgerIsGivenItAndTheWindowSaysSo)
{
    makeCompany(QStringLiteral("ACME"));
    makeCompany(QStringLiteral("NORTH"));
    {
        Connection c(QStringLiteral("acme"));
        c.open(settings, QStringLiteral("ACME"));
        // The sub rows go before the master row, leaving ACME with no trace of ledger 51100001.
        c.exec(QStringLiteral("DELETE FROM Ac_Sub WHERE As_Code = '51100001'"));
        c.exec(QStringLiteral("DELETE FROM Ac_Mst WHERE Ac_Code = '51100001'"));
    }
    // The text each window must append to its success message, naming the ledger by code and name.
    const QString given =
        QStringLiteral(".\nThe backup lacked the ledger 51100001 PURCHASE  A/C: the company was given it as a new company gets it.");
    const struct {
        const char* what;
        std::function<void()> run;
        const char* done;
        // The companies each case must have made, checked for the ledger afterwards.
        QStringList made;
    } cases[] = {
        {"a company made from it",
         [&] {
             open<FrmNewCompany>();
             combo()->setEditText(QStringLiteral("ACME"));
             typeCompany(QStringLiteral("fromacme"), QStringLiteral("From Acme"), QStringLiteral("Fort"));
             ui->click("CmdSave");
         },
         "Company Creation Succesful", {QStringLiteral("FROMACME")}},
        {"a split",
         [&] {
             auto& s = open<FrmSplit>();
             combo()->setFocus();
             combo()->setEditText(QStringLiteral("ACME"));
             QTest::keyClick(combo(), Qt::Key_Return);
             s.type("MedUpTo", QStringLiteral("30092025"));
             s.enter("MedUpTo");
             s.type("TxtCode", QStringLiteral("acme25"));
             s.type("TxtCode2", QStringLiteral("acme26"));
             s.click("CmdSave");
         },
         "Success", {QStringLiteral("ACME25"), QStringLiteral("ACME26")}},
        {"a merge with it the ledger source",
         [&] {
             auto& s = open<FrmMerge>();
             auto* list = s.get<QListWidget>("LstCmp");
             for (const QString& code : {QStringLiteral("ACME"), QStringLiteral("NORTH")})
                 list->findItems(code, Qt::MatchExactly).first()->setSelected(true);
             combo()->setEditText(QStringLiteral("ACME"));
             s.type("TxtCode", QStringLiteral("both"));
             s.click("CmdSave");
         },
         "Success", {QStringLiteral("BOTH")}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        prompt().messages.clear();
        k.run();
        // Exactly one message per case: the window's own success text followed by the ledger note.
        EXPECT_EQ(prompt().texts(), QStringList{QLatin1String(k.done) + given});
        for (const QString& code : k.made) {
            Connection c(QStringLiteral("made"));
            c.open(settings, code);
            // Each company made holds 51100001 named "PURCHASE  A/C" with a branch 1 sub row.
            EXPECT_EQ(rows(c, QStringLiteral("SELECT a.Ac_Name, s.As_Branch FROM Ac_Mst a JOIN Ac_Sub s ON s.As_Code = "
                                             "a.Ac_Code WHERE a.Ac_Code = '51100001'")),
                      QStringList{QStringLiteral("PURCHASE  A/C|1")})
                << code.toStdString();
        }
        // Closed before the next case opens its own screen.
        closeScreen();
    }
}
