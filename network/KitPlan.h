#pragma once
// One plan type ("KitPlan_Type"). The plans of type 1 are the packages a
// member registers with; Kp_PrhNo is the purchase number (1 registration,
// 2 and above repurchases).

#include "NameAtSave.h"

#include <QString>

namespace kovra {

class KitPlan {
public:
    qint64 KpCode = 0;
    QString KpName;
    qint64 KpPrhNo = 0;

    // Loads the plan type of KpCode; without one nothing changes.
    void GetKitPlan_Type();
    // Writes the plan type (a new one under the next code, left in KpCode)
    // in a transaction of its own or the caller's; refused (Taken, nothing
    // written) when another plan type holds its name, asked inside the save.
    // Throws DbError.
    NameSave SaveKitPlan_Type(bool addNew);

    // Another plan type than `exceptCode` (0: any) has this name.
    static bool NameTaken(const QString& name, qint64 exceptCode);
};

}  // namespace kovra
