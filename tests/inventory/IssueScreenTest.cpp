// The issue and issue-return screens typed as a clerk types: the line grid's
// keys as one table of key sequences, then notes entered, changed, deleted
// and listed through the screens, with their refusals and messages.

#include "CompanyLeftBroken.h"
#include "DataAccess.h"
#include "Database.h"
#include "FrmIssue.h"
#include "FrmViewReport.h"
#include "InventoryModule.h"
#include "RelayFixture.h"
#include "ScreenDriver.h"
#include "ScreenRegistry.h"
#include "StockNote.h"
#include "TextReport.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QRegularExpression>

using namespace kovra;

namespace {

using C = FrmIssue::Column;

// One SUGAR at its rate of 25.00, as the grid takes it from the item list.
StockNoteLine sugarLine()
{
    // The rate and the total are both 25 because a quantity of 1 gives 25 x 1 = 25; the serial
    // number and item code 1 match the SUGAR row that SetUp inserts, so notes saved directly
    // through SaveStockNote look like screen-made ones.
    StockNoteLine l;
    l.slNo = 1;
    l.itCd = 1;
    l.name = QStringLiteral("SUGAR");
    l.rate = l.total = Decimal(25);
    l.qty = Decimal(1);
    return l;
}

// Each test opens a screen through open(), drives it with keys() and the ScreenDriver, and reads
// the grid back through cell() and row(); form and screen live until the next open() or TearDown.
class IssueScreenTest : public test::CompanyDbTest {
protected:
    void SetUp() override
    {
        test::CompanyDbTest::SetUp();
        // If the base SetUp skipped the test or failed fatally, return at once so the item rows
        // are never inserted into a database that is not there.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Code, name, rate (ten-thousandths).
        const std::tuple<int, const char*, qint64> items[] = {{1, "SUGAR", 250000}, {2, "TEA", 1204500}, {0, "BROKEN", 0}};
        // In ten-thousandths, 250000 is 25.00 and 1204500 is 120.45, the rates the grid shows
        // after a pick; BROKEN has code 0 and rate 0 and is the item whose pick gives "No Record
        // Found".
        for (const auto& [code, name, rate] : items)
            Cn().exec(QStringLiteral("INSERT INTO Itm_Mst (Itm_Code, Itm_Name, Itm_Rate, Itm_CuStk) VALUES (?, ?, ?, 0)"),
                      {code, QString::fromLatin1(name), rate});
    }
    void TearDown() override
    {
        // The driver was built on form.get(), so it is dropped before the form it points at.
        screen.reset();
        form.reset();
        // A View click leaves a report viewer open; it is deleted here so it does not carry into
        // the next test.
        if (FrmViewReport* viewer = FrmViewReport::current())
            delete viewer;
        test::CompanyDbTest::TearDown();
    }
    // F is FrmIssue or FrmReturn; since the object is held as unique_ptr<FrmIssue>, F must derive
    // from FrmIssue.
    template <class F = FrmIssue> test::ScreenDriver& open()
    {
        // The old driver goes first so it never points at the form that the next line replaces and
        // destroys.
        screen.reset();
        form = std::make_unique<F>();
        form->show();
        // The window is made active so that the key clicks sent by QTest reach a focused window.
        QApplication::setActiveWindow(form.get());
        screen = std::make_unique<test::ScreenDriver>(form.get());
        return *screen;
    }
    // The grid is looked up by object name on every call rather than cached, so it follows
    // whichever form open() made last.
    QTableWidget* grid() const { return form->findChild<QTableWidget*>(QStringLiteral("MsfIssue")); }
    // Rows are numbered from 1 as the screen numbers its lines, then shifted to the widget's
    // 0-based row; a cell that has no item reads the same as an empty one.
    QString cell(int row, int col) const
    {
        const QTableWidgetItem* item = grid()->item(row - 1, col);
        return item ? item->text() : QString();
    }
    // Shifted to the screen's 1-based numbering, so with no current row (currentRow() of -1) this
    // gives 0.
    int row() const { return grid()->currentRow() + 1; }
    bool listOpen() const { return screen->list()->isVisible(); }

    // Runs a key script on the grid: words separated by blanks; {Enter},
    // {F1}, {F8}, {Del}, {BS}, {Esc} press that key; @r,c moves to a cell;
    // pick:NAME picks a listed row; anything else is typed.
    void keys(const QString& script)
    {
        // Empty parts are skipped, so runs of blanks do no harm, but no word can hold a blank, so
        // a picked name cannot contain one.
        for (const QString& word : script.split(u' ', Qt::SkipEmptyParts)) {
            // The map is static, so it is built once and shared by every call.
            static const QMap<QString, Qt::Key> named{{"{Enter}", Qt::Key_Return}, {"{F1}", Qt::Key_F1},
                                                      {"{F8}", Qt::Key_F8},        {"{Del}", Qt::Key_Delete},
                                                      {"{BS}", Qt::Key_Backspace}, {"{Esc}", Qt::Key_Escape}};
            if (named.contains(word)) {
                // While the pick list is up, the named keys go to the list so Esc and Enter act
                // there; otherwise they go to the grid.
                QWidget* target = listOpen() ? static_cast<QWidget*>(screen->list()) : grid();
                QTest::keyClick(target, named[word]);
            } else if (word.startsWith(u'@')) {
                // "@3,2" splits into "3" and "2": the row is shifted to 0-based and the column is
                // handed to the widget unchanged.
                const QStringList rc = word.mid(1).split(u',');
                // Focus goes to the grid first so the keys typed after the move land in it.
                grid()->setFocus();
                grid()->setCurrentCell(rc[0].toInt() - 1, rc[1].toInt());
            } else if (word.startsWith(u"pick:")) {
                // "pick:TEA" picks the listed row named TEA; the five characters of "pick:" are
                // cut off.
                screen->pick(word.mid(5));
            } else {
                // Plain words are typed one character at a time, so "10.456" reaches the cell's
                // key filter as six separate key presses.
                QTest::keyClicks(grid(), word);
            }
        }
    }
    // From the date box into the grid, as a note begins.
    void startLines() { screen->enter("MedBillDate"); }
    // QVariant::toInt turns a NULL into 0, so MAX over an empty table counts as 0; ASSERT_GT(ref,
    // 0) depends on this.
    int count(const QString& sql, const QVariantList& binds = {}) { return Cn().scalar(sql, binds).toInt(); }
    // The scripted prompt records every message shown and answers yes/no questions from
    // yesNoAnswers.
    ScriptedPrompt& prompt() { return home->prompt(); }

