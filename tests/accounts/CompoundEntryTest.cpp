// Compound entries: line numbers drawn for the group, the posting head on
// the side opposite each line, a head and date saved again replacing its
// group, and the grid as a clerk types into it.

#include "CeBp.h"
#include "EntryFixture.h"
#include "FrmCshEntryByPosting.h"
#include "GridRoutines.h"
#include "PendingEntry.h"

using namespace kovra;
using test::dec;
using test::typeInto;

namespace {

const QDate kDay(2026, 6, 15);

// A workstation whose host name changes between two questions, so that the
// number drawn cannot be read back.
class ShiftingWorkstation : public Workstation {
public:
    QString computerName() const override { return QStringLiteral("WS%1").arg(++calls_); }
private:
    mutable int calls_ = 0;
};

class CompoundEntry : public test::EntryTest {
protected:
    static CompoundLine line(const char* code, const char* name, const char* credit, const char* debit)
    {
        CompoundLine l;
        l.acCode = QString::fromLatin1(code);
        l.acName = QString::fromLatin1(name);
        l.credit = dec(credit);
        l.debit = dec(debit);
        l.narr = QStringLiteral("line ") + l.acName;
        return l;
    }
    // "line group index credit-code debit-code" of every line, by line number.
    QStringList lines()
    {
        QStringList out;
        QSqlQuery q = Cn().exec(QStringLiteral("SELECT Cp_RefNo, Cp_TrnRefNo, Cp_Index, Cp_CCode, Cp_DCode FROM CeBp_Trn "
                                               "ORDER BY Cp_RefNo"));
        while (q.next())
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                            q.value(3).toString(), q.value(4).toString());
        return out;
    }
    // The head's entry of kDay as a screen loads it.
    static ShownCompoundEntry shown(const QString& head)
    {
        std::vector<CeBp> lines;
        return showCompoundEntry(Cn(), head, kDay, BranchCode, QString(), lines);
    }
    // "document debit credit amount" of every compound posting.
    QStringList compoundPostings()
    {
        QStringList out;
        for (const test::StoredRow& r : postings(QStringLiteral("m.Trn_TrnType = 'CEBP'")))
            out << r["trn_trnno"] + u' ' + r["trn_dcode"] + u' ' + r["trn_ccode"] + u' ' + r["trn_amt"];
        return out;
    }
};

TEST_F(CompoundEntry, AGroupTakesConsecutiveLineNumbersAndPostsAgainstTheHead)
{
    // Another workstation drew numbers before: this one continues after them.
    Cn().exec(QStringLiteral("INSERT INTO Cebp_Nos (Cp_RefNo, Cp_Host) VALUES (4, 'WS2')"));
    const int group = SaveCompoundEntry(Cn(), CashAcCode, QStringLiteral("CASH IN HAND"), kDay,
                                        {line(Party, "RAVI TRADERS", "500", "0"),
                                         line(Supplier, "MEENA AGENCIES", "0", "200"),
                                         line(Salesman, "ARUN", "0", "90")});
    EXPECT_EQ(group, 5);
    EXPECT_EQ(lines(), (QStringList{"5 5 1 13200001 13700001", "6 5 2 13700001 26300001", "7 5 3 13700001 47100001"}));
    // A credit line credits its ledger and debits the head; a debit line the reverse.
    EXPECT_EQ(compoundPostings(), (QStringList{"5 13700001 13200001 500", "5 26300001 13700001 200",
                                               "5 47100001 13700001 90"}));
    const auto rows = postings(QStringLiteral("m.Trn_TrnType = 'CEBP'"));
    EXPECT_EQ(rows[0]["trn_type"], u"H");
    EXPECT_EQ(rows[0]["trn_fs"], u"F");
    EXPECT_EQ(rows[0]["trs_narr1"], u"line RAVI TRADERS");
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM Cebp_Nos WHERE Cp_Host = 'WS1'")), 3);

    const std::vector<CeBp> back = CompoundEntryLines(Cn(), CashAcCode, kDay, BranchCode);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0].CpCHead, u"RAVI TRADERS");
    EXPECT_EQ(back[0].CpDHead, u"CASH IN HAND");
    EXPECT_EQ(back[1].CpDeBit, dec("200"));
}

