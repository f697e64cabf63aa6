// Item saves: the checks, the default category, user codes and the purchase total.

#include "CatMst.h"
#include "InventoryFixture.h"
#include "ItemMaster.h"

using namespace kovra;

namespace {

using ItemSaveTest = test::CompanyDbTest;

ItemMaster item(qint32 code, const QString& name, const QString& userCode, const char* rate = "0",
                const char* tax = "0")
{
    ItemMaster i;
    i.ItmCode = code;
    i.ItmName = name;
    i.ItmUsCd = userCode;
    i.ItmPrhRate = *Decimal::parse(QString::fromLatin1(rate));
    i.ItmTax = *Decimal::parse(QString::fromLatin1(tax));
    return i;
}

TEST_F(ItemSaveTest, ChecksCodesCategoryAndPurchaseTotal)
{
    const QString rows = QStringLiteral(
        "SELECT Itm_Code, Itm_UsCd, Itm_Name, Itm_CatCd, Itm_PrhTotal FROM Itm_Mst ORDER BY Itm_Code");
    EXPECT_EQ(ProposedUserCode(Cn()), u"10001");
    struct Case {
        const char* what;
        ItemMaster item;
        QString refusal;       // empty: saved
        QStringList items;     // Itm_Code|Itm_UsCd|Itm_Name|Itm_CatCd|Itm_PrhTotal afterwards
    } cases[] = {
        {"the first item, no code: its own code, category 1", item(0, " rice ", ""), {},
         {"1|1|rice|1|0"}},
        {"a typed code stays; 100 at 12.5 % costs 113", item(0, "SUGAR", "10001", "100", "12.5"), {},
         {"1|1|rice|1|0", "2|10001|SUGAR|1|1130000"}},
        {"a name differing in case and blanks", item(0, " sugar ", "555"), QStringLiteral("Item Name Already Exists"),
         {"1|1|rice|1|0", "2|10001|SUGAR|1|1130000"}},
        {"an empty name", item(0, "   ", "556"), QStringLiteral("Item Name Already Exists"),
         {"1|1|rice|1|0", "2|10001|SUGAR|1|1130000"}},
        {"a taken code", item(0, "SALT", " 10001 "), QStringLiteral("Item Code Already Exists"),
         {"1|1|rice|1|0", "2|10001|SUGAR|1|1130000"}},
        {"a modify keeps its own name and code, leaves the others alone", item(1, "RICE", "1", "10.25", "5"), {},
         {"1|1|RICE|1|110000", "2|10001|SUGAR|1|1130000"}},
        {"the next item's own code typed here; then it takes the next free number", item(0, "OIL", "4"), {},
         {"1|1|RICE|1|110000", "2|10001|SUGAR|1|1130000", "3|4|OIL|1|0"}},
        {"", item(0, "SALT", ""), {},
         {"1|1|RICE|1|110000", "2|10001|SUGAR|1|1130000", "3|4|OIL|1|0", "4|10002|SALT|1|0"}},
        {"a modify of an item that is gone", item(9, "GHEE", "9"), QStringLiteral("No Record Found"),
         {"1|1|RICE|1|110000", "2|10001|SUGAR|1|1130000", "3|4|OIL|1|0", "4|10002|SALT|1|0"}},
        {"a modify with its code box emptied: its own code again, as a new item gets", item(2, "SUGAR", "  ", "100", "12.5"),
         {}, {"1|1|RICE|1|110000", "2|2|SUGAR|1|1130000", "3|4|OIL|1|0", "4|10002|SALT|1|0"}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        home->prompt().messages.clear();
        const qint32 code = c.item.ItmCode;
        const bool saved = c.item.SaveItm();
        EXPECT_EQ(saved, c.refusal.isEmpty());
        EXPECT_EQ(home->prompt().texts(), c.refusal.isEmpty() ? QStringList() : QStringList{c.refusal});
        EXPECT_EQ(c.item.ItmCode, saved ? 0 : code);  // a refusal keeps the item being modified
        EXPECT_EQ(test::queryRows(rows), c.items);
    }
    EXPECT_EQ(test::queryRows(QStringLiteral("SELECT Cat_Code, Cat_Name FROM Cat_Mst")), QStringList{"1|ALL ITEMS"});
    EXPECT_EQ(ProposedUserCode(Cn()), u"10003");
}

TEST_F(ItemSaveTest, ThePurchaseTotalIsRoundedOnceToWholeRupees)
{
    // rate x (100 + tax) / 100 worked out exactly, then to whole rupees:
    // 201.31 at 14.5 % is 230.49995 and 1.31 is 1.49995, so 230 and 1 (a tax
    // rounded to four places first made them 230.50 and 1.50, so 231 and 2).
    struct Case { const char *rate, *tax; qint64 rupees; } cases[] = {
        {"201.31", "14.5", 230}, {"1.31", "14.5", 1}, {"201.32", "14.5", 231}, {"2", "25", 3},  // 2.5: a half goes up
        {"-2", "25", -3},  // halves away from zero (no rate box takes a minus: worked out, not saved)
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        ItemMaster i = item(0, QStringLiteral("ITEM %1").arg(++n), QString(), c.rate, c.tax);
        EXPECT_EQ(i.PrhTotal(), Decimal::fromUnits(c.rupees));
        if (i.ItmPrhRate.isNegative())
            continue;
        ASSERT_TRUE(i.SaveItm());
        EXPECT_EQ(Decimal::fromDb(Cn().scalar(QStringLiteral("SELECT Itm_PrhTotal FROM Itm_Mst WHERE Itm_Name = ?"),
                                              {QStringLiteral("ITEM %1").arg(n)})),
                  Decimal::fromUnits(c.rupees));
    }
}

// An item handed in with a percent its window's box refuses is refused
// whole, in the box's words, nothing written: a bill line would take it as
// its own tax or discount (a tax of 150 % on a gross of 40 made 60 of tax).
TEST_F(ItemSaveTest, APercentAbove100IsRefusedAndNothingWritten)
{
    struct Case {
        Decimal ItemMaster::*percent;
        const char* figure;
        QString refusal;  // empty: saved
    } cases[] = {
        {&ItemMaster::ItmTax, "150", QStringLiteral("TAX % is above 100. Nothing was saved.")},
        {&ItemMaster::itmPrhDis, "250", QStringLiteral("DISCOUNT PRH % is above 100. Nothing was saved.")},
        {&ItemMaster::ItmSlsDis, "100.01", QStringLiteral("DISC.SALE % is above 100. Nothing was saved.")},
        {&ItemMaster::ItmTax, "-5", QStringLiteral("TAX % is below zero. Nothing was saved.")},
        {&ItemMaster::ItmSlsDis, "100", {}},
    };
    ItemMaster kept = item(0, QStringLiteral("SOAP"), QStringLiteral("S1"), "40", "5");
    ASSERT_TRUE(kept.SaveItm());
    const QString rows = QStringLiteral("SELECT Itm_Code, Itm_Name, Itm_Tax, Itm_PrhDis, Itm_SlsDis FROM Itm_Mst");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.figure);
        for (const qint32 code : {0, 1}) {  // a new item, and the stored one rewritten
            home->prompt().messages.clear();
            const QStringList before = test::queryRows(rows);
            ItemMaster i = item(code, code ? QStringLiteral("SOAP") : QStringLiteral("OIL"), QString(), "40", "5");
            if (code)
                ASSERT_TRUE(GetItm(Cn(), code, i));
            i.*c.percent = *Decimal::parse(QString::fromLatin1(c.figure));
            EXPECT_EQ(i.SaveItm(), c.refusal.isEmpty());
            EXPECT_EQ(home->prompt().texts(), c.refusal.isEmpty() ? QStringList() : QStringList{c.refusal});
            if (!c.refusal.isEmpty())
                EXPECT_EQ(test::queryRows(rows), before);
        }
    }
}