    std::unique_ptr<FrmIssue> form;
    std::unique_ptr<test::ScreenDriver> screen;
};

// Each row of the table below is run on a fresh form, so no case sees the grid, list or total that
// an earlier case left behind.
TEST_F(IssueScreenTest, TheLineGridKeys)
{
    struct Cell {
        int row, col;
        const char* text;
    };
    // Cells give the expected text of chosen cells; total is checked only when set; row and col
    // give where the cursor must end.
    const struct {
        const char* name;
        const char* script;
        std::vector<Cell> cells;
        const char* total;  // nullptr: not looked at
        bool listOpen;
        int row, col;  // where the cursor ends; 0: the focus is on Save
    } cases[] = {
        {"a picked item fills its row and goes to the rate", "{Enter} pick:SUGAR",
         {{1, C::ColSlNo, "1"}, {1, C::ColName, "SUGAR"}, {1, C::ColRate, "25.00"}, {1, C::ColItmIssId, "1"},
          {1, C::ColItCd, "1"}}, nullptr, false, 1, C::ColRate},
        {"rate 1500 and quantity 2", "{Enter} pick:SUGAR 1500 {Enter} 2 {Enter}",
         {{1, C::ColRate, "1500"}, {1, C::ColQty, "2.00"}, {1, C::ColTotal, "3,000.00"}}, "3,000.00", false, 2, C::ColName},
        {"amounts are cut, not rounded", "{Enter} pick:TEA 3.33 {Enter} 1.5 {Enter}",
         {{1, C::ColTotal, "4.99"}}, "4.99", false, 2, C::ColName},
        // A rate keeps two decimals, as the line stores it: a third is not
        // typed; a quantity keeps three.
        {"a rate's third decimal is not typed", "{Enter} pick:TEA 10.456",
         {{1, C::ColRate, "10.45"}}, nullptr, false, 1, C::ColRate},
        {"a quantity's three decimals stand", "{Enter} pick:SUGAR 10 {Enter} 2.555 {Enter}",
         {{1, C::ColQty, "2.555"}, {1, C::ColTotal, "25.55"}}, "25.55", false, 2, C::ColName},
        {"Enter on an empty quantity makes it 1", "{Enter} pick:TEA {Enter} {Enter}",
         {{1, C::ColQty, "1.00"}, {1, C::ColTotal, "120.45"}}, "120.45", false, 2, C::ColName},
        {"Enter on a zero quantity makes it 1", "{Enter} pick:SUGAR {Enter} 0 {Enter}",
         {{1, C::ColQty, "1.00"}, {1, C::ColTotal, "25.00"}}, "25.00", false, 2, C::ColName},
        {"the first key replaces the cell, later keys add to it", "{Enter} pick:SUGAR 3 0",
         {{1, C::ColRate, "30"}, {1, C::ColTotal, "0.00"}}, "0.00", false, 1, C::ColRate},
        {"Backspace drops the last character", "{Enter} pick:SUGAR 150 {BS}", {{1, C::ColRate, "15"}}, nullptr, false, 1,
         C::ColRate},
        {"Delete empties a cell of a row with an item", "{Enter} pick:SUGAR {Del}",
         {{1, C::ColRate, ""}, {1, C::ColName, "SUGAR"}}, nullptr, false, 1, C::ColRate},
        {"Delete removes a row without an item", "@2,1 {F1} pick:TEA @1,1 {Del}",
         {{1, C::ColName, "TEA"}, {1, C::ColSlNo, "1"}, {2, C::ColName, ""}}, nullptr, false, 1, C::ColName},
        {"Enter under an empty row opens no list", "@3,1 {Enter}", {}, nullptr, false, 3, C::ColName},
        {"Enter under an item opens the list", "{Enter} pick:SUGAR {Enter} {Enter} {Enter}", {}, nullptr, true, 2,
         C::ColName},
        {"F1 opens the list in any row", "@5,1 {F1}", {}, nullptr, true, 5, C::ColName},
        {"Esc closes the list and stays in the item column", "{Enter} {Esc}", {}, nullptr, false, 1, C::ColName},
        {"F8 left of the quantity goes to Save with the total", "{Enter} pick:SUGAR {Enter} 4 {Enter} @1,1 {F8}", {},
         "100.00", false, 0, 0},
        {"F8 in the quantity stays", "{Enter} pick:SUGAR {Enter} {F8}", {}, nullptr, false, 1, C::ColQty},
        {"letters are not typed into numbers", "{Enter} pick:SUGAR 1x2", {{1, C::ColRate, "12"}}, nullptr, false, 1,
         C::ColRate},
        {"a second point is not typed", "{Enter} pick:SUGAR 10 {Enter} 2.5.", {{1, C::ColQty, "2.5"}}, nullptr, false, 1,
         C::ColQty},
        {"the quantity read up to its point", "{Enter} pick:SUGAR 10 {Enter} 2.5. {Enter}",
         {{1, C::ColQty, "2.50"}, {1, C::ColTotal, "25.00"}}, "25.00", false, 2, C::ColName},
    };
    // SCOPED_TRACE adds the case's name to any failure inside it, since every case runs in this
    // one test.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // open() replaces the previous case's form, so each script starts from an empty grid.
        open();
        startLines();
        keys(QString::fromLatin1(c.script));
        for (const Cell& want : c.cells)
            EXPECT_EQ(cell(want.row, want.col), QString::fromLatin1(want.text)) << want.row << "," << want.col;
        // The total box is compared as text, so its grouping and its two decimals count too:
        // "3,000.00" is 1500 x 2.
        if (c.total)
            EXPECT_EQ(screen->box("TxtGross")->text(), QString::fromLatin1(c.total));
        EXPECT_EQ(listOpen(), c.listOpen);
        // A row of 0 in the table means the focus is expected on Save and not in the grid, as
        // after F8 left of the quantity.
        if (c.row == 0) {
            EXPECT_EQ(screen->focus(), screen->get<QWidget>("CmdSave"));
        } else {
            EXPECT_EQ(row(), c.row);
            EXPECT_EQ(grid()->currentColumn(), c.col);
        }
    }
}

// Modify with no notes on file brings up an empty list; after Esc closes it, Enter in the item
// column opens nothing, and only F1 opens the item list.
TEST_F(IssueScreenTest, OutsideAddOnlyF1OpensTheItemList)
{
    test::ScreenDriver& s = open();
    s.click("CmdModify");  // no notes: the list comes up empty
    QTest::keyClick(s.list(), Qt::Key_Escape);
    keys("@1,1 {Enter}");
    EXPECT_FALSE(listOpen());
    keys("{F1}");
    EXPECT_TRUE(listOpen());
}

