/*
 * Tests the pick list and the free functions `ListSearchKey` and `FillFlex` against a Pick_Test
 * table that `SetUp` creates and fills with 13 names. `NameList` is the host: it builds a prefix
 * query from whatever QString `search` points at and counts how often it is asked. Each test must
 * point `search` at a live string before anything builds a query, because `GetQuery` dereferences
 * it. The test then drives keys through the widget or through `ListSearchKey` directly, and reads
 * the rows back with `shown`.
 */
#include "DataAccess.h"
#include "FormStyle.h"
#include "PickList.h"
#include "TestSupport.h"

#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

using namespace kovra;

namespace {

// A screen with one list: names beginning with the search text.
struct NameList : PickListHost {
    // Must point at a string that outlives every query, because `GetQuery` dereferences it without
    // a null check unless `blank` is set.
    QString* search = nullptr;
    bool blank = false;
    // Lets a test tell a key that asks the host again apart from one that only moves within the
    // rows already listed.
    int queries = 0;
    ListQuery GetQuery() override
    {
        ++queries;
        // A default `ListQuery` has empty text; the blank-query test relies on this to check the
        // report and the one-row result.
        if (blank)
            return {};
        // The case-insensitive LIKE comes from the connection's dialect, and the typed text is
        // bound as a parameter through `LikePrefix`, so quotes and wildcard characters reach the
        // database as data.
        return {QStringLiteral("SELECT Pt_Name AS \"Name\", Pt_Code AS \"Code\" FROM Pick_Test WHERE ")
                    + Cn().dialect().likeNoCase(QStringLiteral("Pt_Name")) + QStringLiteral(" ORDER BY Pt_Name"),
                {LikePrefix(*search)}};
    }
};

class PickListTest : public test::CompanyDbTest {
protected:
    void SetUp() override
    {
        CompanyDbTest::SetUp();
        // A skipped run has no database to write to, so creating the table would fail.
        if (IsSkipped())
            return;
        Cn().exec(QStringLiteral("CREATE TABLE Pick_Test (Pt_Code INTEGER NOT NULL PRIMARY KEY, Pt_Name VARCHAR(50))"));
        // Each wildcard, quote or backslash name sits beside a near match (A_B and AXB, 50% OFF
        // and 500 UNITS, X\Y and XY), so a search that treated those characters as wildcards would
        // return extra rows. The 13 names are the count the first test expects on open.
        const QStringList names = {QStringLiteral("ABACUS"),  QStringLiteral("ABBOT"),     QStringLiteral("AB-1"),
                                   QStringLiteral("ACME"),    QStringLiteral("ZEBRA"),     QStringLiteral("ZETA"),
                                   QStringLiteral("50% OFF"), QStringLiteral("500 UNITS"), QStringLiteral("O'BRIEN"),
                                   QStringLiteral("A_B"),     QStringLiteral("AXB"),       QStringLiteral("X\\Y"),
                                   QStringLiteral("XY")};
        // Codes run 1 to 13 in list order, so ACME, the fourth name, gets code 4.
        int code = 0;
        for (const QString& n : names)
            Cn().exec(QStringLiteral("INSERT INTO Pick_Test (Pt_Code, Pt_Name) VALUES (?, ?)"), {++code, n});
    }

    // Reads column 0 only and writes an empty string for a missing item. It sorts the result so
    // that expectations do not depend on how the database orders punctuation and letter case.
    static QStringList shown(const QTableWidget* grid)
    {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r)
            out << (grid->item(r, 0) ? grid->item(r, 0)->text() : QString());
        out.sort();
        return out;
    }
};

}  // namespace

