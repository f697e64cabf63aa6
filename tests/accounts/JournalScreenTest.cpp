// The journal screens and the contra screen, driven as a clerk types: every
// key goes to the control that has the focus, so the moves between the fields
// are tested along with what the saves write.

#include "AccountsModule.h"
#include "FrmContra.h"
#include "FrmJournal.h"
#include "FrmJournalNew.h"
#include "FrmShow.h"
#include "JrnlTrn.h"
#include "LoginState.h"
#include "MenuTree.h"
#include "RelayFixture.h"
#include "ScreenDriver.h"
#include "ScreenRegistry.h"
#include "User.h"
#include "VoucherScreenFixture.h"

#include <QApplication>
#include <QPointer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

using namespace kovra;
using kovra::test::dec;

namespace {

class JournalScreenTest : public test::VoucherScreenFixture {
protected:
    JournalScreenTest() { gridName = QStringLiteral("MsfJrnl"); }

    // Row `row` as "name|debit|credit|code".
    QString line(int row) const
    {
        return QStringList{cell(row, 1), cell(row, 2), cell(row, 3), cell(row, 4)}.join(u'|');
    }
    void clickCell(int row, int col)
    {
        QTableWidget* g = grid();
        const QRect r = g->visualRect(g->model()->index(row - 1, col));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }
    ScriptedPrompt& prompt() { return home->prompt(); }

    // The ledger whose name begins with `letters`, picked from the list that is open.
    void pick(const QString& letters)
    {
        ASSERT_EQ(focusName(), u"MsfList") << "the ledger list is open";
        type(letters);
        key(Qt::Key_Return);
    }
    // Types an amount into the amount editor that has the focus and presses Enter.
    void amount(const QString& value)
    {
        ASSERT_TRUE(focusName() == u"TxtDebit" || focusName() == u"TxtCredit" || focusName() == u"MedFlex")
            << focusName().toStdString();
        auto* box = qobject_cast<QLineEdit*>(focused());
        box->selectAll();
        type(value);
        key(Qt::Key_Return);
    }
    // From the date: MEENA AGENCIES credited and PURCHASE A/C debited 750.00.
    void typeMeenaAgainstPurchase()
    {
        key(Qt::Key_Return);
        pick(QStringLiteral("MEE"));
        amount(QStringLiteral("750"));
        pick(QStringLiteral("PUR"));
        amount(QStringLiteral("750"));
    }
    // Into the ledger list that is open: PURCHASE A/C debited and CASH IN HAND credited `value`.
    void typePurchaseAgainstCash(const QString& value)
    {
        pick(QStringLiteral("PUR"));
        amount(value);
        pick(QStringLiteral("CAS"));
        key(Qt::Key_Right);
        amount(value);
    }
    // Narration, then Enter through the number boxes to Save.
    void finish(const QString& narration = {})
    {
        ASSERT_EQ(focusName(), u"TxtNar1");
        if (!narration.isEmpty()) {
            type(narration);
            key(Qt::Key_Return);
        }
        key(Qt::Key_Return);
        ASSERT_EQ(focusName(), u"TxtBillno");
        type(QStringLiteral("B1"));
        key(Qt::Key_Return);
        ASSERT_EQ(focusName(), u"TxtVchno");
        key(Qt::Key_Return);
        ASSERT_EQ(focusName(), u"TxtChqNo");
        key(Qt::Key_Return);  // saves
    }
    // The journal's postings as "debit/credit amount".
    QStringList journalPostings(int journalNo)
    {
        QStringList out;
        for (const test::StoredRow& p : postings(QStringLiteral("m.Trn_TrnNo = ? AND m.Trn_TrnType = 'JRNL'"), {journalNo}))
            out << p["trn_dcode"] + u'/' + p["trn_ccode"] + u' ' + p["trn_amt"];
        return out;
    }
    int journals() { return count(QStringLiteral("Jrnl_Trn")); }
    // Modify or Delete, then the search of one day with an amount range.
    void search(const char* mode, const QString& day, const QString& from = {}, const QString& to = {})
    {
        click(mode);
        ASSERT_EQ(focusName(), u"MedSrhDate");
        child<QLineEdit>("TxtAmtFrom")->setText(from);
        child<QLineEdit>("TxtAmtTo")->setText(to);
        child<QLineEdit>("MedSrhFrom")->setText(day);
        child<QLineEdit>("MedSrhDate")->setFocus();
        child<QLineEdit>("MedSrhDate")->setCursorPosition(0);
        type(QString(day).remove(u'/'));
        key(Qt::Key_Return);
    }
    QStringList activity()
    {
        QStringList out;
        QSqlQuery q = Cn().exec(QStringLiteral("SELECT Am_Action, Am_PreState, Am_PostState FROM Activity_Trn"));
        while (q.next())
            out << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()}.join(u'|');
        return out;
    }
};

