#include "ClerkStep.h"
#include "CompanyHold.h"
#include "DbAdmin.h"
#include "DbBackup.h"
#include "LoginState.h"
#include "Schema.h"
#include "AdminFixture.h"
#include "RelayFixture.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

using namespace kovra;

using DbAdmin = test::AdminDbTest;

// Every table and column the clearing names is one the schema really has, so
// a renamed table cannot silently keep a new company's old postings.
TEST_F(DbAdmin, ClearingListMatchesTheSchema)
{
    for (const ClearStep& step : newCompanyClearing()) {
        const QString cols = step.zeroColumns ? QString::fromLatin1(step.zeroColumns) : QStringLiteral("*");
        EXPECT_NO_THROW(Cn().exec(QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(cols, QString::fromLatin1(step.table))))
            << step.table << " " << qPrintable(cols);
    }
    for (const CompanyDocument& d : companyDocuments()) {
        EXPECT_NO_THROW(Cn().exec(QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(QLatin1String(d.dateColumn), QLatin1String(d.table))))
            << d.table;
        if (d.lines)
            EXPECT_NO_THROW(Cn().exec(QStringLiteral("SELECT %1, %2 FROM %3, %4 WHERE 1 = 0")
                                          .arg(QLatin1String(d.key), QLatin1String(d.linesKey), QLatin1String(d.table),
                                               QLatin1String(d.lines))))
                << d.lines;
    }
}

TEST_F(DbAdmin, CreatesACompanyFromATemplate)
{
    struct Case {
        const char* templ;
        const char* code;
        const char* expectedName;  // letterhead after creation
    } cases[] = {
        {"new", "ACME", "ACME TRADERS"},         // the empty template takes the typed name and address
        {"TESTCO", "ACME2", "TEMPLATE COMPANY"},  // a company used as template keeps its letterhead
    };
    {
        Connection t(QStringLiteral("tmpl"));
        t.open(settings, QStringLiteral("NEW"));
        fillBooks(t, QStringLiteral("TEMPLATE COMPANY"));
    }
    fillBooks(Cn(), QStringLiteral("TEMPLATE COMPANY"));  // TESTCO is open while it serves as template
    // TESTCO's bills, notes, stock documents, sheets and quotations: none may
    // follow into a company made from it.
    Cn().execScript(QStringLiteral(
        "INSERT INTO Sls_Trn (St_Refno, St_Date, St_Fs, St_InvNo) VALUES (1, '2025-05-01', 'F', '1');\n"
        "INSERT INTO Sls_Sub (ss_index, Ss_Refno) VALUES (1, 1);\n"
        "INSERT INTO Prh_Trn (Prh_refno) VALUES (1);\n"
        "INSERT INTO Prh_Sub (Prs_Refno) VALUES (1);\n"
        "INSERT INTO Bill_Date (Bd_Slno) VALUES (1);\n"
        "INSERT INTO Iss_Trn (Ist_Refno) VALUES (1);\n"
        "INSERT INTO Iss_Sub (Iss_Refno) VALUES (1);\n"
        "INSERT INTO Vehicle_Trn (Vt_RefNo) VALUES (1);\n"
        "INSERT INTO PaySlip_Trn (Pst_RefNo) VALUES (1);\n"
        "INSERT INTO PaySlip_Sub (Pss_RefNo) VALUES (1);\n"
        "INSERT INTO Attn_Trn (Att_RefNo) VALUES (1);\n"
        "INSERT INTO Attn_Sub (Ats_RefNo, Ats_SlNo) VALUES (1, 1);\n"
        "INSERT INTO Qtn_Trn (Qt_RefNo) VALUES (1);\n"));

    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        std::vector<int> steps;
        const NewCompanyRecord rec{QStringLiteral("ACME TRADERS"), QStringLiteral("12 MG ROAD"), QDate(2026, 4, 1),
                                   QDate(2027, 3, 31)};
        ASSERT_TRUE(CreateCompanyDatabase(QString::fromLatin1(k.code).toLower(), QString::fromLatin1(k.templ), true,
                                          rec, [&](int p) { steps.push_back(p); }))
            << home->prompt().lastText().toStdString();
        EXPECT_EQ(steps, std::vector<int>{70});
        EXPECT_TRUE(home->prompt().messages.empty());

        Connection c(QStringLiteral("check"));
        c.open(settings, QString::fromLatin1(k.code));
        // Every table the fixture filled, named here apart from the clearing list,
        // so a table dropped from that list is noticed.
        for (const char* table : {"Trn_Mst", "Trn_Sub", "Trn_Nos", "RecPay_Trn", "BankRecPay_Trn", "Jrnl_Trn", "Jrnl_Sub",
                                  "Gbl_Trn", "Gbl_Sub", "CeBp_Trn", "Bank_Rec", "Activity_Trn"})
            EXPECT_EQ(count(c, QString::fromLatin1(table)), 0) << table;
        for (const CompanyDocument& d : companyDocuments()) {
            EXPECT_EQ(count(c, QString::fromLatin1(d.table)), 0) << d.table;
            if (d.lines)
                EXPECT_EQ(count(c, QString::fromLatin1(d.lines)), 0) << d.lines;
        }
        EXPECT_EQ(count(c, QStringLiteral("Ac_Mst")), count(Cn(), QStringLiteral("Ac_Mst")));  // the ledgers stay
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Ac_Sub WHERE As_OpBalDr <> 0 OR As_OpBalCr <> 0 OR As_CurBal <> 0")).toInt(), 0);
        // only the opening and current balances are zeroed
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT As_1 FROM Ac_Sub WHERE As_Code = '13200001'")).toLongLong(), 40000);
        QSqlQuery q = c.exec(QStringLiteral("SELECT As_FinYear, As_FinYearTo, As_AudLockDate FROM Acc_Setup WHERE As_Index = 1"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(toDate(q.value(0)), QDate(2026, 4, 1));
        EXPECT_EQ(toDate(q.value(1)), QDate(2027, 3, 31));
        EXPECT_EQ(toDate(q.value(2)), QDate(2026, 4, 1));
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT Add_Name FROM Address_Mst WHERE Add_Branch = 1")).toString(),
                  QString::fromLatin1(k.expectedName));
    }

    // The templates keep their postings, and the backups made on the way exist.
    Connection t(QStringLiteral("tmpl"));
    t.open(settings, QStringLiteral("NEW"));
    EXPECT_EQ(count(t, QStringLiteral("Trn_Mst")), 1);
    EXPECT_EQ(count(Cn(), QStringLiteral("Trn_Mst")), 1);
    EXPECT_TRUE(QFileInfo(QDir(backupDir()).filePath(QStringLiteral("10-30-00.bak"))).size() > 0);
    EXPECT_TRUE(QFileInfo(QDir(backupDir()).filePath(QStringLiteral("Company.Bak"))).size() > 0);
}

