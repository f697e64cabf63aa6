// The payroll and store windows hold the record they opened: a change or a
// deletion made on another workstation after the window opened it is never
// undone by a save here, nor is the record stored again; a Delete deletes
// only the record the window shows, asking first and naming it; the muster
// roll keeps one day a date; the working days store what they show.

#include "Advance.h"
#include "Employee.h"
#include "FrmAdvancePayment.h"
#include "FrmDailyInEntry.h"
#include "FrmEmpGeneralSetup.h"
#include "FrmIncomeTaxSlab.h"
#include "FrmIssue.h"
#include "FrmQtn.h"
#include "FrmWorkingDay.h"
#include "GridRoutines.h"
#include "LoginState.h"
#include "QtnTrn.h"
#include "ScreenDriver.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <functional>

using namespace kovra;

namespace {

using Driver = test::ScreenDriver;

template <class W> std::function<std::unique_ptr<QWidget>()> make()
{
    return [] { return std::make_unique<W>(); };
}

// The ledger of a new employee, who is also the party of a quotation.
QString employee(const char* name)
{
    Employee e;
    e.EmpName = QString::fromLatin1(name);
    e.EmpCrDr = QStringLiteral("D");
    e.EmpSalType = QStringLiteral("M");
    e.EmpActive = QStringLiteral("A");
    e.EmpBasic = Decimal(9000);
    EXPECT_TRUE(e.SaveEmp_Mst(true));
    return e.EmpAccCode;
}

int employeeNo(const QString& ledger)
{
    return Cn().scalar(QStringLiteral("SELECT Emp_Refno FROM Emp_Mst WHERE Emp_AccCode = ?"), {ledger}).toInt();
}

void quotation(const QString& party)
{
    Cn().exec("INSERT INTO Site_Mst (St_Refno, St_Name) VALUES (1, 'HARBOUR')");
    QtnTrn q;
    q.QtAccCode = party;
    q.QtAccName = QStringLiteral("ANIL");
    q.QtBranch = 1;
    q.QtDate = QDate(2026, 6, 5);
    q.QtNarr = QStringLiteral("HALL");
    q.QtAmt = Decimal(5000);
    q.QtSite = 1;
    q.QtTypeOfWork = QStringLiteral("PAINTING");
    q.SaveAndPost(true);
}

void musterDay(int ref, const QDate& day, int employeeRef, const char* out)
{
    Cn().exec("INSERT INTO IO_Trn (It_Refno, It_Site, It_Date) VALUES (?, '1', ?)", {ref, day});
    Cn().exec("INSERT INTO IO_Sub (Is_Refno, Is_site, Is_Date, Is_Code, Is_Slno, Is_EmpCode, Is_InTime, IS_OutTime, "
              "Is_EmpLeave, Is_Month) VALUES (?, '', ?, 'ANIL', 1, ?, '09:00:00', ?, 0, ?)",
              {ref, day, employeeRef, QString::fromLatin1(out), QLocale::c().monthName(day.month())});
}

void advance(const QDate& day, int employeeRef, int amount)
{
    AdvanceLine v;
    v.code = QStringLiteral("ANIL");
    v.empCode = employeeRef;
    v.crDr = QStringLiteral("D");
    v.salAdv = Decimal(amount);
    Advance().SaveEntry(0, day, QLocale::c().monthName(day.month()), QString::number(day.year()), {v});
}

void storeNote(const char* header, const char* lines, int ref, int number, qint64 qty)
{
    const bool issue = QLatin1String(header) == QLatin1String("Iss_Trn");
    Cn().exec(QString::fromLatin1(issue ? "INSERT INTO Iss_Trn (Ist_Refno, Ist_No, Ist_Date, Ist_Total, Ist_From, Ist_To, "
                                     "Ist_Fs) VALUES (?, ?, '2026-06-15', ?, 0, 0, 'F')"
                                   : "INSERT INTO Rec_Trn (Ret_RefNo, Ret_No, Ret_Date, Ret_Total, Ret_From, Ret_To, "
                                     "Ret_Fs) VALUES (?, ?, '2026-06-15', ?, 0, 0, 'F')"),
              {ref, number, 250000 * qty});
    Cn().exec(QString::fromLatin1(issue ? "INSERT INTO Iss_Sub (Iss_Refno, Iss_Slno, Iss_ItmIssId, Iss_ItCd, Iss_Name, "
                                     "Iss_Rate, Iss_Qty, Iss_Total, Iss_No, Iss_Fs) VALUES (?, 1, ?, 1, 'SUGAR', 250000, "
                                     "?, ?, ?, 'F')"
                                   : "INSERT INTO Rec_Sub (Res_Refno, Res_Slno, Res_ItmIssId, Res_ItCd, Res_Name, "
                                     "Res_Rate, Res_Qty, Res_Total, Res_No, Res_Fs) VALUES (?, 1, ?, 1, 'SUGAR', 250000, "
                                     "?, ?, ?, 'F')"),
              {ref, ref, qty * 10000, 250000 * qty, number});
    Q_UNUSED(lines);
}

// Chooses the listed row whose column `column` reads `text`.
void pickWhere(Driver& s, int column, const QString& text)
{
    QTableWidget* l = s.list();
    ASSERT_TRUE(l->isVisible()) << "no list open to pick " << text.toStdString();
    for (int row = 0; row < l->rowCount(); ++row) {
        if (l->item(row, column) && l->item(row, column)->text().trimmed() == text) {
            l->setCurrentCell(row, 0);
            QTest::keyClick(l, Qt::Key_Return);
            return;
        }
    }
    FAIL() << "not listed: " << text.toStdString();
}

// A window that opens a stored record, and what another workstation does to
// it meanwhile.
struct HeldWindow {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
    std::function<void()> seed;
    std::function<void(Driver&)> open;    // the record opened as the clerk opens it
    std::function<void(Driver&)> change;  // typed here over the record opened (or nothing)
    std::function<void(Driver&)> save;    // Save, as the window saves
    const char* elsewhere;                // another workstation's change
    const char* deleted;                  // another workstation's deletion
    const char* rows;                     // what the record keeps
};

void clickSave(Driver& s) { s.click("CmdSave"); }

const HeldWindow kHeldWindows[] = {
    {"quotation", make<FrmQtn>(), [] { quotation(employee("ANIL")); },
     [](Driver& s) {
         s.click("CmdModify");
         s.pick(QStringLiteral("1"));
     },
     [](Driver& s) { s.type("TxtNarr", QStringLiteral("HALL AND ROOF")); }, clickSave,
     "UPDATE Qtn_Trn SET Qt_Amt = 60000000; UPDATE Trn_Mst SET Trn_Amt = 60000000 WHERE Trn_TrnType = 'QTPB'",
     "DELETE FROM Qtn_Trn; DELETE FROM Trn_Mst WHERE Trn_TrnType = 'QTPB'",
     "SELECT Qt_RefNo, Qt_Amt, Qt_Narr FROM Qtn_Trn; SELECT Trn_TrnNo, Trn_Amt, Trn_TrnType FROM Trn_Mst"},
    {"income-tax slab", make<payroll::FrmIncomeTaxSlab>(),
     [] { Cn().exec("INSERT INTO Inc_Slab (Inc_Refno, Inc_Slab, Inc_Range1, Inc_Range2, Inc_Tax) VALUES (1, 'SLAB A', 0, 0, 0)"); },
     [](Driver& s) {
         s.click("CmdEdit");
         s.pick(QStringLiteral("SLAB A"));
     },
     [](Driver& s) { s.type("TxtUpper", QStringLiteral("250000")); }, clickSave,
     "UPDATE Inc_Slab SET Inc_Tax = 50000000", "DELETE FROM Inc_Slab", "SELECT * FROM Inc_Slab"},
    {"muster roll", make<FrmDailyInEntry>(),
     [] { musterDay(1, QDate(2026, 6, 3), employeeNo(employee("ANIL")), "17:30:00"); },
     [](Driver& s) {
         s.click("CmdModify");
         s.pick(QStringLiteral("03/06/2026"));
     },
     [](Driver&) {}, clickSave, "UPDATE IO_Sub SET IS_OutTime = '18:15:00'", "DELETE FROM IO_Trn; DELETE FROM IO_Sub",
     "SELECT * FROM IO_Trn; SELECT Is_Refno, Is_InTime, IS_OutTime FROM IO_Sub"},
    {"payroll general setup", make<FrmEmpGeneralSetup>(),
     [] {
         Cn().exec("INSERT INTO General_SetUp (Gs_Refno, Gs_PfLimit, Gs_Esilimit, Gs_PfEmp, Gs_EpfEmp, Gs_EsiEmp, "
                   "Gs_PfEmpS, Gs_EpfEmpS, Gs_EsiEmpS, Gs_WrkDys) VALUES (1, 150000000, 210000000, 120000, 0, 17500, "
                   "120000, 0, 47500, 8)");
     },
     [](Driver& s) { s.click("CmdEdit"); }, [](Driver& s) { s.type("TxtEsiLimt", QStringLiteral("25000")); },
     clickSave, "UPDATE General_SetUp SET Gs_PfLimit = 180000000", "DELETE FROM General_SetUp",
     "SELECT * FROM General_SetUp"},
    {"advance payment", make<FrmAdvancePayment>(),
     [] { advance(QDate(2026, 6, 16), employeeNo(employee("ANIL")), 500); },
     [](Driver& s) {
         s.click("CmdModify");
         s.pick(QStringLiteral("June"));
     },
     [](Driver&) {}, clickSave, "UPDATE Adv_Sub SET As_SalAdv = 7500000", "DELETE FROM Adv_Trn; DELETE FROM Adv_Sub",
     "SELECT At_Refno, At_Date FROM Adv_Trn; SELECT As_Refno, As_SalAdv FROM Adv_Sub"},
    {"working days", make<FrmWorkingDay>(),
     [] {
         Cn().exec("DELETE FROM WRK_DYS WHERE WRK_MONTH = 6");
         Cn().exec("INSERT INTO WRK_DYS (WRK_MONTH, WRK_DESC, WRK_DAYS) VALUES (6, 'June', 30)");
     },
     [](Driver&) {},
     [](Driver& s) { s.type("TxtJune", QStringLiteral("25")); }, [](Driver& s) { s.enter("TxtJune"); },
     "UPDATE WRK_DYS SET WRK_DAYS = 28 WHERE WRK_MONTH = 6", "DELETE FROM WRK_DYS WHERE WRK_MONTH = 6",
     "SELECT * FROM WRK_DYS WHERE WRK_MONTH = 6"},
};

class HeldRecordTest : public test::CompanyScreenTest {
protected:
    void SetUp() override
    {
        test::CompanyScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        FinYearFrom = QDate(2026, 4, 1);
        FinYearTo = QDate(2027, 3, 31);
        DefEntryDate = QDate(2026, 6, 15);
        BranchCode = 1;
    }
    void TearDown() override
    {
        FinYearFrom = FinYearTo = DefEntryDate = QDate();
        test::CompanyScreenTest::TearDown();
    }
    Driver& openWindow(const std::function<std::unique_ptr<QWidget>()>& makeIt)
    {
        screen.reset();
        form = makeIt();
        form->show();
        QApplication::setActiveWindow(form.get());
        screen = std::make_unique<Driver>(form.get());
        return *screen;
    }
    QString told() { return prompt().texts().join(QLatin1Char('|')); }
    static void run(const char* statements)
    {
        for (const QString& s : QString::fromLatin1(statements).split(u';', Qt::SkipEmptyParts))
            Cn().exec(s.trimmed());
    }
    // The rows of each query ("q1; q2"), each row behind its query's number.
    static QStringList rowsOf(const char* sql)
    {
        QStringList out;
        const QStringList queries = QString::fromLatin1(sql).split(u';');
        for (int i = 0; i < queries.size(); ++i) {
            QStringList r = test::queryRows(queries[i].trimmed());
            r.sort();
            for (const QString& row : r)
                out << QString::number(i) + u':' + row;
        }
        return out;
    }
    // Deletes everything the windows keep, for the next case.
    static void clearAll()
    {
        for (const char* t : {"Qtn_Trn", "Trn_Mst", "Trn_Sub", "Inc_Slab", "IO_Trn", "IO_Sub", "General_SetUp",
                              "Adv_Trn", "Adv_Sub", "Emp_Mst", "Site_Mst", "Iss_Trn", "Iss_Sub", "Rec_Trn", "Rec_Sub",
                              "Itm_Mst"})
            Cn().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }
};

// Opened here, changed on another workstation, then saved here (a change of
// its own, or as opened): refused in the documents' words, the other
// workstation's change kept; deleted there instead: never stored again.
TEST_F(HeldRecordTest, ASaveOverARecordChangedOrDeletedElsewhereIsRefused)
{
    for (const HeldWindow& w : kHeldWindows) {
        for (const bool deletedThere : {false, true}) {
            SCOPED_TRACE(std::string(w.name) + (deletedThere ? ", deleted elsewhere" : ", changed elsewhere"));
            clearAll();
            ASSERT_NO_FATAL_FAILURE(w.seed());
            Driver& s = openWindow(w.make);
            ASSERT_NO_FATAL_FAILURE(w.open(s));
            w.change(s);
            run(deletedThere ? w.deleted : w.elsewhere);
            const QStringList there = rowsOf(w.rows);
            prompt().messages.clear();
            prompt().yesNoAnswers = {true, true};
            w.save(s);
            const QString said = told();
            EXPECT_EQ(rowsOf(w.rows), there) << said.toStdString();
            if (!deletedThere)
                EXPECT_TRUE(said.contains(QStringLiteral("was changed on another workstation")) &&
                            said.contains(QStringLiteral("nothing was saved")))
                    << said.toStdString();
            prompt().yesNoAnswers.clear();
        }
    }
}

// A record picked for Delete and its key box then typed over: the Delete is
// refused in the window's words, nothing asked, nothing deleted; picked again
// and left as shown, the window asks, naming the record, and Yes deletes that
// record only.
TEST_F(HeldRecordTest, ADeleteOfARecordWhoseKeyBoxWasTypedOverIsRefused)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> make;
        const char* remove;                 // the Delete button
        std::function<void()> seed;         // A and B
        std::function<void(Driver&)> pickA;
        const char* keyBox;
        const char* typedB;
        const char* refusal;
        const char* question;               // empty: the window's question names no record
        const char* rows;
    };
    const Case cases[] = {
        {"store issue", make<FrmIssue>(), "CmdDelete",
         [] {
             Cn().exec("INSERT INTO Itm_Mst (Itm_Code, Itm_Name, Itm_Rate, Itm_CuStk) VALUES (1, 'SUGAR', 250000, 0)");
             storeNote("Iss_Trn", "Iss_Sub", 1, 1, 4);
             storeNote("Iss_Trn", "Iss_Sub", 2, 2, 7);
         },
         [](Driver& s) { s.pick(QStringLiteral("1")); }, "TxtBillNo", "2", "Select the Issue to Delete", "",
         "SELECT Ist_Refno, Ist_No FROM Iss_Trn; SELECT Iss_Refno, Iss_Qty FROM Iss_Sub"},
        {"issue return", make<FrmReturn>(), "CmdDelete",
         [] {
             Cn().exec("INSERT INTO Itm_Mst (Itm_Code, Itm_Name, Itm_Rate, Itm_CuStk) VALUES (1, 'SUGAR', 250000, 0)");
             storeNote("Rec_Trn", "Rec_Sub", 1, 1, 4);
             storeNote("Rec_Trn", "Rec_Sub", 2, 2, 7);
         },
         [](Driver& s) { s.pick(QStringLiteral("1")); }, "TxtBillNo", "2", "Select the Issue Return to Delete", "",
         "SELECT Ret_RefNo, Ret_No FROM Rec_Trn; SELECT Res_Refno, Res_Qty FROM Rec_Sub"},
        {"muster roll", make<FrmDailyInEntry>(), "cmdDELETE",
         [] {
             const int anil = employeeNo(employee("ANIL"));
             musterDay(1, QDate(2026, 6, 3), anil, "17:30:00");
             musterDay(2, QDate(2026, 6, 4), anil, "17:00:00");
         },
         [](Driver& s) { s.pick(QStringLiteral("03/06/2026")); }, "MedDate", "04062026", "Select the Day to Delete",
         "Delete the Entry of 03/06/2026 (Y/N)",
         "SELECT * FROM IO_Trn; SELECT Is_Refno, Is_InTime, IS_OutTime FROM IO_Sub"},
        {"advance payment", make<FrmAdvancePayment>(), "cmdDELETE",
         [] {
             const int anil = employeeNo(employee("ANIL"));
             advance(QDate(2026, 6, 16), anil, 500);
             advance(QDate(2026, 6, 15), anil, 700);
         },
         [](Driver& s) { pickWhere(s, 1, QStringLiteral("16/06/2026")); }, "MedDate", "15062026",
         "Select the Advance to Delete", "Delete the Advance of 16/06/2026 (Y/N)",
         "SELECT At_Refno, At_Date FROM Adv_Trn; SELECT As_Refno, As_SalAdv FROM Adv_Sub"},
        {"income-tax slab", make<payroll::FrmIncomeTaxSlab>(), "CmdDelete",
         [] {
             Cn().exec("INSERT INTO Inc_Slab (Inc_Refno, Inc_Slab, Inc_Range1, Inc_Range2, Inc_Tax) VALUES "
                       "(1, 'SLAB A', 0, 0, 0)");
             Cn().exec("INSERT INTO Inc_Slab (Inc_Refno, Inc_Slab, Inc_Range1, Inc_Range2, Inc_Tax) VALUES "
                       "(2, 'SLAB B', 0, 0, 0)");
         },
         [](Driver& s) { s.pick(QStringLiteral("SLAB A")); }, "TxtIncSlab", "SLAB B", "Select the Slab to Delete",
         "Delete the Slab SLAB A (Y/N)", "SELECT * FROM Inc_Slab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearAll();
        c.seed();
        const QStringList before = rowsOf(c.rows);
        Driver& s = openWindow(c.make);

        s.click(c.remove);
        prompt().yesNoAnswers = {false};  // a question on the pick itself is answered No
        ASSERT_NO_FATAL_FAILURE(c.pickA(s));
        s.type(c.keyBox, QString::fromLatin1(c.typedB));
        prompt().messages.clear();
        prompt().yesNoAnswers = {true, true};
        s.click("CmdSave");
        EXPECT_EQ(prompt().texts(), QStringList{QString::fromLatin1(c.refusal)});
        EXPECT_EQ(rowsOf(c.rows), before) << "typed over: nothing deleted";

        // Picked again and left as shown: asked first, naming the record; No keeps it.
        if (!s.list()->isVisible())
            s.click(c.remove);
        prompt().yesNoAnswers = {false, false};
        ASSERT_NO_FATAL_FAILURE(c.pickA(s));
        prompt().messages.clear();
        s.click("CmdSave");
        if (*c.question) {
            EXPECT_TRUE(prompt().texts().contains(QString::fromLatin1(c.question))) << told().toStdString();
        } else {
            EXPECT_FALSE(prompt().texts().filter(QStringLiteral("Delete")).isEmpty()) << told().toStdString();
        }
        EXPECT_EQ(rowsOf(c.rows), before) << "answered No";

        // Yes deletes A, and A only.
        if (!s.list()->isVisible())
            s.click(c.remove);
        prompt().yesNoAnswers = {true, true};
        ASSERT_NO_FATAL_FAILURE(c.pickA(s));
        s.click("CmdSave");
        const QStringList after = rowsOf(c.rows);
        EXPECT_LT(after.size(), before.size()) << told().toStdString();
        for (const QString& row : after)
            EXPECT_TRUE(before.contains(row)) << row.toStdString();
        EXPECT_TRUE(after.filter(QRegularExpression(QStringLiteral("^\\d:1\\|"))).isEmpty()) << "A deleted";
        prompt().yesNoAnswers.clear();
    }
}

