#pragma once
// A document or master record as it was stored when a screen opened it for
// Modify or Delete. Its save or delete first takes the document's own lock
// inside the write transaction, so two saves of one document run one after
// the other on every back end, and then compares the stored rows with those
// seen at opening: when another workstation changed or deleted the document
// meanwhile, nothing is written and the clerk is told so.
//
// The comparison is a digest of every row that makes up the document (the
// header, its lines, its postings), so no table needs a column of its own
// and every writer of those rows counts as a change.

#include "Database.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <vector>

namespace kovra {

// One query over the rows of a document: `sql` with the document's key bound
// after `binds`.
struct DocumentRows {
    QString sql;
    QVariantList binds;
};

// Where one kind of document is kept.
struct DocumentKind {
    QString noun;                    // as the clerk reads it: "Voucher", "Bill"
    std::vector<DocumentRows> rows;  // the first reads the header: no row there means no document
};

// A master record kept in one row of `table` under `keyColumn`.
DocumentKind recordKind(const QString& noun, const QString& table, const QString& keyColumn);

// The settings a company keeps once (a setup, the letterhead): every row of
// `table` as one record, opened under the key 1.
DocumentKind keptOnceKind(const QString& noun, const QString& table);

// What is being done to an opened document, for the refusal's wording.
enum class DocumentAction { Save, Delete };

// The refusals of a save or delete over a document (`name`: "Voucher 12")
// deleted, or changed, on another workstation since it was opened.
QString goneRefusal(const QString& name, DocumentAction action);
QString changedRefusal(const QString& name, DocumentAction action);

class OpenedDocument {
public:
    OpenedDocument() = default;

    // Remembers the stored rows of document `key`, shown to the clerk as
    // `number`. Read it before the screen reads the document, so any change
    // made after counts. Not open when there is no such document.
    static OpenedDocument read(Connection& c, const DocumentKind& kind, const QVariant& key, const QString& number);

    // A document that is not there was not opened: its save or delete only
    // takes the lock, and the screen says it found nothing.
    bool isOpen() const { return !print_.isEmpty(); }
    QVariant key() const { return key_; }
    QString number() const { return number_; }

    // Inside the caller's write transaction: takes the document's lock, then
    // throws DbError in the clerk's words when the document is gone or not
    // the one opened. The caller's guard then rolls everything back. Without
    // `goneRefused` a document deleted meanwhile passes: the caller finds
    // nothing to write and says so itself.
    void holdUnchanged(Connection& c, DocumentAction action = DocumentAction::Save, bool goneRefused = true) const;
    // The same without a refusal: takes the lock, then true when the
    // document is there and as it was read.
    bool stillAsRead(Connection& c) const;
    // holdUnchanged's refusal without the lock, for a window that asks before its
    // own questions; the save asks again under the lock.
    void refuseUnlessUnchanged(Connection& c, DocumentAction action = DocumentAction::Save) const;
    // The document as stored now (a digest of its rows, empty when it is
    // gone); no lock taken.
    QByteArray storedNow(Connection& c) const;
    QString kindNoun() const { return kind_.noun; }
    // The noun and the number, as the refusals name the document.
    QString name() const;
    // The name of the lock its save or delete takes (WriteTransaction::lock),
    // for a writer that takes several documents' locks in one order first.
    QString lockName() const;

private:
    // Throws the refusal for the document stored as `now` (empty: gone).
    void refuseUnlessReadAs(const QByteArray& now, DocumentAction action) const;

    DocumentKind kind_;
    QVariant key_;
    QString number_;
    QByteArray print_;  // empty: the document was not there
};

// While it lives, the next write transaction begun on the connection first
// holds `opened` unchanged (holdUnchanged, through Connection::holdOnBegin;
// a record deleted meanwhile is left to the writer, which finds no row):
// for a screen whose writer begins its own transaction, so the refusal and
// the write are one transaction and no message waits inside it. Nothing is
// held when `opened` is not open. With `goneRefused` a record deleted
// meanwhile is refused in the documents' words instead.
class HoldOnNextWrite {
public:
    HoldOnNextWrite(Connection& c, const OpenedDocument& opened, DocumentAction action = DocumentAction::Save,
                    bool goneRefused = false);
    ~HoldOnNextWrite();  // a check no transaction took is dropped
    HoldOnNextWrite(const HoldOnNextWrite&) = delete;
    HoldOnNextWrite& operator=(const HoldOnNextWrite&) = delete;

private:
    Connection& c_;
};

// The lock a save or delete of document `key` takes inside the caller's
// transaction; for writers that opened nothing (a delete by number, a save
// without a screen).
void lockDocument(Connection& c, const DocumentKind& kind, const QVariant& key);
// The name of that lock, for writers that take many at once (WriteTransaction::lockInOrder).
QString lockName(const DocumentKind& kind, const QVariant& key);

// Names the caller's write transaction after the document it stores
// ("Voucher 12", "Sales bill 7"), so that a save cut off with the connection
// at its commit is answered by name. A new document's save calls it once its
// number is drawn; holdDocument does it for an existing one.
void nameDocumentWrite(Connection& c, const DocumentKind& kind, const QString& number,
                       DocumentAction action = DocumentAction::Save);

// Takes the lock of document `key`, and when `opened` holds it, checks it as
// holdUnchanged does: the one call every save or delete of an existing
// document makes first. It names the transaction as nameDocumentWrite does.
void holdDocument(Connection& c, const DocumentKind& kind, const QVariant& key, const OpenedDocument& opened,
                  DocumentAction action = DocumentAction::Save);

}  // namespace kovra
