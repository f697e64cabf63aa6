// Backups made by an earlier release of the program itself, restored over a
// company and as a new one: the company comes in as that release's live
// company is brought up at log-in, its books as they were.
//
// tests/data/release-v45.sqlite.bak and release-v45.postgres.bak were made
// by the program at commit e415399 (data version 45: it already named keys
// held twice at its own step up, and did not yet put the sites documents
// post on on file), one on each back end, by its own backup routine
// (backup::backupDatabase), from a company made there by a throw-away test:
// the ledgers STATE BANK, MEENA AGENCIES, OBRIEN STORES and RAVI TRADERS
// twice (13200001, and 13200002 with a trailing blank), the sites 11 and 12
// both NORTH GODOWN, three journals saved by SaveJournalEntry and a sales
// bill of two lines by SaveSalesBill. The names held twice were written as
// bare rows (that release's saves refused them, as a release before them
// had not), and site 1 was taken off after the saves, as a company stored
// before its saves looked for the site holds none.

#include "AdminTestFixture.h"
#include "CompanyList.h"
#include "CompanyMst.h"
#include "DbAdmin.h"
#include "JournalEntry.h"
#include "KeysHeldTwice.h"
#include "LedgerDayTotals.h"
#include "PostedSites.h"
#include "User.h"

#include <QDir>
#include <QFile>

using namespace kovra;

namespace {

class EarlierReleaseTest : public test::CompanyAdminTest {
protected:
    void SetUp() override
    {
        CompanyAdminTest::SetUp();
        if (IsSkipped())
            return;
        CurUserId = 1;
    }
    void TearDown() override
    {
        CurUserId = 0;
        CompanyAdminTest::TearDown();
    }

    // This back end's file, copied for the restore: the one kept with the
    // tests is never handed to one.
    QString file()
    {
        const QString kept = QDir(QStringLiteral(KOVRA_TEST_DATA_DIR))
                                 .filePath(settings.backend == Backend::SQLite ? QStringLiteral("release-v45.sqlite.bak")
                                                                               : QStringLiteral("release-v45.postgres.bak"));
        const QString copy = QDir(backupDir()).filePath(QStringLiteral("release-v45.bak"));
        QDir().mkpath(backupDir());
        QFile::remove(copy);
        EXPECT_TRUE(QFile::copy(kept, copy)) << kept.toStdString();
        QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return copy;
    }

    // Company `code` as the earlier release's company brought up: this
    // data version, every ledger and site kept, the keys held twice and the
    // site put on file told once, the postings as that release saved them,
    // the ledgers' totals following them, and a journal saved after.
    void expectBroughtUp(const QString& code)
    {
        Connection c(QStringLiteral("brought-up"));
        c.open(settings, code);
        EXPECT_EQ(schema::recordedVersion(c), schema::Version);
        EXPECT_EQ(rows(c, QStringLiteral("SELECT Ac_Code, Ac_Name FROM Ac_Mst WHERE Ac_Code LIKE '132%' ORDER BY 1")),
                  (QStringList{QStringLiteral("13200001|RAVI TRADERS"), QStringLiteral("13200002|RAVI TRADERS")}));
        EXPECT_EQ(heldtwice::takeUntold(c), (QStringList{QStringLiteral("Ledger name \"RAVI TRADERS\": 2 ledgers"),
                                                         QStringLiteral("Site \"NORTH GODOWN\": 2 sites")}));
        EXPECT_EQ(postedsites::takeUntold(c), QStringList{QStringLiteral("Site 1: HEAD OFFICE")});
        EXPECT_EQ(heldtwice::takeUntold(c), QStringList()) << "told once";
        EXPECT_EQ(postedsites::takeUntold(c), QStringList()) << "told once";
        EXPECT_EQ(rows(c, QStringLiteral("SELECT St_Refno, St_Name FROM Site_Mst ORDER BY 1")),
                  (QStringList{QStringLiteral("1|HEAD OFFICE"), QStringLiteral("11|NORTH GODOWN"),
                               QStringLiteral("12|NORTH GODOWN")}));

        QStringList postings;
        QSqlQuery q = c.exec(QStringLiteral("SELECT Trn_RefNo, Trn_Date, Trn_DCode, Trn_CCode, Trn_Amt, Trn_TrnType, Trn_TrnNo "
                                            "FROM Trn_Mst ORDER BY Trn_RefNo"));
        while (q.next())
            postings << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                            .arg(q.value(0).toString(), toDate(q.value(1)).toString(Qt::ISODate), q.value(2).toString(),
                                 q.value(3).toString(), Decimal::fromDb(q.value(4)).toString(), q.value(5).toString(),
                                 q.value(6).toString());
        EXPECT_EQ(postings, kPostings);
        EXPECT_EQ(rows(c, QStringLiteral("SELECT St_Fs, St_InvNo, St_ClAcCd, St_NetAmt FROM Sls_Trn")),
                  QStringList{QStringLiteral("B|1|20300001|2100000")});
        EXPECT_FALSE(daytotals::check(c).has_value());

        JournalToSave j;
        j.date = QDate(2026, 7, 1);
        j.lines[1] = {QStringLiteral("RAVI TRADERS"), QStringLiteral("400"), QString(), QStringLiteral("13200002")};
        j.lines[2] = {QStringLiteral("CASH IN HAND"), QString(), QStringLiteral("400"), QStringLiteral("13700001")};
        j.lone = *FindLone(j.lines, CalcDrCr(j.lines, 0).loneRow);
        j.details = {QStringLiteral("PAID RAVI"), {}, {}, {}, {}, {}, {}, Decimal(1)};
        EXPECT_NO_THROW(SaveJournalEntry(c, j, 0));
        EXPECT_EQ(rows(c, QStringLiteral("SELECT Trn_DCode, Trn_CCode, Trn_Amt, Trn_Site FROM Trn_Mst WHERE Trn_RefNo > ?"),
                       {kPostings.size()}),
                  QStringList{QStringLiteral("13200002|13700001|4000000|1")});
        EXPECT_FALSE(daytotals::check(c).has_value());
    }

