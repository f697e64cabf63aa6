// Attendance and leave sheets, working days and muster days: the amounts,
// saves that replace or leave a sheet whole, and workstations saving at once.

#include "Attn.h"
#include "GoldenFile.h"
#include "IoTrn.h"
#include "KeptOnFile.h"
#include "Leave.h"
#include "PayrollFixture.h"
#include "TextFormat.h"
#include "TextReport.h"
#include "WorkDays.h"

#include <QFile>

using namespace kovra;

namespace {

// Parses a decimal literal written in the test; every literal passed here is well formed, so the
// parse result is used directly.
Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

// Each test starts from the base payroll fixture, with five employees and three sites added on
// top.
class SheetsTest : public test::PayrollTest {
protected:
    // The employees and sites the sheets name: a save refuses a line of one
    // that is not on file.
    void SetUp() override
    {
        PayrollTest::SetUp();
        // A test the base fixture has skipped returns here before anything is seeded.
        if (IsSkipped())
            return;
        for (const char* name : {"ANIL", "BEENA", "CHACKO", "DEVI", "ELIAS"})
            addEmployee(QString::fromLatin1(name));
        Cn().exec("INSERT INTO Site_Mst (St_Refno, St_Name) VALUES (1, 'HEAD OFFICE'), (3, 'YARD'), (4, 'FARM')");
        // Clears the messages left by the seeding, so a test sees only the messages from its own
        // saves.
        prompt().messages.clear();
    }
    // A new attendance header with the sheet date and entry date the same and branch 1. The
    // reference number is left at its default, which the tests treat as 0, meaning a sheet not yet
    // saved.
    static Attn attnSheet(const QDate& date)
    {
        Attn a;
        a.AttDate = a.AttEntryDate = date;
        a.AttBranch = 1;
        return a;
    }
    // Leave sheets are looked up by date and site together (see the SheetOf checks), so the site
    // is a parameter here rather than a fixed value.
    static Leave leaveSheet(const QDate& date, int site)
    {
        Leave l;
        l.LvtDate = l.LvtEntryDate = date;
        l.LvtBranch = 1;
        l.LvtSite = site;
        return l;
    }
    // slNo fills two fields of the line. The stored rows show it as Is_EmpCode, and the trailing 2
    // as Is_EmpLeave, with every line on site "SITE A".
    static IoLine io(const char* name, const char* in, const char* out, int slNo)
    {
        return IoLine{QString::fromLatin1(name), QString::fromLatin1(in), QString::fromLatin1(out), "SITE A", slNo, slNo, 2};
    }
};

// The raw integer behind one unit. SQL reads amounts back as these raw values, so 380 rupees reads
// back as 380 * R and half a day as R / 2.
constexpr qint64 R = Decimal::One;

// The expected values trace the rule. Types other than a capital W take basic / 25 per day (10000
// → 400). A weekly W takes basic per day. Added minus deducted days at the rate are then added:
// 7500 / 25 + 2 x 40 = 380, and 350 + (2 - 1) x 50 = 400.
TEST_F(SheetsTest, LineAndLeaveAmountsAreCutToPaise)
{
    // All fields are text: amounts go through dec, and the type becomes a QString.
    struct Case {
        const char *type, *basic, *days, *added, *deducted, *rate, *shown;
    } cases[] = {
        {"M", "10000", "1", "0", "0", "0", "400.00"},
        {"W", "350", "1", "2", "1", "50", "400.00"},
        {"M", "30000", "1", "0", "0", "0", "1,200.00"},
        {"w", "350", "1", "0", "0", "0", "14.00"},  // only a capital W is weekly
        {"D", "1000", "1", "0", "0", "0", "40.00"},
        {"D", "1", "0.475", "0", "0", "0", "0.01"},
        // 0.0013 / 25 x 1000 is exactly 0.052 (0.0013 / 25 cut first was 0).
        {"M", "0.0013", "1000", "0", "0", "0", "0.05"},
        {"D", "7500", "1", "2", "0", "40", "380.00"},
        {"", "0", "0", "0", "0", "0", "0.00"},
    };
    // SCOPED_TRACE names the failing case by its expected text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        const Decimal amt = CalcNetAmt(dec(c.basic), dec(c.days), dec(c.added), dec(c.deducted), dec(c.rate),
                                       QString::fromLatin1(c.type));
        EXPECT_EQ(FormatAmount(amt), QLatin1String(c.shown));
        // Comparing against the parsed display text shows the stored amount has nothing beyond
        // paise.
        EXPECT_EQ(amt, ValD(QString::fromLatin1(c.shown)));  // stored as shown
    }
    // Leave is basic / 25 per day: 12500 / 25 x 2 = 1000, and half a day gives 250.
    EXPECT_EQ(LeaveAmount(Decimal(12500), Decimal(2)), Decimal(1000));
    EXPECT_EQ(LeaveAmount(Decimal(12500), dec("0.5")), Decimal(250));
    EXPECT_EQ(LeaveAmount(Decimal(1), dec("0.475")), dec("0.01"));
    EXPECT_EQ(LeaveAmount(dec("0.0013"), Decimal(1000)), dec("0.05"));
    // 0.125 / 25 is 0.005, half a paisa, and it is cut to zero.
    EXPECT_EQ(LeaveAmount(dec("0.125"), Decimal(1)), Decimal());  // half a paisa is cut
    // A line above what the books take is refused, never wrapped.
    EXPECT_THROW(LeaveAmount(dec("99999999999"), dec("99999999999")), std::overflow_error);
    EXPECT_THROW(CalcNetAmt(dec("99999999999"), Decimal(1), Decimal(1), Decimal(), dec("99999999999"), "W"),
                 std::overflow_error);
}

