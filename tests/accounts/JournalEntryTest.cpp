// Journals without their screens: the balance checks over the entry grid's
// texts, the save of a whole journal with its postings, loading it back, the
// searches and the deletions.

#include "JournalEntry.h"
#include "JrnlTrn.h"
#include "PostingFixture.h"
#include "VoucherSearch.h"

#include <QSqlQuery>

namespace kovra {
inline void PrintTo(const Decimal& d, std::ostream* os) { *os << d.toString().toStdString(); }
}  // namespace kovra

using namespace kovra;
using kovra::test::dec;

namespace {

// Lines from "ledger:debit:credit" texts, one per row from row 1; the ledger
// text is both name and code.
JournalLines grid(std::initializer_list<const char*> rows)
{
    JournalLines lines;
    int r = 1;
    for (const char* row : rows) {
        const QStringList parts = QString::fromLatin1(row).split(u':');
        lines[r++] = {parts.value(0), parts.value(1), parts.value(2), parts.value(0)};
    }
    return lines;
}

TEST(JournalBalanceTest, FindsTheLoneAccountAndWhatEachSideLacks)
{
    struct Case {
        const char* what;
        JournalLines lines;
        int loneBefore;
        bool balanced, manyAgainstMany;
        int lone;
        const char* debitShort;
        const char* creditShort;
        const char* side;
    } cases[] = {
        {"one against one", grid({"A:500:", "B::500"}), 0, true, false, 1, "0", "0", ""},
        {"one debit against three credits", grid({"A:1,00,000.00:", "B::60,000.00", "C::25,000", "D::15,000.00"}), 0,
         true, false, 1, "0", "0", ""},
        {"two debits against a credit on row 3", grid({"A:300:", "B:200:", "C::500"}), 0, true, false, 3, "0", "0", ""},
        {"a lone credit under two debits", grid({"A:300:", "B:200:", "C::400", "D:100:"}), 0, false, false, 3, "0",
         "200", "Cr"},
        {"two on both sides", grid({"A:300:", "B:200:", "C::250", "D::250"}), 5, false, true, 5, "0", "0", ""},
        {"the credit side short", grid({"A:500:", "B::200"}), 0, false, false, 1, "0", "300", "Cr"},
        {"the debit side short", grid({"A::500", "B:200:"}), 0, false, false, 1, "300", "0", "Dr"},
        {"one amount alone keeps the lone row", grid({"A:500:"}), 4, false, false, 4, "0", "500", "Cr"},
        {"nothing typed", grid({"A::", "B::"}), 0, false, false, 1, "0", "0", ""},
        {"zero lines count for neither side", grid({"A:500:", "Z:0:", "B::500"}), 0, true, false, 1, "0", "0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const JournalBalance b = CalcDrCr(c.lines, c.loneBefore);
        EXPECT_EQ(b.balanced, c.balanced);
        EXPECT_EQ(b.manyAgainstMany, c.manyAgainstMany);
        EXPECT_EQ(b.loneRow, c.lone);
        EXPECT_EQ(b.debitShortfall, dec(c.debitShort));
        EXPECT_EQ(b.creditShortfall, dec(c.creditShort));
        EXPECT_EQ(b.side, QLatin1String(c.side));
    }
}

TEST(JournalBalanceTest, RowOneRuleMovesLinesOppositeRowOne)
{
    // All amounts typed as debits: the later lines go to the credit side.
    JournalLines lines = grid({"A:500:", "B:300:", "C:200:"});
    RowOneBalance r = ValidateAmt(lines);
    EXPECT_TRUE(r.balanced);
    EXPECT_TRUE(r.rowOneDebited);
    EXPECT_EQ(lines[1].credit, u"0");
    EXPECT_EQ(lines[2].debit, u"");
    EXPECT_EQ(lines[2].credit, u"300");
    EXPECT_EQ(lines[3].credit, u"200");

    // A credited row 1 pulls the others to the debit side.
    lines = grid({"A::500", "B::500"});
    r = ValidateAmt(lines);
    EXPECT_TRUE(r.balanced);
    EXPECT_FALSE(r.rowOneDebited);
    EXPECT_EQ(lines[1].debit, u"0");
    EXPECT_EQ(lines[2].debit, u"500");

    // The other side beyond row 1's: the last line is where the cursor goes.
    lines = grid({"A:500:", "B::300", "C::300"});
    r = ValidateAmt(lines);
    EXPECT_FALSE(r.balanced);
    EXPECT_EQ(r.overRow, 3);
    EXPECT_EQ(r.result, Decimal());

    // Short of row 1's: the rest to propose, cut to paise.
    lines = grid({"A:500.999:", "B::200"});
    r = ValidateAmt(lines);
    EXPECT_FALSE(r.balanced);
    EXPECT_EQ(r.overRow, 0);
    EXPECT_EQ(r.result, dec("300.99"));
}

TEST(JournalBalanceTest, LedgersInUseLoneAccountAndGaps)
{
    JournalLines lines = grid({" CASH IN HAND :1,500.00:", "O'BRIEN::1500"});
    EXPECT_EQ(FilterDupe(lines), (QStringList{"CASH IN HAND", "O'BRIEN"}));

    const std::optional<LoneAccount> lone = FindLone(lines, 1);
    ASSERT_TRUE(lone);
    EXPECT_TRUE(lone->debited);
    EXPECT_EQ(lone->total, dec("1500"));
    EXPECT_FALSE(FindLone(grid({"A:0:0"}), 1));
    EXPECT_FALSE(FindLone(lines, 0));

    EXPECT_EQ(MissingLedgerRow(grid({"A:500:", "B::500"})), 0);
    EXPECT_EQ(MissingLedgerRow(grid({"A:500:", "::", "B::500"})), 2);
    EXPECT_EQ(MissingLedgerRow(grid({"A:500:", "::500"})), 2);  // an amount without its ledger

    EXPECT_FALSE(LineOnLoneSide(grid({"A:500:", "B::300", "C::200"}), *FindLone(grid({"A:500:"}), 1)));
    EXPECT_TRUE(LineOnLoneSide(grid({"A:500:", "B::700", "C:200:"}), *FindLone(grid({"A:500:"}), 1)));
}

// ---------------- with a company database ----------------

class JournalStoreTest : public test::PostingTest {
protected:
    // A journal as the screen hands it over: ledgers by code, lone row from the balance check.
    JournalToSave journal(const QDate& date, const QStringList& rows, int loneRow = 0)
    {
        JournalToSave j;
        j.date = date;
        int r = 1;
        for (const QString& row : rows) {
            const QStringList parts = row.split(u':');
            j.lines[r++] = {QStringLiteral("name of ") + parts[0], parts.value(1), parts.value(2), parts[0]};
        }
        const int lone = loneRow ? loneRow : CalcDrCr(j.lines, 0).loneRow;
        j.lone = *FindLone(j.lines, lone);
        j.details = {"Being rent", "for June", "", "", "B7", "V9", "CH1", dec("2")};
        return j;
    }
    QStringList lineRows(int journalNo)
    {
        QStringList out;
        QSqlQuery q = Cn().exec(QStringLiteral("SELECT Js_SlNo, Js_DCode, Js_CCode, Js_Amt, Js_Narr1, Js_Narr2 FROM "
                                               "Jrnl_Sub WHERE Js_RefNo = ? ORDER BY Js_SlNo"),
                                {journalNo});
        while (q.next())
            out << QStringLiteral("%1 %2/%3 %4 %5|%6")
                       .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                            Decimal::fromDb(q.value(3)).toString(), q.value(4).toString(), q.value(5).toString());
        return out;
    }
    QStringList postingPairs(int journalNo)
    {
        QStringList out;
        for (const test::StoredRow& p : postings(QStringLiteral("m.Trn_TrnNo = ? AND m.Trn_TrnType = 'JRNL'"), {journalNo}))
            out << p["trn_dcode"] + u'/' + p["trn_ccode"] + u' ' + p["trn_amt"];
        return out;
    }
    const QDate june{2026, 6, 15};
};

TEST_F(JournalStoreTest, OneAgainstManySavesHeaderLinesAndAPostingPerLine)
{
    // One debit against three credits: a posting per credit, each debiting the bank.
    const int no = SaveJournalEntry(
        Cn(), journal(june, {"13800001:1,000.00:", "31100001::500", "13200001::300", "26300001::200"}), 0);
    EXPECT_EQ(postingPairs(no), (QStringList{"13800001/31100001 500", "13800001/13200001 300", "13800001/26300001 200"}));
    EXPECT_EQ(lineRows(no)[0], u"1 13800001/13800001 1000 Being rent|for June");

    // Two debits against a credit on row 3: the lone account is credited.
    JournalToSave j = journal(june, {"51100001:600:", "47000001:400:", "13700001::1,000.00"});
    EXPECT_EQ(j.lone.row, 3);
    const int second = SaveJournalEntry(Cn(), j, 0);
    EXPECT_EQ(no, 1);
    EXPECT_EQ(second, 2);

    JrnlTrn t;
    t.JtRefNo = second;
    t.GetJrnl_Trn();
    EXPECT_EQ(t.JtAmt, dec("1000"));
    EXPECT_EQ(t.JtDCode, u"");
    EXPECT_EQ(t.JtCCode, u"13700001");
    EXPECT_EQ(t.JtNarr1, u"Being rent");
    EXPECT_EQ(t.JtNarr2, u"3");
    EXPECT_EQ(t.JtDate, june);
    EXPECT_EQ(lineRows(second), (QStringList{"1 51100001/13700001 600 Being rent|for June",
                                             "2 47000001/13700001 400 Being rent|for June",
                                             "3 13700001/13700001 1000 Being rent|for June"}));
    EXPECT_EQ(postingPairs(second), (QStringList{"51100001/13700001 600", "47000001/13700001 400"}));
    const test::StoredRow p = postings(QStringLiteral("m.Trn_TrnNo = 2"))[0];
    EXPECT_EQ(p["trn_type"], u"J");
    EXPECT_EQ(p["trn_billno"], u"B7");
    EXPECT_EQ(p["trn_vchno"], u"V9");
    EXPECT_EQ(p["trn_chqno"], u"CH1");
    EXPECT_EQ(p["trn_qty"], u"2");
    EXPECT_EQ(p["trn_user"], u"7");
    EXPECT_EQ(p["trn_site"], u"1");
    EXPECT_EQ(p["trs_narr2"], u"for June");
    EXPECT_EQ(orphans(), 0);

    // The older screen writes the journal rows without narrations.
    j.narrationsInRows = false;
    const int third = SaveJournalEntry(Cn(), j, 0);
    t.JtRefNo = third;
    t.GetJrnl_Trn();
    EXPECT_EQ(t.JtNarr1, u"");
    EXPECT_EQ(t.JtNarr2, u"");
    EXPECT_EQ(lineRows(third)[0], u"1 51100001/13700001 600 |");
    EXPECT_EQ(postings(QStringLiteral("m.Trn_TrnNo = 3"))[0]["trs_narr1"], u"Being rent");
}

TEST_F(JournalStoreTest, ModifyingReplacesLinesAndPostingsOrNothingAtAll)
{
    const int no = SaveJournalEntry(Cn(), journal(june, {"51100001:500:", "13700001::500"}), 0);
    ASSERT_EQ(no, 1);
    const int quick = Cn().scalar(QStringLiteral("SELECT MAX(Trn_RefNo) FROM Trn_Mst")).toInt();

    // A later posting number already has a stray narration row: the first
    // new posting fails, and the journal stays as it was.
    Cn().exec(QStringLiteral("INSERT INTO Trn_Sub (Trs_RefNo, Trs_Narr1) VALUES (?, 'stray')"), {quick + 1});
    const JournalToSave changed = journal(june.addDays(1), {"51100001:700:", "13700001::300", "13800001::400"});
    EXPECT_THROW(SaveJournalEntry(Cn(), changed, no), DbError);
    EXPECT_EQ(lineRows(no).size(), 2);
    EXPECT_EQ(postingPairs(no), (QStringList{"51100001/13700001 500"}));

    Cn().exec(QStringLiteral("DELETE FROM Trn_Sub WHERE Trs_Narr1 = 'stray'"));
    EXPECT_EQ(SaveJournalEntry(Cn(), changed, no), no);
    EXPECT_EQ(postingPairs(no), (QStringList{"51100001/13700001 300", "51100001/13800001 400"}));
    EXPECT_EQ(lineRows(no).size(), 3);
    EXPECT_EQ(count(QStringLiteral("Jrnl_Trn")), 1);
    EXPECT_EQ(orphans(), 0);

    // A journal deleted meanwhile elsewhere is not written back.
    RemoveJournal(Cn(), no);
    EXPECT_THROW(SaveJournalEntry(Cn(), changed, no), DbError);
    EXPECT_EQ(count(QStringLiteral("Jrnl_Sub")), 0);
    EXPECT_EQ(count(QStringLiteral("Trn_Mst")), 0);
}

// The older screen lists every ledger, the lone one too: a line of the lone
// ledger against itself keeps the amount typed on it, in its row, posting
// and reopening alike, not the journal's total; reopened, it stands on the
// side opposite the lone ledger, whichever side that is (its two codes are
// alike, so they cannot tell the side).
TEST_F(JournalStoreTest, ALineOfTheLoneLedgerItselfKeepsItsOwnAmountAndSide)
{
    struct Case {
        const char* what;
        QStringList rows, lineRows, postings;
        // Debit and credit shown on row 1 (the lone ledger) and row 3.
        const char *loneDebit, *loneCredit, *itselfDebit, *itselfCredit;
    } cases[] = {
        {"the lone ledger debited",
         {"13200001:1,500.00:", "26300001::1,000.00", "13200001::500"},
         {"1 13200001/13200001 1500 |", "2 13200001/26300001 1000 |", "3 13200001/13200001 500 |"},
         {"13200001/26300001 1000", "13200001/13200001 500"},
         "1,500.00", "", "", "500.00"},
        {"the lone ledger credited",
         {"13200001::1,500.00", "26300001:1,000.00:", "13200001:500:"},
         {"1 13200001/13200001 1500 |", "2 26300001/13200001 1000 |", "3 13200001/13200001 500 |"},
         {"26300001/13200001 1000", "13200001/13200001 500"},
         "", "1,500.00", "500.00", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JournalToSave j = journal(june, c.rows, 1);
        j.narrationsInRows = false;
        const int no = SaveJournalEntry(Cn(), j, 0);
        EXPECT_EQ(lineRows(no), c.lineRows);
        EXPECT_EQ(postingPairs(no), c.postings);
        const LoadedJournal back = GetCompoundEntry(Cn(), no, true);
        EXPECT_EQ(back.lines[1].debit, QLatin1String(c.loneDebit));
        EXPECT_EQ(back.lines[1].credit, QLatin1String(c.loneCredit));
        EXPECT_EQ(back.lines[3].debit, QLatin1String(c.itselfDebit));
        EXPECT_EQ(back.lines[3].credit, QLatin1String(c.itselfCredit));
        EXPECT_EQ(back.lines[3].code, u"13200001");
    }
}

TEST_F(JournalStoreTest, LoadsLinesBackOnTheirRowsForEitherScreen)
{
    const int no = SaveJournalEntry(
        Cn(), journal(june, {"51100001:300:", "47000001:200:", "13700001::500"}), 0);  // lone credit on row 3
    const LoadedJournal j = GetCompoundEntry(Cn(), no);
    ASSERT_TRUE(j.found && j.hasLines);
    EXPECT_EQ(j.date, june);
    EXPECT_EQ(j.loneRow, 3);
    EXPECT_EQ(j.lines[1], (JournalLine{"PURCHASE  A/C", "300.00", "", "51100001"}));
    EXPECT_EQ(j.lines[2], (JournalLine{"WAGES AND COOLIE  A/C", "200.00", "", "47000001"}));
    EXPECT_EQ(j.lines[3], (JournalLine{"CASH IN HAND", "", "500.00", "13700001"}));
    EXPECT_EQ(j.lines[4], JournalLine{});

    // The older screen shows the lone account on row 1, the rest below in order.
    const LoadedJournal older = GetCompoundEntry(Cn(), no, true);
    EXPECT_EQ(older.loneRow, 1);
    EXPECT_EQ(older.lines[1], (JournalLine{"CASH IN HAND", "", "500.00", "13700001"}));
    EXPECT_EQ(older.lines[2].code, u"51100001");
    EXPECT_EQ(older.lines[3].code, u"47000001");
    EXPECT_EQ(older.lines[3].debit, u"200.00");

    // A journal of the older screen (no row stored) opens with its lone account on row 1.
    JournalToSave plain = journal(june, {"13700001:1,50,000.00:", "31100001::1,50,000.00"});
    plain.narrationsInRows = false;
    const LoadedJournal back = GetCompoundEntry(Cn(), SaveJournalEntry(Cn(), plain, 0));
    EXPECT_EQ(back.loneRow, 1);
    EXPECT_EQ(back.lines[1].debit, u"1,50,000.00");
    EXPECT_EQ(back.lines[2], (JournalLine{"SALES A/C", "", "1,50,000.00", "31100001"}));

    Cn().exec(QStringLiteral("DELETE FROM Jrnl_Sub WHERE Js_RefNo = ?"), {no});
    const LoadedJournal bare = GetCompoundEntry(Cn(), no);
    EXPECT_TRUE(bare.found);
    EXPECT_FALSE(bare.hasLines);
    EXPECT_FALSE(GetCompoundEntry(Cn(), 99).found);
}

TEST_F(JournalStoreTest, SearchesByDateAndAmountRange)
{
    const struct { int day; const char* amount; } saved[] = {{10, "50"}, {15, "100"}, {15, "500"}, {20, "1000"}};
    for (const auto& s : saved) {
        const QString a = QString::fromLatin1(s.amount);
        SaveJournalEntry(Cn(), journal(QDate(2026, 6, s.day), {"51100001:" + a + ":", "13700001::" + a}), 0);
    }
    struct Case { int fromDay, toDay; const char* from; const char* to; QList<int> found; } cases[] = {
        {1, 30, "0", "0", {1, 2, 3, 4}},
        {15, 15, "0", "0", {2, 3}},
        {1, 30, "100", "0", {2, 3, 4}},     // the lower bound alone
        {1, 30, "0", "100", {1, 2}},        // the upper bound alone
        {1, 30, "100", "500", {2, 3}},      // both, inclusive
        {21, 30, "0", "0", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fromDay << ".." << c.toDay << " " << c.from << ".." << c.to);
        QList<int> found;
        for (const FoundVoucher& v : SearchJournals(Cn(), QDate(2026, 6, c.fromDay), QDate(2026, 6, c.toDay), dec(c.from),
                                                     dec(c.to)))
            found << v.refNo;
        EXPECT_EQ(found, c.found);
    }
    const std::vector<FoundVoucher> one = SearchJournals(Cn(), june, june, dec("500"), dec("500"));
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].debitName, u"PURCHASE  A/C");  // the lone account is the debited one
    EXPECT_EQ(one[0].creditName, u"");
    EXPECT_EQ(one[0].amount, dec("500"));
    EXPECT_EQ(one[0].date, june);