// One day a date on the muster roll: a day opened and its date retyped to a
// date with a day of its own, or a new day typed on such a date, is refused
// by every way of saving and nothing is stored; Enter on that date in a new
// day opens the day it has.
TEST_F(HeldRecordTest, TheMusterRollKeepsOneDayADate)
{
    const int anil = employeeNo(employee("ANIL"));
    musterDay(1, QDate(2026, 12, 10), anil, "17:30:00");
    musterDay(2, QDate(2026, 12, 12), anil, "17:00:00");
    const char* rows = "SELECT * FROM IO_Trn; SELECT Is_Refno, Is_InTime, IS_OutTime FROM IO_Sub";
    const QStringList before = rowsOf(rows);
    const QString refusal = QStringLiteral("12/12/2026 already has its muster roll: open that date to change it.");
    const std::pair<const char*, std::function<void(QPushButton*)>> routes[] = {
        {"click", [](QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }},
        {"Alt+S through the main window",
         [](QPushButton* b) {
             b->setFocus(Qt::ShortcutFocusReason);
             b->click();
         }},
    };
    for (const auto& [route, press] : routes) {
        SCOPED_TRACE(route);
        Driver& s = openWindow(make<FrmDailyInEntry>());
        auto* save = s.get<QPushButton>("CmdSave");

        s.click("CmdModify");
        s.pick(QStringLiteral("10/12/2026"));
        s.type("MedDate", QStringLiteral("12122026"));
        prompt().messages.clear();
        press(save);
        EXPECT_EQ(prompt().texts(), QStringList{refusal}) << "retyped";
        EXPECT_EQ(rowsOf(rows), before);

        s.click("CmdAdd");
        s.type("MedDate", QStringLiteral("12122026"));
        auto* grid = s.get<QTableWidget>("MsfDlyIn");
        for (const auto& [col, text] : {std::pair{1, "BEENA"}, {2, "08:00:00"}, {3, "16:00:00"}, {4, "9"}})
            SetFlexText(grid, 1, col, QString::fromLatin1(text));
        prompt().messages.clear();
        press(save);
        EXPECT_EQ(prompt().texts(), QStringList{refusal}) << "a new day";
        EXPECT_EQ(rowsOf(rows), before);
    }

    // Enter on the date in a new day opens the day it has, to change it.
    Driver& s = openWindow(make<FrmDailyInEntry>());
    s.click("CmdAdd");
    s.type("MedDate", QStringLiteral("12122026"));
    s.enter("MedDate");
    EXPECT_EQ(FlexText(s.get<QTableWidget>("MsfDlyIn"), 1, 3), u"17:00:00");
    prompt().messages.clear();
    s.click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Modification Successfully"});
    EXPECT_EQ(rowsOf(rows), before);
}

