// A name or number that must be unique is refused where the record is
// written: another workstation storing it after this window's box took it
// (its Enter passed) is refused at Save in the window's own words, and two
// workstations storing it at once leave one record. A ledger's name is one
// rule for every ledger, whichever master opens or renames it; a client
// renamed renames its ledger. The closing stock and the trip sheet delete
// only what they listed and picked, held until the delete.

#include "Acc.h"
#include "Attn.h"
#include "BankMst.h"
#include "CatMst.h"
#include "ClientMst.h"
#include "ClsStk.h"
#include "EmpDsgCtgSecSit.h"
#include "Employee.h"
#include "FrmAccClass.h"
#include "FrmAccHead.h"
#include "FrmBank.h"
#include "FrmBankBranch.h"
#include "FrmCall.h"
#include "FrmCategories.h"
#include "FrmClientNew.h"
#include "FrmClsStkAcc.h"
#include "FrmSite.h"
#include "FrmVehTrip.h"
#include "FrmVehicle.h"
#include "HeldScreenTest.h"
#include "FrmIncomeTaxSlab.h"
#include "IncSlab.h"
#include "IoTrn.h"
#include "ItemMaster.h"
#include "KitMst.h"
#include "KitPlan.h"
#include "KeysHeldTwice.h"
#include "Leave.h"
#include "MemberRegister.h"
#include "PasswordHash.h"
#include "PaySlip.h"
#include "Schema.h"
#include "ScreenDriver.h"
#include "ServiceCalls.h"
#include "Site.h"
#include "User.h"
#include "VehicleMst.h"
#include "WorkerArgs.h"
#include "HangBound.h"

#include <QProcess>
#include <QTableWidget>
#include <functional>
#include <memory>

using namespace kovra;
using test::make;

namespace {

using Driver = test::ScreenDriver;

class KeyTakenAtWriteTest : public test::HeldScreenTest<test::CompanyDbTest> {
protected:
    KeyTakenAtWriteTest() : HeldScreenTest(2026, QDate(2026, 6, 15)) {}

    qint64 count(const QString& sql, const QVariantList& binds = {}) { return Cn().scalar(sql, binds).toLongLong(); }
    void elsewhere(const std::function<void(Connection&)>& change)
    {
        const std::unique_ptr<Connection> other = secondConnection();
        change(*other);
        other->close();
    }
    // A party ledger with its client row, stored as the ledger window stores it.
    static QString party(const char* name)
    {
        Acc a;
        a.AcH3Ident = QStringLiteral("132");
        a.AcName = a.AcLisName = QString::fromLatin1(name);
        a.AsCrDr = QStringLiteral("D");
        a.AsBranch = 1;
        int mode = Acc::Add;
        EXPECT_TRUE(a.SaveAcc(mode)) << name;
        return a.AcCode;
    }
};

// The window's key taken as the clerk takes it (the box entered, its test
// passed), then the same key stored on another workstation, then Save.
struct WindowCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
    std::function<void()> seed;
    std::function<void(Driver&)> take;
    const char* elsewhere;  // the other workstation's statement
    const char* refusal;    // the window's words
    const char* count;      // the records holding the key: one
};

TEST_F(KeyTakenAtWriteTest, AKeyStoredElsewhereAfterTheWindowTookItIsRefusedAtSave)
{
    const auto ledger = [](Driver& s, const char* name) {
        s.type("TxtLdgrName", QString::fromLatin1(name));
        s.enter("TxtLdgrName");
        s.enter("TxtLdgrDisp");
        for (const char* group : {"ASSETS", "CURRENT ASSETS", "DEPOSITS"})
            s.pick(QString::fromLatin1(group));
    };
    const auto bank = [](Driver& s) {
        s.click("CmdAdd");
        s.type("TxtName", QStringLiteral("CANARA BANK"));
        s.enter("TxtName");
        s.type("TxtUsCd", QStringLiteral("CNRB"));
    };
    const char* const rentDeposits = "INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_lisName, Ac_Class, ac_crdr, Ac_FS) "
                                     "VALUES ('13499999', 'RENT DEPOSITS', 'RENT DEPOSITS', 0, 'D', 'F')";
    const WindowCase cases[] = {
        {"ledger", make<FrmAccHead>(), [] {}, [&](Driver& s) { ledger(s, "RENT DEPOSITS"); },
         rentDeposits,
         "Ledger name already exists", "SELECT COUNT(*) FROM Ac_Mst WHERE Ac_Name = 'RENT DEPOSITS'"},
        {"ledger, renamed", make<FrmAccHead>(), [this] { party("RENT A/C"); },
         [](Driver& s) {
             s.click("CmdModify");
             s.pick(QStringLiteral("RENT A/C"));
             s.type("TxtLdgrName", QStringLiteral("RENT DEPOSITS"));
             s.enter("TxtLdgrName");
         },
         rentDeposits,
         "Ledger name already exists", "SELECT COUNT(*) FROM Ac_Mst WHERE Ac_Name = 'RENT DEPOSITS'"},
        {"account class", make<FrmAccClass>(), [] {},
         [](Driver& s) {
             s.click("CmdAdd");
             s.type("TxtClass", QStringLiteral("FOOD"));
             s.enter("TxtClass");
         },
         "INSERT INTO Class_Mst (Cls_Code, Cls_Name) VALUES (9, 'FOOD')", "Class name already exists",
         "SELECT COUNT(*) FROM Class_Mst WHERE Cls_Name = 'FOOD'"},
        {"category", make<FrmCategories>(), [] {},
         [](Driver& s) {
             s.click("CmdAdd");
             s.type("TxtCategory", QStringLiteral("GROCERY"));
             s.enter("TxtCategory");
         },
         "INSERT INTO Cat_Mst (Cat_Code, Cat_Name) VALUES (9, 'GROCERY')", "Category Already Exists",
         "SELECT COUNT(*) FROM Cat_Mst WHERE Cat_Name = 'GROCERY'"},
        {"site", make<FrmSite>(), [] {},
         [](Driver& s) {
             s.click("CmdAdd");
             s.type("TxtSite", QStringLiteral("YARD"));
             s.enter("TxtSite");
             s.type("TxtAddress", QStringLiteral("NH 66"));
         },
         "INSERT INTO Site_Mst (St_Refno, St_Name, St_Address) VALUES (9, 'YARD', 'BYPASS')",
         "Site Name Already Exists", "SELECT COUNT(*) FROM Site_Mst WHERE St_Name = 'YARD'"},
        {"bank code", make<FrmBank>(), [] {},
         bank,
         "INSERT INTO Bank_Mst (Bm_Code, Bm_Name, Bm_UsCd) VALUES (9, 'UNION BANK', 'CNRB')",
         "The Bank Code Already Exist", "SELECT COUNT(*) FROM Bank_Mst WHERE Bm_UsCd = 'CNRB'"},
        {"bank name", make<FrmBank>(), [] {},
         bank,
         "INSERT INTO Bank_Mst (Bm_Code, Bm_Name, Bm_UsCd) VALUES (9, 'CANARA BANK', 'CB')",
         "The Bank Name Already Exist", "SELECT COUNT(*) FROM Bank_Mst WHERE Bm_Name = 'CANARA BANK'"},
        {"IFSC", make<FrmBankBranch>(),
         [] { Cn().exec("INSERT INTO Bank_Mst (Bm_Code, Bm_Name, Bm_UsCd) VALUES (7, 'STATE BANK', 'SBI')"); },
         [](Driver& s) {
             s.click("CmdAdd");
             s.type("TxtName", QStringLiteral("PALAYAM"));
             s.key("TxtBmCode", Qt::Key_F1);
             s.pick(QStringLiteral("STATE BANK"));
             s.type("TxtIFSC", QStringLiteral("SBIN0000009"));
             s.enter("TxtIFSC");
             s.type("TxtAddress", QStringLiteral("TOWN"));
         },
         "INSERT INTO Bank_Branch (Bb_Code, Bb_BmCode, Bb_Name, Bb_DispName, Bb_IFSC, Bb_Address) "
         "VALUES (9, 7, 'MG ROAD', 'SBI ( MG ROAD Branch )', 'SBIN0000009', 'TOWN')",
         "The IFS Code Already Exist", "SELECT COUNT(*) FROM Bank_Branch WHERE Bb_IFSC = 'SBIN0000009'"},
        {"vehicle number", make<FrmVehicle>(), [] {},
         [](Driver& s) {
             s.click("CmdAdd");
             s.type("TxtRegNo", QStringLiteral("KL05"));
             s.type("TxtName", QStringLiteral("VAN"));
         },
         "INSERT INTO Vehicle_Mst (Vm_Code, Vm_Name, Vm_RegNo, Vm_RateKm) VALUES (9, 'LORRY', 'KL05', 0)",
         "Vehicle No Already Exists", "SELECT COUNT(*) FROM Vehicle_Mst WHERE Vm_RegNo = 'KL05'"},
        {"job card", make<FrmCall>(), [] {},
         [](Driver& s) {
             s.click("CmdAdd");
             s.type("TxtCallNO", QStringLiteral("12"));
             s.type("TxtName", QStringLiteral("RAVI"));
         },
         "INSERT INTO ServiceCall (Sc_Refno, Sc_No, Sc_CallDate, Sc_Name, Sc_Status, Sc_SerExpence, Sc_SerCharge, "
         "Sc_FinshDate, Sc_SaleDate) VALUES (9, '12', '2026-06-01', 'ANIL', 'N', 0, 0, '2026-06-01', '2026-06-01')",
         "Job Card No. Already Exists", "SELECT COUNT(*) FROM ServiceCall WHERE Sc_No = '12'"},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.seed();
        Driver& s = openWindow(c.make);
        c.take(s);
        if (HasFatalFailure())
            return;
        prompt().messages.clear();
        elsewhere([&](Connection& other) { other.exec(QString::fromLatin1(c.elsewhere)); });
        s.click("CmdSave");
        EXPECT_TRUE(prompt().texts().contains(QString::fromLatin1(c.refusal))) << told().toStdString();
        EXPECT_EQ(count(QString::fromLatin1(c.count)), 1);
        screen.reset();
        form.reset();
        for (const char* table : {"Ac_Mst", "Ac_Sub", "Client_Mst", "Class_Mst", "Cat_Mst", "Site_Mst", "Bank_Branch",
                                  "Bank_Mst", "Vehicle_Mst", "ServiceCall"})
            Cn().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        Acc().AddDefautHeads();
        prompt().messages.clear();
    }
}

