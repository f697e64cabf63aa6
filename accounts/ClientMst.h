#pragma once
// The party row of a debtor or creditor ledger (heads 132 and 263) in
// "Client_Mst", keyed by the ledger's account code.

#include <QString>

namespace kovra {

class ClientMst {
public:
    QString ClAcCode, ClAdd1, ClAdd2, ClBank, ClCity, ClCstno, ClDistrict, ClEMail, ClIFSC, ClMobile, ClName,
        ClPhone, ClPinNo, ClState, ClTinno, ClType;

    // Loads the row of ClAcCode (trimmed) into the properties; Null reads as
    // "". When there is no row the properties keep their values.
    void GetClient_Mst();
    // addNew adds a row under ClAcCode; otherwise rewrites the row of
    // ClAcCode, or says "Client Details Not Found" and writes nothing.
    // Every column is written from the properties; "Saved Succesfully" follows.
    // With announce false neither message is shown, so that a caller inside
    // its own transaction can tell the user once it has committed. True when
    // a row was written.
    bool SaveClient_Mst(bool addNew, bool announce = true);
};

}  // namespace kovra
