/*
 * Loads and saves one plan type row of KitPlan_Type under its code. The save trims the name,
 * refuses an empty one, checks the name inside a write transaction, draws a code for a new row and
 * writes the name and purchase number.
 */
#include "KitPlan.h"
#include "NameAtSave.h"

#include "DataAccess.h"
#include "Database.h"
#include "RowWriter.h"

namespace kovra {

void KitPlan::GetKitPlan_Type()
{
    RecordSet r;
    // With no row for KpCode the members stay as they were.
    if (!r.open(Cn(), QStringLiteral("SELECT Kp_Code, Kp_Name, Kp_PrhNo FROM KitPlan_Type WHERE Kp_Code = ?"), {KpCode}))
        return;
    KpCode = r.number(QStringLiteral("Kp_Code"));
    KpName = r.text(QStringLiteral("Kp_Name"));
    KpPrhNo = r.number(QStringLiteral("Kp_PrhNo"));
}

NameSave KitPlan::SaveKitPlan_Type(bool addNew)
{
    // The member itself is trimmed, so the caller sees the name as stored.
    KpName = KpName.trimmed();
    if (KpName.trimmed().isEmpty())
        throw DbError(QStringLiteral("Enter the name of the Plan"));
    Connection& c = Cn();
    WriteTransaction tx(c);
    // A non-empty refusal text becomes a DbError; an edited row passes its own code so it is not
    // refused over its own name.
    if (const QString refusal = NameFormRefusal(c, QStringLiteral("KitPlan_Type"), QStringLiteral("Kp_Name"), QStringLiteral("Kp_Code"),
                                                KpName, addNew ? QVariant() : QVariant(KpCode));
        !refusal.isEmpty())
        throw DbError(refusal);
    // A name held by another plan type returns Taken before anything is written.
    if (NameTakenAtSave(tx, QStringLiteral("KitPlan_Type"), QStringLiteral("Kp_Name"), QStringLiteral("Kp_Code"), KpName,
                        addNew ? QVariant() : QVariant(KpCode)))
        return NameSave::Taken;
    // A new plan type gets its code from the table's highest code inside the transaction, left in
    // KpCode.
    if (addNew)
        KpCode = GetNextNo(c, QStringLiteral("SELECT MAX(Kp_Code) FROM KitPlan_Type"));
    // Only the name and purchase number are written; the code is the row key.
    network::writeRow(c, QStringLiteral("KitPlan_Type"), QStringLiteral("Kp_Code"), KpCode,
                      QStringLiteral("Kp_Name, Kp_PrhNo"), {KpName, KpPrhNo}, addNew);
    tx.commit();
    return NameSave::Saved;
}

bool KitPlan::NameTaken(const QString& name, qint64 exceptCode)
{
    // Trimmed and compared without regard to letter case; exceptCode keeps a row from matching
    // itself.
    return Cn()
        .scalar(QStringLiteral("SELECT 1 FROM KitPlan_Type WHERE ") + Cn().dialect().equalsNoCase(QStringLiteral("Kp_Name"))
                    + QStringLiteral(" AND Kp_Code <> ?"),
                {name.trimmed(), exceptCode})
        .isValid();
}

}  // namespace kovra
