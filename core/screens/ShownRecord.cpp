/*
 * ShownRecord reads a record's stored copy, lets the window fill its boxes, then keeps the boxes'
 * texts so a later save or delete can tell whether what is shown is still what was picked. save
 * and remove check those texts, then run the window's write through held or heldByWriter, which
 * hold the record against its opened copy in the write transaction and show any refusal only after
 * that transaction has ended. While a record is picked, a shown::watch registration follows it on
 * the connection; forget drops it and reopen replaces it after a save. ShownRows does the same for
 * a grid, keyed by each row's key text.
 */
#include "ShownRecord.h"

#include "PendingEntry.h"
#include "Seams.h"
#include "ShownWatch.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include <optional>

namespace kovra {

namespace {

// A widget of any other type gives an empty string, so such a key box reads the same at the pick
// and at the save and never counts as typed over.
QString textOf(const QWidget* box)
{
    if (const auto* e = qobject_cast<const QLineEdit*>(box))
        return e->text();
    // A combo's text as it shows it now: what the clerk typed into an
    // editable one, or what the program set or the list picked.
    if (const auto* combo = qobject_cast<const QComboBox*>(box))
        return combo->currentText();
    if (const auto* t = qobject_cast<const QTextEdit*>(box))
        return t->toPlainText();
    if (const auto* p = qobject_cast<const QPlainTextEdit*>(box))
        return p->toPlainText();
    return {};
}

// Called only once the write transaction has ended, so no message waits inside it.
void tell(const DbError& e) { seams::prompt().message(e.text(), {}, MsgIcon::Critical); }

}  // namespace

ShownRecord::ShownRecord(QWidget* window, QString noun) : window_(window), noun_(std::move(noun)) {}

ShownRecord::~ShownRecord() { forget(); }

void ShownRecord::keyBoxes(std::vector<QWidget*> boxes)
{
    // Held as QPointer: a box deleted since reads as an empty string in keyTexts rather than
    // dangling.
    keyBoxes_.assign(boxes.begin(), boxes.end());
}

QStringList ShownRecord::keyTexts() const
{
    QStringList out;
    // The list keeps the keyBoxes order and is compared whole, so the order of the boxes must stay
    // the same between the pick and the save.
    for (const QPointer<QWidget>& box : keyBoxes_)
        out << (box ? textOf(box) : QString());
    return out;
}

QStringList ShownRecord::allTexts() const
{
    QStringList out;
    if (!window_)
        return out;
    // Line edits and combos pass the ownBox test; text areas are counted without it.
    for (const QLineEdit* box : window_->findChildren<QLineEdit*>())
        if (PendingEntry::ownBox(box, window_))
            out << box->text();
    // An editable combo is a box the clerk types into (its own line edit is
    // not counted above): a name typed over one is a box typed over.
    for (const QComboBox* combo : window_->findChildren<QComboBox*>())
        if (combo->isEditable() && PendingEntry::ownBox(combo, window_))
            out << combo->currentText();
    for (const QTextEdit* area : window_->findChildren<QTextEdit*>())
        out << area->toPlainText();
    for (const QPlainTextEdit* area : window_->findChildren<QPlainTextEdit*>())
        out << area->toPlainText();
    return out;
}

void ShownRecord::watch()
{
    // The lambda gets a copy of the record as opened now, so the watch compares against this copy
    // even after opened_ changes; reopen unwatches before it calls this again.
    const OpenedDocument opened = opened_;
    watchId_ = shown::watch(*c_, opened_.lockName(), [opened](Connection& c) { return opened.storedNow(c); },
                            opened_.name());
}

void ShownRecord::pick(Connection& c, const DocumentKind& kind, const QVariant& key, const QString& number,
                       const std::function<void()>& show)
{
    // Dropping the earlier pick first unregisters its watch, so a record picked again is never
    // watched twice.
    forget();
    opened_ = OpenedDocument::read(c, kind, key, number);
    kind_ = kind;
    key_ = key;
    c_ = &c;
    watch();
    if (show)
        show();
    keepBoxes();
}

void ShownRecord::pickKeptOnce(Connection& c, const DocumentKind& kind, const std::function<void()>& show)
{
    // Kept-once settings are always key 1 with an empty number; newWhenAbsent_ is set after pick
    // because pick's forget clears it.
    pick(c, kind, 1, QString(), show);
    newWhenAbsent_ = !opened_.isOpen();
}

void ShownRecord::forget()
{
    newWhenAbsent_ = false;
    // A watchId_ of 0 means no watch is registered, so there is nothing to unwatch.
    if (c_ && watchId_)
        shown::unwatch(*c_, watchId_);
    watchId_ = 0;
    c_ = nullptr;
    key_ = {};
    opened_ = {};
    keyTexts_.clear();
    allTexts_.clear();
}

void RefuseUnpickedDelete(const QString& noun)
{
    seams::prompt().message(QStringLiteral("Select the %1 to Delete").arg(noun));
}

void RefuseNeverDeleted(const QString& noun)
{
    seams::prompt().message(QStringLiteral("A %1 Can Not Be Deleted").arg(noun));
}

// With no key boxes, both lists are empty and equal, so a save never reads as typed over.
bool ShownRecord::typedOver() const { return picked() && keyTexts() != keyTexts_; }

bool ShownRecord::shownTypedOver() const { return picked() && (keyTexts() != keyTexts_ || allTexts() != allTexts_); }

bool ShownRecord::refuseTypedOver(DocumentAction action, const QString& refusal) const
{
    if (!typedOver())
        return false;
    // Any action other than Save reads as Delete.
    const QString verb = action == DocumentAction::Save ? QStringLiteral("Modify") : QStringLiteral("Delete");
    seams::prompt().message(refusal.isEmpty() ? QStringLiteral("Select the %1 to %2").arg(noun_, verb) : refusal);
    return true;
}

void ShownRecord::keepBoxes()
{
    keyTexts_ = keyTexts();
    allTexts_ = allTexts();
}

ShownWrite ShownRecord::held(DocumentAction action, const std::function<void()>& write)
{
    Connection& c = *c_;
    std::optional<DbError> refused;
    OpenedDocument now;
    {
        WriteTransaction tx(c);
        try {
            // The lock comes before the storedNow check, so no other workstation can store the
            // record between the check and the write.
            if (!opened_.isOpen()) {
                // Not stored when picked: a save stores it only when it is
                // kept once and nobody stored it meanwhile.
                lockDocument(c, kind_, key_);
                if (!newWhenAbsent_ || action == DocumentAction::Delete)
                    throw DbError(goneRefusal(opened_.name(), action));
                if (!opened_.storedNow(c).isEmpty())
                    throw DbError(changedRefusal(opened_.name(), action));
            } else {
                opened_.holdUnchanged(c, action);
            }
        } catch (const DbError& e) {
            refused = e;
        }
        if (!refused) {
            // The write's own refusals and failures are the window's to tell.
            write();
            // The writer ended the transaction itself and tells the clerk its own words, so
            // nothing is shown here.
            if (tx.doomed())
                return ShownWrite::Refused;  // the writer refused: nothing kept
            if (action == DocumentAction::Save)
                now = OpenedDocument::read(c, kind_, key_, opened_.number());
            tx.commit();
        }
    }
    // Told once the transaction is over: no message waits inside it.
    if (refused) {
        tell(*refused);
        return ShownWrite::Refused;
    }
    // Only a save reopens; after a delete, opened_ stays as it was until remove forgets it.
    if (action == DocumentAction::Save)
        reopen(now);
    return ShownWrite::Written;
}

void ShownRecord::reopen(const OpenedDocument& now)
{
    shown::unwatch(*c_, watchId_);
    opened_ = now;
    watch();
    keepBoxes();
}

ShownWrite ShownRecord::heldByWriter(DocumentAction action, const std::function<bool()>& write)
{
    Connection& c = *c_;
    // Unlike held, a record not stored at the pick is refused here whatever newWhenAbsent_ holds.
    if (!opened_.isOpen()) {
        tell(DbError(goneRefusal(opened_.name(), action)));
        return ShownWrite::Refused;
    }
    bool wrote = false;
    try {
        // The hold is taken in the writer's next transaction and goes out of scope before any
        // message below is shown.
        const HoldOnNextWrite hold(c, opened_, action, true);
        wrote = write();
    } catch (const DbError& e) {
        // The hold's refusal: the writer's transaction is over, nothing kept.
        tell(e);
        return ShownWrite::Refused;
    }
    // The writer chose not to write and has told the clerk itself, so Refused is returned without
    // a message.
    if (!wrote)
        return ShownWrite::Refused;
    // A deletion forgets the pick here, where held leaves forgetting to remove.
    if (action == DocumentAction::Save)
        reopen(OpenedDocument::read(c, kind_, key_, opened_.number()));
    else
        forget();
    return ShownWrite::Written;
}

ShownWrite ShownRecord::save(const std::function<void()>& write, const QString& typedOverRefusal)
{
    // A new record is written with no transaction or hold, and Written is returned whatever the
    // write did.
    if (!picked()) {
        write();
        return ShownWrite::Written;
    }
    if (refuseTypedOver(DocumentAction::Save, typedOverRefusal))
        return ShownWrite::TypedOver;
    return held(DocumentAction::Save, write);
}

std::optional<ShownWrite> ShownRecord::refuseRemove(const QString& question)
{
    // A refused delete forgets the pick, so the next delete needs the record picked again; nothing
    // picked is reported as TypedOver too.
    if (!picked() || shownTypedOver()) {
        RefuseUnpickedDelete(noun_);
        forget();
        return ShownWrite::TypedOver;
    }
    // An empty question skips asking; nullopt tells the caller to go on with the write.
    if (!question.isEmpty() && !seams::prompt().askYesNo(question, {}, false))
        return ShownWrite::Declined;
    return std::nullopt;
}

ShownWrite ShownRecord::remove(const std::function<void()>& write, const QString& question)
{
    if (const std::optional<ShownWrite> refused = refuseRemove(question))
        return *refused;
    const ShownWrite done = held(DocumentAction::Delete, write);
    // Only a written deletion forgets; a refused one keeps the pick.
    if (done == ShownWrite::Written)
        forget();
    return done;
}

ShownWrite ShownRecord::saveByWriter(const std::function<bool()>& write, const QString& typedOverRefusal)
{
    if (!picked())
        return write() ? ShownWrite::Written : ShownWrite::Refused;
    if (refuseTypedOver(DocumentAction::Save, typedOverRefusal))
        return ShownWrite::TypedOver;
    return heldByWriter(DocumentAction::Save, write);
}

ShownWrite ShownRecord::removeByWriter(const std::function<bool()>& write, const QString& question)
{
    if (const std::optional<ShownWrite> refused = refuseRemove(question))
        return *refused;
    return heldByWriter(DocumentAction::Delete, write);
}

// ---------------- a grid of records ----------------

void ShownRows::pick(Connection& c, const DocumentKind& kind, const std::vector<std::pair<QVariant, QString>>& keys)
{
    forget();
    c_ = &c;
    kind_ = kind;
    // Rows are stored by key text, so QVariant(5) and QVariant("5") share the entry "5", and a
    // later key replaces an earlier one.
    for (const auto& [key, number] : keys)
        rows_[key.toString()] = OpenedDocument::read(c, kind, key, number);
}

void ShownRows::pickAgain(const QVariant& key)
{
    if (!c_)
        return;
    const auto it = rows_.find(key.toString());
    // A row never opened uses its key text as its number.
    const QString number = it != rows_.end() ? it->second.number() : key.toString();
    rows_[key.toString()] = OpenedDocument::read(*c_, kind_, key, number);
}

bool ShownRows::stored(const QVariant& key) const
{
    const auto it = rows_.find(key.toString());
    return it != rows_.end() && it->second.isOpen();
}

void ShownRows::forget()
{
    rows_.clear();
    c_ = nullptr;
}

ShownWrite ShownRows::save(const QVariantList& changed, const std::function<void()>& write)
{
    // Nothing picked: the write runs with no transaction or holds.
    if (!c_) {
        write();
        return ShownWrite::Written;
    }
    Connection& c = *c_;
    std::optional<DbError> refused;
    std::map<QString, OpenedDocument> now;
    {
        WriteTransaction tx(c);
        try {
            // Every changed row's lock in one order first, so two grids saved
            // at once never each hold what the other waits for.
            QStringList locks;
            for (const QVariant& key : changed)
                locks << lockName(kind_, key);
            tx.lockInOrder(locks);
            for (const QVariant& key : changed) {
                const auto it = rows_.find(key.toString());
                // A row that was not there when opened is a new one: nothing to hold.
                if (it != rows_.end() && it->second.isOpen())
                    it->second.holdUnchanged(c, DocumentAction::Save);
            }
        } catch (const DbError& e) {
            refused = e;
        }
        if (!refused) {
            write();
            // The writer ended the transaction without a commit; rows_ stays as opened.
            if (tx.doomed())
                return ShownWrite::Refused;  // the writer refused: nothing kept
            for (const QVariant& key : changed) {
                const auto it = rows_.find(key.toString());
                // The number falls back to the key text for a new row, as pickAgain does.
                const QString number = it != rows_.end() ? it->second.number() : key.toString();
                now[key.toString()] = OpenedDocument::read(c, kind_, key, number);
            }
            tx.commit();
        }
    }
    if (refused) {
        tell(*refused);
        return ShownWrite::Refused;
    }
    // Only rows written in this save are replaced; every other row keeps its opened copy.
    for (auto& [key, row] : now)
        rows_[key] = row;
    return ShownWrite::Written;
}

}  // namespace kovra
