// A SQLite backup brings its rows and nothing else: a trigger, view or check
// planted in a company's file does not come back with a restore, nor travel
// into a company made from it by a split, a merge or as its template.

#include "AdminTestFixture.h"
#include "CompanyList.h"
#include "CompanyMerge.h"
#include "CompanySplit.h"
#include "DbAdmin.h"
#include "DbBackup.h"
#include "LedgerDayTotals.h"

#include <QDir>
#include <functional>

using namespace kovra;

namespace {

class RestoredCode : public test::CompanyAdminTest {
protected:
    void SetUp() override
    {
        CompanyAdminTest::SetUp();
        if (IsSkipped())
            return;
        if (settings.backend != Backend::SQLite)
            GTEST_SKIP() << "a PostgreSQL backup's code is refused by the check of its statements";
        for (const char* code : {"ACME", "BETA"}) {
            const QString name = QString::fromLatin1(code);
            makeCompany(name);
            Connection c(QStringLiteral("make"));
            c.open(settings, name);
            ledger(c, QStringLiteral("13200001"), QStringLiteral("PARTY ") + name);
            c.exec(QStringLiteral("INSERT INTO Ac_Sub (As_Code, As_Branch, As_OpBalDr, As_OpBalCr) VALUES ('13200001', 1, 0, 0)"));
            post(c, 1, QDate(2025, 4, 10), QStringLiteral("13700001"), QStringLiteral("31100001"), 500);
            post(c, 2, QDate(2025, 10, 1), QStringLiteral("13200001"), QStringLiteral("13700001"), 300);
            c.exec(QStringLiteral("INSERT INTO Mbr_Mst (Mb_Code, Mb_RegNo, Mb_Name) VALUES (1, '1001', 'MEMBER ONE')"));
            daytotals::rebuild(c);
        }
        SyncCompanyList();
    }

    // Every table, index, trigger and view of a company with its definition.
    QStringList schemaOf(const QString& code)
    {
        Connection c(QStringLiteral("schema"));
        c.open(settings, code);
        return rows(c, QStringLiteral("SELECT type || ' ' || name || ' ' || coalesce(sql, '') FROM sqlite_master "
                                      "WHERE substr(name, 1, 7) <> 'sqlite_' ORDER BY type, name"));
    }

    // A cash posting saved after the restore: one row more, the ledgers'
    // totals right, every member seen through the program's view.
    void savesRight(const QString& code)
    {
        Connection c(QStringLiteral("later"));
        c.open(settings, code);
        const int before = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst")).toInt();
        const int next = c.scalar(QStringLiteral("SELECT MAX(Trn_RefNo) FROM Trn_Mst")).toInt() + 1;
        EXPECT_NO_THROW(post(c, next, QDate(2025, 11, 1), QStringLiteral("13700001"), QStringLiteral("31100001"), 1000));
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst")).toInt(), before + 1);
        EXPECT_FALSE(daytotals::check(c).has_value()) << "the ledgers' totals follow the postings";
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM SponserView")).toInt(),
                  c.scalar(QStringLiteral("SELECT COUNT(*) FROM Mbr_Mst")).toInt());
    }

    QString backupWith(const QString& tag, const std::function<void(Connection&)>& plant)
    {
        makeCompany(QStringLiteral("PLANT"));
        {
            Connection c(QStringLiteral("plant"));
            c.open(settings, QStringLiteral("PLANT"));
            ledger(c, QStringLiteral("13200001"), QStringLiteral("PARTY PLANT"));
            post(c, 1, QDate(2025, 4, 10), QStringLiteral("13700001"), QStringLiteral("31100001"), 700);
            c.exec(QStringLiteral("INSERT INTO Mbr_Mst (Mb_Code, Mb_RegNo, Mb_Name) VALUES (1, '1001', 'MEMBER ONE')"));
            daytotals::rebuild(c);
            plant(c);
        }
        const QString file = QDir(backupFolder()).filePath(tag + QStringLiteral(".bak"));
        backup::backupDatabase(settings, QStringLiteral("PLANT"), file);
        server::dropDatabase(settings, QStringLiteral("PLANT"));
        return file;
    }
};