    ASSERT_TRUE(FindJournal(Cn(), 4));
    EXPECT_EQ(FindJournal(Cn(), 4)->amount, dec("1000"));
    EXPECT_FALSE(FindJournal(Cn(), 9));
}

TEST_F(JournalStoreTest, DeletingAJournalTakesItsPostingsWithIt)
{
    const int keep = SaveJournalEntry(Cn(), journal(june, {"51100001:100:", "13700001::100"}), 0);
    const int gone = SaveJournalEntry(Cn(), journal(june, {"51100001:300:", "47000001::100", "13700001::200"}), 0);
    // A quick post carries no journal number.
    AccTran quick;
    quick.TrnDCode = QStringLiteral("51100001");
    quick.TrnCCode = QStringLiteral("13700001");
    quick.TrnAmt = dec("5");
    quick.TrnDate = june;
    quick.SaveJournal(true);

    home->prompt().yesNoAnswers = {false};
    EXPECT_FALSE(JrnlTrn().DeleteJrnl(gone));
    EXPECT_EQ(home->prompt().lastText(), u"Delete the  Journal  Entry (Y/N)");
    EXPECT_EQ(postingPairs(gone).size(), 2);

    home->prompt().yesNoAnswers = {true};
    EXPECT_TRUE(JrnlTrn().DeleteJrnl(gone));
    EXPECT_TRUE(postingPairs(gone).isEmpty());
    EXPECT_TRUE(lineRows(gone).isEmpty());
    EXPECT_FALSE(FindJournal(Cn(), gone));
    EXPECT_EQ(postingPairs(keep).size(), 1);
    EXPECT_EQ(postingPairs(0).size(), 1);
    EXPECT_EQ(orphans(), 0);
    EXPECT_EQ(JrnlTrn().GetTrn_MstRefNo(gone), 0);
    EXPECT_GT(JrnlTrn().GetTrn_MstRefNo(keep), 0);

    // The document alone, as the transaction deletion needs it.
    DeleteJournalRows(Cn(), keep);
    EXPECT_FALSE(FindJournal(Cn(), keep));
    EXPECT_EQ(postingPairs(keep).size(), 1);
    // Its postings go next, as the transaction deletion takes them, and the books are whole again.
    AccTran(Cn()).DelTrans(keep, QString::fromLatin1(kinds::Journal.code));
    EXPECT_TRUE(postingPairs(keep).isEmpty());
}

