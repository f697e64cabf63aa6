// Members: the upline rebuilt on every save, the placeholder made for an
// unknown sponsor number, and a registration kept whole or not at all.

#include "DataAccess.h"
#include "MbrMst.h"
#include "MemberRegister.h"
#include "TestSupport.h"

using namespace kovra;

namespace {

class Members : public test::CompanyDbTest {
protected:
    void upline(qint64 member, const Upline& levels)
    {
        const qint64 code = GetNextNo(QStringLiteral("SELECT MAX(Msp_Code) FROM Mbr_Spn"));
        QVariantList v{code, member};
        for (qint64 l : levels)
            v << l;
        Cn().exec(QStringLiteral("INSERT INTO Mbr_Spn (Msp_Code, Msp_MbrCode, Msp_SpLevel1, Msp_SpLevel2, "
                                 "Msp_SpLevel3, Msp_SpLevel4, Msp_SpLevel5, Msp_SpLevel6) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  v);
    }
    Upline stored(qint64 member)
    {
        Upline out{};
        RecordSet r;
        EXPECT_TRUE(r.open(Cn(), QStringLiteral("SELECT Msp_SpLevel1, Msp_SpLevel2, Msp_SpLevel3, Msp_SpLevel4, "
                                                "Msp_SpLevel5, Msp_SpLevel6 FROM Mbr_Spn WHERE Msp_MbrCode = ?"),
                           {member}));
        for (int i = 0; i < 6; ++i)
            out[i] = r.value(i).toLongLong();
        return out;
    }
    qint64 count(const char* sql) { return Cn().scalar(QLatin1String(sql)).toLongLong(); }
};

}  // namespace

TEST_F(Members, TheFirstMemberTakesCodeOneInAllThreeTables)
{
    MbrMst m;
    m.MbRegNo = QStringLiteral("100");
    m.MbName = QStringLiteral("ANIL");
    m.SaveMbr_Mst(true);
    m.SaveMbr_Add(true);
    EXPECT_EQ(m.MbCode, 1);
    EXPECT_EQ(count("SELECT Ma_MbrCode FROM Mbr_Add"), 1);
    EXPECT_EQ(count("SELECT Msp_Code FROM Mbr_Spn"), 1);
    EXPECT_EQ(stored(1), (Upline{0, 0, 0, 0, 0, 0}));
}

TEST_F(Members, TheUplineFollowsTheSponsorsRow)
{
    struct Case {
        const char* what;
        qint64 sponsor;
        std::optional<Upline> sponsorRow;
        Upline expected;
    };
    const Case cases[] = {
        {"no sponsor", 0, std::nullopt, {0, 0, 0, 0, 0, 0}},
        {"short chain", 7, Upline{3, 1, 0, 0, 0, 0}, {7, 3, 1, 0, 0, 0}},
        {"full chain, the top falls off", 9, Upline{8, 7, 6, 5, 4, 3}, {9, 8, 7, 6, 5, 4}},
        {"sponsor without a row", 5, std::nullopt, {0, 0, 0, 0, 0, 0}},
    };
    int regNo = 100;
    for (const Case& c : cases) {
        Cn().exec(QStringLiteral("DELETE FROM Mbr_Spn"));
        if (c.sponsorRow)
            upline(c.sponsor, *c.sponsorRow);
        MbrMst m;
        m.MbRegNo = QString::number(regNo++);
        m.MbSponserID = c.sponsor;
        m.SaveMbr_Mst(true);
        EXPECT_EQ(stored(m.MbCode), c.expected) << c.what;
        EXPECT_EQ(m.MspSpLevel, c.expected) << c.what;
    }
}

TEST_F(Members, ASecondSaveLeavesOneUplineRowUnderAHigherCode)
{
    upline(7, {3, 1, 0, 0, 0, 0});
    MbrMst m;
    m.MbRegNo = QStringLiteral("200");
    m.MbSponserID = 7;
    m.SaveMbr_Mst(true);
    const qint64 first = m.MspCode;
    m.MbName = QStringLiteral("CHANGED");
    m.SaveMbr_Mst(false);
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM Mbr_Spn WHERE Msp_MbrCode = ?"), {m.MbCode}).toInt(), 1);
    EXPECT_GT(m.MspCode, first);
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT Msp_Code FROM Mbr_Spn WHERE Msp_MbrCode = ?"), {m.MbCode}).toLongLong(),
              m.MspCode);
    EXPECT_EQ(stored(m.MbCode), (Upline{7, 3, 1, 0, 0, 0}));
}

TEST_F(Members, ReadingAMissingRowLeavesThePropertiesAlone)
{
    MbrMst m;
    m.MbCode = 42;
    m.MbName = QStringLiteral("KEPT");
    m.MaMbrCode = 42;
    m.MaPmPlace = QStringLiteral("KEPT TOO");
    m.GetMbr_Mst();
    m.GetMbr_Add();
    EXPECT_EQ(m.MbName, QStringLiteral("KEPT"));
    EXPECT_EQ(m.MaPmPlace, QStringLiteral("KEPT TOO"));

    // One level shifted: the upline of a member sponsored by member 9.
    upline(9, {8, 7, 6, 5, 4, 3});
    m.MspMbrCode = 9;
    m.MspSpLevel = {11, 0, 0, 0, 0, 0};
    m.GetMbr_Spn();
    EXPECT_EQ(m.MspSpLevel, (Upline{11, 8, 7, 6, 5, 4}));
}

TEST_F(Members, AnUnknownSponsorNumberBecomesOnePlaceholder)
{
    // An older member whose name is its number and one with no status are
    // brought in line by the placeholder step.
    Cn().exec(QStringLiteral("INSERT INTO Mbr_Mst (Mb_Code, Mb_RegNo, Mb_Name, Mb_Active) VALUES "
                             "(1, '50', '50', 'A'), (2, '60', 'RAVI', '')"));
    MbrMst m;
    m.MbRegNo = QStringLiteral("150");
    m.MbName = QStringLiteral("ANIL KUMAR");
    m.MbActive = QStringLiteral("A");
    m.MaPmPlace = QStringLiteral("O'NEILL ROAD");
    SaveMember(m, true, QStringLiteral(" 77 "), QDate(2026, 6, 15));

    RecordSet r;
    ASSERT_TRUE(r.open(Cn(), QStringLiteral("SELECT Mb_Code, Mb_Name, Mb_Active, Mb_DOB, Mb_DOJ, Mb_SponserID "
                                            "FROM Mbr_Mst WHERE Mb_RegNo = '77'")));
    EXPECT_EQ(r.recordCount(), 1);
    const qint64 placeholder = r.number(QStringLiteral("Mb_Code"));
    EXPECT_EQ(r.text(QStringLiteral("Mb_Name")), QStringLiteral("77"));
    EXPECT_EQ(r.text(QStringLiteral("Mb_Active")), QStringLiteral("P"));
    EXPECT_EQ(r.date(QStringLiteral("Mb_DOB")), QDate(2026, 6, 15));
    EXPECT_EQ(r.date(QStringLiteral("Mb_DOJ")), QDate(2026, 6, 15));
    EXPECT_EQ(r.number(QStringLiteral("Mb_SponserID")), 0);
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT Ma_PmHname FROM Mbr_Add WHERE Ma_MbrCode = ?"), {placeholder}).toString(),
              QString());
    EXPECT_EQ(stored(placeholder), (Upline{0, 0, 0, 0, 0, 0}));