// Checks what a fresh issue screen shows before anything is typed: title, grid shape, headings,
// default boxes, the type box's key filter and the Enter order between boxes.
TEST_F(IssueScreenTest, TheGridAndBoxesAsLoaded)
{
    test::ScreenDriver& s = open();
    EXPECT_EQ(form->windowTitle(), u" Issue");
    // The grid starts one row short of RowsAtStart.
    EXPECT_EQ(grid()->rowCount() + 1, FrmIssue::RowsAtStart);
    QStringList heads;
    for (int c = 0; c < grid()->columnCount(); ++c)
        heads << grid()->horizontalHeaderItem(c)->text();
    // The first seven headings, joined with '|', must equal HeadingFormat once its '<' and '>'
    // characters are stripped.
    EXPECT_EQ(heads.mid(0, 7).join(u'|'),
              QString::fromLatin1(FrmIssue::HeadingFormat).remove(u'<').remove(u'>'));
    // Column 7 is hidden; the clerk never sees it.
    EXPECT_TRUE(grid()->isColumnHidden(7));
    // With no note on file the proposed number is 1.
    EXPECT_EQ(s.box("TxtBillNo")->text(), u"1");
    EXPECT_EQ(s.box("MedBillDate")->text(), u"15/06/2026");
    EXPECT_EQ(s.box("TxtType")->text(), u"F");

    // The type box takes F or S in either case and nothing else.
    const struct {
        Qt::Key key;
        const char* shown;
    } letters[] = {{Qt::Key_S, "S"}, {Qt::Key_X, "S"}, {Qt::Key_F, "F"}, {Qt::Key_Backspace, "F"}, {Qt::Key_S, "S"}};
    // The steps run in order on one box: S is taken, X is refused so S stays, F is taken,
    // Backspace is refused so F stays, then S is taken again.
    for (const auto& l : letters) {
        s.key("TxtType", l.key);
        EXPECT_EQ(s.box("TxtType")->text(), QString::fromLatin1(l.shown));
    }
    // F typed with Shift is still taken.
    QTest::keyClick(s.box("TxtType"), Qt::Key_F, Qt::ShiftModifier);
    EXPECT_EQ(s.box("TxtType")->text(), u"F");
    // Enter moves the focus along a fixed chain: type to checked, number to date, total to Save.
    s.enter("TxtType");
    EXPECT_EQ(s.focus(), s.box("TxtChecked"));
    s.enter("TxtBillNo");
    EXPECT_EQ(s.focus(), s.box("MedBillDate"));
    s.enter("TxtGross");
    EXPECT_EQ(s.focus(), s.get<QWidget>("CmdSave"));

    // After registration, both screens can be found by name in the registry.
    inventory::registerScreens();
    for (const char* name : {"FrmIssue", "FrmReturn"})
        EXPECT_TRUE(ScreenRegistry::has(QString::fromLatin1(name))) << name;
}

// One note is followed through Add, refused Saves, a Save, Modify with changed and added lines,
// and a Delete answered No and then Yes.
TEST_F(IssueScreenTest, NotesAreEnteredChangedAndDeleted)
{
    test::ScreenDriver& s = open();
    // A note without lines: F8 gives the total, Save refuses it as an empty document.
    startLines();
    // With no lines, F8 still puts a total of 0.00 in the box, yet Save refuses the note as
    // invalid and writes no header.
    keys("{F8}");
    EXPECT_EQ(s.box("TxtGross")->text(), u"0.00");
    s.click("CmdSave");
    EXPECT_EQ(prompt().lastText(), u"Cannot Save !.... Invalid Data...             ");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Iss_Trn")), 0);
    // One stored empty by an earlier release is on file as note 1.
    Cn().exec(QStringLiteral("INSERT INTO Iss_Trn (Ist_Refno, Ist_No, Ist_Date, Ist_Total, Ist_From, Ist_To, Ist_Fs) "
                             "VALUES (1, 1, '2026-06-15', 0, 0, 0, 'F')"));
    // A note is now on file as number 1, so Add proposes 2.
    s.click("CmdAdd");
    EXPECT_EQ(s.box("TxtBillNo")->text(), u"2");
    EXPECT_EQ(s.box("MedBillDate")->text(), u"15/06/2026");

    // Two lines, a gap, an item without its quantity: Save names that row
    // and stores nothing until the clerk deletes it (or types a quantity).
    s.type("TxtBillNo", "7");
    // The date is set directly, while the number and type go through typing; the lowercase s is
    // later stored as S.
    s.box("MedBillDate")->setText(QStringLiteral("14/06/2026"));
    s.type("TxtType", "s");
    startLines();
    // Row 1 is SUGAR at rate 10 and quantity 3 (30.00), row 2 is TEA at 120.45 and quantity 2
    // (240.90), row 3 stays empty, and row 4 is SUGAR with no quantity typed.
    keys("{Enter} pick:SUGAR 10 {Enter} 3 {Enter} {Enter} pick:TEA {Enter} 2 {Enter} @4,1 {F1} pick:SUGAR @1,1 {F8}");
    // 30.00 + 240.90 = 270.90; the row with no quantity adds nothing.
    EXPECT_EQ(s.box("TxtGross")->text(), u"270.90");
    s.click("CmdSave");
    // The refusal names row 4, the only row with an item and no quantity, and leaves the cursor in
    // that row's quantity cell.
    EXPECT_EQ(prompt().lastText(),
              u"Row 4 has no quantity: type its quantity, or press Delete on its item to remove the row");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Iss_Trn WHERE Ist_Refno = 2")), 0);
    EXPECT_EQ(row(), 4);
    EXPECT_EQ(grid()->currentColumn(), C::ColQty);
    // Delete on row 4's item removes the row, leaving two lines and the empty row 3 between them.
    keys("@4,1 {Del}");
    s.click("CmdSave");
    // The header has reference 2, the number 7 as typed, and the total 270.90 stored as 2709000
    // ten-thousandths.
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Ist_Refno, Ist_No, Ist_Date, Ist_Total, Ist_Fs FROM Iss_Trn "
                                             "WHERE Ist_Refno = 2")),
              QStringList{u"2|7|2026-06-14|2709000|S"_qs});
    // Lines are stored in ten-thousandths: rate 10 is 100000, quantity 3 is 30000, and 10 x 3 = 30
    // is 300000; the empty row 3 is dropped, so TEA gets serial number 2.
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Iss_Slno, Iss_ItmIssId, Iss_ItCd, Iss_Name, Iss_Rate, Iss_Qty, "
                                             "Iss_Total, Iss_No, Iss_Fs FROM Iss_Sub ORDER BY Iss_Slno")),
              (QStringList{u"1|1|1|SUGAR|100000|30000|300000|7|S"_qs, u"2|2|2|TEA|1204500|20000|2409000|7|S"_qs}))
        << "the screen proposes id 1 for every line of the first note; each line is saved under an id of its own";
    // After a save, the next proposed number is one past the saved 7.
    EXPECT_EQ(s.box("TxtBillNo")->text(), u"8");

    // Modify: the note list, the note loaded, one line changed and one more; same key.
    s.click("CmdModify");
    // The note list shows 7 before 1, the later note first.
    EXPECT_EQ(s.listed(), (QStringList{u"7"_qs, u"1"_qs}));
    s.pick(QStringLiteral("7"));
    EXPECT_EQ(s.focus(), s.box("TxtBillNo"));
    EXPECT_EQ(s.box("MedBillDate")->text(), u"14/06/2026");
    EXPECT_EQ(s.box("TxtType")->text(), u"S");
    EXPECT_EQ(s.box("TxtGross")->text(), u"270.90");
    EXPECT_EQ(cell(2, C::ColQty), u"2.00");
    // Row 2's quantity becomes 5; F1 then opens the list in row 3, SUGAR is picked, and two Enters
    // keep its rate and let the empty quantity become 1.
    keys("@2,3 5 {Enter} {F1} pick:SUGAR {Enter} {Enter} @1,1 {F8}");
    s.click("CmdSave");
    // The note keeps reference 2: TEA is 120.45 x 5 = 602.25 (6022500) and the new SUGAR line is
    // 25 x 1 = 25 (250000).
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Iss_Refno, Iss_Slno, Iss_Name, Iss_Qty, Iss_Total FROM Iss_Sub "
                                             "ORDER BY Iss_Slno")),
              (QStringList{u"2|1|SUGAR|30000|300000"_qs, u"2|2|TEA|50000|6022500"_qs, u"2|3|SUGAR|10000|250000"_qs}));
    // 30.00 + 602.25 + 25.00 = 657.25, stored as 6572500.
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Ist_Total FROM Iss_Trn WHERE Ist_Refno = 2")),
              QStringList{u"6572500"_qs});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Iss_Trn")), 2);
    EXPECT_TRUE(listOpen());  // the Modify list again

    // Delete: No changes nothing and Save works again; Yes deletes the note.
    QTest::keyClick(s.list(), Qt::Key_Escape);
    // In Delete mode, picking note 7 sends the focus to Save, and the question is only asked
    // there.
    s.click("CmdDelete");
    s.pick(QStringLiteral("7"));
    EXPECT_EQ(s.focus(), s.get<QWidget>("CmdSave"));
    // The yes/no answers are set before each click, since Save reads one answer per question
    // asked.
    prompt().yesNoAnswers = {false};
    s.click("CmdSave");
    EXPECT_EQ(prompt().lastText(), u"Delete the Issue (Y/N");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Iss_Sub")), 3);
    prompt().yesNoAnswers = {true};
    s.click("CmdSave");
    // Yes removes note 7's header and all three of its lines; only note 1 is left, and it has no
    // lines.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Iss_Trn")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Iss_Sub")), 0);
    // After the delete the screen returns to add mode and proposes 2, the number after the one
    // note left.
    EXPECT_EQ(form->EntryMode, u"A");
    EXPECT_EQ(s.box("TxtBillNo")->text(), u"2");
    EXPECT_EQ(s.box("TxtType")->text(), u"F");
}

