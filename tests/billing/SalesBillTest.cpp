// Saving, modifying and deleting sales bills as the sales screen does it:
// series and numbers, lines and filler lines, the posting, cash sales, the
// refusals, and a failure in the middle that leaves nothing half written.

#include "AccTran.h"
#include "LoginState.h"
#include "SalesBill.h"
#include "TestSupport.h"

#include <functional>
#include <gtest/gtest.h>

using namespace kovra;

namespace {

Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

const QString Client = QStringLiteral("20300001");
const QString OtherClient = QStringLiteral("20300002");

class SalesBills : public test::CompanyDbTest {
protected:
    void SetUp() override
    {
        CompanyDbTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        for (const auto& [code, name] : {std::pair{Client, QStringLiteral("O'BRIEN TRADERS")},
                                         std::pair{OtherClient, QStringLiteral("RAVI STORES")}})
            Cn().exec(QStringLiteral("INSERT INTO Client_Mst (Cl_AcCode, Cl_Name, Cl_Add1, Cl_Type) VALUES (?, ?, 'MAIN ROAD', 'N')"),
                      {code, name});
        // The clients' ledgers and the items the bills name: a save refuses
        // a ledger or an item not on file.
        for (const QString& code : {Client, OtherClient})
            Cn().exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_lisName, Ac_Class, ac_crdr, Ac_FS) "
                                     "VALUES (?, ?, ?, 0, 'D', 'F')"),
                      {code, code, code});
        for (int i = 1; i <= 20; ++i)
            Cn().exec(QStringLiteral("INSERT INTO Itm_Mst (Itm_Code, Itm_UsCd, Itm_Name) VALUES (?, ?, ?)"),
                      {i, QString::number(1000 + i), QStringLiteral("ITEM %1").arg(i)});
    }

    // A bill of `lines` lines of 105.00 with 5 % tax, quantity 1 each.
    static SalesBillInput bill(int lines, const QString& client = Client)
    {
        SalesBillInput in;
        in.typedType = QStringLiteral("B");
        in.billNoBox = QStringLiteral("99");
        in.date = QDate(2026, 5, 10);
        in.clientAcCode = client;
        in.clientCode = client.toInt();
        in.clientName = client.isEmpty() ? QStringLiteral("CASH") : QStringLiteral("O'BRIEN TRADERS");
        for (int i = 1; i <= lines; ++i) {
            SalesBillLine l;
            l.slNo = i;
            l.itemCode = QString::number(1000 + i);
            l.itCd = i;
            l.name = QStringLiteral("ITEM %1").arg(i);
            l.rate = dec("105");
            l.qty = Decimal(1);
            l.taxPer = Decimal(5);
            l.gross = Decimal(100);
            l.tax = Decimal(5);
            in.lines.push_back(l);
        }
        in.gross = in.gross4 = Decimal(100 * lines);
        in.taxAmount = in.ipt4 = Decimal(5 * lines);
        in.netTotal = Decimal(105 * lines);
        return in;
    }
    // The bill `saved` chosen from the list for modifying.
    static SalesBillInput modify(SalesBillInput in, const SalesBillSaved& saved)
    {
        in.mode = QLatin1Char('M');
        in.loadedRefNo = saved.refNo;
        in.loadedSeries = saved.series;
        in.loadedBillNo = in.billNoBox = saved.billNo;
        in.loadedPFlag = QStringLiteral("N");
        in.typedType = saved.series;
        return in;
    }
    SalesBillSaved save(const SalesBillInput& in)
    {
        Sales record;
        return SaveSalesBill(Cn(), record, in);
    }
    int count(const QString& sql, const QVariantList& binds = {}) { return Cn().scalar(sql, binds).toInt(); }
    // The bill's postings: "debit|credit|amount|kind|bill no|narration".
    QStringList postings(int refNo)
    {
        return test::queryRows(QStringLiteral("SELECT m.Trn_DCode, m.Trn_CCode, m.Trn_Amt, m.Trn_Type, m.Trn_BillNo, s.Trs_Narr1 "
                                              "FROM Trn_Mst m JOIN Trn_Sub s ON s.Trs_RefNo = m.Trn_RefNo "
                                              "WHERE m.Trn_TrnType = 'SLS' AND m.Trn_TrnNo = ? ORDER BY m.Trn_RefNo"),
                               {refNo});
    }
};

}  // namespace

