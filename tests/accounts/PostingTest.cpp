/*
 * Tests of AccTran's posting routines against the fixture's database. Each test fills an AccTran
 * as a screen would and calls one save, post, read or delete method. It then reads back the stored
 * master rows and narration rows through the fixture's postings(), count() and orphans() helpers.
 * The Postings fixture adds fillVoucher, which fills in a cash receipt from the party, and
 * document(), which reduces one document's postings to debit, credit, amount and kind letter so
 * they can be compared in one line. Several tests count the rows of Trn_Nos, the table that
 * records each drawn posting number with its host, to show that a failed save leaves nothing
 * behind.
 */
#include "CompanyLeftBroken.h"
#include "KeptOnFile.h"
#include "PostingFixture.h"
#include "User.h"

using namespace kovra;
using test::dec;
using test::StoredRow;

namespace {

class Postings : public test::PostingTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the extra step below acts on a fixture that is already
        // prepared.
        PostingTest::SetUp();
        test::companyLeftBroken("the posting routines are driven alone, without the vouchers and bills their postings belong to");
    }
    // A cash receipt of `amt` from the party as the cash screen fills it.
    static void fillVoucher(AccTran& t, int voucherNo, const char* amt = "500")
    {
        t.TrnDate = QDate(2026, 6, 15);
        t.TrnDCode = CashAcCode;
        t.TrnCCode = QString::fromLatin1(Party);
        t.TrnAmt = dec(amt);
        t.TrnUser = 3;
        t.TrnFS = TrnFs;
        t.TrnBrCd = QString::number(BranchCode);
        // voucherNo becomes the document number (Trn_TrnNo). The posting number TrnRefNo is drawn
        // separately by the save.
        t.TrnTrnNo = voucherNo;
        t.TrsNarr1 = QStringLiteral("Received");
    }
    // Debit, credit, amount and kind letter of every posting of one document.
    std::vector<QStringList> document(const char* kind, int no)
    {
        std::vector<QStringList> out;
        // The two values bind to the two placeholders in order. Rows keep the order postings()
        // returns, and the Rows comparisons in the bill tests depend on that order.
        for (const StoredRow& r : postings(QStringLiteral("m.Trn_TrnType = ? AND m.Trn_TrnNo = ?"), {QString::fromLatin1(kind), no}))
            out.push_back({r["trn_dcode"], r["trn_ccode"], r["trn_amt"], r["trn_type"]});
        return out;
    }
};

using Rows = std::vector<QStringList>;

// A workstation whose host name changes between two questions, so that the
// number drawn cannot be read back.
class ShiftingWorkstation : public Workstation {
public:
    // Each call raises the counter, so the first question answers WS1 and the second WS2. A number
    // recorded under one name is then looked up under another.
    QString computerName() const override { return QStringLiteral("WS%1").arg(++calls_); }
private:
    mutable int calls_ = 0;
};

}  // namespace

TEST_F(Postings, NumbersStartAtOneAndACommittedNumberIsNeverDrawnAgain)
{
    AccTran t;
    // On an empty database the first number drawn is 1, and the save that follows draws the next
    // one.
    EXPECT_EQ(t.GetTrnRefNo(), 1);  // drawn outside any save: committed on its own
    fillVoucher(t, 1);
    t.SaveRecAndPmt(true);
    EXPECT_EQ(t.TrnRefNo, 2);
    const auto rows = postings();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["trn_refno"], QStringLiteral("2"));
    EXPECT_EQ(rows[0]["trs_refno"], QStringLiteral("2"));
    // Both draws, the lone one and the save's, stay in Trn_Nos under the host WS1, so the count is
    // 2.
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Trn_Nos WHERE Trn_Host = 'WS1'")).toInt(), 2);
}