TEST_F(DbAdmin, CreationRefusesBadCodesAndTemplates)
{
    struct Case {
        const char* code;
        const char* templ;
        const char* message;
    } cases[] = {
        {"AC ME", "NEW", "A company code has letters, digits, \"-\" and \"_\" only"},
        {"../etc", "NEW", "A company code has letters, digits, \"-\" and \"_\" only"},
        {"Company", "NEW", "A company code has letters, digits, \"-\" and \"_\" only"},
        {"ACME", "NOSUCH", "Template Database Doesnot Exist"},
        {"ACME", "x'; DROP", "Template Database Doesnot Exist"},
        {"ACME", "company", "Template Database Doesnot Exist"},
        {"testco", "NEW", "A Database With the Same Company Code Exists"},
    };
    const QStringList before = server::listDatabases(settings);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        home->prompt().messages.clear();
        EXPECT_FALSE(CreateCompanyDatabase(QString::fromLatin1(k.code), QString::fromLatin1(k.templ), true, {}));
        EXPECT_EQ(home->prompt().texts(), QStringList{QString::fromLatin1(k.message)});
    }
    EXPECT_EQ(server::listDatabases(settings), before);
    EXPECT_FALSE(QDir(backupDir()).exists() && !QDir(backupDir()).isEmpty());
}

TEST_F(DbAdmin, BackupAllThenRestoreOne)
{
    makeDatabase(QStringLiteral("ACME"), schema::Kind::CompanyBooks);
    // The ledgers of the cash head, beside the other fixed ledgers every company keeps.
    auto setLedgers = [&](const QStringList& names) {
        Connection c(QStringLiteral("acme"));
        c.open(settings, QStringLiteral("ACME"));
        c.exec(QStringLiteral("DELETE FROM Ac_Mst WHERE Ac_Code LIKE '1370000%'"));
        int n = 0;
        for (const QString& name : names)
            c.exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name) VALUES (?, ?)"),
                   {QStringLiteral("1370000%1").arg(++n), name});
    };
    auto ledgers = [&] {
        Connection c(QStringLiteral("acme"));
        c.open(settings, QStringLiteral("ACME"));
        QStringList out;
        QSqlQuery q = c.exec(QStringLiteral("SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code LIKE '1370000%' ORDER BY Ac_Code"));
        while (q.next())
            out << q.value(0).toString();
        return out;
    };
    setLedgers({QStringLiteral("CASH"), QStringLiteral("BANK")});

    ASSERT_TRUE(BackupAllDatabases()) << home->prompt().lastText().toStdString();
    const QDir day(QDir(backupDir()).filePath(QStringLiteral("15-06-2026")));
    const QString stamp = backup::serverDate(settings).toString(QStringLiteral("yyyyMMdd"));
    for (const QString& name : server::listDatabases(settings))
        EXPECT_TRUE(day.exists(name + u'_' + stamp + QStringLiteral(".BAK"))) << name.toStdString();
    const QString acmeBackup = day.filePath(QStringLiteral("ACME_") + stamp + QStringLiteral(".BAK"));

    setLedgers({QStringLiteral("LATER LEDGER")});
    CnCompany().open(settings, QStringLiteral("Company"));
    CnCompany().exec(QStringLiteral("INSERT INTO Company_Mst (Cm_Code, Cm_Name, Cm_Display) VALUES ('ACME', 'ACME', 'Y')"));
    ASSERT_TRUE(RestoreDatabase(QStringLiteral("ACME"), DbDataFolder, acmeBackup));
    EXPECT_EQ(home->prompt().texts(), QStringList{QStringLiteral("The Database ACME Has been restored successfully")});
    EXPECT_EQ(ledgers(), (QStringList{QStringLiteral("CASH"), QStringLiteral("BANK")}));

    // The safety copy holds the database as it stood before the restore.
    const QString safety = QDir(backupDir()).filePath(QStringLiteral("ACME_Auto_15-06-26_10-30-00.bak"));
    ASSERT_TRUE(QFileInfo::exists(safety));
    home->clock().set(QDateTime(QDate(2026, 6, 15), QTime(10, 31, 0)));
    ASSERT_TRUE(RestoreDatabase(QStringLiteral("ACME"), DbDataFolder, safety));
    EXPECT_EQ(ledgers(), QStringList{QStringLiteral("LATER LEDGER")});
}