TEST_F(CompoundEntry, SavingAHeadAndDateAgainReplacesItsGroup)
{
    SaveCompoundEntry(Cn(), CashAcCode, QStringLiteral("CASH IN HAND"), kDay,
                      {line(Party, "RAVI TRADERS", "500", "0"), line(Supplier, "MEENA AGENCIES", "0", "200")});
    // Another head's entry of the same day stays.
    SaveCompoundEntry(Cn(), QString::fromLatin1(Bank), QStringLiteral("STATE BANK"), kDay,
                      {line(Party, "RAVI TRADERS", "70", "0")});

    const int group = SaveCompoundEntry(Cn(), CashAcCode, QStringLiteral("CASH IN HAND"), kDay,
                                        {line(Salesman, "ARUN", "0", "90")}, shown(CashAcCode));
    EXPECT_EQ(group, 4);
    EXPECT_EQ(lines(), (QStringList{"3 3 1 13200001 13800001", "4 4 1 13700001 47100001"}));
    EXPECT_EQ(compoundPostings(), (QStringList{"3 13800001 13200001 70", "4 47100001 13700001 90"}));
    EXPECT_EQ(orphans(), 0);

    DeleteCompoundEntry(Cn(), shown(CashAcCode));
    EXPECT_EQ(lines(), QStringList{"3 3 1 13200001 13800001"});
    EXPECT_EQ(compoundPostings(), QStringList{"3 13800001 13200001 70"});
}

TEST_F(CompoundEntry, ALineNumberThatCannotBeReadBackSavesNothing)
{
    SaveCompoundEntry(Cn(), CashAcCode, QStringLiteral("CASH IN HAND"), kDay, {line(Party, "RAVI TRADERS", "5", "0")});
    const ShownCompoundEntry earlier = shown(CashAcCode);
    seams::setWorkstation(std::make_shared<ShiftingWorkstation>());
    EXPECT_THROW(SaveCompoundEntry(Cn(), CashAcCode, QStringLiteral("CASH IN HAND"), kDay,
                                   {line(Supplier, "MEENA AGENCIES", "0", "9")}, earlier),
                 DbError);
    // The earlier group, which the save was replacing, is still there.
    EXPECT_EQ(lines(), QStringList{"1 1 1 13200001 13700001"});
    EXPECT_EQ(compoundPostings(), QStringList{"1 13700001 13200001 5"});
    EXPECT_EQ(count(QStringLiteral("Cebp_Nos")), 1);
}

// ---------------- the screen ----------------

class CompoundEntryScreen : public test::WithScreen<CompoundEntry, FrmCshEntryByPosting> {
protected:
    void SetUp() override
    {
        WithScreen::SetUp();
        if (form)
            grid = ui().get<QTableWidget>("MsfCEBP");
    }
    void key(Qt::Key k) { QTest::keyClick(grid, k); }
    void keys(const char* text) { QTest::keyClicks(grid, QString::fromLatin1(text)); }
    QString cell(int row, int col) { return FlexText(grid, row, col); }
    int col() { return grid->currentColumn(); }
    // Head from its list, then the date and Enter, which brings back saved lines.
    void headAndDate(const char* head, const char* date)
    {
        QTest::keyClick(box("TxtCashHeadTemp"), Qt::Key_F1);
        ASSERT_TRUE(ui().tryPick(QString::fromLatin1(head)));
        ASSERT_EQ(form->focusWidget(), box("MedDate"));
        typeInto(box("MedDate"), QString::fromLatin1(date));
        QTest::keyClick(box("MedDate"), Qt::Key_Return);
        ASSERT_EQ(form->focusWidget(), grid);
    }
    QTableWidget* grid = nullptr;
};