TEST_F(JournalScreenTest, OneDebitAgainstThreeCreditsSavesPostsAndReopensOnItsLoneRow)
{
    open(new FrmJournalNew);
    ASSERT_EQ(focusName(), u"MedFlex");
    EXPECT_EQ(child<QLineEdit>("MedFlex")->text(), u"15/06/2026");
    type(QStringLiteral("16062026"));
    key(Qt::Key_Return);
    EXPECT_EQ(cell(1, 0), u"16/06/2026");

    pick(QStringLiteral("SAL"));  // a class-3 ledger goes to Credit
    ASSERT_EQ(focusName(), u"TxtCredit");
    amount(QStringLiteral("500"));
    EXPECT_EQ(line(1), u"SALES A/C||500.00|31100001");
    pick(QStringLiteral("MEE"));
    ASSERT_EQ(focusName(), u"TxtCredit");
    amount(QStringLiteral("300"));
    pick(QStringLiteral("RAV"));  // a debtor goes to Debit; Enter on no amount moves on to Credit
    ASSERT_EQ(focusName(), u"TxtDebit");
    key(Qt::Key_Return);
    ASSERT_EQ(focusName(), u"TxtCredit");
    amount(QStringLiteral("1,50,200"));
    EXPECT_EQ(line(3), u"RAVI TRADERS||1,50,200.00|13200001");
    pick(QStringLiteral("STA"));
    ASSERT_EQ(focusName(), u"TxtDebit");
    amount(QStringLiteral("151000"));
    // Balanced: the narration takes the focus.
    finish(QStringLiteral("Being adjustment"));

    EXPECT_EQ(prompt().texts(), QStringList{"Saved Succesfully"});
    ASSERT_EQ(journals(), 1);
    EXPECT_EQ(journalPostings(1), (QStringList{"13800001/31100001 500", "13800001/26300001 300",
                                               "13800001/13200001 150200"}));
    JrnlTrn j;
    j.JtRefNo = 1;
    j.GetJrnl_Trn();
    EXPECT_EQ(j.JtDCode, u"13800001");
    EXPECT_EQ(j.JtAmt, dec("151000"));
    EXPECT_EQ(j.JtNarr2, u"4");
    EXPECT_EQ(j.JtDate, QDate(2026, 6, 16));
    EXPECT_EQ(postings()[0]["trs_narr1"], u"Being adjustment");
    EXPECT_EQ(postings()[0]["trn_billno"], u"B1");
    // The screen is back in Add with an empty entry.
    EXPECT_EQ(static_cast<FrmJournalNew*>(screen.get())->mode(), u"A");
    EXPECT_EQ(cell(1, 1), u"");

    // Reopened, the bank stands on row 4 again.
    prompt().messages.clear();
    search("CmdModify", QStringLiteral("16/06/2026"));
    EXPECT_EQ(browse(1, 1), u"STATE BANK");
    EXPECT_EQ(browse(1, 3), u"1,51,000.00");
    key(Qt::Key_Return);
    EXPECT_EQ(line(1), u"SALES A/C||500.00|31100001");
    EXPECT_EQ(line(3), u"RAVI TRADERS||1,50,200.00|13200001");
    EXPECT_EQ(line(4), u"STATE BANK|1,51,000.00||13800001");
    EXPECT_EQ(cell(1, 0), u"16/06/2026");
    EXPECT_EQ(child<QPlainTextEdit>("TxtNar1")->toPlainText(), u"Being adjustment");
    EXPECT_EQ(child<QLineEdit>("TxtBillno")->text(), u"B1");

    // Changed and saved again: the same journal, its postings replaced.
    clickCell(2, 3);
    ASSERT_EQ(focusName(), u"TxtCredit");
    amount(QStringLiteral("400"));
    clickCell(4, 2);
    ASSERT_EQ(focusName(), u"TxtDebit");
    amount(QStringLiteral("151100"));
    EXPECT_EQ(focusName(), u"TxtNar1");
    click("CmdSave");
    EXPECT_EQ(prompt().lastText(), u"Saved Succesfully");
    EXPECT_EQ(journals(), 1);
    EXPECT_EQ(journalPostings(1), (QStringList{"13800001/31100001 500", "13800001/26300001 400",
                                               "13800001/13200001 150200"}));
    EXPECT_EQ(orphans(), 0);
}

TEST_F(JournalScreenTest, RefusesManyAgainstManyAndProposesTheShortfall)
{
    open(new FrmJournalNew);
    key(Qt::Key_Return);  // the default date
    pick(QStringLiteral("PUR"));
    amount(QStringLiteral("300"));
    pick(QStringLiteral("WAG"));
    amount(QStringLiteral("200"));
    pick(QStringLiteral("SAL"));
    ASSERT_EQ(focusName(), u"TxtCredit");
    amount(QStringLiteral("250"));
    pick(QStringLiteral("MEE"));
    amount(QStringLiteral("250"));
    // Two on both sides: the journal never balances, and no next line is offered.
    EXPECT_EQ(focusName(), u"MsfJrnl");
    EXPECT_EQ(grid()->currentRow() + 1, 4);
    // Save, clicked or by Enter in the cheque number, says why it saves nothing.
    click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Incorrect Entry"});
    prompt().messages.clear();
    child<QLineEdit>("TxtChqNo")->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(prompt().texts(), QStringList{"Incorrect Entry"});
    EXPECT_EQ(journals(), 0);
    EXPECT_EQ(count(QStringLiteral("Trn_Mst")), 0);

    // Removing the last credit leaves one credit against two debits.
    clickCell(4, 1);
    prompt().yesNoAnswers = {true};
    key(Qt::Key_Delete);
    EXPECT_EQ(prompt().lastText(), u"Delete (Y/N)");
    EXPECT_EQ(line(4), u"|||");
    EXPECT_EQ(line(3), u"SALES A/C||250.00|31100001");
}

TEST_F(JournalScreenTest, LedgerListOffersEachLedgerOncePerJournal)
{
    Cn().exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_lisName, Ac_Class, ac_crdr, Ac_FS) "
                             "VALUES ('13200002', 'O''BRIEN TRADERS', 'O''BRIEN TRADERS', 0, 'D', 'F')"));
    open(new FrmJournalNew);
    key(Qt::Key_Return);
    pick(QStringLiteral("O"));
    EXPECT_EQ(line(1), u"O'BRIEN TRADERS|||13200002");
    amount(QStringLiteral("100"));
    ASSERT_EQ(focusName(), u"MsfList");
    const QTableWidget* list = child<QTableWidget>("MsfList");
    QStringList listed;
    for (int r = 0; r < list->rowCount(); ++r)
        listed << text(list, r + 1, 0).trimmed();
    EXPECT_FALSE(listed.contains(u"O'BRIEN TRADERS"));
    EXPECT_TRUE(listed.contains(u"CASH IN HAND"));
    EXPECT_TRUE(prompt().messages.empty());
}

