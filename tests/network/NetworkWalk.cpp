// The member windows as the clerk's walk knows them (tests/support/ClerkWalk.h).

#include "WalkDescription.h"

namespace kovra::test {
namespace {

WalkDescription member()
{
    WalkDescription d;
    d.window = QStringLiteral("FrmMbr");
    d.table = QStringLiteral("Mbr_Mst");
    d.key = {QStringLiteral("TxtRegNo")};
    d.keySql = QStringLiteral("Mb_RegNo");
    d.id = QStringLiteral("Mb_Code");
    d.fields = {{QStringLiteral("TxtName"), QStringLiteral("Mb_Name")},
                {QStringLiteral("MedDOB"), QStringLiteral("Mb_DOB"), Shown::Date},
                {QStringLiteral("MedDOJ"), QStringLiteral("Mb_DOJ"), Shown::Date}};
    d.writes = {{QStringLiteral("Mbr_Mst"), QStringLiteral("Mb_Code")},
                {QStringLiteral("Mbr_Add"), QStringLiteral("Ma_MbrCode")},
                {QStringLiteral("Mbr_Spn"), QString()}};
    d.rules = {{QStringLiteral("age = the year of joining - the year of birth"),
                QStringLiteral("SELECT Mb_RegNo, Mb_DOB, Mb_DOJ, Mb_Age FROM Mbr_Mst WHERE Mb_DOB IS NOT NULL AND "
                               "Mb_DOJ IS NOT NULL AND Mb_Age <> year_of(Mb_DOJ) - year_of(Mb_DOB)")}};
    return d;
}

const bool registered = registerWalks(QStringLiteral("network"), {
    member(),
    writes("FrmKitMst", {"Kit_Mst", "Kit_Rate"}),
    writes("FrmKitPlan", {"KitPlan_Type"}),
});

}  // namespace
}  // namespace kovra::test