TEST_F(SheetsTest, AttendanceSaveReplacesTheLinesOrLeavesTheSheetAsItWas)
{
    const QDate day(2026, 6, 3);
    Attn a = attnSheet(day);
    const std::vector<AttnLine> first{
        {"47100001", Decimal(1), Decimal(2), {}, Decimal(40), Decimal(7500), Decimal(380), "M", 3},
        {"47100002", dec("0.5"), {}, {}, {}, Decimal(350), dec("175"), "W", 0},
    };
    // The first sheet saved takes reference number 1. SheetOfDate returns a date's sheet number,
    // or 0 when the date has none.
    EXPECT_EQ(a.SaveSheet(true, first), 1);
    EXPECT_EQ(Attn::SheetOfDate(day), 1);
    EXPECT_EQ(Attn::SheetOfDate(day.addDays(1)), 0);
    const QString lines = QStringLiteral("SELECT Ats_RefNo, Ats_SlNo, Ats_EmpAccCode, Ats_Attendance, Ats_Amt, Ats_Site, "
                                         "Ats_Date FROM Attn_Sub ORDER BY Ats_RefNo, Ats_SlNo");
    // Each line stores its sheet number, a serial from 1 in list order, and the site from its last
    // field. Its date is copied from the header.
    EXPECT_EQ(rows(lines), (QStringList{QStringLiteral("1|1|47100001|%1|%2|3|2026-06-03").arg(R).arg(380 * R),
                                        QStringLiteral("1|2|47100002|%1|%2|0|2026-06-03").arg(R / 2).arg(175 * R)}));

    // A modification keeps the number and the entry date and replaces the lines.
    Attn m;
    m.AttRefNo = 1;
    // GetAttn_Trn loads the header of AttRefNo, including the entry date that the save below must
    // keep.
    ASSERT_TRUE(m.GetAttn_Trn());
    EXPECT_EQ(m.AttEntryDate, day);
    m.AttDate = day.addDays(1);
    // Passing false saves over the existing sheet. Its old lines are replaced, renumbered from 1,
    // and given the header's new date.
    EXPECT_EQ(m.SaveSheet(false, {first[1]}), 1);
    EXPECT_EQ(rows(lines), QStringList{QStringLiteral("1|1|47100002|%1|%2|0|2026-06-04").arg(R / 2).arg(175 * R)});
    EXPECT_EQ(rows("SELECT Att_RefNo, Att_Date, Att_EntryDate FROM Attn_Trn"), QStringList{"1|2026-06-04|2026-06-03"});

    // A failure in the middle of a save changes nothing, new sheet or old.
    const QStringList before = rows(lines);
    // Makes inserts into Attn_Sub fail for a line with serial 2, so each save below fails partway
    // through its lines.
    refuseInsertsWhere(QStringLiteral("Attn_Sub"), QStringLiteral("NEW.Ats_SlNo = 2"));
    Attn again;
    again.AttRefNo = 1;
    ASSERT_TRUE(again.GetAttn_Trn());
    EXPECT_THROW(again.SaveSheet(false, first), DbError);
    // A modification that fails keeps its reference number.
    EXPECT_EQ(again.AttRefNo, 1);
    Attn fresh = attnSheet(day);
    EXPECT_THROW(fresh.SaveSheet(true, first), DbError);
    // A new sheet that fails gets no number back: any number taken inside the failed save is not
    // kept on the object.
    EXPECT_EQ(fresh.AttRefNo, 0);
    EXPECT_EQ(rows(lines), before);
    // The failed new sheet's header is gone as well, so only sheet 1 remains.
    EXPECT_EQ(count("Attn_Trn"), 1);

    // DeleteSheet removes the header together with all its lines.
    Attn::DeleteSheet(1);
    EXPECT_EQ(count("Attn_Trn") + count("Attn_Sub"), 0);
}

