// What the clerk typed and did not enter, taken at an action as the main
// window takes it (every action button guarded): a box that names a
// document, typed over the one loaded, refuses every route to Save in the
// window's words and stores nothing, never loading the other document and
// writing it; a refusal a take shows stops the action whatever the window's
// handler does; and Add or Modify after a refusal start again instead of
// saying it once more.

#include "Attn.h"
#include "Contacts.h"
#include "Database.h"
#include "Employee.h"
#include "HeldSeeds.h"
#include "FrmAccClass.h"
#include "FrmAttendance.h"
#include "FrmBankBranch.h"
#include "FrmCall.h"
#include "FrmCategories.h"
#include "FrmContacts.h"
#include "FrmIncomeTaxSlab.h"
#include "FrmIssue.h"
#include "FrmSite.h"
#include "FrmVehicle.h"
#include "FrmVehTrip.h"
#include "GridRoutines.h"
#include "HeldScreenTest.h"
#include "LoginState.h"
#include "PendingEntry.h"
#include "ScreenDriver.h"
#include "ServiceCalls.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <functional>

using namespace kovra;
using test::make;

namespace {

using Driver = test::ScreenDriver;

// A window with a document A loaded and its key box typed over with the key
// of B, another stored document.
struct KeyBoxCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
    std::function<void()> seed;           // stores A and B
    // Loads A as the clerk does, then types B's key over it (or, on a new
    // one, types a key or name B has).
    std::function<void(Driver&)> retype;
    const char* refusal;                  // the window's words for Save
    QStringList tables;                   // everything the window may write
};

// The ways a clerk presses Save: a click, Enter or Space on the button, and
// the main window's Alt+S, which comes to the button as click().
const struct Route {
    const char* name;
    std::function<void(QPushButton*)> press;
} kRoutes[] = {
    {"click", [](QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }},
    {"Enter on the button",
     [](QPushButton* b) {
         b->setFocus();
         QTest::keyClick(b, Qt::Key_Return);
     }},
    {"Space on the button",
     [](QPushButton* b) {
         b->setFocus();
         QTest::keyClick(b, Qt::Key_Space);
     }},
    {"Alt+S through the main window",
     [](QPushButton* b) {
         b->setFocus(Qt::ShortcutFocusReason);
         b->click();
     }},
};

class TakenAtActionTest : public test::HeldScreenTest<test::CompanyDbTest> {
protected:
    TakenAtActionTest() : HeldScreenTest(2026, QDate(2026, 6, 15)) {}
    // The window as the main window opens it.
    Driver& openGuarded(const std::function<std::unique_ptr<QWidget>()>& makeIt)
    {
        return openWindow(makeIt, Opened::Guarded);
    }
    static QStringList everyRow(const QStringList& tables)
    {
        QStringList out;
        for (const QString& t : tables) {
            QStringList r = test::queryRows(QStringLiteral("SELECT * FROM %1").arg(t));
            r.sort();
            out << t + u':' + r.join(u';');
        }
        return out;
    }
    static QString employee(const char* name) { return test::employee(name); }
    static void sheet(const QDate& day, const QString& ledger)
    {
        Attn a;
        a.AttDate = a.AttEntryDate = day;
        a.AttBranch = 1;
        a.SaveSheet(true, {{ledger, Decimal(1), {}, {}, {}, Decimal(9000), Decimal(360), "M", 0}});
    }
};

