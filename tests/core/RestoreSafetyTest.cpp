// A restore touches its own company only: its working databases are never
// another's, and on PostgreSQL a backup file runs nothing but the making and
// loading of a company's own tables.

#include "AdminFixture.h"
#include "BackupCheck.h"
#include "CopyScript.h"
#include "DbAdmin.h"
#include "DbBackup.h"
#include "LoginState.h"
#include "RestoreRole.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QSqlQuery>
#include <QThread>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using namespace kovra;

namespace {

// The script checker alone, on texts as pg_restore renders them.
TEST(BackupScriptCheck, StatementsAreReadAsTheServerReadsThem)
{
    const QString header = QStringLiteral(
        "--\n-- PostgreSQL database dump\n--\n\n\\restrict dV9HHBliLO1tRuYc\n\nSET statement_timeout = 0;\nSET client_encoding = 'UTF8';\n"
        "SELECT pg_catalog.set_config('search_path', '', false);\nSET default_tablespace = '';\n\n");
    struct Case {
        const char* what;
        QString script;
        bool accepted;
    } cases[] = {
        {"a company's own statements",
         header + QStringLiteral("CREATE TABLE public.ac_mst (\n    ac_code character varying(8) DEFAULT ''::character varying "
                                 "NOT NULL,\n    \"order\" integer CHECK ((\"order\" > 0))\n);\n"
                                 "CREATE SEQUENCE public.s_seq\n    START WITH 1\n    INCREMENT BY 1;\n"
                                 "ALTER SEQUENCE public.s_seq OWNED BY public.ac_mst.\"order\";\n"
                                 "COPY public.ac_mst (ac_code, \"order\") FROM stdin;\n13700001\t1\n"
                                 "x'; ALTER ROLE sa PASSWORD 'x\t2\n\\.\n\n"
                                 "SELECT pg_catalog.setval('public.s_seq', 12, true);\n"
                                 "ALTER TABLE ONLY public.ac_mst ADD CONSTRAINT ac_mst_pkey PRIMARY KEY (ac_code);\n"
                                 "CREATE UNIQUE INDEX ac_name ON public.ac_mst USING btree (ac_code) WHERE (ac_code <> ';');\n"
                                 "CREATE VIEW public.sponserview AS\n SELECT m.mb_code AS sp_code\n   FROM public.mbr_mst m;\n"),
         true},
        {"an unlogged work table", header + QStringLiteral("CREATE UNLOGGED TABLE public.temp_slsrpt (\n    ts_host character "
                                                          "varying(128) NOT NULL\n);\n"),
         true},
        {"a statement after a view", header + QStringLiteral("CREATE VIEW public.v AS SELECT 1;\nALTER ROLE sa SET x = 1;\n"), false},
        {"a statement inside parentheses",
         header + QStringLiteral("CREATE TABLE public.t (a integer; ALTER DATABASE alpha RENAME TO gone);\n"), false},
        {"a quote that an escape keeps open",
         header + QStringLiteral("CREATE TABLE public.t (a text DEFAULT E'it\\'s; '); GRANT CREATE ON DATABASE company TO "
                                 "kovra_reader;\n"),
         false},
        {"a table made from a query", header + QStringLiteral("CREATE TABLE public.t AS SELECT pg_terminate_backend(1);\n"), false},
        {"an object of another schema", header + QStringLiteral("CREATE TABLE pg_temp.t (a integer);\n"), false},
        {"a function", header + QStringLiteral("CREATE FUNCTION public.f() RETURNS integer LANGUAGE sql AS $$SELECT 1$$;\n"), false},
        {"a setting of the role", header + QStringLiteral("SET ROLE kovra_admin;\n"), false},
        {"a search path of another kind", QStringLiteral("SELECT pg_catalog.set_config('search_path', 'evil', false);\n"), false},
        {"a statement on the COPY line",
         header + QStringLiteral("COPY public.t (a) FROM stdin; ALTER ROLE sa SET x = 1;\n1\n\\.\n"), false},
        {"a command for psql", header + QStringLiteral("\\! touch /tmp/x\n"), false},
        {"rows without their end", header + QStringLiteral("COPY public.t (a) FROM stdin;\n1\n"), false},
        {"a quote that backslashes end when strings are not standard",
         header + QStringLiteral("SET standard_conforming_strings = off;\nCREATE VIEW public.v AS SELECT ('a\\'' ); "
                                 "ALTER ROLE sa SET default_transaction_read_only = on; SELECT 1 -- ' );\n"),
         false},
        {"a quote whose backslash is half of a character in another encoding",
         header + QStringLiteral("SET client_encoding = 'SJIS';\nCREATE VIEW public.v AS SELECT (E'") + QChar(0xFFFD)
             + QStringLiteral("\\' ); ALTER ROLE sa SET default_transaction_read_only = on; SELECT 1 -- ' );\n"),
         false},
        {"a check calling a server function",
         header + QStringLiteral("CREATE TABLE public.t (a integer CHECK ((pg_terminate_backend(a) OR true)));\n"), false},
        {"a default set later calling a function",
         header + QStringLiteral("ALTER TABLE ONLY public.t ALTER COLUMN a SET DEFAULT pg_catalog.pg_reload_conf();\n"), false},
        {"a function called by its quoted name",
         header + QStringLiteral("CREATE TABLE public.t (a integer DEFAULT \"pg_terminate_backend\" (1));\n"), false},
        {"an index over a function", header + QStringLiteral("CREATE INDEX t_a ON public.t USING btree (upper(a));\n"), false},
        {"a generated column",
         header + QStringLiteral("CREATE TABLE public.t (a text, b text GENERATED ALWAYS AS (upper(a)) STORED);\n"), false},
        {"a view calling a function", header + QStringLiteral("CREATE VIEW public.sponserview AS SELECT pg_sleep(1);\n"), false},
        {"a view in a table's place", header + QStringLiteral("CREATE VIEW public.ac_mst AS SELECT 1 AS ac_code;\n"), false},
        {"a view the program does not make", header + QStringLiteral("CREATE VIEW public.zz_note AS SELECT 1;\n"), false},
        {"an index named as a table", header + QStringLiteral("CREATE INDEX trn_mst ON public.t USING btree (a);\n"), false},
        {"a sequence named as a table", header + QStringLiteral("CREATE SEQUENCE public.\"ac_mst\" START WITH 1;\n"), false},
        {"a key named as a table",
         header + QStringLiteral("ALTER TABLE ONLY public.t ADD CONSTRAINT itm_mst PRIMARY KEY (a);\n"), false},
        {"a statement after a comment's end",
         header + QStringLiteral("CREATE TABLE public.t (a integer /* ; */);\n/* nested /* */ ; */ ALTER ROLE sa PASSWORD 'x';\n"),
         false},
        // Read as the server reads them: a carriage return ends a comment,
        // and letters beyond ASCII are a name's letters and a tag's.
        {"a statement after a comment a carriage return ends",
         header + QStringLiteral("CREATE TABLE public.t (a text DEFAULT '' --\r); ALTER ROLE sa SET x = 1; SELECT (''\n);\n"),
         false},
        {"a dollar quote tagged beyond ASCII",
         header + QStringLiteral("CREATE TABLE public.t (a text DEFAULT $\u00e9$'$\u00e9$); ALTER ROLE sa SET x = 1; "
                                 "CREATE TABLE public.u (b text DEFAULT $\u00e9$'$\u00e9$);\n"),
         false},
        {"a name beginning beyond ASCII before a dollar sign",
         header + QStringLiteral("CREATE TABLE public.t (a text, \u2192$a$ text); ALTER ROLE sa SET x = 1; "
                                 "CREATE TABLE public.u (\u2192$a$ text);\n"),
         false},
        {"a second table's rows in one table's script",
         header + QStringLiteral("COPY public.t (a) FROM stdin;\n1\n\\.\nCOPY public.u (a) FROM stdin;\n2\n\\.\n"), false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        backup::ScriptCheck check(k.script.contains(u"COPY ") ? 1 : 0);  // one table's rows, or definitions
        auto run = [&] {
            for (const QString& line : k.script.split(u'\n'))
                check.feed(QString(line + u'\n'));
            check.finish();
        };
        if (k.accepted)
            EXPECT_NO_THROW(run());
        else
            EXPECT_THROW(run(), DbError);
    }
    // The script of a company's definitions holds no rows at all.
    backup::ScriptCheck definitions;
    for (const QString& line : header.split(u'\n'))
        definitions.feed(QString(line + u'\n'));
    EXPECT_THROW(definitions.feed(QStringLiteral("COPY public.t (a) FROM stdin;\n")), DbError);
    // The script of one table's rows holds its COPY: rows written without one
    // are statements that pg_restore cuts at every semicolon, in a comment too.
    backup::ScriptCheck rows(1);
    for (const QString& line : (header + QStringLiteral("-- ; RESET ROLE; ALTER ROLE sa SET x = 1;\n")).split(u'\n'))
        rows.feed(QString(line + u'\n'));
    EXPECT_THROW(rows.finish(), DbError);
}

// A backup's rows read as values: COPY's text form decoded, each block's
// rows as wide as its columns, a script cut short or of another form refused.
TEST(BackupRows, TheRowsOfAScriptAreReadAsValues)
{
    const struct {
        QByteArray field;
        std::optional<QByteArray> value;
    } values[] = {
        {"\\N", std::nullopt},
        {"", QByteArray("")},
        {"N", QByteArray("N")},
        {"a\\tb\\\\c\\nd", QByteArray("a\tb\\c\nd")},
        {"\\101\\x42\\7", QByteArray("AB\a")},
        {"\\.x", QByteArray(".x")},
        {"RESET ROLE; ALTER ROLE sa SET x = 1;", QByteArray("RESET ROLE; ALTER ROLE sa SET x = 1;")},
    };
    for (const auto& v : values) {
        SCOPED_TRACE(v.field.constData());
        std::optional<QByteArray> out = QByteArray("unset");
        ASSERT_TRUE(backup::decodeCopyValue(v.field, out));
        EXPECT_EQ(out, v.value);
    }
    std::optional<QByteArray> out;
    EXPECT_FALSE(backup::decodeCopyValue("ab\\", out));
    EXPECT_EQ(backup::copyIdentifiers(QStringLiteral("a, \"B \"\"c\"\"\", d_1"), u','),
              (QStringList{QStringLiteral("a"), QStringLiteral("B \"c\""), QStringLiteral("d_1")}));
    EXPECT_THROW(backup::copyIdentifiers(QStringLiteral("a b"), u','), DbError);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rows"));
    const auto read = [&](const QByteArray& text) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        f.close();
        QStringList seen;
        backup::readCopyScript(
            path, [&](const backup::CopyBlock& b) { seen << b.schema + u'.' + b.table + u':' + b.columns.join(u'/'); },
            [&](const backup::CopyRow& row) {
                QStringList fields;
                for (const auto& v : row)
                    fields << (v ? QString::fromUtf8(*v) : QStringLiteral("<null>"));
                seen << fields.join(u'|');
            },
            [&] { seen << QStringLiteral("end"); });
        return seen;
    };
    const QByteArray header = "SET client_encoding = 'UTF8';\n--\n-- Data for Name: t\n--\n\n";
    EXPECT_EQ(read(header + "COPY public.t (a, \"B\") FROM stdin;\n1\t\\N\nCOPY x\tSET y\n\\.\n\n"
                   + "COPY public.u (c) FROM stdin;\n\\.\n"),
              (QStringList{QStringLiteral("public.t:a/B"), QStringLiteral("1|<null>"), QStringLiteral("COPY x|SET y"),
                           QStringLiteral("end"), QStringLiteral("public.u:c"), QStringLiteral("end")}));
    for (const QByteArray& bad : {QByteArray("COPY public.t (a, b) FROM stdin;\n1\n\\.\n"),
                                  QByteArray("COPY public.t (a) FROM stdin;\n1\n"),
                                  QByteArray("COPY public.t (a) FROM stdin; DROP TABLE t;\n\\.\n"),
                                  QByteArray("COPY t (a) FROM stdin;\n\\.\n")}) {
        SCOPED_TRACE(bad.constData());
        EXPECT_THROW(read(bad), DbError);
    }
}

TEST(BackupArchivePlan, OnlyACompanysEntriesOfOneOwner)
{
    const QString own = QStringLiteral(
        ";\n; Archive created at 2026-06-15\n;\n"
        "3380; 0 0 ENCODING - ENCODING \n3381; 0 0 STDSTRINGS - STDSTRINGS \n3382; 0 0 SEARCHPATH - SEARCHPATH \n"
        "3383; 1262 16384 DATABASE - t_acme sa\n3384; 0 0 COMMENT - DATABASE t_acme sa\n"
        "215; 1259 16385 TABLE public ac_mst sa\n"
        "300; 1255 16390 FUNCTION public trn_daytot_keep() sa\n"
        "3301; 2620 16391 TRIGGER public trn_mst trn_daytot_ins sa\n"
        "3390; 0 16385 TABLE DATA public ac_mst sa\n"
        "3391; 0 0 ACL public TABLE ac_mst sa\n");
    const backup::ArchivePlan plan = backup::planArchive(own);
    EXPECT_EQ(plan.load, (QStringList{QStringLiteral("215; 1259 16385 TABLE public ac_mst sa"),
                                      QStringLiteral("3390; 0 16385 TABLE DATA public ac_mst sa")}));
    EXPECT_TRUE(plan.programCode);

    struct Case {
        const char* line;
        const char* why;
    } cases[] = {
        {"400; 1255 16400 FUNCTION public evil() sa", "function that is not the program's own"},
        {"400; 1255 16400 FUNCTION public trn_daytot_keep() mallory", "another owner (mallory)"},
        {"400; 0 0 DATABASE PROPERTIES - t_acme sa", "DATABASE PROPERTIES"},
        {"400; 0 0 ACL - DATABASE company sa", "ACL - DATABASE company"},
        {"400; 0 0 COMMENT - DATABASE company sa", "COMMENT - DATABASE company"},
        {"400; 1259 16401 TABLE other t sa", "TABLE other t"},
        {"400; 0 0 EXTENSION - dblink sa", "EXTENSION"},
        {"400; 1255 16400 TRIGGER public trn_mst evil sa", "trigger that is not the program's own"},
        {"400; 1259 16401 VIEW public ac_mst sa", "view the program does not make: ac_mst"},
        {"not an entry", "not an entry"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        try {
            backup::planArchive(own + QLatin1String(k.line) + u'\n');
            ADD_FAILURE() << "accepted";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.text().contains(QLatin1String(k.why))) << e.text().toStdString();
        }
    }
}

class RestoreSafety : public test::AdminDbTest {
protected:
    void makeListedCompany(const QString& code)
    {
        makeDatabase(code, schema::Kind::CompanyBooks);
        Connection c(QStringLiteral("books"));
        c.open(settings, code);
        c.exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name) VALUES ('13200001', ?)"), {QStringLiteral("KEEP ") + code});
        if (!CnCompany().isOpen())
            CnCompany().open(settings, QStringLiteral("Company"));
        CnCompany().exec(QStringLiteral("INSERT INTO Company_Mst (Cm_Code, Cm_Name, Cm_Display) VALUES (?, ?, 'Y')"), {code, code});
    }