TEST_F(SalesBills, ANewBillIsWrittenWholeWithItsFillerLinesAndPosting)
{
    const SalesBillSaved first = save(bill(3));
    ASSERT_TRUE(first.saved);
    EXPECT_EQ(first.series, u"B");
    EXPECT_EQ(first.billNo, u"1");
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT St_Fs, St_InvNo, St_ClAcCd, St_ClientName, St_NetAmt, St_P_Flag "
                                             "FROM Sls_Trn")),
              QStringList{QStringLiteral("B|1|20300001|O'BRIEN TRADERS|3150000|N")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sls_Sub WHERE Ss_Refno = ? AND Ss_ItCd IS NOT NULL"), {first.refNo}), 3);
    // A bill of 3 lines gets 10 filler lines (rows 3 to 12).
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sls_Sub WHERE Ss_Refno = ? AND Ss_ItCd IS NULL"), {first.refNo}), 10);
    EXPECT_EQ(postings(first.refNo), QStringList{QStringLiteral("20300001|31100001|3150000|T|1|INV NO / 1,")});

    // The next "B" bill takes the next number; 12 lines get one filler line, 13 none.
    const SalesBillSaved second = save(bill(12));
    EXPECT_EQ(second.billNo, u"2");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sls_Sub WHERE Ss_Refno = ? AND Ss_ItCd IS NULL"), {second.refNo}), 1);
    const SalesBillSaved third = save(bill(13));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sls_Sub WHERE Ss_Refno = ? AND Ss_ItCd IS NULL"), {third.refNo}), 0);
}

TEST_F(SalesBills, SeriesAndNumbersFollowTheTypeAndTheTaxNumber)
{
    save(bill(1));  // "B" 1
    // A tax number makes a tax invoice, numbered in its own series whatever the box shows.
    SalesBillInput taxed = bill(1);
    taxed.tin = QStringLiteral("TIN-77");
    const SalesBillSaved a = save(taxed);
    EXPECT_EQ(a.series + a.billNo, u"A1");
    // The posting's bill number is the number saved, not the box's "99".
    EXPECT_EQ(postings(a.refNo).value(0).section(u'|', 4, 5), u"1|INV NO / 1,");
    SalesBillInput estimate = bill(1);
    estimate.typedType = QStringLiteral("S");
    estimate.tin = QStringLiteral("TIN-77");
    const SalesBillSaved s = save(estimate);
    EXPECT_EQ(s.series + s.billNo, u"S1");

    // Modify: a tax invoice typed "B" moves to the next "B" number; an estimate typed "B" stays one.
    SalesBillInput toB = modify(taxed, a);
    toB.typedType = QStringLiteral("B");
    const SalesBillSaved moved = save(toB);
    EXPECT_EQ(moved.refNo, a.refNo);
    EXPECT_EQ(moved.series + moved.billNo, u"B2");
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT DISTINCT Ss_Fs, Ss_InvNo FROM Sls_Sub WHERE Ss_Refno = ? AND Ss_ItCd IS NOT NULL"),
                              {a.refNo}),
              QStringList{QStringLiteral("B|2")});
    SalesBillInput stillEstimate = modify(estimate, s);
    stillEstimate.typedType = QStringLiteral("B");
    EXPECT_EQ(save(stillEstimate).series, u"S");
}

TEST_F(SalesBills, ModifyReplacesLinesAndPostings)
{
    const SalesBillSaved saved = save(bill(3));
    const SalesBillSaved other = save(bill(1, OtherClient));
    SalesBillInput changed = modify(bill(2), saved);
    changed.coolie = dec("5.40");
    changed.netTotal = dec("215");  // 215.40 rounded to whole rupees
    const SalesBillSaved again = save(changed);
    ASSERT_TRUE(again.saved);
    EXPECT_EQ(again.refNo, saved.refNo);
    EXPECT_EQ(again.billNo, u"1");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sls_Sub WHERE Ss_Refno = ? AND Ss_ItCd IS NOT NULL"), {saved.refNo}), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sls_Sub WHERE Ss_Refno = ? AND Ss_ItCd IS NULL"), {saved.refNo}), 11);
    EXPECT_EQ(postings(saved.refNo), QStringList{QStringLiteral("20300001|31100001|2150000|T|1|INV NO / 1,")});
    EXPECT_EQ(postings(other.refNo).size(), 1);

    // The loaded bill carries its lines only, never the filler lines.
    const auto loaded = LoadSalesBill(Cn(), saved.refNo);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->lines.size(), 2u);
    EXPECT_EQ(loaded->netTotal, dec("215"));
    EXPECT_EQ(loaded->clientName, u"O'BRIEN TRADERS");
    EXPECT_FALSE(LoadSalesBill(Cn(), 9999));
}

