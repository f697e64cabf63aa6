// Transaction deletion: which postings a condition chooses, their documents
// deleted with them in one transaction, and the screen's questions.

#include "CeBp.h"
#include "EntryFixture.h"
#include "FrmDeleteTran.h"
#include "TranDeletion.h"

#include <QLabel>
#include <QRadioButton>

using namespace kovra;
using test::dec;
using test::typeInto;

namespace {

class TranDeletion : public test::EntryTest {
protected:
    // One posting of the party against cash (or cash against the party when
    // `partyDebited` is false) for a document of the given kind and number.
    int post(const char* kind, int docNo, const QDate& date, const char* amount, bool partyDebited = true)
    {
        const QString party = QString::fromLatin1(Party);
        const QString other = QString::fromLatin1(Supplier);
        AccTran t;
        t.TrnDate = date;
        t.TrnDCode = partyDebited ? party : other;
        t.TrnCCode = partyDebited ? other : party;
        t.TrnAmt = dec(amount);
        t.TrnFS = TrnFs;
        t.TrnBrCd = QStringLiteral("1");
        t.TrnTrnNo = docNo;
        const QString k = QString::fromLatin1(kind);
        if (k == u"RCPM")
            t.SaveRecAndPmt(true);
        else if (k == u"BRPM")
            t.SaveBankRecAndPmt(true);
        else if (k == u"JRNL")
            t.SaveJournal(true);
        else if (k == u"GLBL")
            t.SaveGBL(true);
        else
            t.PostCeBp();
        return t.TrnRefNo;
    }
    // A cash voucher, a bank voucher, a journal of two lines and a global
    // entry of two days, each with its document rows, and a compound line.
    void documents()
    {
        Cn().exec(QStringLiteral("INSERT INTO RecPay_Trn (Rp_RefNo, Rp_Date, Rp_Amt) VALUES (1, ?, ?)"),
                  {QDate(2026, 6, 10), dec("100").toDb()});
        post("RCPM", 1, QDate(2026, 6, 10), "100");
        Cn().exec(QStringLiteral("INSERT INTO BankRecPay_Trn (Bp_RefNo, Bp_Date, Bp_Amt) VALUES (1, ?, ?)"),
                  {QDate(2026, 6, 11), dec("250").toDb()});
        post("BRPM", 1, QDate(2026, 6, 11), "250", false);
        Cn().exec(QStringLiteral("INSERT INTO Jrnl_Trn (Jt_Refno, Jt_Date, Jt_Amt) VALUES (7, ?, ?)"),
                  {QDate(2026, 6, 12), dec("540").toDb()});
        Cn().exec(QStringLiteral("INSERT INTO Jrnl_Sub (Js_Refno, Js_SlNo) VALUES (7, 1), (7, 2)"));
        post("JRNL", 7, QDate(2026, 6, 12), "500");
        post("JRNL", 7, QDate(2026, 6, 12), "40", false);
        Cn().exec(QStringLiteral("INSERT INTO Gbl_Trn (Gt_Refno, Gt_Date, Gt_Amt, Gt_Nos, Gt_Option) VALUES (3, ?, ?, 2, 'E')"),
                  {QDate(2026, 6, 10), dec("600").toDb()});
        Cn().exec(QStringLiteral("INSERT INTO Gbl_Sub (Gs_Refno, Gs_SlNo) VALUES (3, 1)"));
        post("GLBL", 3, QDate(2026, 6, 10), "600");
        post("GLBL", 3, QDate(2026, 7, 10), "600");
        Cn().exec(QStringLiteral("INSERT INTO CeBp_Trn (Cp_RefNo, Cp_TrnRefNo, Cp_Date, Cp_Debit, Cp_PostHead) "
                                 "VALUES (2, 2, ?, ?, ?)"),
                  {QDate(2026, 6, 13), dec("50").toDb(), QString::fromLatin1(Supplier)});
        post("CEBP", 2, QDate(2026, 6, 13), "50");
        // Another ledger's posting in the range stays whatever the condition.
        AccTran t;
        t.TrnDate = QDate(2026, 6, 10);
        t.TrnDCode = CashAcCode;
        t.TrnCCode = SalesAcCode;
        t.TrnAmt = dec("999");
        t.SaveJournal(true);
    }
    DeletionCondition condition(DeletionCondition::Side side = DeletionCondition::Side::All, const char* from = "0",
                                const char* to = "0")
    {
        DeletionCondition k;
        k.acCode = QString::fromLatin1(Party);
        k.from = QDate(2026, 6, 1);
        k.to = QDate(2026, 6, 30);
        k.side = side;
        k.amtFrom = dec(from);
        k.amtTo = dec(to);
        return k;
    }
    // Amounts of the postings left, in number order.
    QStringList amountsLeft()
    {
        QStringList out;
        for (const test::StoredRow& r : postings())
            out << r["trn_trntype"] + u' ' + r["trn_amt"];
        return out;
    }
    // Row counts of every table the deletion touches.
    QList<int> tableCounts()
    {
        QList<int> out;
        for (const char* t : {"Trn_Mst", "Trn_Sub", "RecPay_Trn", "BankRecPay_Trn", "Jrnl_Trn", "Jrnl_Sub", "Gbl_Trn",
                              "Gbl_Sub", "CeBp_Trn"})
            out << count(QString::fromLatin1(t));
        return out;
    }
};

TEST_F(TranDeletion, TheConditionChoosesLedgerSideDatesAndAmounts)
{
    documents();
    using S = DeletionCondition::Side;
    struct Case {
        const char* name;
        DeletionCondition k;
        QStringList amounts;  // of the chosen postings, in number order
    } cases[] = {
        {"every posting of the ledger in the range, either side", condition(),
         {"100", "250", "500", "40", "600", "50"}},
        {"debit side from 100 to 500, both included", condition(S::Debit, "100", "500"), {"100", "500"}},
        {"credit side", condition(S::Credit), {"250", "40"}},
        {"lower bound only", condition(S::All, "250"), {"250", "500", "600"}},
        {"upper bound only", condition(S::All, "0", "100"), {"100", "40", "50"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList amounts;
        for (const ChosenPosting& p : ChoosePostings(Cn(), c.k))
            amounts << Decimal::fromDb(Cn().scalar(QStringLiteral("SELECT Trn_Amt FROM Trn_Mst WHERE Trn_RefNo = ?"),
                                                   {p.refNo}))
                           .toString();
        EXPECT_EQ(amounts, c.amounts);
    }
}

TEST_F(TranDeletion, EachPostingGoesWithItsDocumentAndAFailureLeavesEverythingAsItWas)
{
    documents();
    const QList<int> before = tableCounts();
    // The journal lines cannot be deleted: the deletion fails after the cash
    // voucher, with the journal's header already gone.
    const std::vector<ChosenPosting> chosen = ChoosePostings(Cn(), condition());
    Cn().exec(QStringLiteral("ALTER TABLE Jrnl_Sub RENAME TO Jrnl_Sub_Away"));
    int reached = 0;
    EXPECT_THROW(DeletePostings(Cn(), chosen, [&](int n) { reached = n; }), DbError);
    EXPECT_EQ(reached, 3);
    Cn().exec(QStringLiteral("ALTER TABLE Jrnl_Sub_Away RENAME TO Jrnl_Sub"));
    EXPECT_EQ(tableCounts(), before);

    EXPECT_EQ(DeletePostings(Cn(), chosen).text(), u"Success");
    // The vouchers, the journal, the global entry and the compound entry go
    // whole, with their postings outside the condition: none is left without
    // its document.
    EXPECT_EQ(amountsLeft(), (QStringList{"JRNL 999"}));
    EXPECT_EQ(tableCounts(), (QList<int>{1, 1, 0, 0, 0, 0, 0, 0, 0}));
}

// A bill or a pay-slip run also moves stock or salaries: the deletion keeps
// it with all its postings and names it; the other documents go.
TEST_F(TranDeletion, APaySlipRunsPostingStaysWithItsRunAndTheRunIsNamed)
{
    documents();
    Cn().exec(QStringLiteral("INSERT INTO PaySlip_Trn (Pst_RefNo) VALUES (5)"));
    Cn().exec(QStringLiteral("INSERT INTO PaySlip_Sub (Pss_RefNo, Pss_TotAmt) VALUES (5, ?)"), {dec("70").toDb()});
    AccTran t;
    t.TrnDate = QDate(2026, 6, 14);
    t.TrnDCode = QString::fromLatin1(Supplier);
    t.TrnCCode = QString::fromLatin1(Party);
    t.TrnAmt = dec("70");
    t.TrnTrnNo = 5;
    t.PostSalaryPayable();

    const DeletionResult r = DeletePostings(Cn(), ChoosePostings(Cn(), condition()));
    EXPECT_EQ(r.text(), u"6 deleted; Pay-slip run 5 was kept: delete it from its own screen");
    EXPECT_EQ(amountsLeft(), (QStringList{"JRNL 999", "SLPB 70"}));
}

// A compound entry's change and the deletion of its postings take one lock,
// the entry's: whichever comes second on another workstation waits for the
// first, so neither deletes lines the other is replacing.
TEST_F(TranDeletion, ACompoundEntrysChangeAndTheDeletionOfItsPostingsWaitForEachOther)
{
    if (!test::isPostgresRun())
        GTEST_SKIP() << "on SQLite one write transaction keeps every other out";
    documents();
    const QList<int> before = tableCounts();
    const QDate day(2026, 6, 13);
    const QString head = QString::fromLatin1(Supplier);
    const std::vector<ChosenPosting> chosen = ChoosePostings(Cn(), condition(DeletionCondition::Side::All, "50", "50"));
    ASSERT_EQ(chosen.size(), 1u);
    std::unique_ptr<Connection> other = secondConnection();
    other->exec(QStringLiteral("SET lock_timeout = '300ms'"));
    Cn().exec(QStringLiteral("SET lock_timeout = '300ms'"));
    // The lock the entry's screen takes first when it saves or deletes the entry.
    auto holdAsTheScreen = [&] { holdDocument(*other, compoundEntryDocument(day), head, OpenedDocument()); };

    {
        WriteTransaction change(*other);
        holdAsTheScreen();
        try {
            DeletePostings(Cn(), chosen);
            ADD_FAILURE() << "the deletion went ahead while the entry was being changed";
        } catch (const DbError& e) {
            EXPECT_EQ(e.sqlState(), u"55P03") << e.text().toStdString();  // gave up waiting for the lock
        }
    }
    EXPECT_EQ(tableCounts(), before);

    QStringList changeMet;
    EXPECT_EQ(DeletePostings(Cn(), chosen,
                             [&](int) {
                                 try {
                                     WriteTransaction change(*other);
                                     holdAsTheScreen();
                                     changeMet << QStringLiteral("went ahead");
                                 } catch (const DbError& e) {
                                     changeMet << e.sqlState();
                                 }
                             })
                  .text(),
              u"Success");
    EXPECT_EQ(changeMet, QStringList{QStringLiteral("55P03")});
    Cn().exec(QStringLiteral("RESET lock_timeout"));
    EXPECT_EQ(count(QStringLiteral("CeBp_Trn")), 0);
}

// A deletion listed on one workstation while another changes some of the
// listed documents before it runs: each document is compared again under its
// lock, a changed one is kept whole and named (a change committed while the
// list was being read too), the others go whole, and no
// posting is left without its document (nor a document without its postings).
TEST_F(TranDeletion, ADocumentChangedAfterItWasListedIsKeptAndNamed)
{
    using S = DeletionCondition::Side;
    struct Case {
        const char* name;
        DeletionCondition k;
        const char* change;  // run on the other workstation's connection
        const char* text;
        QStringList left;
    } cases[] = {
        {"a journal's narration edited, its posting drawn again", condition(),
         "UPDATE Trn_Sub SET Trs_Narr1 = 'EDITED', Trs_RefNo = 90 WHERE Trs_RefNo = "
         "(SELECT MIN(Trn_RefNo) FROM Trn_Mst WHERE Trn_TrnType = 'JRNL' AND Trn_TrnNo = 7);"
         "UPDATE Trn_Mst SET Trn_RefNo = 90 WHERE Trn_RefNo = "
         "(SELECT MIN(Trn_RefNo) FROM Trn_Mst WHERE Trn_TrnType = 'JRNL' AND Trn_TrnNo = 7)",
         "4 deleted; Journal 7 was changed on another workstation and was kept",
         {"JRNL 40", "JRNL 999", "JRNL 500"}},
        {"a cash voucher's amount raised out of the condition", condition(S::All, "100", "101"),
         "UPDATE RecPay_Trn SET Rp_Amt = 50000000;UPDATE Trn_Mst SET Trn_Amt = 50000000 WHERE Trn_TrnType = 'RCPM'",
         "0 deleted; Voucher 1 was changed on another workstation and was kept",
         {"RCPM 5000", "BRPM 250", "JRNL 500", "JRNL 40", "GLBL 600", "GLBL 600", "CEBP 50", "JRNL 999"}},
        {"a journal and a voucher deleted", condition(),
         "DELETE FROM Jrnl_Trn;DELETE FROM Jrnl_Sub;DELETE FROM Trn_Sub WHERE Trs_RefNo IN (SELECT Trn_RefNo FROM "
         "Trn_Mst WHERE Trn_TrnType = 'JRNL' AND Trn_TrnNo = 7);DELETE FROM Trn_Mst WHERE Trn_TrnType = 'JRNL' AND "
         "Trn_TrnNo = 7;DELETE FROM RecPay_Trn;DELETE FROM Trn_Sub WHERE Trs_RefNo IN (SELECT Trn_RefNo FROM Trn_Mst "
         "WHERE Trn_TrnType = 'RCPM');DELETE FROM Trn_Mst WHERE Trn_TrnType = 'RCPM'",
         "3 deleted; Voucher 1 and Journal 7 were deleted on another workstation", {"JRNL 999"}},
        // A document deleted elsewhere is told as deleted, as every window
        // tells one (it was told as changed, and kept, though it was gone).
        {"a compound entry deleted, a journal changed", condition(),
         "DELETE FROM CeBp_Trn;DELETE FROM Trn_Sub WHERE Trs_RefNo IN (SELECT Trn_RefNo FROM Trn_Mst WHERE "
         "Trn_TrnType = 'CEBP');DELETE FROM Trn_Mst WHERE Trn_TrnType = 'CEBP';"
         "UPDATE Jrnl_Sub SET Js_Narr1 = 'EDITED'",
         "3 deleted; Journal 7 was changed on another workstation and was kept; Compound entry 2 was "
         "deleted on another workstation",
         {"JRNL 500", "JRNL 40", "JRNL 999"}},
    };
    std::unique_ptr<Connection> other = secondConnection();
    // The change committed once the postings are listed, or while the list
    // is being read: between the list and the documents' rows.
    for (const bool duringListing : {false, true})
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(duringListing ? "changed while the list was read" : "changed after the listing");
        for (const char* t : {"Trn_Mst", "Trn_Sub", "RecPay_Trn", "BankRecPay_Trn", "Jrnl_Trn", "Jrnl_Sub", "Gbl_Trn",
                              "Gbl_Sub", "CeBp_Trn"})
            Cn().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        documents();
        const auto change = [&] {
            WriteTransaction tx(*other);
            for (const QString& sql : QString::fromLatin1(c.change).split(u';'))
                other->exec(sql);
            tx.commit();
        };
        const std::vector<ChosenPosting> chosen = ChoosePostings(Cn(), c.k, duringListing ? change : std::function<void()>());
        if (!duringListing)
            change();
        EXPECT_EQ(DeletePostings(Cn(), chosen).text(), QLatin1String(c.text));
        EXPECT_EQ(amountsLeft(), c.left);
        // Every posting of a kind kept whole has its document.
        EXPECT_EQ(test::queryRows(QStringLiteral(
                      "SELECT Trn_RefNo FROM Trn_Mst m WHERE Trn_TrnNo <> 0 AND ("
                      "(Trn_TrnType = 'RCPM' AND NOT EXISTS (SELECT 1 FROM RecPay_Trn WHERE Rp_RefNo = m.Trn_TrnNo)) OR "
                      "(Trn_TrnType = 'BRPM' AND NOT EXISTS (SELECT 1 FROM BankRecPay_Trn WHERE Bp_RefNo = m.Trn_TrnNo)) OR "
                      "(Trn_TrnType = 'JRNL' AND NOT EXISTS (SELECT 1 FROM Jrnl_Trn WHERE Jt_RefNo = m.Trn_TrnNo)) OR "
                      "(Trn_TrnType = 'GLBL' AND NOT EXISTS (SELECT 1 FROM Gbl_Trn WHERE Gt_Refno = m.Trn_TrnNo)))")),
                  QStringList{});
    }
}

// ---------------- the screen ----------------

using TranDeletionScreen = test::WithScreen<TranDeletion, FrmDeleteTran>;

TEST_F(TranDeletionScreen, ConfirmAsksTwiceThenDeletesWithProgress)
{
    documents();
    EXPECT_EQ(box("MedSrhFrom")->text(), u"01/04/2026");
    EXPECT_EQ(box("MedSrhDate")->text(), u"31/03/2027");

    ui().click("CmdConfirm");
    EXPECT_EQ(prompt().lastText(), u" Select Any leger before proceeding");

    ui().click("CmdDelete");
    ASSERT_TRUE(ui().tryPick(QStringLiteral("RAVI TRADERS")));
    EXPECT_EQ(box("TxtLdgrName")->text(), u"RAVI TRADERS");
    EXPECT_EQ(box("TxtLdgrDisp")->text(), u"RAVI TRADERS");
    ui().get<QRadioButton>("OptDebit")->setChecked(true);
    typeInto(box("TxtAmtFrom"), QStringLiteral("100"));
    typeInto(box("TxtAmtTo"), QStringLiteral("500"));
    typeInto(box("MedSrhDate"), QStringLiteral("30/06/2026"));

    // No to the second question: nothing deleted.
    prompt().messages.clear();
    prompt().yesNoAnswers = {true, false};
    ui().click("CmdConfirm");
    EXPECT_EQ(prompt().texts(), (QStringList{"Delete All Tansactions (Y/N)", "Proceed with Deletion (Y/N)"}));
    EXPECT_EQ(count(QStringLiteral("Trn_Mst")), 8);

    prompt().messages.clear();
    prompt().yesNoAnswers = {true, true};
    ui().click("CmdConfirm");
    EXPECT_EQ(prompt().lastText(), u"Success");
    EXPECT_EQ(ui().get<QLabel>("LblRec")->text(), u"Record No :  2");
    EXPECT_EQ(count(QStringLiteral("Trn_Mst")), 5) << "the journal goes with both its postings";
    EXPECT_EQ(count(QStringLiteral("RecPay_Trn")) + count(QStringLiteral("Jrnl_Trn")), 0);

    prompt().messages.clear();
    ui().click("CmdConfirm");
    EXPECT_EQ(prompt().texts(), QStringList{"No Transactions to delete"});
}

// Delete empties the ledger's boxes to pick another: a pick left unfinished
// leaves no ledger chosen, and Confirm deletes nothing of the one before.
TEST_F(TranDeletionScreen, ANewPickLeftUnfinishedDeletesNothingOfTheLedgerBefore)
{
    documents();
    prompt().yesNoAnswers = {true, true};
    ui().click("CmdDelete");
    ASSERT_TRUE(ui().tryPick(QStringLiteral("RAVI TRADERS")));
    ui().click("CmdDelete");
    ui().key("MsfList", Qt::Key_Escape);
    EXPECT_EQ(box("TxtLdgrName")->text(), QString());
    prompt().messages.clear();
    ui().click("CmdConfirm");
    EXPECT_EQ(prompt().texts(), QStringList{" Select Any leger before proceeding"});
    EXPECT_EQ(count(QStringLiteral("Trn_Mst")), 8);
}

TEST_F(TranDeletionScreen, AnAmountTooLargeIsRefusedAndDeletesNothing)
{
    documents();
    ui().click("CmdDelete");
    ASSERT_TRUE(ui().tryPick(QStringLiteral("RAVI TRADERS")));
    prompt().yesNoAnswers = {true, true};
    for (const char* name : {"TxtAmtFrom", "TxtAmtTo"}) {
        SCOPED_TRACE(name);
        prompt().messages.clear();
        typeInto(box("TxtAmtFrom"), QStringLiteral("100"));
        typeInto(box("TxtAmtTo"), QStringLiteral("500"));
        typeInto(box(name), QStringLiteral("1000000000000000"));  // one 0 too many
        ui().click("CmdConfirm");
        EXPECT_EQ(prompt().texts(), QStringList{"Invalid Amount"});
        EXPECT_EQ(form->focusWidget(), box(name));
        // Refused whole: back to the figure the box held before the typing.
        EXPECT_EQ(box(name)->text(), QLatin1String(name) == u"TxtAmtFrom" ? u"100" : u"500");
        EXPECT_EQ(count(QStringLiteral("Trn_Mst")), 8);
    }
}

TEST_F(TranDeletionScreen, DatesAreCheckedBeforeAnythingIsChosen)
{
    AudLockDate = QDate(2026, 5, 31);
    documents();
    ui().click("CmdDelete");
    ASSERT_TRUE(ui().tryPick(QStringLiteral("RAVI TRADERS")));
    struct Case {
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {"01/06/2026", "30/06/2026", "An Audit Lock has been Set  on 31/05/2026"},
        {"01/03/2026", "30/04/2026", "Date Outside Current Financial Year..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        typeInto(box("MedSrhFrom"), QString::fromLatin1(c.from));
        typeInto(box("MedSrhDate"), QString::fromLatin1(c.to));
        ui().click("CmdConfirm");
        EXPECT_EQ(prompt().lastText(), QLatin1String(c.message));
        EXPECT_EQ(form->focusWidget(), box("MedSrhFrom"));
    }
    EXPECT_EQ(count(QStringLiteral("Trn_Mst")), 8);
}

}  // namespace