TEST_F(JournalScreenTest, AnAmountBoxTakingTheFocusProposesWhatItsSideLacks)
{
    open(new FrmJournalNew);
    key(Qt::Key_Return);
    pick(QStringLiteral("PUR"));
    amount(QStringLiteral("500"));
    pick(QStringLiteral("SAL"));
    amount(QStringLiteral("200"));
    pick(QStringLiteral("MEE"));
    ASSERT_EQ(focusName(), u"TxtCredit");
    auto* credit = child<QLineEdit>("TxtCredit");
    EXPECT_EQ(credit->text(), u"") << "a box placed over an empty cell shows the cell";
    // Back in the box from elsewhere: the credit side lacks 300.
    QTest::mouseClick(child<QPlainTextEdit>("TxtNar1")->viewport(), Qt::LeftButton);
    QTest::mouseClick(credit, Qt::LeftButton);
    ASSERT_EQ(focusName(), u"TxtCredit");
    EXPECT_EQ(credit->text(), u"300");
    EXPECT_EQ(line(3), u"MEENA AGENCIES|||26300001") << "a proposal reaches the grid only when accepted";
    key(Qt::Key_Return);
    EXPECT_EQ(line(3), u"MEENA AGENCIES||300.00|26300001");
    EXPECT_EQ(focusName(), u"TxtNar1");
}

TEST_F(JournalScreenTest, QuickPostWritesOnePostingFromRowsOneAndTwoWithoutJournalRows)
{
    open(new FrmJournalNew);
    typeMeenaAgainstPurchase();  // row 1 credited
    auto* next = child<QLineEdit>("TxtContinue");
    next->setFocus();
    type(QStringLiteral("y"));
    EXPECT_EQ(next->text(), u"Y");
    key(Qt::Key_Return);
    EXPECT_TRUE(prompt().messages.empty());
    EXPECT_EQ(journals(), 0);
    EXPECT_EQ(journalPostings(0), QStringList{"51100001/26300001 750"});
    EXPECT_EQ(line(1), u"|||");

    // In Modify the quick post rewrites an opened journal's posting; with none opened it is refused.
    click("CmdModify");
    child<QTableWidget>("MsfJrnl")->setFocus();
    clickCell(1, 0);
    type(QStringLiteral("15062026"));
    key(Qt::Key_Return);
    typePurchaseAgainstCash(QStringLiteral("10"));
    next->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(prompt().texts(), QStringList{"Select the Entry to Modify"});
    EXPECT_EQ(count(QStringLiteral("Trn_Mst")), 1);
}

TEST_F(JournalScreenTest, AQuickPostThatFailsToWriteKeepsTheEntry)
{
    open(new FrmJournalNew);
    typeMeenaAgainstPurchase();
    Cn().exec(QStringLiteral("ALTER TABLE Trn_Sub RENAME TO Trn_Sub_Away"));  // the write fails half way
    child<QLineEdit>("TxtContinue")->setFocus();
    key(Qt::Key_Return);
    Cn().exec(QStringLiteral("ALTER TABLE Trn_Sub_Away RENAME TO Trn_Sub"));
    ASSERT_EQ(prompt().messages.size(), 1u) << "the database's error is shown";
    EXPECT_EQ(count(QStringLiteral("Trn_Mst")), 0) << "nothing half written";
    EXPECT_EQ(line(1), u"MEENA AGENCIES||750.00|26300001") << "the entry is still there to post again";
    EXPECT_EQ(line(2), u"PURCHASE  A/C|750.00||51100001");
    child<QLineEdit>("TxtContinue")->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(journalPostings(0), QStringList{"51100001/26300001 750"});
    EXPECT_EQ(line(1), u"|||");
}

