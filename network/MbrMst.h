#pragma once
// One member ("Mbr_Mst"), its address ("Mbr_Add") and its upline row
// ("Mbr_Spn"): levels 1 to 6 up the sponsor chain, level 1 the sponsor.
// Load: set MbCode, GetMbr_Mst; set MaMbrCode, GetMbr_Add.
// Save: fill the properties, SaveMbr_Mst(addNew), then SaveMbr_Add(addNew)
// on the same instance, both inside the caller's WriteTransaction
// (see MemberRegister.h for the whole registration).

#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace kovra {

class Connection;

using Upline = std::array<qint64, 6>;

// The upline of a member whose sponsor is `sponsorCode`, from the sponsor's
// own row: the sponsor, then the sponsor's levels 1 to 5 (its level 6 falls
// off). A sponsor without a row, or no sponsor, gives six zeros.
Upline uplineFrom(qint64 sponsorCode, const std::optional<Upline>& sponsorRow);

class MbrMst {
public:
    qint64 MbSponserID = 0;
    qint64 MbBankBranch = 0;
    // The branch as the window showed it when picked: a refusal of one
    // deleted meanwhile names it so.
    QString MbBankBranchName;
    qint64 MbKmCode = 0;

    qint64 MspCode = 0;
    qint64 MspMbrCode = 0;
    Upline MspSpLevel{};  // levels 1 to 6

    QString MbActive;
    qint64 MbAge = 0;
    QString MbBankAcc;
    qint64 MbCode = 0;
    QDate MbDOB, MbDOJ;
    QString MbIdNo;
    qint64 MbIdType = 0;
    QString MbMobile, MbName, MbPAN, MbRegNo, MbSex;

    qint64 MaMbrCode = 0;
    QString MaPhoneNos;
    QString MaPmHname, MaPmPlace, MaPmLocation, MaPmPost, MaPmDistrict;
    qint64 MaPmPin = 0;
    QString MaPrHname, MaPrPlace, MaPrLocation, MaPrPost, MaPrDistrict;
    qint64 MaPrPin = 0;

    // Loads the member of MbCode; without such a member nothing changes.
    void GetMbr_Mst();
    // Loads the address of MaMbrCode; without one nothing changes.
    void GetMbr_Add();
    // Levels 2 to 6 from the row of member MspMbrCode (its levels 1 to 5):
    // the upline one step below that member. Level 1 is left as it was.
    void GetMbr_Spn();

    // Writes the member (a new one under the next code, left in MbCode) and
    // rebuilds its upline row. Throws DbError; the caller's transaction rolls back.
    void SaveMbr_Mst(bool addNew);
    // Writes the address; a new one takes the member's code (MbCode).
    void SaveMbr_Add(bool addNew);
    // Writes the upline row (a new one under the next code, left in MspCode).
    void SaveMbr_Spn(bool addNew);

private:
    void writeUpline(Connection& c, bool addNew);
};

}  // namespace kovra