    static const QStringList kPostings;
};

const QStringList EarlierReleaseTest::kPostings = {
    QStringLiteral("1|2026-05-02|13700001|13800001|10000|JRNL|1"),
    QStringLiteral("2|2026-05-03|51100001|13200001|1500.5|JRNL|2"),
    QStringLiteral("3|2026-05-03|51100001|13200002|1000|JRNL|2"),
    QStringLiteral("4|2026-06-07|26300001|13700001|750.25|JRNL|3"),
    QStringLiteral("5|2026-06-10|20300001|31100001|210|SLS|1"),
};

}  // namespace

TEST_F(EarlierReleaseTest, RestoredOverACompanyAndAsANewOneItIsBroughtUpAsAtLogIn)
{
    const QString backup = file();
    makeCompany(QStringLiteral("ACME"));
    SyncCompanyList();
    prompt().messages.clear();
    ASSERT_TRUE(RestoreDatabase(QStringLiteral("ACME"), QString(), backup)) << prompt().texts().join(u'|').toStdString();
    {
        SCOPED_TRACE("restored over ACME");
        expectBroughtUp(QStringLiteral("ACME"));
    }

    CompanyMst made;
    ASSERT_TRUE(made.CreateCompanyDB(backup, QStringLiteral("FRESH"), true)) << prompt().lastText().toStdString();
    {
        SCOPED_TRACE("made from it as FRESH");
        expectBroughtUp(QStringLiteral("FRESH"));
    }
}

// A release before the key on user names in any capitals (data version 38)
// let two users' names differ only in capitals. Such a company's backup,
// restored, keeps both users and no key, as its step up at log-in does,
// where the administrator is told: the restore is not refused by the key.
TEST_F(EarlierReleaseTest, UserNamesDifferingOnlyInCapitalsComeInAsTheStepUpKeepsThem)
{
    makeCompany(QStringLiteral("OLDUSERS"));
    {
        Connection c(QStringLiteral("old"));
        c.open(settings, QStringLiteral("OLDUSERS"));
        c.exec(QStringLiteral("DROP INDEX Users_NameNoCase"));
        sp_InsertUser(c, 2, QStringLiteral("CLERK"), QString(), 10);
        sp_InsertUser(c, 3, QStringLiteral("clerk"), QString(), 10);
        c.exec(QStringLiteral("UPDATE Schema_Info SET Si_Version = 37"));
    }
    const QString backup = QDir(backupDir()).filePath(QStringLiteral("oldusers.bak"));
    backup::backupDatabase(settings, QStringLiteral("OLDUSERS"), backup);
    makeCompany(QStringLiteral("ACME"));
    SyncCompanyList();
    prompt().messages.clear();
    ASSERT_TRUE(RestoreDatabase(QStringLiteral("ACME"), QString(), backup)) << prompt().texts().join(u'|').toStdString();
    Connection c(QStringLiteral("acme"));
    c.open(settings, QStringLiteral("ACME"));
    EXPECT_EQ(rows(c, QStringLiteral("SELECT U_Id, U_Name FROM Users WHERE U_Id IN (2, 3) ORDER BY 1")),
              (QStringList{QStringLiteral("2|CLERK"), QStringLiteral("3|clerk")}));
    // What the log-in asks: the names to tell of, the key not made.
    EXPECT_EQ(keepUserNamesApart(c), QStringList{QStringLiteral("CLERK, clerk")});
    EXPECT_TRUE(nameTaken(c, QStringLiteral("Clerk")));
}