TEST_F(Postings, AFailedSaveLeavesNoRowAndNoNumberBehind)
{
    // A stray narration row already holds the number the save will draw.
    Cn().exec(QStringLiteral("INSERT INTO Trn_Sub (Trs_RefNo, Trs_Narr1) VALUES (1, 'stray')"));
    AccTran t;
    fillVoucher(t, 1);
    // The narration insert collides with the stray row at number 1, so the whole save is undone.
    // This includes the master row and the number drawn for it.
    EXPECT_THROW(t.SaveRecAndPmt(true), DbError);
    EXPECT_EQ(count(QStringLiteral("Trn_Mst")), 0);
    EXPECT_EQ(count(QStringLiteral("Trn_Nos")), 0);

    // With the stray row gone, the retry draws 1 again. That proves the failed draw left no trace
    // in Trn_Nos.
    Cn().exec(QStringLiteral("DELETE FROM Trn_Sub"));
    t.SaveRecAndPmt(true);
    EXPECT_EQ(t.TrnRefNo, 1);
}

TEST_F(Postings, APostingThatCameInWithoutADrawnNumberIsNotCollidedWith)
{
    // A posting copied in from another company, numbered beyond "Trn_Nos".
    Cn().exec(QStringLiteral("INSERT INTO Trn_Mst (Trn_RefNo, Trn_TrnNo, Trn_TrnType) VALUES (40, 1, 'RCPM')"));
    Cn().exec(QStringLiteral("INSERT INTO Trn_Sub (Trs_RefNo) VALUES (40)"));
    AccTran t;
    fillVoucher(t, 2);
    t.SaveRecAndPmt(true);
    // Trn_Nos is empty, yet the draw gives 41 and not 1. The next number therefore also looks past
    // the highest Trn_RefNo already in Trn_Mst.
    EXPECT_EQ(t.TrnRefNo, 41);
}

// The largest number the posting numbers' INTEGER columns hold, reached in
// either table: the next save is refused in words, nothing written, never
// stored past the column (wrapped on SQLite, a server's raw refusal).
TEST_F(Postings, APostingNumberPastWhatItsColumnHoldsIsRefusedInWords)
{
    // The first case holds the limit in Trn_Nos and the second in Trn_Mst. Either way the refusal
    // names Trn_Nos, because the draw reads both tables.
    for (const char* held : {"INSERT INTO Trn_Nos (Trn_RefNo, Trn_Host) VALUES (2147483647, 'WS9')",
                             "INSERT INTO Trn_Mst (Trn_RefNo, Trn_TrnNo, Trn_TrnType) VALUES (2147483647, 1, 'RCPM')"}) {
        SCOPED_TRACE(held);
        Cn().exec(QString::fromLatin1(held));
        // The combined row count before the save, so the check after the catch shows that nothing
        // at all was written.
        const qint64 before = count(QStringLiteral("Trn_Nos")) + count(QStringLiteral("Trn_Mst"));
        AccTran t;
        fillVoucher(t, 2);
        try {
            t.SaveRecAndPmt(true);
            FAIL() << "the save went through";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.text().startsWith(QStringLiteral("No further number can be given in Trn_Nos: its numbers have "
                                                           "reached 2147483647")))
                << e.what();
        }
        EXPECT_EQ(count(QStringLiteral("Trn_Nos")) + count(QStringLiteral("Trn_Mst")), before);
        // Both tables are emptied after each case, so the second case sees only its own row at the
        // limit.
        Cn().exec(QStringLiteral("DELETE FROM Trn_Nos"));
        Cn().exec(QStringLiteral("DELETE FROM Trn_Mst"));
    }
}

TEST_F(Postings, ANumberThatCannotBeReadBackFailsTheSaveWithAMessage)
{
    // From here on every host-name question gets a different answer. The save draws a number it
    // then cannot find again, and it must fail whole.
    seams::setWorkstation(std::make_shared<ShiftingWorkstation>());
    AccTran t;
    fillVoucher(t, 1);
    try {
        t.SaveRecAndPmt(true);
        FAIL() << "the save went through";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("Not Found"))) << e.what();
    }
    EXPECT_EQ(count(QStringLiteral("Trn_Nos")), 0);
    EXPECT_EQ(count(QStringLiteral("Trn_Mst")), 0);
}

