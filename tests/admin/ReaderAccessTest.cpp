// The SQL console's reading login and the company databases: every company
// the program makes, splits, merges or restores, and one made before the
// grants, is readable by that login, a table added later too; no company is
// open to any other login, and the company list not even to the reader.

#include "AdminTestFixture.h"
#include "CompanyList.h"
#include "CompanyMerge.h"
#include "CompanySplit.h"
#include "DbAdmin.h"
#include "DbBackup.h"
#include "ReaderAccess.h"
#include "SqlConsole.h"
#include "User.h"

#include <QDir>
#include <QStandardItemModel>

using namespace kovra;

namespace {

class ReaderAccessTest : public test::CompanyAdminTest {
protected:
    void SetUp() override
    {
        CompanyAdminTest::SetUp();
        if (IsSkipped())
            return;
        if (settings.backend != Backend::PostgreSQL)
            GTEST_SKIP() << "logins only on PostgreSQL";
        makeCompany(QStringLiteral("ACME"));
        Connection c(QStringLiteral("acme"));
        c.open(settings, QStringLiteral("ACME"));
        ledger(c, QStringLiteral("13200001"), QStringLiteral("PARTY"));
        post(c, 1, QDate(2025, 5, 1), QStringLiteral("13200001"), QStringLiteral("31100001"), 500);
    }

    // What the reading login reads of `table` in `db`: its row count, or
    // "refused" when the server will not let it.
    QString readerReads(const QString& db, const QString& table)
    {
        ConnectionSettings r = settings;
        r.user = settings.readerUser;
        r.password = settings.readerPassword;
        try {
            Connection c(QStringLiteral("reader"));
            c.open(r, db);
            return c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toString();
        } catch (const DbError&) {
            return QStringLiteral("refused");
        }
    }

    // Whether every login may still connect to `db` or make temporary tables there.
    bool openToEveryone(const QString& db)
    {
        return Cn().scalar(QStringLiteral("SELECT has_database_privilege('public', oid, 'CONNECT') "
                                          "OR has_database_privilege('public', oid, 'TEMP') FROM pg_database WHERE datname = ?"),
                           {settings.physicalName(db)})
            .toBool();
    }
};

}  // namespace

TEST_F(ReaderAccessTest, CompaniesTheProgramMakesAreReadableByTheReaderAlone)
{
    ASSERT_TRUE(CreateCompanyDatabase(QStringLiteral("MADE"), QStringLiteral("NEW"), true,
                                      {QStringLiteral("MADE"), QStringLiteral("ROAD"), QDate(2026, 4, 1), QDate(2027, 3, 31)}))
        << prompt().lastText().toStdString();
    SyncCompanyList();
    ASSERT_TRUE(SplitCompany({QStringLiteral("ACME"), QDate(2025, 4, 1), QDate(2026, 3, 31), QDate(2025, 9, 30),
                              QDate(2025, 10, 1), QStringLiteral("EARLY"), QStringLiteral("LATE")}))
        << prompt().lastText().toStdString();
    ASSERT_TRUE(MergeCompanies({{QStringLiteral("ACME"), QStringLiteral("MADE")}, QStringLiteral("ACME"),
                                QStringLiteral("BOTH"), QDate(2026, 4, 1), QDate(2027, 3, 31)}))
        << prompt().lastText().toStdString();
    // A restore brings a backup without grants over a listed company.
    const QString file = QDir(backupDir()).filePath(QStringLiteral("acme.bak"));
    QDir().mkpath(backupDir());
    backup::backupDatabase(settings, QStringLiteral("ACME"), file);
    SyncCompanyList();
    ASSERT_TRUE(RestoreDatabase(QStringLiteral("ACME"), QString(), file)) << prompt().lastText().toStdString();

    struct Case {
        const char* company;
        const char* postings;
    } cases[] = {{"MADE", "0"}, {"EARLY", "1"}, {"LATE", "1"}, {"BOTH", "1"}, {"ACME", "1"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.company);
        const QString db = QString::fromLatin1(k.company);
        EXPECT_EQ(readerReads(db, QStringLiteral("Trn_Mst")), QString::fromLatin1(k.postings));
        EXPECT_FALSE(openToEveryone(db));
    }
    // Show itself, on the restored company.
    {
        Connection acme(QStringLiteral("acme"));
        acme.open(settings, QStringLiteral("ACME"));
        User quiet;
        const auto shown = sqlconsole::show(acme, QStringLiteral("SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = '13200001'"), quiet);
        ASSERT_EQ(shown->rowCount(), 1);
        EXPECT_EQ(shown->item(0, 0)->text(), QStringLiteral("PARTY"));
    }
    // A table a later schema step adds is readable from the start.
    {
        Connection made(QStringLiteral("made"));
        made.open(settings, QStringLiteral("MADE"));
        made.exec(QStringLiteral("CREATE TABLE Later_Step (Ls_Code INTEGER)"));
        made.exec(QStringLiteral("INSERT INTO Later_Step (Ls_Code) VALUES (1)"));
    }
    EXPECT_EQ(readerReads(QStringLiteral("MADE"), QStringLiteral("Later_Step")), QStringLiteral("1"));
    // The company list is closed to the reader and to everyone but its owner.
    EXPECT_EQ(readerReads(QStringLiteral("Company"), QStringLiteral("Company_Mst")), QStringLiteral("refused"));
    EXPECT_FALSE(openToEveryone(QStringLiteral("Company")));
}

