/*
 * Loads and saves a party's "Client_Mst" row by account code. A change of name also renames the
 * party's ledger in "Ac_Mst", in the same transaction. The column list and the property lists
 * share one order, which keeps the load and both save statements aligned. Messages are shown only
 * after the transaction block has ended.
 */
#include "ClientMst.h"

#include "Acc.h"

#include "DataAccess.h"
#include "NameAtSave.h"
#include "Database.h"
#include "Seams.h"

namespace kovra {

namespace {
// The columns after the key, in the order of the properties below.
const char* const kColumns[] = {"Cl_Add1",   "Cl_Add2",  "Cl_Bank", "Cl_City",  "Cl_Cstno",
                                "Cl_District", "Cl_EMail", "Cl_IFSC", "Cl_Mobile", "Cl_Name",
                                "Cl_Phone",  "Cl_PinNo", "Cl_State", "Cl_Tinno", "Cl_Type"};
}  // namespace

void ClientMst::GetClient_Mst()
{
    RecordSet r;
    if (!r.open(Cn(), QStringLiteral("SELECT * FROM Client_Mst WHERE Cl_AcCode = ?"), {ClAcCode.trimmed()}))
        return;
    QString* props[] = {&ClAdd1, &ClAdd2, &ClBank, &ClCity, &ClCstno, &ClDistrict, &ClEMail, &ClIFSC,
                        &ClMobile, &ClName, &ClPhone, &ClPinNo, &ClState, &ClTinno, &ClType};
    ClAcCode = r.value(QStringLiteral("Cl_AcCode")).toString();
    // Fifteen is the count of kColumns and of props; the lists must change together.
    for (int i = 0; i < 15; ++i)
        *props[i] = r.value(QLatin1String(kColumns[i])).toString();
}

bool ClientMst::SaveClient_Mst(bool addNew, bool announce)
{
    const QVariantList values{ClAdd1, ClAdd2, ClBank, ClCity, ClCstno, ClDistrict, ClEMail, ClIFSC,
                              ClMobile, ClName, ClPhone, ClPinNo, ClState, ClTinno, ClType};
    QStringList columns;
    for (const char* c : kColumns)
        columns << QString::fromLatin1(c);
    // One transaction, so a screen holding the client it opened
    // (HoldOnNextWrite) checks it in the same transaction as the write.
    qint64 n = 1;
    bool nameTaken = false;
    QString formRefusal;
    {
        WriteTransaction tx(Cn());
        // A client renamed renames its ledger with it, in the same save: one
        // name a ledger, so a name another ledger holds refuses the save.
        const QString ledgerName = ClName.trimmed().toUpper();
        // A new client has no stored ledger name to compare, so its save never renames a ledger.
        const QVariant stored =
            addNew ? QVariant() : Cn().scalar(QStringLiteral("SELECT Ac_Name FROM Ac_Mst WHERE Ac_Code = ?"), {ClAcCode});
        // Only a real rename is checked: a stored "ACME" and a typed "acme " compare equal after
        // trimming and ignoring case, so nothing is renamed.
        if (stored.isValid() && stored.toString().trimmed().compare(ledgerName, Qt::CaseInsensitive) != 0) {
            formRefusal = NameFormRefusal(ledgerName);
            // The name's form is tested first; only a well-formed name is looked up among the
            // other ledgers, this one excluded.
            nameTaken = formRefusal.isEmpty() && NameTakenAtSave(tx, QStringLiteral("Ac_Mst"), QStringLiteral("Ac_Name"),
                                        QStringLiteral("Ac_Code"), ledgerName, ClAcCode);
            if (!nameTaken && formRefusal.isEmpty())
                Cn().exec(QStringLiteral("UPDATE Ac_Mst SET Ac_Name = ? WHERE Ac_Code = ?"), {ledgerName, ClAcCode});
        }
        if (!nameTaken && formRefusal.isEmpty()) {
            if (addNew) {
                // One placeholder for the key plus ", ?" once per column: sixteen in all.
                Cn().exec(QStringLiteral("INSERT INTO Client_Mst (Cl_AcCode, %1) VALUES (?%2)")
                              .arg(columns.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(columns.size())),
                          QVariantList{ClAcCode} + values);
            } else {
                // Joining with " = ?, " leaves the last column bare, and the " = ?" after %1
                // completes it; the key comes last for the WHERE.
                n = Cn().affected(QStringLiteral("UPDATE Client_Mst SET %1 = ? WHERE Cl_AcCode = ?")
                                      .arg(columns.join(QStringLiteral(" = ?, "))),
                                  values + QVariantList{ClAcCode});
            }
            // Reached only when the save is not refused; a refusal leaves the block without
            // committing.
            tx.commit();
        }
    }
    if (!formRefusal.isEmpty()) {
        if (announce)
            seams::prompt().message(formRefusal);
        return false;
    }
    if (nameTaken) {
        if (announce)
            seams::prompt().message(Acc::LedgerNameTakenText);
        return false;
    }
    // n starts at 1, so an insert counts as written; only an update matching no row gets here.
    if (n == 0) {
        if (announce)
            seams::prompt().message(QStringLiteral("Client Details Not Found"));
        return false;
    }
    if (announce)
        seams::prompt().message(QStringLiteral("Saved Succesfully"));
    return true;
}

}  // namespace kovra