TEST_F(Postings, VoucherSavesStoreTheirKindAndTrimmedFieldsAndRepostUnderTheSameNumber)
{
    struct Case {
        const char* name;
        // A pointer to the save under test, so one body checks all five voucher kinds. Cash and
        // bank share the letter C and differ only in their code.
        bool (AccTran::*save)(bool);
        const char* letter;
        const char* code;
    } cases[] = {
        {"cash", &AccTran::SaveRecAndPmt, "C", "RCPM"},   {"bank", &AccTran::SaveBankRecAndPmt, "C", "BRPM"},
        {"journal", &AccTran::SaveJournal, "J", "JRNL"},  {"global", &AccTran::SaveGBL, "G", "GLBL"},
        {"contra", &AccTran::SaveContra, "N", "CNT"},
    };
    // Every case posts to site 3, so that site is put on file once before the loop.
    test::keepSite(3, QStringLiteral("YARD"));
    // Each case pre-increments this, giving documents 41 to 45, so each case finds its own posting
    // alone by Trn_TrnNo.
    int voucherNo = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AccTran t;
        t.TrnDate = QDate(2026, 6, 15);
        t.TrnDCode = QStringLiteral(" 13700001 ");
        t.TrnCCode = QStringLiteral(" 13200001");
        t.TrnAmt = dec("500.25");
        t.TrnBillNo = QStringLiteral(" B1 ");
        t.TrnVchNo = QStringLiteral(" V9 ");
        t.TrnUser = 3;
        t.TrnFS = QStringLiteral("F ");
        t.TrnBrCd = QStringLiteral(" 1 ");
        t.TrnSite = 3;
        t.TrnTrnNo = ++voucherNo;
        t.TrnChqNo = QStringLiteral(" 000123 ");
        t.TrnQty = dec("2.5");
        t.TrsNarr1 = QStringLiteral("  Received from Ravi ");
        t.TrsNarr4 = QStringLiteral(" last ");
        (t.*c.save)(true);

        auto rows = postings(QStringLiteral("m.Trn_TrnNo = ?"), {voucherNo});
        ASSERT_EQ(rows.size(), 1u);
        // The stored values show that codes, bill and voucher numbers, branch, cheque and
        // narrations are trimmed, while trn_fs keeps "F " as given. The cheque number is stored on
        // both the master and the narration row. Narrations left unset come back as empty text.
        StoredRow expected{
            {"trn_refno", QString::number(t.TrnRefNo)}, {"trn_date", "15/06/2026"}, {"trn_dcode", "13700001"},
            {"trn_ccode", "13200001"}, {"trn_amt", "500.25"}, {"trn_billno", "B1"}, {"trn_vchno", "V9"},
            {"trn_type", c.letter}, {"trn_user", "3"}, {"trn_fs", "F "}, {"trn_brcd", "1"}, {"trn_site", "3"},
            {"trn_trnno", QString::number(voucherNo)}, {"trn_trntype", c.code}, {"trn_chqno", "000123"},
            {"trn_qty", "2.5"}, {"trs_refno", QString::number(t.TrnRefNo)}, {"trs_narr1", "Received from Ravi"},
            {"trs_narr2", ""}, {"trs_narr3", ""}, {"trs_narr4", "last"}, {"trs_chqno", "000123"},
        };
        EXPECT_EQ(rows[0], expected);

        // Re-posting the modified voucher replaces its rows under the same number.
        const int number = t.TrnRefNo;
        t.TrnAmt = dec("650");
        t.TrsNarr1 = QStringLiteral("Corrected");
        (t.*c.save)(false);
        // A save with false reuses the posting number already in TrnRefNo instead of drawing a new
        // one.
        EXPECT_EQ(t.TrnRefNo, number);
        rows = postings(QStringLiteral("m.Trn_RefNo = ?"), {number});
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0]["trn_amt"], QStringLiteral("650"));
        EXPECT_EQ(rows[0]["trs_narr1"], QStringLiteral("Corrected"));
        // Only one narration row remains under the number, so the re-post replaced the old
        // narration rather than adding to it.
        EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Trn_Sub WHERE Trs_RefNo = ?"), {number}).toInt(), 1);
    }
    // Five cases give five postings and five draws. The five re-posts added neither rows nor
    // numbers.
    EXPECT_EQ(count(QStringLiteral("Trn_Mst")), 5);
    EXPECT_EQ(count(QStringLiteral("Trn_Nos")), 5);
    EXPECT_EQ(orphans(), 0);
}