TEST_F(JournalStoreTest, ContraPostingsAreFoundByDayAndDeleted)
{
    auto contra = [&](const QDate& d, const char* dr, const char* cr, const char* amount) {
        AccTran t;
        t.TrnDate = d;
        t.TrnDCode = QLatin1String(dr);
        t.TrnCCode = QLatin1String(cr);
        t.TrnAmt = dec(amount);
        t.TrnFS = TrnFs;
        t.TrnBrCd = QStringLiteral("1");
        t.SaveContra(true);
        return t.TrnRefNo;
    };
    const int toBank = contra(june, "13800001", "13700001", "900");
    const int fromBank = contra(june, "13700001", "13800001", "250");
    contra(june.addDays(1), "13800001", "13700001", "10");
    SaveJournalEntry(Cn(), journal(june, {"51100001:100:", "13700001::100"}), 0);

    const std::vector<FoundVoucher> day = SearchContras(Cn(), june);
    ASSERT_EQ(day.size(), 2u);
    EXPECT_EQ(day[0].refNo, fromBank);  // by debit ledger
    EXPECT_EQ(day[0].debitName, u"CASH IN HAND");
    EXPECT_EQ(day[0].creditName, u"STATE BANK");
    EXPECT_EQ(day[1].refNo, toBank);
    EXPECT_EQ(day[1].amount, dec("900"));

    DeleteContra(Cn(), toBank);
    EXPECT_EQ(SearchContras(Cn(), june).size(), 1u);
    EXPECT_EQ(orphans(), 0);
}

}  // namespace