// A restore reads its file and never writes it: not another company's live
// database with its write-ahead log beside it, and not a backup on
// read-only media, which restores all the same.
TEST_F(DbAdmin, ARestoreNeverWritesTheFileItReads)
{
    if (settings.backend != Backend::SQLite)
        GTEST_SKIP() << "a PostgreSQL backup is read by pg_restore";
    makeDatabase(QStringLiteral("ACME"), schema::Kind::CompanyBooks);
    makeDatabase(QStringLiteral("OTHER"), schema::Kind::CompanyBooks);
    CnCompany().open(settings, QStringLiteral("Company"));
    CnCompany().exec(QStringLiteral("INSERT INTO Company_Mst (Cm_Code, Cm_Name, Cm_Display) VALUES ('ACME', 'ACME', 'Y')"));
    const auto bytes = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    };
    const auto acmeLedger = [&] {
        Connection c(QStringLiteral("acme"));
        c.open(settings, QStringLiteral("ACME"));
        return c.scalar(QStringLiteral("SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = '13200009'")).toString();
    };

    // OTHER in use on a workstation: its last save still in the log beside the file.
    Connection other(QStringLiteral("other"));
    other.open(settings, QStringLiteral("OTHER"));
    other.exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name) VALUES ('13200009', 'OTHER LEDGER')"));
    const QString live = settings.physicalName(QStringLiteral("OTHER"));
    const QString wal = live + QStringLiteral("-wal");
    const QByteArray liveBefore = bytes(live), walBefore = bytes(wal);
    ASSERT_GT(walBefore.size(), 0);
    ASSERT_TRUE(RestoreDatabase(QStringLiteral("ACME"), DbDataFolder, live)) << home->prompt().lastText().toStdString();
    EXPECT_EQ(acmeLedger(), QStringLiteral("OTHER LEDGER"));
    EXPECT_TRUE(bytes(live) == liveBefore);
    EXPECT_TRUE(bytes(wal) == walBefore);
    other.close();

    // A backup on read-only media.
    const QString media = QDir(home->path()).filePath(QStringLiteral("media"));
    ASSERT_TRUE(QDir().mkpath(media));
    const QString file = QDir(media).filePath(QStringLiteral("acme.bak"));
    {
        Connection c(QStringLiteral("acme"));
        c.open(settings, QStringLiteral("ACME"));
        c.exec(QStringLiteral("UPDATE Ac_Mst SET Ac_Name = 'ON THE MEDIA' WHERE Ac_Code = '13200009'"));
    }
    backup::backupDatabase(settings, QStringLiteral("ACME"), file);
    {
        Connection c(QStringLiteral("acme"));
        c.open(settings, QStringLiteral("ACME"));
        c.exec(QStringLiteral("UPDATE Ac_Mst SET Ac_Name = 'LATER' WHERE Ac_Code = '13200009'"));
    }
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    QFile::setPermissions(media, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                     | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    const QByteArray backupBefore = bytes(file);
    const QStringList mediaBefore = QDir(media).entryList(QDir::Files);
    const bool restored = RestoreDatabase(QStringLiteral("ACME"), DbDataFolder, file);
    const QByteArray backupAfter = bytes(file);
    const QStringList mediaAfter = QDir(media).entryList(QDir::Files);
    QFile::setPermissions(media, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(restored) << home->prompt().lastText().toStdString();
    EXPECT_EQ(acmeLedger(), QStringLiteral("ON THE MEDIA"));
    EXPECT_TRUE(backupAfter == backupBefore);
    EXPECT_EQ(mediaAfter, mediaBefore);
}

// A restore holds its company from before the safety copy to its end: a
// clerk in the company stops it before anything is copied, and while it runs
// a log-in and a second restore of the company are refused in words.
TEST_F(DbAdmin, ARestoreHoldsItsCompanyFromStartToEnd)
{
    makeDatabase(QStringLiteral("ACME"), schema::Kind::CompanyBooks);
    CnCompany().open(settings, QStringLiteral("Company"));
    CnCompany().exec(QStringLiteral("INSERT INTO Company_Mst (Cm_Code, Cm_Name, Cm_Display) VALUES ('ACME', 'ACME', 'Y')"));
    const QString file = QDir(backupDir()).filePath(QStringLiteral("acme.bak"));
    backup::backupDatabase(settings, QStringLiteral("ACME"), file);
    const auto safetyCopies = [&] {
        return QDir(backupDir()).entryList({QStringLiteral("ACME_Auto_*")}, QDir::Files);
    };
    {
        Connection clerk(QStringLiteral("clerk"));
        clerk.open(settings, QStringLiteral("ACME"));
        clerk.scalar(QStringLiteral("SELECT COUNT(*) FROM Ac_Mst"));
        EXPECT_FALSE(RestoreDatabase(QStringLiteral("ACME"), DbDataFolder, file));
        EXPECT_EQ(home->prompt().lastText(),
                  QStringLiteral("The Database ACME is in use by other connections; close it on every workstation and try again"));
        EXPECT_EQ(safetyCopies(), QStringList{});
    }
    home->prompt().messages.clear();

    QString loginRefused;
    bool secondRestored = true;
    ASSERT_TRUE(RestoreDatabase(QStringLiteral("ACME"), DbDataFolder, file, [&] {
        try {
            CompanyHold::refuseIfHeld(settings, QStringLiteral("ACME"));
        } catch (const CompanyHeld& e) {
            loginRefused = e.text();
        }
        secondRestored = RestoreDatabase(QStringLiteral("ACME"), DbDataFolder, file);
    })) << home->prompt().lastText().toStdString();
    EXPECT_EQ(loginRefused, CompanyHold::heldText(QStringLiteral("ACME")));
    EXPECT_FALSE(secondRestored);
    EXPECT_EQ(home->prompt().texts(), (QStringList{CompanyHold::heldText(QStringLiteral("ACME")),
                                                   QStringLiteral("The Database ACME Has been restored successfully")}));
    EXPECT_EQ(safetyCopies().size(), 1);
    EXPECT_NO_THROW(CompanyHold::refuseIfHeld(settings, QStringLiteral("ACME")));  // let go at the end
}

// Two company tools of the same second work on files of their own: a
// company created from another template while the first creation copies
// its template, and two restores of one company, each safety copy kept.
TEST_F(DbAdmin, ToolsOfOneSecondKeepFilesOfTheirOwn)
{
    const auto setLedger = [&](const QString& db, const QString& name) {
        Connection c(QStringLiteral("ledger"));
        c.open(settings, db);
        c.exec(QStringLiteral("DELETE FROM Ac_Mst WHERE Ac_Code = '13200009'"));
        c.exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name) VALUES ('13200009', ?)"), {name});
    };
    const auto ledger = [&](const QString& db) {
        Connection c(QStringLiteral("ledger"));
        c.open(settings, db);
        return c.scalar(QStringLiteral("SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = '13200009'")).toString();
    };
    for (const char* templ : {"ALPHA", "BETA"}) {
        makeDatabase(QLatin1String(templ), schema::Kind::CompanyBooks);
        setLedger(QLatin1String(templ), QLatin1String(templ) + QStringLiteral(" LEDGER"));
    }
    const NewCompanyRecord rec{QStringLiteral("NEW CO"), QString(), QDate(2025, 4, 1), QDate(2026, 3, 31)};
    bool second = false;
    ASSERT_TRUE(CreateCompanyDatabase(QStringLiteral("ONE"), QStringLiteral("ALPHA"), false, rec, [&](int percent) {
        if (percent == 70)
            second = CreateCompanyDatabase(QStringLiteral("TWO"), QStringLiteral("BETA"), false, rec);
    })) << home->prompt().lastText().toStdString();
    ASSERT_TRUE(second) << home->prompt().lastText().toStdString();
    EXPECT_EQ(ledger(QStringLiteral("ONE")), QStringLiteral("ALPHA LEDGER"));
    EXPECT_EQ(ledger(QStringLiteral("TWO")), QStringLiteral("BETA LEDGER"));
    EXPECT_EQ(QDir(backupDir()).entryList({QStringLiteral("10-30-00*")}, QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("10-30-00.bak"), QStringLiteral("10-30-00_2.bak")}));

    CnCompany().open(settings, QStringLiteral("Company"));
    CnCompany().exec(QStringLiteral("INSERT INTO Company_Mst (Cm_Code, Cm_Name, Cm_Display) VALUES ('ONE', 'ONE', 'Y')"));
    const QString file = QDir(backupDir()).filePath(QStringLiteral("one.bak"));
    backup::backupDatabase(settings, QStringLiteral("ONE"), file);
    for (const char* stood : {"FIRST", "SECOND"}) {
        setLedger(QStringLiteral("ONE"), QLatin1String(stood));
        ASSERT_TRUE(RestoreDatabase(QStringLiteral("ONE"), DbDataFolder, file)) << home->prompt().lastText().toStdString();
    }
    const QStringList copies = QDir(backupDir()).entryList({QStringLiteral("ONE_Auto_*")}, QDir::Files, QDir::Name);
    ASSERT_EQ(copies, (QStringList{QStringLiteral("ONE_Auto_15-06-26_10-30-00.bak"),
                                   QStringLiteral("ONE_Auto_15-06-26_10-30-00_2.bak")}));
    for (int i = 0; i < 2; ++i) {
        const QString check = QStringLiteral("CHECK%1").arg(i);
        backup::restoreAsNewDatabase(settings, check, QDir(backupDir()).filePath(copies[i]));
        EXPECT_EQ(ledger(check), i == 0 ? QStringLiteral("FIRST") : QStringLiteral("SECOND"));
    }
}

