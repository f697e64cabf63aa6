// The purchase bill's save, reload, modify and refusals: one transaction
// writes header, lines, the items' purchase prices and the postings.

#include "CompanyLeftBroken.h"
#include "PurchaseBill.h"
#include "PurchaseBillPrint.h"
#include "PurchaseFixture.h"
#include "PrintFile.h"

#include <gtest/gtest.h>

using namespace kovra;
using kovra::test::dec;
using kovra::test::Supplier;

namespace {

// Builds a bill line whose gross and tax come from purchase::lineAmounts with no discount, so the
// figures match what the bill's own arithmetic gives: OIL 100 x 16 at 12.5 % gives a gross of
// 1,600 and a tax of 200.
PurchaseBillLine line(int slNo, const char* name, int itCd, const char* rate, const char* qty, const char* taxPer)
{
    PurchaseBillLine l;
    l.slNo = slNo;
    l.name = QString::fromLatin1(name);
    l.itCd = itCd;
    l.rate = dec(rate);
    l.qty = dec(qty);
    l.taxPer = dec(taxPer);
    // Every line built here has a zero discount, so its gross is simply rate x quantity cut to
    // paise.
    const purchase::LineAmounts a = purchase::lineAmounts(l.rate, l.qty, l.taxPer, Decimal());
    l.gross = a.gross;
    l.tax = a.tax;
    return l;
}

// A bill of 2,000 net: OIL 16 x 100 at 12.5 % (gross 1,600, tax 200), 2 lines.
PurchaseBillInput oilBill()
{
    PurchaseBillInput in;
    in.billNo = QStringLiteral("7");
    in.type = QStringLiteral("F");
    in.vehNo = QStringLiteral("AP07 T 1234");
    in.supplierName = QStringLiteral("RAMA TRADERS");
    in.clientAcCode = Supplier;
    in.site = 3;
    in.siteText = QStringLiteral("NORTH YARD");
    in.date = QDate(2026, 6, 15);
    // SALT 10 x 20 at 0 % gives 200, which is why the bill's gross is 1,800 and the zero-rate
    // bucket holds 200 beside the 12.5 % bucket's 1,600.
    in.lines = {line(1, "OIL", 2, "100", "16", "12.5"), line(2, "SALT", 3, "10", "20", "0")};
    in.gross = dec("1800");
    in.taxAmount = dec("200");
    in.netTotal = dec("2000");
    in.gross12 = dec("1600");
    in.ipt12 = dec("200");
    in.gross0 = dec("200");
    // The down payment and the credit split the net: 500 + 1,500 = 2,000. The stored figures below
    // carry four implied places, so 2,000 reads back as 20000000.
    in.downPayment = dec("500");
    in.creditAmount = dec("1500");
    return in;
}

// Each save goes through a fresh Purchase record that is dropped once SavePurchaseBill returns, so
// nothing carries from one save to the next but the database and the globals.
class PurchaseBillSave : public test::PurchaseCompanyTest {
protected:
    PurchaseBillSaved save(const PurchaseBillInput& in)
    {
        Purchase record;
        return SavePurchaseBill(Cn(), record, in);
    }
    // Returns one '|'-joined row per ledger posting of a transaction number, each with its
    // narration from Trn_Sub, in reference order. This lets a test compare the whole posting set
    // at once.
    QStringList postings(int refNo)
    {
        return test::queryRows(QStringLiteral("SELECT m.Trn_DCode, m.Trn_CCode, m.Trn_Amt, m.Trn_Type, m.Trn_TrnType, "
                                              "m.Trn_BillNo, m.Trn_Site, s.Trs_Narr1, s.Trs_Narr2 FROM Trn_Mst m "
                                              "JOIN Trn_Sub s ON s.Trs_RefNo = m.Trn_RefNo WHERE m.Trn_TrnNo = ? "
                                              "ORDER BY m.Trn_RefNo"),
                               {refNo});
    }
};

}  // namespace

