// Beneath every screen and the load tool, a sales, purchase or damage save
// refuses a bill whose header does not follow from its lines and charges,
// or whose net is below zero, and writes nothing; a stored bill is checked
// the same way.

#include "BillFigures.h"
#include "CompanyLeftBroken.h"
#include "DamageEntry.h"
#include "PurchaseBill.h"
#include "PurchaseFixture.h"
#include "SalesBill.h"

#include <functional>

using namespace kovra;
using kovra::test::dec;

namespace {

// Fixture on PurchaseCompanyTest giving three bills (a sale, a purchase and a damage entry) whose
// headers follow from their lines. Each case starts from a fresh copy and changes only the figures
// it names.
class BillFigureChecks : public test::PurchaseCompanyTest {
protected:
    // Two of 105.00 at 5 % (tax included): gross 200.00, tax 10.00, net 210.
    static SalesBillInput salesBill()
    {
        // The single line's totals go both into the bill's gross and tax and into gross4 and ipt4.
        // The save checks the bucket too, as the purchase case with gross4 emptied shows.
        SalesBillInput in;
        in.typedType = QStringLiteral("B");
        in.date = QDate(2026, 5, 10);
        in.clientAcCode = test::Supplier;
        in.clientName = QStringLiteral("RAMA TRADERS");
        SalesBillLine l;
        l.slNo = 1;
        l.itemCode = QStringLiteral("1001");
        l.itCd = 1;
        l.name = QStringLiteral("RICE");
        // The rate includes tax: 105 × 2 = 210, which is 200 of gross plus 5 % tax of 10.
        l.rate = dec("105");
        l.qty = Decimal(2);
        l.taxPer = Decimal(5);
        l.gross = Decimal(200);
        l.tax = Decimal(10);
        in.lines.push_back(l);
        in.gross = in.gross4 = Decimal(200);
        in.taxAmount = in.ipt4 = Decimal(10);
        // 200 + 10 with no charges is 210, already whole rupees. The cases below that change a
        // charge or the net start from this.
        in.netTotal = Decimal(210);
        return in;
    }
    // Ten of 40.00 at 4 %: gross 400.00, tax 16.00, net and credit 416.00.
    static PurchaseBillInput purchaseBill()
    {
        PurchaseBillInput in;
        in.billNo = QStringLiteral("7");
        in.type = QStringLiteral("F");
        in.supplierName = QStringLiteral("RAMA TRADERS");
        in.clientAcCode = test::Supplier;
        in.date = QDate(2026, 5, 10);
        PurchaseBillLine l;
        l.slNo = 1;
        l.itCd = 1;
        l.name = QStringLiteral("RICE");
        // The rate is before tax here: 40 × 10 = 400 gross, and 4 % of 400 is 16.
        l.rate = dec("40");
        l.qty = Decimal(10);
        l.taxPer = Decimal(4);
        l.gross = Decimal(400);
        l.tax = Decimal(16);
        in.lines.push_back(l);
        in.gross = in.gross4 = Decimal(400);
        in.taxAmount = in.ipt4 = Decimal(16);
        // Credit equals net only while there is no down payment. The cases with a down payment
        // show credit must be net less it.
        in.netTotal = in.creditAmount = Decimal(416);
        return in;
    }
    // Two of 112.00 at 12.5 % with the 1 % cess: 199.11 + 24.89 + 0.24, net 224 (round-off -0.24).
    static DamageInput damageEntry()
    {
        DamageInput in;
        in.typedType = QStringLiteral("B");
        in.date = QDate(2026, 5, 10);
        DamageLine l;
        l.slNo = 1;
        l.itCd = 2;
        l.name = QStringLiteral("OIL");
        l.rate = dec("112");
        l.qty = Decimal(2);
        l.taxPer = dec("12.5");
        // 199.11 × 12.5 % = 24.88875, held as 24.89. The case that stores 24.88 (the cut figure)
        // is refused.
        l.gross = dec("199.11");
        l.tax = dec("24.89");
        in.lines.push_back(l);
        in.gross = in.gross12 = dec("199.11");
        in.taxAmount = in.ipt12 = dec("24.89");
        // 1 % of 24.89 is 0.2489, kept as 0.24. The case storing 0.2489 itself is refused for its
        // decimals.
        in.cess = dec("0.24");
        // 199.11 + 24.89 + 0.24 = 224.24, rounded to whole rupees. The case storing 224.24 as the
        // net is refused.
        in.netTotal = Decimal(224);
        return in;
    }
    // Total rows across the bill, line and posting tables. The cases expect 0 after every refusal,
    // so the fixture must start with none of these rows. Any row left behind by one case also
    // fails every case after it.
    int written()
    {
        int n = 0;
        // Only these literal names are put into the query text.
        for (const char* t : {"Sls_Trn", "Sls_Sub", "Prh_Trn", "Prh_Sub", "Dmg_Trn", "Dmg_Sub", "Trn_Mst"})
            n += Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))).toInt();
        return n;
    }
};

