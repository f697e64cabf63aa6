// Cash denomination counts: one count per date and site.

#include "Deno.h"
#include "KeptOnFile.h"
#include "TestSupport.h"
#include "User.h"

#include <QSqlQuery>

using namespace kovra;

namespace {

class DenoTest : public test::CompanyDbTest {
protected:
    void SetUp() override
    {
        CompanyDbTest::SetUp();
        if (IsSkipped())
            return;
        CurrentUser().TrackUserActions = true;
        // The sites counted at: a count at a site not on file is refused.
        test::keepSite(1, QStringLiteral("HEAD OFFICE"));
        test::keepSite(2, QStringLiteral("BRANCH"));
    }
    void TearDown() override
    {
        CurrentUser().TrackUserActions = false;
        CompanyDbTest::TearDown();
    }
    static Deno count(QDate date, int site, int hundreds, const char* coins)
    {
        Deno d;
        d.DtDate = date;
        d.DtSite = site;
        d.Dt100 = hundreds;
        d.Dt2 = 3;
        d.DtCoins = *Decimal::parse(QString::fromLatin1(coins));
        d.DtTotal = Decimal(hundreds * 100 + 6) + d.DtCoins;
        d.DtFs = QStringLiteral("F");
        return d;
    }
    // Every count as "key date site hundreds twos coins total".
    QStringList rows()
    {
        QStringList out;
        QSqlQuery q = Cn().exec(QStringLiteral(
            "SELECT Dt_Refno, Dt_Date, Dt_Site, Dt_100, Dt_2, Dt_Coins, Dt_Total FROM Dnm_Trn ORDER BY Dt_Refno"));
        while (q.next())
            out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                       .arg(q.value(0).toString(), toDate(q.value(1)).toString(Qt::ISODate), q.value(2).toString(),
                            q.value(3).toString(), Decimal::fromDb(q.value(4)).toString(),
                            Decimal::fromDb(q.value(5)).toString(), Decimal::fromDb(q.value(6)).toString());
        return out;
    }
};

TEST_F(DenoTest, ANewCountReplacesTheEarlierCountOfTheSameDateAndSite)
{
    const QDate day(2021, 4, 5);  // 5 April, not 4 May
    Deno first = count(day, 1, 4, "2.5");
    first.SaveDnm(Deno::Add);
    EXPECT_EQ(first.DtRefno, 1);
    Deno otherSite = count(day, 2, 7, "0");
    otherSite.SaveDnm(Deno::Add);
    Deno again = count(day, 1, 9, "1.25");
    EXPECT_FALSE(again.SaveDnm(Deno::Add));
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("2 2021-04-05 2 7 3 0 706"),
                                   QStringLiteral("3 2021-04-05 1 9 3 1.25 907.25")}));

    // A change rewrites the row by its key.
    again.Dt100 = 10;
    again.DtTotal = Decimal(1006) + again.DtCoins;
    again.SaveDnm(Deno::Modify);
    EXPECT_EQ(rows().value(1), u"3 2021-04-05 1 10 3 1.25 1007.25");
    EXPECT_EQ(rows().size(), 2);

    // Only the change reaches the activity log, with the site as number-to-text writes it.
    QSqlQuery q = Cn().exec(QStringLiteral("SELECT Am_Action, Am_PreState FROM Activity_Trn"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"Edit Denomination");
    EXPECT_EQ(q.value(1).toString(), u" 1");
    EXPECT_FALSE(q.next());
}

TEST_F(DenoTest, AFailedInsertKeepsTheEarlierCount)
{
    Deno first = count(QDate(2021, 4, 5), 1, 4, "0");
    first.SaveDnm(Deno::Add);
    // A new count whose insert fails (its key is taken by another count)
    // leaves the earlier count of its date and site in place.
    Deno clash = count(QDate(2021, 4, 6), 1, 5, "0");
    clash.SaveDnm(Deno::Add);
    Deno bad = count(QDate(2021, 4, 5), 1, 6, "0");
    bad.DtRefno = clash.DtRefno;
    EXPECT_THROW(bad.SaveDnm(Deno::Add), DbError);
    EXPECT_EQ(rows().size(), 2) << "the count of 5 April is still there";
    EXPECT_EQ(rows().value(0), u"1 2021-04-05 1 4 3 0 406");
}

}  // namespace