// At start the program grants what an earlier release did not: a company
// open to every login and unreadable by the reader, and the company list.
TEST_F(ReaderAccessTest, CompaniesMadeBeforeAreGrantedAtStart)
{
    const QString reader = settings.readerUser;
    {
        Connection acme(QStringLiteral("acme"));
        acme.open(settings, QStringLiteral("ACME"));
        const QString db = settings.physicalName(QStringLiteral("ACME"));
        for (const QString& sql : {QStringLiteral("GRANT CONNECT, TEMP ON DATABASE %1 TO PUBLIC").arg(db),
                                   QStringLiteral("REVOKE ALL ON DATABASE %1 FROM %2").arg(db, reader),
                                   QStringLiteral("REVOKE SELECT ON ALL TABLES IN SCHEMA public FROM %1").arg(reader),
                                   QStringLiteral("ALTER DEFAULT PRIVILEGES IN SCHEMA public REVOKE SELECT ON TABLES FROM %1").arg(reader),
                                   QStringLiteral("GRANT CONNECT, TEMP ON DATABASE %1 TO PUBLIC")
                                       .arg(settings.physicalName(QStringLiteral("Company")))})
            acme.exec(sql);
    }
    ASSERT_EQ(readerReads(QStringLiteral("ACME"), QStringLiteral("Ac_Mst")), QStringLiteral("refused"));
    ASSERT_TRUE(openToEveryone(QStringLiteral("ACME")));
    ASSERT_TRUE(openToEveryone(QStringLiteral("Company")));

    Connection master(QStringLiteral("master"));
    master.open(settings, QStringLiteral("master"));
    reader::grantEarlierDatabases(master);

    EXPECT_EQ(readerReads(QStringLiteral("ACME"), QStringLiteral("Trn_Mst")), QStringLiteral("1"));
    for (const char* db : {"ACME", "Company"})
        EXPECT_FALSE(openToEveryone(QString::fromLatin1(db))) << db;
    EXPECT_EQ(readerReads(QStringLiteral("Company"), QStringLiteral("Company_Mst")), QStringLiteral("refused"));
    // A table added afterwards follows.
    {
        Connection acme(QStringLiteral("acme"));
        acme.open(settings, QStringLiteral("ACME"));
        acme.exec(QStringLiteral("CREATE TABLE Later_Step (Ls_Code INTEGER)"));
    }
    EXPECT_EQ(readerReads(QStringLiteral("ACME"), QStringLiteral("Later_Step")), QStringLiteral("0"));
}