// Covers refused numbers, a line insert that fails inside the save, and the messages that come
// from picking in the lists.
TEST_F(IssueScreenTest, RefusalsAndFailuresKeepTheNote)
{
    test::ScreenDriver& s = open();
    startLines();
    keys("{Enter} pick:SUGAR 4 {Enter} 2 {Enter}");

    // Number boxes that hold no whole number are refused like empty ones.
    for (const char* number : {"", "12a", "1.5"}) {
        // The messages are cleared on each pass, so lastText() belongs to this number alone.
        prompt().messages.clear();
        s.type("TxtBillNo", QString::fromLatin1(number));
        s.click("CmdSave");
        EXPECT_EQ(prompt().lastText(), u"Cannot Save !.... Invalid Data...             ") << number;
        EXPECT_EQ(s.focus(), s.box("TxtBillNo"));
    }
    EXPECT_EQ(cell(1, C::ColName), u"SUGAR");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Iss_Trn")), 0);
    // A whole number lets the same lines save, which shows the refusals above came from the number
    // box alone.
    s.type("TxtBillNo", "5");
    s.click("CmdSave");
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Iss_Sub")), 1);

    // A failure after the header leaves the old note whole, the screen as it was.
    const QStringList before = test::queryRows(QStringLiteral("SELECT * FROM Iss_Trn"))
                               + test::queryRows(QStringLiteral("SELECT * FROM Iss_Sub"));
    s.click("CmdModify");
    s.pick(QStringLiteral("5"));
    keys("@1,3 9 {Enter} @1,1 {F8}");
    // Inserts into Iss_Sub fail from here on, so the save fails after the header of note 5 has
    // been written.
    test::refuseInserts(QStringLiteral("Iss_Sub"));
    prompt().messages.clear();
    s.click("CmdSave");
    // The failure is reported in one message and no more.
    EXPECT_EQ(prompt().messages.size(), 1u);
    // Both tables equal the snapshot taken before, so the header changed inside the failed save
    // was put back as well.
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT * FROM Iss_Trn")) + test::queryRows(QStringLiteral("SELECT * FROM Iss_Sub")),
              before);
    EXPECT_EQ(cell(1, C::ColQty), u"9.00");
    // The busy flag is clear again after the failure, so a later Save is not held off.
    EXPECT_FALSE(form->SaveBusy);

    // Messages of the lists and of loading a note.
    prompt().messages.clear();
    // BROKEN has item code 0, and picking it gives "No Record Found".
    keys("@2,1 {F1} pick:BROKEN");
    EXPECT_EQ(prompt().lastText(), u"No Record Found");
    // A header with reference 9 and number 20 but no lines: loading it fails, though its number
    // still fills the box.
    Cn().exec(QStringLiteral("INSERT INTO Iss_Trn (Ist_Refno, Ist_No, Ist_Date, Ist_Total, Ist_From, Ist_To, Ist_Fs) "
                             "VALUES (9, 20, '2026-06-01', 0, 0, 0, 'F')"));
    s.click("CmdModify");
    s.pick(QStringLiteral("20"));
    EXPECT_EQ(prompt().lastText(), u"Cannot Get Bill Details");
    EXPECT_EQ(s.box("TxtBillNo")->text(), u"20");
    s.click("CmdModify");
    // The note is deleted underneath the open list, so picking 20 afterwards finds no note of that
    // number.
    DeleteStockNote(Cn(), StockNoteTables::issues(), 9);
    s.pick(QStringLiteral("20"));
    EXPECT_EQ(prompt().lastText(), u"Invalid Bill No");
}

