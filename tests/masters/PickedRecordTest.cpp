// Every master window writes only the record it shows: a record picked for a
// change is forgotten by Add, by the Modify list opened again and by Esc in
// it, so a Save in Modify with nothing picked since is refused in the
// window's own words and changes no row; a box that names the record (a
// number, a date) retyped after the pick is refused likewise.

#include "Database.h"
#include "FrmAccClass.h"
#include "FrmBank.h"
#include "FrmBankBranch.h"
#include "FrmCategories.h"
#include "FrmClientNew.h"
#include "FrmCall.h"
#include "FrmContacts.h"
#include "FrmMessage.h"
#include "FrmSchedule.h"
#include "Employee.h"
#include "FrmEmpGrp.h"
#include "FrmEmpMstNew.h"
#include "FrmItemMaster.h"
#include "FrmKitPlan.h"
#include "FrmSite.h"
#include "FrmSupplier.h"
#include "FrmVehTrip.h"
#include "FrmVehicle.h"
#include "LoginState.h"
#include "ScreenDriver.h"

#include <QApplication>
#include <functional>

using namespace kovra;

namespace {

using Driver = test::ScreenDriver;

struct MasterWindow {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
    const char* modify;   // the Modify button
    const char* seed;     // SQL storing what the window needs beside its records
    // A record typed into the boxes: A (false), then B (true).
    std::function<void(Driver&, bool b)> type;
    const char* a;        // A as the Modify list shows it
    const char* rows;     // every row the window keeps
    const char* refusal;  // Save in Modify with nothing picked
    std::vector<const char*> keyBoxes;  // boxes naming the record, with a value naming another
    std::vector<const char*> otherKeys;
    // A change typed over the record picked (first, second workstation):
    // where its boxes name it, `type` would name another.
    std::function<void(Driver&, bool second)> change = {};
    // Enter's refusal of a name or number another record has; none where
    // nothing is unique.
    const char* taken = nullptr;
};

template <class W> std::function<std::unique_ptr<QWidget>()> make()
{
    return [] { return std::make_unique<W>(); };
}

void typeBox(Driver& s, const char* box, const char* text) { s.type(box, QString::fromLatin1(text)); }

const MasterWindow kWindows[] = {
    {"bank", make<FrmBank>(), "CmdModify", nullptr,
     [](Driver& s, bool b) {
         typeBox(s, "TxtName", b ? "HDFC BANK" : "CANARA BANK");
         typeBox(s, "TxtUsCd", b ? "HDFC" : "CNB");
     },
     "CANARA BANK", "SELECT * FROM Bank_Mst ORDER BY Bm_Code", "Select the Bank to Modify", {}, {}, {},
     "The Bank Code Already Exist"},
    {"bank branch", make<FrmBankBranch>(), "CmdModify",
     "INSERT INTO Bank_Mst (Bm_Code, Bm_Name, Bm_UsCd) VALUES (7, 'STATE BANK', 'SBI')",
     [](Driver& s, bool b) {
         typeBox(s, "TxtName", b ? "PALAYAM" : "MG ROAD");
         s.key("TxtBmCode", Qt::Key_F1);
         s.pick(QStringLiteral("STATE BANK"));
         typeBox(s, "TxtIFSC", b ? "CNRB0000002" : "CNRB0000001");
         typeBox(s, "TxtAddress", "TOWN");
     },
     "SBI ( MG ROAD BRANCH )", "SELECT * FROM Bank_Branch ORDER BY Bb_Code", "Select the Branch to Modify", {}, {}, {},
     "The IFS Code Already Exist"},
    {"vehicle", make<FrmVehicle>(), "CmdModify", nullptr,
     [](Driver& s, bool b) {
         typeBox(s, "TxtRegNo", b ? "KL09" : "KA01");
         typeBox(s, "TxtName", b ? "VAN" : "TIPPER");
         typeBox(s, "TxtRateKm", b ? "9" : "8.5");
     },
     "KA01", "SELECT * FROM Vehicle_Mst ORDER BY Vm_Code", "Select the Vehicle to Modify", {}, {}, {},
     "Vehicle No Already Exists"},
    {"trip sheet", make<FrmVehTrip>(), "CmdModify",
     "INSERT INTO Vehicle_Mst (Vm_Code, Vm_RegNo, Vm_Name, Vm_RateKm) VALUES (9, 'KL05', 'LORRY', 85000)",
     [](Driver& s, bool b) {
         typeBox(s, "TxtNo", b ? "T2" : "T1");
         typeBox(s, "MedDate", "05042024");
         typeBox(s, "TxtRegNo", "KL05");
         typeBox(s, "TxtFrom", "YARD");
         typeBox(s, "TxtTo", "QUARRY");
         typeBox(s, "TxtKmStart", b ? "200" : "100");
         typeBox(s, "TxtKmEnd", b ? "290" : "150");
     },
     "T1", "SELECT * FROM Vehicle_Trn ORDER BY Vt_RefNo", "Select the Trip Sheet Entry to Modify",
     {"TxtNo", "MedDate"}, {"T2", "06042024"},
     [](Driver& s, bool second) { typeBox(s, "TxtKmEnd", second ? "190" : "170"); }},
    {"site", make<FrmSite>(), "CmdEdit", nullptr,
     [](Driver& s, bool b) {
         typeBox(s, "TxtSite", b ? "QUARRY" : "YARD");
         typeBox(s, "TxtAddress", b ? "HILL ROAD" : "NH 66");
     },
     "YARD", "SELECT * FROM Site_Mst ORDER BY St_Refno", "Select the Site to Modify", {}, {}, {},
     "Site Name Already Exists"},
    {"supplier", make<FrmSupplier>(), "CmdModify", nullptr,
     [](Driver& s, bool b) { typeBox(s, "TxtSupName", b ? "ANU AGENCIES" : "RAMA TRADERS"); }, "RAMA TRADERS",
     "SELECT * FROM Supplier_Mst ORDER BY Sup_Code", "Select the Supplier to Modify", {}, {}},
    {"category", make<FrmCategories>(), "CmdEdit", nullptr,
     [](Driver& s, bool b) { typeBox(s, "TxtCategory", b ? "OILS" : "GROCERY"); }, "GROCERY",
     "SELECT * FROM Cat_Mst ORDER BY Cat_Code", "Select the Category to Modify", {}, {}, {},
     "Category Already Exists"},
    {"item", make<FrmItemMaster>(), "CmdEdit", nullptr,
     [](Driver& s, bool b) {
         typeBox(s, "TxtItemName", b ? "TEA" : "SUGAR");
         typeBox(s, "TxtRate", b ? "120" : "40");
     },
     "SUGAR", "SELECT Itm_Code, Itm_Name, Itm_UsCd, Itm_Rate FROM Itm_Mst ORDER BY Itm_Code",
     "Select the Material to Modify", {}, {}, {}, "Item Name Already Exists"},
    {"client", make<FrmClientNew>(), "CmdModify",
     "INSERT INTO Client_Mst (Cl_AcCode, Cl_Name, Cl_Type) VALUES ('13200001', 'RAVI STORES', 'D')", nullptr,
     "RAVI STORES", "SELECT * FROM Client_Mst ORDER BY Cl_AcCode", "Client Details Not Found", {}, {}},
    {"plan type", make<FrmKitPlan>(), "CmdModify", nullptr,
     [](Driver& s, bool b) {
         typeBox(s, "TxtName", b ? "REPURCHASE" : "REGISTRATION");
         typeBox(s, "TxtPrhNo", b ? "2" : "1");
     },
     "REGISTRATION", "SELECT * FROM KitPlan_Type ORDER BY Kp_Code", "Select the Plan Type to Modify", {}, {}, {},
     "Plan name Already Exists"},
    {"account class", make<FrmAccClass>(), "CmdModify", nullptr,
     [](Driver& s, bool b) { typeBox(s, "TxtClass", b ? "Fixed Assets" : "Closing Stock"); }, "Closing Stock",
     "SELECT * FROM Class_Mst ORDER BY Cls_Code", "Select the Class to Modify", {}, {}, {},
     "Class name already exists"},
    {"contact", make<FrmContacts>(), "CmdModify", nullptr,
     [](Driver& s, bool b) {
         typeBox(s, "TxtAdd1", b ? "BINU" : "ASHA");
         typeBox(s, "TxtAdd2", b ? "LAKE VIEW" : "ROSE VILLA");
         typeBox(s, "TxtAdd3", "MG ROAD");
     },
     "ASHA", "SELECT Id, Name, Add1, Add2 FROM Contacts ORDER BY Id", "Select the Contact to Modify", {"TxtId"},
     {"9"}},
    {"employee designation",
     [] {
         auto w = std::make_unique<FrmEmpGrp>();
         w->setPostFix(QStringLiteral("DSG"));
         return std::unique_ptr<QWidget>(std::move(w));
     },
     "CmdModify", nullptr, [](Driver& s, bool b) { typeBox(s, "TxtName", b ? "WELDER" : "FITTER"); }, "FITTER",
     "SELECT * FROM Emp_Dsg ORDER BY Ed_Code", "Record Not Found for Updation", {}, {}, {},
     "Name Already Exists"},
};

// The office windows and the employee master, each with a record stored.
struct OfficeWindow {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
    std::function<void()> seed;
    const char* pick;  // the record as its Modify list shows it
    const char* box;   // a box changed on both workstations
    const char* rows;
};

std::function<void()> sql(const char* statement)
{
    return [statement] { Cn().exec(QString::fromLatin1(statement)); };
}

void storeEmployee()
{
    Cn().exec("INSERT INTO Emp_Dsg (Ed_Code, Ed_Name) VALUES (1, 'FITTER')");
    Employee e;
    e.EmpName = QStringLiteral("ANIL");
    e.EmpCrDr = QStringLiteral("D");
    e.EmpSalType = QStringLiteral("M");
    e.EmpActive = QStringLiteral("A");
    e.EmpDsgCode = 1;
    e.EmpBasic = Decimal(9000);
    ASSERT_TRUE(e.SaveEmp_Mst(true));
}

const OfficeWindow kOfficeWindows[] = {
    {"service call", make<FrmCall>(),
     sql("INSERT INTO ServiceCall (Sc_Refno, Sc_No, Sc_CallDate, Sc_Name, Sc_Add1, Sc_Amc, Sc_SerExpence, "
         "Sc_SerCharge, Sc_FinshDate, Sc_SaleDate, Sc_Status) VALUES (1, '12', '2024-04-10', 'RAVI', 'MG ROAD', 'N', "
         "0, 0, '2024-04-20', '2024-04-01', 'N')"),
     "12", "TxtName", "SELECT Sc_Refno, Sc_No, Sc_Name FROM ServiceCall ORDER BY Sc_Refno"},
    {"schedule", make<FrmSchedule>(),
     sql("INSERT INTO Schedule (RefNo, Date, Time, ReminderDt, ReminderTime, NoOfTimes, Frequency, Particulars, "
         "Status, PlaySound) VALUES (1, '2024-04-10', '10:00:00', '2024-04-10', '09:00:00', 1, 1, 'MEETING', 'N', "
         "'N')"),
     "MEETING", "TxtPartcular", "SELECT RefNo, Particulars FROM Schedule ORDER BY RefNo"},
    {"message", make<FrmMessage>(),
     sql("INSERT INTO Message_Mst (RefNo, Occassion, Message) VALUES (1, 'ONAM', 'Greetings')"), "ONAM",
     "TxtOccassion", "SELECT RefNo, Occassion FROM Message_Mst ORDER BY RefNo"},
    {"employee", make<FrmEmpMstNew>(), storeEmployee, "ANIL", "TxtName",
     "SELECT Emp_Refno, Emp_Name, Ac_Name FROM Emp_Mst JOIN Ac_Mst ON Ac_Code = Emp_AccCode ORDER BY Emp_Refno"},
};

class PickedRecordTest : public test::CompanyScreenTest {
protected:
    void SetUp() override
    {
        test::CompanyScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        FinYearFrom = QDate(2024, 4, 1);
        FinYearTo = QDate(2025, 3, 31);
        DefEntryDate = QDate(2024, 4, 10);
    }
    void TearDown() override
    {
        FinYearFrom = FinYearTo = DefEntryDate = QDate();
        test::CompanyScreenTest::TearDown();
    }
    // Every message and question since the last clear, for a failure's text.
    QString told() { return prompt().texts().join(QLatin1Char('|')); }
    // The record A of `w` stored through the window itself (or seeded).
    void storeA(const MasterWindow& w)
    {
        if (w.seed)
            Cn().exec(QString::fromLatin1(w.seed));
        if (!w.type)
            return;
        Driver& s = openWindow(w);
        s.click("CmdAdd");
        w.type(s, false);
        s.click("CmdSave");
    }
    // A and B stored through the window, which stays open; the rows then.
    QStringList storeAAndB(const MasterWindow& w)
    {
        storeA(w);
        Driver& s = openWindow(w);
        s.click("CmdAdd");
        w.type(s, true);
        s.click("CmdSave");
        return test::queryRows(QString::fromLatin1(w.rows));
    }
    Driver& openWindow(const MasterWindow& w)
    {
        screen.reset();
        form = w.make();
        form->show();
        QApplication::setActiveWindow(form.get());
        screen = std::make_unique<Driver>(form.get());
        return *screen;
    }
    // Save clicked: the window said `refusal` alone and no row changed.
    void expectRefused(Driver& s, const MasterWindow& w, const QStringList& before, const char* path)
    {
        SCOPED_TRACE(path);
        prompt().messages.clear();
        s.click("CmdSave");
        EXPECT_EQ(prompt().texts(), QStringList{QString::fromLatin1(w.refusal)});
        EXPECT_EQ(test::queryRows(QString::fromLatin1(w.rows)), before);
    }
};

TEST_F(PickedRecordTest, ASaveInModifyWritesOnlyTheRecordPickedAndShown)
{
    for (const MasterWindow& w : kWindows) {
        SCOPED_TRACE(w.name);
        if (w.seed)
            Cn().exec(QString::fromLatin1(w.seed));
        Driver& s = openWindow(w);
        if (w.type) {
            // A, added through the window itself.
            s.click("CmdAdd");
            w.type(s, false);
            s.click("CmdSave");
        }
        const QStringList before = test::queryRows(QString::fromLatin1(w.rows));
        ASSERT_FALSE(before.isEmpty()) << "A is stored";
        auto typeB = [&] {
            if (w.type)
                w.type(s, true);
            else
                typeBox(s, "TxtName", "ANU TRADERS");
        };
        auto pickA = [&] {
            s.click(w.modify);
            s.pick(QString::fromLatin1(w.a));
        };

        // A picked, then Add, then Modify with Esc in the list: B typed.
        pickA();
        s.click("CmdAdd");
        s.click(w.modify);
        QTest::keyClick(s.list(), Qt::Key_Escape);
        typeB();
        expectRefused(s, w, before, "picked, Add, Modify, Esc");

        // A picked, Modify again, Esc in the list: B typed.
        pickA();
        s.click(w.modify);
        QTest::keyClick(s.list(), Qt::Key_Escape);
        typeB();
        expectRefused(s, w, before, "picked, Modify again, Esc");

        // A picked, a box that names it retyped as another's.
        for (size_t k = 0; k < w.keyBoxes.size(); ++k) {
            pickA();
            typeBox(s, w.keyBoxes[k], w.otherKeys[k]);
            expectRefused(s, w, before, w.keyBoxes[k]);
            if (s.list()->isVisible())
                QTest::keyClick(s.list(), Qt::Key_Escape);
        }

        // A picked and changed where it shows: still saved as it should be.
        pickA();
        if (w.type) {
            prompt().messages.clear();
            s.click("CmdSave");
            EXPECT_TRUE(prompt().texts().filter(QString::fromLatin1(w.refusal)).isEmpty());
            EXPECT_EQ(test::queryRows(QString::fromLatin1(w.rows)).size(), before.size());
        }
        if (s.list()->isVisible())
            QTest::keyClick(s.list(), Qt::Key_Escape);
        if (HasFailure())
            return;
    }
}

// Two workstations open the same record for a change: the second's save is
// stored, and the first's save, over a record changed since it was opened,
// is refused in the words the documents use; the second's values stay.
TEST_F(PickedRecordTest, ASaveOverARecordChangedOnAnotherWorkstationIsRefused)
{
    for (const MasterWindow& w : kWindows) {
        SCOPED_TRACE(w.name);
        storeA(w);
        const QString rows = QString::fromLatin1(w.rows);
        const QStringList before = test::queryRows(rows);
        ASSERT_FALSE(before.isEmpty()) << "A is stored";

        // Two windows, each as one workstation, each with A picked for a change.
        Driver& first = openWindow(w);
        std::unique_ptr<QWidget> secondForm = w.make();
        secondForm->show();
        Driver second(secondForm.get());
        for (Driver* s : {&first, &second}) {
            s->click(w.modify);
            s->pick(QString::fromLatin1(w.a));
        }
        auto change = [&](Driver& s, bool isSecond) {
            if (w.change)
                w.change(s, isSecond);
            else if (w.type)
                w.type(s, isSecond);
            else
                typeBox(s, "TxtName", isSecond ? "ANU TRADERS" : "RAVI STORES");
        };

        change(second, true);
        prompt().messages.clear();
        second.click("CmdSave");
        const QStringList afterSecond = test::queryRows(rows);
        ASSERT_NE(afterSecond, before) << "the second workstation's change is stored: "
                                       << told().toStdString();

        change(first, false);
        prompt().messages.clear();
        first.click("CmdSave");
        const QString said = told();
        EXPECT_TRUE(said.contains(QStringLiteral("was changed on another workstation")) &&
                    said.contains(QStringLiteral("nothing was saved")))
            << said.toStdString();
        EXPECT_EQ(test::queryRows(rows), afterSecond);
    }
}

// A name or number Enter refuses as another record's is refused at Save
// too, on Add and on Modify, by the same check: nothing stored.
TEST_F(PickedRecordTest, ANameTakenIsRefusedAtSaveAsOnEnter)
{
    for (const MasterWindow& w : kWindows) {
        if (!w.taken)
            continue;
        SCOPED_TRACE(w.name);
        const QString rows = QString::fromLatin1(w.rows);
        const QStringList before = storeAAndB(w);
        ASSERT_EQ(before.size(), 2) << "A and B are stored";
        Driver& s = *screen;

        // Add: A's values typed again, Save without Enter.
        s.click("CmdAdd");
        w.type(s, false);
        prompt().messages.clear();
        s.click("CmdSave");
        EXPECT_TRUE(prompt().texts().contains(QString::fromLatin1(w.taken))) << told().toStdString();
        EXPECT_EQ(test::queryRows(rows), before) << "add";

        // Modify: B picked, A's values typed over it.
        s.click(w.modify);
        QStringList others = s.listed();
        others.removeAll(QString::fromLatin1(w.a));
        ASSERT_EQ(others.size(), 1) << "B listed";
        ASSERT_NO_FATAL_FAILURE(s.pick(others.first()));
        w.type(s, false);
        prompt().messages.clear();
        s.click("CmdSave");
        EXPECT_TRUE(prompt().texts().contains(QString::fromLatin1(w.taken))) << told().toStdString();
        EXPECT_EQ(test::queryRows(rows), before) << "modify";
    }
}

// The office windows and the employee master the same: a record stored,
// opened on two workstations, the second's change saved, the first's refused.
TEST_F(PickedRecordTest, TheOfficeWindowsAndEmployeesRefuseASaveOverARecordChangedElsewhere)
{
    for (const OfficeWindow& w : kOfficeWindows) {
        SCOPED_TRACE(w.name);
        ASSERT_NO_FATAL_FAILURE(w.seed());
        const QString rows = QString::fromLatin1(w.rows);
        const QStringList before = test::queryRows(rows);
        std::unique_ptr<QWidget> forms[] = {w.make(), w.make()};
        std::vector<Driver> drivers;
        for (auto& f : forms) {
            f->show();
            drivers.emplace_back(f.get());
        }
        for (Driver& s : drivers) {
            s.click("CmdModify");
            ASSERT_NO_FATAL_FAILURE(s.pick(QString::fromLatin1(w.pick)));
        }
        typeBox(drivers[1], w.box, "SECOND");
        prompt().messages.clear();
        drivers[1].click("CmdSave");
        const QStringList afterSecond = test::queryRows(rows);
        ASSERT_NE(afterSecond, before) << told().toStdString();

        typeBox(drivers[0], w.box, "FIRST");
        prompt().messages.clear();
        drivers[0].click("CmdSave");
        const QString said = told();
        EXPECT_TRUE(said.contains(QStringLiteral("was changed on another workstation")) &&
                    said.contains(QStringLiteral("nothing was saved")))
            << said.toStdString();
        EXPECT_EQ(test::queryRows(rows), afterSecond);
    }
}

}  // namespace