// Two workstations (processes of their own) storing one key as nearly at
// once as they can, through the engine routine every window calls.
TEST_F(KeyTakenAtWriteTest, TwoWorkstationsStoringOneKeyAtOnceLeaveOneRecord)
{
    const struct {
        const char* kind;
        const char* key;  // %1: the key's turn
        const char* table;
        const char* column;
    } cases[] = {
        {"ledger", "RENT DEPOSITS %1", "Ac_Mst", "Ac_Name"},
        {"employee", "MEENA %1", "Ac_Mst", "Ac_Name"},
        {"class", "FOOD %1", "Class_Mst", "Cls_Name"},
        {"category", "GROCERY %1", "Cat_Mst", "Cat_Name"},
        {"site", "YARD %1", "Site_Mst", "St_Name"},
        {"bank code", "CNRB%1", "Bank_Mst", "Bm_UsCd"},
        {"bank name", "CANARA BANK %1", "Bank_Mst", "Bm_Name"},
        {"IFSC", "SBIN000000%1", "Bank_Branch", "Bb_IFSC"},
        {"vehicle number", "KL05 %1", "Vehicle_Mst", "Vm_RegNo"},
        {"job card", "12%1", "ServiceCall", "Sc_No"},
        {"member", "15%1", "Mbr_Mst", "Mb_RegNo"},
        {"plan type", "GOLD %1", "KitPlan_Type", "Kp_Name"},
        {"plan", "HOME KIT %1", "Kit_Mst", "Km_Name"},
    };
    Cn().exec("INSERT INTO Bank_Mst (Bm_Code, Bm_Name, Bm_UsCd) VALUES (1, 'STATE BANK', 'SBI')");  // the branches' bank
    constexpr int Keys = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // On the server each insert is held a moment, so the second
        // workstation's save begins while the first one's is still open:
        // only a save that asks under its lock sees the first one's key.
        // (SQLite lets one writer in at a time from the start.)
        const QString slow = QStringLiteral("slow_") + QString::fromLatin1(c.table).toLower();
        if (test::isPostgresRun()) {
            Cn().exec(QStringLiteral("CREATE OR REPLACE FUNCTION kovra_slow_insert() RETURNS trigger AS $$ BEGIN "
                                     "PERFORM pg_sleep(0.2); RETURN NEW; END $$ LANGUAGE plpgsql"));
            Cn().exec(QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 FOR EACH ROW EXECUTE FUNCTION "
                                     "kovra_slow_insert()")
                          .arg(slow, QLatin1String(c.table)));
        }
        std::vector<std::unique_ptr<QProcess>> workers;
        for (const char* tag : {"WSA", "WSB"}) {
            auto p = std::make_unique<QProcess>();
            p->start(QStringLiteral(KOVRA_KEY_WORKER),
                     test::workerConnectionArgs(settings, company)
                         + QStringList{QStringLiteral("--kind"), QString::fromLatin1(c.kind), QStringLiteral("--key"),
                                       QString::fromLatin1(c.key), QStringLiteral("--count"), QString::number(Keys),
                                       QStringLiteral("--tag"), QString::fromLatin1(tag)});
            workers.push_back(std::move(p));
        }
        for (auto& p : workers)
            ASSERT_TRUE(p->waitForReadyRead(test::kHangMs) && p->readLine().trimmed() == "ready")
                << p->readAllStandardError().constData();
        for (auto& p : workers)
            p->write("go\n");
        for (auto& p : workers)
            p->waitForBytesWritten(5000);  // both told before either is waited for
        int saved = 0;
        for (auto& p : workers) {
            ASSERT_TRUE(p->waitForFinished(60000));
            ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().constData();
            saved += p->readAllStandardOutput().count("saved");
        }
        if (test::isPostgresRun())
            Cn().exec(QStringLiteral("DROP TRIGGER %1 ON %2").arg(slow, QLatin1String(c.table)));
        EXPECT_EQ(saved, Keys);
        for (int i = 0; i < Keys; ++i) {
            const QString key = QString::fromLatin1(c.key).arg(i);
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(QLatin1String(c.table),
                                                                                      QLatin1String(c.column)),
                            {key}),
                      1)
                << key.toStdString();
        }
    }
    if (test::isPostgresRun())
        Cn().exec(QStringLiteral("DROP FUNCTION kovra_slow_insert()"));
}

