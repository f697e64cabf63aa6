/*
 * Reads and writes a member's three rows: the member row in Mbr_Mst, the address row in Mbr_Add
 * and the six-level upline row in Mbr_Spn. SaveMbr_Mst writes the member and then rebuilds the
 * member's upline from the sponsor's own upline row in the same transaction. For a new member,
 * SaveMbr_Add takes its code from MbCode, so SaveMbr_Mst must run first. The members carry the
 * state between the calls.
 */
#include "MbrMst.h"

#include "HeldReferences.h"

#include "DataAccess.h"
#include "Database.h"
#include "RowWriter.h"

namespace kovra {

using network::writeRow;

namespace {

// The member and address column lists set the order of the values each save binds; the load reads
// them by name.
const QString kMemberColumns = QStringLiteral(
    "Mb_Active, Mb_Age, Mb_BankBranch, Mb_BankAcc, Mb_DOB, Mb_DOJ, Mb_IdNo, Mb_IdType, Mb_Mobile, Mb_Name, "
    "Mb_PAN, Mb_RegNo, Mb_Sex, Mb_SponserID, Mb_KmCode");
const QString kAddressColumns = QStringLiteral(
    "Ma_PhoneNos, Ma_PmDistrict, Ma_PmHname, Ma_PmLocation, Ma_PmPin, Ma_PmPlace, Ma_PmPost, Ma_PrDistrict, "
    "Ma_PrHname, Ma_PrLocation, Ma_PrPin, Ma_PrPlace, Ma_PrPost");
// Msp_MbrCode comes first and the six levels follow, which the index arithmetic in uplineRow and
// writeUpline depends on.
const QString kUplineColumns =
    QStringLiteral("Msp_MbrCode, Msp_SpLevel1, Msp_SpLevel2, Msp_SpLevel3, Msp_SpLevel4, Msp_SpLevel5, Msp_SpLevel6");

// A date as bound: an empty date is stored as NULL.
QVariant dateValue(const QDate& d)
{
    // An invalid date becomes a null QDate-typed value rather than a date.
    return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
}

std::optional<Upline> uplineRow(Connection& c, qint64 memberCode)
{
    RecordSet r;
    // No row for the member gives nullopt, which uplineFrom reads as having no upline.
    if (!r.open(c, QStringLiteral("SELECT ") + kUplineColumns + QStringLiteral(" FROM Mbr_Spn WHERE Msp_MbrCode = ?"),
                {memberCode}))
        return std::nullopt;
    Upline levels{};
    for (int i = 0; i < 6; ++i)
        levels[i] = r.value(i + 1).toLongLong();
    return levels;
}

}  // namespace

Upline uplineFrom(qint64 sponsorCode, const std::optional<Upline>& sponsorRow)
{
    Upline levels{};
    // A sponsor without an upline row gives six zeros, even when sponsorCode is not zero.
    if (!sponsorRow)
        return levels;
    // The sponsor becomes level 1 and the sponsor's levels 1 to 5 shift down one place; example:
    // sponsor 7 whose levels are 3, 2, 1, 0, 0, 0 gives 7, 3, 2, 1, 0, 0, and the sponsor's sixth
    // level is dropped.
    levels[0] = sponsorCode;
    for (int i = 1; i < 6; ++i)
        levels[i] = (*sponsorRow)[i - 1];
    return levels;
}

void MbrMst::GetMbr_Mst()
{
    RecordSet r;
    if (!r.open(Cn(), QStringLiteral("SELECT Mb_Code, ") + kMemberColumns + QStringLiteral(" FROM Mbr_Mst WHERE Mb_Code = ?"),
                {MbCode}))
        return;
    MbCode = r.number(QStringLiteral("Mb_Code"));
    MbActive = r.text(QStringLiteral("Mb_Active"));
    MbAge = r.number(QStringLiteral("Mb_Age"));
    MbBankBranch = r.number(QStringLiteral("Mb_BankBranch"));
    MbBankAcc = r.text(QStringLiteral("Mb_BankAcc"));
    MbDOB = r.date(QStringLiteral("Mb_DOB"));
    MbDOJ = r.date(QStringLiteral("Mb_DOJ"));
    MbIdNo = r.text(QStringLiteral("Mb_IdNo"));
    MbIdType = r.number(QStringLiteral("Mb_IdType"));
    MbMobile = r.text(QStringLiteral("Mb_Mobile"));
    MbName = r.text(QStringLiteral("Mb_Name"));
    MbPAN = r.text(QStringLiteral("Mb_PAN"));
    MbRegNo = r.text(QStringLiteral("Mb_RegNo"));
    MbSex = r.text(QStringLiteral("Mb_Sex"));
    MbSponserID = r.number(QStringLiteral("Mb_SponserID"));
    MbKmCode = r.number(QStringLiteral("Mb_KmCode"));
}

void MbrMst::GetMbr_Add()
{
    RecordSet r;
    if (!r.open(Cn(),
                QStringLiteral("SELECT Ma_MbrCode, ") + kAddressColumns
                    + QStringLiteral(" FROM Mbr_Add WHERE Ma_MbrCode = ?"),
                {MaMbrCode}))
        return;
    MaMbrCode = r.number(QStringLiteral("Ma_MbrCode"));
    MaPhoneNos = r.text(QStringLiteral("Ma_PhoneNos"));
    MaPmDistrict = r.text(QStringLiteral("Ma_PmDistrict"));
    MaPmHname = r.text(QStringLiteral("Ma_PmHname"));
    MaPmLocation = r.text(QStringLiteral("Ma_PmLocation"));
    MaPmPin = r.number(QStringLiteral("Ma_PmPin"));
    MaPmPlace = r.text(QStringLiteral("Ma_PmPlace"));
    MaPmPost = r.text(QStringLiteral("Ma_PmPost"));
    MaPrDistrict = r.text(QStringLiteral("Ma_PrDistrict"));
    MaPrHname = r.text(QStringLiteral("Ma_PrHname"));
    MaPrLocation = r.text(QStringLiteral("Ma_PrLocation"));
    MaPrPin = r.number(QStringLiteral("Ma_PrPin"));
    MaPrPlace = r.text(QStringLiteral("Ma_PrPlace"));
    MaPrPost = r.text(QStringLiteral("Ma_PrPost"));
}

void MbrMst::GetMbr_Spn()
{
    // Without an upline row for MspMbrCode the levels stay as they were.
    if (const auto row = uplineRow(Cn(), MspMbrCode))
        for (int i = 1; i < 6; ++i)
            MspSpLevel[i] = (*row)[i - 1];
}

void MbrMst::SaveMbr_Mst(bool addNew)
{
    Connection& c = Cn();
    WriteTransaction tx(c);
    // A new member's code is drawn inside the transaction and left in MbCode for SaveMbr_Add and
    // the upline.
    if (addNew)
        MbCode = GetNextNo(c, QStringLiteral("SELECT MAX(Mb_Code) FROM Mbr_Mst"));
    // The values follow the kMemberColumns order one to one.
    writeRow(c, QStringLiteral("Mbr_Mst"), QStringLiteral("Mb_Code"), MbCode, kMemberColumns,
             {MbActive, MbAge, MbBankBranch, MbBankAcc, dateValue(MbDOB), dateValue(MbDOJ), MbIdNo, MbIdType, MbMobile,
              MbName, MbPAN, MbRegNo, MbSex, MbSponserID, MbKmCode},
             addNew);

    // The upline of this member only, from the sponsor's row as it stands
    // after this member's own row is gone (a member that names itself as
    // its sponsor finds nothing). The new row's code is drawn while the old
    // row still counts, so a member's row code grows with every save.
    const qint64 next = GetNextNo(c, QStringLiteral("SELECT MAX(Msp_Code) FROM Mbr_Spn"));
    c.exec(QStringLiteral("DELETE FROM Mbr_Spn WHERE Msp_MbrCode = ?"), {MbCode});
    // The sponsor's row is read after this member's row is deleted and before the new one is
    // written.
    MspSpLevel = uplineFrom(MbSponserID, uplineRow(c, MbSponserID));
    MspMbrCode = MbCode;
    MspCode = next;
    // Always an insert, since the member's old upline row was just deleted.
    writeUpline(c, true);
    // The bank branch picked is there, held against its Delete until the commit.
    holdReferences(c, {{Referenced::BankBranch, MbBankBranch, MbBankBranchName}});
    tx.commit();
}

void MbrMst::SaveMbr_Add(bool addNew)
{
    Connection& c = Cn();
    WriteTransaction tx(c);
    // An edited address keeps its MaMbrCode; only a new one takes the member's code.
    if (addNew)
        MaMbrCode = MbCode;
    const QVariantList values{MaPhoneNos,   MaPmDistrict, MaPmHname,  MaPmLocation, MaPmPin,   MaPmPlace, MaPmPost,
                              MaPrDistrict, MaPrHname,    MaPrLocation, MaPrPin,    MaPrPlace, MaPrPost};
    // A member kept without an address row gets one when it is next saved.
    const bool insert = addNew
        || !c.scalar(QStringLiteral("SELECT 1 FROM Mbr_Add WHERE Ma_MbrCode = ?"), {MaMbrCode}).isValid();
    writeRow(c, QStringLiteral("Mbr_Add"), QStringLiteral("Ma_MbrCode"), MaMbrCode, kAddressColumns, values, insert);
    tx.commit();
}

void MbrMst::SaveMbr_Spn(bool addNew)
{
    Connection& c = Cn();
    WriteTransaction tx(c);
    // An existing upline row is rewritten under its current MspCode; only a new one draws a code.
    if (addNew)
        MspCode = GetNextNo(c, QStringLiteral("SELECT MAX(Msp_Code) FROM Mbr_Spn"));
    writeUpline(c, addNew);
    tx.commit();
}

void MbrMst::writeUpline(Connection& c, bool addNew)
{
    // The member code first, then the six levels, matching kUplineColumns.
    QVariantList values{MspMbrCode};
    for (qint64 level : MspSpLevel)
        values << level;
    writeRow(c, QStringLiteral("Mbr_Spn"), QStringLiteral("Msp_Code"), MspCode, kUplineColumns, values, addNew);
}

}  // namespace kovra
