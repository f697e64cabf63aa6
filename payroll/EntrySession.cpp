/*
 * Holds a screen's mode and the document opened in it, and turns the pair into what a save may
 * write.
 */
#include "EntrySession.h"

namespace kovra::payroll {

void EntrySession::choose(VoucherMode mode)
{
    mode_ = mode;
    // Letting go here means a Modify or Delete never acts on a document opened under an earlier
    // mode.
    letGo();
}

void EntrySession::open(int number, OpenedDocument document)
{
    number_ = number;
    opened_ = true;
    document_ = std::move(document);
}

void EntrySession::letGo()
{
    number_ = 0;
    opened_ = false;
    document_ = {};
}

EntryWrite EntrySession::admitSave() const
{
    switch (mode_) {
    case VoucherMode::Add:
        return {EntryWrite::New, 0, nullptr};
    case VoucherMode::Modify:
        if (!opened_)
            return {EntryWrite::Refused, 0, NotFound};
        return {EntryWrite::Change, number_, nullptr};
    case VoucherMode::Delete:
        if (!opened_)
            return {EntryWrite::Nothing, 0, nullptr};
        return {EntryWrite::Remove, number_, nullptr};
    }
    return {};
}

}  // namespace kovra::payroll