TEST_F(PurchaseBillSave, ItemsPricesAndPostingsFollowTheBill)
{
    struct Case {
        const char *payAc, *purchasedFor, *debitGoods, *creditPaid;
    };
    // Without a chosen account the down payment comes from cash and the goods go to purchases.
    for (const Case& c : {Case{"", "", "51100001", "13700001"}, Case{"13800001", "51200001", "51200001", "13800001"}}) {
        // PurchasePayAcCode is read by the save; an empty code means the down payment is taken
        // from cash.
        PurchasePayAcCode = QString::fromLatin1(c.payAc);
        PurchaseBillInput in = oilBill();
        in.purchasedFor = QString::fromLatin1(c.purchasedFor);
        const PurchaseBillSaved saved = save(in);
        ASSERT_TRUE(saved.saved) << saved.refusal.toStdString();
        EXPECT_EQ(saved.totalQty, dec("36"));
        // Two postings per bill. The first puts the 500 down payment (5000000) on the supplier's
        // debit against the paying account. The second credits the supplier with the 2,000 net
        // against the goods account. The narration carries the bill number, the site text in lower
        // case, and the item names joined by " ,".
        EXPECT_EQ(postings(saved.refNo),
                  (QStringList{QStringLiteral("20300001|%1|5000000|P|PRH|7|3|(No.7) north yard|OIL ,SALT").arg(QLatin1String(c.creditPaid)),
                               QStringLiteral("%1|20300001|20000000|P|PRH|7|3|(No.7) north yard|OIL ,SALT").arg(QLatin1String(c.debitGoods))}))
            << c.payAc;
        // A successful save empties the chosen paying account, so the next bill starts from cash
        // again.
        EXPECT_TRUE(PurchasePayAcCode.isEmpty());
    }
    // Rate 100 at 12.5 %: the purchase cost 112.5; sales rate and stock untouched.
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Itm_PrhRate, Itm_PrhDis, Itm_Tax, Itm_PrhTotal, Itm_Rate, Itm_CuStk "
                                             "FROM Itm_Mst ORDER BY Itm_Code")),
              (QStringList{QStringLiteral("400000|20000|40000|0|500000|70000"),
                           QStringLiteral("1000000|0|125000|1125000|1200000|70000"),
                           QStringLiteral("100000|0|0|100000|120000|70000")}));
    // Both saves of the loop leave a header with the same figures: a net of 20000000, 5000000 paid
    // and 15000000 on credit.
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Prh_Inv_No, Prh_Fs, Prh_ClAcCd, Prh_ClientName, Prh_Site, Prh_NetAmt, "
                                             "Prh_Cash, Prh_Credit FROM Prh_Trn ORDER BY Prh_refno")),
              (QStringList(2, QStringLiteral("7|F|20300001|RAMA TRADERS|3|20000000|5000000|15000000"))));
    // No day rate is known, so no rate-graph row.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Temp_GraphRt")), 0);
}

TEST_F(PurchaseBillSave, ReloadShowsThePayingAccountAndTheSalesClient)
{
    PurchasePayAcCode = QStringLiteral("13800001");
    PurchaseBillInput in = oilBill();
    in.purchasedFor = QStringLiteral("51200001");
    const int withPayment = save(in).refNo;
    in.downPayment = Decimal();
    in.creditAmount = in.netTotal;
    // The second bill is all credit and has no down payment, so it must reload with no paying
    // account.
    const int withoutPayment = save(in).refNo;
    // A bill without lines (stored by an earlier release; a save refuses one now).
    const int withoutLines = save(in).refNo;
    test::companyLeftBroken("a purchase bill whose lines were taken away, as an earlier release could store it");
    // Deleting the lines straight from Prh_Sub makes a line-less bill, since a save now refuses
    // one.
    Cn().exec(QStringLiteral("DELETE FROM Prh_Sub WHERE Prs_Refno = ?"), {withoutLines});
    // The inserted sales bill has the same vehicle number and date as the purchase bills; the
    // reloads below show its client and city.
    Cn().exec(QStringLiteral("INSERT INTO Sls_Trn (St_Refno, St_Fs, St_InvNo, St_Date, St_VehNo, St_ClientName, St_ClientCity) "
                             "VALUES (1, 'B', '1', ?, 'AP07 T 1234', 'LAKSHMI HOTEL', 'GUNTUR')"),
              {QDate(2026, 6, 15)});

    const auto b = LoadPurchaseBill(Cn(), withPayment);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->payAcCode, u"13800001");
    EXPECT_EQ(b->payAcName, u"STATE BANK");
    EXPECT_EQ(b->purchasedForName, u"RICE PURCHASES");
    EXPECT_EQ(b->siteName, u"NORTH YARD");
    EXPECT_EQ(b->city, u"GUNTUR");
    // The sales client is the name and the city joined by three spaces.
    EXPECT_EQ(b->salesClient, u"LAKSHMI HOTEL   GUNTUR");
    EXPECT_EQ(b->totalQty, dec("36"));
    ASSERT_EQ(b->lines.size(), 2u);
    EXPECT_EQ(b->lines[0].name, u"OIL");
    EXPECT_EQ(b->lines[0].tax, dec("200"));
    EXPECT_EQ(b->lines[1].itCd, 3);

    const auto none = LoadPurchaseBill(Cn(), withoutPayment);
    EXPECT_EQ(none->payAcCode, u"");
    EXPECT_EQ(none->payAcName, u"");
    // Even with the sales row present, the line-less bill reloads with an empty sales client.
    EXPECT_EQ(LoadPurchaseBill(Cn(), withoutLines)->salesClient, u"");
    Cn().exec(QStringLiteral("DELETE FROM Sls_Trn"));
    // With no sales row, the three spaces that join the name and the city are all that is left.
    EXPECT_EQ(LoadPurchaseBill(Cn(), withPayment)->salesClient, u"   ");
    // An unknown reference loads nothing at all.
    EXPECT_FALSE(LoadPurchaseBill(Cn(), 99));
}

