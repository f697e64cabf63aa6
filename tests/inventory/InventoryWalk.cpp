// The inventory windows as the clerk's walk knows them (tests/support/ClerkWalk.h).

#include "FigureCap.h"
#include "WalkDescription.h"

namespace kovra::test {
namespace {

WalkDescription tripSheet()
{
    WalkDescription d;
    d.window = QStringLiteral("FrmVehTrip");
    d.table = QStringLiteral("Vehicle_Trn");
    d.key = {QStringLiteral("TxtNo")};
    d.keySql = QStringLiteral("Vt_No");
    d.id = QStringLiteral("Vt_RefNo");
    d.fields = {{QStringLiteral("MedDate"), QStringLiteral("Vt_Date"), Shown::Date},
                {QStringLiteral("TxtKmStart"), QStringLiteral("Vt_KmStart"), Shown::Whole},
                {QStringLiteral("TxtKmEnd"), QStringLiteral("Vt_KmEnd"), Shown::Whole}};
    d.writes = {{QStringLiteral("Vehicle_Trn"), QStringLiteral("Vt_RefNo")}};
    d.rules = {{QStringLiteral("run = end - start (0 when the end is not past the start), cost = run x rate"),
                QStringLiteral("SELECT Vt_No, Vt_KmStart, Vt_KmEnd, Vt_KmRun, Vt_RunCost FROM Vehicle_Trn WHERE "
                               "Vt_KmRun <> CASE WHEN Vt_KmEnd > Vt_KmStart THEN Vt_KmEnd - Vt_KmStart ELSE 0 END "
                               "OR Vt_RunCost <> Vt_KmRun * Vt_RateKm")}};
    d.figures = {{QStringLiteral("Vehicle_Trn"), QStringLiteral("Vt_Income"), AmountPlaces},
                 {QStringLiteral("Vehicle_Trn"), QStringLiteral("Vt_MtlExp"), AmountPlaces},
                 {QStringLiteral("Vehicle_Trn"), QStringLiteral("Vt_DslExp"), AmountPlaces}};
    d.seedSql = {QStringLiteral("INSERT INTO Vehicle_Mst (Vm_Code, Vm_Name, Vm_RegNo, Vm_RateKm) VALUES "
                                "(1, 'TATA ACE', 'KA01AB1234', 85000)"),
                 QStringLiteral("INSERT INTO Vehicle_Trn (Vt_RefNo, Vt_No, Vt_Date, Vt_RegNo, Vt_From, Vt_To, Vt_TripNarr, "
                                "Vt_KmStart, Vt_KmEnd, Vt_KmRun, Vt_RateKm, Vt_RunCost, Vt_Income, Vt_MtlExp, Vt_DslExp, "
                                "Vt_WksExp, Vt_PrtExp) VALUES (1, 'T1', '2026-06-15', 'KA01AB1234', 'MYSORE', 'BANGALORE', "
                                "'', 12500, 12620, 120, 85000, 10200000, 10200000, 0, 0, 0, 0)")};
    return d;
}

const bool registered = registerWalks(QStringLiteral("inventory"), {
    tripSheet(),
    writes("FrmItemMaster", {"Itm_Mst", "Itm_Unit", "Cat_Mst"}),
    writes("FrmCategories", {"Cat_Mst"}),
    writes("FrmSupplier", {"Supplier_Mst", "Ac_Mst", "Ac_Sub", "Contacts"}),
    writes("FrmClientNew", {"Client_Mst", "Ac_Mst", "Ac_Sub", "Contacts"}),
    writes("FrmSite", {"Site_Mst"}),
    writes("FrmVehicle", {"Vehicle_Mst"}),
    writes("FrmIssue", {"Iss_Trn", "Iss_Sub"}),
    writes("FrmReturn", {"Rec_Trn", "Rec_Sub"}),
    showsOnly("FrmTripReg", "the trip register"),
    showsOnly("FrmSalesReport", "the sales register"),
    showsOnly("FrmSalesReportItemWise", "the sales by item"),
    showsOnly("FrmSaleGP", "the gross profit on sales"),
    showsOnly("FrmPurchaseReport", "the purchase register"),
    showsOnly("FrmPurchaseReportItenWise", "the purchases by item"),
    showsOnly("FrmDamageReportItemWise", "the damages by item"),
    showsOnly("FrmClientAccStatement", "a client's statement"),
    showsOnly("FrmSalesAndPurchaseComparison", "sales against purchases"),
    showsOnly("FrmSalesAndPurchaseSummary", "the sales and purchase summary"),
    showsOnly("FrmStockRegister", "the stock register"),
});

}  // namespace
}  // namespace kovra::test