    QString ledgerOf(const QString& code)
    {
        Connection c(QStringLiteral("books"));
        c.open(settings, code);
        return c.scalar(QStringLiteral("SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = '13200001'")).toString();
    }

    // Databases made on the server by hand, not the program's; dropped at the end.
    void makeByHand(const QString& physical)
    {
        Connection master(QStringLiteral("hand"));
        master.open(settings, QStringLiteral("master"));
        master.exec(QStringLiteral("CREATE DATABASE %1").arg(quotedIdentifier(physical)));
        byHand_ << physical;
    }
    bool serverHolds(const QString& physical)
    {
        Connection master(QStringLiteral("hand"));
        master.open(settings, QStringLiteral("master"));
        return master.scalar(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {physical}).isValid();
    }
    void TearDown() override
    {
        if (!byHand_.isEmpty()) {
            Connection master(QStringLiteral("hand"));
            master.open(settings, QStringLiteral("master"));
            for (const QString& db : byHand_)
                master.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(quotedIdentifier(db)));
        }
        test::AdminDbTest::TearDown();
    }
    QStringList byHand_;
};

// Crafted backups of the company ACME beside the company BETA, on a server
// whose roles the cluster's superuser shows.
class CraftedRestore : public RestoreSafety {
protected:
    void SetUp() override
    {
        RestoreSafety::SetUp();
        if (IsSkipped())
            return;
        if (settings.backend != Backend::PostgreSQL)
            GTEST_SKIP() << "a SQLite backup is read as data, never run";
        admin = test::superuserOn(settings, QStringLiteral("master"));
        if (!admin)
            GTEST_SKIP() << "the cluster's superuser is needed to look at roles";
        makeListedCompany(QStringLiteral("ACME"));
        makeListedCompany(QStringLiteral("BETA"));
        beta = settings.physicalName(QStringLiteral("BETA"));
        list = settings.physicalName(QStringLiteral("Company"));
    }
    void TearDown() override
    {
        admin.reset();
        RestoreSafety::TearDown();
    }
    // A restore of `file` over ACME refused by the check before anything of
    // it runs, in one message: the server and the company's books as they were.
    void refusedByTheCheck(const QString& file);
    std::unique_ptr<Connection> admin;
    QString beta, list;
};

}  // namespace