TEST_F(JournalScreenTest, FindsJournalsByDateAndAmountAndDeletesOneWithItsPostings)
{
    const QDate june15(2026, 6, 15);
    auto save = [](const QDate& d, const QString& debit, const QString& credit, const QString& amount) {
        JournalToSave j;
        j.date = d;
        j.lines[1] = {QString(), amount, QString(), debit};
        j.lines[2] = {QString(), QString(), amount, credit};
        j.lone = *FindLone(j.lines, 1);
        return SaveJournalEntry(Cn(), j, 0);
    };
    save(june15, "51100001", "13700001", "500");
    save(june15, "47000001", "13800001", "1200");
    save(june15.addDays(5), "51100001", "13700001", "800");
    AccTran quick;  // a quick post carries no journal number
    quick.TrnDCode = QStringLiteral("51100001");
    quick.TrnCCode = QStringLiteral("13700001");
    quick.TrnAmt = dec("5");
    quick.TrnDate = june15;
    quick.SaveJournal(true);
    open(new FrmJournalNew);

    // Save in Modify before a journal is opened, and in Delete, writes nothing.
    key(Qt::Key_Return);
    typePurchaseAgainstCash(QStringLiteral("10"));
    ASSERT_EQ(focusName(), u"TxtNar1");
    const struct { const char* button; const char* refusal; } refusals[] = {
        {"CmdModify", "Select the Entry to Modify"}, {"CmdDelete", "Nothing to Save in Delete Mode"}};
    for (const auto& r : refusals) {
        click(r.button);
        child<QLineEdit>("TxtChqNo")->setFocus();
        key(Qt::Key_Return);
        EXPECT_EQ(prompt().texts(), QStringList{QString::fromLatin1(r.refusal)});
        prompt().messages.clear();
    }
    EXPECT_EQ(journals(), 3);
    EXPECT_EQ(count(QStringLiteral("Trn_Mst")), 4);

    struct Case { const char* day; const char* from; const char* to; QStringList amounts; } cases[] = {
        {"15/06/2026", "", "", {"500.00", "1,200.00"}},
        {"15/06/2026", "1000", "", {"1,200.00"}},
        {"15/06/2026", "", "1000", {"500.00"}},
        {"20/06/2026", "700", "900", {"800.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day + std::string(" ") + c.from + ".." + c.to);
        search("CmdModify", QString::fromLatin1(c.day), QString::fromLatin1(c.from), QString::fromLatin1(c.to));
        ASSERT_EQ(focusName(), u"MsfBrowse");
        QStringList amounts;
        for (int r = 1; r < browseGrid()->rowCount(); ++r)
            amounts << browse(r, 3);
        EXPECT_EQ(amounts, c.amounts);
        EXPECT_EQ(browse(browseGrid()->rowCount(), 0), u"") << "a blank row stays at the bottom";
    }
    search("CmdModify", QStringLiteral("21/06/2026"));
    EXPECT_EQ(prompt().lastText(), u"No entry found in the given date");
    EXPECT_EQ(focusName(), u"MedSrhDate");
    prompt().messages.clear();

    search("CmdDelete", QStringLiteral("15/06/2026"));
    ASSERT_EQ(browseGrid()->rowCount(), 3);
    // The blank row holds no journal: Delete there asks nothing.
    browseGrid()->setCurrentCell(2, 0);
    key(Qt::Key_Delete);
    EXPECT_TRUE(prompt().messages.empty());
    // Enter opens the journal and asks at once; No to either question keeps it.
    browseGrid()->setCurrentCell(0, 0);
    prompt().yesNoAnswers = {true, false};
    key(Qt::Key_Return);
    EXPECT_EQ(prompt().texts(), (QStringList{"Delete the Entry (Y/N)", "Delete the  Journal  Entry (Y/N)"}));
    EXPECT_EQ(line(1), u"PURCHASE  A/C|500.00||51100001");
    EXPECT_EQ(journals(), 3);
    prompt().yesNoAnswers = {true, true};
    key(Qt::Key_Delete);
    EXPECT_EQ(journals(), 2);
    EXPECT_TRUE(journalPostings(1).isEmpty());
    EXPECT_EQ(journalPostings(2).size(), 1);
    EXPECT_EQ(journalPostings(0).size(), 1) << "quick posts stay";
    EXPECT_EQ(count(QStringLiteral("Jrnl_Sub")), 4);
    EXPECT_EQ(orphans(), 0);
    EXPECT_EQ(activity(), QStringList{"Delete the Journal Entry|PURCHASE  A/C - |500.00"});
    EXPECT_EQ(browse(1, 3), u"1,200.00");
    EXPECT_EQ(browse(2, 3), u"");
}

// While the credit still needed is proposed in the credit box, what the
// clerk types over it goes into the row whole, at every key; sixteen nines
// typed at a clerk's speed are refused whole, row and box as they were.
TEST_F(JournalScreenTest, ACreditTypedOverTheProposedShortfallGoesIntoTheRowWhole)
{
    open(new FrmJournalNew);
    key(Qt::Key_Return);
    pick(QStringLiteral("PUR"));
    amount(QStringLiteral("500"));
    pick(QStringLiteral("SAL"));
    ASSERT_EQ(focusName(), u"TxtCredit");
    auto* credit = child<QLineEdit>("TxtCredit");
    type(QStringLiteral("350"));
    EXPECT_EQ(line(2), u"SALES A/C||350.00|31100001");
    type(QStringLiteral(".5"));
    EXPECT_EQ(line(2), u"SALES A/C||350.50|31100001");
    key(Qt::Key_Return);

    clickCell(2, JournalScreen::ColCredit);
    ASSERT_EQ(focusName(), u"TxtCredit");
    prompt().messages.clear();
    credit->selectAll();
    EXPECT_TRUE(test::typeAsAClerk(prompt(), test::kSixteenNines));
    EXPECT_EQ(prompt().texts(), QStringList{"Invalid Transaction"});
    EXPECT_EQ(line(2), u"SALES A/C||350.50|31100001");
    EXPECT_EQ(credit->text(), u"350.50");
    EXPECT_EQ(focusName(), u"TxtCredit");
}

TEST_F(JournalScreenTest, AnAmountTooLargeIsRefusedAndTheEntryKept)
{
    const QString tooLarge = QStringLiteral("100000000000");  // one 0 too many: above 99,99,99,99,999.99
    {
        SCOPED_TRACE("journal entry: refused as it is typed");
        open(new FrmJournalNew);
        key(Qt::Key_Return);
        pick(QStringLiteral("PUR"));
        ASSERT_EQ(focusName(), u"TxtDebit");
        type(tooLarge);
        EXPECT_EQ(prompt().texts(), QStringList{"Invalid Transaction"});
        EXPECT_EQ(line(1), u"PURCHASE  A/C|||51100001") << "refused whole, not kept in part";
        EXPECT_EQ(child<QLineEdit>("TxtDebit")->text(), u"");
        EXPECT_EQ(focusName(), u"TxtDebit");
        // A credit typed over an amount the row held goes back to that amount;
        // Enter then takes it, not the digits that fitted.
        type(QStringLiteral("500"));
        key(Qt::Key_Return);
        pick(QStringLiteral("SAL"));
        ASSERT_EQ(focusName(), u"TxtCredit");
        type(QStringLiteral("500"));
        key(Qt::Key_Return);
        clickCell(2, JournalScreen::ColCredit);
        ASSERT_EQ(focusName(), u"TxtCredit");
        EXPECT_EQ(child<QLineEdit>("TxtCredit")->text(), u"500.00");
        prompt().messages.clear();
        child<QLineEdit>("TxtCredit")->selectAll();
        type(QStringLiteral("123456789012"));
        EXPECT_EQ(prompt().texts(), QStringList{"Invalid Transaction"});
        EXPECT_EQ(line(2), u"SALES A/C||500.00|31100001");
        EXPECT_EQ(child<QLineEdit>("TxtCredit")->text(), u"500.00");
        EXPECT_EQ(focusName(), u"TxtCredit");
        key(Qt::Key_Return);
        EXPECT_EQ(line(2), u"SALES A/C||500.00|31100001");
        prompt().messages.clear();
        search("CmdModify", QStringLiteral("15/06/2026"), tooLarge);
        EXPECT_EQ(prompt().texts(), QStringList{"Invalid Transaction"});
        EXPECT_EQ(focusName(), u"TxtAmtFrom");
    }
    struct Case { const char* screen; std::function<QWidget*()> make; QString grid; int debitColumn; } cases[] = {
        {"older journal", [] { return new FrmJournal; }, "MsfJrnl", JournalScreen::ColDebit},
        {"contra", [] { return new FrmContra; }, "MsfContra", FrmContra::ColDebit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        prompt().messages.clear();
        gridName = c.grid;
        open(c.make());
        ASSERT_EQ(focusName(), u"MedFlex");
        type(QStringLiteral("15062026"));
        key(Qt::Key_Return);
        pick(QStringLiteral("CAS"));
        ASSERT_EQ(grid()->currentColumn(), c.debitColumn);
        amount(tooLarge);
        EXPECT_EQ(prompt().texts(), QStringList{"Invalid Transaction"});
        EXPECT_EQ(focusName(), u"MedFlex");
        EXPECT_TRUE(ValD(child<QLineEdit>("MedFlex")->text()).isZero())
            << "back to what it held, not kept for mending: " << child<QLineEdit>("MedFlex")->text().toStdString();
        EXPECT_EQ(grid()->currentColumn(), c.debitColumn);
        EXPECT_TRUE(ValD(cell(1, c.debitColumn)).isZero()) << cell(1, c.debitColumn).toStdString();
    }
    EXPECT_EQ(count(QStringLiteral("Trn_Mst")), 0);
}

TEST_F(JournalScreenTest, OlderScreenMovesLinesOppositeRowOneAndProposesTheRest)
{
    open(new FrmJournal);
    ASSERT_EQ(focusName(), u"MedFlex");
    key(Qt::Key_Return);
    pick(QStringLiteral("STA"));
    amount(QStringLiteral("500"));
    EXPECT_EQ(line(1), u"STATE BANK|500.00|0|13800001");
    pick(QStringLiteral("PUR"));
    // Row 2 stands opposite row 1 and is offered the whole 500; typed as a debit instead...
    ASSERT_EQ(grid()->currentColumn(), JournalScreen::ColCredit);
    EXPECT_EQ(child<QLineEdit>("MedFlex")->text(), u"500");
    child<QLineEdit>("MedFlex")->clear();
    key(Qt::Key_Left);
    ASSERT_EQ(grid()->currentColumn(), JournalScreen::ColDebit);
    amount(QStringLiteral("300"));
    // ...it is moved to the credit side.
    EXPECT_EQ(line(2), u"PURCHASE  A/C||300.00|51100001");
    pick(QStringLiteral("WAG"));
    EXPECT_EQ(child<QLineEdit>("MedFlex")->text(), u"200");
    key(Qt::Key_Return);
    EXPECT_EQ(line(3), u"WAGES AND COOLIE  A/C||200.00|47000001");
    finish(QStringLiteral("Being wages"));
    ASSERT_EQ(focusName(), u"TxtQty");  // on this screen the cheque number leads to the quantity
    key(Qt::Key_Return);
    EXPECT_EQ(focusName(), u"CmdSave");
    click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Saved Succesfully"});
    EXPECT_EQ(journalPostings(1), (QStringList{"13800001/51100001 300", "13800001/47000001 200"}));
    JrnlTrn j;
    j.JtRefNo = 1;
    j.GetJrnl_Trn();
    EXPECT_EQ(j.JtNarr1, u"");
    EXPECT_EQ(j.JtNarr2, u"");
    EXPECT_EQ(postings()[0]["trs_narr1"], u"Being wages");
}

TEST_F(JournalScreenTest, OlderScreenRefusesLinesBelowARowWithoutLedger)
{
    open(new FrmJournal);
    key(Qt::Key_Return);
    pick(QStringLiteral("STA"));
    amount(QStringLiteral("500"));
    pick(QStringLiteral("PUR"));
    key(Qt::Key_Return);  // the offered 500: balanced, on to the narration
    ASSERT_EQ(focusName(), u"TxtNar1");
    // A ledger on row 4 while row 3 is empty.
    clickCell(2, 1);
    ASSERT_EQ(focusName(), u"MsfJrnl");
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    ASSERT_EQ(grid()->currentRow() + 1, 4);
    key(Qt::Key_F1);
    pick(QStringLiteral("WAG"));
    amount(QStringLiteral("100"));
    EXPECT_EQ(line(4), u"WAGES AND COOLIE  A/C||100.00|47000001");
    click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Select the Ledger of Row 3 or Delete the Row"});
    EXPECT_EQ(journals(), 0);
    EXPECT_EQ(count(QStringLiteral("Trn_Mst")), 0);
}

TEST_F(JournalScreenTest, DrillInModifiesTheJournalAndClosesTheScreen)
{
    JournalToSave saved;
    saved.date = QDate(2026, 6, 12);
    saved.lines[1] = {QString(), QString(), QString(), "51100001"};
    saved.lines[2] = {QString(), QString(), "700", "13700001"};
    saved.lines[3] = {QString(), QString(), "300", "13800001"};
    saved.lines[1].debit = QStringLiteral("1000");
    saved.lone = *FindLone(saved.lines, 1);
    saved.details.nar1 = QStringLiteral("old");
    ASSERT_EQ(SaveJournalEntry(Cn(), saved, 0), 1);

    for (bool older : {false, true}) {
        SCOPED_TRACE(older ? "FrmJournal" : "FrmJournalNew");
        prompt().messages.clear();
        JournalScreen* s = older ? static_cast<JournalScreen*>(new FrmJournal) : new FrmJournalNew;
        EXPECT_FALSE(s->drillIn(9));
        ASSERT_TRUE(s->drillIn(1));
        open(s);
        EXPECT_TRUE(s->DrillingJrnl);
        ASSERT_EQ(focusName(), u"MsfBrowse");
        EXPECT_EQ(browse(1, 1), u"PURCHASE  A/C");
        key(Qt::Key_Return);
        EXPECT_EQ(line(3), u"STATE BANK||300.00|13800001");
        EXPECT_EQ(cell(1, 0), u"12/06/2026");
        clickCell(1, 2);  // the older screen's Save relies on the balance rule run here
        child<QPlainTextEdit>("TxtNar1")->setPlainText(older ? QStringLiteral("older") : QStringLiteral("newer"));
        QPointer<QWidget> alive(s);
        if (older) {
            click("CmdSave");
        } else {
            // Enter in the cheque number saves, as Save does.
            child<QLineEdit>("TxtChqNo")->setFocus();
            key(Qt::Key_Return);
        }
        EXPECT_EQ(prompt().texts(), QStringList{"Saved Succesfully"});
        EXPECT_FALSE(alive && alive->isVisible()) << "the drill-in instance closes after its save";
        screen.release();
        delete alive.data();
        EXPECT_EQ(journals(), 1);
        EXPECT_EQ(journalPostings(1), (QStringList{"51100001/13700001 700", "51100001/13800001 300"}));
        EXPECT_EQ(postings()[0]["trs_narr1"], older ? u"older" : u"newer");
    }
}

TEST_F(JournalScreenTest, ContraVoucherIsSavedFoundChangedAndDeleted)
{
    gridName = "MsfContra";
    open(new FrmContra);
    ASSERT_EQ(focusName(), u"MedFlex");
    // Only row 1 typed: the voucher is incomplete.
    type(QStringLiteral("14062026"));
    key(Qt::Key_Return);
    pick(QStringLiteral("CAS"));
    ASSERT_EQ(grid()->currentColumn(), FrmContra::ColDebit);
    click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{"Please complete the entry"});
    prompt().messages.clear();
    clickCell(1, FrmContra::ColDebit);
    amount(QStringLiteral("150000"));
    EXPECT_EQ(cell(1, 2), u"1,50,000.00");
    pick(QStringLiteral("STA"));
    ASSERT_EQ(grid()->currentColumn(), FrmContra::ColCredit);  // opposite row 1
    amount(QStringLiteral("150000"));
    ASSERT_EQ(focusName(), u"TxtNar1");
    type(QStringLiteral("Cash to bank"));
    key(Qt::Key_Return);
    EXPECT_EQ(focusName(), u"TxtNar2");
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_EQ(focusName(), u"TxtChqNo");
    type(QStringLiteral("CH9"));
    key(Qt::Key_Return);
    EXPECT_EQ(focusName(), u"CmdSave");
    click("CmdSave");
    EXPECT_TRUE(prompt().messages.empty());
    std::vector<test::StoredRow> p = postings();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0]["trn_type"], u"N");
    EXPECT_EQ(p[0]["trn_trntype"], u"CNT");
    EXPECT_EQ(p[0]["trn_trnno"], u"0");
    EXPECT_EQ(p[0]["trn_dcode"] + u'/' + p[0]["trn_ccode"] + u' ' + p[0]["trn_amt"], u"13700001/13800001 150000");
    EXPECT_EQ(p[0]["trn_date"], u"14/06/2026");
    EXPECT_EQ(p[0]["trs_narr1"], u"Cash to bank");
    EXPECT_EQ(p[0]["trn_chqno"], u"CH9");
    const QString number = p[0]["trn_refno"];

    // Found by its date and opened; Enter on the date keeps the voucher's date.
    click("CmdModify");
    ASSERT_EQ(focusName(), u"MedSrhDate");
    child<QLineEdit>("MedSrhDate")->setCursorPosition(0);
    type(QStringLiteral("14062026"));
    key(Qt::Key_Return);
    ASSERT_EQ(focusName(), u"MsfBrowse");
    EXPECT_EQ(browse(1, 1), u"CASH IN HAND");
    EXPECT_EQ(browse(1, 2), u"STATE BANK");
    key(Qt::Key_Return);
    EXPECT_EQ(line(1), u"CASH IN HAND|1,50,000.00||13700001");
    EXPECT_EQ(line(2), u"STATE BANK||1,50,000.00|13800001");
    ASSERT_EQ(focusName(), u"MedFlex");
    key(Qt::Key_Return);
    EXPECT_EQ(cell(1, 0), u"14/06/2026");
    clickCell(1, 2);
    amount(QStringLiteral("2000"));
    click("CmdSave");
    p = postings();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0]["trn_refno"], number);
    EXPECT_EQ(p[0]["trn_amt"], u"2000");
    EXPECT_EQ(p[0]["trn_date"], u"14/06/2026");
    EXPECT_EQ(activity(), QStringList{"Edit Contra|" + number + u'|'});
    // Still in Modify, the list is filled again and shows the voucher as saved.
    EXPECT_EQ(focusName(), u"MsfBrowse");
    EXPECT_EQ(browse(1, 3), u"2,000.00");

    // Deleted from the browse grid.
    Cn().exec(QStringLiteral("DELETE FROM Activity_Trn"));
    click("CmdDelete");
    child<QLineEdit>("MedSrhDate")->setCursorPosition(0);
    type(QStringLiteral("14062026"));
    key(Qt::Key_Return);
    prompt().yesNoAnswers = {true};
    key(Qt::Key_Delete);
    EXPECT_EQ(prompt().lastText(), u"Delete the Entry (Y/N)");
    EXPECT_EQ(count(QStringLiteral("Trn_Mst")), 0);
    EXPECT_EQ(orphans(), 0);
    EXPECT_EQ(activity(), QStringList{"Delete Contra|CASH IN HAND - STATE BANK|2,000.00"});
}

