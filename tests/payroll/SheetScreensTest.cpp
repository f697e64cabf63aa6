// The attendance, leave, working-day and muster-roll screens driven as a
// clerk drives them: dates, pick lists narrowed by the first letters, numbers
// and times typed key by key, F8 and Save.

#include "Attn.h"
#include "FrmAttendance.h"
#include "FrmDailyInEntry.h"
#include "FrmLeave.h"
#include "FrmViewReport.h"
#include "FrmWorkingDay.h"
#include "GridRoutines.h"
#include "PayrollFixture.h"
#include "PendingEntry.h"
#include "ScreenDriver.h"

#include <QApplication>
#include <QKeySequence>
#include <QTime>

using namespace kovra;

namespace {

constexpr qint64 R = Decimal::One;

class SheetScreensTest : public test::PayrollTest {
protected:
    void SetUp() override
    {
        PayrollTest::SetUp();
        if (IsSkipped())
            return;
        anil = addEmployee("ANIL", "D", {}, "M");
        beena = addEmployee("BEENA", "D", {}, "W");
        chacko = addEmployee("CHACKO", "D", {}, "M");
        Cn().exec("UPDATE Emp_Mst SET Emp_Wph = ?, Emp_Basic = ? WHERE Emp_AccCode = ?", {Decimal(40).toDb(), Decimal(7500).toDb(), anil});
        Cn().exec("UPDATE Emp_Mst SET Emp_Wph = ?, Emp_Basic = ? WHERE Emp_AccCode = ?", {Decimal(50).toDb(), Decimal(350).toDb(), beena});
        Cn().exec("UPDATE Emp_Mst SET Emp_Basic = ? WHERE Emp_AccCode = ?", {Decimal(12500).toDb(), chacko});
        Cn().exec("INSERT INTO Site_Mst (St_Refno, St_Name) VALUES (1, 'HARBOUR'), (2, 'MAIN ROAD')");
        prompt().messages.clear();
    }
    template <class T> std::unique_ptr<T> open()
    {
        auto form = std::make_unique<T>();
        form->show();
        QApplication::setActiveWindow(form.get());
        return form;
    }
    // `form` guarded as the program guards every window it opens: typing
    // not yet entered is taken by the action that reads it.
    static std::unique_ptr<QWidget> guarded(std::unique_ptr<QWidget> form)
    {
        PendingEntry::of(form.get())->guardWindow();
        return form;
    }
    // Keys into the grid's current cell.
    static void keys(QTableWidget* grid, const QString& text) { QTest::keyClicks(grid, text); }
    static void key(QTableWidget* grid, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(grid, k, m); }
    static void at(QTableWidget* grid, int row, int col) { grid->setCurrentCell(row - 1, col); grid->setFocus(); }
    static QString cell(QTableWidget* grid, int row, int col) { return FlexText(grid, row, col); }
    // Opens the list from the grid's name cell and picks by the first letters.
    static void pickBy(const test::ScreenDriver& ui, QTableWidget* grid, const char* letters, const QString& name)
    {
        key(grid, Qt::Key_Return);
        QTest::keyClicks(ui.list(), QString::fromLatin1(letters));
        ui.pick(name);
    }
    // An attendance date typed and entered, and ANIL picked on its first line with a day typed.
    static void anilOn(const test::ScreenDriver& ui, QTableWidget* grid, const char* date)
    {
        ui.type("MedDate", QString::fromLatin1(date));
        ui.enter("MedDate");
        pickBy(ui, grid, "AN", "ANIL");
        keys(grid, "1");
    }
    // ANIL's day of leave at HARBOUR on `date`, typed on a leave sheet's first line and entered.
    static void anilOnLeave(const test::ScreenDriver& ui, QTableWidget* grid, const char* date)
    {
        ui.type("MedDate", QString::fromLatin1(date));
        ui.enter("MedDate");
        ui.enter("TxtSite");
        ui.pick("HARBOUR");
        pickBy(ui, grid, "AN", "ANIL");
        keys(grid, "1");
        key(grid, Qt::Key_Return);
    }
    QString anil, beena, chacko;
};

// ---------------- attendance ----------------

TEST_F(SheetScreensTest, AttendanceIsKeptAsAClerkTypesIt)
{
    auto form = open<FrmAttendance>();
    test::ScreenDriver ui(form.get());
    auto* grid = ui.get<QTableWidget>("MsfAtt");
    EXPECT_EQ(grid->rowCount() + 1, FrmAttendance::Rows);
    ui.type("MedDate", "03062026");
    ui.enter("MedDate");
    EXPECT_EQ(ui.focus(), grid);
    EXPECT_EQ(grid->currentColumn(), 1);

    pickBy(ui, grid, "AN", "ANIL");
    EXPECT_EQ(cell(grid, 1, 8), anil);
    EXPECT_EQ(grid->currentColumn(), 2);
    keys(grid, "1");
    key(grid, Qt::Key_Return);
    keys(grid, "2");
    key(grid, Qt::Key_Return);
    key(grid, Qt::Key_Return);
    key(grid, Qt::Key_Return);  // the site list
    QTest::keyClicks(ui.list(), "HA");
    ui.pick("HARBOUR");
    EXPECT_EQ(grid->currentColumn(), 6);
    EXPECT_EQ(cell(grid, 1, 7), u"380.00");  // 7500 / 25 + 2 h at 40
    key(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentRow(), 1);

    pickBy(ui, grid, "B", "BEENA");
    keys(grid, "1");
    key(grid, Qt::Key_Return);
    keys(grid, "2");
    key(grid, Qt::Key_Return);
    keys(grid, "1");
    EXPECT_EQ(cell(grid, 2, 7), u"400.00");  // weekly: 350 + 2 x 50 - 1 x 50
    key(grid, Qt::Key_F8);
    EXPECT_EQ(ui.focus(), ui.get<QWidget>("CmdSave"));
    ui.click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Success"});
    EXPECT_EQ(rows("SELECT Att_RefNo, Att_Date, Att_EntryDate, Att_Site FROM Attn_Trn"), QStringList{"1|2026-06-03|2026-06-03|0"});
    const QString lines = "SELECT Ats_SlNo, Ats_EmpAccCode, Ats_Attendance, Ats_AddHr, Ats_DedHr, Ats_Site, Ats_Wph, "
                          "Ats_Amt, Ats_SalType FROM Attn_Sub ORDER BY Ats_SlNo";
    EXPECT_EQ(rows(lines), (QStringList{QStringLiteral("1|%1|%2|%3|0|1|%4|%5|M").arg(anil).arg(R).arg(2 * R).arg(40 * R).arg(380 * R),
                                        QStringLiteral("2|%1|%2|%3|%2|0|%4|%5|W").arg(beena).arg(R).arg(2 * R).arg(50 * R).arg(400 * R)}));
    EXPECT_EQ(form->mode(), u"A");

    // The date of the sheet loads it for modification; the next save replaces its lines.
    ui.type("MedDate", "03062026");
    ui.enter("MedDate");
    EXPECT_EQ(form->mode(), u"M");
    EXPECT_EQ(cell(grid, 2, 1), u"BEENA");
    EXPECT_EQ(cell(grid, 1, 5), u"HARBOUR");
    at(grid, 1, 3);
    key(grid, Qt::Key_Delete);  // empties the hours
    key(grid, Qt::Key_Delete);  // an empty cell: the row goes
    EXPECT_EQ(cell(grid, 1, 1), u"BEENA");
    EXPECT_EQ(cell(grid, 1, 0), u"1");
    EXPECT_EQ(grid->currentColumn(), 1);
    at(grid, 1, 2);
    keys(grid, "2");  // a cell holding 1 takes the digit after it
    EXPECT_EQ(cell(grid, 1, 2), u"12");
    key(grid, Qt::Key_Backspace);
    ui.click("CmdSave");
    EXPECT_EQ(prompt().texts(), (QStringList{"Success", "Success"}));
    EXPECT_EQ(form->mode(), u"M");
    EXPECT_TRUE(ui.list()->isVisible());  // the sheet list again
    EXPECT_EQ(rows("SELECT Att_RefNo, Att_EntryDate FROM Attn_Trn"), QStringList{"1|2026-06-03"});
    EXPECT_EQ(rows("SELECT Ats_SlNo, Ats_EmpAccCode FROM Attn_Sub"), QStringList{QStringLiteral("1|%1").arg(beena)});
}

// As the main window opens it, a sheet takes the box that finds a sheet
// (the attendance date, the leave site) typed and not entered before Save:
// over the lines on the screen it says where Save writes them, and one that
// names another sheet is refused with the lines kept. Taken as Enter, it
// opened that sheet instead: the typed lines went and "Success" saved the
// other sheet as it was.
TEST_F(SheetScreensTest, ABoxTypedOverTheLinesShownSaysWhereTheyGo)
{
    // A sheet's date or site, `where`, typed and entered.
    using Place = std::function<void(test::ScreenDriver&, const char* where)>;
    const Place onDate = [](test::ScreenDriver& ui, const char* where) {
        ui.type("MedDate", QString::fromLatin1(where));
        ui.enter("MedDate");
    };
    const Place atSite = [](test::ScreenDriver& ui, const char* where) {
        ui.type("MedDate", "10062026");
        ui.enter("MedDate");
        ui.enter("TxtSite");
        ui.pick(QString::fromLatin1(where));
    };
    const struct Case {
        const char* window;
        std::function<std::unique_ptr<QWidget>()> open;
        const char* grid;
        Place place;
        const char* box;                    // the box that finds a sheet
        const char *first, *second, *free;  // where the two sheets are typed, and a place no sheet has
        const char *firstName, *secondName;
        const char* rows;
        QString firstRow, secondRow;  // as `rows` gives them
        const char* refusal;
    } cases[] = {
        {"attendance", [this] { return std::unique_ptr<QWidget>(open<FrmAttendance>()); }, "MsfAtt", onDate, "MedDate",
         "03062026", "04062026", "05062026", "ANIL", "BEENA",
         "SELECT a.Att_Date, s.Ats_EmpAccCode FROM Attn_Trn a JOIN Attn_Sub s ON s.Ats_RefNo = a.Att_RefNo "
         "ORDER BY a.Att_Date",
         "2026-06-03|" + anil, "2026-06-05|" + beena,
         "03/06/2026 already has its attendance sheet: open that date to change it."},
        {"leave", [this] { return std::unique_ptr<QWidget>(open<FrmLeave>()); }, "MsfLvt", atSite, "TxtSite", "HARBOUR",
         "MAIN ROAD", "MAIN ROAD", "ANIL", "CHACKO",
         "SELECT t.Lvt_Date, t.Lvt_Site, s.Lvs_EmpAccCode FROM Leave_Trn t JOIN Leave_Sub s ON s.Lvs_RefNo = "
         "t.Lvt_RefNo ORDER BY t.Lvt_Site",
         "2026-06-10|1|" + anil, "2026-06-10|2|" + chacko,
         "10/06/2026 already has its leave sheet for HARBOUR: open it to change it."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        auto form = guarded(c.open());
        test::ScreenDriver ui(form.get());
        auto* grid = ui.get<QTableWidget>(c.grid);
        auto sheet = [&](const char* where, const char* name) {
            c.place(ui, where);
            pickBy(ui, grid, name, QString::fromLatin1(name));
            keys(grid, "1");
            key(grid, Qt::Key_Return);
        };
        sheet(c.first, c.firstName);
        ui.click("CmdSave");
        ASSERT_EQ(rows(c.rows), QStringList{c.firstRow});

        ui.click("CmdAdd");
        sheet(c.second, c.secondName);
        ui.type(c.box, QString::fromLatin1(c.first));  // no Enter
        prompt().messages.clear();
        ui.click("CmdSave");
        EXPECT_EQ(prompt().texts(), QStringList{QString::fromLatin1(c.refusal)});
        EXPECT_EQ(cell(grid, 1, 1), QLatin1String(c.secondName));
        EXPECT_EQ(rows(c.rows), QStringList{c.firstRow});

        ui.type(c.box, QString::fromLatin1(c.free));
        prompt().messages.clear();
        ui.click("CmdSave");
        EXPECT_EQ(prompt().texts(), QStringList{"Success"});
        EXPECT_EQ(rows(c.rows), (QStringList{c.firstRow, c.secondRow}));
    }
}

// A stored sheet's key typed over (the attendance's and the muster roll's
// date; the leave's date or site), entered or not, names no sheet loaded:
// Save refuses it and leaves the sheet where it was entered (a sheet moved
// to another day or site kept the entry date of the first). The key shown
// again saves it.
TEST_F(SheetScreensTest, ASheetsKeyTypedOverAfterALoadRefusesTheSave)
{
    using Make = std::function<void(test::ScreenDriver&, QTableWidget*)>;
    const Make attendance = [&](test::ScreenDriver& ui, QTableWidget* grid) {
        anilOn(ui, grid, "15062026");
        key(grid, Qt::Key_Return);
    };
    const Make leave = [&](test::ScreenDriver& ui, QTableWidget* grid) { anilOnLeave(ui, grid, "15062026"); };
    const Make muster = [&](test::ScreenDriver& ui, QTableWidget* grid) {
        ui.type("MedDate", "15062026");
        ui.enter("MedDate");
        pickBy(ui, grid, "AN", "ANIL");
        for (const char* time : {"9;00;00", "17;30;00"}) {
            keys(grid, QString::fromLatin1(time));
            key(grid, Qt::Key_Return);
        }
    };
    const char* leaveSheets = "SELECT Lvt_RefNo, Lvt_Date, Lvt_EntryDate, Lvt_Site FROM Leave_Trn";
    const struct Case {
        const char* what;
        std::function<std::unique_ptr<QWidget>()> open;
        const char* grid;
        Make make;
        const char *stored, *storedRow;
        const char *box, *typed, *shown;  // the key box, what is typed over it, what it showed
        const char *refusal, *saved;
    } cases[] = {
        {"attendance date", [this] { return std::unique_ptr<QWidget>(open<FrmAttendance>()); }, "MsfAtt", attendance,
         "SELECT Att_RefNo, Att_Date, Att_EntryDate FROM Attn_Trn", "1|2026-06-15|2026-06-15", "MedDate", "04072026",
         "15062026", "Select the Entry to Modify", "Success"},
        {"leave date", [this] { return std::unique_ptr<QWidget>(open<FrmLeave>()); }, "MsfLvt", leave, leaveSheets,
         "1|2026-06-15|2026-06-15|1", "MedDate", "04072026", "15062026", "Select the Entry to Modify", "Success"},
        {"leave site", [this] { return std::unique_ptr<QWidget>(open<FrmLeave>()); }, "MsfLvt", leave, leaveSheets,
         "1|2026-06-15|2026-06-15|1", "TxtSite", "MAIN ROAD", "HARBOUR", "Select the Entry to Modify", "Success"},
        {"muster day's date", [this] { return std::unique_ptr<QWidget>(open<FrmDailyInEntry>()); }, "MsfDlyIn", muster,
         "SELECT It_Refno, It_Date FROM IO_Trn", "1|2026-06-15", "MedDate", "04072026", "15062026",
         "Select the Day to Modify", "Modification Successfully"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* table : {"Attn_Sub", "Attn_Trn", "Leave_Sub", "Leave_Trn", "IO_Sub", "IO_Trn"})
            Cn().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        auto form = guarded(c.open());
        test::ScreenDriver ui(form.get());
        auto* grid = ui.get<QTableWidget>(c.grid);
        c.make(ui, grid);
        ui.click("CmdSave");
        ASSERT_EQ(rows(c.stored), QStringList{c.storedRow});

        for (const bool entered : {false, true}) {
            SCOPED_TRACE(entered ? "entered" : "not entered");
            ui.click("CmdModify");
            ui.pick("15/06/2026");
            ui.type(c.box, QString::fromLatin1(c.typed));
            if (entered)
                ui.enter(c.box);
            prompt().messages.clear();
            ui.click("CmdSave");
            EXPECT_EQ(prompt().texts(), QStringList{c.refusal});
            EXPECT_EQ(rows(c.stored), QStringList{c.storedRow});
            EXPECT_EQ(cell(grid, 1, 1), u"ANIL");

            ui.type(c.box, QString::fromLatin1(c.shown));
            prompt().messages.clear();
            ui.click("CmdSave");
            EXPECT_EQ(prompt().texts(), QStringList{c.saved});
            EXPECT_EQ(rows(c.stored), QStringList{c.storedRow});
        }
    }
}

// Two sheets of one day (and site) a company kept from before its saves
// refused a second: each, opened by Modify and saved, its date typed again
// or not, is saved as it is, never refused as the other sheet's day.
TEST_F(SheetScreensTest, EachOfTwoSheetsOfADayKeptFromBeforeIsSavedAgain)
{
    using Make = std::function<void(test::ScreenDriver&, QTableWidget*)>;
    const struct Case {
        const char* what;
        std::function<std::unique_ptr<QWidget>()> open;
        const char* grid;
        Make make;
        const char* copy[2];  // the second sheet of the day, header and lines, as an older release stored it
        const char* sheets;
    } cases[] = {
        {"attendance", [this] { return std::unique_ptr<QWidget>(open<FrmAttendance>()); }, "MsfAtt",
         [&](test::ScreenDriver& ui, QTableWidget* grid) {
             anilOn(ui, grid, "15062026");
             key(grid, Qt::Key_Return);
         },
         {"INSERT INTO Attn_Trn (Att_RefNo, Att_Date, Att_EntryDate, Att_Site, Att_Branch) "
          "SELECT 2, Att_Date, Att_EntryDate, Att_Site, Att_Branch FROM Attn_Trn WHERE Att_RefNo = 1",
          "INSERT INTO Attn_Sub (Ats_SlNo, Ats_Amt, Ats_Attendance, Ats_Basic, Ats_Wph, Ats_AddHr, Ats_DedHr, Ats_Branch, "
          "Ats_Date, Ats_EmpAccCode, Ats_RefNo, Ats_Site, Ats_SalType) SELECT Ats_SlNo, Ats_Amt, Ats_Attendance, "
          "Ats_Basic, Ats_Wph, Ats_AddHr, Ats_DedHr, Ats_Branch, Ats_Date, Ats_EmpAccCode, 2, Ats_Site, Ats_SalType "
          "FROM Attn_Sub WHERE Ats_RefNo = 1"},
         "SELECT Att_RefNo, Att_Date FROM Attn_Trn ORDER BY 1"},
        {"leave", [this] { return std::unique_ptr<QWidget>(open<FrmLeave>()); }, "MsfLvt",
         [&](test::ScreenDriver& ui, QTableWidget* grid) { anilOnLeave(ui, grid, "15062026"); },
         {"INSERT INTO Leave_Trn (Lvt_RefNo, Lvt_Date, Lvt_EntryDate, Lvt_Site, Lvt_Branch) "
          "SELECT 2, Lvt_Date, Lvt_EntryDate, Lvt_Site, Lvt_Branch FROM Leave_Trn WHERE Lvt_RefNo = 1",
          "INSERT INTO Leave_Sub (Lvs_SlNo, Lvs_Amt, Lvs_Leave, Lvs_Basic, Lvs_Branch, Lvs_Date, Lvs_EmpAccCode, "
          "Lvs_RefNo, Lvs_Site, Lvs_SalType, Lvs_narration) SELECT Lvs_SlNo, Lvs_Amt, Lvs_Leave, Lvs_Basic, Lvs_Branch, "
          "Lvs_Date, Lvs_EmpAccCode, 2, Lvs_Site, Lvs_SalType, Lvs_narration FROM Leave_Sub WHERE Lvs_RefNo = 1"},
         "SELECT Lvt_RefNo, Lvt_Date, Lvt_Site FROM Leave_Trn ORDER BY 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto form = guarded(c.open());
        test::ScreenDriver ui(form.get());
        auto* grid = ui.get<QTableWidget>(c.grid);
        c.make(ui, grid);
        ui.click("CmdSave");
        for (const char* statement : c.copy)
            Cn().exec(QString::fromLatin1(statement));
        const QStringList sheets = rows(c.sheets);
        ASSERT_EQ(sheets.size(), 2);

        for (const bool typedAgain : {false, true})
            for (int nth = 0; nth < 2; ++nth) {
                SCOPED_TRACE(typedAgain ? "date typed again" : "as opened");
                SCOPED_TRACE(nth);
                ui.click("CmdModify");
                QTableWidget* list = ui.list();
                int row = -1;
                for (int r = 0, seen = 0; r < list->rowCount() && row < 0; ++r)
                    if (list->item(r, 0) && list->item(r, 0)->text().trimmed() == u"15/06/2026" && seen++ == nth)
                        row = r;
                ASSERT_GE(row, 0) << ui.listed().join(u',').toStdString();
                list->setCurrentCell(row, 0);
                key(list, Qt::Key_Return);
                if (typedAgain)
                    ui.type("MedDate", "15062026");
                prompt().messages.clear();
                ui.click("CmdSave");
                EXPECT_EQ(prompt().texts(), QStringList{"Success"});
                EXPECT_EQ(rows(c.sheets), sheets);
            }
    }
}

TEST_F(SheetScreensTest, AttendanceGapsRatesAndDeletion)
{
    // A sheet saved without a rate loads with the employee's current wages per hour.
    Attn a;
    a.AttDate = a.AttEntryDate = QDate(2026, 6, 5);
    a.AttBranch = 1;
    a.SaveSheet(true, {{anil, Decimal(1), {}, {}, {}, Decimal(7500), Decimal(300), "M", 0}});

    auto form = open<FrmAttendance>();
    test::ScreenDriver ui(form.get());
    auto* grid = ui.get<QTableWidget>("MsfAtt");
    ui.type("MedDate", "05062026");
    ui.enter("MedDate");
    EXPECT_EQ(cell(grid, 1, 11), u"40");
    at(grid, 1, 3);
    keys(grid, "1");
    EXPECT_EQ(cell(grid, 1, 7), u"340.00");

    // A line below an empty row is saved too, numbered in the order shown.
    SetFlexText(grid, 3, 1, "CHACKO");
    SetFlexText(grid, 3, 8, chacko);
    SetFlexText(grid, 3, 2, "1");
    ui.click("CmdSave");
    EXPECT_EQ(rows("SELECT Ats_SlNo, Ats_EmpAccCode, Ats_AddHr, Ats_Wph FROM Attn_Sub ORDER BY Ats_SlNo"),
              (QStringList{QStringLiteral("1|%1|%2|%3").arg(anil).arg(R).arg(40 * R), QStringLiteral("2|%1|0|0").arg(chacko)}));

    // Deleting from the list asks first; No keeps the sheet whole.
    for (bool yes : {false, true}) {
        prompt().messages.clear();
        prompt().yesNoAnswers.push_back(yes);
        ui.click("CmdDelete");
        ui.pick("05/06/2026");
        EXPECT_EQ(prompt().texts(), QStringList{"Delete the Entry (Y/N)"});
        EXPECT_EQ(form->mode(), u"A");
        EXPECT_EQ(count("Attn_Trn") + count("Attn_Sub"), yes ? 0 : 3);
    }
}

// A sheet of a site loaded (to change or to delete) leaves its site behind
// when the clerk goes on to add: the new sheet is of no site, so its date
// finds it again. Stored under the loaded sheet's site, it was found by
// nothing, and the next Add of that date made a second sheet.
TEST_F(SheetScreensTest, ANewSheetAfterASheetOfASiteIsFoundByItsDate)
{
    Attn a;
    a.AttDate = a.AttEntryDate = QDate(2026, 6, 5);
    a.AttBranch = 1;
    a.AttSite = 2;
    a.SaveSheet(true, {{anil, Decimal(1), {}, {}, {}, Decimal(7500), Decimal(300), "M", 2}});

    auto form = open<FrmAttendance>();
    test::ScreenDriver ui(form.get());
    auto* grid = ui.get<QTableWidget>("MsfAtt");
    ui.click("CmdModify");
    ui.pick("05/06/2026");
    ui.click("CmdAdd");
    ui.type("MedDate", "06062026");
    ui.enter("MedDate");
    pickBy(ui, grid, "B", "BEENA");
    keys(grid, "1");
    ui.click("CmdSave");
    EXPECT_EQ(rows("SELECT Att_Date, Att_Site FROM Attn_Trn ORDER BY Att_RefNo"),
              (QStringList{"2026-06-05|2", "2026-06-06|0"}));
    ui.type("MedDate", "06062026");
    ui.enter("MedDate");
    EXPECT_EQ(form->mode(), u"M");
    EXPECT_EQ(cell(grid, 1, 1), u"BEENA");
}

TEST_F(SheetScreensTest, TypedHoursStopAtASecondPointAndAtWhatTheBooksTake)
{
    auto form = open<FrmAttendance>();
    test::ScreenDriver ui(form.get());
    auto* grid = ui.get<QTableWidget>("MsfAtt");
    ui.type("MedDate", "03062026");
    ui.enter("MedDate");
    pickBy(ui, grid, "AN", "ANIL");
    keys(grid, "1");  // a day
    at(grid, 1, 3);
    keys(grid, "2.5.");
    EXPECT_EQ(cell(grid, 1, 3), u"2.5");
    EXPECT_EQ(cell(grid, 1, 7), u"400.00");  // 7500 / 25 + 2.5 h at 40
    EXPECT_TRUE(prompt().texts().isEmpty());

    key(grid, Qt::Key_Delete);
    keys(grid, "999999999");
    EXPECT_EQ(cell(grid, 1, 7), u"4,000,00,00,260.00");  // 300 + 999999999 x 40
    keys(grid, "9");  // 40 an hour: the tenth 9 would make the line above 9,999,99,99,999.99
    EXPECT_EQ(cell(grid, 1, 3), u"") << "refused whole: back to what the cell held before the typing";
    EXPECT_EQ(cell(grid, 1, 7), u"300.00");
    EXPECT_EQ(prompt().texts(), QStringList{"Invalid Amount"});
    EXPECT_TRUE(form->isVisible());
}

// Sixteen nines typed at a clerk's speed then Enter into a figure of a
// sheet's line: refused whole, the cell back to what it held before the
// typing, the focus kept, and Save keeps the figure the cell held.
TEST_F(SheetScreensTest, SixteenNinesInASheetAreRefusedWhole)
{
    struct Case {
        const char* screen;
        int col, amountCol;
        const char* held;    // the figure typed before
        const char* amount;  // the line's amount with it
        const char* stored;
    };
    const Case cases[] = {
        {"attendance", 3, 7, "2", "380.00", "SELECT Ats_AddHr FROM Attn_Sub"},  // 7500 / 25 + 2 h at 40
        {"leave", 2, 5, "2", "1000", "SELECT Lvs_Leave FROM Leave_Sub"},        // 12500 / 25 x 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        const bool attendance = QByteArray(c.screen) == "attendance";
        std::unique_ptr<QWidget> form;
        if (attendance)
            form = open<FrmAttendance>();
        else
            form = open<FrmLeave>();
        test::ScreenDriver ui(form.get());
        auto* grid = ui.get<QTableWidget>(attendance ? "MsfAtt" : "MsfLvt");
        ui.type("MedDate", "03062026");
        ui.enter("MedDate");
        if (attendance) {
            pickBy(ui, grid, "AN", "ANIL");
            keys(grid, "1");  // a day
        } else {
            ui.enter("TxtSite");
            ui.pick("MAIN ROAD");
            pickBy(ui, grid, "CH", "CHACKO");
        }
        at(grid, 1, c.col);
        keys(grid, c.held);
        ASSERT_EQ(cell(grid, 1, c.amountCol), QLatin1String(c.amount));
        key(grid, Qt::Key_Return);
        at(grid, 1, c.col);
        prompt().messages.clear();
        EXPECT_TRUE(test::typeAsAClerk(prompt(), test::kSixteenNines));
        EXPECT_EQ(prompt().texts(), QStringList{"Invalid Amount"});
        EXPECT_EQ(cell(grid, 1, c.col), QLatin1String(c.held));
        EXPECT_EQ(cell(grid, 1, c.amountCol), QLatin1String(c.amount));
        EXPECT_EQ(ui.focus(), grid);
        EXPECT_EQ(grid->currentColumn(), c.col);
        prompt().messages.clear();
        ui.click("CmdSave");
        EXPECT_EQ(prompt().texts(), QStringList{"Success"});
        EXPECT_EQ(rows(c.stored), QStringList{QString::number(2 * R)});
    }
}

TEST_F(SheetScreensTest, ALineAboveWhatTheBooksTakeIsRefusedAtSaveWithTheFocusOnIt)
{
    auto form = open<FrmAttendance>();
    test::ScreenDriver ui(form.get());
    auto* grid = ui.get<QTableWidget>("MsfAtt");
    anilOn(ui, grid, "03062026");
    // A basic pay written by something else, above the largest figure.
    SetFlexText(grid, 1, 6, QStringLiteral("10,000,00,00,000.00"));
    prompt().messages.clear();
    ui.click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Invalid Amount"});
    EXPECT_EQ(ui.focus(), grid);
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(Cn().scalar("SELECT COUNT(*) FROM Attn_Sub").toInt(), 0);
    EXPECT_TRUE(form->isVisible());
}

// Days typed before the employee is picked: the pick works the pay out, and
// a pay above what the books hold is said in the screen's words, not thrown
// out of the window, and so is every key on the line after it (a figure
// typed on goes back to what the cell held, itself above the cap); Save
// refuses the line.
TEST_F(SheetScreensTest, APayAboveWhatTheBooksTakeFromAPickIsRefusedInWords)
{
    auto form = open<FrmAttendance>();
    test::ScreenDriver ui(form.get());
    auto* grid = ui.get<QTableWidget>("MsfAtt");
    ui.type("MedDate", "03062026");
    ui.enter("MedDate");
    at(grid, 1, 2);
    keys(grid, "999999999");  // days; 7500 / 25 a day is above the largest figure
    prompt().messages.clear();
    at(grid, 1, 1);
    EXPECT_NO_THROW(pickBy(ui, grid, "AN", "ANIL"));
    EXPECT_EQ(prompt().texts(), QStringList{"Invalid Amount"});
    EXPECT_EQ(cell(grid, 1, 7), QString());
    for (const auto& [k, what] : {std::pair{Qt::Key_5, "a digit"}, {Qt::Key_Return, "Enter"}}) {
        SCOPED_TRACE(what);
        at(grid, 1, 2);
        prompt().messages.clear();
        EXPECT_NO_THROW(key(grid, k));
        EXPECT_EQ(prompt().texts(), QStringList{"Invalid Amount"});
        EXPECT_EQ(cell(grid, 1, 2), QStringLiteral("999999999"));
        EXPECT_EQ(cell(grid, 1, 7), QString());
    }
    prompt().messages.clear();
    ui.click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Invalid Amount"});
    EXPECT_EQ(Cn().scalar("SELECT COUNT(*) FROM Attn_Sub").toInt(), 0);
}

// ---------------- leave ----------------

TEST_F(SheetScreensTest, LeaveIsKeptPerDateAndSite)
{
    auto form = open<FrmLeave>();
    test::ScreenDriver ui(form.get());
    auto* grid = ui.get<QTableWidget>("MsfLvt");

    ui.click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Select the Site"});
    EXPECT_EQ(ui.focus(), ui.box("TxtSite"));

    ui.type("MedDate", "10062026");
    ui.enter("MedDate");
    EXPECT_EQ(ui.focus(), ui.box("TxtSite"));
    ui.enter("TxtSite");
    ui.pick("MAIN ROAD");
    EXPECT_EQ(ui.focus(), grid);

    // Only monthly employees are listed.
    key(grid, Qt::Key_Return);
    EXPECT_EQ(ui.listed(), (QStringList{"ANIL", "CHACKO"}));
    ui.pick("CHACKO");
    keys(grid, "2");
    EXPECT_EQ(cell(grid, 1, 5), u"1000");
    key(grid, Qt::Key_Backspace);
    keys(grid, ".5");
    EXPECT_EQ(cell(grid, 1, 5), u"250");
    key(grid, Qt::Key_Return);
    keys(grid, "SICK");
    key(grid, Qt::Key_Return);
    key(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentRow(), 1);

    // Enter on an empty days cell counts one day.
    pickBy(ui, grid, "A", "ANIL");
    key(grid, Qt::Key_Return);
    EXPECT_EQ(cell(grid, 2, 2), u"1");
    EXPECT_EQ(cell(grid, 2, 5), u"300");
    // A row after a gap is saved, numbered in the order shown.
    SetFlexText(grid, 4, 1, "ANIL");
    SetFlexText(grid, 4, 6, anil);
    SetFlexText(grid, 4, 2, "3");
    ui.click("CmdSave");
    EXPECT_EQ(prompt().texts(), (QStringList{"Select the Site", "Success"}));
    const QString lines = "SELECT Lvs_SlNo, Lvs_EmpAccCode, Lvs_Leave, Lvs_Amt, Lvs_Site, Lvs_narration FROM Leave_Sub ORDER BY Lvs_SlNo";
    EXPECT_EQ(rows(lines), (QStringList{QStringLiteral("1|%1|%2|%3|2|SICK").arg(chacko).arg(R / 2).arg(250 * R),
                                        QStringLiteral("2|%1|%2|%3|2|").arg(anil).arg(R).arg(300 * R),
                                        QStringLiteral("3|%1|%2|0|2|").arg(anil).arg(3 * R)}));

    // The same date and site load the sheet; its save replaces the rows and keeps the entry date.
    Cn().exec("UPDATE Leave_Trn SET Lvt_EntryDate = ?", {QDate(2026, 6, 11)});
    ui.type("MedDate", "10062026");
    ui.enter("MedDate");
    ui.enter("TxtSite");
    ui.pick("MAIN ROAD");
    EXPECT_EQ(form->mode(), u"M");
    EXPECT_EQ(cell(grid, 1, 1), u"CHACKO");
    at(grid, 2, 1);
    key(grid, Qt::Key_Delete);
    ui.click("CmdSave");
    EXPECT_EQ(rows("SELECT Lvt_RefNo, Lvt_Date, Lvt_EntryDate, Lvt_Site FROM Leave_Trn"), QStringList{"1|2026-06-10|2026-06-11|2"});
    EXPECT_EQ(rows(lines), (QStringList{QStringLiteral("1|%1|%2|%3|2|SICK").arg(chacko).arg(R / 2).arg(250 * R),
                                        QStringLiteral("2|%1|%2|0|2|").arg(anil).arg(3 * R)}));
}

// Another employee picked over a leave line shows the amount the save
// stores: the new employee's pay for the days typed, not the one before.
TEST_F(SheetScreensTest, AnEmployeePickedOverALeaveLineShowsItsAmount)
{
    auto form = open<FrmLeave>();
    test::ScreenDriver ui(form.get());
    auto* grid = ui.get<QTableWidget>("MsfLvt");
    ui.type("MedDate", "10062026");
    ui.enter("MedDate");
    ui.enter("TxtSite");
    ui.pick("MAIN ROAD");
    pickBy(ui, grid, "CH", "CHACKO");
    keys(grid, "2");
    EXPECT_EQ(cell(grid, 1, 5), u"1000");  // 12500 / 25 x 2
    at(grid, 1, 1);
    key(grid, Qt::Key_F1);
    ui.pick("ANIL");
    EXPECT_EQ(cell(grid, 1, 5), u"600");  // 7500 / 25 x 2
    ui.click("CmdSave");
    EXPECT_EQ(rows("SELECT Lvs_EmpAccCode, Lvs_Leave, Lvs_Amt FROM Leave_Sub"),
              QStringList{QStringLiteral("%1|%2|%3").arg(anil).arg(2 * R).arg(600 * R)});
}

// A site typed over the one picked is never saved under the earlier site:
// a name another site has is that site, Enter or not; a name no site has
// opens the site list and saves nothing.
TEST_F(SheetScreensTest, ALeaveSiteTypedOverThePickIsTheSiteItNames)
{
    auto form = open<FrmLeave>();
    test::ScreenDriver ui(form.get());
    auto* grid = ui.get<QTableWidget>("MsfLvt");
    const QString sheets = "SELECT Lvt_Date, Lvt_Site FROM Leave_Trn ORDER BY Lvt_RefNo";
    struct Case {
        const char* date;
        const char* typed;
        bool enter;          // Enter in the box; else a click into the grid, then Save
        const char* stored;  // nullptr: the site list opens, nothing saved
    } cases[] = {
        {"10062026", "harbour", false, "2026-06-10|1"},
        {"11062026", "HARBOUR", true, "2026-06-11|1"},
        {"12062026", "DOCKS", false, nullptr},
    };
    QStringList stored;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.enter ? " Enter" : " click"));
        prompt().messages.clear();
        ui.type("MedDate", QString::fromLatin1(c.date));
        ui.enter("MedDate");
        ui.enter("TxtSite");
        ui.pick("MAIN ROAD");
        pickBy(ui, grid, "C", "CHACKO");
        keys(grid, "1");
        ui.type("TxtSite", QString::fromLatin1(c.typed));
        if (c.enter) {
            ui.enter("TxtSite");
            EXPECT_EQ(ui.focus(), grid);
        } else {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 2)).center());
        }
        ui.click("CmdSave");
        if (c.stored)
            stored << QString::fromLatin1(c.stored);
        EXPECT_EQ(rows(sheets), stored);
        if (!c.stored) {
            EXPECT_TRUE(ui.list()->isVisible());
            EXPECT_EQ(ui.listed(), (QStringList{"HARBOUR", "MAIN ROAD"}));
            EXPECT_EQ(prompt().texts(), QStringList());
        } else {
            EXPECT_EQ(prompt().texts(), QStringList{"Success"});
        }
    }
}