TEST_F(SalesBills, RefusalsWriteNothing)
{
    // Modify before a bill was chosen.
    SalesBillInput none = bill(1);
    none.mode = QLatin1Char('M');
    const SalesBillSaved refused = save(none);
    EXPECT_FALSE(refused.saved);
    EXPECT_EQ(refused.refusal, QString::fromLatin1(NoBillChosen));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sls_Trn")), 0);

    // A tax invoice typed onto a number its series already has.
    SalesBillInput taxed = bill(1);
    taxed.tin = QStringLiteral("TIN-1");
    const SalesBillSaved a1 = save(taxed);
    const SalesBillSaved a2 = save(taxed);
    SalesBillInput twoLines = bill(2);
    twoLines.tin = taxed.tin;
    SalesBillInput clash = modify(twoLines, a2);
    clash.billNoBox = a1.billNo;
    const SalesBillSaved taken = save(clash);
    EXPECT_FALSE(taken.saved);
    EXPECT_EQ(taken.refusal, QString::fromLatin1(BillNoTaken));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sls_Sub WHERE Ss_Refno = ? AND Ss_ItCd IS NOT NULL"), {a2.refNo}), 1);
    // A free number is taken as typed.
    clash.billNoBox = QStringLiteral("40");
    EXPECT_EQ(save(clash).billNo, u"40");
}

TEST_F(SalesBills, ABillWithoutAClientIsACashSale)
{
    const SalesBillSaved credit = save(bill(1));
    const SalesBillSaved cash = save(bill(1, QString()));
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT St_ClAcCd, St_ClientCode FROM Sls_Trn WHERE St_Refno = ?"), {cash.refNo}),
              QStringList{QStringLiteral("|0")});
    EXPECT_EQ(postings(cash.refNo), QStringList{QStringLiteral("13700001|31100001|1050000|S|2|INV NO / 2,")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst WHERE Trn_DCode = ?"), {Client}), 1);
    EXPECT_EQ(postings(credit.refNo).size(), 1);
}

TEST_F(SalesBills, DeleteRemovesTheBillAndOnlyItsPostings)
{
    const SalesBillSaved gone = save(bill(3));
    const SalesBillSaved kept = save(bill(2, OtherClient));
    DeleteSalesBill(Cn(), gone.refNo);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sls_Trn WHERE St_Refno = ?"), {gone.refNo}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sls_Sub WHERE Ss_Refno = ?"), {gone.refNo}), 0);
    EXPECT_TRUE(postings(gone.refNo).isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sls_Sub WHERE Ss_Refno = ?"), {kept.refNo}), 13);
    EXPECT_EQ(postings(kept.refNo).size(), 1);
}

TEST_F(SalesBills, AFailureAfterTheLinesLeavesNothingHalfWritten)
{
    const SalesBillSaved old = save(bill(3));
    // The posting cannot be written while its narration table is away.
    const auto narrations = [](bool away) {
        Cn().exec(away ? QStringLiteral("ALTER TABLE Trn_Sub RENAME TO Trn_Sub_Away")
                       : QStringLiteral("ALTER TABLE Trn_Sub_Away RENAME TO Trn_Sub"));
    };
    narrations(true);
    EXPECT_THROW(save(bill(2)), DbError);
    EXPECT_THROW(save(modify(bill(1), old)), DbError);
    narrations(false);

    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sls_Trn")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sls_Sub WHERE Ss_Refno = ? AND Ss_ItCd IS NOT NULL"), {old.refNo}), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sls_Sub")), 13);
    EXPECT_EQ(postings(old.refNo).size(), 1);
    // Save works again, under the number the failed bill did not keep.
    EXPECT_EQ(save(bill(2)).billNo, u"2");
}

