/*
 * Exercises the client-master record through one party. SaveClient_Mst(true) adds a row,
 * GetClient_Mst fills fields from the row keyed by ClAcCode, and SaveClient_Mst(false) rewrites an
 * existing row. The steps must run in order, since each check relies on rows written earlier.
 */
#include "ClientMst.h"
#include "PostingFixture.h"

using namespace kovra;

namespace {
using PartyRecords = test::PostingTest;
}

TEST_F(PartyRecords, AddLoadRenameAndAMissingRow)
{
    ClientMst add;
    add.ClAcCode = QString::fromLatin1(Party);
    add.ClName = QStringLiteral("Ravi Traders");
    add.ClType = QStringLiteral("N");
    // The true flag adds a row; the later saves pass false to update it.
    add.SaveClient_Mst(true);
    EXPECT_EQ(home->prompt().lastText(), QStringLiteral("Saved Succesfully"));

    // The client screen stores the details.
    ClientMst details;
    details.ClAcCode = QString::fromLatin1(Party);
    details.GetClient_Mst();
    EXPECT_EQ(details.ClName, QStringLiteral("Ravi Traders"));
    EXPECT_EQ(details.ClAdd1, QString());
    details.ClAdd1 = QStringLiteral("12, M.G. Road");
    details.ClCity = QStringLiteral("Kochi");
    details.ClTinno = QStringLiteral("32070012345");
    // The apostrophes check that quoted text is stored and read back unchanged.
    details.ClBank = QStringLiteral("O'Brien's Bank");
    details.SaveClient_Mst(false);

    // A rename through the ledger keeps them.
    ClientMst rename;
    // The padded code must reach Party's row, since the later load by Party expects this rename.
    rename.ClAcCode = QStringLiteral(" 13200001 ");
    rename.GetClient_Mst();
    rename.ClName = QStringLiteral("RAVI TRADERS & SONS");
    rename.SaveClient_Mst(false);
    Cn().exec(QStringLiteral("UPDATE Client_Mst SET Cl_IFSC = NULL"));

    ClientMst loaded;
    loaded.ClAcCode = QString::fromLatin1(Party);
    // A stale value shows that a NULL column clears the field.
    loaded.ClIFSC = QStringLiteral("left over");
    loaded.GetClient_Mst();
    EXPECT_EQ(loaded.ClName, QStringLiteral("RAVI TRADERS & SONS"));
    EXPECT_EQ(loaded.ClAdd1, QStringLiteral("12, M.G. Road"));
    EXPECT_EQ(loaded.ClCity, QStringLiteral("Kochi"));
    EXPECT_EQ(loaded.ClTinno, QStringLiteral("32070012345"));
    EXPECT_EQ(loaded.ClBank, QStringLiteral("O'Brien's Bank"));
    EXPECT_EQ(loaded.ClIFSC, QString());
    EXPECT_EQ(loaded.ClType, QStringLiteral("N"));

    // A party without a row: nothing is written and nothing loaded.
    home->prompt().messages.clear();
    ClientMst missing;
    missing.ClAcCode = QStringLiteral("26399999");
    missing.ClName = QStringLiteral("kept");
    // With no row, the load keeps the preset name, and the update only reports, so one row
    // remains.
    missing.GetClient_Mst();
    EXPECT_EQ(missing.ClName, QStringLiteral("kept"));
    missing.SaveClient_Mst(false);
    EXPECT_EQ(home->prompt().texts(), QStringList{QStringLiteral("Client Details Not Found")});
    EXPECT_EQ(count(QStringLiteral("Client_Mst")), 1);
}
