#pragma once
// The record a window shows for a change or a deletion, held through one
// place. A window that opens a stored record keeps one ShownRecord (or one
// ShownRows for a grid of records) and writes the record only through it:
// - pick() reads the record as stored before the window reads it, then lets
//   the window fill its boxes, then keeps the texts of the boxes that name
//   the record (its key boxes);
// - save() refuses when a key box was typed over since the pick (the boxes
//   no longer name the record picked), remove() when any box of the window
//   was (what is shown is no longer the record picked); remove() asks the
//   window's question first; both run the write in one transaction that first holds
//   the record as opened: a change or deletion made on another workstation
//   meanwhile is refused in the clerk's words, never undone or stored again.
// While a record is picked, every write transaction on its connection
// watches it (core/ShownWatch.h): one that changes it without the hold
// is refused at its commit, so a window cannot write a record it picked
// around this routine. No message is shown inside the transaction: `write`
// only writes.

#include "OpenedDocument.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QWidget;

namespace kovra {

// "Select the <noun> to Delete": a Delete refused for want of a record
// picked and shown as picked (none picked, or a box typed over since), in
// the same words in every window.
void RefuseUnpickedDelete(const QString& noun);

// "A <noun> Can Not Be Deleted": a Save in Delete mode of a window whose
// records are never deleted (its Delete list stays empty).
void RefuseNeverDeleted(const QString& noun);

// How a save or delete through a ShownRecord ended.
enum class ShownWrite {
    Written,    // written and committed
    TypedOver,  // refused: a key box no longer shows the record picked
    Declined,   // the clerk answered No to the window's question
    Refused     // refused or failed in the database; the clerk was told why
};

class ShownRecord {
public:
    // `noun` is the record as the clerk reads it ("Message", "User"), for
    // "Select the <noun> to Delete" and "Select the <noun> to Modify".
    explicit ShownRecord(QWidget* window, QString noun);
    ~ShownRecord();
    ShownRecord(const ShownRecord&) = delete;
    ShownRecord& operator=(const ShownRecord&) = delete;

    // The boxes (line edits, combos, text areas) that name the record shown
    // (a number, a name, a date): typed over, a save is refused. None named:
    // a save checks no box (a setup of one record, a window whose every box
    // may change). A delete checks every box, editable combo and text area
    // of the window's own, each as it shows once the pick has filled it.
    void keyBoxes(std::vector<QWidget*> boxes);

    // Opens record `key` of `kind` on `c`, shown to the clerk as `number`:
    // the stored copy is read first, then `show` fills the window, then the
    // key boxes' texts are kept. A record that is not there is still picked:
    // its save or delete is refused as gone.
    void pick(Connection& c, const DocumentKind& kind, const QVariant& key, const QString& number,
              const std::function<void()>& show = {});
    // The settings a company keeps once (keptOnceKind), shown in `show`:
    // picked as pick() does, except that settings not stored yet are saved
    // as new, unless another workstation stored them meanwhile.
    void pickKeptOnce(Connection& c, const DocumentKind& kind, const std::function<void()>& show = {});
    // Nothing shown any more (Add, a list opened again, the boxes emptied).
    void forget();
    bool picked() const { return c_ != nullptr; }
    const QVariant& key() const { return key_; }
    QString number() const { return opened_.number(); }
    const OpenedDocument& opened() const { return opened_; }
    // A key box no longer holds what the pick put there.
    bool typedOver() const;
    // A box of the window no longer holds what the pick put there.
    bool shownTypedOver() const;
    // When a key box was typed over since the pick, says so ("Select the
    // <noun> to Modify", or to Delete, or `refusal`) and returns true: the
    // check save() makes, for a window whose write goes through a document
    // path of its own (the bills) and still holds what it picked here.
    bool refuseTypedOver(DocumentAction action, const QString& refusal = {}) const;
    // The boxes' texts as they stand are the record's (after the window
    // wrote into them itself).
    void keepBoxes();