TEST_F(ItemSaveTest, ItemsFiledUnderTheirCategoryAndLoadedBack)
{
    CatMst cat;
    cat.CtName = QStringLiteral("GROCERY");
    cat.SaveCategory(true);
    ItemMaster i = item(0, "DAL", "", "80", "5");
    i.ItmCatCode = 1;
    i.ItmUnit = QStringLiteral("KG");
    i.ItmEoq = 12;
    i.ItmOpStk = Decimal(7);
    i.ItmAc = QStringLiteral("PURCHASE");
    i.ItmUpDt = 1;
    ASSERT_TRUE(i.SaveItm());
    EXPECT_EQ(i.savedCode(), 1);

    ItemMaster back;
    ASSERT_TRUE(GetItm(Cn(), 1, back));
    EXPECT_EQ(QStringList({back.ItmName, back.ItmUsCd, back.ItmUnit, back.ItmAc}),
              (QStringList{"DAL", "1", "KG", "PURCHASE"}));
    EXPECT_EQ(back.ItmCatCode, 1);  // GROCERY took code 1: no "ALL ITEMS" then
    EXPECT_EQ(back.ItmEoq, 12);
    EXPECT_EQ(back.ItmOpStk, Decimal(7));
    EXPECT_EQ(back.ItmTax, Decimal(5));
    EXPECT_FALSE(GetItm(Cn(), 2, back));

    // The purchase totals in whole rupees, halves away from zero.
    Cn().exec(QStringLiteral("UPDATE Itm_Mst SET Itm_PrhTotal = ?"), {QVariant::fromValue(*Decimal::parse(u"84.5"))});
    RoundPurchaseTotals(Cn());
    EXPECT_EQ(Decimal::fromDb(Cn().scalar(QStringLiteral("SELECT Itm_PrhTotal FROM Itm_Mst"))), Decimal(85));
}

}  // namespace