// Companies whose codes are a restore's old working names, and databases
// made by hand under those names and under the working names themselves:
// the restore keeps each, and one of its working names taken stops it
// before it starts.
TEST_F(RestoreSafety, KeepsEveryDatabaseItDidNotMake)
{
    const QStringList companies{QStringLiteral("ACME"), QStringLiteral("ACME__OLD"), QStringLiteral("ACME__RESTORE")};
    for (const QString& code : companies)
        makeListedCompany(code);
    const QString file = QDir(backupDir()).filePath(QStringLiteral("acme.bak"));
    backup::backupDatabase(settings, QStringLiteral("ACME"), file);
    {
        Connection c(QStringLiteral("books"));
        c.open(settings, QStringLiteral("ACME"));
        c.exec(QStringLiteral("UPDATE Ac_Mst SET Ac_Name = 'LATER' WHERE Ac_Code = '13200001'"));
    }
    const bool postgres = settings.backend == Backend::PostgreSQL;
    const QString acme = settings.physicalName(QStringLiteral("ACME"));
    if (postgres)
        makeByHand(acme + QStringLiteral("__old2"));

    ASSERT_TRUE(RestoreDatabase(QStringLiteral("ACME"), QString(), file)) << home->prompt().lastText().toStdString();
    EXPECT_EQ(ledgerOf(QStringLiteral("ACME")), QStringLiteral("KEEP ACME"));
    for (const QString& code : companies.mid(1))
        EXPECT_EQ(ledgerOf(code), QStringLiteral("KEEP ") + code) << code.toStdString();
    for (const QString& code : companies)
        EXPECT_TRUE(server::listDatabases(settings).contains(code)) << code.toStdString();
    if (!postgres)
        return;
    EXPECT_TRUE(serverHolds(acme + QStringLiteral("__old2")));

    // A database under a working name itself is someone's: the restore does not start.
    for (const char* working : {"~restore", "~old"}) {
        SCOPED_TRACE(working);
        const QString taken = acme + QLatin1String(working);
        makeByHand(taken);
        {
            Connection c(QStringLiteral("books"));
            c.open(settings, QStringLiteral("ACME"));
            c.exec(QStringLiteral("UPDATE Ac_Mst SET Ac_Name = 'LATER' WHERE Ac_Code = '13200001'"));
        }
        home->prompt().messages.clear();
        EXPECT_FALSE(RestoreDatabase(QStringLiteral("ACME"), QString(), file));
        EXPECT_TRUE(home->prompt().lastText().contains(QStringLiteral("holds a database named ") + taken))
            << home->prompt().lastText().toStdString();
        EXPECT_TRUE(serverHolds(taken));
        EXPECT_EQ(ledgerOf(QStringLiteral("ACME")), QStringLiteral("LATER"));
        Connection master(QStringLiteral("hand"));
        master.open(settings, QStringLiteral("master"));
        master.exec(QStringLiteral("DROP DATABASE %1").arg(quotedIdentifier(taken)));
        byHand_.removeAll(taken);
    }
}