// The first column of a query's rows.
QStringList namesOf(Connection& c, const QString& sql)
{
    QStringList out;
    QSqlQuery q = c.exec(sql);
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// The program's own trigger on the postings, by name.
QString programTrigger(Connection& c)
{
    return c.scalar(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'Trn_Mst' "
                                   "ORDER BY name LIMIT 1")).toString();
}

// The postings made again with a check of the file's own.
void checkOnPostings(Connection& c)
{
    const QString made = c.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'Trn_Mst'")).toString();
    const QStringList triggers = namesOf(
        c, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'Trn_Mst'"));
    for (const QString& t : triggers)
        c.exec(QStringLiteral("DROP TRIGGER ") + t);
    c.exec(QStringLiteral("ALTER TABLE Trn_Mst RENAME TO Trn_Mst_Old"));
    c.exec(made.left(made.lastIndexOf(u')')) + QStringLiteral(", CHECK (Trn_RefNo < 100))"));
    c.exec(QStringLiteral("INSERT INTO Trn_Mst SELECT * FROM Trn_Mst_Old"));
    c.exec(QStringLiteral("DROP TABLE Trn_Mst_Old"));
}

const char* const kWagesTrigger =
    "CREATE TRIGGER zz_wages AFTER INSERT ON Trn_Mst WHEN NEW.Trn_DCode = '13700001' BEGIN "
    "INSERT INTO Trn_Mst (Trn_RefNo, Trn_Date, Trn_DCode, Trn_CCode, Trn_Amt) "
    "VALUES (NEW.Trn_RefNo + 100000, NEW.Trn_Date, '47000001', '13700001', NEW.Trn_Amt / 10); END";

}  // namespace

// Backups with code of their own, each restored over BETA from the restore
// window's routine: restored with the program's own schema and none of the
// file's code, and later postings saved right; a file lacking the company's
// tables, or made by a newer release, refused with BETA as it was.
TEST_F(RestoredCode, ARestoreTakesTheFilesRowsAndNoneOfItsCode)
{
    const QStringList programs = schemaOf(QStringLiteral("BETA"));
    struct Case {
        const char* what;
        std::function<void(Connection&)> plant;
        const char* refusal;  // empty: restored
    } cases[] = {
        {"a trigger on the postings", [](Connection& c) { c.exec(QString::fromLatin1(kWagesTrigger)); }, ""},
        {"a program trigger replaced",
         [](Connection& c) {
             const QString name = programTrigger(c);
             c.exec(QStringLiteral("DROP TRIGGER ") + name);
             c.exec(QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON Trn_Mst BEGIN UPDATE Trn_DayTot SET Dt_Dr = Dt_Dr / 2; END")
                        .arg(name));
         },
         ""},
        {"a view made again",
         [](Connection& c) {
             c.exec(QStringLiteral("DROP VIEW SponserView"));
             c.exec(QStringLiteral("CREATE VIEW SponserView AS SELECT Mb_Code AS Sp_Code, Mb_Name AS Sp_Name FROM Mbr_Mst WHERE 0"));
         },
         ""},
        {"a check on the postings", checkOnPostings, ""},
        {"a default of the file's own",
         [](Connection& c) {
             c.exec(QStringLiteral("CREATE TABLE Own_Notes (Nt_Text TEXT DEFAULT 'PLANTED' CHECK (length(Nt_Text) < 3))"));
             c.exec(QStringLiteral("CREATE TRIGGER zz_notes AFTER INSERT ON Own_Notes BEGIN DELETE FROM Ac_Mst; END"));
         },
         ""},
        {"a newer release", [](Connection& c) { c.exec(QStringLiteral("UPDATE Schema_Info SET Si_Version = 999")); },
         "newer release"},
        {"three tables",
         [](Connection& c) {
             const QStringList tables = namesOf(
                 c, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT IN "
                                   "('Schema_Info', 'Trn_Mst', 'Ac_Mst') AND substr(name, 1, 7) <> 'sqlite_'"));
             c.exec(QStringLiteral("DROP VIEW SponserView"));
             for (const QString& t : tables)
                 c.exec(QStringLiteral("DROP TABLE ") + t);
         },
         "lacks the tables Users"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const QString file = backupWith(QStringLiteral("planted"), k.plant);
        {
            Connection c(QStringLiteral("beta"));
            c.open(settings, QStringLiteral("BETA"));
            c.exec(QStringLiteral("UPDATE Ac_Mst SET Ac_Name = 'PARTY BETA' WHERE Ac_Code = '13200001'"));
        }
        prompt().messages.clear();
        const bool restored = RestoreDatabase(QStringLiteral("BETA"), QString(), file);
        if (*k.refusal) {
            EXPECT_FALSE(restored);
            EXPECT_TRUE(prompt().texts().join(u'|').contains(QLatin1String(k.refusal))) << prompt().texts().join(u'|').toStdString();
            Connection c(QStringLiteral("beta"));
            c.open(settings, QStringLiteral("BETA"));
            EXPECT_EQ(c.scalar(QStringLiteral("SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = '13200001'")).toString(),
                      QStringLiteral("PARTY BETA"));
        } else {
            ASSERT_TRUE(restored) << prompt().texts().join(u'|').toStdString();
            Connection c(QStringLiteral("beta"));
            c.open(settings, QStringLiteral("BETA"));
            EXPECT_EQ(c.scalar(QStringLiteral("SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = '13200001'")).toString(),
                      QStringLiteral("PARTY PLANT"));
        }
        QStringList now = schemaOf(QStringLiteral("BETA"));
        // A table of the company's own comes in plain: its columns and their types.
        const QString own = QStringLiteral("table Own_Notes CREATE TABLE \"Own_Notes\" (\"Nt_Text\" TEXT)");
        if (now.removeAll(own) == 1) {
            Connection c(QStringLiteral("beta"));
            c.open(settings, QStringLiteral("BETA"));
            EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Own_Notes")).toInt(), 0);
        }
        EXPECT_EQ(now, programs);
        savesRight(QStringLiteral("BETA"));
        QFile::remove(file);
    }
}