TEST_F(SheetsTest, LeaveSaveComputesTheAmountsAndLeavesAFailedSheetAsItWas)
{
    const QDate day(2026, 6, 3);
    Leave l = leaveSheet(day, 4);
    // The narration is stored trimmed, and each amount comes from LeaveAmount on days and basic (2
    // x 12500 / 25 = 1000).
    EXPECT_EQ(l.SaveSheet(true, {{"47100001", Decimal(2), Decimal(12500), "M", "  fever "},
                                 {"47100002", dec("0.5"), Decimal(12500), "M", {}}}),
              1);
    EXPECT_EQ(Leave::SheetOf(day, 4), 1);
    EXPECT_EQ(Leave::SheetOf(day, 5), 0);
    const QString lines = QStringLiteral("SELECT Lvs_RefNo, Lvs_SlNo, Lvs_EmpAccCode, Lvs_Amt, Lvs_Site, Lvs_narration "
                                         "FROM Leave_Sub ORDER BY Lvs_RefNo, Lvs_SlNo");
    const QStringList saved{QStringLiteral("1|1|47100001|%1|4|fever").arg(1000 * R),
                            QStringLiteral("1|2|47100002|%1|4|").arg(250 * R)};
    // Every line takes the sheet's site, 4, in Lvs_Site.
    EXPECT_EQ(rows(lines), saved);

    refuseInsertsWhere(QStringLiteral("Leave_Sub"), QStringLiteral("NEW.Lvs_SlNo = 2"));
    // The modification also moves the date by three days; the failed save must leave the old date
    // in place.
    Leave m = leaveSheet(day.addDays(3), 4);
    m.LvtRefNo = 1;
    EXPECT_THROW(m.SaveSheet(false, {{"47100003", Decimal(1), Decimal(100), "M", {}},
                                     {"47100004", Decimal(1), Decimal(100), "M", {}}}),
                 DbError);
    EXPECT_EQ(rows(lines), saved);
    EXPECT_EQ(rows("SELECT Lvt_RefNo, Lvt_Date FROM Leave_Trn"), QStringList{"1|2026-06-03"});

    Leave::DeleteSheet(1);
    EXPECT_EQ(count("Leave_Trn") + count("Leave_Sub"), 0);
}

