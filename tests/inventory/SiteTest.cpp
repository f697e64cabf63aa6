// Sites: codes, rewrites and the references that keep a site from deletion.

#include "InventoryFixture.h"
#include "Site.h"

using namespace kovra;

namespace {

using SiteTest = test::CompanyDbTest;

TEST_F(SiteTest, CodesRewritesAndDeletionChecks)
{
    Site s;
    s.StSiteNm = QStringLiteral("HEAD OFFICE");
    ASSERT_TRUE(s.SaveSite(true));
    EXPECT_EQ(s.StRefno, 1);
    s.StSiteNm = QStringLiteral("COUNTER");
    ASSERT_TRUE(s.SaveSite(true));
    EXPECT_EQ(s.StRefno, 2);
    s.StSiteNm = QStringLiteral("COUNTER 2");
    s.StAddress = QStringLiteral("BACK ROOM");
    EXPECT_TRUE(s.SaveSite(false));
    s.StRefno = 7;
    EXPECT_FALSE(s.SaveSite(false));  // no such site: nothing written
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT St_Refno, St_Name, St_Address FROM Site_Mst ORDER BY St_Refno")),
              (QStringList{"1|HEAD OFFICE|", "2|COUNTER 2|BACK ROOM"}));
    EXPECT_TRUE(SiteNameTaken(Cn(), QStringLiteral(" counter 2 ")));
    EXPECT_FALSE(SiteNameTaken(Cn(), QStringLiteral("COUNTER 2"), 2));

    // Site 1 has a posting and an attendance line, site 2 an attendance line only.
    Cn().exec(QStringLiteral("INSERT INTO Trn_Mst (Trn_RefNo, Trn_Site) VALUES (1, 1)"));
    Cn().exec(QStringLiteral("INSERT INTO Attn_Sub (Ats_RefNo, Ats_SlNo, Ats_Site) VALUES (1, 1, 1)"));
    Cn().exec(QStringLiteral("INSERT INTO Attn_Sub (Ats_RefNo, Ats_SlNo, Ats_Site) VALUES (1, 2, 2)"));
    struct Case {
        qint32 code;
        bool allowed;
        QStringList messages;
    } cases[] = {
        {1, false, {"Cannot Delete the Site...Transactions Exists"}},
        {2, false, {"Cannot Delete the Site...Attendance Entry Exists"}},
        {3, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        home->prompt().messages.clear();
        EXPECT_EQ(s.DeleteSite(c.code), c.allowed);
        EXPECT_EQ(home->prompt().texts(), c.messages);
    }
}

}  // namespace
