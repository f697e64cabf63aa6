#include "MemberRegister.h"
#include "NameAtSave.h"

#include "Database.h"

#include <QSet>

namespace kovra {

qint64 SponsorCodeFor(const QString& sponsorRegNo, const QDate& today)
{
    Connection& c = Cn();
    WriteTransaction tx(c);
    // Members are written one at a time, so the lookup and the placeholder
    // cannot race another workstation's placeholder for the same number.
    tx.lock(QStringLiteral("Mbr_Mst"));
    const QString number = sponsorRegNo.trimmed();
    const QVariant found = c.scalar(QStringLiteral("SELECT Mb_Code FROM Mbr_Mst WHERE Mb_RegNo = ?"), {number});
    if (found.isValid()) {
        tx.commit();
        return found.toLongLong();
    }
    MbrMst placeholder;
    placeholder.MbName = number;
    placeholder.MbRegNo = number;
    placeholder.MbDOB = today;
    placeholder.MbDOJ = today;
    placeholder.MbActive = QStringLiteral("P");
    placeholder.SaveMbr_Mst(true);
    placeholder.SaveMbr_Add(true);
    c.exec(QStringLiteral("UPDATE Mbr_Mst SET Mb_Active = 'P' WHERE Mb_RegNo = Mb_Name"));
    c.exec(QStringLiteral("UPDATE Mbr_Mst SET Mb_Active = 'A' WHERE Mb_Active = ''"));
    tx.commit();
    return placeholder.MbCode;
}

QString SponsorRenumberedText(const QString& sponsorRegNo)
{
    return QStringLiteral("The sponsor %1 was renumbered on another workstation: nothing was saved.")
        .arg(sponsorRegNo.trimmed());
}

MemberSave SaveMember(MbrMst& member, bool addNew, const QString& sponsorRegNo, const QDate& today,
                      qint64 pickedSponsor)
{
    Connection& c = Cn();
    WriteTransaction tx(c);
    tx.lock(QStringLiteral("Mbr_Mst"));
    member.MbRegNo = member.MbRegNo.trimmed();
    if (member.MbRegNo.isEmpty())
        throw DbError(QStringLiteral("Enter The Register Number in Correct Format"));
    if (const QString refusal = NameFormRefusal(c, QStringLiteral("Mbr_Mst"), QStringLiteral("Mb_RegNo"),
                                                QStringLiteral("Mb_Code"), member.MbRegNo,
                                                addNew ? QVariant() : QVariant(member.MbCode));
        !refusal.isEmpty())
        throw DbError(refusal);
    // Before the sponsor, whose placeholder could otherwise take the number.
    if (RegNoTaken(member.MbRegNo, addNew ? 0 : member.MbCode))
        return MemberSave::NumberTaken;
    // A member numbered like its sponsor is its own sponsor: a number not on
    // file would first become the sponsor's placeholder and then clash with
    // the member's own row.
    if (sponsorRegNo.trimmed() == member.MbRegNo.trimmed())
        return MemberSave::SponsorBelow;
    // The window asks it of the numbers it shows; asked here too, so no
    // caller stores a member its own sponsor's number is not below.
    if (CompareRegNos(sponsorRegNo, member.MbRegNo) >= 0)
        return MemberSave::NotAboveSponsor;
    // Under the lock, so the sponsor cannot be renumbered between the
    // answer and the commit.
    if (pickedSponsor != 0
        && c.scalar(QStringLiteral("SELECT Mb_Code FROM Mbr_Mst WHERE Mb_RegNo = ?"), {sponsorRegNo.trimmed()})
                   .toLongLong()
               != pickedSponsor)
        throw DbError(SponsorRenumberedText(sponsorRegNo));
    member.MbSponserID = SponsorCodeFor(sponsorRegNo, today);
    // Checked under the lock, so no other save can close the loop meanwhile.
    if (!addNew && SponsorClosesLoop(member.MbCode, member.MbSponserID))
        return MemberSave::SponsorBelow;
    // Under the same lock: a member registered meanwhile under this one on
    // another workstation is among those compared.
    if (!addNew && RenumberedAboveItsMembers(member.MbCode, member.MbRegNo))
        return MemberSave::AboveItsMembers;
    member.SaveMbr_Mst(addNew);
    member.SaveMbr_Add(addNew);
    tx.commit();
    return MemberSave::Saved;
}

bool SponsorClosesLoop(qint64 memberCode, qint64 sponsorCode)
{
    QSet<qint64> seen;
    for (qint64 up = sponsorCode; up != 0 && !seen.contains(up);) {
        if (up == memberCode)
            return true;
        seen.insert(up);
        up = Cn().scalar(QStringLiteral("SELECT Mb_SponserID FROM Mbr_Mst WHERE Mb_Code = ?"), {up}).toLongLong();
    }
    return false;
}

bool RenumberedAboveItsMembers(qint64 memberCode, const QString& regNo)
{
    Connection& c = Cn();
    const QString number = regNo.trimmed();
    if (c.scalar(QStringLiteral("SELECT Mb_RegNo FROM Mbr_Mst WHERE Mb_Code = ?"), {memberCode}).toString().trimmed()
        == number)
        return false;
    QSqlQuery q = c.exec(QStringLiteral("SELECT Mb_RegNo FROM Mbr_Mst WHERE Mb_SponserID = ? AND Mb_Code <> ?"),
                         {memberCode, memberCode});
    while (q.next())
        if (CompareRegNos(number, q.value(0).toString()) >= 0)
            return true;
    return false;
}

namespace {

// The leading digits of a registration number without its leading zeros.
QStringView leadingDigits(const QString& text)
{
    const QStringView t = QStringView(text).trimmed();
    qsizetype end = 0;
    while (end < t.size() && t[end] >= u'0' && t[end] <= u'9')
        ++end;
    qsizetype start = 0;
    while (start < end && t[start] == u'0')
        ++start;
    return t.mid(start, end - start);
}

}  // namespace

int CompareRegNos(const QString& a, const QString& b)
{
    const QStringView x = leadingDigits(a), y = leadingDigits(b);
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    return x.compare(y);
}

bool RegNoTaken(const QString& regNo, qint64 exceptCode)
{
    return Cn()
        .scalar(QStringLiteral("SELECT 1 FROM Mbr_Mst WHERE Mb_RegNo = ? AND Mb_Code <> ?"),
                {regNo.trimmed(), exceptCode})
        .isValid();
}

}  // namespace kovra