TEST_F(Postings, OnlyAModifiedContraReachesTheActivityLog)
{
    CurrentUser().TrackUserActions = true;
    AccTran t;
    fillVoucher(t, 0);
    // The first save is a new contra and the second changes it. Only the second is expected in
    // Activity_Trn.
    t.SaveContra(true);
    t.SaveContra(false);
    // Tracking is switched back off once the two saves are done, so it covers only them.
    CurrentUser().TrackUserActions = false;
    ASSERT_TRUE(OpenRs(QStringLiteral("SELECT Am_Action, Am_PreState, Am_PostState FROM Activity_Trn")));
    EXPECT_EQ(Rs.recordCount(), 1);
    EXPECT_EQ(Rs.text(QStringLiteral("Am_Action")), QStringLiteral("Edit Contra"));
    EXPECT_EQ(Rs.text(QStringLiteral("Am_PreState")), QString::number(t.TrnRefNo));
    // The log keeps the posting number as the state before the edit and nothing as the state after
    // it.
    EXPECT_TRUE(Rs.value(QStringLiteral("Am_PostState")).isNull());
}

TEST_F(Postings, CashAndBankVouchersClearTheBankMarksOfTheirPostingOnly)
{
    // Bank_Rec rows 1 to 4 start marked 'Y'. Each bank posting should remove only the row carrying
    // its own posting number.
    for (int no : {1, 2, 3, 4})
        Cn().exec(QStringLiteral("INSERT INTO Bank_Rec (Bnk_RefNo, Bnk_Yn) VALUES (?, 'Y')"), {no});
    auto marked = [] {
        QList<int> out;
        QSqlQuery q = Cn().exec(QStringLiteral("SELECT Bnk_RefNo FROM Bank_Rec ORDER BY Bnk_RefNo"));
        while (q.next())
            out << q.value(0).toInt();
        return out;
    };

    // 1: cash received from the party: no bank on either side.
    AccTran cash;
    fillVoucher(cash, 1);
    cash.SaveRecAndPmt(true);
    EXPECT_TRUE(cash.BankRec->BnkPartyName.isEmpty());
    // Cash debited and the party credited involves no bank ledger, so BankRec stays empty and
    // every mark survives.
    EXPECT_TRUE(cash.BankRec->BnkCrAmt.isZero() && cash.BankRec->BnkDrAmt.isZero());
    EXPECT_EQ(marked(), (QList<int>{1, 2, 3, 4}));

    // 2: the bank pays the party.
    AccTran pay;
    fillVoucher(pay, 2, "1200");
    pay.TrnDCode = QString::fromLatin1(Party);
    pay.TrnCCode = QString::fromLatin1(Bank);
    pay.TrnChqNo = QStringLiteral(" 555 ");
    pay.SaveBankRecAndPmt(true);
    EXPECT_EQ(pay.BankRec->BnkCrAmt, dec("1200"));
    EXPECT_TRUE(pay.BankRec->BnkDrAmt.isZero());
    EXPECT_EQ(pay.BankRec->BnkPartyName, QStringLiteral("By  RAVI TRADERS"));
    EXPECT_EQ(pay.BankRec->BnkCd, QString::fromLatin1(Party));
    EXPECT_EQ(pay.BankRec->BnkChqNo, QStringLiteral("555"));
    EXPECT_EQ(pay.BankRec->BnkFS, QStringLiteral("F"));
    EXPECT_EQ(pay.BankRec->BnkBranch, 1);
    // The payment is the second posting drawn, number 2, so only Bank_Rec row 2 goes. The bank on
    // the credit side gives a credit amount and a party name led by "By  ", and the cheque number
    // is trimmed.
    EXPECT_EQ(marked(), (QList<int>{1, 3, 4}));

    // 3: the bank receives from the party, through the cash voucher's save.
    AccTran receive;
    fillVoucher(receive, 3, "80");
    receive.TrnDCode = QString::fromLatin1(Bank);
    // The bank is on the debit side here, so the amount lands in BnkDrAmt and the name is led by
    // "To  ". Its posting number is 3, so row 3 goes.
    receive.SaveRecAndPmt(true);
    EXPECT_EQ(receive.BankRec->BnkDrAmt, dec("80"));
    EXPECT_EQ(receive.BankRec->BnkPartyName, QStringLiteral("To  RAVI TRADERS"));
    EXPECT_EQ(marked(), (QList<int>{1, 4}));

    // Re-posting the payment clears its mark again.
    Cn().exec(QStringLiteral("INSERT INTO Bank_Rec (Bnk_RefNo) VALUES (2)"));
    // The re-post keeps posting number 2, so it removes the row 2 inserted just above.
    pay.SaveBankRecAndPmt(false);
    EXPECT_EQ(marked(), (QList<int>{1, 4}));
}