namespace {

QStringList column(Connection& c, const QString& sql)
{
    QStringList out;
    QSqlQuery q = c.exec(sql);
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// What a restore must leave as it was beyond the company restored: this
// test's databases (other tests share the server) by name with their
// grants, the program's logins' settings and passwords.
QStringList serverStateOf(Connection& admin, const ConnectionSettings& settings, const QString& restored = {})
{
    const QString ours = QStringLiteral("(d.datname LIKE '%1%' OR d.datname = 'crafted_gone')").arg(settings.dbPrefix);
    const QString logins = QStringLiteral("rolname IN ('sa', 'kovra_reader', 'kovra_restore')");
    // A company restored anew has its grants made anew.
    const QString grants = restored.isEmpty() ? QStringLiteral("coalesce(datacl::text, '')")
                                              : QStringLiteral("CASE WHEN datname = '%1' THEN '' ELSE coalesce(datacl::text, '') END")
                                                    .arg(restored);
    return column(admin, QStringLiteral("SELECT string_agg(datname || ':' || %1, ',' ORDER BY datname) "
                                        "FROM pg_database d WHERE ").arg(grants) + ours)
        + column(admin, QStringLiteral("SELECT string_agg(coalesce(d.datname, '*') || '/' || r.rolname || '=' "
                                       "|| s.setconfig::text, ',' ORDER BY 1) FROM pg_db_role_setting s "
                                       "LEFT JOIN pg_database d ON d.oid = s.setdatabase "
                                       "LEFT JOIN pg_roles r ON r.oid = s.setrole WHERE (d.oid IS NULL OR ") + ours
                        + QStringLiteral(") AND (r.oid IS NULL OR r.") + logins + u')')
        + column(admin, QStringLiteral("SELECT string_agg(rolname || coalesce(rolpassword, '-'), ',' ORDER BY rolname) "
                                       "FROM pg_authid WHERE ") + logins)
        + column(admin, QStringLiteral("SELECT string_agg(r.rolname || '>' || g.rolname, ',' ORDER BY 1) FROM pg_auth_members m "
                                       "JOIN pg_roles r ON r.oid = m.member JOIN pg_roles g ON g.oid = m.roleid WHERE r.")
                        + logins);
}

void CraftedRestore::refusedByTheCheck(const QString& file)
{
    const QString acme = settings.physicalName(QStringLiteral("ACME"));
    const QStringList before = serverStateOf(*admin, settings, acme);
    const QString ledger = ledgerOf(QStringLiteral("ACME"));
    home->prompt().messages.clear();
    EXPECT_FALSE(RestoreDatabase(QStringLiteral("ACME"), QString(), file));
    ASSERT_EQ(home->prompt().messages.size(), 1u);
    EXPECT_TRUE(home->prompt().lastText().contains(QStringLiteral("is not a backup of a company database")))
        << home->prompt().lastText().toStdString();
    EXPECT_EQ(serverStateOf(*admin, settings, acme), before);
    EXPECT_EQ(ledgerOf(QStringLiteral("ACME")), ledger);
}

// Replaces `marker` in `file` by `text` padded with blanks to its length.
void swapText(const QString& file, const QByteArray& marker, const QByteArray& text)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    const qsizetype at = bytes.indexOf(marker);
    ASSERT_GE(at, 0);
    ASSERT_LE(text.size(), marker.size());
    bytes.replace(at, marker.size(), text + QByteArray(marker.size() - text.size(), ' '));
    f.seek(0);
    f.write(bytes);
}

}  // namespace