// The working days store what they show, whatever way the clerk leaves a
// box: by mouse, by Tab, by Alt+letter, by Close; Enter as ever. A month
// another workstation changed meanwhile is refused and shows what is stored.
TEST_F(HeldRecordTest, TheWorkingDaysStoreWhatTheyShow)
{
    const auto stored = [](int month) {
        return Cn().scalar("SELECT WRK_DAYS FROM WRK_DYS WHERE WRK_MONTH = ?", {month}).toInt();
    };
    Driver& s = openWindow(make<FrmWorkingDay>());
    s.type("TxtJune", QStringLiteral("25"));
    QTest::mouseClick(s.box("TxtJuly"), Qt::LeftButton);
    EXPECT_EQ(stored(6), 25) << "left by mouse";

    // Alt+M: the button takes the focus, then acts; and the main window's
    // Alt+M, which clicks the button of the window in front.
    const auto altLetter = [](QPushButton* b, bool focusFirst) {
        if (focusFirst)
            b->setFocus(Qt::ShortcutFocusReason);
        b->click();
    };
    s.type("TxtAug", QStringLiteral("22"));
    altLetter(s.get<QPushButton>("CmdEdit"), true);
    EXPECT_EQ(stored(8), 22) << "left by Alt+M";
    EXPECT_EQ(s.focus(), s.box("TxtApril"));

    s.type("TxtSept", QStringLiteral("24"));
    altLetter(s.get<QPushButton>("CmdEdit"), false);
    EXPECT_EQ(stored(9), 24) << "Modify clicked through the main window";

    s.type("TxtOct", QStringLiteral("23"));
    QTest::keyClick(s.box("TxtOct"), Qt::Key_Tab);
    EXPECT_EQ(stored(10), 23) << "left by Tab";

    s.type("TxtNov", QStringLiteral("21"));
    Cn().exec("UPDATE WRK_DYS SET WRK_DAYS = 26 WHERE WRK_MONTH = 12");
    s.type("TxtDec", QStringLiteral("20"));  // November left for December
    EXPECT_EQ(stored(11), 21);
    prompt().messages.clear();
    s.enter("TxtDec");
    EXPECT_EQ(stored(12), 26) << "changed elsewhere: kept";
    EXPECT_EQ(s.box("TxtDec")->text(), u"26") << "and shown";
    EXPECT_TRUE(prompt().texts().join(u'|').contains(QStringLiteral("was changed on another workstation")))
        << told().toStdString();

    s.type("TxtFeb", QStringLiteral("28"));
    altLetter(s.get<QPushButton>("CmdClose"), false);
    EXPECT_EQ(stored(2), 28) << "closed by Alt+C";

    // Reopened, the window shows what is stored.
    Driver& again = openWindow(make<FrmWorkingDay>());
    for (const auto& [box, month] : {std::pair{"TxtJune", 6}, {"TxtAug", 8}, {"TxtSept", 9}, {"TxtOct", 10},
                                     {"TxtNov", 11}, {"TxtDec", 12}, {"TxtFeb", 2}})
        EXPECT_EQ(again.box(box)->text(), QString::number(stored(month))) << box;
}

}  // namespace