// After a restore the company list shows the year the backup brought, and
// no working folder a restore cut short left stays behind, of the company
// or of another; that of a company a tool holds now (its restore may be
// running) stays until it is let go.
TEST_F(DbAdmin, ARestoreLeavesNoYearOrWorkingFolderBehind)
{
    makeDatabase(QStringLiteral("ACME"), schema::Kind::CompanyBooks);
    const auto setYear = [&](int from) {
        Connection c(QStringLiteral("acme"));
        c.open(settings, QStringLiteral("ACME"));
        c.exec(QStringLiteral("UPDATE Acc_Setup SET As_FinYear = ?, As_FinYearTo = ? WHERE As_Index = 1"),
               {QDate(from, 4, 1), QDate(from + 1, 3, 31)});
    };
    setYear(2024);
    const QString file = QDir(backupDir()).filePath(QStringLiteral("acme.bak"));
    backup::backupDatabase(settings, QStringLiteral("ACME"), file);
    setYear(2025);
    CnCompany().open(settings, QStringLiteral("Company"));
    CnCompany().exec(QStringLiteral("INSERT INTO Company_Mst (Cm_Code, Cm_Name, Cm_Display, Cm_FinYear, Cm_FinYearTo) "
                                    "VALUES ('ACME', 'ACME', 'Y', ?, ?)"),
                     {QDate(2025, 4, 1), QDate(2026, 3, 31)});
    const bool sqlite = settings.backend == Backend::SQLite;
    const QDir data(settings.dataFolder);
    if (sqlite)
        for (const char* left : {"restore.ACME.a1b2c3", "restore.BETA.d4e5f6", "restore.CAROL.g7h8i9"}) {
            ASSERT_TRUE(data.mkpath(QLatin1String(left)));
            QFile f(data.filePath(QLatin1String(left) + QStringLiteral("/RESTORE.db")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    std::optional<CompanyHold> carol(std::in_place, settings, QStringList{QStringLiteral("CAROL")});
    ASSERT_TRUE(RestoreDatabase(QStringLiteral("ACME"), DbDataFolder, file)) << home->prompt().lastText().toStdString();
    EXPECT_EQ(toDate(CnCompany().scalar(QStringLiteral("SELECT Cm_FinYear FROM Company_Mst WHERE Cm_Code = 'ACME'"))),
              QDate(2024, 4, 1));
    EXPECT_EQ(toDate(CnCompany().scalar(QStringLiteral("SELECT Cm_FinYearTo FROM Company_Mst WHERE Cm_Code = 'ACME'"))),
              QDate(2025, 3, 31));
    if (!sqlite)
        return;
    EXPECT_EQ(data.entryList({QStringLiteral("restore*")}, QDir::Dirs), QStringList{QStringLiteral("restore.CAROL.g7h8i9")});
    carol.reset();
    backup::clearLeftRestoreFolders(settings);  // as start-up clears them
    EXPECT_EQ(data.entryList({QStringLiteral("restore*")}, QDir::Dirs), QStringList{});
}

TEST_F(DbAdmin, RestoreRefusesAndKeepsTheDatabase)
{
    makeDatabase(QStringLiteral("ACME"), schema::Kind::CompanyBooks);
    const QString good = QDir(backupDir()).filePath(QStringLiteral("acme.bak"));
    backup::backupDatabase(settings, QStringLiteral("ACME"), good);
    // Files of the backup folder that are no company's backup: the company
    // list's own, an empty one and a text file.
    const QString list = QDir(backupDir()).filePath(QStringLiteral("Company.Bak"));
    backup::backupDatabase(settings, QStringLiteral("Company"), list);
    auto writeFile = [&](const char* name, const QByteArray& bytes) {
        const QString path = QDir(backupDir()).filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    };
    const QString junk = writeFile("junk.bak", QByteArray(4096, 'x'));
    const QString empty = writeFile("empty.bak", QByteArray());
    const QString text = writeFile("notes.bak", "Backup taken on Monday\n");
    auto refusal = [](const QString& file) { return QStringLiteral("The file ") + file + QStringLiteral(" is not a backup of a company database"); };
    // Only a listed company is replaced: never the template, the company
    // list or a database the list does not name (OTHER); NOSUCH is listed
    // but has no database.
    makeDatabase(QStringLiteral("OTHER"), schema::Kind::CompanyBooks);
    const QStringList books{QStringLiteral("ACME"), QStringLiteral("NEW"), QStringLiteral("OTHER")};
    for (const QString& db : books) {
        Connection c(QStringLiteral("books"));
        c.open(settings, db);
        c.exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name) VALUES ('13200001', 'KEEP ME')"));
    }
    CnCompany().open(settings, QStringLiteral("Company"));
    CnCompany().exec(QStringLiteral("INSERT INTO Company_Mst (Cm_Code, Cm_Name, Cm_Display) VALUES "
                                    "('ACME', 'ACME', 'Y'), ('NOSUCH', 'NOSUCH', 'Y')"));
    const auto companyList = [] { return CnCompany().scalar(QStringLiteral("SELECT COUNT(*) FROM Company_Mst")).toInt(); };
    const int listed = companyList();
    const QString missing = QDir(backupDir()).filePath(QStringLiteral("none.bak"));

    struct Case {
        const char* db;
        QString file;
        bool holdConnection;
        QString messageStart;
    } cases[] = {
        {"ACME", missing, false, QStringLiteral("Backup File (") + missing + QStringLiteral(") Does not Exist")},
        {"ACME", backupDir(), false, QStringLiteral("Backup File (") + backupDir() + QStringLiteral(") is a folder, not a backup file")},
        {"NOSUCH", good, false, QStringLiteral("Database(NOSUCH) Does not Exist")},
        {"new", good, false, QStringLiteral("The Database NEW is the template every new company is made from, not a company")},
        {"Company", good, false, QStringLiteral("The Database Company is the company list, not a company")},
        {"OTHER", good, false, QStringLiteral("The Company OTHER is not in the company list")},
        {"../ACME", good, false, invalidCompanyCodeText()},
        {"ACME", good, true, QStringLiteral("The Database ACME is in use by other connections")},
        {"ACME", list, false, refusal(list)},
        {"ACME", junk, false, refusal(junk)},
        {"ACME", empty, false, refusal(empty)},
        {"ACME", text, false, refusal(text)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.db);
        home->prompt().messages.clear();
        std::unique_ptr<Connection> other;
        if (k.holdConnection) {
            other = std::make_unique<Connection>(QStringLiteral("other"));
            other->open(settings, QStringLiteral("ACME"));
            other->scalar(QStringLiteral("SELECT COUNT(*) FROM Ac_Mst"));
        }
        EXPECT_FALSE(RestoreDatabase(QString::fromLatin1(k.db), QString(), k.file));
        ASSERT_EQ(home->prompt().messages.size(), 1u);
        EXPECT_TRUE(home->prompt().lastText().startsWith(k.messageStart)) << home->prompt().lastText().toStdString();
        other.reset();
        for (const QString& db : books) {
            Connection c(QStringLiteral("books"));
            c.open(settings, db);
            EXPECT_EQ(c.scalar(QStringLiteral("SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = '13200001'")).toString(), QStringLiteral("KEEP ME"))
                << db.toStdString();
            EXPECT_NO_THROW(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst"))) << "the books are still there";
        }
        EXPECT_EQ(companyList(), listed);
    }
    EXPECT_FALSE(QFileInfo::exists(QDir(backupDir()).filePath(QStringLiteral("NEW_Auto_15-06-26_10-30-00.bak"))))
        << "a refused restore takes no safety copy";
}

class DbAdminThroughRelay : public test::ThroughRelay<test::AdminDbTest> {
protected:
    // The restore's working copies of ACME left on the server.
    QStringList workingCopies()
    {
        Connection m(QStringLiteral("list"));
        m.open(settings, QStringLiteral("master"));
        QStringList names;
        QSqlQuery q = m.exec(QStringLiteral("SELECT datname FROM pg_database WHERE strpos(datname, ?) = 1"),
                             {settings.physicalName(QStringLiteral("ACME")) + u'~'});
        while (q.next())
            names << q.value(0).toString();
        return names;
    }
    // The program logged in with an answer wait of 2 seconds, and the
    // company ACME listed with its backup: the backup file.
    QString listedAcmeBackedUp()
    {
        Cn().close();
        settings.answerWait = 2;
        Cn().open(settings, company);
        return listedAcmeWithBackup();
    }
};

// A backup or restore whose server falls silent at any statement (a line cut
// beyond a switch that still answers) is stopped after the answer wait, says
// so, and leaves the company and the backup folder as they were; a restore
// whose CREATE DATABASE went unanswered leaves no database that blocks the
// next restore of the name.
TEST_F(DbAdminThroughRelay, BackupAndRestoreStopWhenTheServerFallsSilent)
{
    settings.answerWait = 2;
    makeDatabase(QStringLiteral("ACME"), schema::Kind::CompanyBooks);
    {
        Connection acme(QStringLiteral("acme"));
        acme.open(settings, QStringLiteral("ACME"));
        acme.exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name) VALUES ('13700009', 'KEPT LEDGER')"));
    }
    // The company's ledger, read on a connection that is closed again, so
    // that nothing holds the company when it is restored over.
    auto kept = [&](const QString& company) {
        Connection c(QStringLiteral("kept"));
        c.open(settings, company);
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM Ac_Mst WHERE Ac_Name = 'KEPT LEDGER'")).toInt();
    };
    const QString good = QDir(backupDir()).filePath(QStringLiteral("acme.bak"));
    backup::backupDatabase(settings, QStringLiteral("ACME"), good);
    const QByteArray before = [&] {
        QFile f(good);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(before.isEmpty());

    struct Case {
        const char* what;
        const char* words;  // the statement the line falls silent after; none: at the opening
        bool restore;
        bool serverHearsNothing = false;  // the cut line's session lives on at the server
        int wait = 2;                     // the answer wait
    };
    const Case cases[] = {
        // Past the 10 seconds pg_dump's own opening once waited: its opening
        // ends at the wait all the same, in the program's words.
        {"backup, at its opening", nullptr, false, false, 11},
        {"backup, at its BEGIN", "BEGIN", false},
        {"backup, at a table's rows", "COPY ", false},
        {"restore over the company, at its BEGIN", "BEGIN", true},
        {"restore over the company, at a table's rows", "COPY ", true},
        {"restore over the company, at a table's rows, its session living on", "COPY ", true, true},
        {"restore over the company, at its COMMIT", "COMMIT", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        relay->keepServerSessions(c.serverHearsNothing);
        if (c.words)
            relay->silentAtNext(c.words);
        else
            relay->deadAtNextOpening();
        settings.answerWait = c.wait;
        try {
            if (c.restore)
                backup::restoreDatabase(settings, QStringLiteral("ACME"), good);
            else
                backup::backupDatabase(settings, QStringLiteral("ACME"), good);
            ADD_FAILURE() << "went through a silent line";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.text().contains(QStringLiteral("did not answer for %1 seconds").arg(c.wait))) << e.text().toStdString();
            // Silent, not broken: the line was not lost.
            EXPECT_FALSE(e.text().contains(QStringLiteral("lost"))) << e.text().toStdString();
        }
        settings.answerWait = 2;
        relay->keepServerSessions(false);
        EXPECT_EQ(kept(QStringLiteral("ACME")), 1);
        EXPECT_EQ(workingCopies(), QStringList{}) << "the loaded copy is left on the server";
        QFile f(good);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), before) << "the backup file was changed";
        EXPECT_FALSE(QFileInfo::exists(good + QStringLiteral(".part")));
    }

    // A new company restored from the file, its CREATE DATABASE unanswered:
    // refused, and the same restore goes through at once after.
    relay->silentAtNext("CREATE DATABASE");
    EXPECT_THROW(backup::restoreAsNewDatabase(settings, QStringLiteral("ACME2"), good), DbError);
    EXPECT_NO_THROW(backup::restoreAsNewDatabase(settings, QStringLiteral("ACME2"), good));
    EXPECT_EQ(kept(QStringLiteral("ACME2")), 1);
}

// A restore cut at its CREATE DATABASE, which the server carries out only
// after the program gave up (the line comes back and delivers it late): the
// clerk is told the company is as it was, and the next restore of the name
// goes through, over the company and as a new one alike.
TEST_F(DbAdminThroughRelay, ACreateCarriedOutLateBlocksNoLaterRestore)
{
    const QString file = listedAcmeBackedUp();
    const auto serverHolds = [&](const QString& physical) {
        Connection m(QStringLiteral("look"));
        m.open(settings, QStringLiteral("master"));
        return m.scalar(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {physical}).isValid();
    };
    const QString cutOff = QStringLiteral("The database server did not answer for 2 seconds, so the program closed the "
                                          "connection to it: this could not be done, and nothing was changed. Try "
                                          "again: the program connects again by itself.");
    const struct {
        const char* what;
        QString madeLate;  // the database the late CREATE makes
        std::function<void()> restore;  // throws what the clerk would be told
    } cases[] = {
        {"over the company", settings.physicalName(QStringLiteral("ACME")) + QStringLiteral("~restore"),
         [&] {
             home->prompt().messages.clear();
             if (!RestoreDatabase(QStringLiteral("ACME"), QString(), file))
                 throw DbError(home->prompt().lastText());
             EXPECT_EQ(home->prompt().lastText(), QStringLiteral("The Database ACME Has been restored successfully"));
         }},
        {"as a new company", settings.physicalName(QStringLiteral("ACME2")),
         [&] { backup::restoreAsNewDatabase(settings, QStringLiteral("ACME2"), file); }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        newClerkStep();
        relay->holdAtNext("CREATE DATABASE");
        try {
            k.restore();
            ADD_FAILURE() << "went through a silent line";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.text().endsWith(cutOff)) << e.text().toStdString();
        }
        ASSERT_EQ(relay->deliverHeld(), 1);
        ASSERT_TRUE(serverHolds(k.madeLate)) << "the late CREATE was carried out";
        newClerkStep();
        try {
            k.restore();
        } catch (const DbError& e) {
            ADD_FAILURE() << e.text().toStdString();
        }
        EXPECT_FALSE(serverHolds(settings.physicalName(QStringLiteral("ACME")) + QStringLiteral("~restore")));
    }
}

// A restore whose safety copy is stopped on a silent line, the server
// hearing nothing of the cut: pg_dump's session lives on, "idle in
// transaction" for good, and the next restore of the company ends it and
// goes through. A session of another workstation's tool is not this
// workstation's to end: the restore says the company is in use.
TEST_F(DbAdminThroughRelay, AToolStoppedOnASilentLineHoldsNoLaterRestoreUp)
{
    const QString file = listedAcmeBackedUp();
    // Looked at without the data folder, whose notes the look would act on.
    ConnectionSettings look = settings;
    look.dataFolder.clear();
    const auto sessionsOnAcme = [&] {
        Connection m(QStringLiteral("look"));
        m.open(look, QStringLiteral("master"));
        return m.scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = ?"),
                        {settings.physicalName(QStringLiteral("ACME"))})
            .toInt();
    };
    const auto restore = [&] {
        newClerkStep();
        home->prompt().messages.clear();
        return RestoreDatabase(QStringLiteral("ACME"), QString(), file);
    };
    relay->keepServerSessions(true);

    relay->silentAtNext("COPY ");  // the safety copy's pg_dump falls silent at a table's rows
    // The tool's wait shows the note a statement's wait shows (drawing the
    // windows meanwhile), and ends it.
    std::vector<int> noted;
    setAnswerWaitShown([&noted](int ms) { noted.push_back(ms); });
    EXPECT_FALSE(restore());
    setAnswerWaitShown({});
    ASSERT_FALSE(noted.empty()) << "no waiting note while pg_dump waited";
    EXPECT_GE(*std::max_element(noted.begin(), noted.end()), 1000);
    EXPECT_EQ(noted.back(), -1) << "the note is ended";
    EXPECT_EQ(home->prompt().lastText(),
              QStringLiteral("Backup of the database ACME failed, so the restore was not done and the Database ACME is "
                             "as it was:\npg_dump was stopped: the database server did not answer for 2 seconds"));
    ASSERT_EQ(sessionsOnAcme(), 1) << "the stopped pg_dump's session is there to end";
    const qint64 stale = [&] {
        Connection m(QStringLiteral("look"));
        m.open(look, QStringLiteral("master"));
        return m.scalar(QStringLiteral("SELECT pid FROM pg_stat_activity WHERE datname = ?"),
                        {settings.physicalName(QStringLiteral("ACME"))})
            .toLongLong();
    }();
    EXPECT_TRUE(restore()) << home->prompt().lastText().toStdString();
    // The stale session is gone. The restore's own sessions on the company
    // it made may still be closing on a loaded server, so only that one is
    // looked for.
    {
        Connection m(QStringLiteral("look"));
        m.open(look, QStringLiteral("master"));
        EXPECT_EQ(m.scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = ?"), {stale}).toInt(), 0);
    }

    Connection other(QStringLiteral("other"));
    other.open(settings, QStringLiteral("ACME"));
    other.exec(QStringLiteral("SET application_name = 'Kovra pg_dump 1-1 OTHER'"));
    EXPECT_FALSE(restore());
    EXPECT_EQ(home->prompt().lastText(), QStringLiteral("The Database ACME is in use by other connections; close it "
                                                        "on every workstation and try again"));
    EXPECT_EQ(other.scalar(QStringLiteral("SELECT current_setting('application_name')")).toString(),
              QStringLiteral("Kovra pg_dump 1-1 OTHER"));
}

// A backup or a restore whose line breaks (as against falling silent) says
// the connection was lost, not that the server failed or did not answer,
// and leaves no file, the company as it was.
TEST_F(DbAdminThroughRelay, ABackupOrRestoreWhoseLineBreaksSaysTheConnectionWasLost)
{
    makeDatabase(QStringLiteral("ACME"), schema::Kind::CompanyBooks);
    const QString good = QDir(backupDir()).filePath(QStringLiteral("acme.bak"));
    backup::backupDatabase(settings, QStringLiteral("ACME"), good);
    const QString file = QDir(backupDir()).filePath(QStringLiteral("acme-again.bak"));
    const struct {
        const char* what;
        std::function<void()> run;
        QString told;
    } cases[] = {
        {"backup", [&] { backup::backupDatabase(settings, QStringLiteral("ACME"), file); },
         QStringLiteral("pg_dump failed: the connection to the database server was lost while it worked: the server, or "
                        "the line to it, may be down")},
        {"restore, at a table's rows", [&] { backup::restoreDatabase(settings, QStringLiteral("ACME"), good); },
         QStringLiteral("The backup was not restored: the connection to the database server was lost while the backup "
                        "was being loaded")},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        relay->closeAtNext("COPY ");
        try {
            k.run();
            ADD_FAILURE() << "went through a broken line";
        } catch (const DbError& e) {
            EXPECT_EQ(e.text(), k.told);
        }
        EXPECT_FALSE(QFileInfo::exists(file));
        EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral(".part")));
        EXPECT_EQ(workingCopies(), QStringList{});
    }
}

