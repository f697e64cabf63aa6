/*
 * Seeds a company database, on top of CompanyDbTest's own setup, so purchase tests start from
 * known masters, and gives them helpers to make item updates fail and to count rows. SetUp writes
 * three items, four parties each with a ledger of the same code and name, two sites, a vehicle and
 * two more ledgers, then clears the shared PurchasePayAcCode. TearDown clears it again before the
 * base teardown runs. refuseItemUpdates and allowItemUpdates go in pairs: both use the trigger
 * name refuse_item, so a second refusal needs the first one dropped.
 */
#pragma once
// A company with what a purchase bill needs: three items, suppliers (one
// name held by two parties), a site, a vehicle and the accounts to pay from
// and book to.

#include "AccTran.h"
#include "Database.h"
#include "Decimal.h"
#include "TestSupport.h"

namespace kovra::test {

// For fixed literals only: the parse result is dereferenced without a check, so the text must be a
// valid decimal.
inline Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

// Ledger code of RAMA TRADERS, the first party seeded below.
inline const QString Supplier = QStringLiteral("20300001");

class PurchaseCompanyTest : public CompanyDbTest {
protected:
    void SetUp() override
    {
        CompanyDbTest::SetUp();
        // Stops when the base setup skipped the test or failed fatally, so no insert runs against
        // a database that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Code, user code, name, purchase rate, sales rate, tax, purchase discount.
        const std::tuple<int, const char*, const char*, const char*, const char*, const char*, const char*> items[] = {
            {1, "1001", "RICE", "40", "50", "4", "2"},
            {2, "1002", "OIL", "100", "120", "12.5", "0"},
            {3, "1003", "SALT", "10", "12", "0", "0"},
        };
        // The eighth bind gives every item a current stock of 7; the purchase total starts at 0 in
        // the SQL itself.
        for (const auto& [code, user, name, prh, rate, tax, dis] : items)
            Cn().exec(QStringLiteral("INSERT INTO Itm_Mst (Itm_Code, Itm_UsCd, Itm_Name, Itm_PrhRate, Itm_Rate, Itm_Tax, "
                                     "Itm_PrhDis, Itm_CuStk, Itm_PrhTotal) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                      {code, QString::fromLatin1(user), QString::fromLatin1(name), dec(prh).toDb(), dec(rate).toDb(),
                       dec(tax).toDb(), dec(dis).toDb(), dec("7").toDb()});
        // SITA STORES appears under two codes and cities, so a name alone does not pick a party;
        // Cl_Type is N for the three suppliers and E for the fourth.
        const std::tuple<const char*, const char*, const char*, const char*> parties[] = {
            {"20300001", "RAMA TRADERS", "GUNTUR", "N"},
            {"20300002", "SITA STORES", "TENALI", "N"},
            {"20300003", "SITA STORES", "VIJAYAWADA", "N"},
            {"20300004", "GOPAL", "OFFICE", "E"},
        };
        // Each party is a ledger of the chart, as the party screen saves it.
        for (const auto& [code, name, city, type] : parties) {
            Cn().exec(QStringLiteral("INSERT INTO Client_Mst (Cl_AcCode, Cl_Name, Cl_Add1, Cl_Add2, Cl_City, Cl_District, "
                                     "Cl_Type) VALUES (?, ?, 'MAIN ROAD', 'NEAR MARKET', ?, 'GUNTUR', ?)"),
                      {QString::fromLatin1(code), QString::fromLatin1(name), QString::fromLatin1(city),
                       QString::fromLatin1(type)});
            Cn().exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_Fs) VALUES (?, ?, 'F')"),
                      {QString::fromLatin1(code), QString::fromLatin1(name)});
        }
        // Site 0, named NOWHERE, sits beside the real site 3.
        Cn().exec(QStringLiteral("INSERT INTO Site_Mst (St_Refno, St_Name) VALUES (0, 'NOWHERE'), (3, 'NORTH YARD')"));
        Cn().exec(QStringLiteral("INSERT INTO Vehicle_Mst (Vm_Code, Vm_Name, Vm_RegNo) VALUES (1, 'TATA LORRY', 'AP07 T 1234')"));
        // A bank to pay from and a purchase ledger to book to, both in book F like the parties.
        const std::pair<const char*, const char*> accounts[] = {
            {"13800001", "STATE BANK"}, {"51200001", "RICE PURCHASES"}};
        for (const auto& [code, name] : accounts)
            Cn().exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_Fs) VALUES (?, ?, 'F')"),
                      {QString::fromLatin1(code), QString::fromLatin1(name)});
        // PurchasePayAcCode outlives a test, so any code left by an earlier test is dropped before
        // this one starts.
        PurchasePayAcCode.clear();
    }
    void TearDown() override
    {
        PurchasePayAcCode.clear();
        CompanyDbTest::TearDown();
    }
    // Every later update of the item `code` fails on the back end under test.
    void refuseItemUpdates(int code)
    {
        // PostgreSQL raises from a trigger function that checks the code itself; SQLite puts the
        // check in the trigger's WHEN clause. Both raise a message containing "refused".
        if (isPostgresRun()) {
            Cn().exec(QStringLiteral("CREATE FUNCTION refuse_item() RETURNS trigger AS $$ BEGIN "
                                     "IF OLD.Itm_Code = %1 THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ "
                                     "LANGUAGE plpgsql").arg(code));
            Cn().exec(QStringLiteral("CREATE TRIGGER refuse_item BEFORE UPDATE ON Itm_Mst FOR EACH ROW "
                                     "EXECUTE FUNCTION refuse_item()"));
        } else {
            Cn().exec(QStringLiteral("CREATE TRIGGER refuse_item BEFORE UPDATE ON Itm_Mst WHEN OLD.Itm_Code = %1 "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END").arg(code));
        }
    }
    void allowItemUpdates()
    {
        // PostgreSQL's DROP TRIGGER needs the table named; SQLite's takes the trigger name alone.
        Cn().exec(QStringLiteral("DROP TRIGGER refuse_item") + (isPostgresRun() ? QStringLiteral(" ON Itm_Mst") : QString()));
    }
    // Takes the first column of the first row as an int, as in COUNT(*) queries.
    int count(const QString& sql, const QVariantList& binds = {}) { return Cn().scalar(sql, binds).toInt(); }
};

}  // namespace kovra::test
