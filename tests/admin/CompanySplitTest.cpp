// A company split at a date into two copies, each finished at its first login.

#include "AdminTestFixture.h"
#include "CompanyList.h"
#include "CompanySplit.h"
#include "SplitFinishing.h"

#include <QDir>

using namespace kovra;

namespace {

class CompanySplitTest : public test::CompanyAdminTest {
protected:
    void SetUp() override
    {
        CompanyAdminTest::SetUp();
        if (IsSkipped())
            return;
        makeCompany(QStringLiteral("ACME"));
        Connection c(QStringLiteral("acme"));
        c.open(settings, QStringLiteral("ACME"));
        ledger(c, QStringLiteral("13200001"), QStringLiteral("PARTY"));
        c.exec(QStringLiteral("INSERT INTO Ac_Sub (As_Code, As_Branch, As_OpBalDr, As_OpBalCr) VALUES ('13200001', 1, 1000, 0)"));
        post(c, 1, QDate(2025, 4, 10), QStringLiteral("13200001"), QStringLiteral("31100001"), 500);
        post(c, 2, QDate(2025, 9, 30), QStringLiteral("13200001"), QStringLiteral("31100001"), 700);
        post(c, 3, QDate(2025, 10, 1), QStringLiteral("13700001"), QStringLiteral("13200001"), 300);
        post(c, 4, QDate(2026, 3, 31), QStringLiteral("13200001"), QStringLiteral("31100001"), 100);
        c.exec(QStringLiteral("INSERT INTO Address_Mst (Add_Branch, Add_Name, Add_Ph2) VALUES (999999, 'RESERVED', 'KEEP')"));
        SyncCompanyList();
    }

    SplitRequest request(const QString& first = QStringLiteral("acme25"), const QString& second = QStringLiteral("acme26"))
    {
        return {QStringLiteral("ACME"), QDate(2025, 4, 1), QDate(2026, 3, 31), QDate(2025, 9, 30), QDate(2025, 10, 1),
                first, second};
    }
};

}  // namespace

TEST(CompanySplitProposal, TheDayAfterOnlyInsideTheYear)
{
    const QDate from(2025, 4, 1), to(2026, 3, 31);
    struct Case {
        QDate upTo, expected;
    } cases[] = {
        {QDate(2025, 9, 30), QDate(2025, 10, 1)},
        {QDate(2025, 4, 2), QDate(2025, 4, 3)},
        {QDate(2026, 3, 30), QDate(2026, 3, 31)},
        {from, QDate()},  // the bounds themselves propose nothing
        {to, QDate()},
        {QDate(2027, 1, 1), QDate()},
        {QDate(), QDate()},
    };
    for (const Case& k : cases)
        EXPECT_EQ(proposeDateFrom(from, to, k.upTo), k.expected) << k.upTo.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(proposeDateFrom(QDate(), to, QDate(2025, 9, 30)), QDate());
}