TEST_F(PickListTest, NarrowsAsTheClerkTypes)
{
    QWidget screen;
    NameList host;
    PickList list(QStringLiteral("Select"), host, &screen);
    host.search = &list.searchText;
    QTableWidget* grid = list.grid();

    // Stale text is set before opening; 13 rows afterwards shows that opening lists everything
    // regardless of it.
    list.searchText = QStringLiteral("stale");
    list.open();
    EXPECT_TRUE(list.isVisibleTo(&screen));
    EXPECT_EQ(grid->rowCount(), 13) << "opening lists everything";
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Name"));

    QTest::keyClicks(grid, QStringLiteral("ab"));
    // Typed lower-case letters are kept upper-case in the search text.
    EXPECT_EQ(list.searchText, QStringLiteral("AB"));
    EXPECT_EQ(shown(grid), (QStringList{QStringLiteral("AB-1"), QStringLiteral("ABACUS"), QStringLiteral("ABBOT")}));

    // Nothing begins with ABZ: the search starts again from Z.
    QTest::keyClick(grid, Qt::Key_Z);
    // AB plus Z gives ABZ, which matches nothing, so the search text restarts as Z alone and lists
    // ZEBRA and ZETA.
    EXPECT_EQ(list.searchText, QStringLiteral("Z"));
    EXPECT_EQ(shown(grid), (QStringList{QStringLiteral("ZEBRA"), QStringLiteral("ZETA")}));

    // The arrows move through the list without asking again.
    const int before = host.queries;
    const int row = grid->currentRow();
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(host.queries, before);
    EXPECT_EQ(grid->currentRow(), row + 1);
    // A key that types nothing asks again with the same text.
    QTest::keyClick(grid, Qt::Key_Backspace);
    EXPECT_EQ(host.queries, before + 1);
    EXPECT_EQ(list.searchText, QStringLiteral("Z"));

    // Number-pad digits and minus type as the main row does.
    QTest::keyClick(grid, Qt::Key_5, Qt::KeypadModifier);
    EXPECT_EQ(list.searchText, QStringLiteral("5"));
    EXPECT_EQ(shown(grid), (QStringList{QStringLiteral("50% OFF"), QStringLiteral("500 UNITS")}));
    QTest::keyClick(grid, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(list.searchText, QStringLiteral("-"));
    // No name begins with a minus sign (AB-1 has it inside), so the grid is cut to one blank row
    // rather than keeping the 5 rows.
    EXPECT_EQ(shown(grid), QStringList{QString()}) << "nothing matches: one blank row, no stale rows";

    QSignalSpy picked(&list, &PickList::picked);
    QSignalSpy closed(&list, &PickList::closed);
    // The spies are made before Return so that both the refused pick and the later good pick are
    // counted.
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(picked.count(), 0) << "the blank row is not a pick";
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(list.isVisibleTo(&screen));

    list.open();
    QTest::keyClicks(grid, QStringLiteral("AC"));
    QTest::keyClick(grid, Qt::Key_Return);
    ASSERT_EQ(picked.count(), 1);
    // The signal's first argument is the row; column 1 holds the code, and ACME's code is 4 from
    // `SetUp`.
    const int pickedRow = picked.at(0).at(0).toInt();
    EXPECT_EQ(list.cell(pickedRow, 0), QStringLiteral("ACME"));
    EXPECT_EQ(list.cell(pickedRow, 1), QStringLiteral("4"));
    EXPECT_TRUE(list.searchText.isEmpty());
}

TEST_F(PickListTest, SearchTextFindsExactlyWhatItSays)
{
    NameList host;
    QTableWidget grid;
    QString text;
    bool flag = false;
    host.search = &text;
    // Each case types a character that LIKE would treat specially and expects only the literal
    // match; the last case checks that letter case is ignored.
    struct Case { const char* typed; QStringList found; } cases[] = {
        {"50%", {QStringLiteral("50% OFF")}},
        {"O'B", {QStringLiteral("O'BRIEN")}},
        {"A_", {QStringLiteral("A_B")}},
        {"X\\", {QStringLiteral("X\\Y")}},
        {"ab", {QStringLiteral("AB-1"), QStringLiteral("ABACUS"), QStringLiteral("ABBOT")}},  // any letter case
    };
    for (const auto& c : cases) {
        text = QString::fromLatin1(c.typed);
        int key = 8;  // Backspace: asks again with the text as it is
        // The key and the flag are passed by reference, so one variable each is reused across the
        // calls.
        ListSearchKey(key, flag, text, host, &grid);
        EXPECT_EQ(shown(&grid), c.found) << c.typed;
    }
}

TEST_F(PickListTest, ArrowsAtTheEdgeChooseTheSearchColumn)
{
    NameList host;
    QTableWidget grid;
    QString text = QStringLiteral("AB");
    bool flag = false;
    host.search = &text;
    int key = 8;
    // The first call lists the AB names so that there is a row on which to set a current cell.
    ListSearchKey(key, flag, text, host, &grid);
    grid.setCurrentCell(0, 0);
    // With the current cell in column 0, this key clears the text and sets the flag. In column 1,
    // key 39 clears the text and clears the flag.
    key = 37;
    ListSearchKey(key, flag, text, host, &grid);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_TRUE(flag);
    text = QStringLiteral("AB");
    grid.setCurrentCell(0, 1);
    key = 39;
    ListSearchKey(key, flag, text, host, &grid);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_FALSE(flag);
}

TEST_F(PickListTest, BlankQueryIsReportedAndListsNothing)
{
    NameList host;
    host.blank = true;
    // The grid starts with 5 rows; after a blank query it must hold only one, so no old rows
    // remain.
    QTableWidget grid(5, 2);
    QString text;
    bool flag = false;
    int key = 46;
    ListSearchKey(key, flag, text, host, &grid);
    // An exact one-item list proves the report is shown once, not once per row or column.
    EXPECT_EQ(home->prompt().texts(), QStringList{QStringLiteral("Blank Query")}) << "said once";
    EXPECT_EQ(grid.rowCount(), 1);
    // Query text of only spaces counts as blank, so `FillFlex` returns false.
    EXPECT_FALSE(FillFlex(&grid, {QStringLiteral("   "), {}}));
}

TEST_F(PickListTest, AnEmptyListShowsItsOwnHeadingAndNoRowOfTheListBefore)
{
    // The bill screens refill the same grid for suppliers, sites and items.
    QWidget screen;
    NameList host;
    PickList list(QStringLiteral("Select"), host, &screen);
    QString all;
    host.search = &all;
    list.open();
    ASSERT_GT(list.grid()->rowCount(), 1);

    // The aliases give the headings, but no code is below zero, so the query lists no rows.
    const ListQuery none{QStringLiteral("SELECT Pt_Name AS \"SITE NAME\", Pt_Code AS \"Site_Code\" FROM Pick_Test "
                                        "WHERE Pt_Code < 0"),
                         {}};
    // `FillFlex` returns false for no rows, yet it still takes the headings and column count from
    // this query rather than the earlier one.
    EXPECT_FALSE(FillFlex(list.grid(), none));
    ASSERT_EQ(list.grid()->columnCount(), 2);
    EXPECT_EQ(list.grid()->horizontalHeaderItem(0)->text(), QStringLiteral("SITE NAME"));
    EXPECT_EQ(list.grid()->horizontalHeaderItem(1)->text(), QStringLiteral("Site_Code"));
    EXPECT_EQ(list.grid()->rowCount(), 1);
    // The single placeholder row does not count as a listed row.
    EXPECT_FALSE(list.isListed(0));
}

namespace {

// A list's figure column shows its widest figure whole, wider than the
// width its screen gives it when need be: a bill list's net of a crore read
// "12005988..." in its 1,300-twip column. A name may still be cut.
TEST_F(PickListTest, AFigureColumnShowsItsWidestFigureWhole)
{
    QWidget screen;
    NameList host;
    PickList list(QStringLiteral("Select"), host, &screen);
    // The widths are given in twips. Column 0 must come out as exactly `twipsToPixels(1500)`,
    // while column 1 may grow past its 1300 twips.
    SetListWidths(list.grid(), {1500, 1300});
    QFont font = list.grid()->font();  // the bill windows' size
    font.setPointSize(14);
    list.grid()->setFont(font);
    const QString wide = QStringLiteral("12005988.00");
    // The figure is put into the SQL as a literal, so every row carries the same 11-character
    // figure.
    ASSERT_TRUE(FillFlex(list.grid(), {QStringLiteral("SELECT Pt_Name AS \"CLIENT NAME\", '%1' AS \"NetAmt\" "
                                                      "FROM Pick_Test").arg(wide),
                                       {}}));
    const QFontMetrics fm(list.grid()->font());
    // Strictly greater, so the widest figure fits with room to spare at the 14-point font.
    EXPECT_GT(list.grid()->columnWidth(1), fm.horizontalAdvance(wide));
    EXPECT_EQ(list.grid()->columnWidth(0), twipsToPixels(1500));
}

}  // namespace