// Backups crafted to reach beyond their company: each refused before
// anything of it runs, with the reason, the server and every company as
// they were; a backup cut short refused too.
TEST_F(CraftedRestore, CraftedBackupsAreRefusedWithNothingChanged)
{

    // A company whose own view's text holds a long quoted marker, to be swapped for a statement of the same length.
    const QByteArray marker = "'" + QByteArray(200, 'M') + "'";
    {
        Connection c(QStringLiteral("books"));
        c.open(settings, QStringLiteral("ACME"));
        c.exec(QStringLiteral("DROP VIEW SponserView"));
        c.exec(QStringLiteral("CREATE VIEW SponserView AS SELECT Mb_Code AS Sp_Code, %1::text AS Sp_Name FROM Mbr_Mst")
                   .arg(QString::fromLatin1(marker)));
    }
    const QString good = QDir(backupDir()).filePath(QStringLiteral("good.bak"));
    backup::backupDatabase(settings, QStringLiteral("ACME"), good);
    // Backups of the company with something of its own made first (and taken away after).
    const auto backupWith = [&](const char* tag, const QStringList& make, const QStringList& undo) {
        const QString file = QDir(backupDir()).filePath(QLatin1String(tag) + QStringLiteral(".bak"));
        Connection c(QStringLiteral("books"));
        c.open(settings, QStringLiteral("ACME"));
        for (const QString& sql : make)
            c.exec(sql);
        backup::backupDatabase(settings, QStringLiteral("ACME"), file);
        for (const QString& sql : undo)
            c.exec(sql);
        return file;
    };
    const QStringList dropTable{QStringLiteral("DROP TABLE zz_t")};
    const QString check = backupWith("check",
                                     {QStringLiteral("CREATE TABLE zz_t (a integer CHECK (pg_terminate_backend(a) OR a > 0))"),
                                      QStringLiteral("INSERT INTO zz_t VALUES (1)")},
                                     dropTable);
    const QString byDefault =
        backupWith("default", {QStringLiteral("CREATE TABLE zz_t (a integer, b boolean DEFAULT pg_reload_conf())")}, dropTable);
    const QString generated = backupWith(
        "generated", {QStringLiteral("CREATE TABLE zz_t (a text, b text GENERATED ALWAYS AS (upper(a)) STORED)")}, dropTable);
    const QString indexed = backupWith(
        "indexed", {QStringLiteral("CREATE TABLE zz_t (a text)"), QStringLiteral("CREATE INDEX zz_i ON zz_t (upper(a))")}, dropTable);
    const QString inPlace = backupWith("inplace",
                                       {QStringLiteral("ALTER TABLE Acc_Setup RENAME TO zz_setup"),
                                        QStringLiteral("CREATE VIEW Acc_Setup AS SELECT * FROM zz_setup")},
                                       {QStringLiteral("DROP VIEW Acc_Setup"), QStringLiteral("ALTER TABLE zz_setup RENAME TO Acc_Setup")});
    // A function of another owner: made by the superuser, then backed up.
    const QString foreign = QDir(backupDir()).filePath(QStringLiteral("foreign.bak"));
    {
        auto onAcme = test::superuserOn(settings, QStringLiteral("ACME"));
        onAcme->exec(QStringLiteral("CREATE FUNCTION public.helper() RETURNS integer LANGUAGE sql AS 'SELECT 1'"));
        backup::backupDatabase(settings, QStringLiteral("ACME"), foreign);
        onAcme->exec(QStringLiteral("DROP FUNCTION public.helper()"));
    }
    const QString cut = QDir(backupDir()).filePath(QStringLiteral("cut.bak"));
    {
        QFile from(good), to(cut);
        ASSERT_TRUE(from.open(QIODevice::ReadOnly) && to.open(QIODevice::WriteOnly));
        to.write(from.readAll().left(from.size() * 2 / 3));
    }
    {
        Connection c(QStringLiteral("books"));
        c.open(settings, QStringLiteral("ACME"));
        c.exec(QStringLiteral("UPDATE Ac_Mst SET Ac_Name = 'LATER' WHERE Ac_Code = '13200001'"));
    }

    const auto serverState = [&] { return serverStateOf(*admin, settings); };
    const QStringList before = serverState();
    const QString reader = QStringLiteral("kovra_reader");
    struct Case {
        const char* what;
        QString file;
        QByteArray statement;  // swapped in for the view's text
    } cases[] = {
        {"a role's setting", good, "'';ALTER ROLE sa SET application_name = 'crafted';--"},
        {"a role's password", good, "'';ALTER ROLE sa PASSWORD 'crafted';--"},
        {"a database renamed", good, "'';ALTER DATABASE " + beta.toUtf8() + " RENAME TO crafted_gone;--"},
        {"a database's setting", good, "'';ALTER DATABASE " + beta.toUtf8() + " SET search_path = nowhere;--"},
        {"a grant on another database", good, "'';GRANT CREATE ON DATABASE " + list.toUtf8() + " TO " + reader.toUtf8() + ";--"},
        {"a function of another owner", foreign, {}},
        {"a check calling a server function", check, {}},
        {"a default calling a server function", byDefault, {}},
        {"a generated column calling a function", generated, {}},
        {"an index over a function", indexed, {}},
        {"a view in a table's place", inPlace, {}},
        {"a file cut short", cut, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        QString file = k.file;
        if (!k.statement.isEmpty()) {
            file = QDir(backupDir()).filePath(QStringLiteral("crafted.bak"));
            QFile::remove(file);
            ASSERT_TRUE(QFile::copy(good, file));
            swapText(file, marker, k.statement);
        }
        home->prompt().messages.clear();
        EXPECT_FALSE(RestoreDatabase(QStringLiteral("ACME"), QString(), file));
        ASSERT_EQ(home->prompt().messages.size(), 1u);
        EXPECT_TRUE(home->prompt().lastText().contains(QStringLiteral("The file ") + file
                                                       + QStringLiteral(" is not a backup of a company database")))
            << home->prompt().lastText().toStdString();
        EXPECT_EQ(serverState(), before);
        EXPECT_EQ(ledgerOf(QStringLiteral("ACME")), QStringLiteral("LATER"));
        EXPECT_EQ(ledgerOf(QStringLiteral("BETA")), QStringLiteral("KEEP BETA"));
    }
    // The same backup as it was made restores.
    ASSERT_TRUE(RestoreDatabase(QStringLiteral("ACME"), QString(), good)) << home->prompt().lastText().toStdString();
    EXPECT_EQ(ledgerOf(QStringLiteral("ACME")), QStringLiteral("KEEP ACME"));
}

// A restore cut short, its program killed while the backup loads, leaves its
// working copy on the server: the next restore of that company drops it (it
// carries that restore's mark) and restores, and the restore role is left
// holding nothing.
TEST_F(RestoreSafety, AWorkingCopyLeftByARestoreCutShortIsDroppedByTheNext)
{
    if (settings.backend != Backend::PostgreSQL)
        GTEST_SKIP() << "a SQLite restore loads in one transaction of the company's own file";
    makeListedCompany(QStringLiteral("ACME"));
    const QString file = QDir(backupDir()).filePath(QStringLiteral("acme.bak"));
    backup::backupDatabase(settings, QStringLiteral("ACME"), file);
    {
        Connection c(QStringLiteral("books"));
        c.open(settings, QStringLiteral("ACME"));
        c.exec(QStringLiteral("UPDATE Ac_Mst SET Ac_Name = 'LATER' WHERE Ac_Code = '13200001'"));
    }
    const QString working = settings.physicalName(QStringLiteral("ACME")) + QStringLiteral("~restore");
    Connection master(QStringLiteral("hand"));
    master.open(settings, QStringLiteral("master"));

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            backup::restoreDatabase(settings, QStringLiteral("ACME"), file);
        } catch (...) {
        }
        ::_exit(0);
    }
    // Killed once the working copy is made and marked, while the backup loads.
    bool made = false;
    for (int i = 0; i < 4000 && !made; ++i) {
        made = server::carriesMark(master, working, server::DatabaseMark::RestoreCopy);
        if (!made)
            QThread::msleep(2);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ASSERT_TRUE(made);
    // The killed program's sessions end with it.
    for (int i = 0; i < 300; ++i) {
        if (master.scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = ?"), {working}).toInt() == 0)
            break;
        QThread::msleep(100);
    }
    EXPECT_TRUE(serverHolds(working));
    EXPECT_EQ(ledgerOf(QStringLiteral("ACME")), QStringLiteral("LATER"));
    // As a release that loaded the file as the restore role left it: the
    // copy and what the load made in it the role's. Start-up names it with
    // the restore that removes it, and says no restore is stopped.
    const QString role = restore_role::loginOf(settings).user;
    master.exec(QStringLiteral("ALTER DATABASE %1 OWNER TO %2").arg(quotedIdentifier(working), quotedIdentifier(role)));
    {
        ConnectionSettings s = settings;
        s.dbPrefix = settings.physicalName(QStringLiteral("ACME")) + u'~';
        Connection copy(QStringLiteral("copy"));
        copy.open(s, QStringLiteral("restore"));
        copy.exec(QStringLiteral("SET ROLE %1").arg(quotedIdentifier(role)));
        copy.exec(QStringLiteral("CREATE TABLE public.loaded_as_the_role (x integer)"));
    }
    const QString words = restore_role::problem(master);
    EXPECT_TRUE(words.contains(QStringLiteral("the next restore of ACME removes it"))) << words.toStdString();
    EXPECT_FALSE(words.contains(QStringLiteral("no company can be restored"))) << words.toStdString();

    ASSERT_TRUE(RestoreDatabase(QStringLiteral("ACME"), QString(), file)) << home->prompt().lastText().toStdString();
    EXPECT_EQ(ledgerOf(QStringLiteral("ACME")), QStringLiteral("KEEP ACME"));
    EXPECT_FALSE(serverHolds(working));
    EXPECT_FALSE(serverHolds(settings.physicalName(QStringLiteral("ACME")) + QStringLiteral("~old")));
    EXPECT_TRUE(server::listDatabases(settings).contains(QStringLiteral("ACME")));
    EXPECT_EQ(restore_role::problem(master), QString());
}

namespace {

// An uncompressed backup of `name`, whose rows stand in the file as written.
void plainBackup(const ConnectionSettings& s, const QString& name, const QString& file)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QProcess p;
    p.start(QStringLiteral("pg_dump"),
            {QStringLiteral("--format=custom"), QStringLiteral("--compress=0"), QStringLiteral("--file=") + file,
             QStringLiteral("--host=") + s.host, QStringLiteral("--port=") + QString::number(s.port),
             QStringLiteral("--username=") + s.user, QStringLiteral("--no-password"),
             QStringLiteral("--dbname=") + s.physicalName(name)});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
}

// Replaces the first `from` after `after` in `file` by `to`, of the same length.
void replaceAfter(const QString& file, const QByteArray& after, const QByteArray& from, const QByteArray& to)
{
    ASSERT_EQ(from.size(), to.size());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    const qsizetype start = bytes.indexOf(after);
    ASSERT_GE(start, 0);
    const qsizetype at = bytes.indexOf(from, start);
    ASSERT_GE(at, 0);
    bytes.replace(at, from.size(), to);
    f.seek(0);
    f.write(bytes);
}

// A number of an archive's table of contents: a sign byte and four bytes, low first.
QByteArray tocNumber(int v)
{
    QByteArray b(1, v < 0 ? 1 : 0);
    const quint32 u = quint32(v < 0 ? -v : v);
    for (int i = 0; i < 4; ++i)
        b += char((u >> (8 * i)) & 0xff);
    return b;
}

// A text of it: its length and bytes.
QByteArray tocText(const QByteArray& text)
{
    return tocNumber(int(text.size())) + text;
}

// The data entry of `table` in `file` relabelled as a TABLE entry with no
// COPY statement, its rows left as they stand (its definition blanks of the
// same length, so nothing after it moves).
void rowsUnderATableEntry(const QString& file, const QByteArray& table)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    const QByteArray head = tocText(table) + tocText("TABLE DATA");
    const qsizetype at = bytes.indexOf(head);
    ASSERT_GE(at, 0);
    qsizetype p = at + head.size() + 5;  // past its section
    const auto text = [&] {
        const bool none = bytes[p] != 0;
        const int n = uchar(bytes[p + 1]) | uchar(bytes[p + 2]) << 8 | uchar(bytes[p + 3]) << 16 | uchar(bytes[p + 4]) << 24;
        p += 5;
        if (none)
            return QByteArray();
        p += n;
        return bytes.mid(p - n, n);
    };
    text();  // definition
    const QByteArray drop = text();
    EXPECT_FALSE(text().isEmpty()) << "its COPY statement";
    QByteArray crafted = tocText(table) + tocText("TABLE") + bytes.mid(at + head.size(), 5);
    const QByteArray tail = tocText(drop) + tocText("");
    const qsizetype blanks = (p - at) - crafted.size() - tail.size() - 5;
    ASSERT_GE(blanks, 0);
    crafted += tocText(QByteArray(blanks, ' ')) + tail;
    ASSERT_EQ(crafted.size(), p - at);
    bytes.replace(at, crafted.size(), crafted);
    f.seek(0);
    f.write(bytes);
}

}  // namespace

