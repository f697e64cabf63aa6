// The member list report against its expected files.

#include "GoldenFile.h"
#include "MemberList.h"
#include "TestSupport.h"
#include "TextReport.h"

using namespace kovra;

namespace {
// Adds nothing to CompanyDbTest, so each test starts from its company database.
class MemberListReport : public test::CompanyDbTest {};
}  // namespace

TEST_F(MemberListReport, AnEmptyRegisterGivesTheFrameOnly)
{
    const QString path = WriteMemberList();
    // WriteMemberList returns the path it wrote, which is expected to be the one held in RptFile.
    EXPECT_EQ(path, RptFile);
    EXPECT_TRUE(path.endsWith(QStringLiteral("Members.txt")));
    test::expectGoldenBytes(test::readFileBytes(path), QStringLiteral("members-empty.txt"));
}

TEST_F(MemberListReport, MembersInNumericOrderWithTheirSponsors)
{
    // Register numbers where text order and numeric order differ ('99' against '100'), one that is
    // not a number, '0100' equal in value to '100', and sponsor 9 that no member holds.
    Cn().exec(QStringLiteral(
        "INSERT INTO Mbr_Mst (Mb_Code, Mb_RegNo, Mb_Name, Mb_Mobile, Mb_SponserID) VALUES "
        "(1, '100', 'RAVI', '9846000001', 0), "
        "(2, '99', 'ANIL KUMAR', '9846000002', 1), "
        "(3, '1234567', 'A NAME OF THIRTY-ONE CHARACTERS', '', 2), "
        "(4, 'X-1', 'NOT A NUMBER', '', 9), "
        "(5, '0100', 'SAME VALUE', '', 0)"));
    test::expectGoldenBytes(test::readFileBytes(WriteMemberList()), QStringLiteral("members.txt"));
}
