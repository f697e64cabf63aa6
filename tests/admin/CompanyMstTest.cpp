// Companies created from a template with their list row, list rows
// modified, companies dropped, backups loaded as new companies and trimmed.

#include "AdminTestFixture.h"
#include "CompanyLeftBroken.h"
#include "CompanyMst.h"
#include "DbAdmin.h"
#include "DbBackup.h"
#include "User.h"

#include <QDir>

using namespace kovra;

namespace {

// Builds on the admin fixture, whose databases(), listRows() and prompt() snapshots let each test
// compare the server and the company list before and after a call.
class CompanyMstTest : public test::CompanyAdminTest {
protected:
    // Returns a record filled as the company window would leave it for an Add: the given code and
    // template, a fixed name and address, shown in the list, and the year 1 April 2026 to 31 March
    // 2027 that the creation tests expect back in the list row and the company's setup.
    CompanyMst typed(const QString& code, const QString& templ)
    {
        CompanyMst m;
        m.CmCode = code;
        m.CmName = QStringLiteral("Acme Traders");
        m.CmAddress = QStringLiteral("12 MG Road");
        m.CmTemplate = templ;
        m.CmDisplay = QStringLiteral("Y");
        m.CmFindateFrom = QDate(2026, 4, 1);
        m.CmFinDateTo = QDate(2027, 3, 31);
        return m;
    }
};

}  // namespace

TEST_F(CompanyMstTest, RefusalsCreateNothing)
{
    // A list row named LISTED with no database behind it, so the lower-case code "listed" collides
    // with the list only, while "testco" collides with a database only.
    CnCompany().exec(QStringLiteral("INSERT INTO Company_Mst (Cm_Code, Cm_Name, Cm_Display) VALUES ('LISTED', 'LISTED', 'N')"));
    struct Case {
        const char* code;
        const char* templ;
        const char* message;
    } cases[] = {
        {"listed", "NEW", "Company Name Already Exists"},                    // a list row without a database
        {"testco", "NEW", "A Database With the Same Company Code Exists"},  // a database without a list row
        {"new", "TESTCO", "A Database With the Same Company Code Exists"},  // would have replaced the template
        {"ACME", "NOSUCH", "Template Database Doesnot Exist"},
        {"AC ME", "NEW", "A company code has letters, digits, \"-\" and \"_\" only"},
    };
    // Snapshots taken once: every refusal below must leave both exactly as they are, checked after
    // the loop.
    const QStringList dbs = databases();
    const QStringList list = listRows();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        // Cleared per case so each case expects exactly one message, its own.
        prompt().messages.clear();
        std::vector<int> steps;
        CompanyMst m = typed(QString::fromLatin1(k.code), QString::fromLatin1(k.templ));
        // True asks for creation; the lambda records every progress value passed, and a refusal
        // must come before the first one, so the vector stays empty.
        EXPECT_FALSE(m.SaveCompany_Mst(true, [&](int p) { steps.push_back(p); }));
        EXPECT_EQ(prompt().texts(), QStringList{QString::fromLatin1(k.message)});
        EXPECT_TRUE(steps.empty());
    }
    EXPECT_EQ(databases(), dbs);
    EXPECT_EQ(listRows(), list);
}