// ---------------- working days ----------------

TEST_F(SheetScreensTest, WorkingDaysAreStoredOnEnter)
{
    Cn().exec("UPDATE WRK_DYS SET WRK_DAYS = 22 WHERE WRK_MONTH = 5");
    Cn().exec("DELETE FROM WRK_DYS WHERE WRK_MONTH = 8");
    auto form = open<FrmWorkingDay>();
    test::ScreenDriver ui(form.get());
    EXPECT_EQ(ui.box("TxtMay")->text(), u"22");
    EXPECT_EQ(ui.box("TxtAug")->text(), u"30");  // no row: the design text
    const auto days = [](int month) { return Cn().scalar("SELECT WRK_DAYS FROM WRK_DYS WHERE WRK_MONTH = ?", {month}).toString(); };
    struct Case {
        const char *box, *typed;
        Qt::Key key;
        int month;
        const char *stored, *focus, *message;
    } cases[] = {
        {"TxtJune", "26", Qt::Key_Return, 6, "26", "TxtJuly", nullptr},
        {"TxtAug", "25", Qt::Key_Return, 8, "", "TxtSept", nullptr},
        {"TxtOct", "abc", Qt::Key_Return, 10, "0", "TxtNov", nullptr},
        {"TxtMar", "27", Qt::Key_Return, 3, "27", "TxtMar", "Modified Successfully"},
        // Down and Up leave the box as any other way does: what it shows is stored.
        {"TxtNov", "12", Qt::Key_Down, 11, "12", "TxtDec", nullptr},
        {"TxtApril", "12", Qt::Key_Up, 4, "12", "TxtMay", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        prompt().messages.clear();
        ui.type(c.box, QString::fromLatin1(c.typed));
        ui.key(c.box, c.key);
        EXPECT_EQ(days(c.month), QLatin1String(c.stored));
        EXPECT_EQ(ui.focus(), ui.box(c.focus));
        EXPECT_EQ(prompt().texts(), c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList());
    }
    EXPECT_EQ(count("WRK_DYS"), 11);

    // A number the column cannot hold is refused with the cursor kept,
    // never stored cut to the largest it holds.
    prompt().messages.clear();
    const QString july = days(7);
    ui.type("TxtJuly", "25001042026");
    ui.key("TxtJuly", Qt::Key_Return);
    EXPECT_EQ(days(7), july);
    EXPECT_EQ(ui.focus(), ui.box("TxtJuly"));
    EXPECT_EQ(prompt().texts(), QStringList{"Invalid Number"});
}

// ---------------- muster roll ----------------

class MusterScreenTest : public SheetScreensTest {
protected:
    void typeTimes(QTableWidget* grid, const char* in, const char* out)
    {
        keys(grid, QString::fromLatin1(in));
        key(grid, Qt::Key_Return);
        keys(grid, QString::fromLatin1(out));
        key(grid, Qt::Key_Return);
    }
    static QString times(QTableWidget* grid, int row) { return cell(grid, row, 2) + u' ' + cell(grid, row, 3); }
};

TEST_F(MusterScreenTest, ADayIsEnteredModifiedAndRefusedWhole)
{
    Cn().exec("INSERT INTO Emp_Site (Et_Code, Et_Name) VALUES (1, 'YARD')");
    Cn().exec("UPDATE Emp_Mst SET Emp_SitCode = 1, Emp_NoLeaves = 12 WHERE Emp_AccCode = ?", {anil});
    Cn().exec("UPDATE Emp_Mst SET Emp_Active = 'N' WHERE Emp_AccCode = ?", {chacko});
    addEmployee("DEVI");
    prompt().messages.clear();

    auto form = open<FrmDailyInEntry>();
    test::ScreenDriver ui(form.get());
    auto* grid = ui.get<QTableWidget>("MsfDlyIn");
    EXPECT_EQ(grid->rowCount() + 1, 75);
    ui.type("MedDate", "10122026");
    ui.enter("MedDate");
    EXPECT_EQ(ui.box("TxtMonth")->text(), u"December");
    EXPECT_EQ(ui.box("TxtYear")->text(), u"2026");
    EXPECT_EQ(cell(grid, 3, 0), u"3");

    key(grid, Qt::Key_Return);
    EXPECT_EQ(ui.listed(), (QStringList{"ANIL", "BEENA", "DEVI"}));  // active employees only
    EXPECT_EQ(ui.listed(2), (QStringList{"YARD", "", ""}));
    ui.pick("ANIL");
    EXPECT_EQ(cell(grid, 1, 4) + u'|' + cell(grid, 1, 5) + u'|' + cell(grid, 1, 6), u"1|YARD|12");
    typeTimes(grid, "9;00;00", "17;30;00");  // the first key replaces the cell
    EXPECT_EQ(times(grid, 1), u"9:00:00 17:30:00");
    EXPECT_EQ(times(grid, 2), u"9:00:00 17:30:00");  // carried to the next row
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), 1);
    pickBy(ui, grid, "B", "BEENA");
    key(grid, Qt::Key_Return);
    key(grid, Qt::Key_Return);
    pickBy(ui, grid, "D", "DEVI");
    key(grid, Qt::Key_Right);
    key(grid, Qt::Key_Return);
    EXPECT_EQ(times(grid, 4), u"9:00:00 17:30:00");
    // Row 6 stays shut while row 5 names no employee.
    at(grid, 6, 2);
    keys(grid, "7");
    EXPECT_EQ(cell(grid, 6, 2), QString());
    ui.click("CmdSave");
    EXPECT_TRUE(prompt().texts().isEmpty());
    EXPECT_EQ(rows("SELECT It_Refno, It_Site, It_Date FROM IO_Trn"), QStringList{"1|1|2026-12-10"});
    const QString lines = "SELECT Is_Refno, Is_Slno, Is_Code, Is_EmpCode, Is_InTime, IS_OutTime, Is_site, Is_EmpLeave, Is_Month "
                          "FROM IO_Sub ORDER BY Is_Slno";
    EXPECT_EQ(rows(lines), (QStringList{"1|1|ANIL|1|09:00:00|17:30:00|YARD|12|December",
                                        "1|2|BEENA|2|09:00:00|17:30:00||0|December",
                                        "1|3|DEVI|4|09:00:00|17:30:00||0|December"}));
    EXPECT_EQ(rows("SELECT Am_Action FROM Activity_Trn WHERE Am_Action LIKE '%In Out'"), (QStringList{"In Out", "In Out", "In Out"}));
    EXPECT_EQ(cell(grid, 1, 1), QString());  // emptied for the next day

    // Modify: the day from the list; emptying row 1's employee is refused, naming
    // the row, and keeps every line.
    Cn().exec("DELETE FROM Activity_Trn");
    ui.click("CmdModify");
    EXPECT_TRUE(ui.get<QPushButton>("CmdModify")->styleSheet().contains(u"#b77728"));
    QTest::keyClicks(ui.list(), "10");
    ui.pick("10/12/2026");
    EXPECT_EQ(cell(grid, 3, 1), u"DEVI");
    at(grid, 1, 1);
    key(grid, Qt::Key_Delete);
    ui.click("CmdSave");
    EXPECT_EQ(prompt().texts(),
              QStringList{"Row 1 has no employee: choose its employee, or press Delete on it to remove the row"});
    EXPECT_EQ(rows("SELECT COUNT(*) FROM IO_Sub"), QStringList{"3"});
    SetFlexText(grid, 1, 1, "ANIL");
    at(grid, 2, 3);
    keys(grid, "18;00;00");
    ui.click("CmdSave");
    EXPECT_EQ(prompt().texts().last(), u"Modification Successfully");
    EXPECT_EQ(rows("SELECT Is_Refno, Is_Slno, IS_OutTime FROM IO_Sub ORDER BY Is_Slno"),
              (QStringList{"1|1|17:30:00", "1|2|18:00:00", "1|3|17:30:00"}));
    EXPECT_EQ(rows("SELECT Am_Action, Am_PreState FROM Activity_Trn"),
              (QStringList{"Edit In Out|1", "Edit In Out|1", "Edit In Out|1"}));
    EXPECT_TRUE(ui.list()->isVisible());

    // Delete asks, then removes the day with its lines.
    prompt().messages.clear();
    prompt().yesNoAnswers.push_back(true);
    ui.click("cmdDELETE");
    ui.pick("10/12/2026");
    ASSERT_EQ(ui.focus(), ui.get<QWidget>("CmdSave"));
    QTest::keyClick(ui.focus(), Qt::Key_Return);  // Enter on the focused Save, as a clerk goes on
    EXPECT_EQ(prompt().texts(), (QStringList{"Delete the Entry of 10/12/2026 (Y/N)", "Deleted Successfully"}));
    EXPECT_EQ(count("IO_Trn") + count("IO_Sub"), 0);
}