// A row put into the grid without keys, with a total larger than the books hold, must stop the
// whole save and put the cursor on that row.
TEST_F(IssueScreenTest, ALineAboveWhatTheBooksTakeIsRefusedWithTheFocusOnIt)
{
    test::ScreenDriver& s = open();
    startLines();
    keys("{Enter} pick:SUGAR 4 {Enter} 2 {Enter}");
    // A second line written by something else, its total above the largest figure.
    grid()->setItem(1, C::ColName, new QTableWidgetItem(QStringLiteral("TEA")));
    grid()->setItem(1, C::ColTotal, new QTableWidgetItem(QStringLiteral("10,000,00,00,000.00")));
    s.type("TxtBillNo", "5");
    prompt().messages.clear();
    s.click("CmdSave");
    // Exactly one message is shown, the general invalid-data one, not a row-naming one.
    EXPECT_EQ(prompt().texts(), QStringList{"Cannot Save !.... Invalid Data...             "});
    EXPECT_EQ(s.focus(), grid());
    EXPECT_EQ(row(), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Iss_Trn")), 0);
}

// Runs the same steps on the issue and the return screens; t supplies each one's table and column
// names, and the message text asserted is the same for both.
TEST_F(IssueScreenTest, ANoteNumberTakenIsRefusedOrGivesWayWithAWord)
{
    for (const bool issues : {true, false}) {
        SCOPED_TRACE(issues ? "issues" : "returns");
        const StockNoteTables& t = issues ? StockNoteTables::issues() : StockNoteTables::returns();
        const auto numbers = [&] {
            // Note numbers in reference order, the order in which the notes were stored.
            return test::queryRows(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(t.h("No"), t.trn, t.h("RefNo")));
        };
        // The return screen is opened through the same fixture, held as its FrmIssue base.
        test::ScreenDriver& s = issues ? open() : open<FrmReturn>();
        const auto oneLine = [&] {
            startLines();
            keys("{Enter} pick:SUGAR 4 {Enter} 2 {Enter} @1,1 {F8}");
        };
        oneLine();
        s.click("CmdSave");
        ASSERT_EQ(numbers(), QStringList{u"1"_qs});

        // A typed number another note holds: refused, the note stays on the screen.
        prompt().messages.clear();
        s.type("TxtBillNo", "1");
        oneLine();
        s.click("CmdSave");
        EXPECT_EQ(prompt().texts(), QStringList{u"Issue Reg. No Already Exists"_qs});
        EXPECT_EQ(s.focus(), s.box("TxtBillNo"));
        EXPECT_EQ(cell(1, C::ColName), u"SUGAR");
        EXPECT_EQ(numbers(), QStringList{u"1"_qs});

        // The proposed number taken meanwhile by another workstation: the next one, and the clerk is told.
        s.type("TxtBillNo", "2");
        // A second connection stands in for another workstation.
        const auto other = secondConnection();
        // Both arms of ?: must have one type: make_unique<Rec>() converts to
        // unique_ptr<StockNote>, so the Issue arm is built as that type directly.
        std::unique_ptr<StockNote> meanwhile = issues ? std::unique_ptr<StockNote>(new Issue) : std::make_unique<Rec>();
        meanwhile->no = 2;
        meanwhile->date = QDate(2026, 6, 15);
        meanwhile->total = Decimal(25);
        // Saved as Proposed, this takes number 2 before the screen's own Save of the 2 typed into
        // its box; an empty string means the save succeeded.
        ASSERT_EQ(SaveStockNote(*other, *meanwhile, {sugarLine()}, NoteNumber::Proposed), QString());
        prompt().messages.clear();
        s.click("CmdSave");
        // Because 2 was proposed and is now taken, the note goes in as 3 and the clerk is told so;
        // the next number proposed is then 4.
        EXPECT_EQ(prompt().texts(), QStringList{u"Saved as Issue Reg. No 3"_qs});
        EXPECT_EQ(numbers(), (QStringList{u"1"_qs, u"2"_qs, u"3"_qs}));
        EXPECT_EQ(s.box("TxtBillNo")->text(), u"4");

        // A change to a number another note holds: refused; keeping its own number saves.
        s.click("CmdModify");
        // Note 3 loaded and renumbered to 2 is refused, as 2 belongs to the other note.
        s.pick(QStringLiteral("3"));
        s.type("TxtBillNo", "2");
        prompt().messages.clear();
        s.click("CmdSave");
        EXPECT_EQ(prompt().texts(), QStringList{u"Issue Reg. No Already Exists"_qs});
        EXPECT_EQ(s.focus(), s.box("TxtBillNo"));
        s.type("TxtBillNo", "3");
        prompt().messages.clear();
        s.click("CmdSave");
        // Saving the note under its own number, 3, shows no message and leaves the numbers as they
        // were.
        EXPECT_EQ(prompt().texts(), QStringList{});
        EXPECT_EQ(numbers(), (QStringList{u"1"_qs, u"2"_qs, u"3"_qs}));
    }
}

// The note opened is forgotten once the window no longer shows it: after a
// Save of it, after Modify pressed again, each followed by Esc in the list.
// A new note typed then is stored as a note of its own; it was written over
// the note opened before, which was lost.
TEST_F(IssueScreenTest, ANoteTypedAfterTheOpenedOneLeftTheScreenIsANewNote)
{
    // For both screens, the note left behind by Save or by Modify must not be written over when a
    // new note is typed afterwards.
    for (const bool issues : {true, false}) {
        SCOPED_TRACE(issues ? "issues" : "returns");
        const StockNoteTables& t = issues ? StockNoteTables::issues() : StockNoteTables::returns();
        // Pairs each header's number with its lines' names and quantities, joining lines to
        // headers by reference number.
        const QString notes = QStringLiteral("SELECT h.%1, s.%2, s.%3 FROM %4 h JOIN %5 s ON s.%6 = h.%7 ORDER BY h.%1")
                                  .arg(t.h("No"), t.l("Name"), t.l("Qty"), t.trn, t.sub, t.l("RefNo"), t.h("RefNo"));
        test::ScreenDriver& s = issues ? open() : open<FrmReturn>();
        startLines();
        keys("{Enter} pick:SUGAR 4 {Enter} 2 {Enter} @1,1 {F8}");
        s.click("CmdSave");
        // Note 1 holds SUGAR at quantity 2, stored as 20000.
        ASSERT_EQ(test::queryRows(notes), QStringList{u"1|SUGAR|20000"_qs});

        // The two ways the opened note leaves the screen, each followed by Esc in the list that
        // comes up.
        const std::function<void()> leaves[] = {
            [&] { s.click("CmdSave"); },    // saved unchanged: the Modify list again
            [&] { s.click("CmdModify"); },  // Modify pressed again
        };
        // The new notes are numbered 5 and then 6, so each one can be told apart from note 1 in
        // the stored rows.
        int number = 5;
        QStringList stored{u"1|SUGAR|20000"_qs};
        for (const auto& leave : leaves) {
            // Note 1 is loaded again before each leave, so each pass starts from the opened note.
            s.click("CmdModify");
            s.pick(QStringLiteral("1"));
            leave();
            QTest::keyClick(s.list(), Qt::Key_Escape);
            s.type("TxtBillNo", QString::number(number));
            startLines();
            keys("{F1} pick:TEA {Enter} 7 {Enter} @1,1 {F8}");
            prompt().messages.clear();
            s.click("CmdSave");
            // Each pass adds one new note with TEA at quantity 7 (70000), while note 1's row must
            // stay as it was.
            stored << QStringLiteral("%1|TEA|70000").arg(number++);
            EXPECT_EQ(test::queryRows(notes), stored);
        }
    }
}

// With one stored line holding line id 40, the ids the grid proposes after a pick come out as 40
// plus the row: 43 in row 3, 41 in row 1.
TEST_F(IssueScreenTest, LineIdsFollowTheStoredLines)
{
    test::companyLeftBroken("a stored line alone holds the largest line id");
    // Only a line row is inserted, under reference 1, with no header for it.
    Cn().exec(QStringLiteral("INSERT INTO Iss_Sub (Iss_Refno, Iss_ItmIssId, Iss_Slno) VALUES (1, 40, 1)"));
    open();
    startLines();
    // Row 3 is picked first, so the ids do not depend on the order of the picks.
    keys("@3,1 {F1} pick:SUGAR @1,1 {F1} pick:TEA");
    EXPECT_EQ(cell(3, C::ColItmIssId), u"43");
    EXPECT_EQ(cell(1, C::ColItmIssId), u"41");
}

// The return screen writes to Rec_Trn and Rec_Sub, and its type box keeps what is put in, except
// that an empty box is stored as F.
TEST_F(IssueScreenTest, TheReturnScreenKeepsItsOwnTablesAndLetters)
{
    test::ScreenDriver& s = open<FrmReturn>();
    EXPECT_EQ(form->windowTitle(), u" Issue Return");
    EXPECT_EQ(s.box("TxtType")->text(), u"F");
    const struct {
        const char* typed;
        const char* stored;
    } letters[] = {{"", "F"}, {"  ", ""}, {"S", "S"}};
    // Each pass Adds a fresh note, puts the type straight into the box past its key filter, and
    // saves TEA at quantity 3.
    for (const auto& l : letters) {
        // Add leaves the type box empty, so the text set next is all the box holds.
        s.click("CmdAdd");
        EXPECT_EQ(s.box("TxtType")->text(), u"");
        s.box("TxtType")->setText(QString::fromLatin1(l.typed));
        startLines();
        keys("{Enter} pick:TEA {Enter} 3 {Enter}");
        s.click("CmdSave");
    }
    // Empty is stored as F, two blanks as an empty type, and S as S; the same letter goes onto the
    // note's line.
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Ret_RefNo, Ret_No, Ret_Fs FROM Rec_Trn ORDER BY Ret_RefNo")),
              (QStringList{u"1|1|F"_qs, u"2|2|"_qs, u"3|3|S"_qs}));
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Res_Refno, Res_Qty, Res_Fs FROM Rec_Sub ORDER BY Res_Refno")),
              (QStringList{u"1|30000|F"_qs, u"2|30000|"_qs, u"3|30000|S"_qs}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Iss_Trn")), 0);

    // The View lists the returns of the date in the viewer.
    s.click("CmdView");
    ASSERT_TRUE(FrmViewReport::current());
    // The viewer is given the report file, whose path ends in RawRpt.txt.
    EXPECT_TRUE(RptFile.endsWith(u"RawRpt.txt"));
    // The three returns saved above all carry the date the screen proposed, the date the View
    // lists.
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT COUNT(*) FROM Rec_Trn WHERE Ret_Date = ?"), {QDate(2026, 6, 15)}),
              QStringList{u"3"_qs});
}

}  // namespace

