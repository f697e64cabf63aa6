// The voucher screens' rules without their widgets: which save or quick post
// a session admits in each state, what it writes, and how the books'
// drill-in, the opened voucher and the posting in hand move along.

#include "AccTran.h"
#include "VoucherSession.h"

#include <gtest/gtest.h>

using namespace kovra;

namespace {

using InDelete = VoucherSession::InDelete;

// A session brought to `mode`, with voucher 41 in hand and opened or not, the
// way a screen gets there: a search chosen, then a row opened.
VoucherSession sessionIn(VoucherMode mode, bool opened)
{
    VoucherSession s;
    if (mode != VoucherMode::Add)
        s.chooseSearch(mode);
    if (opened)
        s.open(41);
    else
        s.setVoucherInHand(41);
    return s;
}

TEST(VoucherSessionTest, AdmitsASaveOrQuickPostByModeAndOpenedVoucher)
{
    const struct {
        VoucherMode mode;
        bool opened;
        InDelete inDelete;
        VoucherWrite::Outcome outcome;
        const char* refusal;
        int voucherNo;
    } cases[] = {
        {VoucherMode::Add, false, InDelete::WritesNothing, VoucherWrite::New, nullptr, 0},
        {VoucherMode::Add, true, InDelete::WritesNothing, VoucherWrite::New, nullptr, 0},  // never over the opened one
        {VoucherMode::Modify, true, InDelete::WritesNothing, VoucherWrite::Change, nullptr, 41},
        {VoucherMode::Modify, false, InDelete::WritesNothing, VoucherWrite::Refused, "Select the Entry to Modify", 0},
        {VoucherMode::Modify, false, InDelete::Refused, VoucherWrite::Refused, "Select the Entry to Modify", 0},
        {VoucherMode::Delete, true, InDelete::WritesNothing, VoucherWrite::Nothing, nullptr, 0},
        {VoucherMode::Delete, false, InDelete::WritesNothing, VoucherWrite::Nothing, nullptr, 0},
        {VoucherMode::Delete, true, InDelete::Refused, VoucherWrite::Refused, "Nothing to Save in Delete Mode", 0},
    };
    for (const auto& c : cases) {
        const VoucherSession s = sessionIn(c.mode, c.opened);
        const VoucherWrite w = s.admitSave(c.inDelete);
        SCOPED_TRACE(modeLetter(c.mode).toStdString() + (c.opened ? " opened" : " not opened")
                     + (c.inDelete == InDelete::Refused ? ", delete refused" : ""));
        EXPECT_EQ(w.outcome, c.outcome);
        EXPECT_EQ(w.refusal ? std::string(w.refusal) : std::string(), c.refusal ? std::string(c.refusal) : std::string());
        EXPECT_EQ(w.voucherNo, c.voucherNo);
        EXPECT_EQ(w.writes(), c.outcome == VoucherWrite::New || c.outcome == VoucherWrite::Change);
        EXPECT_EQ(w.addNew(), c.outcome == VoucherWrite::New);
        if (c.inDelete == InDelete::WritesNothing) {
            const VoucherWrite q = s.admitQuickPost();
            EXPECT_EQ(q.outcome, w.outcome) << "a quick post is admitted as a save";
            EXPECT_EQ(q.voucherNo, w.voucherNo);
        }
    }
}

TEST(VoucherSessionTest, ChoosingModifyAgainForgetsTheVoucherOpenedBefore)
{
    VoucherSession s;
    s.chooseSearch(VoucherMode::Modify);
    s.open(7);
    EXPECT_EQ(s.admitSave().outcome, VoucherWrite::Change);
    // Delete, then Modify again without opening a row: voucher 7 is still in
    // hand, but a change must not land on it.
    s.chooseSearch(VoucherMode::Delete);
    s.chooseSearch(VoucherMode::Modify);
    EXPECT_EQ(s.voucherInHand(), 7);
    EXPECT_FALSE(s.admitSave().admitted());
    // A save or quick post lets the voucher go as well.
    s.open(8);
    s.finishPosting();
    EXPECT_FALSE(s.admitQuickPost().admitted());
    // So does a deletion from the browse grid.
    s.open(9);
    s.letGo();
    EXPECT_FALSE(s.admitSave().admitted());
}

TEST(VoucherSessionTest, ADrillInIsAChangeOfItsVoucherByEveryWriteAndEndsOnce)
{
    VoucherSession s;
    s.startDrillIn();
    EXPECT_TRUE(s.drillingFlag()) << "the screens' public flag is the session's";
    EXPECT_EQ(s.mode(), VoucherMode::Modify) << "opened from a book, the window is the voucher's";
    EXPECT_FALSE(s.admitSave().admitted()) << "the row has not been opened yet";
    EXPECT_FALSE(s.admitQuickPost().admitted());
    s.open(12);
    // A quick post (Continue) of the opened voucher is its change, never a new one beside it.
    for (const VoucherWrite& w : {s.admitSave(), s.admitQuickPost()}) {
        EXPECT_EQ(w.outcome, VoucherWrite::Change);
        EXPECT_EQ(w.voucherNo, 12);
    }
    EXPECT_TRUE(s.endDrillIn()) << "the drill-in closes after its save";
    EXPECT_FALSE(s.endDrillIn()) << "and only once";

    // Add ends a drill-in and forgets what was opened.
    s.startDrillIn();
    s.setBrowseRowInHand(3);
    s.add();
    EXPECT_EQ(s.mode(), VoucherMode::Add);
    EXPECT_FALSE(s.drilling());
    EXPECT_FALSE(s.opened());
    EXPECT_EQ(s.browseRowInHand(), 0);
}

TEST(VoucherSessionTest, ANewVoucherGetsAFreshPostingAndAChangeKeepsTheOneInHand)
{
    VoucherSession s;
    s.chooseSearch(VoucherMode::Modify);
    AccTran& opened = s.posting();
    opened.TrnRefNo = 55;
    opened.TrnTrnNo = 41;
    opened.TrnSite = 2;
    opened.TrnQty = Decimal(3);
    s.open(41);

    AccTran& changed = s.postingFor(s.admitSave());
    EXPECT_EQ(&changed, &opened);
    EXPECT_EQ(changed.TrnRefNo, 55) << "a change is written again under its posting number";

    s.add();
    AccTran& fresh = s.postingFor(s.admitSave());
    EXPECT_EQ(fresh.TrnRefNo, 0);
    EXPECT_EQ(fresh.TrnTrnNo, 0);
    EXPECT_EQ(fresh.TrnSite, 0);
    EXPECT_TRUE(fresh.TrnQty.isZero());
}

TEST(PostingKindTest, KindsCompareByWhatTheyStoreNotWhereTheyLive)
{
    const PostingKind copy = kinds::Bank;
    EXPECT_TRUE(copy == kinds::Bank);
    EXPECT_FALSE(copy == kinds::Cash) << "same letter, another code";
    EXPECT_FALSE(kinds::SalesCash == kinds::SalesCredit) << "same code, another letter";
    const PostingKind spelled{"C", "RCPM"};
    EXPECT_TRUE(spelled == kinds::Cash);
}

}  // namespace