// Each case builds its bill, changes it and saves. Only a thrown DbError counts as a refusal, so a
// save that returns without throwing, even one reporting it did not save, fails the case.
TEST_F(BillFigureChecks, ASaveRefusesAHeaderThatDoesNotFollowAndWritesNothing)
{
    // The case name for the trace, the save to run, and a phrase the error text must contain.
    struct Case {
        const char* name;
        std::function<void()> save;
        const char* says;
    };
    // Wraps a change in a closure that builds a fresh bill and a fresh Sales record on each call,
    // so no case sees another's change.
    const auto sales = [](std::function<void(SalesBillInput&)> change) {
        return [change] {
            SalesBillInput in = salesBill();
            change(in);
            Sales record;
            SaveSalesBill(Cn(), record, in);
        };
    };
    // The same wrapper for purchases, with a fresh Purchase record per call.
    const auto purchase = [](std::function<void(PurchaseBillInput&)> change) {
        return [change] {
            PurchaseBillInput in = purchaseBill();
            change(in);
            Purchase record;
            SavePurchaseBill(Cn(), record, in);
        };
    };
    // The same wrapper for damage entries.
    const auto damage = [](std::function<void(DamageInput&)> change) {
        return [change] {
            DamageInput in = damageEntry();
            change(in);
            Damage record;
            SaveDamageEntry(Cn(), record, in);
        };
    };
    // Most cases keep every other figure following, so the message names the one rule broken
    // rather than a sum gone wrong.
    const Case cases[] = {
        {"sales: a line of 10 bags under the net of 8", sales([](SalesBillInput& in) { in.lines[0].qty = Decimal(10); }),
         "line 1"},
        {"sales: the header's gross not its lines'", sales([](SalesBillInput& in) { in.gross = dec("190"); }), "Gross Total"},
        {"sales: a cess stored beside a net without it", sales([](SalesBillInput& in) { in.cess = dec("0.50"); }),
         "Net Total"},
        {"sales: a discount percent without its discount", sales([](SalesBillInput& in) { in.disPer = Decimal(10); }),
         "Discount"},
        {"sales: a net not rounded to rupees", sales([](SalesBillInput& in) {
             // 210 + 0.40 coolie is 210.40, which adds up but is not whole rupees.
             in.coolie = dec("0.40");
             in.netTotal = dec("210.40");
         }),
         "Net Total"},
        {"sales: a discount above the bill", sales([](SalesBillInput& in) {
             // 210 − 260 = −50 adds up, so only the size of the discount is refused.
             in.discount = Decimal(260);
             in.netTotal = Decimal(-50);
         }),
         "The discount is more than the bill"},
        {"sales: a negative rate", sales([](SalesBillInput& in) {
             // −262.5 × 2 = −525, split as −500 gross and −25 tax. Every total follows, so only
             // the sign is refused.
             in.lines[0].rate = dec("-262.5");
             in.lines[0].gross = in.gross = in.gross4 = Decimal(-500);
             in.lines[0].tax = in.taxAmount = in.ipt4 = Decimal(-25);
             in.netTotal = Decimal(-525);
         }),
         "rate is below zero"},
        // What a screen refuses, the save refuses too, whatever the sums.
        {"sales: no lines", sales([](SalesBillInput& in) { in.lines.clear(); }), "at least one line"},
        {"sales: a line of negative quantity inside a positive bill", sales([](SalesBillInput& in) {
             SalesBillLine back = in.lines[0];
             back.slNo = 2;
             back.qty = Decimal(-1);
             back.gross = Decimal(-100);
             back.tax = Decimal(-5);
             in.lines.push_back(back);
             in.gross = in.gross4 = Decimal(100);
             in.taxAmount = in.ipt4 = Decimal(5);
             in.netTotal = Decimal(105);
         }),
         "quantity is below zero"},
        // A line's discount above its value (150.00 typed off a line of
        // 100.00) leaves the line below zero while the bill's other lines
        // keep the net above it.
        {"purchase: a line's discount above its value inside a positive bill", purchase([](PurchaseBillInput& in) {
             // 100 × 1 − 150 = −50 gross, and 12.5 % of it is −6.25. The header is then 400 − 50 =
             // 350 and 16 − 6.25 = 9.75, net 359.75.
             PurchaseBillLine l;
             l.slNo = 2;
             l.itCd = 2;
             l.name = QStringLiteral("OIL");
             l.rate = Decimal(100);
             l.qty = Decimal(1);
             l.taxPer = dec("12.5");
             l.disAmt = Decimal(150);
             l.gross = Decimal(-50);
             l.tax = dec("-6.25");
             in.lines.push_back(l);
             in.gross = Decimal(350);
             in.gross12 = Decimal(-50);
             in.taxAmount = dec("9.75");
             in.ipt12 = dec("-6.25");
             in.netTotal = in.creditAmount = dec("359.75");
         }),
         // The save works no percent beyond its limit back from the amount
         // (150 % here): the line is refused for what it is.
         "Line 2 (OIL): the discount is more than the line"},
        {"sales: a line's discount above its value inside a positive bill", sales([](SalesBillInput& in) {
             // One bag at 105 with tax included is 100 of gross, less 150, giving −50, and 5 % of
             // that is −2.50. The header is 150 and 7.50, so the net of 157.50 is rounded to 158.
             SalesBillLine l = in.lines[0];
             l.slNo = 2;
             l.qty = Decimal(1);
             l.disAmt = Decimal(150);
             l.gross = Decimal(-50);
             l.tax = dec("-2.50");
             in.lines.push_back(l);
             in.gross = in.gross4 = Decimal(150);
             in.taxAmount = in.ipt4 = dec("7.50");
             in.netTotal = Decimal(158);
         }),
         "Line 2 (RICE): the discount is more than the line"},
        {"sales: a negative coolie", sales([](SalesBillInput& in) {
             // 210 − 10 = 200, so the net follows and only the sign is refused.
             in.coolie = Decimal(-10);
             in.netTotal = Decimal(200);
         }),
         "Coolie is below zero"},
        {"purchase: a negative unloading charge", purchase([](PurchaseBillInput& in) {
             // On a purchase the unloading charge comes off the net: 416 − (−50) = 466. The sum
             // follows and only the sign is refused.
             in.unloading = Decimal(-50);
             in.netTotal = in.creditAmount = Decimal(466);
         }),
         "UnLd Chr. is below zero"},
        {"purchase: a down payment above the net", purchase([](PurchaseBillInput& in) {
             // 416 − 516 = −100 follows, so the size of the payment is refused.
             in.downPayment = Decimal(516);
             in.creditAmount = Decimal(-100);
         }),
         "down payment"},
        {"purchase: a line without its item", purchase([](PurchaseBillInput& in) { in.lines[0].name.clear(); }),
         "has no item"},
        {"damage: no lines", damage([](DamageInput& in) { in.lines.clear(); }), "at least one line"},
        {"purchase: an unloading charge left out of the net",
         purchase([](PurchaseBillInput& in) { in.unloading = Decimal(50); }), "Net Total"},
        {"purchase: a down payment with no credit worked out", purchase([](PurchaseBillInput& in) {
             // Credit is left empty where 416 − 300 = 116 is due.
             in.downPayment = Decimal(300);
             in.creditAmount = Decimal();
         }),
         "Credit Amt"},
        {"purchase: a discount above the bill", purchase([](PurchaseBillInput& in) {
             // 416 − 500 = −84 follows, so only the size of the discount is refused.
             in.discount = Decimal(500);
             in.netTotal = in.creditAmount = Decimal(-84);
         }),
         "The discount is more than the bill"},
        {"purchase: the 4% bucket not its lines'", purchase([](PurchaseBillInput& in) { in.gross4 = Decimal(); }),
         "4% gross"},
        {"damage: the net before its round-off", damage([](DamageInput& in) { in.netTotal = dec("224.24"); }),
         "Net Total"},
        {"damage: a line's tax not its gross's", damage([](DamageInput& in) { in.lines[0].tax = dec("25"); }), "line 1"},
        // A line's tax cut on its own (the total a paisa short) is stored by no new save.
        {"damage: a line's tax cut on its own", damage([](DamageInput& in) {
             // The line, the tax total and the bucket agree on 24.88 among themselves. The line is
             // refused because 24.88 is not the rounded 24.89.
             in.lines[0].tax = in.taxAmount = in.ipt12 = dec("24.88");
         }),
         "line 1"},
        // The screens refuse a third rate decimal and a fourth quantity
        // decimal whole; so does the save, never storing them cut.
        {"sales: a rate of three decimals", sales([](SalesBillInput& in) { in.lines[0].rate = dec("105.005"); }),
         "rate has more than 2 decimals"},
        {"sales: a quantity of four decimals", sales([](SalesBillInput& in) { in.lines[0].qty = dec("2.0005"); }),
         "quantity has more than 3 decimals"},
        {"purchase: a rate of three decimals", purchase([](PurchaseBillInput& in) { in.lines[0].rate = dec("40.001"); }),
         "rate has more than 2 decimals"},
        {"purchase: a quantity of four decimals", purchase([](PurchaseBillInput& in) { in.lines[0].qty = dec("10.0001"); }),
         "quantity has more than 3 decimals"},
        {"damage: a rate of three decimals", damage([](DamageInput& in) { in.lines[0].rate = dec("112.009"); }),
         "rate has more than 2 decimals"},
        {"damage: a quantity of four decimals", damage([](DamageInput& in) { in.lines[0].qty = dec("2.0005"); }),
         "quantity has more than 3 decimals"},
        // A cess or charge beyond the paisa (the cess percent box once showed
        // 0.4995 after Enter, and a percent emptied left it to be stored).
        {"sales: a cess of four decimals", sales([](SalesBillInput& in) { in.cess = dec("0.4995"); }),
         "Cess has more than 2 decimals"},
        {"sales: a freight of three decimals", sales([](SalesBillInput& in) { in.freight = dec("0.495"); }),
         "Freight has more than 2 decimals"},
        {"damage: a cess of four decimals", damage([](DamageInput& in) { in.cess = dec("0.2489"); }),
         "Cess has more than 2 decimals"},
        // Every other figure of a line and a footer likewise: the grid and
        // the boxes take no third decimal and no minus.
        {"sales: a line's discount of three decimals", sales([](SalesBillInput& in) { in.lines[0].disAmt = dec("0.005"); }),
         "Line 1 (RICE): the discount has more than 2 decimals"},
        {"purchase: a line's tax percent of three decimals",
         purchase([](PurchaseBillInput& in) { in.lines[0].taxPer = dec("4.005"); }),
         "Line 1 (RICE): the tax percent has more than 2 decimals"},
        {"purchase: a line's discount percent worked back to four places",
         purchase([](PurchaseBillInput& in) { in.lines[0].disPer = dec("1.4999"); }),
         "Line 1 (RICE): the discount percent has more than 2 decimals"},
        {"damage: a line's discount percent below zero", damage([](DamageInput& in) { in.lines[0].disPer = Decimal(-2); }),
         "Line 1 (OIL): the discount percent is below zero"},
        {"sales: an Other Add of three decimals", sales([](SalesBillInput& in) { in.otherAdd = dec("1.005"); }),
         "Other Add has more than 2 decimals"},
        {"damage: an Other Add of three decimals", damage([](DamageInput& in) { in.otherAdd = dec("-1.005"); }),
         "Other Add has more than 2 decimals"},
        {"purchase: an Other Add of three decimals", purchase([](PurchaseBillInput& in) {
             // 416 + 1.005 = 417.005, rounded to 417, so only the third decimal is refused.
             in.otherAdd = dec("1.005");
             in.netTotal = in.creditAmount = dec("417.00");
         }),
         "Other Add has more than 2 decimals"},
        {"sales: a bill discount percent of three decimals", sales([](SalesBillInput& in) { in.disPer = dec("10.005"); }),
         "Disc(%) has more than 2 decimals"},
        {"purchase: a bill discount percent below zero", purchase([](PurchaseBillInput& in) { in.disPer = Decimal(-5); }),
         "Disc(%) is below zero"},
        {"sales: a commission percent below zero", sales([](SalesBillInput& in) { in.commPer = Decimal(-1); }),
         "Com. % is below zero"},
        {"damage: a commission percent of three decimals", damage([](DamageInput& in) { in.commPer = dec("2.125"); }),
         "Com. % has more than 2 decimals"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The error text is matched by containment, so the words around the phrase may change.
        try {
            c.save();
            // Reached only when the save returned normally.
            ADD_FAILURE() << "saved";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.text().contains(QString::fromLatin1(c.says))) << e.text().toStdString();
        }
        // Checked after every case, whether it threw or not.
        EXPECT_EQ(written(), 0);
    }
}