TEST_F(Postings, ReadersLoadAPostingAndSayWhetherItsNarrationExists)
{
    AccTran saved;
    fillVoucher(saved, 9, "75.5");
    saved.TrnBillNo = QStringLiteral("B7");
    saved.TrnChqNo = QStringLiteral("991");
    test::keepSite(2, QStringLiteral("GODOWN"));
    saved.TrnSite = 2;
    saved.TrnQty = dec("4");
    saved.TrsNarr2 = QStringLiteral("second line");
    saved.SaveRecAndPmt(true);

    AccTran r;
    // This is set before the read to show GetRecAndPmt does not overwrite TrnType, even though the
    // stored row has the letter C.
    r.TrnType = QStringLiteral("X");
    ASSERT_TRUE(r.GetRecAndPmt(saved.TrnRefNo));
    EXPECT_EQ(r.TrnRefNo, saved.TrnRefNo);
    EXPECT_EQ(r.TrsRefNo, saved.TrnRefNo);
    EXPECT_EQ(r.TrnDate, QDate(2026, 6, 15));
    EXPECT_EQ(r.TrnDCode, CashAcCode);
    EXPECT_EQ(r.TrnCCode, QString::fromLatin1(Party));
    EXPECT_EQ(r.TrnAmt, dec("75.5"));
    EXPECT_EQ(r.TrnBillNo, QStringLiteral("B7"));
    EXPECT_EQ(r.TrnUser, 3);
    EXPECT_EQ(r.TrnFS, QStringLiteral("F"));
    EXPECT_EQ(r.TrnBrCd, QStringLiteral("1"));
    EXPECT_EQ(r.TrnSite, 2);
    EXPECT_EQ(r.TrnTrnNo, 9);
    EXPECT_EQ(r.TrnTrnType, QStringLiteral("RCPM"));
    EXPECT_EQ(r.TrnChqNo, QStringLiteral("991"));
    EXPECT_EQ(r.TrnQty, dec("4"));
    EXPECT_EQ(r.TrsNarr1, QStringLiteral("Received"));
    EXPECT_EQ(r.TrsNarr2, QStringLiteral("second line"));
    EXPECT_EQ(r.TrnType, QStringLiteral("X"));  // the letter is read but not kept

    Cn().exec(QStringLiteral("DELETE FROM Trn_Sub WHERE Trs_RefNo = ?"), {saved.TrnRefNo});
    AccTran noNarration;
    // With the narration row deleted, the read reports false, yet it has already loaded the master
    // fields, as the amount shows.
    EXPECT_FALSE(noNarration.GetJournal(saved.TrnRefNo));
    EXPECT_EQ(noNarration.TrnAmt, dec("75.5"));

    AccTran missing;
    missing.TrnAmt = dec("5");
    // No posting 999 exists, so the read returns false and leaves every field as it was, including
    // the preset amount.
    EXPECT_FALSE(missing.GetContra(999));
    EXPECT_EQ(missing.TrnAmt, dec("5"));
    EXPECT_EQ(missing.TrnRefNo, 0);
}