TEST_F(CompoundEntryScreen, TheClerkTypesRowsAndSavesThemAgainstTheHead)
{
    EXPECT_EQ(box("MedDate")->text(), u"15/06/2026");
    headAndDate("CASH IN HAND", "15/06/2026");
    EXPECT_EQ(form->mode(), u"A");
    EXPECT_EQ(col(), 1);

    // Row 1: a debtor goes to Debit after the pick.
    key(Qt::Key_Return);
    ASSERT_TRUE(ui().tryPick(QStringLiteral("RAVI TRADERS")));
    EXPECT_EQ(cell(1, 0), u"1");
    EXPECT_EQ(cell(1, 9), QLatin1String(Party));
    EXPECT_EQ(col(), 3);
    keys("45");  // the first key replaces the "0", the next ones append
    EXPECT_EQ(cell(1, 3), u"45");
    key(Qt::Key_Return);
    EXPECT_EQ(col(), 4);
    keys("2");
    for (int c = 4; c <= 7; ++c)
        key(Qt::Key_Return);
    EXPECT_EQ(col(), 8);
    keys("PAID IN");
    key(Qt::Key_Backspace);
    key(Qt::Key_Return);
    EXPECT_EQ(cell(1, 8), u"PAID I");
    EXPECT_EQ(grid->currentRow() + 1, 2);
    EXPECT_EQ(col(), 1);

    // Row 2: a creditor goes to Credit; a credit amount skips Debit.
    key(Qt::Key_Return);
    ASSERT_TRUE(ui().tryPick(QStringLiteral("MEENA AGENCIES")));
    EXPECT_EQ(col(), 2);
    keys("300");
    key(Qt::Key_Return);
    EXPECT_EQ(col(), 4);

    ui().click("CmdSave");
    EXPECT_EQ(prompt().lastText(), u"success");
    EXPECT_EQ(lines(), (QStringList{"1 1 1 13700001 13200001", "2 1 2 26300001 13700001"}));
    EXPECT_EQ(compoundPostings(), (QStringList{"1 13200001 13700001 45", "1 13700001 26300001 300"}));
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT Cp_Qty FROM CeBp_Trn WHERE Cp_Index = 1")).toLongLong(), dec("2").raw());
    EXPECT_EQ(form->mode(), u"A");
    EXPECT_TRUE(cell(1, 1).isEmpty());

    // The head and date again: the lines come back and Save replaces them.
    headAndDate("CASH IN HAND", "15/06/2026");
    EXPECT_EQ(form->mode(), u"M");
    EXPECT_EQ(cell(1, 1), u"RAVI TRADERS");
    EXPECT_EQ(cell(1, 3), u"45");
    EXPECT_EQ(cell(1, 4), u"2");
    EXPECT_EQ(cell(2, 1), u"MEENA AGENCIES");
    EXPECT_EQ(cell(2, 2), u"300");
    grid->setCurrentCell(1, 2);
    keys("310");
    grid->setCurrentCell(0, 1);
    key(Qt::Key_Delete);  // a filled row only loses the current cell...
    EXPECT_TRUE(cell(1, 1).isEmpty());
    EXPECT_EQ(cell(2, 1), u"MEENA AGENCIES");
    key(Qt::Key_Delete);  // ...and a row without a ledger goes
    EXPECT_EQ(cell(1, 1), u"MEENA AGENCIES");
    EXPECT_EQ(cell(1, 0), u"1");
    ui().click("CmdSave");
    EXPECT_EQ(lines(), QStringList{"3 3 1 26300001 13700001"});
    EXPECT_EQ(compoundPostings(), QStringList{"3 13700001 26300001 310"});

    // Delete asks, then takes the head and date's lines with their postings.
    headAndDate("CASH IN HAND", "15/06/2026");
    prompt().yesNoAnswers = {false};
    ui().click("CmdDelete");
    EXPECT_EQ(count(QStringLiteral("CeBp_Trn")), 1);
    headAndDate("CASH IN HAND", "15/06/2026");
    prompt().yesNoAnswers = {true};
    prompt().messages.clear();
    ui().click("CmdDelete");
    EXPECT_EQ(prompt().texts(), (QStringList{"Delete the Transaction (Y/N)", "Deleted Successfully"}));
    EXPECT_EQ(count(QStringLiteral("CeBp_Trn")), 0);
    EXPECT_TRUE(compoundPostings().isEmpty());
}