TEST_F(PurchaseBillSave, ModifyRepostsUnderTheSameReference)
{
    const int refNo = save(oilBill()).refNo;
    PurchaseBillInput in = oilBill();
    in.modify = true;
    in.loadedRefNo = refNo;
    in.billNo = QStringLiteral("7A");
    in.downPayment = Decimal();
    // The lines given (the grid's rows with an item, a blank row between
    // them left out) are stored numbered 1 .. n in their order.
    in.lines = {line(1, "RICE", 1, "40", "10", "4"), line(3, "OIL", 2, "100", "1", "12.5")};
    // Zeroes every bill amount inherited from the oil bill (the zero-rate gross, the 12.5 % tax
    // and the rest) before the new figures are set.
    static_cast<BillAmounts&>(in) = BillAmounts();
    in.gross = dec("500");
    in.gross4 = dec("400");
    in.gross12 = dec("100");
    in.taxAmount = dec("28.5");
    in.ipt4 = dec("16");
    in.ipt12 = dec("12.5");
    // RICE 40 x 10 at 4 % gives 400 and 16, and OIL 100 x 1 at 12.5 % gives 100 and 12.5, so the
    // net is 500 + 28.5 = 528.5, all of it on credit.
    in.netTotal = in.creditAmount = dec("528.5");
    const PurchaseBillSaved saved = save(in);
    ASSERT_TRUE(saved.saved);
    // The modified bill keeps the reference it was loaded under, and no second header is added.
    EXPECT_EQ(saved.refNo, refNo);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Prh_Trn")), 1);
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Prs_SlNo, Prs_ItName, Prs_Inv_No FROM Prh_Sub ORDER BY Prs_SlNo")),
              (QStringList{QStringLiteral("1|RICE|7A"), QStringLiteral("2|OIL|7A")}));
    // With no down payment only the goods posting remains: 528.5, stored as 5285000, under the new
    // bill number 7A.
    EXPECT_EQ(postings(refNo), QStringList{QStringLiteral("51100001|20300001|5285000|P|PRH|7A|3|(No.7A) north yard|RICE ,OIL")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst")), 1);
    // SALT (item 3) is no longer on the bill, yet its purchase rate of 10 (100000) from the first
    // save stays as it was.
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT Itm_PrhRate FROM Itm_Mst WHERE Itm_Code = 3")).toLongLong(), 100000);
}

TEST_F(PurchaseBillSave, RefusalsWriteNothing)
{
    struct Case {
        const char* what;
        std::function<void(PurchaseBillInput&)> change;
        const char* refusal;
    };
    const Case cases[] = {
        {"blank supplier", [](PurchaseBillInput& in) { in.supplierName = QStringLiteral("  "); }, PurchaseInvalidData},
        {"blank number", [](PurchaseBillInput& in) { in.billNo.clear(); }, PurchaseInvalidData},
        {"no date", [](PurchaseBillInput& in) { in.date = QDate(); }, PurchaseInvalidData},
        {"modify before a load", [](PurchaseBillInput& in) { in.modify = true; }, PurchaseNoBill},
        {"typed unknown supplier",
         [](PurchaseBillInput& in) {
             // Each typed-name case clears the ledger code, so the save must find the supplier
             // from the name alone. A partial name, a name shared by two parties, and a party that
             // is not a supplier are all refused.
             in.clientAcCode.clear();
             in.supplierName = QStringLiteral("RAMA");
         },
         PurchaseInvalidData},
        {"typed name of two parties",
         [](PurchaseBillInput& in) {
             in.clientAcCode.clear();
             in.supplierName = QStringLiteral("SITA STORES");
         },
         PurchaseInvalidData},
        {"typed name of a party not a supplier",
         [](PurchaseBillInput& in) {
             in.clientAcCode.clear();
             in.supplierName = QStringLiteral("GOPAL");
         },
         PurchaseInvalidData},
    };
    for (const Case& c : cases) {
        PurchaseBillInput in = oilBill();
        // Each case changes a fresh oil bill, so exactly one thing is wrong in each refused save.
        c.change(in);
        const PurchaseBillSaved saved = save(in);
        EXPECT_FALSE(saved.saved) << c.what;
        EXPECT_EQ(saved.refusal, QString::fromLatin1(c.refusal)) << c.what;
    }
    // No refused save left a header, a line, a posting or an item's purchase price behind.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Prh_Trn")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Prh_Sub")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Itm_Mst WHERE Itm_PrhTotal <> 0")), 0);

    // A supplier's exact name typed by hand is taken with its ledger code.
    PurchaseBillInput in = oilBill();
    in.clientAcCode.clear();
    // The typed name differs from the ledger only in case and in its surrounding spaces, and it is
    // still matched.
    in.supplierName = QStringLiteral(" rama traders ");
    ASSERT_TRUE(save(in).saved);
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT Prh_ClAcCd FROM Prh_Trn")).toString(), Supplier);
}

TEST_F(PurchaseBillSave, AFailureAfterTheLinesLeavesNothing)
{
    // The second line's item update is refused after the header and the first line were written.
    refuseItemUpdates(3);
    // The thrown DbError rolls back the whole transaction: no header, no line, no posting, and OIL
    // (item 2) keeps a purchase total of 0.
    EXPECT_THROW(save(oilBill()), DbError);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Prh_Trn")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Prh_Sub")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst")), 0);
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT Itm_PrhTotal FROM Itm_Mst WHERE Itm_Code = 2")).toLongLong(), 0);

    allowItemUpdates();
    EXPECT_TRUE(save(oilBill()).saved);
    // Once updates are allowed again, the same bill saves in full with its two postings.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst")), 2);
}

