// What the table of windows that hold what they opened (opened_elsewhere_test)
// cannot say: the muster roll keeps one day a date, and the working days
// store what they show however a box is left.

#include "FrmDailyInEntry.h"
#include "FrmWorkingDay.h"
#include "GridRoutines.h"
#include "HeldSeeds.h"
#include "HeldScreenTest.h"
#include "LoginState.h"

#include <QPushButton>
#include <QTableWidget>
#include <functional>

using namespace kovra;
using namespace kovra::test;

namespace {

using Driver = test::ScreenDriver;

class HeldRecordTest : public test::HeldScreenTest<test::CompanyDbTest> {
protected:
    HeldRecordTest() : HeldScreenTest(2026, QDate(2026, 6, 15)) {}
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
};

// One day a date on the muster roll: a day opened and its date retyped to a
// date with a day of its own (a day's date is its key box), or a new day
// typed on such a date, is refused by every way of saving and nothing is
// stored; Enter on that date in a new day opens the day it has.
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
        EXPECT_EQ(prompt().texts(), QStringList{"Select the Day to Modify"}) << "retyped";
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

// A new day's date typed on a date that has its day, and not entered: F1 in
// the empty first row, or Save, takes the date first and refuses it; nothing
// stored is loaded into the grid, no list opens, and nothing is written.
TEST_F(HeldRecordTest, AMusterRollDateTakenIsRefusedBeforeTheDayIsLoaded)
{
    const int anil = employeeNo(employee("ANIL"));
    musterDay(1, QDate(2026, 12, 12), anil, "17:00:00");
    const char* rows = "SELECT * FROM IO_Trn; SELECT * FROM IO_Sub";
    const QStringList before = rowsOf(rows);
    const QString refusal = QStringLiteral("12/12/2026 already has its muster roll: open that date to change it.");
    const std::pair<const char*, std::function<void(Driver&)>> actions[] = {
        {"F1 in the first row",
         [](Driver& s) {
             auto* grid = s.get<QTableWidget>("MsfDlyIn");
             grid->setFocus();
             grid->setCurrentCell(0, 1);
             QTest::keyClick(grid, Qt::Key_F1);
         }},
        {"Save", [](Driver& s) { s.click("CmdSave"); }},
    };
    for (const auto& [action, act] : actions) {
        SCOPED_TRACE(action);
        Driver& s = openWindow(make<FrmDailyInEntry>(), Opened::Guarded);
        s.click("CmdAdd");
        s.type("MedDate", QStringLiteral("12122026"));
        prompt().messages.clear();
        act(s);
        EXPECT_EQ(prompt().texts(), QStringList{refusal});
        auto* grid = s.get<QTableWidget>("MsfDlyIn");
        EXPECT_EQ(FlexText(grid, 1, 1), QString()) << "nothing stored loaded into the grid";
        EXPECT_FALSE(s.list()->isVisible());
        EXPECT_EQ(qobject_cast<FrmDailyInEntry*>(form.get())->mode(), u"A");
        EXPECT_EQ(rowsOf(rows), before);
    }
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