    EXPECT_EQ(m.MbSponserID, placeholder);
    EXPECT_EQ(stored(m.MbCode)[0], placeholder);
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT Ma_PmPlace FROM Mbr_Add WHERE Ma_MbrCode = ?"), {m.MbCode}).toString(),
              QStringLiteral("O'NEILL ROAD"));
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT Mb_Active FROM Mbr_Mst WHERE Mb_Code = 1")).toString(), QStringLiteral("P"));
    EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT Mb_Active FROM Mbr_Mst WHERE Mb_Code = 2")).toString(), QStringLiteral("A"));

    // A sponsor number on file is that member's code, and makes nothing new.
    MbrMst second;
    second.MbRegNo = QStringLiteral("151");
    SaveMember(second, true, QStringLiteral("150"), QDate(2026, 6, 15));
    EXPECT_EQ(second.MbSponserID, m.MbCode);
    EXPECT_EQ(stored(second.MbCode), (Upline{m.MbCode, placeholder, 0, 0, 0, 0}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Mbr_Mst"), 5);
}

TEST_F(Members, ASaveFailingAtItsLastInsertKeepsNothing)
{
    // An address row left without its member stands where the new member's would go.
    Cn().exec(QStringLiteral("INSERT INTO Mbr_Add (Ma_MbrCode) VALUES (2)"));
    MbrMst m;
    m.MbRegNo = QStringLiteral("150");
    EXPECT_THROW(SaveMember(m, true, QStringLiteral("77"), QDate(2026, 6, 15)), DbError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Mbr_Mst"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Mbr_Spn"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Mbr_Add"), 1);
}

TEST_F(Members, ARegistrationNumberIsTakenOnlyByAnotherMember)
{
    Cn().exec(QStringLiteral("INSERT INTO Mbr_Mst (Mb_Code, Mb_RegNo) VALUES (1, '150')"));
    EXPECT_TRUE(RegNoTaken(QStringLiteral("150 "), 0));
    EXPECT_FALSE(RegNoTaken(QStringLiteral("150"), 1));
    EXPECT_FALSE(RegNoTaken(QStringLiteral("151"), 0));
    // The unique key refuses what a second workstation might slip past the test.
    MbrMst m;
    m.MbRegNo = QStringLiteral("150");
    EXPECT_THROW(m.SaveMbr_Mst(true), DbError);
}

TEST_F(Members, TheLoopTestEndsOnALoopAlreadyStored)
{
    // 1 and 2 each other's sponsor (stored before the test existed), 3 under 2.
    Cn().exec(QStringLiteral("INSERT INTO Mbr_Mst (Mb_Code, Mb_RegNo, Mb_SponserID) VALUES "
                             "(1, '101', 2), (2, '102', 1), (3, '103', 2), (4, '104', 0)"));
    EXPECT_TRUE(SponsorClosesLoop(1, 3));
    EXPECT_TRUE(SponsorClosesLoop(3, 3));
    EXPECT_FALSE(SponsorClosesLoop(4, 3));
    EXPECT_FALSE(SponsorClosesLoop(3, 4));
    EXPECT_FALSE(SponsorClosesLoop(3, 0));
}

// A member numbered like the sponsor typed for it would be its own
// sponsor: told in words, not by the database's key, and nothing kept (the
// sponsor's placeholder included). A blank number is refused likewise.
TEST_F(Members, AMemberNumberedLikeItsSponsorOrNotAtAllIsRefusedInWords)
{
    MbrMst m;
    m.MbName = QStringLiteral("RAVI");
    m.MbRegNo = QStringLiteral("150");
    EXPECT_EQ(SaveMember(m, true, QStringLiteral(" 150"), QDate(2026, 1, 5)), MemberSave::SponsorBelow);
    m.MbRegNo = QStringLiteral("  ");
    EXPECT_THROW(SaveMember(m, true, QStringLiteral("100"), QDate(2026, 1, 5)), DbError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Mbr_Mst") + count("SELECT COUNT(*) FROM Mbr_Add") + count("SELECT COUNT(*) FROM Mbr_Spn"), 0);
}

// Each member's own save asks for a sponsor numbered below it, whoever
// calls the save, so a member renumbered at or above one it sponsors would
// leave every member under it unsaveable: the renumbering is refused,
// nothing written, as is a member not numbered above the sponsor it names
// (its number, or the sponsor's, in another form; a number without figures
// counts as 0), no placeholder made for that sponsor. 110 sponsors 120 and
// 130; 140 sponsors none; 150 was stored above 145 under it before the
// rule, and keeps its number while other boxes change.
TEST_F(Members, AMemberIsNotRenumberedAtOrAboveAMemberItSponsors)
{
    struct Case {
        const char* what;
        qint64 member;
        const char* regNo;
        MemberSave expected;
        const char* sponsor = "100";
    };
    const Case cases[] = {
        {"below every member it sponsors", 2, "115", MemberSave::Saved},
        {"equal to one it sponsors", 2, "0120", MemberSave::AboveItsMembers},
        {"above one it sponsors, below another", 2, "125", MemberSave::AboveItsMembers},
        {"above every member it sponsors, at any length", 2, "99999999999999999999", MemberSave::AboveItsMembers},
        {"a member with none under it", 5, "999", MemberSave::Saved},
        {"a number kept as stored", 6, "150", MemberSave::Saved},
        {"below the sponsor it names", 5, "140", MemberSave::NotAboveSponsor, "145"},
        {"the sponsor's number in another form, not on file", 5, "140", MemberSave::NotAboveSponsor, "0140"},
        {"a number without figures", 5, "R140", MemberSave::NotAboveSponsor},
        {"above the sponsor it names, at any length", 5, "10000000000000000001", MemberSave::Saved,
         "10000000000000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* table : {"Mbr_Spn", "Mbr_Add", "Mbr_Mst"})
            Cn().exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        Cn().exec(QStringLiteral("INSERT INTO Mbr_Mst (Mb_Code, Mb_RegNo, Mb_Name, Mb_Active, Mb_SponserID) VALUES "
                                 "(1, '100', 'ANIL', 'A', 0), (2, '110', 'RAVI', 'A', 1), (3, '120', 'MEENA', 'A', 2), "
                                 "(4, '130', 'JOSE', 'A', 2), (5, '140', 'GEETHA', 'A', 1), (6, '150', 'MOHAN', 'A', 1), "
                                 "(7, '145', 'LATHA', 'A', 6)"));
        const QString rows = QStringLiteral("SELECT * FROM Mbr_Mst ORDER BY Mb_Code");
        const QStringList before = test::queryRows(rows);
        MbrMst m;
        m.MbCode = m.MaMbrCode = c.member;
        m.GetMbr_Mst();
        m.MbRegNo = QLatin1String(c.regNo);
        m.MbName = QStringLiteral("CHANGED");
        EXPECT_EQ(SaveMember(m, false, QLatin1String(c.sponsor), QDate(2026, 6, 15)), c.expected);
        const QString stored =
            Cn().scalar(QStringLiteral("SELECT Mb_RegNo FROM Mbr_Mst WHERE Mb_Code = ?"), {c.member}).toString();
        if (c.expected == MemberSave::Saved) {
            EXPECT_EQ(stored, QLatin1String(c.regNo));
            continue;
        }
        EXPECT_EQ(test::queryRows(rows), before);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Mbr_Spn") + count("SELECT COUNT(*) FROM Mbr_Add"), 0);
    }
}

// A sponsor the window picked (from the list, or as the member's own when
// it was opened) and shows by its number, renumbered on another workstation
// before the save: the number names no member now, or another, and the
// save is refused in words naming it, nothing written, no placeholder made
// of the number, rather than the member moved under one unseen. A number
// the clerk typed is taken as it stands; the sponsor picked afresh is saved.
TEST_F(Members, ASponsorPickedAndRenumberedElsewhereIsRefused)
{
    struct Case {
        const char* what;
        const char* elsewhere;  // on the second workstation after the pick
        bool addNew;            // a new member 130, or 120 changed
        const char* shown;      // the sponsor's number as the window shows it
        qint64 picked;
        const char* refusal;    // nullptr: saved under `sponsorAfter`
        qint64 sponsorAfter;
    };
    const char* renumbered = "The sponsor 100 was renumbered on another workstation: nothing was saved.";
    const Case cases[] = {
        {"a new member, the sponsor picked renumbered", "UPDATE Mbr_Mst SET Mb_RegNo = '105' WHERE Mb_Code = 1", true,
         "100", 1, renumbered, 0},
        {"a member changed, its own sponsor renumbered", "UPDATE Mbr_Mst SET Mb_RegNo = '105' WHERE Mb_Code = 1",
         false, "100", 1, renumbered, 0},
        {"the number picked now another member's",
         "UPDATE Mbr_Mst SET Mb_RegNo = '105' WHERE Mb_Code = 1; UPDATE Mbr_Mst SET Mb_RegNo = '100' WHERE Mb_Code = 3",
         false, "100", 1, renumbered, 0},
        {"the sponsor picked afresh under its new number", "UPDATE Mbr_Mst SET Mb_RegNo = '105' WHERE Mb_Code = 1",
         false, "105", 1, nullptr, 1},
        {"a number typed, not on file: its placeholder", "UPDATE Mbr_Mst SET Mb_RegNo = '105' WHERE Mb_Code = 1",
         false, "100", 0, nullptr, 4},
        {"a sponsor picked, renumbered in another form", "UPDATE Mbr_Mst SET Mb_RegNo = '0100' WHERE Mb_Code = 1",
         true, "100", 1, renumbered, 0},
    };
    const std::unique_ptr<Connection> other = secondConnection();
    const QString rows = QStringLiteral("SELECT * FROM Mbr_Mst ORDER BY Mb_Code");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* table : {"Mbr_Spn", "Mbr_Add", "Mbr_Mst"})
            Cn().exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        // 100 at the top, 120 under it; 90 beside it.
        Cn().exec(QStringLiteral("INSERT INTO Mbr_Mst (Mb_Code, Mb_RegNo, Mb_Name, Mb_Active, Mb_SponserID) VALUES "
                                 "(1, '100', 'ANIL', 'A', 0), (2, '120', 'RAVI', 'A', 1), (3, '90', 'MEENA', 'A', 0)"));
        upline(1, {});
        upline(2, {1, 0, 0, 0, 0, 0});
        upline(3, {});
        MbrMst m;
        if (c.addNew) {
            m.MbRegNo = QStringLiteral("130");
            m.MbName = QStringLiteral("JOSE");
        } else {
            m.MbCode = m.MaMbrCode = 2;
            m.GetMbr_Mst();
            m.MbMobile = QStringLiteral("9846000002");
        }
        for (const QString& statement : QString::fromLatin1(c.elsewhere).split(QStringLiteral("; ")))
            other->exec(statement);
        const QString uplines = QStringLiteral("SELECT * FROM Mbr_Spn ORDER BY Msp_Code");
        const QStringList before = test::queryRows(rows) + test::queryRows(uplines);
        if (c.refusal) {
            try {
                SaveMember(m, c.addNew, QLatin1String(c.shown), QDate(2026, 6, 15), c.picked);
                ADD_FAILURE() << "saved";
            } catch (const DbError& e) {
                EXPECT_EQ(e.text(), QLatin1String(c.refusal));
            }
            EXPECT_EQ(test::queryRows(rows) + test::queryRows(uplines), before);
            EXPECT_EQ(count("SELECT COUNT(*) FROM Mbr_Add"), 0);
            continue;
        }
        EXPECT_EQ(SaveMember(m, c.addNew, QLatin1String(c.shown), QDate(2026, 6, 15), c.picked), MemberSave::Saved);
        EXPECT_EQ(Cn().scalar(QStringLiteral("SELECT Mb_SponserID FROM Mbr_Mst WHERE Mb_Code = ?"), {m.MbCode}).toLongLong(),
                  c.sponsorAfter);
        EXPECT_EQ(stored(m.MbCode)[0], c.sponsorAfter);
    }
}