TEST_F(SheetsTest, CreateTablesMakesTheReportTableOnlyWhereItIsMissing)
{
    // A row already in Rep_Ledger survives CreateTables, which shows an existing table is neither
    // dropped nor emptied.
    Cn().exec("INSERT INTO Rep_Ledger (Rl_Host, Rl_Index, Rl_Name) VALUES ('WS', 1, 'KEPT')");
    Leave::CreateTables();
    EXPECT_EQ(rows("SELECT Rl_Name FROM Rep_Ledger"), QStringList{"KEPT"});

    Cn().exec("DROP TABLE Rep_Ledger");
    Leave::CreateTables();
    // The insert succeeding shows the recreated table has all of these columns.
    Cn().exec("INSERT INTO Rep_Ledger (Rl_Date, Rl_SlNo, Rl_Name, Rl_DrAmt, Rl_CrAmt, Rl_ClAmt, Rl_Host, Rl_Index, "
              "Rl_ClBal, Rl_Group) VALUES ('01/04/2026', '1', 'NEW', '1', '2', '3', 'WS', 1, 5, 'G')");
    EXPECT_EQ(rows("SELECT Rl_Name, Rl_Group FROM Rep_Ledger"), QStringList{"NEW|G"});
}

TEST_F(SheetsTest, WorkingDaysStartAsTheMonthsLengthsAndChangeOnlyWhereARowIs)
{
    // One row per month, starting at the month's length, with the month's name in WRK_DESC.
    const std::map<int, int> start = workingDaysByMonth();
    ASSERT_EQ(start.size(), 12u);
    EXPECT_EQ(start.at(2), 29);
    EXPECT_EQ(start.at(6), 30);
    EXPECT_EQ(rows("SELECT WRK_DESC FROM WRK_DYS WHERE WRK_MONTH IN (1, 12) ORDER BY WRK_MONTH"),
              (QStringList{"January", "December"}));

    EXPECT_TRUE(setWorkingDays(6, 26));
    EXPECT_EQ(workingDaysByMonth().at(6), 26);
    Cn().exec("DELETE FROM WRK_DYS WHERE WRK_MONTH = 7");
    // setWorkingDays reports false for a month with no row, and it does not add the row.
    EXPECT_FALSE(setWorkingDays(7, 20));
    EXPECT_EQ(workingDaysByMonth().count(7), 0u);

    WorkDays w;
    w.WrkMon = 3;
    w.WrkDesc = QStringLiteral("March");
    w.WrkDays = 24;
    // SaveWordDays writes the month's days and logs an "Edit Work Days" action, with the month
    // number as the prior state.
    w.SaveWordDays();
    EXPECT_EQ(workingDaysByMonth().at(3), 24);
    EXPECT_EQ(rows("SELECT Am_Action, Am_PreState FROM Activity_Trn"), QStringList{"Edit Work Days|3"});
}