TEST_F(CompanyMstTest, CreatesTheCompanyThenItsRow)
{
    {
        // The block ends the tmpl connection on NEW before any creation starts, after giving NEW
        // the letterhead TEMPLATE COMPANY.
        Connection t(QStringLiteral("tmpl"));
        t.open(settings, QStringLiteral("NEW"));
        fillBooks(t, QStringLiteral("TEMPLATE COMPANY"));
    }
    // TESTCO's own letterhead, which the second case expects to survive when TESTCO is the
    // template.
    fillBooks(Cn(), QStringLiteral("TESTCO LETTERHEAD"));
    struct Case {
        const char* code;
        const char* templ;
        const char* letterhead;
        bool rowAppearsMeanwhile;  // the list sync of another workstation adds the row during the copy
    } cases[] = {
        {"acme", "NEW", "Acme Traders|12 MG Road", false},
        {"acme2", "testco", "TESTCO LETTERHEAD|OLD ROAD", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        // The code as the list and databases hold it: "acme" is looked up as ACME below.
        const QString code = QString::fromLatin1(k.code).toUpper();
        std::vector<int> steps;
        CompanyMst m = typed(QString::fromLatin1(k.code), QString::fromLatin1(k.templ));
        ASSERT_TRUE(m.SaveCompany_Mst(true, [&](int p) {
            steps.push_back(p);
            // At the step reported as 70 the row is written as another workstation's list sync
            // would; the save must still succeed, and the check below expects the typed name and
            // address, not the code written here.
            if (p == 70 && k.rowAppearsMeanwhile)
                CnCompany().exec(QStringLiteral("INSERT INTO Company_Mst (Cm_Code, Cm_Name, Cm_Address, Cm_Template, Cm_Display) "
                                                "VALUES (?, ?, ?, '', 'Y')"),
                                 {code, code, code});
        })) << prompt().lastText().toStdString();
        // Creation reports 10, 70 and 100 in that order and shows no message on success.
        EXPECT_EQ(steps, (std::vector<int>{10, 70, 100}));
        EXPECT_TRUE(prompt().messages.empty());

        // The name is stored upper-cased, the address as typed, the template as typed (lower-case
        // "testco" in the second case), and the year as ISO dates.
        EXPECT_EQ(rows(CnCompany(), QStringLiteral("SELECT Cm_Name, Cm_Address, Cm_Template, Cm_Display, Cm_FinYear, Cm_FinYearTo "
                                                   "FROM Company_Mst WHERE Cm_Code = ?"),
                       {code}),
                  QStringList{QStringLiteral("ACME TRADERS|12 MG Road|%1|Y|2026-04-01|2027-03-31").arg(QString::fromLatin1(k.templ))});
        Connection c(QStringLiteral("check"));
        c.open(settings, code);
        // The copy is emptied: no postings, and no account left with an opening debit or a current
        // balance.
        EXPECT_EQ(count(c, QStringLiteral("Trn_Mst")), 0);
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Ac_Sub WHERE As_OpBalDr <> 0 OR As_CurBal <> 0")).toInt(), 0);
        // The company's own setup takes the typed year, 01/04/2026 to 31/03/2027, with the first
        // date again as the third part.
        EXPECT_EQ(yearOf(code), QStringLiteral("01/04/2026-31/03/2027-01/04/2026"));
        // Branch 1's address takes the typed name and address when made from NEW, but keeps the
        // template company's letterhead when made from TESTCO.
        EXPECT_EQ(rows(c, QStringLiteral("SELECT Add_Name, Add_Add1 FROM Address_Mst WHERE Add_Branch = 1")),
                  QStringList{QString::fromLatin1(k.letterhead)});
    }
}

// Two workstations creating one code: the other one's company is made while
// this one copies its template, after this one's checks passed. This one is
// refused in the words of those checks, and the other's company and list are
// left as they were.
TEST_F(CompanyMstTest, ACompanyMadeElsewhereWhileTheTemplateIsCopiedIsRefusedInWords)
{
    const QString code = QStringLiteral("ACME");
    std::vector<int> steps;
    CompanyMst m = typed(code, QStringLiteral("NEW"));
    EXPECT_FALSE(m.SaveCompany_Mst(true, [&](int p) {
        steps.push_back(p);
        if (p == 70)
            makeCompany(code);
    }));
    // The save stops after step 70 and never reports 100.
    EXPECT_EQ(steps, (std::vector<int>{10, 70}));
    EXPECT_EQ(prompt().texts(), QStringList{QLatin1String(CompanyCodeTakenText)});
    EXPECT_TRUE(listRows().isEmpty());
    // ACME keeps the 2025 year makeCompany gave it, not the typed 2026 one, so the refused save
    // wrote nothing into it.
    EXPECT_EQ(yearOf(code).left(10), QStringLiteral("01/04/2025")) << "the other workstation's company as it made it";
}

TEST_F(CompanyMstTest, ACreationFailingAfterTheCopyLeavesNothing)
{
    test::companyLeftBroken("the template lacks a table, so the copy fails");
    // A template that copies but cannot be emptied.
    makeCompany(QStringLiteral("BROKEN"));
    {
        Connection b(QStringLiteral("broken"));
        b.open(settings, QStringLiteral("BROKEN"));
        // BROKEN is a full company with Jrnl_Sub dropped, so the copy has a table missing when it
        // is emptied.
        b.exec(QStringLiteral("DROP TABLE Jrnl_Sub"));
    }
    // Snapshot before the copy; matching it afterwards shows the half-made ACME database is gone
    // again.
    const QStringList dbs = databases();
    std::vector<int> steps;
    CompanyMst m = typed(QStringLiteral("ACME"), QStringLiteral("BROKEN"));
    EXPECT_FALSE(m.SaveCompany_Mst(true, [&](int p) { steps.push_back(p); }));
    // The failure falls between steps 70 and 100, with exactly one message.
    EXPECT_EQ(steps, (std::vector<int>{10, 70}));
    ASSERT_EQ(prompt().messages.size(), 1u);
    EXPECT_TRUE(prompt().lastText().startsWith(QStringLiteral("Company Creation Failed"))) << prompt().lastText().toStdString();
    EXPECT_EQ(databases(), dbs);
    EXPECT_TRUE(listRows().isEmpty());
}

TEST_F(CompanyMstTest, ModifyRewritesTheRowOnly)
{
    CnCompany().exec(QStringLiteral("INSERT INTO Company_Mst (Cm_Code, Cm_Name, Cm_Address, Cm_Template, Cm_Display) "
                                    "VALUES ('TESTCO', 'TESTCO', 'TESTCO', '', 'Y')"));
    CompanyMst m;
    m.CmCode = QStringLiteral("TESTCO");
    // Loads the row for CmCode into the record; the name read back shows the fields are filled
    // from Company_Mst.
    ASSERT_TRUE(m.GetCompany_Mst());
    EXPECT_EQ(m.CmName, QStringLiteral("TESTCO"));
    m.CmName = QStringLiteral("Test Company");
    m.CmAddress = QStringLiteral("1 Fort Road");
    // A company code in the template field is kept as typed in the list row.
    m.CmTemplate = QStringLiteral("TESTCO");  // the template box shows the company's name after a pick
    m.CmDisplay = QStringLiteral("N");
    m.CmFindateFrom = QDate(2025, 4, 1);
    m.CmFinDateTo = QDate(2026, 3, 31);
    const QStringList dbs = databases();
    // False asks for a modify: only Company_Mst is rewritten, the name upper-cased, and the
    // database set stays as it was.
    ASSERT_TRUE(m.SaveCompany_Mst(false));
    EXPECT_EQ(listRows(), QStringList{QStringLiteral("TESTCO|TEST COMPANY|1 Fort Road|TESTCO|N")});
    EXPECT_EQ(databases(), dbs);

    // A row that went meanwhile is not reported as updated.
    m.CmCode = QStringLiteral("GONE");
    // The row count for a modify is checked: a code with no row fails with the updation message
    // and adds no row.
    EXPECT_FALSE(m.SaveCompany_Mst(false));
    EXPECT_TRUE(prompt().lastText().startsWith(QStringLiteral("Company Updation Failed"))) << prompt().lastText().toStdString();
    EXPECT_EQ(listRows().size(), 1);
}

// The company window stores a year into the list and the company's own
// setup: one that ends before it starts, or runs past the account setup's
// longest, is refused on Add and Modify alike, nothing written.
TEST_F(CompanyMstTest, AYearTheAccountSetupRefusesIsRefusedAtCreationAndModify)
{
    // TESTCO's row holds the 2025-26 year, so a modify that wrote anything would show in the year
    // snapshot.
    CnCompany().exec(QStringLiteral("INSERT INTO Company_Mst (Cm_Code, Cm_Name, Cm_Address, Cm_Template, Cm_Display, "
                                    "Cm_FinYear, Cm_FinYearTo) VALUES ('TESTCO', 'TESTCO', 'TESTCO', '', 'Y', "
                                    "'2025-04-01', '2026-03-31')"));
    const QString years = QStringLiteral("SELECT Cm_Code, Cm_FinYear, Cm_FinYearTo FROM Company_Mst ORDER BY Cm_Code");
    const QStringList dbs = databases();
    const QStringList before = rows(CnCompany(), years);
    // To before From, To equal to From, and 1 April 2026 to 1 October 2027, one day past the 18
    // months that 1 April 2026 to 30 September 2027 would span.
    const struct {
        QDate from, to;
    } bad[] = {{QDate(2026, 4, 1), QDate(2025, 3, 31)}, {QDate(2026, 4, 1), QDate(2026, 4, 1)},
               {QDate(2026, 4, 1), QDate(2027, 10, 1)}};
    for (const auto& y : bad) {
        // Each bad year is tried as an Add of ACME and a modify of TESTCO, with the same single
        // message both ways.
        for (const bool addNew : {true, false}) {
            SCOPED_TRACE(y.to.toString(Qt::ISODate).toStdString() + (addNew ? " add" : " modify"));
            prompt().messages.clear();
            CompanyMst m = typed(addNew ? QStringLiteral("ACME") : QStringLiteral("TESTCO"), QStringLiteral("NEW"));
            m.CmFindateFrom = y.from;
            m.CmFinDateTo = y.to;
            EXPECT_FALSE(m.SaveCompany_Mst(addNew));
            EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral(
                                            "The Financial Year To must be after the Financial Year From, in a year "
                                            "at most 18 months long")});
        }
    }
    // Neither the list's years nor the set of databases changed in any of the six attempts.
    EXPECT_EQ(rows(CnCompany(), years), before);
    EXPECT_EQ(databases(), dbs);
}