// Sixteen nines typed at a clerk's speed then Enter into a debit, a credit
// or a quantity: refused whole at the twelfth digit, the cell back to what it
// held before the typing, the focus kept, and Save posts the amount it held.
TEST_F(CompoundEntryScreen, SixteenNinesInAFigureAreRefusedWhole)
{
    QApplication::setActiveWindow(form.get());
    headAndDate("CASH IN HAND", "15/06/2026");
    key(Qt::Key_Return);
    ASSERT_TRUE(ui().tryPick(QStringLiteral("RAVI TRADERS")));
    keys("45");
    key(Qt::Key_Return);
    keys("2");
    for (const int c : {3, 2, 4}) {  // Debit, Credit, Qty
        SCOPED_TRACE(c);
        grid->setCurrentCell(0, c);
        const QString before = cell(1, c);
        prompt().messages.clear();
        EXPECT_TRUE(test::typeAsAClerk(prompt(), test::kSixteenNines));
        EXPECT_EQ(prompt().texts(), QStringList{"Invalid Amount"});
        EXPECT_EQ(cell(1, c), before) << "back to what it held, not the digits that fitted";
        EXPECT_EQ(form->focusWidget(), grid);
        EXPECT_EQ(col(), c);
    }
    prompt().messages.clear();
    ui().click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"success"});
    EXPECT_EQ(compoundPostings(), QStringList{"1 13200001 13700001 45"});
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT Cp_Qty FROM CeBp_Trn")).toLongLong(), dec("2").raw());
}

TEST_F(CompoundEntryScreen, RefusesASaveWithoutHeadOrDate)
{
    ui().click("CmdSave");
    EXPECT_EQ(prompt().lastText(), u"Select Any Cash Head");
    EXPECT_EQ(form->focusWidget(), box("TxtCashHeadTemp"));

    QTest::keyClick(box("TxtCashHeadTemp"), Qt::Key_Return);  // empty: the list opens
    ASSERT_TRUE(ui().tryPick(QStringLiteral("CASH IN HAND")));
    typeInto(box("MedDate"), QStringLiteral("31/02/2026"));
    QTest::keyClick(box("MedDate"), Qt::Key_Return);
    EXPECT_EQ(prompt().lastText(), u"Incorrect Date");
    EXPECT_EQ(form->focusWidget(), box("MedDate"));
    ui().click("CmdSave");
    EXPECT_EQ(prompt().lastText(), u"Invalid Date");
    EXPECT_EQ(count(QStringLiteral("CeBp_Trn")) + count(QStringLiteral("Trn_Mst")), 0);
}


// The lines of 15/06 loaded for change, the date retyped as 16/06 without
// Enter: Save moves the entry to the date shown, one entry in the books;
// Delete deletes the entry shown, whatever date was typed over it.
TEST_F(CompoundEntryScreen, ADateRetypedAfterItsLinesLoadedMovesThatEntry)
{
    headAndDate("CASH IN HAND", "15/06/2026");
    key(Qt::Key_Return);
    ASSERT_TRUE(ui().tryPick(QStringLiteral("RAVI TRADERS")));
    keys("45");
    ui().click("CmdSave");
    ASSERT_EQ(prompt().lastText(), u"success");

    headAndDate("CASH IN HAND", "15/06/2026");
    ASSERT_EQ(form->mode(), u"M");
    typeInto(box("MedDate"), QStringLiteral("16/06/2026"));  // no Enter
    prompt().messages.clear();
    ui().click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"success"});
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Cp_Date, Cp_DeBit FROM CeBp_Trn")),
              QStringList{u"2026-06-16|450000"_qs});
    std::vector<test::StoredRow> p = postings(QStringLiteral("m.Trn_TrnType = 'CEBP'"));
    ASSERT_EQ(p.size(), 1u) << "the figure is in the books once";
    EXPECT_EQ(p[0]["trn_date"], u"16/06/2026");

    // Moving onto a date that has its own entry is refused, nothing changed.
    headAndDate("CASH IN HAND", "17/06/2026");
    key(Qt::Key_Return);
    ASSERT_TRUE(ui().tryPick(QStringLiteral("MEENA AGENCIES")));
    keys("30");
    ui().click("CmdSave");
    headAndDate("CASH IN HAND", "16/06/2026");
    typeInto(box("MedDate"), QStringLiteral("17/06/2026"));
    prompt().messages.clear();
    ui().click("CmdSave");
    ASSERT_EQ(prompt().messages.size(), 1u);
    EXPECT_NE(prompt().lastText(), u"success");
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Cp_Date FROM CeBp_Trn ORDER BY Cp_Date")),
              (QStringList{u"2026-06-16"_qs, u"2026-06-17"_qs}));

    // Delete on the entry shown, the date typed over it since.
    headAndDate("CASH IN HAND", "16/06/2026");
    typeInto(box("MedDate"), QStringLiteral("17/06/2026"));
    prompt().yesNoAnswers = {true};
    ui().click("CmdDelete");
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Cp_Date FROM CeBp_Trn")), QStringList{u"2026-06-17"_qs});
    EXPECT_EQ(postings(QStringLiteral("m.Trn_TrnType = 'CEBP'")).size(), 1u);
}

