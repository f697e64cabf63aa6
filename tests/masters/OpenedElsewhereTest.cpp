// Every window that opens a stored record holds it as opened: a record
// changed or deleted on another workstation after it was opened here is
// never put back or stored again by a save here (refused in the clerk's
// words, the other change kept); and a Delete after a box was typed over is
// refused, as the window no longer shows the record picked.
//
// Each row is one window. A window added later brings its row here.

#include "AdminFixture.h"
#include "FrmAccSetup.h"
#include "FrmAddress.h"
#include "FrmCall.h"
#include "FrmMessage.h"
#include "FrmNewCompany.h"
#include "FrmPrinterSetupGeneral.h"
#include "FrmSchedule.h"
#include "FrmUser.h"
#include "LoginState.h"
#include "PasswordHash.h"
#include "ScreenDriver.h"
#include "User.h"
#include "frmLevelSetup.h"

#include <QApplication>
#include <QSqlRecord>
#include <QTableWidget>
#include <functional>

using namespace kovra;

namespace {

using Driver = test::ScreenDriver;

// Where another workstation writes: the company's books or the company list.
enum class Db { Company, CompanyList };

struct OpenedWindow {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
    std::function<void()> seed;          // what the window opens, stored before it opens
    std::function<void(Driver&)> open;   // the record opened in the window
    Db db;
    const char* elsewhere;               // another workstation's change or deletion, meanwhile
    std::function<void(Driver&)> saveHere;  // the clerk's own change, then Save
    const char* rows;                    // what the other workstation wrote, read back after the save here
    const char* told;                    // what the clerk is told (a part of it)
};

template <class W> std::function<std::unique_ptr<QWidget>()> make()
{
    return [] { return std::make_unique<W>(); };
}

std::function<void()> sql(const char* statement)
{
    return [statement] { Cn().exec(QString::fromLatin1(statement)); };
}

void typeAndEnter(Driver& s, const char* box, const char* text)
{
    s.type(box, QString::fromLatin1(text));
    s.enter(box);
}

// A user of level 20 whose password is "abcd".
std::function<void()> user(qint64 id, const char* name)
{
    return [=] { sp_InsertUser(Cn(), id, QString::fromLatin1(name), hashPassword(QStringLiteral("abcd")), 20); };
}

std::function<void(Driver&)> findUser(const char* name)
{
    return [=](Driver& s) {
        s.click("CMDModify");
        typeAndEnter(s, "TxtUsrName", name);
    };
}

// The old password, a new one twice, and the level: its Enter saves.
std::function<void(Driver&)> saveUser(const char* level)
{
    return [=](Driver& s) {
        typeAndEnter(s, "TxtPasWd1", "abcd");
        typeAndEnter(s, "TxtPasWd1", "wxyz");
        typeAndEnter(s, "TxtPasWd2", "wxyz");
        typeAndEnter(s, "TxtUserLevel", level);
    };
}

// A level typed into the access-level grid at `row`, column Mm_A, then Save.
std::function<void(Driver&)> levelTyped(int row, const char* level)
{
    return [=](Driver& s) {
        auto* grid = s.get<QTableWidget>("MsfLevel");
        grid->setFocus();
        grid->setCurrentCell(row, 3);
        QTest::keyClicks(grid, QString::fromLatin1(level));
        s.click("CmdSave");
    };
}

std::function<void(Driver&)> pickFrom(const char* button, const char* listed)
{
    return [=](Driver& s) {
        s.click(button);
        s.pick(QString::fromLatin1(listed));
    };
}

std::function<void(Driver&)> typeThenClick(const char* box, const char* text, const char* button)
{
    return [=](Driver& s) {
        s.type(box, QString::fromLatin1(text));
        s.click(button);
    };
}

const char* const kChanged = "was changed on another workstation after you opened it";
// The first and second access-level rows as the grid lists them.
#define LEVEL_ROW(n) "(SELECT Mm_Name FROM Mnu_Mst ORDER BY Mm_Seq, Mm_Name LIMIT 1 OFFSET " #n ")"

const OpenedWindow kOpened[] = {
    {"user demoted elsewhere", make<FrmUser>(), user(5, "cashier"), findUser("cashier"), Db::Company,
     "UPDATE Users SET U_Level = 10 WHERE U_Id = 5", saveUser("20"),
     "SELECT U_Name, U_Level FROM Users WHERE U_Id = 5", kChanged},
    {"user renamed elsewhere", make<FrmUser>(), user(6, "clerk"), findUser("clerk"), Db::Company,
     "UPDATE Users SET U_Name = 'teller' WHERE U_Id = 6", saveUser("30"),
     "SELECT U_Name, U_Level FROM Users WHERE U_Id = 6", kChanged},
    // The grid saves the rows the clerk changed: another row set elsewhere stays.
    {"access level, another row set elsewhere", make<frmLevelSetup>(), {}, {}, Db::Company,
     "UPDATE Mnu_Mst SET Mm_A = 77 WHERE Mm_Name = " LEVEL_ROW(0), levelTyped(1, "5"),
     "SELECT Mm_A FROM Mnu_Mst WHERE Mm_Name = " LEVEL_ROW(0), "OK"},
    {"access level, the same row set elsewhere", make<frmLevelSetup>(), {}, {}, Db::Company,
     "UPDATE Mnu_Mst SET Mm_A = 78 WHERE Mm_Name = " LEVEL_ROW(0), levelTyped(0, "3"),
     "SELECT Mm_A FROM Mnu_Mst WHERE Mm_Name = " LEVEL_ROW(0), kChanged},
    {"account setup, the year end moved elsewhere", make<FrmAccSetup>(),
     sql("UPDATE Acc_Setup SET As_FinYear = '2024-04-01', As_FinYearTo = '2025-03-31', As_AudLockDate = '2024-04-01'"),
     {}, Db::Company, "UPDATE Acc_Setup SET As_FinYearTo = '2025-06-30'",
     typeThenClick("MedAudLockDate", "30062024", "CMDSAVE"),
     "SELECT As_FinYear, As_FinYearTo, As_AudLockDate FROM Acc_Setup", kChanged},
    // The account setup copies its year into the company list: a year moved
    // there meanwhile (the company window) is refused too, never put back.
    {"account setup, the company list's year moved elsewhere", make<FrmAccSetup>(),
     [] {
         sql("UPDATE Acc_Setup SET As_FinYear = '2024-04-01', As_FinYearTo = '2025-03-31', As_AudLockDate = '2024-04-01'")();
         CnCompany().exec(QStringLiteral("INSERT INTO Company_Mst (Cm_Code, Cm_Name, Cm_FinYear, Cm_FinYearTo) "
                                         "VALUES ('TESTCO', 'TEST CO', '2024-04-01', '2025-03-31')"));
     },
     {}, Db::CompanyList, "UPDATE Company_Mst SET Cm_FinYearTo = '2025-06-30' WHERE Cm_Code = 'TESTCO'",
     typeThenClick("MedAudLockDate", "30062024", "CMDSAVE"),
     "SELECT Cm_FinYear, Cm_FinYearTo FROM Company_Mst WHERE Cm_Code = 'TESTCO'", kChanged},
    {"company list entry renamed elsewhere", make<FrmNewCompany>(), {}, pickFrom("CmdModify", "TESTCO"),
     Db::CompanyList, "UPDATE Company_Mst SET Cm_Name = 'RENAMED ELSEWHERE' WHERE Cm_Code = 'TESTCO'",
     typeThenClick("TxtNar1", "1 FORT ROAD", "CmdSave"),
     "SELECT Cm_Name, Cm_Address FROM Company_Mst WHERE Cm_Code = 'TESTCO'", kChanged},
    {"letterhead renamed elsewhere", make<FrmAddress>(), {}, {}, Db::Company,
     "UPDATE Address_Mst SET Add_Name = 'OTHER NAME'", typeThenClick("TxtMob", "9999", "CMDSAVE"),
     "SELECT Add_Name, Add_MOB FROM Address_Mst", kChanged},
    {"printer setup changed elsewhere", make<FrmPrinterSetupGeneral>(),
     sql("INSERT INTO Rm_PrinterSetup (Rm_GTime, Rm_LinePerPage, Rm_LxTax1, Rm_LxTax2) VALUES ('2', 60, 100000, 150000)"),
     {}, Db::Company, "UPDATE Rm_PrinterSetup SET Rm_LinePerPage = 80", typeThenClick("TxtGraceTime", "5", "CmdSave"),
     "SELECT Rm_GTime, Rm_LinePerPage FROM Rm_PrinterSetup", kChanged},
    {"message deleted elsewhere", make<FrmMessage>(),
     sql("INSERT INTO Message_Mst (RefNo, Occassion, Message) VALUES (1, 'ONAM', 'Greetings')"),
     pickFrom("CmdModify", "ONAM"), Db::Company, "DELETE FROM Message_Mst WHERE RefNo = 1",
     typeThenClick("TxtOccassion", "ONAM DAY", "CmdSave"), "SELECT RefNo, Occassion FROM Message_Mst",
     "Message ONAM no longer exists. Nothing was saved."},
};

// A window with a record picked for Delete, then a box typed over: the
// Delete is refused in the window's words, nothing is deleted and the list
// opens again; picked again and left as shown, the record is deleted.
struct KeyBoxWindow {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
    std::function<void(const ConnectionSettings&)> seed;
    const char* remove;  // the Delete button
    const char* pick;    // the record as its list shows it
    const char* box;     // a box typed over after the pick
    const char* typed;
    const char* rows;
    const char* refusal;
    Db db = Db::Company;
};

std::function<void(const ConnectionSettings&)> sqlOn(const char* statement)
{
    return [statement](const ConnectionSettings&) { Cn().exec(QString::fromLatin1(statement)); };
}

// A second company, "ACME", on the server (the list takes it when the window opens).
void acme(const ConnectionSettings& s)
{
    server::createDatabase(s, QStringLiteral("ACME"));
    Connection c(QStringLiteral("acme"));
    c.open(s, QStringLiteral("ACME"));
    schema::apply(c, schema::Kind::CompanyBooks);
}

const KeyBoxWindow kKeyBoxes[] = {
    {"message", make<FrmMessage>(),
     sqlOn("INSERT INTO Message_Mst (RefNo, Occassion, Message) VALUES (1, 'ONAM', 'Greetings'), (2, 'VISHU', 'Wishes')"),
     "CmdDelete", "ONAM", "TxtOccassion", "VISHU", "SELECT RefNo, Occassion FROM Message_Mst ORDER BY RefNo",
     "Select the Message to Delete"},
    {"schedule", make<FrmSchedule>(),
     sqlOn("INSERT INTO Schedule (RefNo, Date, Time, ReminderDt, ReminderTime, NoOfTimes, Frequency, Particulars, "
         "Status, PlaySound) VALUES (1, '2024-04-10', '10:00:00', '2024-04-10', '09:00:00', 1, 1, 'MEETING', 'N', 'N')"),
     "CmdDelete", "MEETING", "TxtPartcular", "AUDIT", "SELECT RefNo, Particulars FROM Schedule ORDER BY RefNo",
     "Select the Schedule to Delete"},
    {"service call", make<FrmCall>(),
     sqlOn("INSERT INTO ServiceCall (Sc_Refno, Sc_No, Sc_CallDate, Sc_Name, Sc_Add1, Sc_Amc, Sc_SerExpence, "
         "Sc_SerCharge, Sc_FinshDate, Sc_SaleDate, Sc_Status) VALUES (1, '12', '2024-04-10', 'RAVI', 'MG ROAD', 'N', "
         "0, 0, '2024-04-20', '2024-04-01', 'N')"),
     "CmdDelete", "12", "TxtName", "ANU", "SELECT Sc_Refno, Sc_No, Sc_Name FROM ServiceCall ORDER BY Sc_Refno",
     "Select the Service Call to Delete"},
    {"company list entry", make<FrmNewCompany>(), acme, "CmdDelete", "ACME", "TxtName", "OTHER",
     "SELECT Cm_Code FROM Company_Mst ORDER BY Cm_Code", "Select the Company to Delete", Db::CompanyList},
};

class OpenedElsewhereTest : public test::AdminDbTest {
protected:
    void SetUp() override
    {
        AdminDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        CnCompany().open(settings, QStringLiteral("Company"));
        FinYearFrom = QDate(2024, 4, 1);
        FinYearTo = QDate(2025, 3, 31);
        DefEntryDate = QDate(2024, 4, 10);
        CurUserLevel = 100;
        CurrentUser().UId = 1;
        CurrentUser().Uname = QStringLiteral("admin");
        CurrentUser().Ulevel = 100;
    }
    void TearDown() override
    {
        screen.reset();
        form.reset();
        test::AdminDbTest::TearDown();
    }
    ScriptedPrompt& prompt() { return home->prompt(); }
    QString told() { return prompt().texts().join(QLatin1Char('|')); }
    Driver& openWindow(const std::function<std::unique_ptr<QWidget>()>& makeIt)
    {
        screen.reset();
        form = makeIt();
        form->show();
        QApplication::setActiveWindow(form.get());
        screen = std::make_unique<Driver>(form.get());
        return *screen;
    }
    // A connection of another workstation to `db`.
    std::unique_ptr<Connection> otherWorkstation(Db db)
    {
        if (db == Db::Company)
            return secondConnection();
        auto c = std::make_unique<Connection>(QStringLiteral("other"));
        c->open(settings, QStringLiteral("Company"));
        return c;
    }
    QStringList read(Db db, const char* query)
    {
        Connection& c = db == Db::Company ? Cn() : CnCompany();
        QStringList out;
        QSqlQuery q = c.exec(QString::fromLatin1(query));
        while (q.next()) {
            QStringList fields;
            for (int i = 0; i < q.record().count(); ++i)
                fields << q.value(i).toString().trimmed();
            out << fields.join(u'|');
        }
        return out;
    }