// A restore whose swap COMMIT reached the server but whose answer never came
// back is done, and says so, with the company's set-aside copy gone; one
// whose COMMIT never reached the server says plainly that nothing changed.
// Either way no working copy is left for the next restore to find.
TEST_F(DbAdminThroughRelay, ARestoreWhoseLastAnswerIsLostTellsHowItEnded)
{
    settings.answerWait = 2;
    makeDatabase(QStringLiteral("ACME"), schema::Kind::CompanyBooks);
    const QString file = QDir(backupDir()).filePath(QStringLiteral("acme.bak"));
    backup::backupDatabase(settings, QStringLiteral("ACME"), file);  // without the ledger added below
    auto ledgers = [&] {
        Connection c(QStringLiteral("kept"));
        c.open(settings, QStringLiteral("ACME"));
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM Ac_Mst WHERE Ac_Code = '13700009'")).toInt();
    };
    // A restore that goes through shows how many COMMITs one sends; the swap's is the last.
    const int before = relay->commitsSeen();
    backup::restoreDatabase(settings, QStringLiteral("ACME"), file);
    const int commits = relay->commitsSeen() - before;
    ASSERT_GT(commits, 0);

    const struct {
        const char* what;
        test::Relay::AtCommit cut;
        bool restored;
        bool wholeLine = false;  // every line silent once the COMMIT is kept back: how it ended cannot be asked
    } cases[] = {
        {"the answer lost with the line", test::Relay::AtCommit::LoseAnswer, true},
        {"the answer never sent on a line kept open", test::Relay::AtCommit::SilentAnswer, true},
        {"the COMMIT lost with the line", test::Relay::AtCommit::LoseCommit, false},
        // The swap's session lives on at the server meanwhile, its renames
        // made and not committed: the COMMIT reaching it after the clerk was
        // told would replace the company after all.
        {"the COMMIT kept back on a line kept open, carried late", test::Relay::AtCommit::HoldCommit, false},
        // Nothing can end the swap's session from here: the server ends it
        // itself, so the COMMIT carried late still changes nothing.
        {"the COMMIT kept back, every line silent, carried late", test::Relay::AtCommit::HoldCommit, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            Connection acme(QStringLiteral("acme"));
            acme.open(settings, QStringLiteral("ACME"));
            acme.exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name) SELECT '13700009', 'LEDGER SINCE' "
                                     "WHERE NOT EXISTS (SELECT 1 FROM Ac_Mst WHERE Ac_Code = '13700009')"));
        }
        const int lost = relay->commitsLost();
        relay->atNextCommit(c.cut, commits - 1);
        std::atomic<bool> restoring{true};
        std::thread silencer;
        if (c.wholeLine)
            silencer = std::thread([&] {
                while (restoring && relay->commitsLost() == lost)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                relay->silentEverywhere(true);
            });
        try {
            backup::restoreDatabase(settings, QStringLiteral("ACME"), file);
            EXPECT_TRUE(c.restored) << "told restored when it was not";
        } catch (const backup::RestoreOutcomeUnknown& e) {
            EXPECT_TRUE(c.wholeLine) << e.text().toStdString();
            EXPECT_EQ(e.text(), QStringLiteral("Whether the Database ACME was restored is not known: the database "
                                               "server stopped answering at the restore's last step. The company is "
                                               "either as it was or as the backup, never a mix of the two. Log in to "
                                               "it to see which, and restore it again if it is as it was."));
        } catch (const DbError& e) {
            EXPECT_FALSE(c.restored || c.wholeLine) << e.text().toStdString();
            EXPECT_EQ(e.text(), QStringLiteral("The restore's last step did not go through, so the Database ACME is "
                                               "as it was. Restore it again."));
        }
        restoring = false;
        if (silencer.joinable())
            silencer.join();
        relay->silentEverywhere(false);
        EXPECT_EQ(relay->commitsLost(), lost + 1) << "the swap's COMMIT was not the one cut";
        if (c.cut == test::Relay::AtCommit::HoldCommit)
            relay->deliverHeld();
        EXPECT_EQ(ledgers(), c.restored ? 0 : 1);
        // A copy an ending not known leaves is the next restore's to clear.
        if (c.wholeLine)
            EXPECT_NO_THROW(backup::restoreDatabase(settings, QStringLiteral("ACME"), file));
        EXPECT_EQ(workingCopies(), QStringList{});
    }
}