// As the main window opens it, the window takes a date typed and not entered
// before Save or Delete acts: over the lines on the screen it is the date
// they are written under. Taken as Enter, it loaded that day instead: the
// typed lines went with "success" and nothing stored, a moved entry stayed
// where it was, and Delete deleted the other day's entry, never shown.
TEST_F(CompoundEntryScreen, ADateTypedOverTheLinesShownIsTheirDateForEveryAction)
{
    PendingEntry::of(form.get())->guardWindow();
    auto onDay = [](const char* date) {
        return test::queryRows(QStringLiteral("SELECT Cp_DHead, Cp_Credit, Cp_Debit FROM CeBp_Trn WHERE Cp_Date = ? "
                                              "ORDER BY Cp_RefNo"),
                               {QDate::fromString(QString::fromLatin1(date), QStringLiteral("dd/MM/yyyy"))});
    };
    auto typeLine = [&](const char* ledger, const char* amount) {
        grid->setFocus();
        grid->setCurrentCell(0, 1);
        key(Qt::Key_Return);
        ASSERT_TRUE(ui().tryPick(QString::fromLatin1(ledger)));
        keys(amount);
    };

    // A new entry: the head, 20/06 typed, a line, Save.
    QTest::keyClick(box("TxtCashHeadTemp"), Qt::Key_F1);
    ASSERT_TRUE(ui().tryPick(QStringLiteral("CASH IN HAND")));
    typeInto(box("MedDate"), QStringLiteral("20/06/2026"));
    typeLine("RAVI TRADERS", "10");
    prompt().messages.clear();
    ui().click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"success"});
    EXPECT_EQ(onDay("20/06/2026"), QStringList{"RAVI TRADERS|0|100000"});

    // 20/06 loaded, 21/06 typed over it, Save: the entry moves.
    headAndDate("CASH IN HAND", "20/06/2026");
    typeInto(box("MedDate"), QStringLiteral("21/06/2026"));
    prompt().messages.clear();
    ui().click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"success"});
    EXPECT_TRUE(onDay("20/06/2026").isEmpty());
    EXPECT_EQ(onDay("21/06/2026"), QStringList{"RAVI TRADERS|0|100000"});

    // 22/06 has an entry of its own; 21/06 loaded, 22/06 typed over it,
    // Delete: the entry shown goes, 22/06's stays.
    ui().click("CmdAdd");
    headAndDate("CASH IN HAND", "22/06/2026");
    typeLine("MEENA AGENCIES", "30");
    ui().click("CmdSave");
    headAndDate("CASH IN HAND", "21/06/2026");
    typeInto(box("MedDate"), QStringLiteral("22/06/2026"));
    prompt().yesNoAnswers = {true};
    prompt().messages.clear();
    ui().click("CmdDelete");
    EXPECT_EQ(prompt().texts(), (QStringList{"Delete the Transaction (Y/N)", "Deleted Successfully"}));
    EXPECT_TRUE(onDay("21/06/2026").isEmpty());
    EXPECT_EQ(onDay("22/06/2026"), QStringList{"CASH IN HAND|300000|0"});
    EXPECT_EQ(orphans(), 0);

    // Over an empty grid the date typed brings its day, as Enter does.
    ui().click("CmdModify");
    QTest::keyClick(box("TxtCashHeadTemp"), Qt::Key_F1);
    ASSERT_TRUE(ui().tryPick(QStringLiteral("CASH IN HAND")));
    typeInto(box("MedDate"), QStringLiteral("22/06/2026"));
    prompt().yesNoAnswers = {true};
    prompt().messages.clear();
    ui().click("CmdDelete");
    EXPECT_EQ(prompt().texts(), (QStringList{"Delete the Transaction (Y/N)", "Deleted Successfully"}));
    EXPECT_EQ(count(QStringLiteral("CeBp_Trn")), 0);
}

