/*
 * Holds the screen's mode, its opened flag and the document read at opening, and judges each save
 * from them. Choosing Add, a search mode or a drill-in clears the opened voucher, and only open
 * sets it, so a Modify save is admitted only after an open that follows the last mode choice.
 */
#include "VoucherSession.h"

namespace kovra {

QString modeLetter(VoucherMode mode)
{
    switch (mode) {
    case VoucherMode::Add:
        return QStringLiteral("A");
    case VoucherMode::Modify:
        return QStringLiteral("M");
    case VoucherMode::Delete:
        return QStringLiteral("D");
    }
    // This is reached only for a value outside the enum, which gives an empty letter.
    return QString();
}

void VoucherSession::add()
{
    mode_ = VoucherMode::Add;
    opened_ = false;
    document_ = {};
    browseRowInHand_ = 0;
    drilling_ = false;
}

void VoucherSession::chooseSearch(VoucherMode mode)
{
    mode_ = mode;
    opened_ = false;
    document_ = {};
}

void VoucherSession::open(int voucherNo, OpenedDocument document)
{
    voucherInHand_ = voucherNo;
    opened_ = true;
    document_ = std::move(document);
}

const OpenedDocument& VoucherSession::openedDocument() const
{
    // When nothing is opened, a static empty document is returned, so the reference stays valid
    // either way.
    static const OpenedDocument none;
    return opened_ ? document_ : none;
}

void VoucherSession::startDrillIn()
{
    drilling_ = true;
    mode_ = VoucherMode::Modify;
    opened_ = false;
    document_ = {};
}

bool VoucherSession::endDrillIn()
{
    // The earlier value is returned and the flag cleared, so a second call gives false.
    const bool was = drilling_;
    drilling_ = false;
    return was;
}

VoucherWrite VoucherSession::admitSave(InDelete inDelete) const
{
    switch (mode_) {
    case VoucherMode::Delete:
        if (inDelete == InDelete::Refused)
            return {VoucherWrite::Refused, NothingInDelete, 0};
        return {VoucherWrite::Nothing, nullptr, 0};
    case VoucherMode::Modify:
        // Without a voucher opened since Modify was chosen the change would
        // land on whatever voucher was in hand before, or on none.
        if (!opened_)
            return {VoucherWrite::Refused, ModifyNeedsVoucher, 0};
        return {VoucherWrite::Change, nullptr, voucherInHand_};
    case VoucherMode::Add:
        break;
    }
    return {VoucherWrite::New, nullptr, 0};
}

// A quick post in Delete mode is never refused; it writes nothing.
VoucherWrite VoucherSession::admitQuickPost() const { return admitSave(InDelete::WritesNothing); }

AccTran& VoucherSession::posting()
{
    if (!posting_)
        posting_ = std::make_unique<AccTran>(Cn());
    return *posting_;
}

AccTran& VoucherSession::postingFor(const VoucherWrite& write)
{
    // A new voucher starts from a fresh posting, so no number, site or quantity carries over from
    // a voucher opened earlier.
    if (write.addNew())
        discardPosting();
    return posting();
}

void VoucherSession::finishPosting()
{
    discardPosting();
    opened_ = false;
}

}  // namespace kovra