// The line silent at the restore's very last statement, the drop of the
// company it replaced, after the swap committed: the company is the backup's,
// so the clerk is told it was restored (not that nothing changed), and the
// copy set aside is the next restore's to clear.
TEST_F(DbAdminThroughRelay, ARestoreSilentAfterItsSwapSaysItWasRestored)
{
    settings.answerWait = 2;
    makeDatabase(QStringLiteral("ACME"), schema::Kind::CompanyBooks);
    const QString file = QDir(backupDir()).filePath(QStringLiteral("acme.bak"));
    backup::backupDatabase(settings, QStringLiteral("ACME"), file);  // without the ledger added below
    {
        Connection acme(QStringLiteral("acme"));
        acme.open(settings, QStringLiteral("ACME"));
        acme.exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name) VALUES ('13700009', 'LEDGER SINCE')"));
    }
    const QString setAside = settings.physicalName(QStringLiteral("ACME")) + QStringLiteral("~old");
    // The swap names the copy set aside twice (its rename and its mark); the
    // third statement that names it is its drop.
    relay->silentAtNext(quotedIdentifier(setAside).toUtf8(), 2);
    const int silent = relay->silentLines();
    EXPECT_NO_THROW(backup::restoreDatabase(settings, QStringLiteral("ACME"), file));
    EXPECT_EQ(relay->silentLines(), silent + 1) << "the drop did not meet the silent line";
    {
        Connection acme(QStringLiteral("acme"));
        acme.open(settings, QStringLiteral("ACME"));
        EXPECT_EQ(acme.scalar(QStringLiteral("SELECT COUNT(*) FROM Ac_Mst WHERE Ac_Code = '13700009'")).toInt(), 0);
    }
    EXPECT_NO_THROW(backup::restoreDatabase(settings, QStringLiteral("ACME"), file));
    EXPECT_EQ(workingCopies(), QStringList{});
}

