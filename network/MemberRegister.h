#pragma once
// Registering a member: the sponsor named by registration number (a number
// not on file becomes a placeholder member), the member, its address and its
// upline, all in one transaction.

#include "MbrMst.h"

#include <QDate>
#include <QString>

namespace kovra {

// The member code of the sponsor whose registration number is `sponsorRegNo`.
// A number not on file becomes a placeholder: a member whose name and number
// are that number, status "P", both dates `today`, no sponsor, an empty
// address; then every member whose name is its number is marked "P" and
// every member with an empty status becomes "A". Joins the caller's
// transaction (or runs in one of its own). Throws DbError.
qint64 SponsorCodeFor(const QString& sponsorRegNo, const QDate& today);

// What a member's save did: saved; or refused with nothing written, since
// the sponsor is the member itself or stands below it (see
// SponsorClosesLoop), since another member holds its registration number,
// since its number was changed to one at or above that of a member it
// sponsors (see RenumberedAboveItsMembers), or since it is not numbered
// above its sponsor (CompareRegNos), which every member's sponsor must be.
enum class MemberSave { Saved, SponsorBelow, NumberTaken, AboveItsMembers, NotAboveSponsor };

// Saves `member` (a new one when addNew) and its address, its sponsor being
// the member whose number is `sponsorRegNo` (see SponsorCodeFor), in one
// transaction: on any error nothing is kept, placeholder included. The
// registration number is asked for under the lock every member's save
// takes, so no other workstation can store it between the answer and the
// commit.
//
// `pickedSponsor`: the member the window picked as the sponsor (from the
// sponsor list, or as the stored member's own) and shows under
// `sponsorRegNo`; 0 for a number the clerk typed. A picked sponsor that no
// longer holds that number at the write (renumbered on another workstation
// since) is refused in words naming the number (SponsorRenumberedText),
// nothing written: the number would otherwise become a placeholder, and
// the member move under it unseen. Only a typed number not on file makes one.
MemberSave SaveMember(MbrMst& member, bool addNew, const QString& sponsorRegNo, const QDate& today,
                      qint64 pickedSponsor = 0);

// The refusal of a save whose picked sponsor, shown as `sponsorRegNo`, was
// renumbered on another workstation.
QString SponsorRenumberedText(const QString& sponsorRegNo);

// Member `sponsorCode` is member `memberCode` itself or one of its downline
// (the member is found walking up from the sponsor): as its sponsor it would
// close a loop that no upline can be built along. A loop already stored
// ends the walk.
bool SponsorClosesLoop(qint64 memberCode, qint64 sponsorCode);

// Member `memberCode`, stored under another number than `regNo`, would with
// `regNo` number at or above a member it sponsors (CompareRegNos): each
// member's own save asks for a sponsor numbered below it, so every member
// under it would be refused from then on. A number kept as it is stored is
// no renumbering (a member stored so before the rule keeps it until it is
// changed).
bool RenumberedAboveItsMembers(qint64 memberCode, const QString& regNo);

// Registration numbers compared as the whole numbers they begin with, at any
// length the boxes take ("0150" and "150" are equal, "100000000001" is above
// "100000000000"): below zero, zero or above zero as `a` is below, equal to
// or above `b`. Text without a leading number counts as 0.
int CompareRegNos(const QString& a, const QString& b);

// Another member than `exceptCode` (0: any member) has this registration number.
bool RegNoTaken(const QString& regNo, qint64 exceptCode);

}  // namespace kovra