// Good bills of each kind are saved, the stored check accepts each, and then a figure changed in
// the tables is named by that check.
TEST_F(BillFigureChecks, BillsThatFollowAreSavedAndAStoredBillIsCheckedAsItStands)
{
    Sales s;
    const SalesBillSaved sales = SaveSalesBill(Cn(), s, salesBill());
    ASSERT_TRUE(sales.saved);
    Purchase p;
    // 10 % off 416 is 41.60, so the net is 374.40 and the credit is 374.40 − 300 = 74.40. This net
    // of 374.40 is accepted without rounding to rupees.
    PurchaseBillInput paid = purchaseBill();
    paid.downPayment = Decimal(300);
    paid.creditAmount = Decimal(116);
    paid.disPer = Decimal(10);
    paid.discount = dec("41.6");
    paid.netTotal = dec("374.4");
    paid.creditAmount = dec("74.4");
    ASSERT_TRUE(SavePurchaseBill(Cn(), p, paid).saved);
    // The save's result is not used for the reference. The table held no purchase before this
    // bill, so MAX is this bill's reference.
    const int purchaseRef = Cn().scalar(QStringLiteral("SELECT MAX(Prh_refno) FROM Prh_Trn")).toInt();
    // A purchase whose type box was never passed is filed in book "F", never with an empty letter.
    PurchaseBillInput untyped = purchaseBill();
    // A new bill number so the row can be found by it and is not taken for bill 7.
    untyped.billNo = QStringLiteral("8");
    untyped.type.clear();
    ASSERT_TRUE(SavePurchaseBill(Cn(), p, untyped).saved);
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Prh_Fs FROM Prh_Trn WHERE Prh_Inv_No = '8'")), QStringList{"F"});
    Damage d;
    const DamageSaved damage = SaveDamageEntry(Cn(), d, damageEntry());
    ASSERT_TRUE(damage.saved);

    // nullopt means the stored bill follows. Otherwise the check gives its reason as text.
    EXPECT_EQ(storedBillDoesNotFollow(Cn(), BillKind::Sales, sales.refNo), std::nullopt);
    EXPECT_EQ(storedBillDoesNotFollow(Cn(), BillKind::Purchase, purchaseRef), std::nullopt);
    EXPECT_EQ(storedBillDoesNotFollow(Cn(), BillKind::Damage, damage.refNo), std::nullopt);

    // Changed behind the screens' back: each is named.
    test::companyLeftBroken("a stored bill of each kind is changed by hand, to be found by the check");
    Cn().exec(QStringLiteral("UPDATE Sls_Sub SET Ss_Qty = ? WHERE Ss_Refno = ? AND Ss_ItCd IS NOT NULL"),
              {Decimal(10).toDb(), sales.refNo});
    // Credit should be 374.40 − 300 = 74.40.
    Cn().exec(QStringLiteral("UPDATE Prh_Trn SET Prh_Credit = 0 WHERE Prh_refno = ?"), {purchaseRef});
    // A discount of 5 on the header while the net stays 224 no longer adds up.
    Cn().exec(QStringLiteral("UPDATE Dmg_Trn SET Dt_Disc = ? WHERE Dt_Refno = ?"), {Decimal(5).toDb(), damage.refNo});
    // An empty string when the bill follows, so startsWith fails and the reason, if any, is
    // printed.
    const auto why = [](BillKind k, int ref) { return storedBillDoesNotFollow(Cn(), k, ref).value_or(QString()); };
    EXPECT_TRUE(why(BillKind::Sales, sales.refNo).startsWith(QStringLiteral("line 1"))) << why(BillKind::Sales, sales.refNo).toStdString();
    EXPECT_TRUE(why(BillKind::Purchase, purchaseRef).startsWith(QStringLiteral("Credit Amt")));
    EXPECT_TRUE(why(BillKind::Damage, damage.refNo).startsWith(QStringLiteral("Net Total")))
        << why(BillKind::Damage, damage.refNo).toStdString();
}

}  // namespace