TEST_F(TakenAtActionTest, AKeyBoxTypedOverTheDocumentLoadedRefusesEveryRouteToSave)
{
    const auto contact = [](const char* name) {
        Contact k;
        k.Name = QString::fromLatin1(name);
        k.Add1 = QStringLiteral("MG ROAD");
        k.Add2 = QStringLiteral("TOWN");
        ASSERT_TRUE(SaveContact(Cn(), k, true));
    };
    const auto call = [](const char* number, const char* name) {
        office::ServiceCall k;
        k.Sc_No = QString::fromLatin1(number);
        k.Sc_Name = QString::fromLatin1(name);
        k.Sc_Status = QStringLiteral("N");
        k.Sc_CallDate = k.Sc_SaleDate = k.Sc_FinshDate = QDate(2026, 6, 1);
        office::SaveServiceCall(Cn(), k, true);
    };
    const auto trip = [](int ref, const char* number, int km) {
        Cn().exec(QStringLiteral("INSERT INTO Vehicle_Trn (Vt_RefNo, Vt_No, Vt_Date, Vt_RegNo, Vt_From, Vt_To, "
                                 "Vt_KmStart, Vt_KmEnd) VALUES (?, ?, '2026-06-05', 'KL05', 'YARD', 'QUARRY', ?, ?)"),
                  {ref, QString::fromLatin1(number), km, km + 50});
    };
    const auto note = [](int ref, int number, qint64 qty) {
        Cn().exec(QStringLiteral("INSERT INTO Iss_Trn (Ist_Refno, Ist_No, Ist_Date, Ist_Total, Ist_From, Ist_To, Ist_Fs) "
                                 "VALUES (?, ?, '2026-06-15', ?, 0, 0, 'F')"),
                  {ref, number, 250000 * qty});
        Cn().exec(QStringLiteral("INSERT INTO Iss_Sub (Iss_Refno, Iss_Slno, Iss_ItmIssId, Iss_ItCd, Iss_Name, Iss_Rate, "
                                 "Iss_Qty, Iss_Total, Iss_No, Iss_Fs) VALUES (?, 1, ?, 1, 'SUGAR', 250000, ?, ?, ?, 'F')"),
                  {ref, ref, qty * 10000, 250000 * qty, number});
    };
    const auto slabs = [] {
        Cn().exec("INSERT INTO Inc_Slab (Inc_Refno, Inc_Slab, Inc_Range1, Inc_Range2, Inc_Tax) VALUES "
                  "(1, 'SLAB A', 0, 0, 0), (2, 'SLAB B', 0, 0, 0)");
    };
    const KeyBoxCase cases[] = {
        {"address book", make<FrmContacts>(),
         [&] {
             contact("RAVI KUMAR");
             contact("MEENA AGENCIES");
         },
         [](Driver& s) {
             s.click("CmdModify");
             s.pick(QStringLiteral("RAVI KUMAR"));
             s.type("TxtMob", QStringLiteral("9847000000"));
             s.type("TxtId", Cn().scalar("SELECT Id FROM Contacts WHERE Name = 'MEENA AGENCIES'").toString());
         },
         "Select the Contact to Modify", {"Contacts"}},
        {"address book, nothing picked", make<FrmContacts>(), [] {},
         [](Driver& s) {
             s.click("CmdModify");
             QTest::keyClick(s.list(), Qt::Key_Escape);
             s.type("TxtId", Cn().scalar("SELECT Id FROM Contacts WHERE Name = 'MEENA AGENCIES'").toString());
         },
         "Select the Contact to Modify", {"Contacts"}},
        {"attendance", make<FrmAttendance>(),
         [this] {
             sheet(QDate(2026, 6, 3), employee("ANIL"));
             sheet(QDate(2026, 6, 4), employee("BEENA"));
         },
         [](Driver& s) {
             s.click("CmdModify");
             s.pick(QStringLiteral("03/06/2026"));
             s.type("MedDate", QStringLiteral("04062026"));
         },
         "04/06/2026 already has its attendance sheet: open that date to change it.", {"Attn_Trn", "Attn_Sub"}},
        {"attendance, a new sheet", make<FrmAttendance>(), [] {},
         [](Driver& s) {
             s.click("CmdAdd");
             auto* grid = s.get<QTableWidget>("MsfAtt");
             const QString anil = Cn().scalar("SELECT Emp_AccCode FROM Emp_Mst WHERE Emp_Name = 'ANIL'").toString();
             for (const auto& [col, text] : std::initializer_list<std::pair<int, QString>>{
                      {1, "ANIL"}, {2, "1"}, {6, "9000"}, {8, anil}, {10, "M"}, {11, "360"}})
                 SetFlexText(grid, 1, col, text);  // row 0 holds the headings
             s.type("MedDate", QStringLiteral("04062026"));
         },
         "04/06/2026 already has its attendance sheet: open that date to change it.", {"Attn_Trn", "Attn_Sub"}},
        {"trip sheet", make<FrmVehTrip>(),
         [&] {
             Cn().exec("INSERT INTO Vehicle_Mst (Vm_Code, Vm_RegNo, Vm_Name, Vm_RateKm) VALUES (9, 'KL05', 'LORRY', 85000)");
             trip(1, "T1", 100);
             trip(2, "T2", 200);
         },
         [](Driver& s) {
             s.click("CmdModify");
             s.pick(QStringLiteral("T1"));
             s.type("TxtNo", QStringLiteral("T2"));
         },
         "Select the Trip Sheet Entry to Modify", {"Vehicle_Trn"}},
        {"service call", make<FrmCall>(),
         [&] {
             call("12", "ANIL");
             call("13", "MEENA");
         },
         [](Driver& s) {
             s.click("CmdModify");
             s.pick(QStringLiteral("12"));
             s.type("TxtCallNO", QStringLiteral("13"));
         },
         "No service call is chosen: pick one from the list first.", {"ServiceCall"}},
        {"service call, a new call", make<FrmCall>(), [] {},
         [](Driver& s) {
             s.click("CmdAdd");
             s.type("TxtCallNO", QStringLiteral("12"));
             s.type("TxtName", QStringLiteral("RAVI"));
         },
         "Job Card No. Already Exists", {"ServiceCall"}},
        {"category, a name taken", make<FrmCategories>(),
         [] { Cn().exec("INSERT INTO Cat_Mst (Cat_Code, Cat_Name) VALUES (1, 'GROCERY')"); },
         [](Driver& s) {
             s.click("CmdAdd");
             s.type("TxtCategory", QStringLiteral("grocery"));
         },
         "Category Already Exists", {"Cat_Mst"}},
        // One slab a name: picked and renamed to another slab's, or a new one.
        {"income-tax slab, renamed to another slab's name", make<payroll::FrmIncomeTaxSlab>(), slabs,
         [](Driver& s) {
             s.click("CmdEdit");
             s.pick(QStringLiteral("SLAB A"));
             s.type("TxtIncSlab", QStringLiteral("SLAB B"));
             s.type("TxtTax", QStringLiteral("7"));
         },
         "Slab Already Exists", {"Inc_Slab"}},
        {"income-tax slab, a name taken", make<payroll::FrmIncomeTaxSlab>(), [] {},
         [](Driver& s) {
             s.click("CmdAdd");
             s.type("TxtIncSlab", QStringLiteral("slab b"));
         },
         "Slab Already Exists", {"Inc_Slab"}},
        {"site, a name taken", make<FrmSite>(),
         [] { Cn().exec("INSERT INTO Site_Mst (St_Refno, St_Name, St_Address) VALUES (1, 'YARD', 'NH 66')"); },
         [](Driver& s) {
             s.click("CmdAdd");
             s.type("TxtSite", QStringLiteral("yard"));
         },
         "Site Name Already Exists", {"Site_Mst"}},
        {"vehicle, a number taken", make<FrmVehicle>(), [] {},
         [](Driver& s) {
             s.click("CmdAdd");
             s.type("TxtRegNo", QStringLiteral("kl05"));
             s.type("TxtName", QStringLiteral("VAN"));
         },
         "Vehicle No Already Exists", {"Vehicle_Mst"}},
        {"bank branch, an IFSC taken", make<FrmBankBranch>(),
         [] {
             Cn().exec("INSERT INTO Bank_Mst (Bm_Code, Bm_Name, Bm_UsCd) VALUES (7, 'STATE BANK', 'SBI')");
             Cn().exec("INSERT INTO Bank_Branch (Bb_Code, Bb_BmCode, Bb_Name, Bb_DispName, Bb_IFSC, Bb_Address) "
                       "VALUES (1, 7, 'MG ROAD', 'SBI ( MG ROAD BRANCH )', 'SBIN0000001', 'TOWN')");
         },
         [](Driver& s) {
             s.click("CmdAdd");
             s.type("TxtName", QStringLiteral("PALAYAM"));
             s.key("TxtBmCode", Qt::Key_F1);
             s.pick(QStringLiteral("STATE BANK"));
             s.type("TxtIFSC", QStringLiteral("sbin0000001"));
         },
         "The IFS Code Already Exist", {"Bank_Branch"}},
        {"store issue note", make<FrmIssue>(),
         [&] {
             Cn().exec("INSERT INTO Itm_Mst (Itm_Code, Itm_Name, Itm_Rate, Itm_CuStk) VALUES (1, 'SUGAR', 250000, 0)");
             note(1, 1, 4);
             note(2, 2, 7);
         },
         [](Driver& s) {
             s.click("CmdModify");
             s.pick(QStringLiteral("1"));
             s.type("TxtBillNo", QStringLiteral("2"));
         },
         "Issue Reg. No Already Exists", {"Iss_Trn", "Iss_Sub"}},
    };
    for (const KeyBoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.seed();
        const QStringList before = everyRow(c.tables);
        Driver& s = openGuarded(c.make);
        auto* save = s.get<QPushButton>("CmdSave");
        for (const Route& r : kRoutes) {
            SCOPED_TRACE(r.name);
            // Each route from the typing afresh: a refusal may empty the box.
            if (s.list()->isVisible())
                QTest::keyClick(s.list(), Qt::Key_Escape);
            c.retype(s);
            if (s.list()->isVisible())
                QTest::keyClick(s.list(), Qt::Key_Escape);
            prompt().messages.clear();
            r.press(save);
            QCoreApplication::processEvents();
            EXPECT_EQ(prompt().texts(), QStringList{QString::fromLatin1(c.refusal)});
            EXPECT_EQ(everyRow(c.tables), before);
        }
        // Add starts again without a word.
        if (s.list()->isVisible())
            QTest::keyClick(s.list(), Qt::Key_Escape);
        prompt().messages.clear();
        s.click("CmdAdd");
        EXPECT_EQ(prompt().texts(), QStringList{});
        EXPECT_EQ(everyRow(c.tables), before);
        if (HasFailure())
            return;
    }
}