namespace {

// Notes 3, 4 and 5 are dated the 14th, the 2nd and the 14th of June; Left in the date column sorts
// the list by date and typing searches that column.
TEST_F(IssueScreenTest, TheNoteListSearchesByDateAfterLeftArrow)
{
    // Saved with NoteNumber::Typed, so each note keeps exactly its given number.
    for (const auto& [no, day] : {std::pair{3, 14}, std::pair{4, 2}, std::pair{5, 14}}) {
        Issue note;
        note.no = no;
        note.date = QDate(2026, 6, day);
        note.total = Decimal(25);
        ASSERT_EQ(SaveStockNote(Cn(), note, {sugarLine()}, NoteNumber::Typed), QString());
    }
    test::ScreenDriver& s = open();
    s.click("CmdModify");
    // Before the Left arrow, the list runs from the highest number down.
    EXPECT_EQ(s.listed(), (QStringList{u"5"_qs, u"4"_qs, u"3"_qs}));
    // Left arrow in the date column: the search goes by the date shown.
    s.list()->setCurrentCell(0, 1);
    QTest::keyClick(s.list(), Qt::Key_Left);
    // Sorted by date, June 2 comes first, then the two notes of the 14th, 3 and then 5.
    EXPECT_EQ(s.listed(), (QStringList{u"4"_qs, u"3"_qs, u"5"_qs}));
    QTest::keyClicks(s.list(), QStringLiteral("14"));
    // Typing 14 leaves in column 1 just the two rows dated 14/06/2026.
    EXPECT_EQ(s.listed(1), (QStringList{u"14/06/2026"_qs, u"14/06/2026"_qs}));
    s.pick(QStringLiteral("5"));
    EXPECT_EQ(s.box("TxtBillNo")->text(), u"5");
    EXPECT_EQ(s.box("MedBillDate")->text(), u"14/06/2026");
}


// The stored note is the note the screen showed at Save: its total is the
// sum of its stored lines, and its lines are the rows that name a picked
// item and hold a quantity, wherever they stand, each rate x quantity.
class IssueStoredAsShownTest : public IssueScreenTest {
protected:
    // The lines the screen shows, as the note must be stored:
    // "name|rate|qty|total" in ten-thousandths, from the test's own reckoning.
    QStringList shownLines() const
    {
        // Rows are counted from 1, as cell() counts them, up to the grid's last row.
        QStringList out;
        for (int r = 1; r <= grid()->rowCount(); ++r) {
            if (!isLine(r))
                continue;
            // ValD reads the cell text, so the grouped "3,000.00" and the plain "2.5" are both
            // read as numbers.
            const Decimal qty = ValD(cell(r, C::ColQty)), rate = ValD(cell(r, C::ColRate));
            // The rate to two places, the quantity to three, their product cut to two.
            const Decimal total = rate.cut(2).multiply(qty.cut(3), Rounding::TowardZero).cut(2);
            out << QStringLiteral("%1|%2|%3|%4")
                       .arg(cell(r, C::ColName).trimmed())
                       .arg(rate.raw())
                       .arg(qty.raw())
                       .arg(total.raw());
        }
        return out;
    }
    // A row counts as a line only with a name, a nonzero item code, and a rate and a quantity
    // above zero; rows missing any of these are not stored.
    bool isLine(int r) const
    {
        return !cell(r, C::ColName).trimmed().isEmpty() && cell(r, C::ColItCd).trimmed().toInt() != 0 &&
               ValD(cell(r, C::ColQty)) > Decimal() && ValD(cell(r, C::ColRate)) > Decimal();
    }
    // A row that shows something beside its serial number but is no line:
    // Save must refuse it, never leave it out.
    bool shownButNoLine(int r) const
    {
        // Columns from ColName onward are checked; the serial number column is left out, so a row
        // showing only its number does not count.
        if (isLine(r))
            return false;
        for (int c = C::ColName; c < grid()->columnCount(); ++c)
            if (!cell(r, c).trimmed().isEmpty())
                return true;
        return false;
    }
    bool anyRowNotALine() const
    {
        for (int r = 1; r <= grid()->rowCount(); ++r)
            if (shownButNoLine(r))
                return true;
        return false;
    }
    // Lines are joined to their header by note number and not by reference, then ordered by serial
    // number.
    QStringList storedLines(int refNo)
    {
        return test::queryRows(QStringLiteral("SELECT Iss_Name, Iss_Rate, Iss_Qty, Iss_Total FROM Iss_Sub s "
                                              "JOIN Iss_Trn t ON t.Ist_No = s.Iss_No WHERE t.Ist_Refno = %1 "
                                              "ORDER BY Iss_Slno")
                                   .arg(refNo));
    }
    // The last note saved: its total against the sum of its stored lines.
    void expectTotalOfStoredLines()
    {
        // MAX(Ist_Refno) picks the newest note; on an empty table count() gives 0 and the ASSERT
        // stops.
        const int ref = count(QStringLiteral("SELECT MAX(Ist_Refno) FROM Iss_Trn"));
        ASSERT_GT(ref, 0) << "a note was saved";
        // COALESCE makes a note with no lines compare against 0 rather than NULL.
        EXPECT_EQ(count(QStringLiteral("SELECT Ist_Total FROM Iss_Trn WHERE Ist_Refno = ?"), {ref}),
                  count(QStringLiteral("SELECT COALESCE(SUM(Iss_Total), 0) FROM Iss_Sub s JOIN Iss_Trn t "
                                       "ON t.Ist_No = s.Iss_No WHERE t.Ist_Refno = ?"),
                        {ref}));
    }
};

// Each script ends in either a refusal naming its row, with the note count unchanged, or exactly
// the listed lines stored with a total equal to their sum.
TEST_F(IssueStoredAsShownTest, TheStoredTotalIsTheSumOfTheStoredLines)
{
    const QString noLine = QStringLiteral("Cannot Save !.... Invalid Data...             ");
    const QString noQuantity =
        QStringLiteral("Row %1 has no quantity: type its quantity, or press Delete on its item to remove the row");
    const QString noItem = QStringLiteral("Row %1 has no item: choose its item, or press Delete on it to remove the row");
    const QString noRate = QStringLiteral("Row %1 has no rate: type its rate, or press Delete on its item to remove the row");
    const struct {
        const char* name;
        const char* script;
        QStringList lines;  // stored, "name|rate|qty|total" in ten-thousandths
        QString refusal;    // the save refused with this word, nothing stored
    } cases[] = {
        {"Delete in a filled quantity: the row named", "{Enter} pick:SUGAR 10 {Enter} 3 {Enter} @1,3 {Del}", {},
         noQuantity.arg(1)},
        {"Delete in a filled rate: the row named", "{Enter} pick:SUGAR 10 {Enter} 3 {Enter} @1,2 {Del}", {},
         noRate.arg(1)},
        {"Backspace to empty the quantity: the row named", "{Enter} pick:SUGAR 10 {Enter} 3 {Enter} @1,3 {BS}", {},
         noQuantity.arg(1)},
        {"a line after an empty row is stored",
         "{Enter} pick:SUGAR 10 {Enter} 3 {Enter} @3,1 {F1} pick:TEA {Enter} 2 {Enter}",
         {u"SUGAR|100000|30000|300000"_qs, u"TEA|1204500|20000|2409000"_qs}},
        {"the item of line 1 deleted", "{Enter} pick:SUGAR 10 {Enter} 3 {Enter} @1,1 {Del}", {}, noLine},
        {"a quantity typed and Save clicked", "{Enter} pick:TEA 2 {Enter} 5", {u"TEA|20000|50000|100000"_qs}},
        {"an item picked under a line, no quantity typed", "{Enter} pick:SUGAR 10 {Enter} 3 {Enter} {Enter} pick:TEA", {},
         noQuantity.arg(2)},
        {"a rate typed under no item", "{Enter} pick:SUGAR 10 {Enter} 3 {Enter} @3,2 5", {}, noItem.arg(3)},
        {"a quantity of three decimals is stored whole", "{Enter} pick:SUGAR 10 {Enter} 2.555 {Enter}",
         {u"SUGAR|100000|25550|255500"_qs}},
        {"a rate's third decimal is not typed", "{Enter} pick:SUGAR 10.255 {Enter} 2 {Enter}",
         {u"SUGAR|102500|20000|205000"_qs}},
    };
    // Every case opens a fresh screen, so no lines carry over from one script to the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScreenDriver& s = open();
        startLines();
        keys(QString::fromLatin1(c.script));
        // Notes stored by earlier cases stay, so a refusal is checked against the count taken just
        // before Save.
        const int notes = count(QStringLiteral("SELECT COUNT(*) FROM Iss_Trn"));
        prompt().messages.clear();
        s.click("CmdSave");
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(prompt().texts(), QStringList{c.refusal});
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Iss_Trn")), notes);
            continue;
        }
        // The newest reference is the note this case just saved.
        const int ref = count(QStringLiteral("SELECT MAX(Ist_Refno) FROM Iss_Trn"));
        EXPECT_EQ(storedLines(ref), c.lines);
        expectTotalOfStoredLines();
    }
}

