#include "DbAdmin.h"
#include "DbBackup.h"
#include "LoginState.h"
#include "Schema.h"
#include "AdminFixture.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    auto setLedgers = [&](const QStringList& names) {
        Connection c(QStringLiteral("acme"));
        c.open(settings, QStringLiteral("ACME"));
        c.exec(QStringLiteral("DELETE FROM Ac_Mst"));
        int n = 0;
        for (const QString& name : names)
            c.exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name) VALUES (?, ?)"),
                   {QStringLiteral("1370000%1").arg(++n), name});
    };
    auto ledgers = [&] {
        Connection c(QStringLiteral("acme"));
        c.open(settings, QStringLiteral("ACME"));
        QStringList out;
        QSqlQuery q = c.exec(QStringLiteral("SELECT Ac_Name FROM Ac_Mst ORDER BY Ac_Code"));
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