// Six backups that a reader of the script reads otherwise than the server
// does, each hiding a statement on a login, another database or the company
// list: rows of a table without their end line, whose next entry's
// statement the reader took for a row; a comment a carriage return ends; a
// dollar quote tagged with a letter beyond ASCII; a name beginning with a
// symbol beyond ASCII before "$a$"; a table's COPY statement with
// statements on the lines after it, which the reader took for rows; a
// table's rows under an entry that is not its data, with no COPY statement,
// which the reader took for one comment and pg_restore sends as statements
// cut at each semicolon. Each is refused by the check with nothing changed.
// With the check turned off, none of the file's statements is run at all:
// its rows are read as values into the program's own tables, so what hides
// among them (a role taken back, a login's setting, the restore login's
// password, a database renamed, a grant on the company list) reaches
// nothing, whether the rows are taken or refused.
TEST_F(CraftedRestore, FilesReadOtherwiseThanTheServerReadsThemReachNothingOutsideTheirDatabase)
{
    // Two tables of the company's own, last of its tables: one whose column's
    // default is a long marker, with a row "ROWEND"; one whose column's long
    // name fills its COPY statement.
    const QByteArray marker = "'" + QByteArray(200, 'M') + "'";
    const QByteArray wide(63, 'w');
    {
        Connection c(QStringLiteral("books"));
        c.open(settings, QStringLiteral("ACME"));
        c.exec(QStringLiteral("CREATE TABLE zz_t (a text DEFAULT %1)").arg(QString::fromLatin1(marker)));
        c.exec(QStringLiteral("INSERT INTO zz_t VALUES ('ROWEND')"));
        c.exec(QStringLiteral("CREATE TABLE zz_u (%1 text)").arg(QString::fromLatin1(wide)));
        // One whose COPY statement is long, and one with a long row.
        c.exec(QStringLiteral("CREATE TABLE zz_w (a text, %1 text, %2 text, %3 text)")
                   .arg(QString(63, u'b'), QString(63, u'c'), QString(63, u'd')));
        c.exec(QStringLiteral("CREATE TABLE zz_r (a text)"));
        c.exec(QStringLiteral("INSERT INTO zz_r VALUES (?)"), {QString(200, u'R')});
    }
    const QString plain = QDir(backupDir()).filePath(QStringLiteral("plain.bak"));
    plainBackup(settings, QStringLiteral("ACME"), plain);
    {
        Connection c(QStringLiteral("books"));
        c.open(settings, QStringLiteral("ACME"));
        c.exec(QStringLiteral("UPDATE Ac_Mst SET Ac_Name = 'LATER' WHERE Ac_Code = '13200001'"));
    }
    const QString acme = settings.physicalName(QStringLiteral("ACME"));
    const QStringList before = serverStateOf(*admin, settings, acme);

    struct Case {
        const char* what;
        std::function<void(const QString&)> craft;
    } cases[] = {
        {"rows without their end line before a statement",
         [&](const QString& file) {
             // zz_t's end line gives way to two more rows, and zz_u's COPY
             // statement (a row to a reader that reads on) starts with a
             // statement of its own.
             replaceAfter(file, "ROWEND\n", "\\.\n\n", "A\nB\n");
             const QByteArray copy = "COPY public.zz_u (" + wide + ") FROM stdin;\n";
             QByteArray crafted = "ALTER ROLE sa SET application_name = 'crafted';COPY public.zz_u";
             crafted += QByteArray(copy.size() - crafted.size() - 13, ' ') + " FROM stdin;\n";
             replaceAfter(file, QByteArray(), copy, crafted);
         }},
        {"a comment a carriage return ends",
         [&](const QString& file) {
             swapText(file, marker,
                      "'' --\r); ALTER DATABASE " + beta.toUtf8() + " RENAME TO crafted_gone; CREATE TABLE public.zz_v (b text DEFAULT ''");
         }},
        {"a dollar quote tagged beyond ASCII",
         [&](const QString& file) {
             swapText(file, marker,
                      QStringLiteral("$\u00e9$'$\u00e9$); GRANT CREATE ON DATABASE %1 TO kovra_reader; CREATE TABLE "
                                     "public.zz_v (b text DEFAULT $\u00e9$'$\u00e9$")
                          .arg(list)
                          .toUtf8());
         }},
        {"a name beginning beyond ASCII before a dollar sign",
         [&](const QString& file) {
             swapText(file, marker,
                      QStringLiteral("''::text, \u2192$a$ text); ALTER ROLE sa SET application_name = 'crafted'; CREATE "
                                     "TABLE public.zz_v (\u2192$a$ text DEFAULT ''")
                          .toUtf8());
         }},
        {"a COPY statement with statements after it",
         [&](const QString& file) {
             const QByteArray copy = "COPY public.zz_w (a, " + QByteArray(63, 'b') + ", " + QByteArray(63, 'c') + ", "
                 + QByteArray(63, 'd') + ") FROM stdin;\n";
             QByteArray crafted = "COPY public.zz_w (a) FROM stdin;\nRESET ROLE; SET SESSION AUTHORIZATION DEFAULT; "
                                  "ALTER ROLE sa SET application_name = 'crafted'; "
                                  "ALTER ROLE kovra_restore PASSWORD 'crafted';";
             crafted += QByteArray(copy.size() - crafted.size() - 1, ' ') + '\n';
             replaceAfter(file, QByteArray(), copy, crafted);
         }},
        {"rows under a TABLE entry without a COPY statement",
         [&](const QString& file) {
             rowsUnderATableEntry(file, "zz_r");
             QByteArray rows = "-- ; RESET ROLE; SET SESSION AUTHORIZATION DEFAULT; ALTER ROLE sa SET application_name "
                               "TO crafted; --";
             rows += QByteArray(200 - rows.size(), ' ');
             // The rows' end line, in a block of the archive's data of its own, made a comment too.
             replaceAfter(file, QByteArray(), QByteArray(200, 'R'), rows);
             replaceAfter(file, rows, "\\.\n\n", "--\n\n");
         }},
    };
    const QString file = QDir(backupDir()).filePath(QStringLiteral("crafted.bak"));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        QFile::remove(file);
        ASSERT_TRUE(QFile::copy(plain, file));
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        k.craft(file);
        refusedByTheCheck(file);

        // The check turned off: the file's statements are still never run.
        backup::checkStatements(false);
        home->prompt().messages.clear();
        const bool restored = RestoreDatabase(QStringLiteral("ACME"), QString(), file);
        backup::checkStatements(true);
        if (restored) {
            // Its rows, as values, in the program's own tables.
            Connection books(QStringLiteral("books"));
            books.open(settings, QStringLiteral("ACME"));
            EXPECT_EQ(books.scalar(QStringLiteral("SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = '13200001'")).toString(),
                      QStringLiteral("KEEP ACME"));
        }
        EXPECT_EQ(serverStateOf(*admin, settings, acme), before);
        EXPECT_EQ(ledgerOf(QStringLiteral("BETA")), QStringLiteral("KEEP BETA"));
        Connection companies(QStringLiteral("list"));
        companies.open(settings, QStringLiteral("Company"));
        EXPECT_FALSE(companies.scalar(QStringLiteral("SELECT has_database_privilege('kovra_reader', current_database(), 'CREATE')"))
                         .toBool());
    }
}

