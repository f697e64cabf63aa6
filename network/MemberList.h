#pragma once
// The member list: every member with its sponsor's registration number and
// name, in numeric order of the registration numbers, as the fixed-width
// text report "Members.txt" in the reports folder.

#include <QString>
#include <QStringList>
#include <vector>

namespace kovra {

struct MemberListRow {
    QString regNo, name, mobile, sponsorRegNo, sponsorName;
};

// Every member with its sponsor (empty when the sponsor is not on file),
// ordered by the registration number's numeric value; numbers that tie, and
// numbers that are not numbers (after all the others), by their text.
std::vector<MemberListRow> MemberListRows();

// The report's lines: title, heading, rule, one line per member, closing rule.
QStringList MemberListLines(const std::vector<MemberListRow>& rows);

// Writes "Members.txt" (RptFile is set to it) and returns its path; "" when a
// run is already under way. Throws DbError or PrintFileError.
QString WriteMemberList();

}  // namespace kovra
