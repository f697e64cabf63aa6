#pragma once
// One bank ("Bank_Mst") and, optionally, one of its branches ("Bank_Branch")
// with its IFSC. The member register reads a member's branch through it:
// set BbCode, GetBank_Branch, then read BmName, BbDispName and BbIFSC.

#include <QString>

namespace kovra {

class BankMst {
public:
    // The bank.
    qint64 BmCode = 0;
    QString BmName;  // for a branch, its bank as the window showed it
    QString BmUsCd;  // the bank's short code

    // The branch.
    QString BbAddress;
    qint64 BbBmCode = 0;
    qint64 BbCode = 0;
    QString BbDispName;  // short code " ( " branch name " Branch )"
    QString BbIFSC;
    QString BbName;

    // Loads the bank of BmCode; without such a bank the properties stay as they were.
    void GetBank_Mst();
    // addNew: a new bank under the next code (left in BmCode); otherwise
    // rewrites the bank of BmCode. "Saved Succesfully" once committed; false
    // (after saying so) when the name or code is left empty ("Enter ", as
    // the bank window says), when the bank to rewrite is gone, or when another
    // bank has the code or the name ("The Bank Code Already Exist", "The
    // Bank Name Already Exist"; asked inside the save's transaction, so two
    // workstations never store one twice).
    bool SaveBank_Mst(bool& addNew);
    // Loads the branch of BbCode and then its bank; without such a branch
    // the properties stay as they were.
    void GetBank_Branch();
    // As SaveBank_Mst, for the branch of BbCode; its unique values are the
    // display name and the IFSC. Refused as the branch window refuses it: no
    // branch name, no bank of BbBmCode (deleted meanwhile included), an IFSC
    // not of 11 characters, no display name.
    bool SaveBank_Branch(bool& addNew);

    // Deletes the bank of BmCode when no branch belongs to it, else says why
    // not. True when deleted.
    bool DeleteBank_Mst();
    // Deletes the branch of BbCode when no member carries it, else says why
    // not. True when deleted.
    bool DeleteBank_Branch();

    // The display name of a branch: "XYZ ( MAIN Branch )".
    static QString displayName(const QString& bankShortCode, const QString& branchName);
};

}  // namespace kovra