// A Save or a Delete acts on the lines loaded and shown, by their numbers,
// whatever head or date the boxes name since: (a) a date typed without
// Enter in Modify loads nothing, and the lines typed go in beside the day's
// own; (b) the head picked again after loading moves the entry to it;
// (c) onto a head that has its own entry that day, refused; (d) Delete after
// the head picked again deletes the entry shown and says so. No line or
// posting of another head or date changes.
TEST_F(CompoundEntryScreen, ASaveOrDeleteActsOnTheLinesShown)
{
    // A line of the head and date given and its posting, as stored.
    const QString bank = QString::fromLatin1(Bank);
    auto stored = [&](const QString& head, const QDate& day) {
        return test::queryRows(QStringLiteral("SELECT Cp_RefNo, Cp_CCode, Cp_DCode, Cp_Credit, Cp_Debit FROM CeBp_Trn "
                                              "WHERE Cp_PostHead = ? AND Cp_Date = ? ORDER BY Cp_RefNo"),
                               {head, day})
               + test::queryRows(QStringLiteral("SELECT m.Trn_RefNo, m.Trn_DCode, m.Trn_CCode, m.Trn_Amt FROM Trn_Mst m "
                                                "WHERE m.Trn_TrnType = 'CEBP' AND m.Trn_TrnNo IN (SELECT Cp_RefNo FROM "
                                                "CeBp_Trn WHERE Cp_PostHead = ? AND Cp_Date = ?) ORDER BY m.Trn_RefNo"),
                                 {head, day});
    };
    auto saveLine = [&](const char* head, const char* date, const char* ledger, const char* amount) {
        ui().click("CmdAdd");
        headAndDate(head, date);
        key(Qt::Key_Return);
        ASSERT_TRUE(ui().tryPick(QString::fromLatin1(ledger)));
        keys(amount);
        prompt().messages.clear();
        ui().click("CmdSave");
        ASSERT_EQ(prompt().texts(), QStringList{"success"});
    };
    const QDate day14 = kDay.addDays(-1);
    // Another day of each head, which nothing here may touch.
    saveLine("CASH IN HAND", "14/06/2026", "ARUN", "7");
    saveLine("STATE BANK", "14/06/2026", "ARUN", "8");
    const QStringList otherDays = stored(CashAcCode, day14) + stored(bank, day14);
    ASSERT_EQ(otherDays.size(), 4);

    // (a) Modify, the head, the date typed without Enter, a line, Save.
    saveLine("CASH IN HAND", "15/06/2026", "RAVI TRADERS", "45");
    const QStringList ravi = stored(CashAcCode, kDay);
    ui().click("CmdModify");
    QTest::keyClick(box("TxtCashHeadTemp"), Qt::Key_F1);
    ASSERT_TRUE(ui().tryPick(QStringLiteral("CASH IN HAND")));
    typeInto(box("MedDate"), QStringLiteral("15/06/2026"));
    grid->setFocus();
    grid->setCurrentCell(0, 1);
    key(Qt::Key_Return);
    ASSERT_TRUE(ui().tryPick(QStringLiteral("MEENA AGENCIES")));
    keys("30");
    prompt().messages.clear();
    ui().click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"success"});
    const QStringList both = stored(CashAcCode, kDay);
    EXPECT_EQ(both.size(), 4) << "RAVI's line and posting kept beside MEENA's";
    for (const QString& row : ravi)
        EXPECT_TRUE(both.contains(row)) << row.toStdString();
    // Loaded, the day shows both, and Delete takes both.
    headAndDate("CASH IN HAND", "15/06/2026");
    prompt().yesNoAnswers = {true};
    ui().click("CmdDelete");
    ASSERT_TRUE(stored(CashAcCode, kDay).isEmpty());

    // (c) STATE BANK has MEENA 30.00 that day; the cash day loaded, STATE BANK picked: refused.
    saveLine("CASH IN HAND", "15/06/2026", "RAVI TRADERS", "45");
    saveLine("STATE BANK", "15/06/2026", "MEENA AGENCIES", "30");
    const QStringList cash = stored(CashAcCode, kDay), meena = stored(bank, kDay);
    headAndDate("CASH IN HAND", "15/06/2026");
    ASSERT_EQ(form->mode(), u"M");
    QTest::keyClick(box("TxtCashHeadTemp"), Qt::Key_F1);
    ASSERT_TRUE(ui().tryPick(QStringLiteral("STATE BANK")));
    prompt().messages.clear();
    ui().click("CmdSave");
    EXPECT_EQ(prompt().texts(),
              QStringList{"The head already has entries on 15/06/2026: open that date to change them."});
    EXPECT_EQ(stored(CashAcCode, kDay), cash);
    EXPECT_EQ(stored(bank, kDay), meena) << "MEENA's line and posting kept";

    // (d) Delete now deletes the cash day shown, and says so.
    prompt().yesNoAnswers = {true};
    prompt().messages.clear();
    ui().click("CmdDelete");
    EXPECT_EQ(prompt().texts(), (QStringList{"Delete the Transaction (Y/N)", "Deleted Successfully"}));
    EXPECT_TRUE(stored(CashAcCode, kDay).isEmpty());
    EXPECT_EQ(stored(bank, kDay), meena);

    // (b) The cash day again, loaded, STATE BANK's own day emptied first, then the head picked again: moved, once.
    saveLine("CASH IN HAND", "15/06/2026", "RAVI TRADERS", "45");
    headAndDate("STATE BANK", "15/06/2026");
    prompt().yesNoAnswers = {true};
    ui().click("CmdDelete");
    ASSERT_TRUE(stored(bank, kDay).isEmpty());
    headAndDate("CASH IN HAND", "15/06/2026");
    QTest::keyClick(box("TxtCashHeadTemp"), Qt::Key_F1);
    ASSERT_TRUE(ui().tryPick(QStringLiteral("STATE BANK")));
    prompt().messages.clear();
    ui().click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"success"});
    EXPECT_TRUE(stored(CashAcCode, kDay).isEmpty()) << "RAVI is no longer under the cash head";
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Trn_DCode, Trn_CCode, Trn_Amt FROM Trn_Mst WHERE Trn_TrnType = "
                                             "'CEBP' AND Trn_Date = ?"),
                              {kDay}),
              QStringList{QStringLiteral("%1|%2|450000").arg(QLatin1String(Party), QLatin1String(Bank))})
        << "posted once, under STATE BANK";

    EXPECT_EQ(stored(CashAcCode, day14) + stored(bank, day14), otherDays);
    EXPECT_EQ(orphans(), 0);
}