TEST_F(CompanyMstTest, DeleteDropsOnlyACompanyNobodyUses)
{
    makeCompany(QStringLiteral("ACME"));
    CnCompany().exec(QStringLiteral("INSERT INTO Company_Mst (Cm_Code, Cm_Name, Cm_Display) VALUES "
                                    "('ACME', 'ACME TRADERS', 'Y'), ('TESTCO', 'TESTCO', 'Y')"));
    // With tracking on, the one successful delete must write an Activity_Trn row and the refusals
    // before it none.
    CurrentUser().TrackUserActions = true;

    struct Case {
        const char* code;
        bool holdConnection;
        const char* messageStart;
    } cases[] = {
        {"testco", false, "The Company TESTCO is open"},
        {"ACME", true, "The Database ACME is in use by other connections"},
        {"NOSUCH", false, "The Company NOSUCH is not in the company list"},
        {"new", false, "The Database NEW is the template every new company is made from, not a company"},
        {"Company", false, "The Database Company is the company list, not a company"},
        {"../ACME", false, "A company code has letters"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        prompt().messages.clear();
        std::unique_ptr<Connection> other;
        // A second connection on ACME that has run a query keeps the database in use; the pointer
        // is released at the end of the iteration, so the final delete below sees no other
        // connection.
        if (k.holdConnection) {
            other = std::make_unique<Connection>(QStringLiteral("other"));
            other->open(settings, QStringLiteral("ACME"));
            other->scalar(QStringLiteral("SELECT COUNT(*) FROM Ac_Mst"));
        }
        // Every refusal gives exactly one message, checked by its opening words.
        EXPECT_FALSE(DeleteCompany(QString::fromLatin1(k.code), QStringLiteral("NAME")));
        ASSERT_EQ(prompt().messages.size(), 1u);
        EXPECT_TRUE(prompt().lastText().startsWith(QString::fromLatin1(k.messageStart))) << prompt().lastText().toStdString();
    }
    EXPECT_TRUE(databases().contains(QStringLiteral("ACME")));
    EXPECT_TRUE(databases().contains(QStringLiteral("NEW")));
    // No refused delete was recorded as an activity.
    EXPECT_EQ(count(Cn(), QStringLiteral("Activity_Trn")), 0);

    prompt().messages.clear();
    // The list row's name is passed in and comes back in the activity row as the post-state,
    // beside the action and the code.
    ASSERT_TRUE(DeleteCompany(QStringLiteral("ACME"), QStringLiteral("ACME TRADERS"))) << prompt().lastText().toStdString();
    EXPECT_TRUE(prompt().messages.empty());
    EXPECT_FALSE(databases().contains(QStringLiteral("ACME")));
    EXPECT_FALSE(listRows().join(u' ').contains(QStringLiteral("ACME")));
    EXPECT_EQ(rows(Cn(), QStringLiteral("SELECT Am_Action, Am_PreState, Am_PostState FROM Activity_Trn")),
              QStringList{QStringLiteral("Delete Company|ACME|ACME TRADERS")});
    // CurrentUser outlives this test, so tracking is switched off again.
    CurrentUser().TrackUserActions = false;
}

TEST_F(CompanyMstTest, BackupLoadedAsANewCompanyNeverReplacesOne)
{
    makeCompany(QStringLiteral("ACME"));
    fillBooks(Cn(), QStringLiteral("TESTCO LETTERHEAD"));
    // The backup is of TESTCO with its letterhead and its one posting, which the retained copy
    // must still hold.
    const QString file = QDir(backupDir()).filePath(QStringLiteral("testco.Bak"));
    backup::backupDatabase(settings, QStringLiteral("TESTCO"), file);

    CompanyMst m;
    m.CmFindateFrom = QDate(2026, 4, 1);
    m.CmFinDateTo = QDate(2027, 3, 31);
    // An existing database is refused in words and left as it was.
    EXPECT_FALSE(m.CreateCompanyDB(file, QStringLiteral("acme"), true));
    EXPECT_EQ(prompt().lastText(), QLatin1String(CompanyCodeTakenText));
    {
        Connection c(QStringLiteral("acme"));
        c.open(settings, QStringLiteral("ACME"));
        EXPECT_EQ(count(c, QStringLiteral("Trn_Mst")), 0);
        // ACME keeps its 2025 year and has no postings, so nothing of TESTCO reached it.
        EXPECT_EQ(yearOf(QStringLiteral("ACME")).left(10), QStringLiteral("01/04/2025"));
    }
    struct Case {
        const char* code;
        bool retain;
        qint64 postings;
        const char* year;
    } cases[] = {
        {"KEPT", true, 1, ""},  // the copy as it was backed up
        {"EMPTIED", false, 0, "01/04/2026-31/03/2027-01/04/2026"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        // False empties the restored copy and gives it the record's year, 01/04/2026 to
        // 31/03/2027.
        ASSERT_TRUE(m.CreateCompanyDB(file, QString::fromLatin1(k.code), k.retain)) << prompt().lastText().toStdString();
        Connection c(QStringLiteral("copy"));
        c.open(settings, QString::fromLatin1(k.code));
        EXPECT_EQ(count(c, QStringLiteral("Trn_Mst")), k.postings);
        // An empty year string skips the year check for the retained copy.
        if (*k.year)
            EXPECT_EQ(yearOf(QString::fromLatin1(k.code)), QString::fromLatin1(k.year));
    }
    prompt().messages.clear();
    // A blank file name and a blank code are each refused with their own message, in call order.
    EXPECT_FALSE(m.CreateCompanyDB(QStringLiteral(" "), QStringLiteral("X"), true));
    EXPECT_FALSE(m.CreateCompanyDB(file, QStringLiteral(" "), true));
    EXPECT_EQ(prompt().texts(), (QStringList{QStringLiteral("Backup File Name Error"), QStringLiteral("Database Name Error")}));
}

TEST_F(CompanyMstTest, RemoveTransTrimsByDate)
{
    makeCompany(QStringLiteral("ACME"));
    {
        Connection c(QStringLiteral("acme"));
        c.open(settings, QStringLiteral("ACME"));
        // Three postings dated 10 April 2025, 10 October 2025 and 10 March 2026, with reference
        // numbers 1 to 3.
        post(c, 1, QDate(2025, 4, 10), QStringLiteral("13700001"), QStringLiteral("31100001"), 100);
        post(c, 2, QDate(2025, 10, 10), QStringLiteral("13700001"), QStringLiteral("31100001"), 200);
        post(c, 3, QDate(2026, 3, 10), QStringLiteral("13700001"), QStringLiteral("31100001"), 300);
    }
    CompanyMst m;
    m.CmFindateFrom = QDate(2025, 10, 1);
    m.CmFinDateTo = QDate(2026, 3, 31);
    // Only an end bound of 1 January 2026 is given: posting 3 of 10 March 2026 goes from both
    // tables, 1 and 2 stay.
    m.RemoveTrans(QStringLiteral("ACME"), {}, QDate(2026, 1, 1));  // after the end date
    Connection c(QStringLiteral("acme"));
    c.open(settings, QStringLiteral("ACME"));
    EXPECT_EQ(rows(c, QStringLiteral("SELECT Trn_RefNo FROM Trn_Mst ORDER BY 1")), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(rows(c, QStringLiteral("SELECT Trs_RefNo FROM Trn_Sub ORDER BY 1")), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // Only a start bound of 1 October 2025 is given: posting 1 of 10 April goes, and this call
    // also writes the record's year, 01/10/2025 to 31/03/2026, into ACME's setup.
    m.RemoveTrans(QStringLiteral("ACME"), QDate(2025, 10, 1), {});  // before the start date, with the year
    EXPECT_EQ(rows(c, QStringLiteral("SELECT Trn_RefNo FROM Trn_Mst")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(rows(c, QStringLiteral("SELECT Trs_RefNo FROM Trn_Sub")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(yearOf(QStringLiteral("ACME")), QStringLiteral("01/10/2025-31/03/2026-01/10/2025"));
}