// Add after a journal opened in Modify, or after a Modify refused, starts
// from empty boxes: the next journal stores only what was typed for it.
TEST_F(JournalScreenTest, AddAfterAnOpenedOrRefusedJournalStartsEmpty)
{
    open(new FrmJournalNew);
    key(Qt::Key_Return);
    typePurchaseAgainstCash(QStringLiteral("10"));
    finish(QStringLiteral("Rent"));
    ASSERT_EQ(journals(), 1);
    for (bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "after a refused Modify" : "after an opened journal");
        prompt().messages.clear();
        search("CmdModify", QStringLiteral("15/06/2026"));
        ASSERT_EQ(focusName(), u"MsfBrowse");
        key(Qt::Key_Return);
        if (!refused) {
            EXPECT_EQ(child<QPlainTextEdit>("TxtNar1")->toPlainText(), u"Rent");
        }
        child<QPlainTextEdit>("TxtNar1")->setPlainText(QStringLiteral("Rent"));
        child<QLineEdit>("TxtQty")->setText(QStringLiteral("7"));
        if (refused) {
            child<QLineEdit>("TxtQty")->setText(test::kFourteenNines);
            child<QLineEdit>("TxtChqNo")->setFocus();
            key(Qt::Key_Return);  // saves
            ASSERT_FALSE(prompt().messages.empty());
            prompt().messages.clear();
        }
        click("CmdAdd");
        EXPECT_EQ(child<QPlainTextEdit>("TxtNar1")->toPlainText(), u"");
        EXPECT_EQ(child<QLineEdit>("TxtQty")->text(), u"");
        clickCell(1, 0);
        ASSERT_EQ(focusName(), u"MedFlex");
        key(Qt::Key_Return);
        typePurchaseAgainstCash(QStringLiteral("20"));
        finish();
        const std::vector<test::StoredRow> p = postings(QStringLiteral("m.Trn_Amt = 200000"));
        ASSERT_EQ(p.size(), size_t(refused ? 2 : 1));
        EXPECT_EQ(p.back()["trs_narr1"], u"");
        EXPECT_EQ(p.back()["trn_qty"], u"0");
    }
}

