// The bill windows as the clerk's walk knows them (tests/support/ClerkWalk.h).

#include "FigureCap.h"
#include "WalkDescription.h"

namespace kovra::test {
namespace {

WalkDescription bill(const char* window, const char* head, const char* lines)
{
    WalkDescription d = writes(window, {head, lines, "Trn_Mst", "Trn_Sub", "Bill_Date", "Itm_Mst"});
    return d;
}

const bool registered = registerWalks(QStringLiteral("billing"), {
    [] {
        WalkDescription d = bill("FrmSales", "Sls_Trn", "Sls_Sub");
        d.figures = {{QStringLiteral("Sls_Trn"), QStringLiteral("St_Disc"), AmountPlaces}};
        return d;
    }(),
    bill("FrmPurchase", "Prh_Trn", "Prh_Sub"),
    bill("FrmDamage", "Dmg_Trn", "Dmg_Sub"),
    writes("frmBillPreviewSalesBill", {"Sls_Trn", "Sls_Sub", "Trn_Mst", "Trn_Sub"}),
    writes("frmBillPreviewPurchaseBill", {"Prh_Trn", "Prh_Sub", "Trn_Mst", "Trn_Sub"}),
});

}  // namespace
}  // namespace kovra::test
