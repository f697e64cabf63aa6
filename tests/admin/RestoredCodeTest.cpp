// A SQLite backup brings its rows and nothing else: a trigger, view or check
// planted in a company's file does not come back with a restore, nor travel
// into a company made from it by a split, a merge or as its template.

#include "AccTran.h"
#include "AdminTestFixture.h"
#include "CompanyAudit.h"
#include "CompanyList.h"
#include "CompanyMerge.h"
#include "CompanySplit.h"
#include "DbAdmin.h"
#include "DbBackup.h"
#include "FigureCap.h"
#include "LedgerDayTotals.h"
#include "SalesBill.h"
#include "Schema.h"
#include "TakenValues.h"
#include "VoucherRecord.h"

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

    // BETA marked (its party renamed), `file` restored over it from the
    // restore window's routine, then BETA read again: whether it was
    // restored, what the clerk was told, the party's name after, and BETA's
    // postings before.
    struct OverBeta {
        bool restored = false;
        QString told, party;
        int postingsBefore = 0;
    };
    OverBeta restoreOverMarkedBeta(const QString& file)
    {
        OverBeta out;
        {
            Connection c(QStringLiteral("beta"));
            c.open(settings, QStringLiteral("BETA"));
            c.exec(QStringLiteral("UPDATE Ac_Mst SET Ac_Name = 'PARTY BETA' WHERE Ac_Code = '13200001'"));
            out.postingsBefore = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst")).toInt();
        }
        prompt().messages.clear();
        out.restored = RestoreDatabase(QStringLiteral("BETA"), QString(), file);
        out.told = prompt().texts().join(u'|');
        Connection c(QStringLiteral("beta"));
        c.open(settings, QStringLiteral("BETA"));
        out.party = c.scalar(QStringLiteral("SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = '13200001'")).toString();
        return out;
    }

    // True when a refusal containing `refusal` is expected (non-empty): the
    // restore refused so, with BETA as it was.
    static bool refusedWithBetaAsItWas(const OverBeta& after, const char* refusal)
    {
        if (!*refusal)
            return false;
        EXPECT_FALSE(after.restored);
        EXPECT_TRUE(after.told.contains(QLatin1String(refusal), Qt::CaseInsensitive)) << after.told.toStdString();
        EXPECT_EQ(after.party, QStringLiteral("PARTY BETA"));
        return true;
    }

    // Every table, index, trigger and view of a company with its definition;
    // on PostgreSQL also each column's type, default and identity, each
    // table's persistence and owner, each constraint, function, rule and operator.
    QStringList schemaOf(const QString& code)
    {
        Connection c(QStringLiteral("schema"));
        c.open(settings, code);
        if (settings.backend == Backend::SQLite)
            return rows(c, QStringLiteral("SELECT type || ' ' || name || ' ' || coalesce(sql, '') FROM sqlite_master "
                                          "WHERE substr(name, 1, 7) <> 'sqlite_' ORDER BY type, name"));
        return rows(c, QStringLiteral(
            "SELECT concat_ws(' ', 'relation', c.relname, c.relkind, c.relpersistence, pg_get_userbyid(c.relowner)) "
            "FROM pg_class c WHERE c.relnamespace = 'public'::regnamespace "
            "UNION ALL SELECT concat_ws(' ', 'column', c.relname, a.attname, format_type(a.atttypid, a.atttypmod), "
            "a.attnotnull, a.attidentity, a.attgenerated, pg_get_expr(d.adbin, d.adrelid)) "
            "FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid "
            "AND d.adnum = a.attnum WHERE c.relnamespace = 'public'::regnamespace AND a.attnum > 0 AND NOT a.attisdropped "
            "UNION ALL SELECT concat_ws(' ', 'constraint', conrelid::regclass, conname, pg_get_constraintdef(oid)) "
            "FROM pg_constraint WHERE connamespace = 'public'::regnamespace "
            "UNION ALL SELECT concat_ws(' ', 'index', indexname, indexdef) FROM pg_indexes WHERE schemaname = 'public' "
            "UNION ALL SELECT concat_ws(' ', 'view', viewname, definition) FROM pg_views WHERE schemaname = 'public' "
            "UNION ALL SELECT concat_ws(' ', 'function', p.proname, pg_get_function_identity_arguments(p.oid), "
            "pg_get_userbyid(p.proowner), p.prosecdef, p.prosrc) FROM pg_proc p WHERE p.pronamespace = 'public'::regnamespace "
            "UNION ALL SELECT concat_ws(' ', 'trigger', t.tgname, pg_get_triggerdef(t.oid), t.tgenabled) "
            "FROM pg_trigger t WHERE NOT t.tgisinternal "
            "UNION ALL SELECT concat_ws(' ', 'rule', rulename, definition) FROM pg_rules WHERE schemaname = 'public' "
            "UNION ALL SELECT concat_ws(' ', 'operator', oprname) FROM pg_operator WHERE oprnamespace = 'public'::regnamespace "
            "ORDER BY 1"));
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
    if (settings.backend != Backend::SQLite)
        GTEST_SKIP() << "a SQLite file's code; PostgreSQL's below";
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
    if (settings.backend != Backend::SQLite)
        GTEST_SKIP() << "a SQLite company's code";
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

namespace {

// Plants that are statements run as they stand.
std::function<void(Connection&)> statements(const QStringList& sql)
{
    return [sql](Connection& c) {
        for (const QString& s : sql)
            c.exec(s);
    };
}

}  // namespace

// PostgreSQL backups holding their own definitions of the program's tables,
// each restored over BETA from the restore window's routine: BETA then has
// the program's own definitions and none of the file's, its totals are
// worked out from its postings, and later postings are stored as saved. A
// file of a newer release, or holding a value no column of the program's
// takes, is refused with BETA as it was.
TEST_F(RestoredCode, APostgresRestoreTakesTheFilesRowsIntoTheProgramsOwnTables)
{
    if (settings.backend != Backend::PostgreSQL)
        GTEST_SKIP() << "a PostgreSQL file's definitions";
    const QStringList programs = schemaOf(QStringLiteral("BETA"));
    struct Case {
        const char* what;
        std::function<void(Connection&)> plant;
        const char* refusal;  // empty: restored
    } cases[] = {
        {"an unlogged postings table", statements({QStringLiteral("ALTER TABLE Trn_Mst SET UNLOGGED")}), ""},
        {"amounts rounded to millions",
         statements({QStringLiteral("ALTER TABLE Trn_Mst ALTER COLUMN Trn_Amt TYPE numeric(20,-6)")}), ""},
        {"a check on the amounts",
         statements({QStringLiteral("ALTER TABLE Trn_Mst ADD CONSTRAINT zz_cap CHECK (Trn_Amt < 100000000)")}), ""},
        {"an identity on the posting numbers",
         statements({QStringLiteral("ALTER TABLE Trn_Mst ALTER COLUMN Trn_RefNo ADD GENERATED ALWAYS AS IDENTITY")}), ""},
        {"the program's view with another body",
         [](Connection& c) {
             QString body = c.scalar(QStringLiteral("SELECT pg_get_viewdef('sponserview')")).toString().trimmed();
             body.chop(body.endsWith(u';') ? 1 : 0);
             c.exec(QStringLiteral("CREATE OR REPLACE VIEW SponserView AS SELECT * FROM (%1) v WHERE false").arg(body));
         },
         ""},
        {"totals of the file's own",
         statements({QStringLiteral("UPDATE Trn_DayTot SET Dt_Dr = Dt_Dr + 999000000"), QStringLiteral("DELETE FROM Trn_MonTot")}),
         ""},
        {"no functions or triggers",
         statements({QStringLiteral("DROP FUNCTION trn_daytot_keep() CASCADE"),
                     QStringLiteral("DROP FUNCTION trn_daytot_clear() CASCADE")}),
         ""},
        {"an earlier data version", statements({QStringLiteral("UPDATE Schema_Info SET Si_Version = 44")}), ""},
        {"a newer release", statements({QStringLiteral("UPDATE Schema_Info SET Si_Version = 999")}), "newer release"},
        {"an amount as text",
         statements({QStringLiteral("DROP FUNCTION trn_daytot_keep() CASCADE"),
                     QStringLiteral("ALTER TABLE Trn_Mst ALTER COLUMN Trn_Amt TYPE text"),
                     QStringLiteral("UPDATE Trn_Mst SET Trn_Amt = '12abc'")}),
         "12abc"},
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
        const QString told = prompt().texts().join(u'|');
        Connection c(QStringLiteral("beta"));
        c.open(settings, QStringLiteral("BETA"));
        const QString party = c.scalar(QStringLiteral("SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = '13200001'")).toString();
        if (*k.refusal) {
            EXPECT_FALSE(restored);
            EXPECT_TRUE(told.contains(QLatin1String(k.refusal))) << told.toStdString();
            EXPECT_EQ(party, QStringLiteral("PARTY BETA"));
        } else {
            ASSERT_TRUE(restored) << told.toStdString();
            EXPECT_EQ(party, QStringLiteral("PARTY PLANT"));
            EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst")).toInt(), 1);
            EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Mbr_Mst")).toInt(), 1);
            EXPECT_EQ(schema::recordedVersion(c), schema::Version);
        }
        EXPECT_EQ(schemaOf(QStringLiteral("BETA")), programs);
        EXPECT_FALSE(daytotals::check(c).has_value()) << "the ledgers' totals are worked out from the postings";
        savesRight(QStringLiteral("BETA"));
        // Amounts a check or a column of the file's would have refused or rounded are stored as saved.
        const int next = c.scalar(QStringLiteral("SELECT MAX(Trn_RefNo) FROM Trn_Mst")).toInt() + 1;
        post(c, next, QDate(2025, 11, 2), QStringLiteral("13700001"), QStringLiteral("31100001"), 7020000);
        post(c, next + 1, QDate(2025, 11, 2), QStringLiteral("13700001"), QStringLiteral("31100001"), 50000000000LL);
        EXPECT_EQ(rows(c, QStringLiteral("SELECT Trn_Amt FROM Trn_Mst WHERE Trn_RefNo >= ? ORDER BY Trn_RefNo"), {next}),
                  (QStringList{QStringLiteral("7020000"), QStringLiteral("50000000000")}));
        EXPECT_FALSE(daytotals::check(c).has_value());
        QFile::remove(file);
    }
}

// Postings no save stores, each in a backup restored over BETA: refused,
// naming the table, the posting and the column, with BETA as it was.
TEST_F(RestoredCode, APostingNoSaveStoresIsRefusedByName)
{
    const bool sqlite = settings.backend == Backend::SQLite;
    const struct {
        const char* what;
        QString set;  // the posting's column set so
        const char* key;
        const char* column;
        bool onServer;  // a server's column takes the value at all
        const char* why;  // how the refusal shows the value and its fault (empty: not looked at)
    } cases[] = {
        {"an amount as text", QStringLiteral("Trn_Amt = '12abc'"), "1", "Trn_Amt", false, ""},
        {"an amount as a BLOB", QStringLiteral("Trn_Amt = x'0102'"), "1", "Trn_Amt", false, ""},
        {"an amount beyond any integer", QStringLiteral("Trn_Amt = 1e308"), "1", "Trn_Amt", false, ""},
        {"a fraction of the smallest amount", QStringLiteral("Trn_Amt = 12.5"), "1", "Trn_Amt", false, ""},
        {"an amount above the books' limit", QStringLiteral("Trn_Amt = %1").arg(MaxFigureRaw + 100), "1", "Trn_Amt", true,
         ""},
        // 12.3457: the books would show 12.34 and add up 12.3457.
        {"an amount past the paisa", QStringLiteral("Trn_Amt = 123457"), "1", "Trn_Amt", true,
         "holds \"12.3457\", which has more than 2 decimals"},
        {"a negative amount past the paisa", QStringLiteral("Trn_Amt = -123401"), "1", "Trn_Amt", true,
         "holds \"-12.3401\", which has more than 2 decimals"},
        {"a posting number of 2^31", QStringLiteral("Trn_RefNo = 2147483648"), "2147483648", "Trn_RefNo", false, ""},
        {"a date in another form", QStringLiteral("Trn_Date = '02/06/2025'"), "1", "Trn_Date", false, ""},
    };
    for (const auto& k : cases) {
        if (!sqlite && !k.onServer)
            continue;
        SCOPED_TRACE(k.what);
        const QString file = backupWith(QStringLiteral("badvalue"), [&](Connection& c) {
            if (!sqlite)
                c.exec(QStringLiteral("DROP FUNCTION trn_daytot_keep() CASCADE"));
            c.exec(QStringLiteral("UPDATE Trn_Mst SET ") + k.set);
        });
        const OverBeta after = restoreOverMarkedBeta(file);
        EXPECT_FALSE(after.restored);
        EXPECT_TRUE(after.told.contains(QStringLiteral("in the table Trn_Mst, the row of Trn_RefNo %1, the column %2 holds")
                                            .arg(QLatin1String(k.key), QLatin1String(k.column)),
                                        Qt::CaseInsensitive))
            << after.told.toStdString();
        EXPECT_TRUE(after.told.contains(QLatin1String(k.why))) << after.told.toStdString();
        EXPECT_EQ(after.party, QStringLiteral("PARTY BETA"));
        Connection c(QStringLiteral("beta"));
        c.open(settings, QStringLiteral("BETA"));
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst")).toInt(), 2);
        QFile::remove(file);
    }
}

// The postings and the compound entry's lines hold only values a save stores.
void expectEveryValueKept(Connection& c)
{
    for (const char* table : {"trn_mst", "cebp_trn"})
        EXPECT_EQ(backup::firstValueFault(c, backup::tableRules(c, QString::fromLatin1(table))), std::nullopt) << table;
}

// An earlier release kept a figure to more decimals than its column keeps
// (a posting of 700.1234, a compound entry's line of 12.3456 and a quantity
// of 1.2345), which the books showed cut. Its backup, restored over BETA,
// comes in as its live company is brought up to this release: those
// figures cut toward zero, the ledgers' totals following the postings; the
// same rows in a file of this release, whose saves never store them, are
// refused by name.
TEST_F(RestoredCode, AnEarlierReleasesFiguresPastTheirDecimalsAreCutAsItsLiveCompanyIs)
{
    const struct {
        const char* what;
        int version;
        const char* refusal;  // empty: restored, cut
    } cases[] = {
        {"a file of the release before", schema::FiguresKeptToPlaces - 1, ""},
        {"an older file still", 40, ""},
        // Named by the first table read of the two holding one: the order
        // the back end lists them in.
        {"a file of this release", schema::Version, ", which has more than 2 decimals"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const QString file = backupWith(QStringLiteral("earlier"), [&](Connection& c) {
            c.exec(QStringLiteral("UPDATE Trn_Mst SET Trn_Amt = 7001234 WHERE Trn_RefNo = 1"));
            c.exec(QStringLiteral("INSERT INTO CeBp_Trn (Cp_RefNo, Cp_TrnRefNo, Cp_Qty, Cp_Credit, Cp_Debit) "
                                  "VALUES (1, 1, 12345, 123456, -123456)"));
            c.exec(QStringLiteral("UPDATE Schema_Info SET Si_Version = ?"), {k.version});
        });
        const OverBeta after = restoreOverMarkedBeta(file);
        QFile::remove(file);
        Connection c(QStringLiteral("beta"));
        c.open(settings, QStringLiteral("BETA"));
        if (refusedWithBetaAsItWas(after, k.refusal))
            continue;
        ASSERT_TRUE(after.restored) << after.told.toStdString();
        EXPECT_EQ(after.party, QStringLiteral("PARTY PLANT"));
        EXPECT_EQ(rows(c, QStringLiteral("SELECT Trn_Amt FROM Trn_Mst ORDER BY Trn_RefNo")), QStringList{QStringLiteral("7001200")});
        EXPECT_EQ(rows(c, QStringLiteral("SELECT Cp_Qty, Cp_Credit, Cp_Debit FROM CeBp_Trn")),
                  QStringList{QStringLiteral("12340|123400|-123400")});
        EXPECT_FALSE(daytotals::check(c).has_value()) << "the ledgers' totals follow the postings cut";
        EXPECT_EQ(schema::recordedVersion(c), schema::Version);
        expectEveryValueKept(c);
    }
}

// A live company of the release before, holding the same figures, logged
// in to: the step up cuts them, and its ledgers' totals follow.
TEST_F(RestoredCode, TheStepUpCutsALiveCompanysFiguresPastTheirDecimals)
{
    Connection c(QStringLiteral("acme"));
    c.open(settings, QStringLiteral("ACME"));
    c.exec(QStringLiteral("UPDATE Trn_Mst SET Trn_Amt = -5001299 WHERE Trn_RefNo = 1"));
    c.exec(QStringLiteral("INSERT INTO CeBp_Trn (Cp_RefNo, Cp_TrnRefNo, Cp_Qty, Cp_Credit, Cp_Debit) "
                          "VALUES (1, 1, -12345, 123456, 123499)"));
    c.exec(QStringLiteral("UPDATE Schema_Info SET Si_Version = ?"), {schema::FiguresKeptToPlaces - 1});
    ASSERT_FALSE(daytotals::check(c).has_value());
    schema::upgradeIfNeeded(c, schema::Kind::CompanyBooks);
    EXPECT_EQ(rows(c, QStringLiteral("SELECT Trn_Amt FROM Trn_Mst ORDER BY Trn_RefNo")),
              (QStringList{QStringLiteral("-5001200"), QStringLiteral("300")}));
    EXPECT_EQ(rows(c, QStringLiteral("SELECT Cp_Qty, Cp_Credit, Cp_Debit FROM CeBp_Trn")),
              QStringList{QStringLiteral("-12340|123400|123400")});
    EXPECT_FALSE(daytotals::check(c).has_value()) << "the ledgers' totals follow the postings cut";
    expectEveryValueKept(c);
}

// A value no save stores, in a table beside the postings, in a backup
// restored over BETA: refused, naming the table, the row's key and the
// column, with BETA as it was; a value the program stores in another form
// is taken as it stores it. On a server each column planted is made text
// first, so that the file carries what the program's own column refuses.
TEST_F(RestoredCode, AValueNoSaveStoresIsRefusedByTableKeyAndColumn)
{
    const bool sqlite = settings.backend == Backend::SQLite;
    const struct {
        const char* what;
        const char* table;
        const char* column;
        const char* where;
        QString sqliteValue, serverValue;  // SQL as the file's column holds it
        const char* row;  // the row as the refusal names it; empty: taken
    } cases[] = {
        {"an amount as text", "Cls_Stk", "Cl_Stk", "Cl_Code = 1", QStringLiteral("'12abc'"), QStringLiteral("'12abc'"),
         "Cl_Date 2025-04-30, Cl_Code 1"},
        {"an amount as a BLOB", "Cls_Stk", "Cl_Stk", "Cl_Code = 1", QStringLiteral("x'0102'"), QStringLiteral("'\\x0102'"),
         "Cl_Date 2025-04-30, Cl_Code 1"},
        {"an amount beyond any integer", "Cls_Stk", "Cl_Stk", "Cl_Code = 1", QStringLiteral("1e308"),
         QStringLiteral("'1e+308'"), "Cl_Date 2025-04-30, Cl_Code 1"},
        {"an amount finer than ten-thousandths", "Cls_Stk", "Cl_Stk", "Cl_Code = 1", QStringLiteral("123456.7"),
         QStringLiteral("'123456.7'"), "Cl_Date 2025-04-30, Cl_Code 1"},
        {"an amount above the books' limit", "Cls_Stk", "Cl_Stk", "Cl_Code = 1",
         QString::number(MaxFigureRaw + 100), QStringLiteral("'%1'").arg(MaxFigureRaw + 100), "Cl_Date 2025-04-30, Cl_Code 1"},
        {"an amount as digits in text", "Cls_Stk", "Cl_Stk", "Cl_Code = 1", QStringLiteral("'1234500'"),
         QStringLiteral("'1234500'"), ""},
        {"a member number of 2^31", "Mbr_Mst", "Mb_Code", "Mb_Code = '1'", QStringLiteral("2147483648"),
         QStringLiteral("'2147483648'"), "Mb_Code 2147483648"},
        {"a ledger class of 2^31", "Ac_Mst", "Ac_Class", "Ac_Code = '13200001'", QStringLiteral("2147483648"),
         QStringLiteral("'2147483648'"), "Ac_Code 13200001"},
        {"a compound entry's quantity past its three decimals", "CeBp_Trn", "Cp_Qty", "Cp_RefNo = 1",
         QStringLiteral("12345"), QStringLiteral("'12345'"), "Cp_RefNo 1"},
        {"a compound entry's quantity to its three decimals", "CeBp_Trn", "Cp_Qty", "Cp_RefNo = 1",
         QStringLiteral("12340"), QStringLiteral("'12340'"), ""},
        {"a date in another form", "Mbr_Mst", "Mb_DOB", "Mb_Code = '1'", QStringLiteral("'02/06/2025'"),
         QStringLiteral("'02/06/2025'"), "Mb_Code 1"},
        {"a day no calendar has", "Mbr_Mst", "Mb_DOB", "Mb_Code = '1'", QStringLiteral("'2025-02-30'"),
         QStringLiteral("'2025-02-30'"), "Mb_Code 1"},
        {"a name longer than its column", "Ac_Mst", "Ac_Name", "Ac_Code = '13200001'",
         QStringLiteral("'%1'").arg(QString(101, u'N')), QStringLiteral("'%1'").arg(QString(101, u'N')), "Ac_Code 13200001"},
        {"a required value missing", "Ac_Mst", "Ac_Class", "Ac_Code = '13200001'", QStringLiteral("NULL"),
         QStringLiteral("NULL"), "Ac_Code 13200001"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const QString table = QLatin1String(k.table), column = QLatin1String(k.column);
        const QString file = backupWith(QStringLiteral("badvalue"), [&](Connection& c) {
            c.exec(QStringLiteral("INSERT INTO Cls_Stk (Cl_Code, Cl_Name, Cl_Stk, Cl_Date) VALUES (1, 'STOCK', 50000, ?)"),
                   {QDate(2025, 4, 30)});
            c.exec(QStringLiteral("INSERT INTO CeBp_Trn (Cp_RefNo, Cp_TrnRefNo, Cp_Qty) VALUES (1, 1, 10000)"));
            if (sqlite) {
                // The table made again without its NOT NULLs, as a file may hold it.
                const QString made = c.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"), {table}).toString();
                c.exec(QStringLiteral("ALTER TABLE %1 RENAME TO Loose_Old").arg(table));
                c.exec(QString(made).replace(QStringLiteral("NOT NULL"), QString()));
                c.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM Loose_Old").arg(table));
                c.exec(QStringLiteral("DROP TABLE Loose_Old"));
            } else {
                for (const QString& view : namesOf(c, QStringLiteral("SELECT viewname FROM pg_views WHERE schemaname = 'public'")))
                    c.exec(QStringLiteral("DROP VIEW IF EXISTS %1 CASCADE").arg(view));
                c.exec(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE text").arg(table, column));
                if (k.serverValue == u"NULL")
                    c.exec(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 DROP NOT NULL").arg(table, column));
            }
            c.exec(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4")
                       .arg(table, column, sqlite ? k.sqliteValue : k.serverValue, QLatin1String(k.where)));
        });
        const OverBeta after = restoreOverMarkedBeta(file);
        Connection c(QStringLiteral("beta"));
        c.open(settings, QStringLiteral("BETA"));
        if (*k.row) {
            EXPECT_FALSE(after.restored);
            EXPECT_TRUE(after.told.contains(QStringLiteral("in the table %1, the row of %2, the column %3 ")
                                                .arg(table, QLatin1String(k.row), column),
                                            Qt::CaseInsensitive))
                << after.told.toStdString();
            EXPECT_EQ(after.party, QStringLiteral("PARTY BETA"));
            EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst")).toInt(), after.postingsBefore);
        } else {
            EXPECT_TRUE(after.restored) << after.told.toStdString();
            EXPECT_EQ(after.party, QStringLiteral("PARTY PLANT"));
            // The figure planted, as a number (the file may hold it as text).
            const qint64 figure = QString(k.sqliteValue).remove(u'\'').toLongLong();
            const QString where = QLatin1String(k.where);
            EXPECT_EQ(c.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(column, table, where)).toLongLong(), figure);
            EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 AND %3 = %4").arg(table, where, column).arg(figure))
                          .toInt(),
                      1)
                << "kept as a number, as a save stores it";
        }
        QFile::remove(file);
    }
}

// A backup whose number tables are behind its rows (postings and compound
// entry lines without their number) or far beyond them (a number a file can
// hold up to the column's end), restored over BETA: a cash voucher and a
// sales bill saved after take the numbers after the postings, and every
// posting has its number row. A number past what its column holds is
// refused, naming the table, the row and the column.
TEST_F(RestoredCode, TheNumberTablesComeFromTheRowsTaken)
{
    const struct {
        const char* what;
        QStringList plant;
        const char* refusal;  // empty: restored
    } cases[] = {
        {"number tables behind their rows",
         {QStringLiteral("INSERT INTO Trn_Nos (Trn_RefNo, Trn_Host) VALUES (1, 'WS1')")}, ""},
        {"number tables far beyond their rows",
         {QStringLiteral("INSERT INTO Trn_Nos (Trn_RefNo, Trn_Host) VALUES (1, 'WS1'), (2147483647, 'WS9')"),
          QStringLiteral("INSERT INTO Cebp_Nos (Cp_RefNo, Cp_Host) VALUES (2147483646, 'WS9')")},
         ""},
        {"a number past its column's end",
         {QStringLiteral("INSERT INTO Trn_Nos (Trn_RefNo, Trn_Host) VALUES (4294967296, 'WS9')")},
         "in the table Trn_Nos, the row of Trn_RefNo 4294967296, the column Trn_RefNo holds"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const QString file = backupWith(QStringLiteral("numbers"), [&](Connection& c) {
            // Postings 2 and 3 came in without their number rows; a compound entry line without its own.
            post(c, 2, QDate(2025, 4, 11), QStringLiteral("13700001"), QStringLiteral("31100001"), 200);
            post(c, 3, QDate(2025, 4, 12), QStringLiteral("13700001"), QStringLiteral("31100001"), 300);
            c.exec(QStringLiteral("INSERT INTO CeBp_Trn (Cp_RefNo, Cp_TrnRefNo) VALUES (5, 3)"));
            c.exec(QStringLiteral("INSERT INTO Site_Mst (St_Refno, St_Name) VALUES (1, 'HARBOUR')"));
            c.exec(QStringLiteral("INSERT INTO Itm_Mst (Itm_Code, Itm_UsCd, Itm_Name) VALUES (1, '1', 'ITEM 1')"));
            if (*k.refusal && settings.backend == Backend::PostgreSQL)  // a server's INTEGER holds no such number
                c.exec(QStringLiteral("ALTER TABLE Trn_Nos ALTER COLUMN Trn_RefNo TYPE bigint"));
            for (const QString& sql : k.plant)
                c.exec(sql);
        });
        const OverBeta after = restoreOverMarkedBeta(file);
        QFile::remove(file);
        if (refusedWithBetaAsItWas(after, k.refusal))
            continue;
        ASSERT_TRUE(after.restored) << after.told.toStdString();
        Connection c(QStringLiteral("beta"));
        c.open(settings, QStringLiteral("BETA"));
        EXPECT_EQ(rows(c, QStringLiteral("SELECT Trn_RefNo, Trn_Host FROM Trn_Nos ORDER BY 1")),
                  (QStringList{QStringLiteral("1|WS1"), QStringLiteral("2|"), QStringLiteral("3|")}));
        EXPECT_EQ(rows(c, QStringLiteral("SELECT Cp_RefNo FROM Cebp_Nos")), QStringList{QStringLiteral("5")});

        const QDate day(2025, 11, 5);
        Recpay voucher(c);
        voucher.amt = Decimal(1500);
        voucher.date = day;
        voucher.dCode = QStringLiteral("13200001");
        voucher.cCode = CashAcCode;
        voucher.site = 1;
        voucher.branch = 1;
        voucher.narr1 = QStringLiteral("RENT");
        AccTran posting(c);
        posting.TrnDate = day;
        posting.TrnFS = TrnFs;
        posting.TrnBrCd = QStringLiteral("1");
        posting.TrnDCode = voucher.dCode;
        posting.TrnCCode = voucher.cCode;
        posting.TrnAmt = voucher.amt;
        posting.TrsNarr1 = voucher.narr1;
        ASSERT_NO_THROW(voucher.saveWithPosting(posting, true));
        EXPECT_EQ(posting.TrnRefNo, 4) << "the cash voucher posts under the number after the postings";

        Sales bill(c);
        SalesBillInput in;
        in.typedType = QStringLiteral("B");
        in.date = day;
        in.clientName = QStringLiteral("PARTY PLANT");
        in.clientAcCode = QStringLiteral("13200001");
        SalesBillLine line;
        line.slNo = 1;
        line.itCd = 1;
        line.itemCode = QStringLiteral("1");
        line.name = QStringLiteral("ITEM 1");
        line.qty = Decimal(2);
        line.rate = Decimal(50);
        line.gross = Decimal(100);
        in.lines.push_back(line);
        in.gross = in.gross0 = in.netTotal = Decimal(100);
        const SalesBillSaved saved = SaveSalesBill(c, bill, in);
        ASSERT_TRUE(saved.saved) << saved.refusal.toStdString();
        EXPECT_EQ(rows(c, QStringLiteral("SELECT Trn_RefNo FROM Trn_Mst WHERE Trn_RefNo > 4 ORDER BY 1")),
                  QStringList{QStringLiteral("5")})
            << "the sales bill posts under the number after the voucher";
        for (const QString& found : audit::texts(audit::auditCompany(c)))
            EXPECT_FALSE(found.contains(QStringLiteral("number table"))) << found.toStdString();
    }
}

// A backup without the settings row or one of the ledgers every company is
// made with, restored over BETA: the company gets them as a new company
// does, and the restore's last words say so; a backup holding them is
// restored as it stands, with nothing said of them.
TEST_F(RestoredCode, ARestoreGivesWhatTheFileLacksOfANewCompanyAndSaysSo)
{
    const struct {
        const char* what;
        QStringList plant;
        const char* lacked;  // empty: nothing given
    } cases[] = {
        {"no settings row and no purchase ledger",
         {QStringLiteral("DELETE FROM Acc_Setup"), QStringLiteral("DELETE FROM Ac_Sub WHERE As_Code = '51100001'"),
          QStringLiteral("DELETE FROM Ac_Mst WHERE Ac_Code = '51100001'")},
         "The backup lacked the settings row and the ledger 51100001 PURCHASE  A/C: the company was given them as a "
         "new company gets them"},
        {"settings and ledgers of its own",
         {QStringLiteral("UPDATE Acc_Setup SET As_PrintDate = 'N'"),
          QStringLiteral("UPDATE Ac_Mst SET Ac_Name = 'BUYING' WHERE Ac_Code = '51100001'")},
         ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const QString file = backupWith(QStringLiteral("lacking"), [&](Connection& c) {
            for (const QString& sql : k.plant)
                c.exec(sql);
        });
        const OverBeta after = restoreOverMarkedBeta(file);
        QFile::remove(file);
        ASSERT_TRUE(after.restored) << after.told.toStdString();
        EXPECT_EQ(after.party, QStringLiteral("PARTY PLANT"));
        EXPECT_TRUE(after.told.contains(QStringLiteral("The Database BETA Has been restored successfully"))) << after.told.toStdString();
        Connection c(QStringLiteral("beta"));
        c.open(settings, QStringLiteral("BETA"));
        const QStringList setup = rows(c, QStringLiteral("SELECT As_Index, As_PrintDate FROM Acc_Setup"));
        const QStringList purchase = rows(c, QStringLiteral("SELECT a.Ac_Name, s.As_Branch, s.As_OpBalDr FROM Ac_Mst a "
                                                            "JOIN Ac_Sub s ON s.As_Code = a.Ac_Code WHERE a.Ac_Code = '51100001'"));
        if (*k.lacked) {
            EXPECT_TRUE(after.told.contains(QLatin1String(k.lacked))) << after.told.toStdString();
            EXPECT_EQ(setup, QStringList{QStringLiteral("1|Y")});
            EXPECT_EQ(purchase, QStringList{QStringLiteral("PURCHASE  A/C|1|0")});
        } else {
            EXPECT_FALSE(after.told.contains(QStringLiteral("lacked"))) << after.told.toStdString();
            EXPECT_EQ(setup, QStringList{QStringLiteral("1|N")});
            EXPECT_EQ(purchase, QStringList{QStringLiteral("BUYING|1|0")});
        }
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Ac_Mst WHERE Ac_Code IN ('13700001', '31100001', '47000001')")).toInt(), 3);
    }
}
