// Sites: codes, rewrites and the references that keep a site from deletion.

#include "AccTran.h"
#include "CompanyLeftBroken.h"
#include "Database.h"
#include "InventoryFixture.h"
#include "Site.h"

using namespace kovra;

namespace {

using SiteTest = test::CompanyDbTest;

// One Site object is reused throughout: each SaveSite(true) adds a row and sets StRefno to the new
// key, so the keys come out 1 then 2, and each SaveSite(false) rewrites whatever row StRefno
// names.
TEST_F(SiteTest, CodesRewritesAndDeletionChecks)
{
    Site s;
    s.StSiteNm = QStringLiteral("HEAD OFFICE");
    ASSERT_EQ(s.SaveSite(true), NameSave::Saved);
    EXPECT_EQ(s.StRefno, 1);
    s.StSiteNm = QStringLiteral("COUNTER");
    ASSERT_EQ(s.SaveSite(true), NameSave::Saved);
    EXPECT_EQ(s.StRefno, 2);
    s.StSiteNm = QStringLiteral("COUNTER 2");
    s.StAddress = QStringLiteral("BACK ROOM");
    // StRefno is still 2 here, so the rewrite turns COUNTER into COUNTER 2 and gives it the
    // address the table check below expects.
    EXPECT_EQ(s.SaveSite(false), NameSave::Saved);
    s.StRefno = 7;
    s.StSiteNm = QStringLiteral("GODOWN");
    EXPECT_EQ(s.SaveSite(false), NameSave::NoRow);  // no such site: nothing written
    s.StSiteNm = QStringLiteral("head office");
    // The clash ignores case: "head office" meets site 1's "HEAD OFFICE".
    EXPECT_EQ(s.SaveSite(true), NameSave::Taken);  // another site's name: nothing written
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT St_Refno, St_Name, St_Address FROM Site_Mst ORDER BY St_Refno")),
              (QStringList{"1|HEAD OFFICE|", "2|COUNTER 2|BACK ROOM"}));
    // The name check ignores surrounding spaces and case; its third argument leaves out that key,
    // so site 2 keeping its own name is no clash.
    EXPECT_TRUE(SiteNameTaken(Cn(), QStringLiteral(" counter 2 ")));
    EXPECT_FALSE(SiteNameTaken(Cn(), QStringLiteral("COUNTER 2"), 2));

    // Site 1 has a posting and an attendance line, site 2 an attendance line only.
    test::companyLeftBroken("a bare posting and attendance lines name the sites, as the deletion check reads them");
    Cn().exec(QStringLiteral("INSERT INTO Trn_Mst (Trn_RefNo, Trn_Site) VALUES (1, 1)"));
    Cn().exec(QStringLiteral("INSERT INTO Attn_Sub (Ats_RefNo, Ats_SlNo, Ats_Site) VALUES (1, 1, 1)"));
    Cn().exec(QStringLiteral("INSERT INTO Attn_Sub (Ats_RefNo, Ats_SlNo, Ats_Site) VALUES (1, 2, 2)"));
    const struct {
        qint32 code;
        SiteDeletion result;
        const char* refusal;
        QStringList sitesAfter;
    } cases[] = {
        {1, SiteDeletion::HasPostings, "Cannot Delete the Site...Transactions Exists", {"1", "2"}},
        {2, SiteDeletion::HasAttendance, "Cannot Delete the Site...Attendance Entry Exists", {"1", "2"}},
        {3, SiteDeletion::NotFound, "", {"1", "2"}},
    };
    // Site 1 is named by both a posting and an attendance line yet reports HasPostings, so
    // postings are tested first; site 3 has no row and gets an empty refusal text. No case removes
    // a row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const SiteDeletion d = s.DeleteSite(c.code);
        EXPECT_EQ(d, c.result);
        EXPECT_EQ(SiteDeletionRefusal(d), QLatin1String(c.refusal));
        EXPECT_EQ(test::queryRows(QStringLiteral("SELECT St_Refno FROM Site_Mst ORDER BY St_Refno")), c.sitesAfter);
    }
    EXPECT_TRUE(home->prompt().texts().isEmpty());  // the screen says why, after the transaction
    // With its attendance line gone nothing names site 2, so the same call now deletes it.
    Cn().exec(QStringLiteral("DELETE FROM Attn_Sub WHERE Ats_Site = 2"));
    EXPECT_EQ(s.DeleteSite(2), SiteDeletion::Deleted);
}

// Between the deletion's tests and its delete, another workstation can store
// no posting naming the site.
TEST_F(SiteTest, NothingNamesTheSiteBetweenItsCheckAndItsDelete)
{
    Site s;
    s.StSiteNm = QStringLiteral("YARD");
    ASSERT_EQ(s.SaveSite(true), NameSave::Saved);
    const auto other = secondConnection();
    // The other workstation waits a short while for the lock, then gives up.
    if (test::isPostgresRun())
        other->exec(QStringLiteral("SET lock_timeout = 300"));
    else
        other->exec(QStringLiteral("PRAGMA busy_timeout = 300"));
    int refused = 0;
    // The callback runs between the deletion's checks and its delete; the posting from the second
    // connection must fail with DbError once its lock wait runs out, leaving Trn_Mst empty while
    // the site row is removed.
    const SiteDeletion d = s.DeleteSite(s.StRefno, [&] {
        AccTran posting(*other);
        posting.TrnDate = QDate(2026, 6, 15);
        posting.TrnDCode = QStringLiteral("13700001");
        posting.TrnCCode = QStringLiteral("31100001");
        posting.TrnAmt = Decimal(5);
        posting.TrnSite = s.StRefno;
        try {
            posting.PostCeBp();
        } catch (const DbError&) {
            ++refused;
        }
    });
    EXPECT_EQ(d, SiteDeletion::Deleted);
    // Exactly one refusal shows the callback ran once.
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst")).toInt(), 0);
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Site_Mst")).toInt(), 0);
}

}  // namespace