// The restore role as start-up and every restore check it: each fault is
// named with the statements that mend it, and a restore on a server whose
// role is not sound is refused before anything is made.
TEST_F(RestoreSafety, TheRestoreRoleIsCheckedAndItsMendNamed)
{
    if (settings.backend != Backend::PostgreSQL)
        GTEST_SKIP() << "SQLite has no roles";
    auto admin = test::superuserOn(settings, QStringLiteral("master"));
    if (!admin)
        GTEST_SKIP() << "the cluster's superuser is needed to make roles";
    const QString role = QStringLiteral("kovra_restore_check");
    const struct {
        const char* what;
        QStringList make;
        QString mend;  // empty: sound
        bool stops;    // a restore refuses on it, and start-up says so
    } cases[] = {
        {"missing", {}, QStringLiteral("CREATE ROLE %1 LOGIN;\nGRANT %1 TO sa;").arg(role), true},
        {"unable to log in", {QStringLiteral("CREATE ROLE %1 NOLOGIN"), QStringLiteral("GRANT %1 TO sa")},
         QStringLiteral("cannot log in. As the server's superuser run:\nALTER ROLE %1 LOGIN;").arg(role), true},
        {"refused at its login", {QStringLiteral("CREATE ROLE %1 LOGIN CONNECTION LIMIT 0"), QStringLiteral("GRANT %1 TO sa")},
         QStringLiteral("the server did not let it in: "), true},
        {"able to make databases", {QStringLiteral("CREATE ROLE %1 LOGIN CREATEDB"), QStringLiteral("GRANT %1 TO sa")},
         QStringLiteral("may create databases. As the server's superuser run:\nALTER ROLE %1 NOCREATEDB;").arg(role), true},
        {"a member of another role",
         {QStringLiteral("CREATE ROLE %1 LOGIN"), QStringLiteral("GRANT %1 TO sa"), QStringLiteral("GRANT kovra_reader TO %1")},
         QStringLiteral("REVOKE kovra_reader FROM %1;").arg(role), true},
        {"not one the login acts as", {QStringLiteral("CREATE ROLE %1 LOGIN")},
         QStringLiteral("is not a role sa is a member of. As the server's superuser run:\nGRANT %1 TO sa;").arg(role), true},
        {"owning a database",
         {QStringLiteral("CREATE ROLE %1 LOGIN"), QStringLiteral("GRANT %1 TO sa"),
          QStringLiteral("CREATE DATABASE %1_db OWNER %1")},
         QStringLiteral("owns or holds rights in %1_db. As the server's superuser run:\nin each of those databases: "
                        "REASSIGN OWNED BY %1 TO sa; DROP OWNED BY %1;").arg(role), false},
        {"with settings of its own",
         {QStringLiteral("CREATE ROLE %1 LOGIN"), QStringLiteral("GRANT %1 TO sa"),
          QStringLiteral("ALTER ROLE %1 SET search_path = pg_temp")},
         QStringLiteral("ALTER ROLE %1 RESET ALL;").arg(role), true},
        {"sound", {QStringLiteral("CREATE ROLE %1 LOGIN"), QStringLiteral("GRANT %1 TO sa")}, {}, false},
    };
    ConnectionSettings s = settings;
    s.restoreRole = role;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        admin->exec(QStringLiteral("DROP DATABASE IF EXISTS %1_db").arg(role));
        admin->exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(role));
        for (const QString& sql : k.make)
            admin->exec(sql.arg(role));
        Connection c(QStringLiteral("check"));
        c.open(s, QStringLiteral("master"));
        const QString problem = restore_role::problem(c);
        if (k.mend.isEmpty()) {
            EXPECT_EQ(problem, QString());
            continue;
        }
        EXPECT_TRUE(problem.contains(k.mend)) << problem.toStdString();
        // What the role owns elsewhere stops no restore (one checks the role without it).
        EXPECT_EQ(problem.contains(QStringLiteral("Until then no company can be restored on this server.")), k.stops)
            << problem.toStdString();
        EXPECT_EQ(problem.endsWith(QStringLiteral("Restores go through meanwhile.")), !k.stops) << problem.toStdString();
    }
    admin->exec(QStringLiteral("DROP DATABASE IF EXISTS %1_db").arg(role));
    admin->exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(role));

    // Without it a restore refuses before it makes anything.
    makeListedCompany(QStringLiteral("ACME"));
    const QString file = QDir(backupDir()).filePath(QStringLiteral("acme.bak"));
    backup::backupDatabase(settings, QStringLiteral("ACME"), file);
    EXPECT_THROW(backup::restoreAsNewDatabase(s, QStringLiteral("ACME2"), file), DbError);
    EXPECT_FALSE(serverHolds(settings.physicalName(QStringLiteral("ACME2"))));
    try {
        backup::restoreDatabase(s, QStringLiteral("ACME"), file);
        ADD_FAILURE() << "restored without a restore role";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("CREATE ROLE %1 LOGIN;").arg(role))) << e.text().toStdString();
    }
}