// A journal opened for a change and posted with Continue is written whole,
// as Save writes it: its rows and its postings say the same.
TEST_F(JournalScreenTest, AQuickPostOfAnOpenedJournalWritesTheJournalWithItsPostings)
{
    open(new FrmJournalNew);
    key(Qt::Key_Return);
    typePurchaseAgainstCash(QStringLiteral("10"));
    finish(QStringLiteral("Rent"));
    ASSERT_EQ(journals(), 1);
    search("CmdModify", QStringLiteral("15/06/2026"));
    ASSERT_EQ(focusName(), u"MsfBrowse");
    key(Qt::Key_Return);
    child<QPlainTextEdit>("TxtNar1")->setPlainText(QStringLiteral("Rent paid"));
    child<QLineEdit>("TxtContinue")->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(journals(), 1);
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT Jt_Narr1 FROM Jrnl_Trn")).toString(), u"Rent paid");
    const std::vector<test::StoredRow> p = postings(QStringLiteral("m.Trn_TrnType = 'JRNL'"));
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0]["trs_narr1"], u"Rent paid");
    EXPECT_EQ(p[0]["trn_trnno"], u"1");
}

TEST(JournalScreensReachTest, MenuAndQuickPanelOpenTheJournalScreen)
{
    test::TestHome home;
    accounts::registerScreens();
    const menu::Item* item = menu::find(QStringLiteral("MnuTrnJournalEntr"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->screen, u"FrmJournalNew");
    EXPECT_EQ(item->shortcut, u"Ctrl+J");
    const auto& panel = FrmShow::entries();
    const auto label = std::find_if(panel.begin(), panel.end(), [](const FrmShow::Entry& e) {
        return QLatin1String(e.label) == u"Label4";
    });
    ASSERT_NE(label, panel.end());
    // The books open the older screen by name; nothing opens the contra screen.
    for (const QString& name : {item->screen, label->screen, QStringLiteral("FrmJournal"), QStringLiteral("FrmContra")}) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(ScreenRegistry::has(name));
        std::unique_ptr<QWidget> s(ScreenRegistry::create(name));
        EXPECT_EQ(s->objectName(), name);
    }
}

}  // namespace

