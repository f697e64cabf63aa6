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
#include "FrmContacts.h"
#include "FrmEmpGrp.h"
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
     "CANARA BANK", "SELECT * FROM Bank_Mst ORDER BY Bm_Code", "Select the Bank to Modify", {}, {}},
    {"bank branch", make<FrmBankBranch>(), "CmdModify",
     "INSERT INTO Bank_Mst (Bm_Code, Bm_Name, Bm_UsCd) VALUES (7, 'STATE BANK', 'SBI')",
     [](Driver& s, bool b) {
         typeBox(s, "TxtName", b ? "PALAYAM" : "MG ROAD");
         s.key("TxtBmCode", Qt::Key_F1);
         s.pick(QStringLiteral("STATE BANK"));
         typeBox(s, "TxtIFSC", b ? "CNRB0000002" : "CNRB0000001");
         typeBox(s, "TxtAddress", "TOWN");
     },
     "SBI ( MG ROAD BRANCH )", "SELECT * FROM Bank_Branch ORDER BY Bb_Code", "Select the Branch to Modify", {}, {}},
    {"vehicle", make<FrmVehicle>(), "CmdModify", nullptr,
     [](Driver& s, bool b) {
         typeBox(s, "TxtRegNo", b ? "KL09" : "KA01");
         typeBox(s, "TxtName", b ? "VAN" : "TIPPER");
         typeBox(s, "TxtRateKm", b ? "9" : "8.5");
     },
     "KA01", "SELECT * FROM Vehicle_Mst ORDER BY Vm_Code", "Select the Vehicle to Modify", {}, {}},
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
     {"TxtNo", "MedDate"}, {"T2", "06042024"}},
    {"site", make<FrmSite>(), "CmdEdit", nullptr,
     [](Driver& s, bool b) {
         typeBox(s, "TxtSite", b ? "QUARRY" : "YARD");
         typeBox(s, "TxtAddress", b ? "HILL ROAD" : "NH 66");
     },
     "YARD", "SELECT * FROM Site_Mst ORDER BY St_Refno", "Select the Site to Modify", {}, {}},
    {"supplier", make<FrmSupplier>(), "CmdModify", nullptr,
     [](Driver& s, bool b) { typeBox(s, "TxtSupName", b ? "ANU AGENCIES" : "RAMA TRADERS"); }, "RAMA TRADERS",
     "SELECT * FROM Supplier_Mst ORDER BY Sup_Code", "Select the Supplier to Modify", {}, {}},
    {"category", make<FrmCategories>(), "CmdEdit", nullptr,
     [](Driver& s, bool b) { typeBox(s, "TxtCategory", b ? "OILS" : "GROCERY"); }, "GROCERY",
     "SELECT * FROM Cat_Mst ORDER BY Cat_Code", "Select the Category to Modify", {}, {}},
    {"item", make<FrmItemMaster>(), "CmdEdit", nullptr,
     [](Driver& s, bool b) {
         typeBox(s, "TxtItemName", b ? "TEA" : "SUGAR");
         typeBox(s, "TxtRate", b ? "120" : "40");
     },
     "SUGAR", "SELECT Itm_Code, Itm_Name, Itm_UsCd, Itm_Rate FROM Itm_Mst ORDER BY Itm_Code",
     "Select the Material to Modify", {}, {}},
    {"client", make<FrmClientNew>(), "CmdModify",
     "INSERT INTO Client_Mst (Cl_AcCode, Cl_Name, Cl_Type) VALUES ('13200001', 'RAVI STORES', 'D')", nullptr,
     "RAVI STORES", "SELECT * FROM Client_Mst ORDER BY Cl_AcCode", "Client Details Not Found", {}, {}},
    {"plan type", make<FrmKitPlan>(), "CmdModify", nullptr,
     [](Driver& s, bool b) {
         typeBox(s, "TxtName", b ? "REPURCHASE" : "REGISTRATION");
         typeBox(s, "TxtPrhNo", b ? "2" : "1");
     },
     "REGISTRATION", "SELECT * FROM KitPlan_Type ORDER BY Kp_Code", "Select the Plan Type to Modify", {}, {}},
    {"account class", make<FrmAccClass>(), "CmdModify", nullptr,
     [](Driver& s, bool b) { typeBox(s, "TxtClass", b ? "Fixed Assets" : "Closing Stock"); }, "Closing Stock",
     "SELECT * FROM Class_Mst ORDER BY Cls_Code", "Select the Class to Modify", {}, {}},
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
     "SELECT * FROM Emp_Dsg ORDER BY Ed_Code", "Record Not Found for Updation", {}, {}},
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

}  // namespace