// A backup taken under a free name (a restore's safety copy, a template's
// copy) holds that name only once it is whole: cut short, it leaves no file
// a person could take for a backup, then or afterwards.
TEST_F(DbAdminThroughRelay, ABackupCutShortLeavesNoFileUnderABackupsName)
{
    settings.answerWait = 2;
    makeDatabase(QStringLiteral("ACME"), schema::Kind::CompanyBooks);
    const QString path = QDir(backupDir()).filePath(QStringLiteral("ACME_Auto_15-06-26_10-30-00.bak"));
    const auto named = [&] { return QDir(backupDir()).entryList({QStringLiteral("ACME_Auto_*.bak")}, QDir::Files); };
    std::atomic<bool> running{true}, seen{false};
    std::thread watch([&] {
        while (running) {
            if (!named().isEmpty())
                seen = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    relay->silentAtNext("COPY ");  // pg_dump falls silent at a table's rows
    EXPECT_THROW(backup::backupToFreeName(settings, QStringLiteral("ACME"), path), DbError);
    running = false;
    watch.join();
    EXPECT_FALSE(seen) << "a file stood under the backup's name before the backup was whole";
    EXPECT_EQ(QDir(backupDir()).entryList({QStringLiteral("ACME_Auto_*")}, QDir::Files), QStringList{});

    // Whole, it takes the name.
    EXPECT_EQ(backup::backupToFreeName(settings, QStringLiteral("ACME"), path), path);
    EXPECT_GT(QFileInfo(path).size(), 0);
}