TEST_F(Postings, DelTransRemovesExactlyOneDocumentsPostingsAndNarrations)
{
    AccTran t;
    // The same AccTran is reused. Each save with true draws a fresh number, so RCPM 5 gets two
    // separate postings, and BRPM 5 shares the document number but not the kind.
    for (auto [save, no] : {std::pair{&AccTran::SaveRecAndPmt, 5}, {&AccTran::SaveRecAndPmt, 5},
                            {&AccTran::SaveRecAndPmt, 6}, {&AccTran::SaveBankRecAndPmt, 5}}) {
        fillVoucher(t, no);
        (t.*save)(true);
    }
    Cn().exec(QStringLiteral("INSERT INTO Trn_Sub (Trs_RefNo, Trs_Narr1) VALUES (900, 'kept')"));

    // The kind is given with spaces around it and still matches RCPM. Both RCPM 5 postings and
    // their narrations go, while RCPM 6, BRPM 5 and narration 900 stay.
    t.DelTrans(5, QStringLiteral(" RCPM "));
    auto left = postings();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0]["trn_trntype"] + left[0]["trn_trnno"], QStringLiteral("RCPM6"));
    EXPECT_EQ(left[1]["trn_trntype"] + left[1]["trn_trnno"], QStringLiteral("BRPM5"));
    EXPECT_EQ(count(QStringLiteral("Trn_Sub")), 3);  // the two left and the unrelated row 900

    // A document with no postings is deleted without error and changes nothing.
    t.DelTrans(77, QStringLiteral("RCPM"));  // a document without postings
    EXPECT_EQ(count(QStringLiteral("Trn_Mst")), 2);
}

TEST_F(Postings, SalesBillPostsItsPartsAndARepostReplacesOnlyThatBill)
{
    AccTran t;
    t.TrnDate = QDate(2026, 6, 15);
    t.TrnBillNo = QStringLiteral("12");
    t.TrnUser = 3;
    t.TrnFS = TrnFs;
    t.TrnBrCd = QStringLiteral("1");
    t.TrnTrnNo = 12;
    t.TrsNarr1 = QStringLiteral("INV NO / 12");
    // The bill has a cash part of 300, a credit part of 700 and a salesman's commission of 50.
    // Each non-zero part becomes one posting. The cash part and the commission carry the letter S,
    // and the credit part carries T.
    t.PostSales(true, dec("300"), dec("700"), 12, QString::fromLatin1(Party), QString::fromLatin1(Salesman), dec("50"),
                QString(), Decimal());
    EXPECT_EQ(document("SLS", 12), (Rows{{"13700001", "31100001", "300", "S"},
                                         {"13200001", "31100001", "700", "T"},
                                         {"47000001", "47100001", "50", "S"}}));
    // Three postings drew numbers 1 to 3, and TrnRefNo is left at the last one.
    EXPECT_EQ(t.TrnRefNo, 3);
    for (const StoredRow& r : postings())
        EXPECT_EQ(r["trs_narr1"], QStringLiteral("INV NO / 12"));

    t.TrnTrnNo = 13;
    t.PostSales(true, dec("100"), Decimal(), 13, QString::fromLatin1(Party), QString(), Decimal(), QString(), Decimal());
    t.PostSales(true, Decimal(), Decimal(), 14, QString::fromLatin1(Party), QString(), Decimal(), QString(), Decimal());
    // Bill 13 has only a cash part and writes one row, and bill 14 of zeros writes none: 3 + 1 + 0
    // = 4 rows.
    EXPECT_EQ(count(QStringLiteral("Trn_Mst")), 4);  // a bill of nothing writes nothing

    t.TrnTrnNo = 12;
    t.PostSales(false, Decimal(), dec("900"), 12, QString::fromLatin1(Party), QString(), Decimal(), QString(),
                Decimal());
    EXPECT_EQ(document("SLS", 12), (Rows{{"13200001", "31100001", "900", "T"}}));
    // Unlike a voucher re-post, a bill re-post draws a new number. Bill 12's three rows are
    // replaced by one posting numbered 5, and bill 13 is untouched.
    EXPECT_EQ(t.TrnRefNo, 5);
    EXPECT_EQ(document("SLS", 13), (Rows{{"13700001", "31100001", "100", "S"}}));
    EXPECT_EQ(orphans(), 0);

    t.PostSales(false, Decimal(), Decimal(), 12, QString::fromLatin1(Party), QString(), Decimal(), QString(), Decimal());
    EXPECT_TRUE(document("SLS", 12).empty());
    // A re-post of nothing removes bill 12 entirely, leaving only bill 13's narration.
    EXPECT_EQ(count(QStringLiteral("Trn_Sub")), 1);
}

