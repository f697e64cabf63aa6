#pragma once
// The mode of a payroll entry or master screen and the document opened in
// it, apart from the widgets. Choosing a mode forgets the document opened
// before; a pick from the list (or a date that finds a sheet) opens one; a
// save asks the session what to write: a new document, a change of the
// opened one, a delete of the opened one, or nothing.

#include "VoucherSession.h"

#include <QString>

namespace kovra::payroll {

// What a save is admitted to write.
struct EntryWrite {
    enum Outcome {
        Refused,  // nothing is written and `refusal` is shown
        Nothing,  // nothing is written, silently (Delete with nothing chosen)
        New,      // a new document under a new number
        Change,   // the opened document `number` written again
        Remove,   // the opened document `number` deleted
    };
    Outcome outcome = Refused;
    int number = 0;
    const char* refusal = nullptr;

    bool addNew() const { return outcome == New; }
};

class EntrySession {
public:
    static constexpr const char* NotFound = "Record Not Found for Updation";

    VoucherMode mode() const { return mode_; }
    QString letter() const { return modeLetter(mode_); }
    bool is(VoucherMode m) const { return mode_ == m; }

    // A mode chosen: the document opened before is let go.
    void choose(VoucherMode mode);
    // Document `number` opened: Modify changes it, Delete removes it, as long
    // as the stored document is still `document`, as read at opening.
    // A window that holds the document through its ShownRecord opens it
    // here by number alone.
    void open(int number, OpenedDocument document = {});
    // The document as read at opening, for the save or delete to hold to;
    // nothing once it was let go.
    const OpenedDocument& openedDocument() const { return document_; }
    // The opened document let go (saved, deleted or the entry cleared).
    void letGo();
    bool opened() const { return opened_; }
    // The opened document's number; 0 when none is open.
    int number() const { return opened_ ? number_ : 0; }

    // Add: a new document. Modify: a change of the opened document, refused
    // with "Record Not Found for Updation" when none was opened since the
    // mode was chosen. Delete: the opened document removed, or nothing.
    EntryWrite admitSave() const;

private:
    VoucherMode mode_ = VoucherMode::Add;
    int number_ = 0;
    bool opened_ = false;
    OpenedDocument document_;
};

}  // namespace kovra::payroll
