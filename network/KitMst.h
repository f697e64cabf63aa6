#pragma once
// One plan (kit, package: "Kit_Mst") with its six-level commission split,
// and its item lines ("Kit_Rate"). A plan's lines are replaced as a whole
// on every save, in the same transaction as the plan row.

#include "Decimal.h"
#include "NameAtSave.h"

#include <QString>
#include <array>
#include <vector>

namespace kovra {

// One item line of a plan.
struct KitLine {
    qint64 KrSlNo = 0;
    qint64 KrItCd = 0;
    QString KrItName;
    Decimal KrRate, KrQty, KrGross, KrTaxRt, KrTaxAmt, KrNetTotal;
};

class KitMst {
public:
    // The line members: one line under the plan KrCode.
    qint64 KrCode = 0;
    KitLine Kr;
    // Inserts the line (lines are never rewritten in place).
    void SaveKit_Rate();

    qint64 KmCode = 0;
    qint64 KmKpCode = 0;
    QString KmName;
    Decimal KmPrice, KmDlrPrice, KmPrdCompany, KmDstCompany, KmTotDivAmt;
    qint64 KmLevels = 0;
    std::array<Decimal, 6> KmLAmt{};   // levels 1 to 6
    std::array<Decimal, 6> KmLRate{};  // the same as a percentage of KmTotDivAmt
    Decimal KmTotDivBalAmt;            // set by the save: the total less the six amounts
    Decimal KmTotCompany;              // set by the save: the production share plus that balance

    // Loads the plan of KmCode; without one nothing changes.
    void GetKit_Mst();
    // Writes the plan (a new one under the next code, left in KmCode; the
    // name trimmed and in capitals), after setting the balance and the
    // company total); refused (Taken, nothing written) when another plan
    // holds its name, asked inside the save. Throws DbError.
    NameSave SaveKit_Mst(bool addNew);

    // The plan's lines in line-number order.
    static std::vector<KitLine> GetItems(qint64 planCode);
    // Writes the plan and replaces its lines by `lines`, in one transaction:
    // on any error, or its name taken, the plan and its old lines stay as
    // they were.
    NameSave SaveWithLines(bool addNew, const std::vector<KitLine>& lines);

    // Another plan than `exceptCode` (0: any) has this name (letter case aside).
    static bool NameTaken(const QString& name, qint64 exceptCode);
};

}  // namespace kovra
