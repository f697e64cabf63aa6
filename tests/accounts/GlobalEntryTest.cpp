// Global entries: the amount spread over the posting days, the header and
// its postings saved, changed and deleted as one, and the screen as a clerk
// drives it.

#include "AccountsModule.h"
#include "EntryFixture.h"
#include "FrmGblAdd.h"
#include "GblTrn.h"
#include "MenuTree.h"
#include "ScreenRegistry.h"

#include <QRadioButton>

using namespace kovra;
using test::dec;
using test::typeInto;

namespace {

// The date every entry here starts on; it falls inside the fixture's financial year of 1 April
// 2026 to 31 March 2027, so the posting days laid out from it are all in range.
const QDate kStart(2026, 6, 1);

// Lays out the posting days that a global entry spreads over and builds an entry ready to post, so
// each case can vary only the day count, the amount, the spread and the count.
class GlobalEntry : public test::EntryTest {
protected:
    // `count` posting days from the start date, three days apart, besides a
    // posting day before the start and one after the year's end; no entry yet.
    void postingDays(int count)
    {
        // Clears the postings and any global entry left by an earlier case, so a case run inside a
        // loop starts with only the days posted below.
        Cn().exec(QStringLiteral("DELETE FROM Trn_Sub"));
        Cn().exec(QStringLiteral("DELETE FROM Trn_Mst"));
        Cn().exec(QStringLiteral("DELETE FROM Gbl_Sub"));
        Cn().exec(QStringLiteral("DELETE FROM Gbl_Trn"));
        // These two days lie outside the start-to-year-end range, so the tests can check that
        // available counts only the days inside it. With count 3, five posting days exist, yet
        // available comes back as 3.
        postOn(kStart.addDays(-1));
        postOn(FinYearTo.addDays(1));
        // With count 3 the postings go in as 07/06, 04/06, 01/06, so the posting numbers run
        // opposite to the dates.
        for (int i = count - 1; i >= 0; --i)  // posted latest first: the days are taken in date order
            postOn(kStart.addDays(3 * i));
    }
    // An unposted entry dated kStart that debits Party and credits sales. `nos` is the number of
    // posting days it asks for, and 0 takes every day, as the cases below show.
    GblTrn entry(const char* amount, int nos)
    {
        GblTrn g;
        g.GtAmt = dec(amount);
        g.GtDate = kStart;
        g.GtDCode = QString::fromLatin1(Party);
        g.GtCCode = SalesAcCode;
        g.GtNarr1 = QStringLiteral("Daily share");
        g.GtNos = nos;
        g.GtSite = 1;
        g.GtBranch = BranchCode;
        return g;
    }
    // "dd/MM amount" of each posting of the entry, in number order.
    QStringList spread(int entryNo)
    {
        QStringList out;
        // postings() returns the rows in posting-number order. The first five characters of the
        // stored date give the "dd/MM" the expectations are written in.
        for (const test::StoredRow& r : postings(QStringLiteral("m.Trn_TrnType = 'GLBL' AND m.Trn_TrnNo = ?"), {entryNo}))
            out << r["trn_date"].left(5) + u' ' + r["trn_amt"];
        return out;
    }
    // Counts the global postings of every entry together. The deletion and refusal tests use it to
    // see that nothing is left behind.
    int globalPostings() { return scalarInt(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst WHERE Trn_TrnType = 'GLBL'")); }
};

TEST_F(GlobalEntry, AmountIsSpreadOverThePostingDaysUpToTheYearsEnd)
{
    struct Case {
        const char* name;
        const char* amount;
        bool perYear;
        int days, nos;
        QStringList expected;
    } cases[] = {
        {"1000 Per Year over 3 days", "1000", true, 3, 0, {"01/06 334", "04/06 333", "07/06 333"}},
        {"100 Per Year over 4 days", "100", true, 4, 0, {"01/06 25", "04/06 25", "07/06 25", "10/06 25"}},
        {"1000.50 Per Year over 2 days", "1000.50", true, 2, 0, {"01/06 500.5", "04/06 500"}},
        {"Per Year over the first 3 of 5 days", "1000", true, 5, 3, {"01/06 334", "04/06 333", "07/06 333"}},
        {"Per Entry on the first 3 of 5 days", "250", false, 5, 3, {"01/06 250", "04/06 250", "07/06 250"}},
        {"count 0 takes every day", "250", false, 5, 0,
         {"01/06 250", "04/06 250", "07/06 250", "10/06 250", "13/06 250"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        postingDays(c.days);
        GblTrn g = entry(c.amount, c.nos);
        // Starting at -1 lets the check below show that Post wrote the count, even when that count
        // is 0.
        int available = -1;
        // The first argument is true for a new entry; the change test passes false for an entry
        // already saved.
        ASSERT_TRUE(g.Post(true, c.perYear, FinYearTo, available));
        EXPECT_EQ(available, c.days);
        EXPECT_EQ(spread(g.GtRefNo), c.expected);
        // The stored count is the number of days actually posted, so a requested 0 is saved as 5
        // when five days were taken.
        EXPECT_EQ(scalarInt(QStringLiteral("SELECT Gt_Nos FROM Gbl_Trn WHERE Gt_Refno = ?"), {g.GtRefNo}),
                  int(c.expected.size()));
    }
}

// The stored option tells how the postings were spread, whatever the
// header held before: the amount is what Per Year postings add up to, the
// amount on each day what Per Entry postings carry.
TEST_F(GlobalEntry, TheHeaderRecordsTheSpreadItsPostingsWereMadeWith)
{
    struct Case {
        const char* held;
        bool perYear;
        const char* stored;
    } cases[] = {
        {"", true, "Y"}, {"E", true, "Y"}, {"Y", false, "E"}, {"", false, ""}, {"E", false, "E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.held) + (c.perYear ? " posted Per Year" : " posted Per Entry"));
        // The same 90 is posted over two days each time: Per Year gives 45 and 45, Per Entry gives
        // 90 and 90. Per Year always stores "Y". Per Entry stores "E", except when the header held
        // nothing, where it stays empty.
        postingDays(2);
        GblTrn g = entry("90", 0);
        g.GtOption = QString::fromLatin1(c.held);
        int available = 0;
        ASSERT_TRUE(g.Post(true, c.perYear, FinYearTo, available));
        EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT Gt_Option FROM Gbl_Trn WHERE Gt_Refno = ?"), {g.GtRefNo}).toString().trimmed(),
                  QLatin1String(c.stored));
        EXPECT_EQ(spread(g.GtRefNo), (c.perYear ? QStringList{"01/06 45", "04/06 45"} : QStringList{"01/06 90", "04/06 90"}));
    }
}

// A count above the days available, or Per Year with no day to spread over, makes Post return
// false. It still reports how many days it found, and nothing is written.
TEST_F(GlobalEntry, TooFewPostingDaysSaveNothing)
{
    struct Case {
        const char* name;
        int days, nos;
        bool perYear;
    } cases[] = {
        {"count 7 with 5 days", 5, 7, false},
        {"Per Year without a posting day", 0, 0, true},
        {"Per Year count 2 without a posting day", 0, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        postingDays(c.days);
        GblTrn g = entry("1000", c.nos);
        int available = -1;
        EXPECT_FALSE(g.Post(true, c.perYear, FinYearTo, available));
        EXPECT_EQ(available, c.days);
        EXPECT_EQ(count(QStringLiteral("Gbl_Trn")), 0);
        EXPECT_EQ(globalPostings(), 0);
    }
    // Nothing drawn by the refusals: the first entry is still number 1.
    postingDays(1);
    GblTrn g = entry("10", 0);
    int available = 0;
    ASSERT_TRUE(g.Post(true, true, FinYearTo, available));
    EXPECT_EQ(g.GtRefNo, 1);
}

// Per Entry with option "E" puts 75 on each of the two days. Every posting carries the entry's
// number, heads, site, branch and first narration.
TEST_F(GlobalEntry, PostingsCarryTheEntryAndTheBookFlag)
{
    postingDays(2);
    GblTrn g = entry("75", 0);
    g.GtOption = QStringLiteral("E");
    int available = 0;
    ASSERT_TRUE(g.Post(true, false, FinYearTo, available));
    const auto rows = postings(QStringLiteral("m.Trn_TrnType = 'GLBL'"));
    ASSERT_EQ(rows.size(), 2u);
    for (const test::StoredRow& r : rows) {
        EXPECT_EQ(r["trn_type"], u"G");
        EXPECT_EQ(r["trn_fs"], u"F");
        EXPECT_EQ(r["trn_dcode"], QLatin1String(Party));
        EXPECT_EQ(r["trn_ccode"], SalesAcCode);
        EXPECT_EQ(r["trn_trnno"], QString::number(g.GtRefNo));
        EXPECT_EQ(r["trn_site"], u"1");
        EXPECT_EQ(r["trn_brcd"], u"1");
        EXPECT_EQ(r["trs_narr1"], u"Daily share");
    }
    GblTrn back;
    back.GtRefNo = g.GtRefNo;
    // Read back from the stored header: the count shows the two days used, although the entry
    // asked for 0.
    back.GetGbl_Trn();
    EXPECT_EQ(back.GtAmt, dec("75"));
    EXPECT_EQ(back.GtDate, kStart);
    EXPECT_EQ(back.GtDCode, QLatin1String(Party));
    EXPECT_EQ(back.GtNos, 2);
    EXPECT_EQ(back.GtOption, u"E");
    // Gives the entry's first posting, the lowest-numbered row among those listed.
    EXPECT_EQ(back.GetTrn_MstRefNo(g.GtRefNo), rows[0]["trn_refno"].toInt());
}

TEST_F(GlobalEntry, AChangedEntryKeepsItsNumberAndAFailedChangeKeepsTheOldOne)
{
    postingDays(3);
    GblTrn g = entry("300", 0);
    int available = 0;
    ASSERT_TRUE(g.Post(true, true, FinYearTo, available));
    const int no = g.GtRefNo;
    // The highest posting number before the change. The check below finds every global posting
    // above it, so the change replaced the postings with newly numbered ones instead of editing
    // them in place.
    const int lastOld = scalarInt(QStringLiteral("SELECT MAX(Trn_RefNo) FROM Trn_Mst"));

    g.GtAmt = dec("30");
    g.GtNos = 2;
    // Now Per Entry at 30 on two days, under the same entry number.
    ASSERT_TRUE(g.Post(false, false, FinYearTo, available));
    EXPECT_EQ(g.GtRefNo, no);
    EXPECT_EQ(count(QStringLiteral("Gbl_Trn")), 1);
    EXPECT_EQ(spread(no), (QStringList{"01/06 30", "04/06 30"}));
    EXPECT_GT(scalarInt(QStringLiteral("SELECT MIN(Trn_RefNo) FROM Trn_Mst WHERE Trn_TrnType = 'GLBL'")), lastOld);

    // A stray narration row holds the next posting number: the change fails
    // half-way and the entry stays as it was.
    const int next = scalarInt(QStringLiteral("SELECT MAX(Trn_RefNo) FROM Trn_Nos")) + 1;
    Cn().exec(QStringLiteral("INSERT INTO Trn_Sub (Trs_RefNo, Trs_Narr1) VALUES (?, 'stray')"), {next});
    g.GtAmt = dec("999");
    g.GtNos = 0;
    // The throw leaves both the postings and the header amount at 30, so the header and its
    // postings are rolled back together.
    EXPECT_THROW(g.Post(false, false, FinYearTo, available), DbError);
    EXPECT_EQ(spread(no), (QStringList{"01/06 30", "04/06 30"}));
    // Compares the stored integer form against the raw form of the expected amount.
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT Gt_Amt FROM Gbl_Trn WHERE Gt_Refno = ?"), {no}).toLongLong(),
              dec("30").raw());
    // Removes the stray row after the checks so it does not stay behind.
    Cn().exec(QStringLiteral("DELETE FROM Trn_Sub WHERE Trs_Narr1 = 'stray'"));
}

TEST_F(GlobalEntry, DeletionAsksAndTakesHeaderLinesAndPostingsTogether)
{
    postingDays(2);
    GblTrn g = entry("40", 0);
    int available = 0;
    ASSERT_TRUE(g.Post(true, false, FinYearTo, available));
    g.GsRefNo = g.GtRefNo;
    g.GsSlNo = 1;
    g.GsAmt = dec("40");
    // A line under the header, so the deletion has to take the lines as well as the postings.
    g.SaveGbl_Sub(true);

    // A No answer leaves the entry alone and DeleteGbl returns false.
    prompt().yesNoAnswers = {false};
    EXPECT_FALSE(g.DeleteGbl(g.GtRefNo));
    EXPECT_EQ(prompt().lastText(), u"Delete the   Entry (Y/N)");
    EXPECT_EQ(globalPostings(), 2);

    prompt().yesNoAnswers = {true};
    EXPECT_TRUE(g.DeleteGbl(g.GtRefNo));
    EXPECT_EQ(globalPostings(), 0);
    EXPECT_EQ(count(QStringLiteral("Gbl_Trn")) + count(QStringLiteral("Gbl_Sub")), 0);
    EXPECT_EQ(orphans(), 0);
    // postingDays(2) wrote four postings: two in range and the two outside it. After the deletion,
    // the postings of those four documents remain.
    EXPECT_EQ(count(QStringLiteral("Trn_Mst")), 4);  // the other documents' postings stay
}

// ---------------- the screen ----------------

class GlobalEntryScreen : public test::WithScreen<GlobalEntry, FrmGblAdd> {
protected:
    // Fills the screen as a clerk does: heads from their lists, then the boxes.
    void fill(const char* date, const char* debit, const char* credit, const char* amount, const char* nos)
    {
        // Enter on the date moves to the debit head. Enter on an empty debit box and F1 on the
        // credit box both open the list that tryPick chooses from. After the last box, the focus
        // waits on Save.
        typeInto(box("MedDate"), QString::fromLatin1(date));
        QTest::keyClick(box("MedDate"), Qt::Key_Return);
        ASSERT_EQ(form->focusWidget(), box("TxtDCode"));
        QTest::keyClick(box("TxtDCode"), Qt::Key_Return);  // empty: the list opens
        ASSERT_TRUE(ui().tryPick(QString::fromLatin1(debit)));
        EXPECT_EQ(form->focusWidget(), box("TxtCCode"));
        QTest::keyClick(box("TxtCCode"), Qt::Key_F1);
        ASSERT_TRUE(ui().tryPick(QString::fromLatin1(credit)));
        EXPECT_EQ(form->focusWidget(), box("TxtAmt"));
        QTest::keyClicks(box("TxtAmt"), QString::fromLatin1(amount));
        QTest::keyClick(box("TxtAmt"), Qt::Key_Return);
        QTest::keyClicks(box("TxtNarr1"), QStringLiteral("Rent share"));
        QTest::keyClick(box("TxtNarr1"), Qt::Key_Return);
        QTest::keyClicks(box("TxtNos"), QString::fromLatin1(nos));
        QTest::keyClick(box("TxtNos"), Qt::Key_Return);
        EXPECT_EQ(form->focusWidget(), ui().get<QAbstractButton>("CmdSave"));
    }
};

TEST_F(GlobalEntryScreen, AddsAnEntryPickedAndTypedByTheClerk)
{
    postingDays(3);
    // The box opens at the fixture's default entry date.
    EXPECT_EQ(box("MedDate")->text(), u"15/06/2026");
    ui().get<QRadioButton>("OptPerYear")->setChecked(true);
    fill("01/06/2026", "RAVI TRADERS", "SALES A/C", "1000", "");
    ui().click("CmdSave");
    EXPECT_EQ(prompt().lastText(), u"Saved Succesfully");
    EXPECT_EQ(spread(1), (QStringList{"01/06 334", "04/06 333", "07/06 333"}));
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT Gt_Option FROM Gbl_Trn")).toString(), u"Y");
    // After a save the screen stays in add mode with the boxes cleared for the next entry.
    EXPECT_EQ(form->mode(), u"A");
    EXPECT_TRUE(box("TxtAmt")->text().isEmpty());

    // More days asked for than there are.
    prompt().messages.clear();
    fill("01/06/2026", "RAVI TRADERS", "SALES A/C", "10", "4");
    ui().click("CmdSave");
    // A count of 4 against 3 posting days is refused with the available count, and only the first
    // entry stays stored.
    EXPECT_EQ(prompt().texts(), QStringList{"Available Number of Transaction Dates are  3"});
    EXPECT_EQ(count(QStringLiteral("Gbl_Trn")), 1);
}

TEST_F(GlobalEntryScreen, SitePickedFromTheSiteListFiltersTheEntry)
{
    // A second site, so the pick from the list has a choice to make.
    Cn().exec(QStringLiteral("UPDATE Site_Mst SET St_Name = 'MAIN SHOP', St_Address = 'MG Road' WHERE St_Refno = 1"));
    Cn().exec(QStringLiteral("INSERT INTO Site_Mst (St_Refno, St_Name, St_Address) VALUES (2, 'GODOWN', 'Palarivattom')"));
    box("TxtSite")->setFocus();
    QTest::keyClick(box("TxtSite"), Qt::Key_F1);
    ASSERT_TRUE(ui().tryPick(QStringLiteral("GODOWN")));
    EXPECT_EQ(box("TxtSite")->text(), u"GODOWN");
    // The screen writes the picked site into the shared SelSiteCode. It is reset here so later
    // tests start from 0.
    EXPECT_EQ(SelSiteCode, 2);
    SelSiteCode = 0;
}

TEST_F(GlobalEntryScreen, RefusesIncompleteBoxesWithTheirMessages)
{
    postingDays(1);
    // A complete fill comes first, so each case below fails only through the box it spoils.
    fill("01/06/2026", "RAVI TRADERS", "SALES A/C", "10", "");
    // Each case spoils one more box, each checked before the ones spoilt so far.
    struct Case {
        const char* box;
        const char* typed;
        const char* message;
    } cases[] = {
        {"TxtNos", "x", "Enter the No Of Entries as a whole number (0 For All Day Entry)"},
        {"TxtAmt", "1000000000000000", "Enter the Amount"},  // more than an amount holds
        {"TxtAmt", " ", "Enter the Amount"},
        {"TxtCCode", "SALES", "Enter the Credit Head"},  // typed over: no longer the picked head
        {"TxtDCode", " ", "Enter  the Debit Head"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        typeInto(box(c.box), QString::fromLatin1(c.typed));
        // The message shown, and the box that gets the focus, reveal the order in which Save
        // checks the boxes: debit, credit, amount, count.
        ui().click("CmdSave");
        EXPECT_EQ(prompt().lastText(), QLatin1String(c.message));
        EXPECT_EQ(form->focusWidget(), box(c.box));
    }
    // Not a date: no message, the focus goes back to the box.
    prompt().messages.clear();
    // 31 February is not a valid date, so it fails the date check with no message.
    typeInto(box("MedDate"), QStringLiteral("31/02/2026"));
    ui().click("CmdSave");
    EXPECT_TRUE(prompt().messages.empty());
    EXPECT_EQ(form->focusWidget(), box("MedDate"));
    EXPECT_EQ(count(QStringLiteral("Gbl_Trn")), 0);
}

// Sixteen nines typed at a clerk's speed then Enter, or fourteen pasted, into the
// amount: refused whole at Save, the box back to the amount it held before
// the typing with the focus on it, nothing saved; that amount saves after.
TEST_F(GlobalEntryScreen, SixteenNinesInTheAmountAreRefusedWholeAtSave)
{
    postingDays(3);
    ui().get<QRadioButton>("OptPerYear")->setChecked(true);
    fill("01/06/2026", "RAVI TRADERS", "SALES A/C", "1000", "");
    for (const bool paste : {false, true}) {
        SCOPED_TRACE(paste ? "pasted" : "typed");
        // The helper enters the oversized figure and returns the amount the box held before, 1000,
        // which the refusal has to restore.
        EXPECT_EQ(test::figureAboveCapInto(prompt(), box("TxtAmt"), paste), u"1000");
        prompt().messages.clear();
        ui().click("CmdSave");
        test::expectRefusedWhole(prompt(), QStringLiteral("Enter the Amount"), box("TxtAmt"), QStringLiteral("1000"));
        EXPECT_EQ(count(QStringLiteral("Gbl_Trn")), 0);
    }
    // The restored 1000 then saves as usual and spreads as 334, 333, 333.
    ui().click("CmdSave");
    EXPECT_EQ(prompt().lastText(), u"Saved Succesfully");
    EXPECT_EQ(spread(1), (QStringList{"01/06 334", "04/06 333", "07/06 333"}));
}

TEST_F(GlobalEntryScreen, ModifiesAndDeletesAnEntryPickedFromTheList)
{
    postingDays(2);
    GblTrn g = entry("80", 0);
    g.GtOption = QStringLiteral("Y");
    int available = 0;
    // Stored with option "Y", so reopening it should check Per Year.
    ASSERT_TRUE(g.Post(true, true, FinYearTo, available));

    ui().click("CmdModify");
    ASSERT_TRUE(ui().tryPick(QStringLiteral("01/06/2026")));
    EXPECT_EQ(box("TxtDCode")->text(), u"RAVI TRADERS");
    EXPECT_EQ(box("TxtCCode")->text(), u"SALES A/C");
    EXPECT_EQ(box("TxtAmt")->text(), u"80");
    // The box shows the stored count of days posted, not the 0 the entry asked for.
    EXPECT_EQ(box("TxtNos")->text(), u"2");
    EXPECT_TRUE(ui().get<QRadioButton>("OptPerYear")->isChecked());
    typeInto(box("TxtAmt"), QStringLiteral("81"));
    ui().click("CmdSave");
    EXPECT_EQ(prompt().lastText(), u"Saved Succesfully");
    // 81 spread Per Year over two days gives 40 each and 1 over, so 41 and 40.
    EXPECT_EQ(spread(g.GtRefNo), (QStringList{"01/06 41", "04/06 40"}));
    EXPECT_EQ(form->mode(), u"M");
    // In modify mode the screen stays in "M" and reopens the list for the next pick.
    EXPECT_TRUE(ui().get<QTableWidget>("MsfList")->isVisible());  // the list opens again

    // Esc in the list: nothing picked, so the entry saved before is not written over.
    QTest::keyClick(ui().get<QTableWidget>("MsfList"), Qt::Key_Escape);
    const QStringList before = spread(g.GtRefNo);
    fill("01/06/2026", "RAVI TRADERS", "SALES A/C", "99", "");
    prompt().messages.clear();
    ui().click("CmdSave");
    // Without a pick, Save refuses and leaves the earlier postings as they were.
    EXPECT_EQ(prompt().texts(), QStringList{"Select the Entry to Modify"});
    EXPECT_EQ(spread(g.GtRefNo), before);
    EXPECT_EQ(count(QStringLiteral("Gbl_Trn")), 1);
    QTest::keyClick(ui().get<QTableWidget>("MsfList"), Qt::Key_Escape);

    // Delete: closing the list without a pick leaves nothing to save.
    ui().click("CmdDelete");
    QTest::keyClick(ui().get<QTableWidget>("MsfList"), Qt::Key_Escape);
    ui().click("CmdSave");
    // Delete mode with no pick refuses in the same way, under its own message.
    EXPECT_EQ(prompt().lastText(), u"Select the Entry to Delete");
    EXPECT_EQ(count(QStringLiteral("Gbl_Trn")), 1);

    // In delete mode, picking an entry asks at once. A No answer returns the screen to add mode,
    // empty, with the postings still there.
    prompt().yesNoAnswers = {false};
    ASSERT_TRUE(ui().tryPick(QStringLiteral("01/06/2026")));
    EXPECT_EQ(form->mode(), u"A");
    EXPECT_TRUE(box("TxtAmt")->text().isEmpty());
    EXPECT_EQ(globalPostings(), 2);

    // With a Yes answer, the same pick removes the header and both postings.
    ui().click("CmdDelete");
    prompt().yesNoAnswers = {true};
    ASSERT_TRUE(ui().tryPick(QStringLiteral("01/06/2026")));
    EXPECT_EQ(count(QStringLiteral("Gbl_Trn")), 0);
    EXPECT_EQ(globalPostings(), 0);
}

TEST(EntryScreens, MenuItemsOpenTheRegisteredScreens)
{
    // Provides the home the screens need before any of them is created.
    test::TestHome home;
    // Registration has to happen before the lookups, so that each menu item's screen name
    // resolves.
    accounts::registerScreens();
    for (const char* item : {"MnuTrnAccGlobalEntryAddition", "MnuTrnAccGlobalEntryDeletion", "MnuTrnAccCshEntryByPosting"}) {
        SCOPED_TRACE(item);
        const menu::Item* i = menu::find(QString::fromLatin1(item));
        ASSERT_TRUE(i);
        ASSERT_TRUE(ScreenRegistry::has(i->screen));
        std::unique_ptr<QWidget> screen(ScreenRegistry::create(i->screen));
        // The created widget's object name matches the name the menu item gives, so each item
        // opens its own screen.
        EXPECT_EQ(screen->objectName(), i->screen);
    }
}

}  // namespace