TEST_F(PurchaseBillSave, ABillWhoseCommitFailsIsPaidFromTheSameLedgerWhenSavedAgain)
{
    PurchasePayAcCode = QStringLiteral("13800001");
    test::refuseCommits(QStringLiteral("Prh_Trn"));
    // The save fails at the commit.
    EXPECT_THROW(save(oilBill()), DbError);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Prh_Trn")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst")), 0);
    // After the failed commit the chosen paying account is still set, so saving again pays from
    // the same ledger.
    EXPECT_EQ(PurchasePayAcCode, u"13800001");

    test::allowCommits(QStringLiteral("Prh_Trn"));
    const PurchaseBillSaved saved = save(oilBill());
    ASSERT_TRUE(saved.saved);
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Trn_DCode, Trn_CCode, Trn_Amt FROM Trn_Mst WHERE Trn_TrnNo = ? "
                                             "ORDER BY Trn_RefNo"),
                              {saved.refNo}),
              (QStringList{QStringLiteral("20300001|13800001|5000000"), QStringLiteral("51100001|20300001|20000000")}));
    // Only this successful save empties the paying account.
    EXPECT_TRUE(PurchasePayAcCode.isEmpty());
}

TEST_F(PurchaseBillSave, ASavedBillPrintsByItsReference)
{
    const int refNo = save(oilBill()).refNo;
    // writePurchaseBill returns the path of the file it writes, and readPrintLines reads that file
    // back line by line.
    const QStringList bill = readPrintLines(writePurchaseBill(Cn(), refNo, PurchasePrint::Bill));
    // The bill number fills a ten-wide field, and forty more spaces come before the date.
    EXPECT_TRUE(bill.contains(QStringLiteral(" Bill No :  7         ") + QString(40, u' ') + QStringLiteral("Date : 15/06/2026")));
    EXPECT_TRUE(bill.contains(QStringLiteral(" M/s RAMA TRADERS")));
    EXPECT_TRUE(bill.contains(QStringLiteral("     GUNTUR")));
    const QStringList pre = readPrintLines(writePurchaseBill(Cn(), refNo, PurchasePrint::Preprint));
    // The preprinted form spells the 2,000 net out in words.
    EXPECT_TRUE(pre.contains(QStringLiteral("Two  Thousand  Rupees Only."))) << pre.join(u'\n').toStdString();
    // A reference with no bill writes nothing and gives an empty path.
    EXPECT_TRUE(writePurchaseBill(Cn(), refNo + 1, PurchasePrint::Bill).isEmpty());
}