TEST_F(SheetsTest, MusterDaysAreCheckedFirstAndSavedWhole)
{
    const QDate day(2026, 12, 10);
    const QString lines = QStringLiteral("SELECT Is_Refno, Is_Slno, Is_Code, Is_EmpCode, Is_InTime, IS_OutTime, Is_site, "
                                         "Is_EmpLeave, Is_Month, Is_Date FROM IO_Sub ORDER BY Is_Refno, Is_Slno");
    IoTrn t;
    // Times are stored as hh:mm:ss ("9:00" becomes "09:00:00"), and the month text is stored
    // trimmed. The row with an empty code and DEVI's row with unreadable times are left out
    // without a refusal. Each stored line logs an "In Out" action, with the reference number
    // passed (0) as the prior state.
    EXPECT_EQ(t.SaveDay(0, day, "December ",
                        {io("ANIL", "9:00", "17:30:00", 1), io("BEENA", "09:15:00", "18:00:00", 2),
                         io("CHACKO", "08:00:05", "16:00:00", 3), io("", "", "", 4), io("DEVI", "x", "y", 5)}),
              std::nullopt);
    EXPECT_EQ(rows("SELECT It_Refno, It_Site, It_Date FROM IO_Trn"), QStringList{"1|1|2026-12-10"});
    EXPECT_EQ(rows(lines), (QStringList{"1|1|ANIL|1|09:00:00|17:30:00|SITE A|2|December|2026-12-10",
                                        "1|2|BEENA|2|09:15:00|18:00:00|SITE A|2|December|2026-12-10",
                                        "1|3|CHACKO|3|08:00:05|16:00:00|SITE A|2|December|2026-12-10"}));
    EXPECT_EQ(rows("SELECT Am_Action, Am_PreState FROM Activity_Trn"), (QStringList{"In Out|0", "In Out|0", "In Out|0"}));

    // Refused saves say why and change nothing.
    const QStringList saved = rows(lines);
    // Each refusal is a message rather than an exception. The lines are checked before anything is
    // written, so the stored rows stay the same. Row numbers in the messages count from 1.
    struct Refusal {
        std::vector<IoLine> rows;
        QString message;
    } refusals[] = {
        {{io("", "9:00", "10:00", 1), io("BEENA", "9:00", "10:00", 2)}, IoTrn::InvalidData},
        {{}, IoTrn::InvalidData},
        {{io("ANIL", "9:00", "10:00", 1), io("BEENA", "25:00", "10:00", 2)}, "Invalid Time in Row 2"},
        {{io("ANIL", "", "10:00", 1)}, "Invalid Time in Row 1"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.message.toStdString());
        EXPECT_EQ(t.SaveDay(1, day, "December", r.rows), r.message);
        EXPECT_EQ(rows(lines), saved);
    }

    // A modification keeps the key and logs each line as an edit.
    Cn().exec("DELETE FROM Activity_Trn");
    EXPECT_EQ(t.SaveDay(1, day, "December", {io("BEENA", "10:00", "11:00", 1), io("DEVI", "10:00", "11:00", 2)}),
              std::nullopt);
    EXPECT_EQ(rows("SELECT Is_Refno, Is_Slno, Is_Code FROM IO_Sub ORDER BY Is_Slno"), (QStringList{"1|1|BEENA", "1|2|DEVI"}));
    EXPECT_EQ(rows("SELECT Am_Action, Am_PreState FROM Activity_Trn"), (QStringList{"Edit In Out|1", "Edit In Out|1"}));
    // LoadDay returns the day's date and lines for a reference number, and nothing for one with no
    // header.
    const auto loaded = IoTrn::LoadDay(1);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->date, day);
    ASSERT_EQ(loaded->lines.size(), 2u);
    EXPECT_EQ(loaded->lines[1].code + loaded->lines[1].inTime + loaded->lines[1].site, u"DEVI10:00:00SITE A");
    EXPECT_FALSE(IoTrn::LoadDay(2));

    // A failure while the lines go in leaves the day as it was.
    const QStringList modified = rows(lines);
    // The second line's insert now fails, so both a moved modification and a new day throw DbError
    // and leave the day as it was.
    refuseInsertsWhere(QStringLiteral("IO_Sub"), QStringLiteral("NEW.Is_Slno = 2"));
    EXPECT_THROW(t.SaveDay(1, day.addDays(1), "December", {io("X", "1:00", "2:00", 1), io("Y", "1:00", "2:00", 2)}),
                 DbError);
    EXPECT_THROW(t.SaveDay(0, day.addDays(2), "December", {io("X", "1:00", "2:00", 1), io("Y", "1:00", "2:00", 2)}),
                 DbError);
    EXPECT_EQ(rows(lines), modified);

    // One day a date: a new day, or another day moved, on a date that has
    // one is refused, naming the date.
    for (const int refNo : {0, 2}) {
        if (refNo == 2)
            Cn().exec("INSERT INTO IO_Trn (It_Refno, It_Site, It_Date) VALUES (2, '1', ?)", {day.addDays(5)});
        EXPECT_EQ(t.SaveDay(refNo, day, "December", {io("X", "1:00", "2:00", 1)}),
                  u"10/12/2026 already has its muster roll: open that date to change it.");
    }
    // Removes the extra header so the final checks see only day 1.
    Cn().exec("DELETE FROM IO_Trn WHERE It_Refno = 2");
    EXPECT_EQ(rows(lines), modified);
    EXPECT_EQ(rows("SELECT It_Refno, It_Date FROM IO_Trn"), QStringList{"1|2026-12-10"});

    IoTrn::DeleteDay(1);
    EXPECT_EQ(count("IO_Trn") + count("IO_Sub"), 0);
}