// A total typed into the box is ignored: 20 x 2.5 = 50.00 is stored as 500000.
TEST_F(IssueStoredAsShownTest, ATotalTypedOverGivesWayToTheLines)
{
    test::ScreenDriver& s = open();
    startLines();
    keys("{Enter} pick:SUGAR 20 {Enter} 2.5 {Enter}");
    s.type("TxtGross", "999");
    s.click("CmdSave");
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Ist_Total FROM Iss_Trn")), QStringList{u"500000"_qs});
    expectTotalOfStoredLines();
}

// A seeded run of random keys and clicks, each note saved by a click or by
// F8 and Enter, checked against what the screen showed at Save.
TEST_F(IssueStoredAsShownTest, RandomEditsStoreWhatTheScreenShowed)
{
    // A fixed seed makes every run's script repeat exactly, and the trace prints the seed and the
    // script to rerun a failure.
    const quint32 seed = 80;
    QRandomGenerator rng(seed);
    const QStringList vocabulary{"{Enter}", "{Del}", "{BS}", "{F1}", "1", "25", "3.5", "0.125", "0", "x", "{F8}"};
    // There are 25 runs of 14 steps each, with each run on a fresh form.
    for (int run = 0; run < 25; ++run) {
        test::ScreenDriver& s = open();
        startLines();
        QStringList script;
        for (int step = 0; step < 14; ++step) {
            QString word;
            // While the list is open, 1 step in 5 is Esc and the others pick SUGAR or TEA;
            // otherwise 1 in 4 moves to a cell in rows 1 to 3, columns 1 to 3, and the rest draw a
            // word from the vocabulary.
            if (listOpen())
                word = rng.bounded(5) == 0 ? u"{Esc}"_qs : (rng.bounded(2) ? u"pick:SUGAR"_qs : u"pick:TEA"_qs);
            else if (rng.bounded(4) == 0)
                word = QStringLiteral("@%1,%2").arg(1 + rng.bounded(3)).arg(1 + rng.bounded(3));
            else
                word = vocabulary.at(int(rng.bounded(quint32(vocabulary.size()))));
            // The script records the words as they are used, and each word is pressed at once so
            // the next choice can see whether the list is open.
            script << word;
            keys(word);
        }
        // The list is closed so the Save below reaches the form itself.
        if (listOpen())
            keys("{Esc}");
        // What the screen shows is read before Save, since a successful save clears the grid.
        const QStringList shown = shownLines();
        const bool refused = anyRowNotALine();
        const int notes = count(QStringLiteral("SELECT COUNT(*) FROM Iss_Trn"));
        prompt().messages.clear();
        // One run in two saves by Enter: from the total box on to Save, then Return on the Save
        // button.
        const bool byKey = rng.bounded(2) == 0;
        if (byKey) {
            s.box("TxtGross")->setFocus();
            s.enter("TxtGross");  // on to Save
            QTest::keyClick(s.get<QWidget>("CmdSave"), Qt::Key_Return);
        } else {
            s.click("CmdSave");
        }
        const QString trace = QStringLiteral("seed %1 run %2 (%3): %4")
                                  .arg(seed)
                                  .arg(run)
                                  .arg(byKey ? "Enter on Save" : "Save clicked")
                                  .arg(script.join(u' '));
        // If any row shows data without being a line, nothing is stored and the message must name
        // such a row.
        if (refused) {
            // A row shown that is no line is named, and nothing is stored.
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Iss_Trn")), notes) << trace.toStdString();
            // For example "Row 2 has no quantity" gives 2, and that row must be one that shows
            // data without being a line.
            const QRegularExpression named(QStringLiteral("^Row (\\d+) has no (item|quantity|rate)"));
            const QRegularExpressionMatch m = named.match(prompt().lastText());
            ASSERT_TRUE(m.hasMatch()) << prompt().lastText().toStdString() << "; " << trace.toStdString();
            EXPECT_TRUE(shownButNoLine(m.captured(1).toInt())) << trace.toStdString();
            continue;
        }
        // With no line and no refused row, the save stores no note at all.
        if (shown.isEmpty()) {
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Iss_Trn")), notes) << "no line, no note: " << trace.toStdString();
            continue;
        }
        const int ref = count(QStringLiteral("SELECT MAX(Ist_Refno) FROM Iss_Trn"));
        EXPECT_EQ(storedLines(ref), shown) << trace.toStdString();
        expectTotalOfStoredLines();
        // The loop stops after the first run that fails, so later runs do not repeat failures that
        // follow from it.
        if (HasFailure())
            return;
    }
}

}  // namespace