// A time that is none is refused naming the grid's row, where lines stand
// below an empty row as anywhere; nothing is stored.
// A key that types nothing (a modifier alone, a function key, Tab, Esc,
// Home, a letter or digit held with Ctrl or Alt) leaves the days shown.
TEST_F(SheetScreensTest, AKeyThatTypesNothingLeavesTheDaysShown)
{
    auto form = open<FrmAttendance>();
    test::ScreenDriver ui(form.get());
    auto* grid = ui.get<QTableWidget>("MsfAtt");
    ui.type("MedDate", "03062026");
    ui.enter("MedDate");
    pickBy(ui, grid, "AN", "ANIL");
    keys(grid, "1");
    for (const auto& [k, modifiers] : test::kKeysThatTypeNothing) {
        SCOPED_TRACE(QKeySequence(k | modifiers).toString().toStdString());
        at(grid, 1, 2);
        QTest::keyClick(grid, k, modifiers);
        EXPECT_EQ(cell(grid, 1, 2), u"1");
    }
}

// A key that types nothing (Alt on its way to Alt+S, Shift, Ctrl, a
// function key, Tab, Esc, Home, a letter held with Ctrl or Alt) as the first
// key on the time proposed for a picked employee leaves it shown, and Save
// stores it so.
TEST_F(MusterScreenTest, AKeyThatTypesNothingLeavesTheTimeShown)
{
    int day = 10;
    for (const auto& [k, modifiers] : test::kKeysThatTypeNothing) {
        SCOPED_TRACE(QKeySequence(k | modifiers).toString().toStdString());
        ++day;  // each on a day of its own
        auto form = open<FrmDailyInEntry>();
        test::ScreenDriver ui(form.get());
        auto* grid = ui.get<QTableWidget>("MsfDlyIn");
        ui.type("MedDate", QString::number(day) + QStringLiteral("122026"));
        ui.enter("MedDate");
        key(grid, Qt::Key_Return);
        ui.pick("ANIL");
        ASSERT_EQ(grid->currentColumn(), 2);
        const QString shown = cell(grid, 1, 2);
        ASSERT_FALSE(shown.isEmpty());
        QTest::keyClick(grid, k, modifiers);
        EXPECT_EQ(cell(grid, 1, 2), shown);
        ui.click("CmdSave");
        EXPECT_EQ(rows("SELECT Is_InTime FROM IO_Sub WHERE Is_Refno = (SELECT MAX(It_Refno) FROM IO_Trn)"),
                  QStringList{QTime::fromString(shown, u"H:mm:ss").toString(u"HH:mm:ss")});
    }
}

