// The registers and statement forms that read no pay records, written to
// their text files and compared with the golden copies; the income-tax slabs.

#include "GoldenFile.h"
#include "IncSlab.h"
#include "PayrollFixture.h"
#include "Registers.h"
#include "TextFormat.h"
#include "TextReport.h"

using namespace kovra;

namespace {

class RegistersTest : public test::PayrollTest {
protected:
    // A muster-roll line of `name` for a day, under a sheet of its own.
    static void muster(int day, const QString& name, const QDate& date, const char* in, const char* out)
    {
        // Each muster gets its own IO_Trn sheet keyed by `day`, which is a sequence number and not
        // the date, so the four calls below never share a sheet.
        Cn().exec("INSERT INTO IO_Trn (It_Refno, It_Date) VALUES (?, ?)", {day, date});
        // The single sub-row carries serial 1, the employee name and the in and out times as text.
        Cn().exec("INSERT INTO IO_Sub (Is_Refno, Is_Slno, Is_Date, Is_Code, Is_InTime, IS_OutTime) VALUES (?, 1, ?, ?, ?, ?)",
                  {day, date, name, QString::fromLatin1(in), QString::fromLatin1(out)});
    }
    // The report file is split on CRLF, so the lines compare without their terminators, and a
    // trailing empty entry follows the last CRLF.
    static QStringList fileLines() { return QString::fromLatin1(test::readFileBytes(RptFile)).split(QStringLiteral("\r\n")); }
};

TEST_F(RegistersTest, AttendanceRegisterWalksTheDaysOfThePeriod)
{
    // Inside April 1 to 3, ANIL has musters on the 1st and 3rd, while OTHER's day on the 2nd
    // belongs to another name.
    muster(1, "RAVI", QDate(2024, 4, 1), "08:30:00", "17:45:00");
    muster(2, "RAVI", QDate(2024, 4, 3), "09:10:00", "18:05:00");
    muster(3, "OTHER", QDate(2024, 4, 2), "09:00:00", "17:00:00");
    muster(4, "RAVI", QDate(2024, 4, 5), "09:00:00", "17:00:00");  // after the period
    writeAttendanceRegister(QDate(2024, 4, 1), QDate(2024, 4, 3), "RAVI");
    EXPECT_TRUE(RptFile.endsWith(u"AttLst.txt"));
    test::expectGoldenBytes(test::readFileBytes(RptFile), QStringLiteral("AttLst.txt"));

    // Day lines and the closing count for short and reversed periods.
    struct Case {
        QDate from, to;
        int dayLines;
        const char* count;
    } cases[] = {
        {QDate(2024, 4, 1), QDate(2024, 4, 1), 1, "1"},
        {QDate(2024, 4, 2), QDate(2024, 4, 2), 1, "0"},
        {QDate(2024, 4, 3), QDate(2024, 4, 1), 0, "0"},
    };
    // Only April 1 holds a muster of RAVI in these cases, so a one-day period of April 1 counts
    // "1", one of April 2 counts "0", and the reversed April 3 to April 1 prints no day at all.
    for (const Case& c : cases) {
        writeAttendanceRegister(c.from, c.to, "RAVI");
        const QStringList lines = fileLines();
        // indexOf gives -1 when the 24-dash rule is absent, and the assertion also stops the loop
        // from measuring from the file's first line.
        const qsizetype rule = lines.indexOf(DashLine(24));
        ASSERT_GT(rule, 0);
        // After the name's rule: an empty line, the days, the closing rule.
        EXPECT_EQ(lines.indexOf(DashLine(80), rule) - rule - 2, c.dayLines) << c.from.toString().toStdString();
        // QStringList::value yields an empty string past the end, so a missing count fails the
        // comparison instead of crashing.
        EXPECT_EQ(lines.value(lines.indexOf(DashLine(80), rule) + 1).trimmed(), QString::fromLatin1(c.count));
    }
}

TEST_F(RegistersTest, FramesAndFormsOfAPeriod)
{
    // A whole year, April 2024 to March 2025, is the period; these writers read no pay records, so
    // their output depends on the period alone.
    const QDate from(2024, 4, 1), to(2025, 3, 31);
    struct Case {
        void (*write)(const QDate&, const QDate&);
        const char* file;
    } cases[] = {
        {writeOverTimeRegister, "OTRpt.txt"},
        {writeIncomeTaxStatement, "IncomeTaxRpt.txt"},
        {writePfChallan, "PfChallan.txt"},
        {writePendingLoanHeads, "EmpList.txt"},
    };
    for (const Case& c : cases) {
        c.write(from, to);
        EXPECT_TRUE(RptFile.endsWith(QString::fromLatin1(c.file))) << c.file;
        test::expectGoldenBytes(test::readFileBytes(RptFile), QString::fromLatin1(c.file));
    }
}

TEST_F(RegistersTest, RoomAdvanceRegisterCountsRefundsOfVacatedStays)
{
    const auto stay = [](const char* room, const QDate& in, const QDate& out, int advance, const char* status) {
        Cn().exec("INSERT INTO Ch_Trn (Ch_RmNo, Ch_Datein, Ch_Dateout, Ch_Advance, Ch_status) VALUES (?, ?, ?, ?, ?)",
                  {QString::fromLatin1(room), in, out, Decimal(advance).toDb(), QString::fromLatin1(status)});
    };
    // The one stay inside May of room 101 that is vacated with an advance is this one; its status
    // and the room argument carry stray spaces, and the golden copy fixes how they match.
    stay("101", QDate(2026, 5, 10), QDate(2026, 5, 12), 1500, "V ");
    stay("101", QDate(2026, 5, 2), QDate(2026, 5, 4), 2000, "C");
    stay("101", QDate(2026, 5, 6), QDate(2026, 5, 7), 0, "V");
    stay("101", QDate(2026, 4, 20), QDate(2026, 4, 22), 900, "V");  // before the date
    stay("102", QDate(2026, 5, 3), QDate(2026, 5, 5), 700, "V");    // another room
    writeRoomAdvanceRegister(QDate(2026, 5, 1), " 101 ");
    test::expectGoldenBytes(test::readFileBytes(RptFile), QStringLiteral("AdvRpt.txt"));

    // Room 999 has no stays, so the totals line must show 0.00 in both of its fixed-width columns.
    writeRoomAdvanceRegister(QDate(2026, 5, 1), "999");
    const QStringList lines = fileLines();
    EXPECT_TRUE(lines.contains(FixWidth("0.00", 46, true) + FixWidth("0.00", 27, true)));
}

TEST_F(RegistersTest, SlabsAreAddedEditedAndListed)
{
    // With no slab saved, the list writer reports failure.
    EXPECT_FALSE(IncSlab::WriteSlabList());

    IncSlab s;
    // Only the name is set, and IncRefno is never assigned before these saves; the expected rows
    // show them stored as refnos 1 to 3.
    for (const char* name : {"NIL", "TEN", "TWENTY"}) {
        s.IncSlabName = QString::fromLatin1(name);
        s.SaveIncSlab();
    }
    // A nonzero IncRefno edits that slab; the save returns its refno and leaves IncRefno at 0, and
    // the padded name is stored as "NIL".
    s.IncRefno = 1;
    s.IncSlabName = "  NIL ";
    s.IncRange1 = Decimal(0);
    s.IncRange2 = Decimal(150000);
    EXPECT_EQ(s.SaveIncSlab(), 1);
    EXPECT_EQ(s.IncRefno, 0);
    s.IncRefno = 3;
    s.IncSlabName = "THIRTY";
    s.IncRange1 = Decimal(500001);
    s.IncRange2 = Decimal(1000000);
    s.IncTax = Decimal(30);
    EXPECT_EQ(s.SaveIncSlab(), 3);
    // Ranges are stored raw: 150000 rupees becomes 1500000000, and TEN's range2, never set, is 0.
    EXPECT_EQ(rows("SELECT Inc_Refno, Inc_Slab, Inc_Range2 FROM Inc_Slab ORDER BY Inc_Refno"),
              (QStringList{"1|NIL|1500000000", "2|TEN|0", "3|THIRTY|10000000000"}));
    // Each of the five saves leaves one activity row.
    EXPECT_EQ(rows("SELECT Am_Action, Am_PreState FROM Activity_Trn ORDER BY Am_Action, Am_PreState"),
              (QStringList{"Edit Inc Slab|NIL", "Edit Inc Slab|THIRTY", "New Inc Slab|NIL", "New Inc Slab|TEN",
                           "New Inc Slab|TWENTY"}));

    ASSERT_TRUE(IncSlab::WriteSlabList());
    test::expectGoldenBytes(test::readFileBytes(RptFile), QStringLiteral("IncTax.txt"));
    // Deletion through the stored procedure removes slab 2 only.
    sp_delete_Inc_Slab(Cn(), 2);
    EXPECT_EQ(count("Inc_Slab"), 2);
}

}  // namespace