// A box refused at Save (a name another record holds) holds up no fresh
// start: Add, Modify, Delete and Close forget the refused typing instead of
// saying the refusal again, and the window is where they put it.
TEST_F(TakenAtActionTest, AddModifyDeleteAndCloseStartAgainAfterARefusal)
{
    Cn().exec("INSERT INTO Bank_Mst (Bm_Code, Bm_Name, Bm_UsCd) VALUES (7, 'STATE BANK', 'SBI')");
    Cn().exec("INSERT INTO Bank_Branch (Bb_Code, Bb_BmCode, Bb_Name, Bb_DispName, Bb_IFSC, Bb_Address) "
              "VALUES (1, 7, 'MG ROAD', 'SBI ( MG ROAD BRANCH )', 'SBIN0000001', 'TOWN')");
    Cn().exec("INSERT INTO Class_Mst (Cls_Code, Cls_Name) VALUES (1, 'Closing Stock')");
    const struct {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> make;
        const char* modify;
        std::function<void(Driver&)> typeTaken;  // typed, not entered: refused at Save
        const char* refusal;
        QStringList tables;
    } cases[] = {
        {"account class", make<FrmAccClass>(), "CmdModify",
         [](Driver& s) { s.type("TxtClass", QStringLiteral("closing stock")); }, "Class name already exists",
         {"Class_Mst"}},
        {"bank branch", make<FrmBankBranch>(), "CmdModify",
         [](Driver& s) {
             s.type("TxtName", QStringLiteral("PALAYAM"));
             s.key("TxtBmCode", Qt::Key_F1);
             s.pick(QStringLiteral("STATE BANK"));
             s.type("TxtIFSC", QStringLiteral("sbin0000001"));
         },
         "The IFS Code Already Exist", {"Bank_Branch"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = everyRow(c.tables);
        Driver& s = openGuarded(c.make);
        const auto refused = [&] {
            s.click("CmdAdd");
            c.typeTaken(s);
            prompt().messages.clear();
            s.click("CmdSave");
            EXPECT_EQ(prompt().texts(), QStringList{QString::fromLatin1(c.refusal)});
            prompt().messages.clear();
        };
        for (const char* again : {"CmdAdd", c.modify, "CmdDelete"}) {
            SCOPED_TRACE(again);
            if (!s.get<QPushButton>(again)->isEnabled())
                continue;  // the class window keeps its Delete off
            refused();
            s.click(again);
            EXPECT_EQ(prompt().texts(), QStringList{});
            EXPECT_EQ(s.list()->isVisible(), QByteArray(again) != "CmdAdd");
            if (s.list()->isVisible())
                QTest::keyClick(s.list(), Qt::Key_Escape);
            EXPECT_EQ(everyRow(c.tables), before);
        }
        refused();
        s.click("CmdClose");
        EXPECT_EQ(prompt().texts(), QStringList{});
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(everyRow(c.tables), before);
    }
}

// The key box retyped with the key of the document shown (after a refusal,
// say, the clerk types the contact's own Id back) names nothing to load: an
// action keeps what was typed over the document and writes it, never
// loading the document again over the typing and saying it was saved.
TEST_F(TakenAtActionTest, AKeyBoxRetypedWithTheDocumentShownKeepsTheTypingOverIt)
{
    Contact k;
    k.Name = QStringLiteral("RAVI KUMAR");
    k.Add1 = QStringLiteral("MG ROAD");
    k.Add2 = QStringLiteral("TOWN");
    ASSERT_TRUE(SaveContact(Cn(), k, true));
    const QString id = QString::number(k.Id);
    Driver& s = openGuarded(make<FrmContacts>());
    auto* save = s.get<QPushButton>("CmdSave");
    int n = 0;
    for (const Route& r : kRoutes) {
        SCOPED_TRACE(r.name);
        const QString mobile = QStringLiteral("98470000%1").arg(++n, 2, 10, QLatin1Char('0'));
        s.click("CmdModify");
        s.pick(QStringLiteral("RAVI KUMAR"));
        s.type("TxtMob", mobile);
        s.type("TxtId", id);
        prompt().messages.clear();
        r.press(save);
        QCoreApplication::processEvents();
        EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Edited the Record Successfully")});
        EXPECT_EQ(test::queryRows("SELECT Mobile FROM Contacts WHERE Id = ?", {k.Id}), QStringList{mobile});
    }
}

}  // namespace