TEST_F(CompanySplitTest, TwoMarkedCopiesThatFinishAtTheirFirstLogin)
{
    QDate from, to;
    ASSERT_TRUE(readFinancialYear(QStringLiteral("acme"), from, to));
    EXPECT_EQ(from, QDate(2025, 4, 1));
    EXPECT_EQ(to, QDate(2026, 3, 31));

    std::vector<int> steps;
    ASSERT_TRUE(SplitCompany(request(), [&](int p) { steps.push_back(p); })) << prompt().lastText().toStdString();
    EXPECT_EQ(steps, (std::vector<int>{10, 50}));
    EXPECT_TRUE(prompt().messages.empty());
    EXPECT_TRUE(QFileInfo::exists(QDir(backupDir()).filePath(QStringLiteral("ACME10-30-00.Bak"))));

    struct Case {
        const char* code;
        const char* year;
        const char* mark;
        SplitFinish finish;
        QStringList postings;
        QStringList partyOpening;  // debit|credit after the finishing
    } cases[] = {
        {"ACME25", "01/04/2025-30/09/2025-01/04/2025", "MAX", SplitFinish::Max, {"1", "2"}, {"1000|0"}},
        // 1000 + 500 + 700 carried into the opening of the later year
        {"ACME26", "01/10/2025-31/03/2026-01/10/2025", "MIN", SplitFinish::Min, {"3", "4"}, {"2200|0"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        const QString code = QString::fromLatin1(k.code);
        EXPECT_EQ(yearOf(code), QString::fromLatin1(k.year));
        Connection c(QStringLiteral("copy"));
        c.open(settings, code);
        EXPECT_EQ(rows(c, QStringLiteral("SELECT Add_Branch, Add_Ph2 FROM Address_Mst ORDER BY Add_Branch")),
                  (QStringList{QStringLiteral("1|") + QString::fromLatin1(k.mark), QStringLiteral("999999|KEEP")}));
        EXPECT_EQ(count(c, QStringLiteral("Trn_Mst")), 4);  // all kept until the first login
        // The finishing reads the mark of the first row that is not branch 999.
        c.exec(QStringLiteral("DELETE FROM Address_Mst WHERE Add_Branch = 999999"));

        EXPECT_EQ(finishCompanySplit(c), k.finish);
        EXPECT_EQ(rows(c, QStringLiteral("SELECT Trn_RefNo FROM Trn_Mst ORDER BY 1")), k.postings);
        EXPECT_EQ(rows(c, QStringLiteral("SELECT Trs_RefNo FROM Trn_Sub ORDER BY 1")), k.postings);
        EXPECT_EQ(rows(c, QStringLiteral("SELECT As_OpBalDr, As_OpBalCr FROM Ac_Sub WHERE As_Code = '13200001'")), k.partyOpening);
        EXPECT_EQ(finishCompanySplit(c), SplitFinish::NotMarked);
    }
    Connection src(QStringLiteral("src"));
    src.open(settings, QStringLiteral("ACME"));
    EXPECT_EQ(count(src, QStringLiteral("Trn_Mst")), 4);
    EXPECT_EQ(yearOf(QStringLiteral("ACME")).left(21), QStringLiteral("01/04/2025-31/03/2026"));
}

TEST_F(CompanySplitTest, AnExistingCodeIsRefusedBeforeAnythingIsCopied)
{
    for (const auto& [first, second] : {std::pair{"TESTCO", "ACME26"}, std::pair{"ACME25", "testco"}, std::pair{"ACME25", "NEW"}}) {
        SCOPED_TRACE(first);
        prompt().messages.clear();
        const QStringList dbs = databases();
        EXPECT_FALSE(SplitCompany(request(QString::fromLatin1(first), QString::fromLatin1(second))));
        EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("First Company Name Already Exists")});
        EXPECT_EQ(databases(), dbs);
    }
    EXPECT_FALSE(QDir(backupDir()).exists() && !QDir(backupDir()).isEmpty());
}

// The company box takes any text: only a company of the list is split,
// never the template every company is made from nor a database the list
// does not name.
TEST_F(CompanySplitTest, OnlyACompanyOfTheListIsSplit)
{
    makeCompany(QStringLiteral("HANDMADE"));  // not listed: no list sync since
    struct Case {
        const char* company;
        const char* message;
    } cases[] = {
        {"NEW", "The Database NEW is the template every new company is made from, not a company"},
        {"handmade", "The Company HANDMADE is not in the company list"},
        {"Company", "The Database Company is the company list, not a company"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.company);
        prompt().messages.clear();
        const QStringList dbs = databases();
        SplitRequest r = request();
        r.company = QString::fromLatin1(k.company);
        EXPECT_FALSE(SplitCompany(r));
        EXPECT_EQ(prompt().texts(), QStringList{QString::fromLatin1(k.message)});
        EXPECT_EQ(databases(), dbs);
    }
    EXPECT_FALSE(QDir(backupDir()).exists() && !QDir(backupDir()).isEmpty());
}

TEST_F(CompanySplitTest, AFailedSecondCopyLeavesNeither)
{
    // Another workstation creates the second code while the first copy is made.
    ASSERT_FALSE(SplitCompany(request(), [&](int p) {
        if (p == 50)
            makeCompany(QStringLiteral("ACME26"));
    }));
    ASSERT_EQ(prompt().messages.size(), 1u);
    EXPECT_TRUE(prompt().lastText().startsWith(QStringLiteral("Company Creation Failed"))) << prompt().lastText().toStdString();
    EXPECT_FALSE(databases().contains(QStringLiteral("ACME25")));
    // The database that appeared is not the split's to touch.
    Connection c(QStringLiteral("other"));
    c.open(settings, QStringLiteral("ACME26"));
    EXPECT_EQ(count(c, QStringLiteral("Trn_Mst")), 0);
}
