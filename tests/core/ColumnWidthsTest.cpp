// Texts a database would refuse, or one back end keep and the other not, are
// refused before the database alike on both: a NUL character anywhere, and a
// text longer than the column it is written to.

#include "BulkInsert.h"
#include "ColumnWidths.h"
#include "TestSupport.h"

using namespace kovra;

namespace {

using ColumnWidths = test::CompanyDbTest;

// A five-character text with a NUL between "AB" and "C"; each statement and bulk row carrying it
// is expected to be refused with SQLSTATE 22021.
const QString kNul = QStringLiteral("AB") + QChar(0) + QStringLiteral("C");

}  // namespace

// Table and column are matched whatever their case ("ac_mst" with "AC_CODE" still gives 8), and 0
// is the answer both for an unbounded TEXT column and for a column the schema lacks.
TEST(ColumnWidthsOfTheSchema, ComeFromTheTablesAndTheirLaterChanges)
{
    EXPECT_EQ(columns::width(QStringLiteral("Ac_Mst"), QStringLiteral("Ac_Name")), 100);
    EXPECT_EQ(columns::width(QStringLiteral("ac_mst"), QStringLiteral("AC_CODE")), 8);
    EXPECT_EQ(columns::width(QStringLiteral("Emp_Mst"), QStringLiteral("Emp_CrDr")), 6);  // widened later
    EXPECT_EQ(columns::width(QStringLiteral("Activity_Trn"), QStringLiteral("Am_PreState")), 0);  // TEXT
    EXPECT_EQ(columns::width(QStringLiteral("Ac_Mst"), QStringLiteral("NoSuchColumn")), 0);
}