// The connection dropped as a bill's save or delete was being committed:
// the answer, asked of the server on a new connection, names the bill, for a
// new bill, a changed one and a delete alike.
TEST_F(SalesBills, AWriteCutOffAtItsCommitNamesTheBill)
{
    if (!test::isPostgresRun())
        GTEST_SKIP() << "only a server connection can drop";
    const SalesBillSaved first = save(bill(1));
    const SalesBillSaved second = save(bill(2));
    // The connection ends itself at the commit of any change to a bill header.
    Cn().exec(QStringLiteral("CREATE FUNCTION drop_at_commit() RETURNS trigger AS $$ BEGIN "
                             "PERFORM pg_terminate_backend(pg_backend_pid()); RETURN NULL; END $$ LANGUAGE plpgsql"));
    Cn().exec(QStringLiteral("CREATE CONSTRAINT TRIGGER drop_at_commit AFTER INSERT OR UPDATE OR DELETE ON Sls_Trn "
                             "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION drop_at_commit()"));
    const auto opened = [&](const SalesBillSaved& b) {
        return OpenedDocument::read(Cn(), salesBillDocument(), b.refNo, b.billNo);
    };
    const struct {
        const char* name;
        std::function<void()> write;
        QString answer;
    } cases[] = {
        {"a new bill", [&] { save(bill(1)); }, QStringLiteral("Sales bill 3 was not saved. Save it again.")},
        {"a changed bill",
         [&] {
             SalesBillInput in = modify(bill(3), first);
             in.opened = opened(first);
             save(in);
         },
         QStringLiteral("Sales bill 1 was not saved. Save it again.")},
        {"a deleted bill", [&] { DeleteSalesBill(Cn(), second.refNo, opened(second)); },
         QStringLiteral("Sales bill 2 was not deleted. Delete it again.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString said;
        try {
            c.write();
        } catch (const DbError& e) {
            said = e.text();
        }
        EXPECT_TRUE(said.endsWith(QStringLiteral("The connection is back; ") + c.answer)) << said.toStdString();
    }
    Cn().exec(QStringLiteral("DROP TRIGGER drop_at_commit ON Sls_Trn"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sls_Trn")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sls_Sub WHERE Ss_Refno = ? AND Ss_ItCd IS NOT NULL"), {first.refNo}), 1);
    EXPECT_EQ(save(bill(1)).billNo, u"3");
}

TEST_F(SalesBills, LookUpsForTheGrid)
{
    Cn().exec(QStringLiteral("DELETE FROM Itm_Mst WHERE Itm_Code = 1"));
    Cn().exec(QStringLiteral("INSERT INTO Itm_Mst (Itm_Code, Itm_UsCd, Itm_Name, Itm_Rate, Itm_Tax, Itm_SlsDis, Itm_CuStk) "
                             "VALUES (1, '1001', 'SOAP', ?, ?, ?, ?)"),
              {dbAmount(dec("105")), dbAmount(Decimal(5)), dbAmount(Decimal(2)), dbAmount(Decimal(5))});
    const auto item = salesItemByUserCode(Cn(), QStringLiteral(" 1001 "));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->name, u"SOAP");
    EXPECT_EQ(item->rate, dec("105"));
    EXPECT_EQ(salesItemByCode(Cn(), 1)->userCode, u"1001");
    EXPECT_FALSE(salesItemByUserCode(Cn(), QStringLiteral("NONE")));
    EXPECT_EQ(*salesItemStock(Cn(), QStringLiteral("1001")), Decimal(5));

    // The client's latest bill (by reference, any series) gives the previous rate.
    // A rate of 120 (5 % included): gross 114.28, tax 5.72, net 120; 130: 123.80, 6.20, 130.
    const auto rated = [](SalesBillInput in, const char* rate, const char* gross, const char* tax, const char* net) {
        in.lines[0].rate = dec(rate);
        in.lines[0].gross = in.gross = in.gross4 = dec(gross);
        in.lines[0].tax = in.taxAmount = in.ipt4 = dec(tax);
        in.netTotal = dec(net);
        return in;
    };
    SalesBillInput first = rated(bill(1), "120", "114.28", "5.72", "120");
    const SalesBillSaved older = save(first);
    SalesBillInput estimate = rated(bill(1), "130", "123.80", "6.20", "130");
    estimate.typedType = QStringLiteral("S");
    const SalesBillSaved latest = save(estimate);
    EXPECT_EQ(*previousSalesRate(Cn(), Client, 1), dec("130"));
    EXPECT_EQ(*previousSalesRate(Cn(), Client, 1, latest.refNo), dec("120"));
    EXPECT_FALSE(previousSalesRate(Cn(), Client, 2));
    EXPECT_FALSE(previousSalesRate(Cn(), OtherClient, 1));
    (void)older;

    EXPECT_EQ(*daySalesOfWorkstation(Cn(), QDate(2026, 5, 10)), dec("250"));
    EXPECT_FALSE(daySalesOfWorkstation(Cn(), QDate(2026, 5, 11)));
}
