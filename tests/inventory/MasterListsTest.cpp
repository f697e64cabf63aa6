// The printed lists of the master screens against their golden files.

#include "CatMst.h"
#include "ClientList.h"
#include "InventoryFixture.h"
#include "ItemMaster.h"
#include "LoginState.h"
#include "Site.h"
#include "Supplier.h"
#include "TextReport.h"

using namespace kovra;

namespace {

using MasterListsTest = test::LetterheadTest;

TEST_F(MasterListsTest, ListsMatchTheirGoldenFiles)
{
    // Three items that differ in name length, in the size of the rate, and in stock that is
    // positive, fractional or below zero; each rate and stock is dereferenced straight from
    // Decimal::parse, so every string here must parse.
    struct Item { const char* name; const char* rate; const char* stock; } items[] = {
        {"SUGAR", "42.5", "120"}, {"BASMATI RICE 5 KG BAG", "1234567.89", "3.25"}, {"SALT", "0", "-4"}};
    for (const Item& it : items) {
        ItemMaster i;
        i.ItmName = QString::fromLatin1(it.name);
        i.ItmPrhRate = *Decimal::parse(QString::fromLatin1(it.rate));
        i.ItmCuStk = *Decimal::parse(QString::fromLatin1(it.stock));
        // The test stops if an item fails to save, since the item list would otherwise be compared
        // without its rows.
        ASSERT_TRUE(i.SaveItm());
    }
    for (const char* name : {"PULSES", "OILS"}) {
        CatMst c;
        c.CtName = QString::fromLatin1(name);
        c.SaveCategory(true);
    }
    for (const char* name : {"WAREHOUSE", "COUNTER"}) {
        Site s;
        s.StSiteNm = QString::fromLatin1(name);
        s.SaveSite(true);
    }
    Supplier s;
    s.SupName = QStringLiteral("A VERY LONG SUPPLIER NAME THAT IS CUT");
    s.SupAdd1 = QStringLiteral("MAIN ROAD");
    s.SupAdd2 = QStringLiteral("KOCHI");
    s.SupTinNo = QStringLiteral("32071234567");
    SaveSupplierWithCopy(s);
    // Clients are written as bare rows; the second has no bank or IFSC, so the client list's
    // golden file holds how empty columns print.
    Cn().exec(QStringLiteral("INSERT INTO Client_Mst (Cl_AcCode, Cl_Name, Cl_Bank, Cl_IFSC) VALUES "
                             "('13200001', 'RAVI STORES', 'CANARA BANK', 'CNRB0001234'), "
                             "('13200002', 'ANU TRADERS', NULL, NULL)"));

    // Every writer fills RptFile, and each is compared with its golden file straight after it
    // runs, before the next writer can replace the file.
    struct Case { std::function<void()> write; const char* golden; } cases[] = {
        {[] { WriteItemList(Cn()); }, "item_list.prn"},
        {[] { WriteCategoryList(Cn()); }, "category_list.prn"},
        {[] { WriteSiteList(Cn()); }, "site_list.prn"},
        {[] { WriteSupplierList(Cn()); }, "supplier_list.prn"},
        {[] { WriteClientList(Cn()); }, "client_list.prn"},
    };
    for (const Case& c : cases) {
        // Names the golden file in any failure raised while this case runs.
        SCOPED_TRACE(c.golden);
        c.write();
        test::expectReportGolden(RptFile, c.golden);
    }
}

}  // namespace