TEST_F(MusterScreenTest, AnInvalidTimeNamesItsGridRow)
{
    auto form = open<FrmDailyInEntry>();
    test::ScreenDriver ui(form.get());
    auto* grid = ui.get<QTableWidget>("MsfDlyIn");
    ui.type("MedDate", "10122026");
    ui.enter("MedDate");
    const auto line = [&](int row, const char* name, const char* in) {
        const QString number =
            Cn().scalar("SELECT Emp_Refno FROM Emp_Mst WHERE Emp_Name = ?", {QString::fromLatin1(name)}).toString();
        for (const auto& [col, text] : std::initializer_list<std::pair<int, QString>>{
                 {1, QString::fromLatin1(name)}, {2, QString::fromLatin1(in)}, {3, "17:00:00"}, {4, number}, {6, "0"}})
            SetFlexText(grid, row, col, text);
    };
    line(1, "ANIL", "09:00:00");
    line(3, "BEENA", "25:00:00");
    prompt().messages.clear();
    ui.click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Invalid Time in Row 3"});
    EXPECT_EQ(rows("SELECT COUNT(*) FROM IO_Sub"), QStringList{"0"});
}

TEST_F(MusterScreenTest, TimesCarryDownAndTheDayIsViewed)
{
    auto form = open<FrmDailyInEntry>();
    test::ScreenDriver ui(form.get());
    auto* grid = ui.get<QTableWidget>("MsfDlyIn");
    ui.type("MedDate", "11122026");
    ui.enter("MedDate");
    for (int r = 1; r <= 5; ++r) {
        SetFlexText(grid, r, 1, QStringLiteral("E%1").arg(r));
        SetFlexText(grid, r, 2, r == 5 ? "8:00:00" : "7:00:00");
        SetFlexText(grid, r, 3, r == 5 ? "16:00:00" : "15:00:00");
    }
    at(grid, 5, 3);
    key(grid, Qt::Key_Return);
    EXPECT_EQ(times(grid, 6), u"8:00:00 16:00:00");
    EXPECT_EQ(grid->currentRow(), 5);
    EXPECT_EQ(grid->currentColumn(), 1);

    // Nothing on file for the date: no viewer.
    ui.click("CmdView");
    EXPECT_EQ(prompt().texts(), QStringList{"No Record Found"});
    EXPECT_FALSE(FrmViewReport::current());
    SetFlexText(grid, 6, 1, "E6");
    ui.click("CmdSave");
    ui.type("MedDate", "11122026");
    ui.click("CmdView");
    EXPECT_TRUE(FrmViewReport::current());
    EXPECT_EQ(count("IO_Sub"), 6);
}

}  // namespace