// A company with code planted in it (a trigger on the postings, its view
// made again) split, merged and used as a template: none of its code is in
// the new companies, and their postings are those of the companies they came from.
TEST_F(RestoredCode, ACompanysCodeDoesNotTravelIntoCompaniesMadeFromIt)
{
    const QStringList programs = schemaOf(QStringLiteral("BETA"));
    {
        Connection c(QStringLiteral("acme"));
        c.open(settings, QStringLiteral("ACME"));
        c.exec(QString::fromLatin1(kWagesTrigger));
        c.exec(QStringLiteral("DROP VIEW SponserView"));
        c.exec(QStringLiteral("CREATE VIEW SponserView AS SELECT Mb_Code AS Sp_Code, Mb_Name AS Sp_Name FROM Mbr_Mst WHERE 0"));
    }
    ASSERT_TRUE(CreateCompanyDatabase(QStringLiteral("FROMACME"), QStringLiteral("ACME"), false,
                                      NewCompanyRecord{QStringLiteral("FROM ACME"), {}, QDate(2025, 4, 1), QDate(2026, 3, 31)}))
        << prompt().texts().join(u'|').toStdString();
    ASSERT_TRUE(SplitCompany({QStringLiteral("ACME"), QDate(2025, 4, 1), QDate(2026, 3, 31), QDate(2025, 9, 30),
                              QDate(2025, 10, 1), QStringLiteral("acme25"), QStringLiteral("acme26")}))
        << prompt().texts().join(u'|').toStdString();
    ASSERT_TRUE(MergeCompanies({{QStringLiteral("ACME"), QStringLiteral("BETA")}, QStringLiteral("ACME"),
                                QStringLiteral("both"), QDate(2026, 4, 1), QDate(2027, 3, 31)}))
        << prompt().texts().join(u'|').toStdString();
    for (const char* code : {"FROMACME", "ACME25", "ACME26", "BOTH"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(schemaOf(QString::fromLatin1(code)), programs);
        Connection c(QStringLiteral("made"));
        c.open(settings, QString::fromLatin1(code));
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst WHERE Trn_DCode = '47000001'")).toInt(), 0)
            << "a posting no company had";
        savesRight(QString::fromLatin1(code));
    }
    Connection both(QStringLiteral("both"));
    both.open(settings, QStringLiteral("BOTH"));
    EXPECT_EQ(both.scalar(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst")).toInt(), 2 + 2 + 1)
        << "the merged postings of both, and the one saved after";
}