namespace {
using JournalRelayTest = test::ThroughRelay<JournalScreenTest>;
}  // namespace

// A journal's commit cut off on the line to the server while the server is
// out of reach: not known yet, and Save refused meanwhile; once the server
// answers, the next Save says how the journal's save ended: saved (the
// screen emptied, nothing stored again) or not saved (kept, and the next
// Save stores it once).
TEST_F(JournalRelayTest, ASaveWhoseAnswerWasLostIsAnsweredFromItsToken)
{
    const struct {
        test::Relay::AtCommit lost;
        bool saved;
    } cases[] = {{test::Relay::AtCommit::LoseAnswer, true}, {test::Relay::AtCommit::LoseCommit, false}};
    open(new FrmJournalNew);
    int stored = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved ? "answer lost" : "commit lost");
        const QString what = QStringLiteral("Journal %1").arg(stored + 1);
        typeMeenaAgainstPurchase();
        saveCutOff(c.lost, what, [&] { click("CmdSave"); });
        if (HasFatalFailure())
            return;
        prompt().messages.clear();
        click("CmdSave");
        ASSERT_EQ(prompt().messages.size(), 1u);
        EXPECT_TRUE(prompt().lastText().startsWith(QStringLiteral("Whether %1 was saved is not known yet").arg(what)))
            << prompt().lastText().toStdString();
        EXPECT_EQ(line(1), u"MEENA AGENCIES||750.00|26300001") << "the journal stays while its answer is owed";

        relay->refuseConnections(false);
        prompt().messages.clear();
        click("CmdSave");
        ASSERT_EQ(prompt().messages.size(), 1u) << prompt().texts().join(u'|').toStdString();
        if (c.saved) {
            EXPECT_TRUE(prompt().lastText().startsWith(what + QStringLiteral(" was saved:"))) << prompt().lastText().toStdString();
            EXPECT_EQ(line(1), u"|||");
        } else {
            EXPECT_TRUE(prompt().lastText().startsWith(what + QStringLiteral(" was not saved:")))
                << prompt().lastText().toStdString();
            prompt().messages.clear();
            click("CmdSave");
            EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Saved Succesfully")});
        }
        ++stored;
        EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Jt_RefNo, COUNT(*) FROM Jrnl_Trn GROUP BY Jt_RefNo ORDER BY Jt_RefNo")).size(),
                  stored);
        EXPECT_EQ(journalPostings(stored), QStringList{"51100001/26300001 750"}) << "stored once";
    }
}