// Every master that opens or renames a ledger keeps the one rule of ledger
// names, asked inside its own save: an employee named or renamed like
// another ledger, a client renamed to another ledger's name. A client
// renamed to a free name renames its ledger with it.
TEST_F(KeyTakenAtWriteTest, EveryMasterThatNamesALedgerKeepsOneNameALedger)
{
    party("MEENA AGENCIES");
    Cn().exec("INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_lisName, Ac_Class, ac_crdr, Ac_FS) "
              "VALUES ('13800001', 'STATE BANK', 'STATE BANK', 0, 'D', 'F')");
    const auto ledgers = [this](const char* name) {
        return count("SELECT COUNT(*) FROM Ac_Mst WHERE Ac_Name = ?", {QString::fromLatin1(name)});
    };
    prompt().messages.clear();

    Employee meena;
    meena.EmpName = QStringLiteral("MEENA AGENCIES");
    meena.EmpCrDr = QStringLiteral("C");
    meena.EmpActive = QStringLiteral("A");
    EXPECT_FALSE(meena.SaveEmp_Mst(true));
    EXPECT_EQ(prompt().texts(), QStringList{Acc::LedgerNameTakenText});
    EXPECT_EQ(ledgers("MEENA AGENCIES"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Emp_Mst"), 0);

    Employee anil;
    anil.EmpName = QStringLiteral("ANIL");
    anil.EmpCrDr = QStringLiteral("C");
    anil.EmpActive = QStringLiteral("A");
    ASSERT_TRUE(anil.SaveEmp_Mst(true));
    prompt().messages.clear();
    anil.EmpName = QStringLiteral("STATE BANK");
    EXPECT_FALSE(anil.SaveEmp_Mst(false));
    EXPECT_EQ(prompt().texts(), QStringList{Acc::LedgerNameTakenText});
    EXPECT_EQ(ledgers("STATE BANK"), 1);
    EXPECT_EQ(ledgers("ANIL"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Emp_Mst WHERE Emp_Name = 'ANIL'"), 1);

    // The client window: renamed to a ledger's name, refused with nothing
    // written; renamed to a free name, the ledger follows in the same save.
    const QString ravi = party("RAVI TRADERS");
    Driver& s = openWindow(make<FrmClientNew>());
    const auto rename = [&](const char* to) {
        prompt().messages.clear();
        s.click("CmdModify");
        s.pick(QStringLiteral("RAVI TRADERS"));
        s.type("TxtName", QString::fromLatin1(to));
        s.type("TxtCity", QStringLiteral("KOCHI"));
        s.click("CmdSave");
    };
    rename("MEENA AGENCIES");
    EXPECT_EQ(prompt().texts(), QStringList{Acc::LedgerNameTakenText});
    EXPECT_EQ(ledgers("MEENA AGENCIES"), 1);
    EXPECT_EQ(test::queryRows("SELECT Cl_Name, Cl_City FROM Client_Mst WHERE Cl_AcCode = ?", {ravi}),
              QStringList{"RAVI TRADERS|"});
    QTest::keyClick(s.list(), Qt::Key_Escape);
    rename("RAVI AND SONS");
    EXPECT_EQ(prompt().texts(), QStringList{"Saved Succesfully"});
    EXPECT_EQ(test::queryRows("SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = ?", {ravi}), QStringList{"RAVI AND SONS"});
    EXPECT_EQ(test::queryRows("SELECT Cl_Name, Cl_City FROM Client_Mst WHERE Cl_AcCode = ?", {ravi}),
              QStringList{"RAVI AND SONS|KOCHI"});
}

// A job card number typed in other digits is no number the card keeps: it
// is refused in words, never passed over without one.
TEST_F(KeyTakenAtWriteTest, AJobCardNumberInOtherDigitsIsRefusedInWords)
{
    Driver& s = openWindow(make<FrmCall>());
    s.click("CmdAdd");
    QLineEdit* number = s.box("TxtCallNO");
    number->setFocus();
    number->clear();
    number->insert(QStringLiteral("१२"));  // as typed on a keyboard of those digits
    s.type("TxtName", QStringLiteral("RAVI"));
    prompt().messages.clear();
    s.click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Invalid Job Card No."});
    EXPECT_EQ(count("SELECT COUNT(*) FROM ServiceCall"), 0);
}

// A company stored before its saves refused a second record of a key,
// opened by this release: every record is kept, each key held twice is
// named to the administrator once (compared as the saves compare them: in
// any capitals, blanks around aside, a job card without its leading zeros),
// and a new one is refused.
TEST_F(KeyTakenAtWriteTest, AKeyHeldTwiceBeforeIsKeptNamedOnceAndRefusedAnew)
{
    const char* const ledger = "INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_lisName, Ac_Class, ac_crdr, Ac_FS) "
                               "VALUES (?, ?, ?, 0, 'D', 'F')";
    Cn().exec(ledger, {"13499998", "MEENA AGENCIES", "MEENA AGENCIES"});
    Cn().exec(ledger, {"13499999", " Meena Agencies ", "MEENA AGENCIES"});
    Cn().exec(ledger, {"13499997", "MEENA TRADERS", "MEENA TRADERS"});
    Cn().exec("INSERT INTO Vehicle_Mst (Vm_Code, Vm_Name, Vm_RegNo, Vm_RateKm) VALUES "
              "(1, 'TATA ACE', 'KL 07 AB 1234', 0), (2, 'EICHER', 'kl 07 ab 1234 ', 0), "
              "(3, 'BUS', NULL, 0), (4, 'VAN', NULL, 0), (5, 'JEEP', 'KL 07 AB 1235', 0)");
    Cn().exec("INSERT INTO Site_Mst (St_Refno, St_Name, St_Address) VALUES (9, 'YARD', '')");
    Cn().exec("INSERT INTO Attn_Trn (Att_RefNo, Att_Date, Att_Site) VALUES (1, ?, 9), (2, ?, 9), (3, ?, 9)",
              {QDate(2026, 6, 1), QDate(2026, 6, 1), QDate(2026, 6, 2)});
    Cn().exec("INSERT INTO ServiceCall (Sc_Refno, Sc_No) VALUES (1, '07'), (2, '7'), (3, '70')");
    Cn().exec("INSERT INTO IO_Trn (It_Refno, It_Site, It_Date) VALUES (1, '1', ?), (2, '1', ?), (3, '1', ?)",
              {QDate(2026, 6, 1), QDate(2026, 6, 1), QDate(2026, 6, 2)});
    Cn().exec("INSERT INTO Itm_Mst (Itm_Code, Itm_UsCd, Itm_Name) VALUES (1, '1', 'OIL'), (2, '2', ' oil '), (3, '3', 'SOAP')");
    // As an older release left it.
    Cn().exec("DROP TABLE Key_Held_Twice");
    Cn().exec("UPDATE Schema_Info SET Si_Version = 44");

    schema::upgradeIfNeeded(Cn(), schema::Kind::CompanyBooks);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Ac_Mst WHERE Ac_Code IN ('13499998', '13499999')"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Vehicle_Mst"), 5);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Attn_Trn"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ServiceCall"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IO_Trn"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Itm_Mst"), 3);
    // Which spelling of a name is shown follows the server's collation.
    EXPECT_EQ(heldtwice::takeUntold(Cn()).join(u'\n').toLower(),
              QStringLiteral("Ledger name \"MEENA AGENCIES\": 2 ledgers\n"
                             "Vehicle number \"KL 07 AB 1234\": 2 vehicles\n"
                             "Attendance of 01/06/2026 at site YARD: 2 attendance sheets\n"
                             "Muster roll of 01/06/2026: 2 muster rolls\n"
                             "Item name \"OIL\": 2 items\n"
                             "Job card number \"07\": 2 service calls")
                  .toLower());
    EXPECT_EQ(heldtwice::takeUntold(Cn()), QStringList{}) << "told once";
    Cn().exec("UPDATE Schema_Info SET Si_Version = 44");
    schema::upgradeIfNeeded(Cn(), schema::Kind::CompanyBooks);
    EXPECT_EQ(heldtwice::takeUntold(Cn()), QStringList{}) << "nor again by a later upgrade";

    VehicleMst third;
    third.VmName = QStringLiteral("ASHOK LEYLAND");
    third.VmRegNo = QStringLiteral("KL 07 AB 1234");
    prompt().messages.clear();
    EXPECT_FALSE(third.SaveVehicle_Mst(true));
    EXPECT_EQ(prompt().texts(), QStringList{"Vehicle No Already Exists"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM Vehicle_Mst WHERE lower(trim(Vm_RegNo)) = 'kl 07 ab 1234'"), 2);

    Acc a;
    a.AcH3Ident = QStringLiteral("132");
    a.AcName = a.AcLisName = QStringLiteral("Meena Agencies");
    a.AsCrDr = QStringLiteral("D");
    a.AsBranch = 1;
    int mode = Acc::Add;
    prompt().messages.clear();
    EXPECT_FALSE(a.SaveAcc(mode));
    EXPECT_EQ(prompt().texts(), QStringList{Acc::LedgerNameTakenText});
    EXPECT_EQ(count("SELECT COUNT(*) FROM Ac_Mst WHERE lower(trim(Ac_Name)) = 'meena agencies'"), 2);
}

// A key two records held before the saves refused a second (records 1 and
// 2; record 3 holds another key): each of the two is saved again as it is,
// while record 3 moved onto the key, or a new record of it, is refused in
// the window's words with nothing written.
TEST_F(KeyTakenAtWriteTest, EachRecordOfAKeyHeldTwiceBeforeIsSavedAgainUnderIt)
{
    const QDate day(2026, 6, 1);
    Cn().exec("INSERT INTO Site_Mst (St_Refno, St_Name, St_Address) VALUES (9, 'YARD', '')");
    Cn().exec("INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_lisName, Ac_Class, ac_crdr, Ac_FS) "
              "VALUES ('26300005', 'CHACKO', 'CHACKO', 0, 'C', 'F')");
    Cn().exec("INSERT INTO Emp_Mst (Emp_Refno, Emp_AccCode, Emp_Name, Emp_Active) VALUES (5, '26300005', 'CHACKO', 'A')");
    const struct {
        const char* name;
        const char* seed;
        std::function<void(int refNo)> save;  // record `refNo` (0: a new one) saved under the key held twice
        const char* refusal;
        const char* holders;  // the records under the key held twice
    } cases[] = {
        {"slab",
         "INSERT INTO Inc_Slab (Inc_Refno, Inc_Slab, Inc_Range1, Inc_Range2, Inc_Tax) VALUES "
         "(1, 'SLAB A', 0, 0, 0), (2, 'slab a ', 0, 0, 0), (3, 'SLAB B', 0, 0, 0)",
         [](int refNo) {
             IncSlab s;
             s.IncRefno = refNo;
             s.IncSlabName = QStringLiteral("SLAB A");
             s.SaveIncSlab();
         },
         "Slab Already Exists", "SELECT Inc_Refno FROM Inc_Slab WHERE upper(trim(Inc_Slab)) = 'SLAB A' ORDER BY 1"},
        {"attendance sheet",
         "INSERT INTO Attn_Trn (Att_RefNo, Att_Date, Att_Site) VALUES "
         "(1, '2026-06-01', 0), (2, '2026-06-01', 0), (3, '2026-06-02', 0)",
         [&](int refNo) {
             Attn a;
             a.AttRefNo = refNo;
             a.AttDate = a.AttEntryDate = day;
             a.AttBranch = 1;
             a.SaveSheet(refNo == 0, {});
         },
         "01/06/2026 already has its attendance sheet: open that date to change it.",
         "SELECT Att_RefNo FROM Attn_Trn WHERE Att_Date = '2026-06-01' ORDER BY 1"},
        {"leave sheet",
         "INSERT INTO Leave_Trn (Lvt_RefNo, Lvt_Date, Lvt_Site) VALUES "
         "(1, '2026-06-01', 9), (2, '2026-06-01', 9), (3, '2026-06-02', 9)",
         [&](int refNo) {
             Leave l;
             l.LvtRefNo = refNo;
             l.LvtDate = l.LvtEntryDate = day;
             l.LvtBranch = 1;
             l.LvtSite = 9;
             l.SaveSheet(refNo == 0, {});
         },
         "01/06/2026 already has its leave sheet for YARD: open it to change it.",
         "SELECT Lvt_RefNo FROM Leave_Trn WHERE Lvt_Date = '2026-06-01' AND Lvt_Site = 9 ORDER BY 1"},
        {"pay-slip run",
         "INSERT INTO PaySlip_Trn (Pst_RefNo, Pst_No, Pst_SalType, Pst_FromDate, Pst_ToDate, Pst_Date) VALUES "
         "(1, 1, 'M', '2026-05-01', '2026-05-31', '2026-05-31'), (2, 2, 'M', '2026-05-01', '2026-05-31', '2026-05-31'), "
         "(3, 3, 'M', '2026-04-01', '2026-04-30', '2026-04-30')",
         [](int refNo) {
             PaySlipTrn p;
             p.PstRefNo = p.PstNo = refNo;
             p.PstBranch = 1;
             p.PstDate = p.PstToDate = QDate(2026, 5, 31);
             p.PstFromDate = QDate(2026, 5, 1);
             p.PstSalType = QStringLiteral("M");
             p.SaveRun(refNo == 0);
         },
         "Pay Slip  has been Processed Up To 31/05/2026",
         "SELECT Pst_RefNo FROM PaySlip_Trn WHERE Pst_FromDate = '2026-05-01' ORDER BY 1"},
        {"job card",
         "INSERT INTO ServiceCall (Sc_Refno, Sc_No, Sc_CallDate, Sc_Name, Sc_Status, Sc_SerExpence, Sc_SerCharge, "
         "Sc_FinshDate, Sc_SaleDate) VALUES (1, '7', '2026-06-01', 'ANIL', 'N', 0, 0, '2026-06-01', '2026-06-01'), "
         "(2, '07', '2026-06-01', 'RAVI', 'N', 0, 0, '2026-06-01', '2026-06-01'), "
         "(3, '8', '2026-06-01', 'MEENA', 'N', 0, 0, '2026-06-01', '2026-06-01')",
         [](int refNo) {
             office::ServiceCall k;
             if (refNo != 0)
                 ASSERT_TRUE(office::GetServiceCall(Cn(), refNo, k));
             else
                 k.Sc_No = QStringLiteral("7");
             if (refNo == 3)
                 k.Sc_No = QStringLiteral("7");
             k.Sc_Narration = QStringLiteral("SAVED AGAIN");
             office::SaveServiceCall(Cn(), k, refNo == 0);
         },
         "Job Card No. Already Exists", "SELECT Sc_Refno FROM ServiceCall WHERE ltrim(Sc_No, '0') = '7' ORDER BY 1"},
        {"muster day",
         "INSERT INTO IO_Trn (It_Refno, It_Site, It_Date) VALUES "
         "(1, '1', '2026-06-01'), (2, '1', '2026-06-01'), (3, '1', '2026-06-02')",
         [&](int refNo) {
             IoTrn t;
             if (const auto refused = t.SaveDay(refNo, day, "June", {IoLine{"CHACKO", "9:00", "17:00", "YARD", 1, 5, 0}}))
                 throw DbError(*refused);
         },
         "01/06/2026 already has its muster roll: open that date to change it.",
         "SELECT It_Refno FROM IO_Trn WHERE It_Date = '2026-06-01' ORDER BY 1"},
        {"item name",
         "INSERT INTO Itm_Mst (Itm_Code, Itm_UsCd, Itm_Name, Itm_CatCd) VALUES "
         "(1, '1', 'OIL', 1), (2, '2', 'oil', 1), (3, '3', 'SOAP', 1)",
         [](int refNo) {
             ItemMaster i;
             if (refNo != 0)
                 ASSERT_TRUE(GetItm(Cn(), refNo, i));
             if (refNo == 0 || refNo == 3)
                 i.ItmName = QStringLiteral("OIL");
             if (!i.SaveItm(false))
                 throw DbError(i.refusal());
         },
         "Item Name Already Exists", "SELECT Itm_Code FROM Itm_Mst WHERE lower(trim(Itm_Name)) = 'oil' ORDER BY 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Cn().exec(QString::fromLatin1(c.seed));
        for (const int own : {1, 2}) {
            SCOPED_TRACE(own);
            EXPECT_NO_THROW(c.save(own));
        }
        for (const int refNo : {3, 0}) {
            SCOPED_TRACE(refNo);
            try {
                c.save(refNo);
                ADD_FAILURE() << "saved";
            } catch (const DbError& e) {
                EXPECT_EQ(e.text(), QString::fromLatin1(c.refusal));
            }
        }
        EXPECT_EQ(test::queryRows(QString::fromLatin1(c.holders)), (QStringList{"1", "2"}));
    }
}

// The same from the windows: each of two records a company kept under one
// name or number, picked for Modify and saved, is saved, never refused by
// the window's own early test as the other record's key.
TEST_F(KeyTakenAtWriteTest, EachRecordOfAKeyHeldTwiceBeforeIsSavedAgainFromItsWindow)
{
    const struct {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> make;
        const char* seed;
        const char* modify;
        const char* keys[2];  // the two records' keys, as the list holds them
        std::function<void(Driver&)> change;  // what is typed over, the key's box left as picked
        const char* taken;
        const char* changed;  // the records of the key showing the change: both, once saved
        int keyColumn = 1;    // the list's column holding the keys
    } cases[] = {
        {"site", make<FrmSite>(),
         "INSERT INTO Site_Mst (St_Refno, St_Name, St_Address) VALUES (1, 'YARD', 'NH 66'), (2, 'YARD', 'BYPASS')",
         "CmdEdit", {"1", "2"}, [](Driver& s) { s.type("TxtAddress", QStringLiteral("PORT ROAD")); },
         "Site Name Already Exists", "SELECT COUNT(*) FROM Site_Mst WHERE St_Name = 'YARD' AND St_Address = 'PORT ROAD'"},
        {"ledger", make<FrmAccHead>(),
         "INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_lisName, Ac_Class, ac_crdr, Ac_FS) VALUES "
         "('13200098', 'MEENA AGENCIES', 'MEENA AGENCIES', 0, 'D', 'F'), "
         "('13200099', 'MEENA AGENCIES', 'MEENA AGENCIES', 0, 'D', 'F')",
         "CmdModify", {"13200098", "13200099"},
         [](Driver& s) {
             // Kept without a balances row, the ledger shows no side: the
             // clerk gives it one, as Save asks.
             QTest::keyClick(s.box("TxtCrDr"), Qt::Key_D);
             s.enter("TxtLdgrName");
             s.type("TxtLdgrDisp", QStringLiteral("MEENA"));
         },
         "Ledger name already exists",
         "SELECT COUNT(*) FROM Ac_Mst WHERE Ac_Name = 'MEENA AGENCIES' AND Ac_lisName = 'MEENA'"},
        {"bank", make<FrmBank>(),
         "INSERT INTO Bank_Mst (Bm_Code, Bm_Name, Bm_UsCd) VALUES (1, 'CANARA BANK', 'CNRB'), (2, 'CANARA BANK', 'CB')",
         "CmdModify", {"1", "2"}, [](Driver&) {}, "The Bank Name Already Exist",
         "SELECT COUNT(*) FROM Bank_Mst WHERE Bm_Name = 'CANARA BANK'"},
        {"category", make<FrmCategories>(), "INSERT INTO Cat_Mst (Cat_Code, Cat_Name) VALUES (1, 'GROCERY'), (2, 'GROCERY')",
         "CmdEdit", {"1", "2"}, [](Driver&) {}, "Category Already Exists",
         "SELECT COUNT(*) FROM Cat_Mst WHERE Cat_Name = 'GROCERY'"},
        {"account class", make<FrmAccClass>(), "INSERT INTO Class_Mst (Cls_Code, Cls_Name) VALUES (1, 'FOOD'), (2, 'FOOD')",
         "CmdModify", {"1", "2"}, [](Driver&) {}, "Class name already exists",
         "SELECT COUNT(*) FROM Class_Mst WHERE Cls_Name = 'FOOD'"},
        {"slab", make<payroll::FrmIncomeTaxSlab>(),
         "INSERT INTO Inc_Slab (Inc_Refno, Inc_Slab, Inc_Range1, Inc_Range2, Inc_Tax) VALUES "
         "(1, 'SLAB A', 0, 0, 0), (2, 'SLAB A', 0, 0, 0)",
         "CmdEdit", {"1", "2"}, [](Driver& s) { s.type("TxtTax", QStringLiteral("7")); }, "Slab Already Exists",
         "SELECT COUNT(*) FROM Inc_Slab WHERE Inc_Slab = 'SLAB A' AND Inc_Tax = 70000"},
        {"job card", make<FrmCall>(),
         "INSERT INTO ServiceCall (Sc_Refno, Sc_No, Sc_CallDate, Sc_Name, Sc_Status, Sc_SerExpence, Sc_SerCharge, "
         "Sc_FinshDate, Sc_SaleDate) VALUES (1, '7', '2026-06-01', 'ANIL', 'N', 0, 0, '2026-06-01', '2026-06-01'), "
         "(2, '07', '2026-06-01', 'RAVI', 'N', 0, 0, '2026-06-01', '2026-06-01')",
         "CmdModify", {"1", "2"}, [](Driver& s) { s.type("TxtNarration", QStringLiteral("CHECKED")); },
         "Job Card No. Already Exists", "SELECT COUNT(*) FROM ServiceCall WHERE Sc_Narration = 'CHECKED'", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Cn().exec(QString::fromLatin1(c.seed));
        Driver& s = openWindow(c.make);
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            s.click(c.modify);
            // Listed alike, the two are told apart by the key the list holds
            // beside the name (their order is the server's).
            QTableWidget* list = s.list();
            int row = -1;
            for (int r = 0; r < list->rowCount() && row < 0; ++r)
                if (list->item(r, c.keyColumn) && list->item(r, c.keyColumn)->text().trimmed() == QLatin1String(c.keys[i]))
                    row = r;
            ASSERT_GE(row, 0) << s.listed(c.keyColumn).join(u',').toStdString();
            list->setCurrentCell(row, 0);
            QTest::keyClick(list, Qt::Key_Return);
            c.change(s);
            prompt().messages.clear();
            s.click("CmdSave");
            EXPECT_FALSE(prompt().texts().contains(QString::fromLatin1(c.taken))) << told().toStdString();
        }
        EXPECT_EQ(count(QString::fromLatin1(c.changed)), 2);
    }
}

// What a master window refuses of the boxes its record is known by, its save
// refuses too, in the window's words and with nothing written: another
// window or a tool calling the save alone stores no vehicle, bank, branch,
// slab, site, category, class, leave sheet, pay slip or job card the window
// would not (a branch whose bank was deleted meanwhile among them, and each
// record without the name, site, salary type or number it is kept under); a
// whole branch is saved.
TEST_F(KeyTakenAtWriteTest, TheSaveRefusesWhatItsWindowRefusesInTheWindowsWords)
{
    Cn().exec("INSERT INTO Bank_Mst (Bm_Code, Bm_Name, Bm_UsCd) VALUES (1, 'CANARA BANK', 'CNRB')");
    const auto vehicle = [](const char* regNo, const char* name) {
        return [=] {
            VehicleMst v;
            v.VmRegNo = QString::fromLatin1(regNo);
            v.VmName = QString::fromLatin1(name);
            return v.SaveVehicle_Mst(true);
        };
    };
    const auto bank = [](const char* name, const char* code) {
        return [=] {
            BankMst b;
            b.BmName = QString::fromLatin1(name);
            b.BmUsCd = QString::fromLatin1(code);
            bool adding = true;
            return b.SaveBank_Mst(adding);
        };
    };
    const auto branch = [](qint64 bankCode, const char* name, const char* ifsc, const char* shown) {
        return [=] {
            BankMst b;
            b.BbBmCode = bankCode;
            b.BbName = QString::fromLatin1(name);
            b.BbIFSC = QString::fromLatin1(ifsc);
            b.BbDispName = QString::fromLatin1(shown);
            bool adding = true;
            return b.SaveBank_Branch(adding);
        };
    };
    // A save that refuses with DbError, its words shown as the windows show them.
    const auto refusing = [](std::function<void()> save) {
        return [=] {
            try {
                save();
            } catch (const DbError& e) {
                seams::prompt().message(e.text());
                return false;
            }
            return true;
        };
    };
    const auto slab = [&](const char* name) {
        return refusing([=] {
            IncSlab s;
            s.IncSlabName = QString::fromLatin1(name);
            s.SaveIncSlab();
        });
    };
    const auto jobCard = [&](const char* number) {
        return [=] {
            bool stored = false;
            return refusing([&] {
                office::ServiceCall k;
                k.Sc_No = QString::fromLatin1(number);
                k.Sc_Name = QStringLiteral("RAVI");
                k.Sc_CallDate = k.Sc_FinshDate = k.Sc_SaleDate = QDate(2026, 6, 1);
                stored = office::SaveServiceCall(Cn(), k, true);
            })() && stored;
        };
    };
    const QDate day(2026, 6, 1);
    const struct {
        const char* name;
        std::function<bool()> save;
        const char* words;  // empty: saved
        const char* count;
    } cases[] = {
        {"vehicle without a number", vehicle("  ", "TATA ACE"), "Enter ", "SELECT COUNT(*) FROM Vehicle_Mst"},
        {"vehicle without a name", vehicle("KL 07 AB 1234", " "), "Enter ", "SELECT COUNT(*) FROM Vehicle_Mst"},
        {"bank without a name", bank("", "HDFC"), "Enter ", "SELECT COUNT(*) FROM Bank_Mst"},
        {"bank without a code", bank("HDFC BANK", "  "), "Enter ", "SELECT COUNT(*) FROM Bank_Mst"},
        {"branch without a name", branch(1, " ", "CNRB0001234", "CNRB ( MG ROAD Branch )"), "Enter the Branch Name ",
         "SELECT COUNT(*) FROM Bank_Branch"},
        {"branch of a bank deleted", branch(7, "MG ROAD", "CNRB0001234", "CNRB ( MG ROAD Branch )"),
         "Bank 7 was deleted on another workstation: nothing was saved.", "SELECT COUNT(*) FROM Bank_Branch"},
        {"branch of an IFSC longer than 11", branch(1, "MG ROAD", "CNRB00012345", "CNRB ( MG ROAD Branch )"),
         "Enter the 11 Digit IFS Code", "SELECT COUNT(*) FROM Bank_Branch"},
        {"branch without a display name", branch(1, "MG ROAD", "CNRB0001234", ""), "Enter ",
         "SELECT COUNT(*) FROM Bank_Branch"},
        {"slab without a name", slab("  "), "Cannot Save!... Enter All Fields", "SELECT COUNT(*) FROM Inc_Slab"},
        {"site without a name", refusing([] {
             Site s;
             s.StSiteNm = QStringLiteral("  ");
             s.SaveSite(true);
         }),
         "Cannot Save !.... Invalid Data...             ", "SELECT COUNT(*) FROM Site_Mst"},
        {"category without a name", refusing([] {
             CatMst k;
             k.CtName = QString();
             k.SaveCategory(true);
         }),
         "Cannot Save !.... Invalid Data...             ", "SELECT COUNT(*) FROM Cat_Mst"},
        {"account class without a name", refusing([] {
             Acc a;
             a.AcClassName = QStringLiteral(" ");
             a.SaveAccClass(Acc::Add);
         }),
         "Enter the Class Name", "SELECT COUNT(*) FROM Class_Mst"},
        {"leave sheet without a site", refusing([day] {
             Leave l;
             l.LvtDate = l.LvtEntryDate = day;
             l.LvtBranch = 1;
             l.SaveSheet(true, {});
         }),
         "Select the Site", "SELECT COUNT(*) FROM Leave_Trn"},
        {"pay slip without a salary type", refusing([] {
             PaySlipTrn p;
             p.PstBranch = 1;
             p.PstDate = p.PstToDate = QDate(2026, 5, 31);
             p.PstFromDate = QDate(2026, 5, 1);
             p.PstSalType = QStringLiteral(" ");
             p.SaveRun(true);
         }),
         "Enter Salary Type For Process", "SELECT COUNT(*) FROM PaySlip_Trn"},
        {"job card without a number", jobCard(" "), "Invalid Job Card No.", "SELECT COUNT(*) FROM ServiceCall"},
        {"job card numbered 0", jobCard("000"), "Invalid Job Card No.", "SELECT COUNT(*) FROM ServiceCall"},
        {"whole branch", branch(1, "MG ROAD", "CNRB0001234", "CNRB ( MG ROAD Branch )"), "",
         "SELECT COUNT(*) FROM Bank_Branch"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 before = count(QString::fromLatin1(c.count));
        prompt().messages.clear();
        const bool saved = c.save();
        EXPECT_EQ(saved, !*c.words);
        EXPECT_EQ(prompt().texts(), QStringList{*c.words ? QString::fromLatin1(c.words) : QStringLiteral("Saved Succesfully")});
        EXPECT_EQ(count(QString::fromLatin1(c.count)), before + (*c.words ? 0 : 1));
    }
}

// A name holding what no window lets through (a tab, a non-breaking space,
// full-width letters, two blanks together) or nothing at all is refused by
// the save itself, whoever calls it, nothing written, and never becomes a
// second record beside the plain name; blanks around a name are not part of
// it. A record keeping a name it held before the rule is saved as it is.
TEST_F(KeyTakenAtWriteTest, EveryNamedMasterRefusesANameInAFormNoWindowTakes)
{
    // A refusal by DbError, its words shown as the windows show them.
    const auto refusing = [](const std::function<bool()>& save) {
        try {
            return save();
        } catch (const DbError& e) {
            seams::prompt().message(e.text());
            return false;
        }
    };
    MbrMst sponsor;
    sponsor.MbRegNo = QStringLiteral("100");
    sponsor.MbName = QStringLiteral("SPONSOR");
    sponsor.SaveMbr_Mst(true);
    const struct {
        const char* kind;
        std::function<bool(const QString&)> save;
        const char* table;
        const char* column;
        // Typed before the name: a member's number must begin with a figure
        // above its sponsor's.
        const char* lead = "";
    } masters[] = {
        {"ledger",
         [](const QString& name) {
             Acc a;
             a.AcH3Ident = QStringLiteral("419");
             a.AcName = a.AcLisName = name;
             a.AsCrDr = QStringLiteral("D");
             a.AsBranch = 1;
             int mode = Acc::Add;
             return a.SaveAcc(mode);
         },
         "Ac_Mst", "Ac_Name"},
        {"employee",
         [](const QString& name) {
             Employee e;
             e.EmpName = name;
             e.EmpCrDr = QStringLiteral("C");
             e.EmpActive = QStringLiteral("A");
             return e.SaveEmp_Mst(true);
         },
         "Emp_Mst", "Emp_Name"},
        {"account class",
         [&](const QString& name) {
             return refusing([&] {
                 Acc a;
                 a.AcClassName = name;
                 return a.SaveAccClass(Acc::Add);
             });
         },
         "Class_Mst", "Cls_Name"},
        {"designation",
         [](const QString& name) {
             EmpDsgCtgSecSit d;
             d.Name = name;
             return d.SaveEmp_Dsg(true);
         },
         "Emp_Dsg", "Ed_Name"},
        {"section",
         [](const QString& name) {
             EmpDsgCtgSecSit d;
             d.Name = name;
             return d.SaveEmp_Sec(true);
         },
         "Emp_Sec", "Es_Name"},
        {"category",
         [&](const QString& name) {
             return refusing([&] {
                 CatMst k;
                 k.CtName = name;
                 return k.SaveCategory(true) == NameSave::Saved;
             });
         },
         "Cat_Mst", "Cat_Name"},
        {"site",
         [&](const QString& name) {
             return refusing([&] {
                 Site t;
                 t.StSiteNm = name;
                 return t.SaveSite(true) == NameSave::Saved;
             });
         },
         "Site_Mst", "St_Name"},
        {"item",
         [](const QString& name) {
             ItemMaster i;
             i.ItmName = name;
             return i.SaveItm(true);
         },
         "Itm_Mst", "Itm_Name"},
        {"vehicle number",
         [](const QString& name) {
             VehicleMst v;
             v.VmRegNo = name;
             v.VmName = QStringLiteral("TATA ACE");
             return v.SaveVehicle_Mst(true);
         },
         "Vehicle_Mst", "Vm_RegNo"},
        {"bank",
         [](const QString& name) {
             static int code = 0;
             BankMst b;
             b.BmName = name;
             b.BmUsCd = QStringLiteral("B%1").arg(++code);
             bool addNew = true;
             return b.SaveBank_Mst(addNew);
         },
         "Bank_Mst", "Bm_Name"},
        {"plan type",
         [&](const QString& name) {
             return refusing([&] {
                 KitPlan t;
                 t.KpName = name;
                 t.KpPrhNo = 1;
                 return t.SaveKitPlan_Type(true) == NameSave::Saved;
             });
         },
         "KitPlan_Type", "Kp_Name"},
        {"plan",
         [&](const QString& name) {
             return refusing([&] {
                 KitMst k;
                 k.KmName = name;
                 return k.SaveKit_Mst(true) == NameSave::Saved;
             });
         },
         "Kit_Mst", "Km_Name"},
        {"user",
         [&](const QString& name) {
             return refusing([&] {
                 User u;
                 u.Uname = name;
                 u.UPass = hashPassword(QStringLiteral("till-01"));
                 u.Ulevel = 10;
                 u.SaveUser(true);
                 return true;
             });
         },
         "Users", "U_Name"},
        {"income-tax slab",
         [&](const QString& name) {
             return refusing([&] {
                 IncSlab s;
                 s.IncSlabName = name;
                 s.SaveIncSlab();
                 return true;
             });
         },
         "Inc_Slab", "Inc_Slab"},
        {"member registration number",
         [&](const QString& name) {
             return refusing([&] {
                 MbrMst m;
                 m.MbRegNo = name;
                 m.MbName = QStringLiteral("ANIL");
                 return SaveMember(m, true, QStringLiteral("100"), QDate(2026, 6, 15)) == MemberSave::Saved;
             });
         },
         "Mbr_Mst", "Mb_RegNo", "900"},
    };
    const struct {
        const char* what;
        QString typed;
        bool stored;  // as "HILL VIEW#", # the master's number
    } names[] = {
        {"blanks at its ends", QStringLiteral(" HILL VIEW# "), true},
        {"a non-breaking space", QStringLiteral("HILL\u00A0VIEW#"), false},
        {"full-width letters", QStringLiteral("\uFF28\uFF29\uFF2C\uFF2C VIEW#"), false},
        {"an ideographic blank", QStringLiteral("HILL\u3000VIEW#"), false},
        {"an accent typed apart", QStringLiteral("HILLE\u0301 VIEW#"), false},
        {"a fraction", QStringLiteral("HILL VIEW# \u00BD"), true},
        {"a tab", QStringLiteral("HILL\tVIEW#"), false},
        {"two blanks together", QStringLiteral("HILL  VIEW#"), false},
        {"blanks only", QStringLiteral("   "), false},
        {"nothing", QString(), false},
    };
    int turn = 0;
    for (const auto& m : masters) {
        SCOPED_TRACE(m.kind);
        // Each master a name of its own: an employee's is its ledger's too.
        const QString number = QString::number(++turn);
        const QString rows = QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(m.table));
        const QString plain = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                                  .arg(QLatin1String(m.table), QLatin1String(m.column));
        for (const auto& n : names) {
            SCOPED_TRACE(n.what);
            const qint64 before = count(rows);
            prompt().messages.clear();
            QString typed = QString(n.typed).replace(u'#', number);
            if (!typed.trimmed().isEmpty())
                typed.insert(typed.indexOf(typed.trimmed().front()), QLatin1String(m.lead));
            EXPECT_EQ(m.save(typed), n.stored);
            EXPECT_EQ(count(rows), before + (n.stored ? 1 : 0));
            // Refused in words; a name in a form no window takes, in the words that say why.
            if (!n.stored && !n.typed.trimmed().isEmpty()) {
                EXPECT_TRUE(prompt().lastText().endsWith(u"nothing was saved.")) << prompt().lastText().toStdString();
            } else if (!n.stored) {
                EXPECT_FALSE(prompt().messages.empty());
            }
        }
        EXPECT_EQ(count(plain, {QLatin1String(m.lead) + QStringLiteral("HILL VIEW") + number}), 1);
    }

    // A fixed ledger made with two blanks in its name is saved again under it.
    Acc purchase;
    ASSERT_TRUE(purchase.GetAcDetails(QStringLiteral("51100001")));
    ASSERT_EQ(purchase.AcName, QStringLiteral("PURCHASE  A/C"));
    int modify = Acc::Modify;
    EXPECT_TRUE(purchase.SaveAcc(modify));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Ac_Mst WHERE Ac_Name = 'PURCHASE  A/C'")), 1);
}

// Answers the window's question as the inner prompt does, after `meanwhile`
// ran (another workstation acting while the question is open).
class WhileAsked {
public:
    WhileAsked(ScriptedPrompt& inner, std::function<void()> meanwhile) : inner_(inner)
    {
        seams::setPrompt(std::make_shared<test::WatchingPrompt>(
            inner, [](const QString&) {}, [m = std::move(meanwhile)](const QString&) { m(); }));
    }
    ~WhileAsked() { seams::setPrompt(std::shared_ptr<Prompt>(&inner_, [](Prompt*) {})); }

private:
    ScriptedPrompt& inner_;
};

// The closing stock and the trip sheet delete on the pick from their list:
// what another workstation changed, replaced or deleted since the list was
// read, or while the question was open, is refused in words, never deleted.
TEST_F(KeyTakenAtWriteTest, TheClosingStockAndTripSheetDeleteOnlyWhatTheyListed)
{
    const QString entry = QStringLiteral("Closing Entry 31/03/2027");
    const struct {
        const char* name;
        const char* afterList;  // the other workstation's statement once the list is read, or none
        const char* whileAsked;  // the same while the question is open, or none
        QString told;
        const char* left;  // the values of 31/03/2027 afterwards
    } stock[] = {
        {"changed after the list", "UPDATE Cls_Stk SET Cl_Stk = 20000000", nullptr,
         changedRefusal(entry, DocumentAction::Delete), "2000"},
        {"deleted after the list", "DELETE FROM Cls_Stk", nullptr, goneRefusal(entry, DocumentAction::Delete), ""},
        {"replaced while asked", nullptr,
         "UPDATE Cls_Stk SET Cl_Stk = 30000000",
         changedRefusal(entry, DocumentAction::Delete), "3000"},
    };
    for (const auto& c : stock) {
        SCOPED_TRACE(c.name);
        Cn().exec("DELETE FROM Cls_Stk");
        ASSERT_TRUE(ClsStk::Add(QDate(2027, 3, 31), Decimal(1000)));
        Driver& s = openWindow(make<FrmClsStkAcc>());
        s.click("CmdDelete");
        ASSERT_EQ(s.listed(), QStringList{"31/03/2027"});
        if (c.afterList)
            elsewhere([&](Connection& o) { o.exec(QString::fromLatin1(c.afterList)); });
        prompt().messages.clear();
        prompt().yesNoAnswers = {true};
        {
            const WhileAsked asked(prompt(), [&] {
                if (c.whileAsked)
                    elsewhere([&](Connection& o) { o.exec(QString::fromLatin1(c.whileAsked)); });
            });
            QTest::keyClick(s.list(), Qt::Key_Return);
        }
        EXPECT_TRUE(prompt().texts().contains(c.told)) << told().toStdString();
        EXPECT_FALSE(prompt().texts().contains("OK"));
        EXPECT_EQ(test::queryRows("SELECT Cl_Stk FROM Cls_Stk").join(u','),
                  QLatin1String(c.left).isEmpty() ? QString() : QString::number(QString::fromLatin1(c.left).toLongLong() * 10000));
    }

    // The trip sheet: the trip shown at the pick, changed or deleted while
    // the question is open, stays (or is gone) with the clerk told.
    const struct {
        const char* name;
        const char* whileAsked;
        const char* told;
        qint64 left;
    } trips[] = {
        {"changed while asked", "UPDATE Vehicle_Trn SET Vt_KmEnd = 999", "was changed on another workstation", 1},
        {"deleted while asked", "DELETE FROM Vehicle_Trn", "No Record Found", 0},
        {"unchanged", nullptr, nullptr, 0},
    };
    for (const auto& c : trips) {
        SCOPED_TRACE(c.name);
        Cn().exec("DELETE FROM Vehicle_Trn");
        Cn().exec("INSERT INTO Vehicle_Trn (Vt_RefNo, Vt_No, Vt_Date, Vt_RegNo, Vt_From, Vt_To, Vt_KmStart, Vt_KmEnd) "
                  "VALUES (1, 'T1', '2026-06-05', 'KL05', 'YARD', 'QUARRY', 100, 150)");
        Driver& s = openWindow(make<FrmVehTrip>());
        s.click("CmdDelete");
        prompt().messages.clear();
        prompt().yesNoAnswers = {true};
        {
            const WhileAsked asked(prompt(), [&] {
                if (c.whileAsked)
                    elsewhere([&](Connection& o) { o.exec(QString::fromLatin1(c.whileAsked)); });
            });
            s.pick(QStringLiteral("T1"));
        }
        if (c.told)
            EXPECT_TRUE(told().contains(QLatin1String(c.told))) << told().toStdString();
        else
            EXPECT_EQ(prompt().texts(), QStringList{"Delete the Trip Sheet Entry (Y/N)"});
        EXPECT_EQ(count("SELECT COUNT(*) FROM Vehicle_Trn"), c.left);
    }
}

}  // namespace