    // Saves the record shown through `write`. Refused when a key box was
    // typed over since the pick (`typedOverRefusal`, or "Select the <noun>
    // to Modify"); otherwise `write` runs inside one write transaction that
    // first holds the record as opened (a record changed or deleted
    // elsewhere refused and nothing written). Any refusal is shown. A writer
    // of its own transaction that refuses (ends it without commit) leaves
    // nothing written and Refused returned: its refusal is the window's to
    // tell. Nothing picked (a new record): `write` runs as it is. After a
    // save the record as now stored is the one opened, and the boxes as they
    // stand its own.
    ShownWrite save(const std::function<void()>& write, const QString& typedOverRefusal = {});
    // Deletes the record shown through `write`. A key box typed over since
    // the pick refuses it with "Select the <noun> to Delete" and forgets the
    // pick; `question` (the window's own words, naming the record), when
    // given, is asked first; then `write` runs under the hold as for a save.
    // Forgotten once deleted. Nothing picked: refused with the same words.
    ShownWrite remove(const std::function<void()>& write, const QString& question = {});
    // As save() and remove(), for a writer that begins its own transaction
    // and tells the clerk its own words (a question, a refusal, "Saved")
    // once it has ended: the hold is taken first thing in that transaction
    // (HoldOnNextWrite), so no message waits inside it. `write` answers
    // whether it wrote; a record changed or deleted elsewhere is refused in
    // the documents' words and nothing written.
    ShownWrite saveByWriter(const std::function<bool()>& write, const QString& typedOverRefusal = {});
    ShownWrite removeByWriter(const std::function<bool()>& write, const QString& question = {});

private:
    QStringList keyTexts() const;
    QStringList allTexts() const;
    ShownWrite held(DocumentAction action, const std::function<void()>& write);
    ShownWrite heldByWriter(DocumentAction action, const std::function<bool()>& write);
    // Refuses a Delete of what is no longer shown as picked, then asks `question`.
    std::optional<ShownWrite> refuseRemove(const QString& question);
    // After a save: the record as now stored is the one opened.
    void reopen(const OpenedDocument& now);
    void watch();

    QPointer<QWidget> window_;
    QString noun_;
    std::vector<QPointer<QWidget>> keyBoxes_;
    Connection* c_ = nullptr;
    DocumentKind kind_;
    QVariant key_;
    OpenedDocument opened_;
    QStringList keyTexts_, allTexts_;  // as the pick left them
    int watchId_ = 0;
    bool newWhenAbsent_ = false;  // not stored at the pick: a save stores it
};

// A grid of records a window shows and saves together (access levels, a
// month's working days): each row opened as stored, and a save writes only
// the rows the clerk changed, each held against its opened copy, in one
// transaction. A row changed or deleted elsewhere that the clerk did not
// change is left as it is; one the clerk changed too refuses the save.
class ShownRows {
public:
    ShownRows() = default;
    ShownRows(const ShownRows&) = delete;
    ShownRows& operator=(const ShownRows&) = delete;

    // Opens the rows `keys` (each shown as its number) of `kind` on `c`.
    void pick(Connection& c, const DocumentKind& kind, const std::vector<std::pair<QVariant, QString>>& keys);
    // Row `key` opened again as stored now, once the window shows it so
    // (after a refusal, say); the other rows stay as opened.
    void pickAgain(const QVariant& key);
    void forget();
    bool picked() const { return c_ != nullptr; }
    // Row `key` was there when opened.
    bool stored(const QVariant& key) const;

    // Runs `write` (which writes the rows `changed` and nothing else) in one
    // write transaction that first holds each changed row as opened. A
    // refusal is shown. The rows written are then opened as now stored.
    ShownWrite save(const QVariantList& changed, const std::function<void()>& write);

private:
    Connection* c_ = nullptr;
    DocumentKind kind_;
    std::map<QString, OpenedDocument> rows_;  // as opened, by the key's text
};

}  // namespace kovra