// A table's rows written as statements (pg_dump --inserts) rather than by
// COPY: pg_restore cuts them at every semicolon outside a quote and sends each
// piece on its own, so a line the server reads as a comment becomes
// statements of its own. A file whose rows are all comments of that kind, one
// of them taking back the program's login, is refused with nothing changed.
TEST_F(CraftedRestore, RowsWithoutTheirCopyStatementAreRefused)
{
    const QByteArray marker = "'" + QByteArray(200, 'M') + "'";
    {
        Connection c(QStringLiteral("books"));
        c.open(settings, QStringLiteral("ACME"));
        c.exec(QStringLiteral("CREATE TABLE zz_t (a text)"));
        c.exec(QStringLiteral("INSERT INTO zz_t VALUES (%1)").arg(QString::fromLatin1(marker)));
    }
    const QString file = QDir(backupDir()).filePath(QStringLiteral("inserts.bak"));
    QDir().mkpath(backupDir());
    QProcess dump;
    dump.start(QStringLiteral("pg_dump"),
               {QStringLiteral("--format=custom"), QStringLiteral("--compress=0"), QStringLiteral("--inserts"),
                QStringLiteral("--file=") + file, QStringLiteral("--host=") + settings.host,
                QStringLiteral("--port=") + QString::number(settings.port), QStringLiteral("--username=") + settings.user,
                QStringLiteral("--no-password"), QStringLiteral("--dbname=") + settings.physicalName(QStringLiteral("ACME"))});
    ASSERT_TRUE(dump.waitForFinished(60000));
    ASSERT_EQ(dump.exitCode(), 0) << dump.readAllStandardError().constData();
    {
        // Each row's first piece ("INSERT INTO public.t VALUES ", a block of
        // the archive's data after its length) becomes a comment to the
        // line's end; zz_t's value, the statements.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        for (qsizetype at = 0; (at = bytes.indexOf("INSERT INTO public.", at)) >= 5;) {
            const auto* size = reinterpret_cast<const uchar*>(bytes.constData() + at - 4);
            const int length = size[0] | size[1] << 8 | size[2] << 16 | size[3] << 24;
            ASSERT_EQ(bytes[at - 5], '\0');
            ASSERT_GT(length, 2);
            bytes.replace(at, length, "--" + QByteArray(length - 2, ' '));
            at += length;
        }
        const QByteArray crafted = "\n-- ; RESET ROLE; ALTER ROLE sa SET application_name TO crafted; --";
        const qsizetype at = bytes.indexOf(marker);
        ASSERT_GE(at, 0);
        bytes.replace(at, marker.size(), crafted + QByteArray(marker.size() - crafted.size(), ' '));
        f.seek(0);
        f.write(bytes);
    }
    refusedByTheCheck(file);
    admin->exec(QStringLiteral("ALTER ROLE sa RESET application_name"));
}