// Rows after a blank row are stored as shown; a row without an amount is refused.
TEST_F(CompoundEntryScreen, EveryRowShownIsStoredOrTheSaveRefused)
{
    headAndDate("CASH IN HAND", "15/06/2026");
    key(Qt::Key_Return);
    ASSERT_TRUE(ui().tryPick(QStringLiteral("RAVI TRADERS")));
    keys("45");
    grid->setCurrentCell(2, 1);
    key(Qt::Key_Return);
    ASSERT_TRUE(ui().tryPick(QStringLiteral("MEENA AGENCIES")));
    keys("30");
    grid->setCurrentCell(4, 1);
    key(Qt::Key_Return);
    ASSERT_TRUE(ui().tryPick(QStringLiteral("RAVI TRADERS")));
    prompt().messages.clear();
    ui().click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Invalid Amount"});
    EXPECT_EQ(count(QStringLiteral("CeBp_Trn")), 0);
    grid->setCurrentCell(4, 3);
    keys("5");
    ui().click("CmdSave");
    EXPECT_EQ(compoundPostings(),
              (QStringList{"1 13200001 13700001 45", "1 13700001 26300001 30", "1 13200001 13700001 5"}));
}

// A key that types nothing (Alt on its way to Alt+S, Shift, Ctrl, a
// function key, Tab, Esc, Home) pressed on a figure leaves it as the clerk
// sees it, and Save stores it so; a letter with Ctrl or Alt held is a
// shortcut, not typing.
TEST_F(CompoundEntryScreen, AKeyThatTypesNothingLeavesTheFigureShown)
{
    int day = 10;
    for (const auto& [k, modifiers] : test::kKeysThatTypeNothing) {
        SCOPED_TRACE(QKeySequence(k | modifiers).toString().toStdString());
        // Each on a day of its own.
        ++day;
        ui().click("CmdAdd");
        headAndDate("CASH IN HAND", qPrintable(QStringLiteral("%1/06/2026").arg(day)));
        key(Qt::Key_Return);
        ASSERT_TRUE(ui().tryPick(QStringLiteral("MEENA AGENCIES")));
        keys("300");
        key(Qt::Key_Return);
        keys("1.5");
        key(Qt::Key_Return);
        // The quantity, then the credit, each current as the key comes.
        for (int c : {4, 2}) {
            grid->setCurrentCell(0, c);
            QTest::keyClick(grid, k, modifiers);
        }
        EXPECT_EQ(cell(1, 2), u"300");
        EXPECT_EQ(cell(1, 4), u"1.5");
        ui().click("CmdSave");
        const QVariantList on{QDate(2026, 6, day)};
        EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT Cp_Credit FROM CeBp_Trn WHERE Cp_Date = ?"), on).toLongLong(),
                  dec("300").raw());
        EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT Cp_Qty FROM CeBp_Trn WHERE Cp_Date = ?"), on).toLongLong(),
                  dec("1.5").raw());
    }
}

}  // namespace