TEST_F(SheetsTest, TheDayReportListsTheLinesByName)
{
    // With no day saved for the date, no report is written.
    EXPECT_FALSE(IoTrn::WriteDayReport(QDate(2026, 12, 10)));
    IoTrn t;
    ASSERT_EQ(t.SaveDay(0, QDate(2026, 12, 10), "December",
                        {io("RAVI", "9:00", "17:30", 1), io("ANIL KUMAR", "08:45:10", "18:00", 2)}),
              std::nullopt);
    // A line on another date, which the report for the 10th must leave out.
    ASSERT_EQ(t.SaveDay(0, QDate(2026, 12, 11), "December", {io("OTHER DAY", "9:00", "17:30", 1)}), std::nullopt);
    ASSERT_TRUE(IoTrn::WriteDayReport(QDate(2026, 12, 10)));
    EXPECT_TRUE(RptFile.endsWith(u"Atten.txt"));
    // The report file must match the stored golden bytes exactly.
    test::expectGoldenBytes(test::readFileBytes(RptFile), QStringLiteral("Atten.txt"));
}

TEST_F(SheetsTest, WorkstationsSavingAtOnceKeepEachSheetsLinesUnderIt)
{
    constexpr int Workers = 3, PerWorker = 6;
    // Each workstation's lines name an employee of its tag's ledger code.
    for (int w = 0; w < Workers; ++w) {
        // The worker's tag is "WS<w>". It moves its dates by 100 days for each number after "WS",
        // so no two workstations share a date or a sheet.
        test::keepLedger(QStringLiteral("WS%1").arg(w), QStringLiteral("WORKSTATION %1").arg(w));
        Cn().exec("INSERT INTO Emp_Mst (Emp_Refno, Emp_AccCode, Emp_Name, Emp_Active) VALUES (?, ?, ?, 'A')",
                  {100 + w, QStringLiteral("WS%1").arg(w), QStringLiteral("WORKSTATION %1").arg(w)});
    }
    // Each of the three workers saves six rounds, and round n writes sheets of n lines under the
    // worker's tag.
    runWorkstations(QStringLiteral(KOVRA_SHEET_WORKER), Workers, PerWorker);
    // For each header and code, the grouped query gives the count of lines and their lowest and
    // highest serial, to be checked against what the workers wrote.
    expectLinesUnderOwnHeaders("SELECT Att_RefNo FROM Attn_Trn",
                               "SELECT Ats_RefNo, Ats_EmpAccCode, COUNT(*), MIN(Ats_SlNo), MAX(Ats_SlNo) FROM Attn_Sub "
                               "GROUP BY Ats_RefNo, Ats_EmpAccCode",
                               Workers, PerWorker);
    expectLinesUnderOwnHeaders("SELECT Lvt_RefNo FROM Leave_Trn",
                               "SELECT Lvs_RefNo, Lvs_EmpAccCode, COUNT(*), MIN(Lvs_SlNo), MAX(Lvs_SlNo) FROM Leave_Sub "
                               "GROUP BY Lvs_RefNo, Lvs_EmpAccCode",
                               Workers, PerWorker);
    expectLinesUnderOwnHeaders("SELECT It_Refno FROM IO_Trn",
                               "SELECT Is_Refno, Is_Code, COUNT(*), MIN(Is_Slno), MAX(Is_Slno) FROM IO_Sub GROUP BY Is_Refno, Is_Code",
                               Workers, PerWorker);
}

}  // namespace
