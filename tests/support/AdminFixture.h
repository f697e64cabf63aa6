/*
 * A test fixture that builds on CompanyDbTest's setup by creating two more databases, each given
 * its schema through a short-lived connection. It also offers helpers that run against a
 * connection the test passes in: seeding book rows, counting rows and making a listed, backed-up
 * company. SetUp must run first, since every helper uses the base's settings and CnCompany().
 */
#pragma once
// A server with the template "NEW", the company list "Company" and the
// company "TESTCO" open as Cn(): the ground for creating, copying and
// dropping company databases.

#include "CompanyLeftBroken.h"
#include "Database.h"
#include "DbBackup.h"
#include "LoginState.h"
#include "Schema.h"
#include "TestSupport.h"

#include <QDir>

namespace kovra::test {

class AdminDbTest : public CompanyDbTest {
protected:
    void SetUp() override
    {
        CompanyDbTest::SetUp();
        // When the base setup was skipped there is no server to create databases on, so nothing
        // more is prepared.
        if (IsSkipped())
            return;
        LocalBackupFolder.clear();
        makeDatabase(QStringLiteral("NEW"), schema::Kind::CompanyBooks);
        makeDatabase(QStringLiteral("Company"), schema::Kind::CompanyList);
    }

    void makeDatabase(const QString& name, schema::Kind kind)
    {
        server::createDatabase(settings, name);
        // The schema goes through a local connection opened on the new database by name, leaving
        // Cn() on the company.
        Connection c(QStringLiteral("fixture"));
        c.open(settings, name);
        schema::apply(c, kind);
    }

    // Books with one posting of each voucher kind and a ledger with balances.
    void fillBooks(Connection& c, const QString& letterhead)
    {
        // The rows written below do not balance as documents, so the company is declared left
        // broken before they go in.
        test::companyLeftBroken("one row of each book table is written alone, to be followed through the copy, not documents "
                          "that add up");
        // The final UPDATE changes only an Ac_Sub row for 13700001 that already exists; if there
        // is none, it changes nothing.
        c.execScript(QStringLiteral(
            "INSERT INTO Trn_Mst (Trn_RefNo, Trn_DCode, Trn_CCode, Trn_Amt) VALUES (1, '13700001', '31100001', 50000);\n"
            "INSERT INTO Trn_Sub (Trs_RefNo, Trs_Narr1) VALUES (1, 'CASH SALE');\n"
            "INSERT INTO Trn_Nos (Trn_RefNo, Trn_Host) VALUES (1, 'WS1');\n"
            "INSERT INTO RecPay_Trn (Rp_RefNo, Rp_Amt) VALUES (1, 50000);\n"
            "INSERT INTO BankRecPay_Trn (Bp_RefNo, Bp_Amt) VALUES (1, 70000);\n"
            "INSERT INTO Jrnl_Trn (Jt_Refno, Jt_Amt) VALUES (1, 20000);\n"
            "INSERT INTO Jrnl_Sub (Js_Refno, Js_SlNo, Js_Amt) VALUES (1, 1, 20000);\n"
            "INSERT INTO Gbl_Trn (Gt_Refno, Gt_Amt) VALUES (1, 30000);\n"
            "INSERT INTO Gbl_Sub (Gs_Refno, Gs_SlNo, Gs_Amt) VALUES (1, 1, 30000);\n"
            "INSERT INTO CeBp_Trn (Cp_RefNo, Cp_TrnRefNo) VALUES (1, 1);\n"
            "INSERT INTO Bank_Rec (Bnk_RefNo, Bnk_Yn) VALUES (1, 'Y');\n"
            "INSERT INTO Activity_Trn (Am_Action) VALUES ('Delete Voucher');\n"
            "INSERT INTO Ac_Mst (Ac_Code, Ac_Name) VALUES ('13200001', 'PARTY');\n"
            "INSERT INTO Ac_Sub (As_Code, As_Branch, As_OpBalDr, As_OpBalCr, As_CurBal, As_1) VALUES ('13200001', 1, 10000, 20000, 30000, 40000);\n"
            "UPDATE Ac_Sub SET As_OpBalDr = 500, As_CurBal = 700 WHERE As_Code = '13700001';\n"));
        // Only branch 1's address row takes the given letterhead, with the first address line
        // fixed to OLD ROAD.
        c.exec(QStringLiteral("UPDATE Address_Mst SET Add_Name = ?, Add_Add1 = ? WHERE Add_Branch = 1"),
               {letterhead, QStringLiteral("OLD ROAD")});
    }

    qint64 count(Connection& c, const QString& table)
    {
        // The table name is appended to the SQL unquoted, so it must be a plain table name.
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
    }

    QString backupDir() const { return seams::paths().backupFolder(); }

    // The company ACME on the company list, and a backup of it: the file.
    QString listedAcmeWithBackup()
    {
        makeDatabase(QStringLiteral("ACME"), schema::Kind::CompanyBooks);
        // The company list is opened on CnCompany() so the ACME row lands in Company_Mst.
        CnCompany().open(settings, QStringLiteral("Company"));
        CnCompany().exec(
            QStringLiteral("INSERT INTO Company_Mst (Cm_Code, Cm_Name, Cm_Display) VALUES ('ACME', 'ACME', 'Y')"));
        const QString file = QDir(backupDir()).filePath(QStringLiteral("acme.bak"));
        // The backup file goes into the backup folder as acme.bak, and its path is returned to the
        // caller.
        backup::backupDatabase(settings, QStringLiteral("ACME"), file);
        return file;
    }
};

}  // namespace kovra::test