// Databases on the server that are not the program's: another firm's (not
// owned by the program's login) and one the program's login made by hand.
// Neither is listed, offered, restored over, merged or split into, nor gets
// a table; a company of an earlier release, unmarked, is marked at start.
TEST_F(ReaderAccessTest, OnlyTheProgramsOwnDatabasesAreCompanies)
{
    if (!qEnvironmentVariableIsSet("KOVRA_PG_ADMIN_USER"))
        GTEST_SKIP() << "another firm's database needs the server's superuser";
    const QString firm = QStringLiteral("OTHERFIRM"), handmade = QStringLiteral("HANDMADE");
    Connection master(QStringLiteral("master"));
    master.open(settings, QStringLiteral("master"));
    {
        ConnectionSettings a = settings;
        a.user = qEnvironmentVariable("KOVRA_PG_ADMIN_USER");
        Connection admin(QStringLiteral("superuser"));
        admin.open(a, QStringLiteral("master"));
        admin.exec(QStringLiteral("CREATE DATABASE %1").arg(quotedIdentifier(settings.physicalName(firm))));
        // The public schema open to all, as servers before PostgreSQL 15 keep it.
        Connection other(QStringLiteral("otherfirm"));
        other.open(a, firm);
        other.exec(QStringLiteral("GRANT ALL ON SCHEMA public TO PUBLIC"));
        other.exec(QStringLiteral("GRANT CONNECT ON DATABASE %1 TO PUBLIC").arg(quotedIdentifier(settings.physicalName(firm))));
        other.exec(QStringLiteral("CREATE TABLE Their_Books (x INTEGER)"));
    }
    master.exec(QStringLiteral("CREATE DATABASE %1").arg(quotedIdentifier(settings.physicalName(handmade))));
    {
        Connection c(QStringLiteral("handmade"));
        c.open(settings, handmade);
        c.exec(QStringLiteral("CREATE TABLE Their_Books (x INTEGER)"));
    }
    const auto tables = [&](const QString& db) {
        Connection c(QStringLiteral("tables"));
        c.open(settings, db);
        return rows(c, QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = 'public' ORDER BY 1"));
    };

    const QStringList companies = SyncCompanyList();
    EXPECT_TRUE(companies.contains(QStringLiteral("ACME")));
    for (const QString& db : {firm, handmade}) {
        SCOPED_TRACE(db.toStdString());
        EXPECT_FALSE(databases().contains(db));
        EXPECT_FALSE(companies.contains(db));
        EXPECT_EQ(rows(CnCompany(), QStringLiteral("SELECT Cm_Code FROM Company_Mst WHERE Cm_Code = ?"), {db}), QStringList{});
        // Opened as a company (a code typed at log-in): refused, nothing written.
        Connection c(QStringLiteral("login"));
        c.open(settings, db);
        EXPECT_THROW(schema::upgradeIfNeeded(c, schema::Kind::CompanyBooks), DbError);
        EXPECT_THROW(schema::apply(c, schema::Kind::CompanyBooks), DbError);
        c.close();
        // Restored over: refused, the database as it was.
        const QString file = QDir(backupDir()).filePath(QStringLiteral("acme.bak"));
        QDir().mkpath(backupDir());
        backup::backupDatabase(settings, QStringLiteral("ACME"), file);
        EXPECT_FALSE(RestoreDatabase(db, QString(), file));
        // Merged from, or made by a split or a merge: refused in words.
        EXPECT_EQ(mergeRefusal({QStringLiteral("ACME"), db}, {{QStringLiteral("ACME"), db}, db, QStringLiteral("BOTH"),
                                                              QDate(2026, 4, 1), QDate(2027, 3, 31)}),
                  notListedCompanyText(db));
        EXPECT_EQ(mergeRefusal({QStringLiteral("ACME"), QStringLiteral("NEW")},
                               {{QStringLiteral("ACME"), QStringLiteral("NEW")}, QStringLiteral("ACME"), db,
                                QDate(2026, 4, 1), QDate(2027, 3, 31)}),
                  QStringLiteral("New Company Code Already Exists"));
        EXPECT_FALSE(SplitCompany({QStringLiteral("ACME"), QDate(2025, 4, 1), QDate(2026, 3, 31), QDate(2025, 9, 30),
                                   QDate(2025, 10, 1), db, QStringLiteral("LATE")}));
        EXPECT_EQ(tables(db), QStringList{QStringLiteral("their_books")});
    }
    // Marking at start adopts what an earlier release made, and only that.
    master.exec(QStringLiteral("COMMENT ON DATABASE %1 IS NULL").arg(quotedIdentifier(settings.physicalName(QStringLiteral("ACME")))));
    EXPECT_FALSE(databases().contains(QStringLiteral("ACME")));
    server::markEarlierDatabases(master);
    reader::grantEarlierDatabases(master);
    EXPECT_TRUE(databases().contains(QStringLiteral("ACME")));
    EXPECT_FALSE(databases().contains(handmade));
    EXPECT_EQ(tables(handmade), QStringList{QStringLiteral("their_books")});

    // Not the program's, so not dropped with its databases after the test.
    master.exec(QStringLiteral("DROP DATABASE %1").arg(quotedIdentifier(settings.physicalName(handmade))));
    ConnectionSettings a = settings;
    a.user = qEnvironmentVariable("KOVRA_PG_ADMIN_USER");
    Connection admin(QStringLiteral("superuser"));
    admin.open(a, QStringLiteral("master"));
    admin.exec(QStringLiteral("DROP DATABASE %1").arg(quotedIdentifier(settings.physicalName(firm))));
}