// Each case runs on the shared connection. An empty state means the statement must go through. Any
// other state means it must throw DbError with that SQLSTATE and a text opening with the
// invalid-data text, and leave both Ac_Mst and the Activity_Trn count as they stood.
TEST_F(ColumnWidths, RefusedBeforeTheDatabaseAlikeOnBothBackEnds)
{
    // Ac_Name is 100 wide, so fullName fills it exactly and must be stored whole (read back after
    // the loop), while longName is one character over.
    const QString longName(101, u'N'), fullName(100, u'N');
    // 10240 characters: refused for the 255-wide Am_PostState, stored whole in the TEXT
    // Am_PreState, and not refused as a WHERE comparison value, which writes nothing.
    const QString tenKb(10240, u'x');
    struct Case {
        const char* what;
        const char* sql;
        QVariantList binds;
        const char* state;  // "" when written
    } cases[] = {
        {"a name at its width", "INSERT INTO Ac_Mst (Ac_Code, Ac_Name) VALUES (?, ?)", {"13200101", fullName}, ""},
        {"a name one longer", "INSERT INTO Ac_Mst (Ac_Code, Ac_Name) VALUES (?, ?)", {"13200102", longName}, "22001"},
        {"a code one longer", "INSERT INTO Ac_Mst (Ac_Code, Ac_Name) VALUES (?, 'X')", {"132001030"}, "22001"},
        {"a NUL in a name", "INSERT INTO Ac_Mst (Ac_Code, Ac_Name) VALUES (?, ?)", {"13200104", kNul}, "22021"},
        {"a long name by update", "UPDATE Ac_Mst SET Ac_lisName = 'L', Ac_Name = ? WHERE Ac_Code = ?",
         {longName, "13700001"}, "22001"},
        {"a NUL in a condition", "SELECT COUNT(*) FROM Ac_Mst WHERE Ac_Name = ?", {kNul}, "22021"},
        {"a long name in a condition", "SELECT COUNT(*) FROM Ac_Mst WHERE Ac_Name = ?", {tenKb}, ""},
        {"10 KB into a 255 column", "INSERT INTO Activity_Trn (Am_UserId, Am_PostState) VALUES (?, ?)", {1, tenKb}, "22001"},
        {"10 KB into a text column", "INSERT INTO Activity_Trn (Am_UserId, Am_PreState) VALUES (?, ?)", {2, tenKb}, ""},
        {"a long name by insert-select",
         "INSERT INTO Ac_Mst (Ac_Code, Ac_Name) SELECT ?, ? WHERE NOT EXISTS (SELECT 1 FROM Ac_Mst WHERE Ac_Code = ?)",
         {"13200105", longName, "13200105"}, "22001"},
        {"the second row too long", "INSERT INTO Ac_Mst (Ac_Code, Ac_Name) VALUES (?, ?), (?, ?)",
         {"13200106", "SHORT", "13200107", longName}, "22001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The snapshot is taken afresh for each case, so a refusal is shown to write nothing at
        // all. This includes the insert-select, and the two-row insert whose first row alone would
        // fit.
        const QStringList before = test::queryRows(QStringLiteral("SELECT Ac_Code || Ac_Name FROM Ac_Mst ORDER BY Ac_Code"));
        const QString activity = Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Activity_Trn")).toString();
        try {
            Cn().exec(QString::fromLatin1(c.sql), c.binds);
            // Reaching this line means the statement was written; for a case that expected a
            // refusal, comparing its state with "" fails here.
            EXPECT_STREQ(c.state, "");
        } catch (const DbError& e) {
            EXPECT_EQ(e.sqlState(), QString::fromLatin1(c.state)) << e.text().toStdString();
            EXPECT_TRUE(e.text().startsWith(columns::invalidDataText())) << e.text().toStdString();
            EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Ac_Code || Ac_Name FROM Ac_Mst ORDER BY Ac_Code")), before);
            EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Activity_Trn")).toString(), activity);
        }
    }
    // After the loop, the at-width name and the 10 KB TEXT value are read back, to show they were
    // written whole and not shortened.
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = '13200101'")).toString(), fullName);
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT length(Am_PreState) FROM Activity_Trn WHERE Am_UserId = 2")).toInt(), 10240);
}

// A clerk reads the box, not the column: "Rp_Narr1 holds at most 100
// characters." was shown where the box is labelled "Narration".
TEST_F(ColumnWidths, ATextTooLongNamesTheBoxNotTheColumn)
{
    struct Case {
        const char* sql;
        QVariantList binds;
        const char* shown;
    } cases[] = {
        {"INSERT INTO RecPay_Trn (Rp_RefNo, Rp_Narr1) VALUES (?, ?)", {1, QString(101, u'N')},
         "Narration holds at most 100 characters."},
        {"UPDATE Trn_Mst SET Trn_ChqNo = ? WHERE Trn_RefNo = 0", {QString(51, u'9')},
         "Cheque No holds at most 50 characters."},
        {"INSERT INTO Ac_Mst (Ac_Code, Ac_Name) VALUES ('13200301', ?)", {QString(101, u'A')},
         "Name holds at most 100 characters."},
        {"INSERT INTO Site_Mst (St_Refno, St_Address) VALUES (1, ?)", {QString(201, u'A')},
         "Address holds at most 200 characters."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            Cn().exec(QString::fromLatin1(c.sql), c.binds);
            ADD_FAILURE() << "written";
        } catch (const DbError& e) {
            // The message is exactly two lines: the shared invalid-data text, then the box's label
            // with the column's width. For example, Rp_Narr1 at width 100 shows "Narration holds
            // at most 100 characters."
            EXPECT_EQ(e.text(), columns::invalidDataText() + u'\n' + QString::fromLatin1(c.shown));
        }
    }
}

// Spaces beyond the width are cut, as PostgreSQL cuts them, so both back ends
// keep the same text; rows copied in bulk pass the same check.
TEST_F(ColumnWidths, TrailingSpacesAreCutAndBulkRowsChecked)
{
    // The name is 100 Ns plus three spaces, 103 characters in a 100-wide column. It is accepted
    // because only spaces lie past the width, and it is read back as the 100 Ns alone.
    Cn().exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name) VALUES (?, ?)"),
              {QStringLiteral("13200201"), QString(100, u'N') + QStringLiteral("   ")});
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = '13200201'")).toString(),
              QString(100, u'N'));

    // Each row is checked as it is added: the 101-character name and the NUL row throw from add
    // itself, while the row "FINE" is taken.
    BulkInsert bulk(Cn(), QStringLiteral("Ac_Mst"), {QStringLiteral("Ac_Code"), QStringLiteral("Ac_Name")}, 2);
    bulk.add({QStringLiteral("13200202"), QStringLiteral("FINE")});
    EXPECT_THROW(bulk.add({QStringLiteral("13200203"), QString(101, u'N')}), DbError);
    EXPECT_THROW(bulk.add({QStringLiteral("13200204"), kNul}), DbError);
}