namespace {

using Relay = test::Relay;
using IssueScreenRelayTest = test::ThroughRelay<IssueScreenTest>;

}  // namespace

// A note's commit cut off on the line to the server, which then cannot be
// reached for a moment: a second Save meanwhile is refused in the "not known
// yet" words and stores nothing. Once the server answers, the next Save gets
// the answer from the note's save token: saved, the screen ready for the next
// note and nothing stored again; not saved, the Save after it stores the note
// once, under the next number with a word when its own was taken meanwhile.
TEST_F(IssueScreenRelayTest, ANoteWhoseAnswerWasLostIsAnsweredFromItsToken)
{
    // The three cases run in order on one screen; each takes the number the box proposes after the
    // case before it.
    const struct {
        const char* name;
        Relay::AtCommit lost;
        bool takenMeanwhile;  // another workstation saves a note under the same number before the answer
    } cases[] = {
        {"the answer lost", Relay::AtCommit::LoseAnswer, false},
        {"the commit lost", Relay::AtCommit::LoseCommit, false},
        {"the commit lost, its number taken meanwhile", Relay::AtCommit::LoseCommit, true},
    };
    test::ScreenDriver& s = open();
    // Note numbers in reference order; stored is built up alongside it to match.
    const auto numbers = [] { return test::queryRows(QStringLiteral("SELECT Ist_No FROM Iss_Trn ORDER BY Ist_Refno")); };
    QStringList stored;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's note number is taken from the box, and the messages name the note by it.
        const QString number = s.box("TxtBillNo")->text();
        const QString what = QStringLiteral("Issue note ") + number;
        startLines();
        keys("{Enter} pick:SUGAR 4 {Enter} 2 {Enter} @1,1 {F8}");
        // The relay drops the next commit or its answer, then refuses new connections, so the
        // answer cannot be looked up yet.
        relay->atNextCommit(c.lost);
        relay->refuseConnections(true);
        prompt().messages.clear();
        s.click("CmdSave");
        // The first Save is cut off, and its message says only that the outcome is not known yet.
        EXPECT_TRUE(prompt().lastText().contains(QStringLiteral("whether %1 was saved is not known yet").arg(what)))
            << prompt().texts().join(u'|').toStdString();
        // A second Save while connections are still refused is turned away with the same words,
        // starting with a capital, and stores nothing.
        prompt().messages.clear();
        s.click("CmdSave");
        EXPECT_TRUE(prompt().lastText().startsWith(QStringLiteral("Whether %1 was saved is not known yet").arg(what)))
            << prompt().texts().join(u'|').toStdString();
        EXPECT_EQ(cell(1, C::ColName), u"SUGAR") << "the note stays while its answer is owed";

        // With the server reachable again, only a lost answer means the note was in fact saved.
        relay->refuseConnections(false);
        const bool saved = c.lost == Relay::AtCommit::LoseAnswer;
        if (saved)
            stored << number;
        // Another workstation takes the same number before the screen learns its own note was not
        // saved.
        if (c.takenMeanwhile) {
            const auto other = secondConnection();
            Issue meanwhile;
            meanwhile.no = number.toInt();
            meanwhile.date = QDate(2026, 6, 15);
            meanwhile.total = Decimal(25);
            ASSERT_EQ(SaveStockNote(*other, meanwhile, {sugarLine()}, NoteNumber::Proposed), QString());
            stored << number;
        }
        prompt().messages.clear();
        // This Save gets the outcome from the note's save token and says whether the note was
        // saved.
        s.click("CmdSave");
        EXPECT_EQ(prompt().texts(),
                  QStringList{saved ? QStringLiteral("%1 was saved: the save cut off when the connection to the database "
                                                     "server was lost did go through. Do not save it again.")
                                          .arg(what)
                                    : QStringLiteral("%1 was not saved: the save cut off when the connection to the "
                                                     "database server was lost did not go through. Save it again.")
                                          .arg(what)});
        // A note that was saved is cleared from the screen, so the next Save does not store it
        // again.
        if (saved) {
            EXPECT_EQ(cell(1, C::ColName), u"") << "shown as saved: the screen is ready for the next note";
        } else {
            EXPECT_EQ(cell(1, C::ColName), u"SUGAR");
            prompt().messages.clear();
            s.click("CmdSave");
            // Traced through the cases: note 1 was saved when its answer was lost; note 2 goes in
            // as 2 with no message; in the third case 3 is taken, so the note goes in as 4 with a
            // message.
            const QString savedAs = QString::number(number.toInt() + (c.takenMeanwhile ? 1 : 0));
            EXPECT_EQ(prompt().texts(), c.takenMeanwhile ? QStringList{u"Saved as Issue Reg. No "_qs + savedAs}
                                                         : QStringList{})
                << "the number it went in under, told once";
            stored << savedAs;
        }
        // After the three cases the stored numbers are 1, 2, 3 and 4, and the box proposes 5.
        EXPECT_EQ(numbers(), stored);
        EXPECT_EQ(s.box("TxtBillNo")->text(), QString::number(stored.last().toInt() + 1));
    }
    // One commit or answer was dropped in each of the three cases.
    EXPECT_EQ(relay->commitsLost(), 3);
}