// A sales bill or damage entry stored before a line's tax became its total
// less its value (the tax cut on its own, the total a paisa short) still
// follows; one whose header does not add up under either rule does not.
TEST_F(BillFigureChecks, ABillStoredUnderTheEarlierLineRuleStillFollows)
{
    Damage d;
    const DamageSaved damage = SaveDamageEntry(Cn(), d, damageEntry());
    ASSERT_TRUE(damage.saved);
    test::companyLeftBroken("a damage entry is put back as an earlier release stored it");
    // 24.88 is 24.88875 cut rather than rounded, the line rule an earlier save followed. The
    // header totals are set to match it.
    Cn().exec(QStringLiteral("UPDATE Dmg_Sub SET Ds_tax = ? WHERE Ds_Refno = ?"), {dec("24.88").toDb(), damage.refNo});
    Cn().exec(QStringLiteral("UPDATE Dmg_Trn SET Dt_TaxAmt = ?, Dt_ipt12 = ? WHERE Dt_Refno = ?"),
              {dec("24.88").toDb(), dec("24.88").toDb(), damage.refNo});
    // 199.11 + 24.88 + 0.24 = 224.23, still 224 after round-off, so the bill is accepted.
    EXPECT_EQ(storedBillDoesNotFollow(Cn(), BillKind::Damage, damage.refNo), std::nullopt);
    // The header gross of 199.10 no longer matches the line's 199.11, which fails under either
    // line rule.
    Cn().exec(QStringLiteral("UPDATE Dmg_Trn SET Dt_Gross = ? WHERE Dt_Refno = ?"), {dec("199.10").toDb(), damage.refNo});
    EXPECT_NE(storedBillDoesNotFollow(Cn(), BillKind::Damage, damage.refNo), std::nullopt);
}