// A journal's commit answer lost while the server is out of reach and its
// window closed: the older journal window of the books, which stores
// journals too, opened while the server is still out of reach says it is not
// known yet and refuses Save; once the server answers, the journal window
// says "Journal 1 was saved" as it opens, before the journal is typed again.
TEST_F(JournalRelayTest, AnAnswerOwedOutlivesItsWindow)
{
    open(new FrmJournalNew);
    typeMeenaAgainstPurchase();
    relay->atNextCommit(test::Relay::AtCommit::LoseAnswer);
    relay->refuseConnections(true);
    click("CmdSave");
    screen.reset();
    const QString notKnown = QStringLiteral("Whether Journal 1 was saved is not known yet: the database server has not "
                                            "answered since the save was cut off. Do not save it again now: you are "
                                            "told whether it was saved as soon as the server answers.");
    prompt().messages.clear();
    open(new FrmJournal);
    QTest::qWait(100);
    EXPECT_EQ(prompt().texts().count(notKnown), 1) << prompt().texts().join(u'|').toStdString();
    prompt().messages.clear();
    click("CmdSave");
    EXPECT_EQ(prompt().texts(), QStringList{notKnown});
    screen.reset();

    relay->refuseConnections(false);
    prompt().messages.clear();
    open(new FrmJournalNew);
    QTest::qWait(100);
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Journal 1 was saved: the save cut off when the connection to "
                                                           "the database server was lost did go through. Do not save "
                                                           "it again.")});
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT DISTINCT Jt_RefNo FROM Jrnl_Trn")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(journalPostings(1), QStringList{"51100001/26300001 750"}) << "one journal of 750.00";
}

// Keyboard first: back in the grid after Esc on the ledger list (or Tab from
// an amount box), what the clerk types goes where a click would have put it.
// Each key goes to the control that has the focus when it is pressed.
TEST_F(JournalScreenTest, TypingIntoTheGridAfterEscOrTabLosesNoKey)
{
    auto typeKeys = [this](const QString& keys) {
        for (QChar c : keys)
            QTest::keyClick(focused(), c.toLatin1());
    };
    struct Case {
        const char* what;
        std::function<void()> backToLedger;  // from the list open on line 2, with Esc
    } cases[] = {
        {"letters open the list narrowed by them", [&] {
             key(Qt::Key_Escape);
             ASSERT_EQ(focusName(), u"MsfJrnl");
             typeKeys(QStringLiteral("CAS"));
         }},
        {"Enter on a line without its ledger offers the list again", [&] {
             key(Qt::Key_Escape);
             key(Qt::Key_Return);
             type(QStringLiteral("CAS"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompt().messages.clear();
        open(new FrmJournalNew);
        key(Qt::Key_Return);
        pick(QStringLiteral("PUR"));
        amount(QStringLiteral("100"));
        ASSERT_EQ(focusName(), u"MsfList");
        c.backToLedger();
        ASSERT_EQ(focusName(), u"MsfList");
        key(Qt::Key_Return);
        EXPECT_TRUE(line(2).startsWith(u"CASH IN HAND|||")) << line(2).toStdString();
        if (focusName() == u"TxtDebit")
            key(Qt::Key_Right);
        ASSERT_EQ(focusName(), u"TxtCredit");
        // Tab leaves the box for the grid itself; the amount typed there
        // reaches line 2 whole, its first key included, and line 1 keeps its own.
        key(Qt::Key_Tab);
        ASSERT_EQ(focusName(), u"MsfJrnl");
        ASSERT_EQ(grid()->currentRow(), 1);
        ASSERT_EQ(grid()->currentColumn(), JournalScreen::ColCredit);
        typeKeys(QStringLiteral("100"));
        EXPECT_EQ(line(1), u"PURCHASE  A/C|100.00||51100001");
        EXPECT_EQ(cell(2, JournalScreen::ColCredit), u"100.00");
        key(Qt::Key_Return);
        finish();
        EXPECT_EQ(prompt().texts(), QStringList{"Saved Succesfully"});
    }
    EXPECT_EQ(journals(), 2);
}