// A day's entry opened, then deleted whole on another workstation (by its
// own window there), then saved or deleted here: refused in the words every
// document deleted meanwhile is refused in, nothing written.
TEST_F(CompoundEntryScreen, AnEntryDeletedElsewhereIsRefusedAsGone)
{
    SaveCompoundEntry(Cn(), CashAcCode, QStringLiteral("CASH IN HAND"), kDay,
                      {line(Party, "RAVI TRADERS", "0", "45"), line(Supplier, "MEENA AGENCIES", "30", "0")});
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "Save" : "Delete");
        headAndDate("CASH IN HAND", "15/06/2026");
        ASSERT_EQ(form->mode(), u"M");
        {
            std::unique_ptr<Connection> other = secondConnection();
            std::vector<CeBp> lines;
            DeleteCompoundEntry(*other, showCompoundEntry(*other, CashAcCode, kDay, BranchCode, QString(), lines));
        }
        ASSERT_EQ(count(QStringLiteral("CeBp_Trn")), 0);
        prompt().messages.clear();
        prompt().yesNoAnswers = {true};
        if (save) {
            grid->setCurrentCell(1, 2);
            keys("31");
        }
        ui().click(save ? "CmdSave" : "CmdDelete");
        const QString told = prompt().lastText();
        EXPECT_TRUE(told.endsWith(save ? u" no longer exists. Nothing was saved." : u" no longer exists. Nothing was deleted."))
            << told.toStdString();
        EXPECT_EQ(count(QStringLiteral("CeBp_Trn")), 0);
        EXPECT_TRUE(compoundPostings().isEmpty());
        SaveCompoundEntry(Cn(), CashAcCode, QStringLiteral("CASH IN HAND"), kDay, {line(Party, "RAVI TRADERS", "0", "45")});
    }
}