TEST_F(Postings, PurchaseBillTakesItsPayingAndGoodsLedgers)
{
    const QString bank = QString::fromLatin1(Bank), supplier = QString::fromLatin1(Supplier);
    struct Case {
        QString payer, prhFor;
        const char *down, *credit;
        Rows rows;
        QString payerAfter;
    } cases[] = {
        {"", "", "200", "800", {{Supplier, "13700001", "200", "P"}, {"51100001", Supplier, "800", "P"}}, ""},
        {bank, "", "200", "0", {{Supplier, Bank, "200", "P"}}, ""},
        {" ", " ", "150", "0", {{Supplier, "13700001", "150", "P"}}, ""},
        {bank, "47000001", "0", "500", {{"47000001", Supplier, "500", "P"}}, bank},
    };
    int bill = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(++bill);
        PurchasePayAcCode = c.payer;
        AccTran t;
        t.TrnDate = QDate(2026, 6, 15);
        t.TrnTrnNo = bill;
        t.PostPrh(true, dec(c.down), dec(c.credit), bill, supplier, dec("35"), c.prhFor);
        EXPECT_EQ(document("PRH", bill), c.rows);
        // A payer used by a down payment is cleared afterwards. In the last case the down payment
        // is zero, so the payer was not used and stays set.
        EXPECT_EQ(PurchasePayAcCode, c.payerAfter);
    }

    PurchasePayAcCode.clear();
    AccTran t;
    t.TrnTrnNo = 1;
    // This re-post of bill 1 replaces its two rows with one and leaves bill 2 alone.
    t.PostPrh(false, Decimal(), dec("300"), 1, supplier, Decimal(), QString());
    EXPECT_EQ(document("PRH", 1), (Rows{{"51100001", Supplier, "300", "P"}}));
    EXPECT_EQ(document("PRH", 2).size(), 1u);
    EXPECT_EQ(orphans(), 0);
}

TEST_F(Postings, ABillWhosePartFailsIsLeftAsItWas)
{
    AccTran t;
    t.TrnTrnNo = 12;
    t.PostSales(true, dec("300"), dec("700"), 12, QString::fromLatin1(Party), QString(), Decimal(), QString(), Decimal());
    // A stray narration row holds the number the second part of the next save would take.
    Cn().exec(QStringLiteral("INSERT INTO Trn_Sub (Trs_RefNo, Trs_Narr1) VALUES (4, 'stray')"));

    EXPECT_THROW(t.PostSales(false, dec("10"), dec("20"), 12, QString::fromLatin1(Party), QString(), Decimal(), QString(),
                             Decimal()),
                 DbError);
    // The failed re-post also undid its deletion of the old rows, so bill 12 reads exactly as
    // before.
    EXPECT_EQ(document("SLS", 12), (Rows{{"13700001", "31100001", "300", "S"}, {"13200001", "31100001", "700", "T"}}));

    PurchasePayAcCode = QString::fromLatin1(Bank);
    t.TrnTrnNo = 3;
    EXPECT_THROW(t.PostPrh(true, dec("200"), dec("800"), 3, QString::fromLatin1(Supplier), Decimal(), QString()), DbError);
    EXPECT_TRUE(document("PRH", 3).empty());
    EXPECT_EQ(PurchasePayAcCode, QString::fromLatin1(Bank));  // still there for the clerk's next try
    // The purchase also fails, because its draws again reach 3 and then the stray 4. Trn_Nos still
    // holds only the first bill's two numbers.
    EXPECT_EQ(count(QStringLiteral("Trn_Nos")), 2);
}