    std::unique_ptr<QWidget> form;
    std::unique_ptr<Driver> screen;
};

}  // namespace

TEST_F(OpenedElsewhereTest, OpenedChangedOrDeletedElsewhereSavedHereIsRefusedAndTheOtherChangeKept)
{
    for (const OpenedWindow& w : kOpened) {
        SCOPED_TRACE(w.name);
        if (w.seed) {
            ASSERT_NO_FATAL_FAILURE(w.seed());
        }
        Driver& s = openWindow(w.make);
        if (w.open) {
            ASSERT_NO_FATAL_FAILURE(w.open(s));
        }
        otherWorkstation(w.db)->exec(QString::fromLatin1(w.elsewhere));
        const QStringList theirs = read(w.db, w.rows);
        prompt().messages.clear();
        ASSERT_NO_FATAL_FAILURE(w.saveHere(s));
        EXPECT_TRUE(told().contains(QString::fromLatin1(w.told))) << told().toStdString();
        EXPECT_EQ(read(w.db, w.rows), theirs) << "the other workstation's change is kept";
        screen.reset();
        form.reset();
        if (HasFailure())
            return;
    }
}

TEST_F(OpenedElsewhereTest, ATypedOverDeleteIsRefusedOnEveryWindowWithAKeyBox)
{
    for (const KeyBoxWindow& w : kKeyBoxes) {
        SCOPED_TRACE(w.name);
        ASSERT_NO_FATAL_FAILURE(w.seed(settings));
        Driver& s = openWindow(w.make);
        const QStringList before = read(w.db, w.rows);
        s.click(w.remove);
        ASSERT_NO_FATAL_FAILURE(s.pick(QString::fromLatin1(w.pick)));
        s.type(w.box, QString::fromLatin1(w.typed));
        prompt().messages.clear();
        prompt().yesNoAnswers = {true, true};
        s.click("CmdSave");
        EXPECT_EQ(prompt().texts(), QStringList{QString::fromLatin1(w.refusal)}) << "refused before any question";
        EXPECT_EQ(read(w.db, w.rows), before);
        ASSERT_TRUE(s.list()->isVisible()) << "the list opens again";

        // Picked again and left as shown: Yes deletes it.
        ASSERT_NO_FATAL_FAILURE(s.pick(QString::fromLatin1(w.pick)));
        prompt().yesNoAnswers = {true};
        s.click("CmdSave");
        EXPECT_EQ(read(w.db, w.rows).size(), before.size() - 1) << told().toStdString();
        prompt().yesNoAnswers.clear();
        screen.reset();
        form.reset();
    }
}
