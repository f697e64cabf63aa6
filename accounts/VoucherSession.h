#pragma once
// The state and the rules of one voucher screen (cash, bank, journal,
// contra), apart from its widgets: the mode the clerk chose, the voucher
// opened from the browse grid, whether the screen was opened by the books on
// one voucher, the posting being edited, and whether a save or a quick post
// may go ahead and what it then writes.
//
// The screens hold one session each and ask it before they write; the grid,
// the keys and the messages stay with the screens.

#include "AccTran.h"
#include "OpenedDocument.h"

#include <QString>
#include <memory>

namespace kovra {

// Add a new voucher, change an opened one, or delete listed ones.
enum class VoucherMode { Add, Modify, Delete };

// The mode as the screens show and report it: "A", "M" or "D".
QString modeLetter(VoucherMode mode);

// What a save or a quick post is admitted to write.
struct VoucherWrite {
    enum Outcome {
        Refused,  // nothing is written and `refusal` is shown
        Nothing,  // admitted, but the mode writes nothing (Delete): the entry is only cleared
        New,      // a new voucher under a new number, with a fresh posting
        Change,   // the voucher in hand (`voucherNo`) written again
    };
    Outcome outcome = Refused;
    const char* refusal = nullptr;
    int voucherNo = 0;

    bool admitted() const { return outcome != Refused; }
    bool writes() const { return outcome == New || outcome == Change; }
    bool addNew() const { return outcome == New; }
};

class VoucherSession {
public:
    // What a save does in Delete mode: the journal screens refuse it, the
    // others clear the entry and write nothing.
    enum class InDelete { WritesNothing, Refused };

    static constexpr const char* ModifyNeedsVoucher = "Select the Entry to Modify";
    static constexpr const char* NothingInDelete = "Nothing to Save in Delete Mode";

    VoucherMode mode() const { return mode_; }
    QString letter() const { return modeLetter(mode_); }
    bool is(VoucherMode m) const { return mode_ == m; }
    void setMode(VoucherMode mode) { mode_ = mode; }

    // Add chosen (or the screen back to it after a save): nothing opened, no
    // browse row in hand, no longer the books' drill-in.
    void add();
    // Modify or Delete chosen: the search comes next, and a change needs a
    // voucher opened from it.
    void chooseSearch(VoucherMode mode);

    // ---- the voucher in hand ----
    int voucherInHand() const { return voucherInHand_; }
    void setVoucherInHand(int voucherNo) { voucherInHand_ = voucherNo; }
    bool opened() const { return opened_; }
    // Voucher `voucherNo` was opened: a change may now be saved over it, as
    // long as the stored voucher is still `document`, as read at opening.
    void open(int voucherNo, OpenedDocument document = {});
    // The voucher as read at opening, for the save or delete to hold to;
    // nothing once it was let go.
    const OpenedDocument& openedDocument() const;
    // The opened voucher is let go (deleted, or the entry cleared).
    void letGo() { opened_ = false; }
    // The browse row the opened voucher came from, 0 for none.
    int browseRowInHand() const { return browseRowInHand_; }
    void setBrowseRowInHand(int row) { browseRowInHand_ = row; }

    // ---- the books' drill-in ----
    bool drilling() const { return drilling_; }
    // The flag itself, for the screens' public names of it.
    bool& drillingFlag() { return drilling_; }
    // The books opened the screen on one voucher: it is that voucher's
    // window, in Modify from the start, so every way of writing it (Save,
    // the quick post's Continue, Enter down the boxes) changes the voucher
    // once it is opened from its row, and none adds a voucher beside it.
    void startDrillIn();
    // The end of a save: true when the screen was the books' drill-in, which
    // then closes; the flag is cleared.
    bool endDrillIn();

    // ---- admission ----
    // A save: in Delete mode as `inDelete` says; in Modify mode only with a
    // voucher opened since the mode was chosen, over that voucher; in Add
    // mode a new voucher.
    VoucherWrite admitSave(InDelete inDelete = InDelete::WritesNothing) const;
    // A quick post of the single posting: as a save, Delete writing nothing.
    VoucherWrite admitQuickPost() const;

    // ---- the posting ----
    // Created at first use on the main connection, kept until discarded.
    AccTran& posting();
    void discardPosting() { posting_.reset(); }
    // The posting an admitted write fills: a fresh one for a new voucher (it
    // carries no opened voucher's number, site or quantity), the one in hand
    // for a change.
    AccTran& postingFor(const VoucherWrite& write);
    // After a save or a quick post: the posting discarded, the voucher let go.
    void finishPosting();

private:
    VoucherMode mode_ = VoucherMode::Add;
    int voucherInHand_ = 0;
    bool opened_ = false;
    OpenedDocument document_;
    int browseRowInHand_ = 0;
    bool drilling_ = false;
    std::unique_ptr<AccTran> posting_;
};

}  // namespace kovra