TEST_F(Postings, APostingAboveWhatTheBooksTakeIsRefusedAndNothingWritten)
{
    // The largest figure is posted; a paisa more, by any save, is refused whole.
    AccTran t;
    // 99999999999.99 is accepted as the largest figure the books take.
    fillVoucher(t, 1, "99999999999.99");
    t.SaveRecAndPmt(true);
    EXPECT_EQ(document("RCPM", 1), (Rows{{CashAcCode, QString::fromLatin1(Party), "99999999999.99", "C"}}));
    const int before = count(QStringLiteral("Trn_Mst"));
    AccTran above;
    fillVoucher(above, 2, "100000000000");
    EXPECT_THROW(above.SaveRecAndPmt(true), DbError);
    fillVoucher(above, 1, "-100000000000");
    EXPECT_THROW(above.SaveJournal(false), DbError);
    // A bill over the limit is refused whether the oversized figure is in the cash part here or in
    // the credit part below.
    EXPECT_THROW(above.PostSales(true, dec("100000000000"), Decimal(), 3, QString::fromLatin1(Party), QString(),
                                 Decimal(), QString(), Decimal()),
                 DbError);
    // The cash part of 10 is valid, but the credit part is a fraction over the limit, so the whole
    // bill is refused and no SLS 4 row is kept.
    EXPECT_THROW(above.PostSales(true, dec("10"), dec("99999999999.991"), 4, QString::fromLatin1(Party), QString(),
                                 Decimal(), QString(), Decimal()),
                 DbError);
    EXPECT_EQ(count(QStringLiteral("Trn_Mst")), before);
    EXPECT_EQ(count(QStringLiteral("Trn_Sub")), before);
    EXPECT_TRUE(document("SLS", 4).empty());
}

TEST_F(Postings, SingleRowPostingsTakeUserBranchAndBookFlagFromTheLogin)
{
    struct Case {
        void (AccTran::*post)();
        const char *letter, *code, *mstChq, *qty;
    } cases[] = {
        {&AccTran::PostCeBp, "H", "CEBP", "C1", "3"},
        {&AccTran::PostQtnPayable, "Q", "QTPB", "<null>", "<null>"},
        {&AccTran::PostSalaryPayable, "Y", "SLPB", "<null>", "<null>"},
        {&AccTran::PostJrnlNew, "J", "JRNL", "<null>", "<null>"},
    };
    test::keepSite(2, QStringLiteral("GODOWN"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        AccTran t;
        // These preset values for posting number, user, branch and book flag are all expected to
        // be overridden.
        t.TrnRefNo = 500;
        t.TrnUser = 99;
        t.TrnBrCd = QStringLiteral("5");
        t.TrnFS = QStringLiteral("X");
        t.TrnDate = QDate(2026, 6, 30);
        t.TrnDCode = WagesAcCode;
        t.TrnCCode = QString::fromLatin1(Salesman);
        t.TrnAmt = dec("1200");
        t.TrnChqNo = QStringLiteral(" C1 ");
        t.TrnQty = dec("3");
        t.TrnSite = 2;
        t.TrnTrnNo = 31;
        (t.*c.post)();
        EXPECT_NE(t.TrnRefNo, 500);
        const auto rows = postings(QStringLiteral("m.Trn_RefNo = ?"), {t.TrnRefNo});
        ASSERT_EQ(rows.size(), 1u);
        const StoredRow& r = rows[0];
        EXPECT_EQ(r["trn_type"], QString::fromLatin1(c.letter));
        EXPECT_EQ(r["trn_trntype"], QString::fromLatin1(c.code));
        // The stored user, branch and flag come from the login, not from the values set on the
        // AccTran.
        EXPECT_EQ(r["trn_user"], QStringLiteral("7"));
        EXPECT_EQ(r["trn_brcd"], QStringLiteral("1"));
        EXPECT_EQ(r["trn_fs"], QStringLiteral("F"));
        EXPECT_EQ(r["trn_dcode"] + u'/' + r["trn_ccode"] + u'/' + r["trn_amt"], QStringLiteral("47000001/47100001/1200"));
        EXPECT_EQ(r["trn_site"] + u'/' + r["trn_trnno"], QStringLiteral("2/31"));
        // Only CEBP keeps the cheque and quantity on the master row. The others leave them null
        // there, while every kind stores the trimmed cheque on the narration.
        EXPECT_EQ(r["trn_chqno"], QString::fromLatin1(c.mstChq));
        EXPECT_EQ(r["trn_qty"], QString::fromLatin1(c.qty));
        EXPECT_EQ(r["trs_chqno"], QStringLiteral("C1"));
    }
}
