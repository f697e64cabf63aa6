/*
 * Records a digest of every row of a document when a screen opens it, and checks that digest again
 * before a save or delete writes over it. read stores the digest. holdUnchanged, holdDocument and
 * the check that HoldOnNextWrite queues take the document's lock through lockDocument, digest the
 * rows again, and throw DbError when the document is gone or differs. The lock name is built from
 * the header query, its binds and the key, so each kind and key pair gets its own name.
 */
#include "OpenedDocument.h"

#include "ShownWatch.h"

#include <QCryptographicHash>
#include <QSqlRecord>
#include <algorithm>

namespace kovra {

namespace {

// The digest of every row of the document, empty when its header is missing.
// Rows are sorted first: a query without ORDER BY may return them in any order.
QByteArray digest(Connection& c, const DocumentKind& kind, const QVariant& key)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    bool first = true;
    for (const DocumentRows& part : kind.rows) {
        QSqlQuery q = c.exec(part.sql, QVariantList(part.binds) << key);
        std::vector<QByteArray> rows;
        while (q.next()) {
            QByteArray row;
            const int n = q.record().count();
            for (int i = 0; i < n; ++i) {
                const QVariant v = q.value(i);
                // A null is written as byte 0x01 so it digests differently from an empty string.
                // Each field ends in 0x1f, each row in 0x1e and each query's rows in 0x1d, so
                // ("a","b") and ("ab") give different bytes.
                row += v.isNull() ? QByteArray("\x01") : v.toString().toUtf8();
                row += '\x1f';
            }
            rows.push_back(row);
        }
        // Only the header query can mark the document gone. A later query with no rows still adds
        // its 0x1d marker, so a document that lost all its lines digests differently from one that
        // has them.
        if (first && rows.empty())
            return {};
        first = false;
        // Sorting makes the digest depend only on which rows exist, not on the order the query
        // returns them.
        std::sort(rows.begin(), rows.end());
        for (const QByteArray& row : rows)
            hash.addData(row + '\x1e');
        hash.addData(QByteArrayView("\x1d"));
    }
    return hash.result();
}

}  // namespace

DocumentKind recordKind(const QString& noun, const QString& table, const QString& keyColumn)
{
    return {noun, {{QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table, keyColumn), {}}}};
}

DocumentKind keptOnceKind(const QString& noun, const QString& table)
{
    // With the key 1, "1 = ?" holds for every row of the table; with any other key no row matches,
    // and read gives a document that is not open.
    return {noun, {{QStringLiteral("SELECT * FROM %1 WHERE 1 = ?").arg(table), {}}}};
}

QString lockName(const DocumentKind& kind, const QVariant& key)
{
    // rows must hold at least the header query. Example: recordKind("Bill", "Bill", "Bill_No")
    // with key 7 names the lock "document SELECT * FROM Bill WHERE Bill_No = ? 7".
    const DocumentRows& header = kind.rows.front();
    QString name = QStringLiteral("document ") + header.sql;
    for (const QVariant& v : header.binds)
        name += QLatin1Char(' ') + v.toString();
    return name + QLatin1Char(' ') + key.toString();
}

OpenedDocument OpenedDocument::read(Connection& c, const DocumentKind& kind, const QVariant& key, const QString& number)
{
    OpenedDocument d;
    d.kind_ = kind;
    d.key_ = key;
    d.number_ = number;
    // Empty when the header row is missing, which leaves isOpen() false.
    d.print_ = digest(c, kind, key);
    return d;
}

namespace {
QString nothingDone(DocumentAction action)
{
    return action == DocumentAction::Save ? QStringLiteral("saved") : QStringLiteral("deleted");
}
}  // namespace

QString goneRefusal(const QString& name, DocumentAction action)
{
    return QStringLiteral("%1 no longer exists. Nothing was %2.").arg(name, nothingDone(action));
}

QString changedRefusal(const QString& name, DocumentAction action)
{
    return QStringLiteral("%1 was changed on another workstation after you opened it. "
                          "Open it again to see the change; nothing was %2.")
        .arg(name, nothingDone(action));
}

// A record kept once (a setup) has no number to name it by.
QString OpenedDocument::name() const { return number_.isEmpty() ? kind_.noun : kind_.noun + QLatin1Char(' ') + number_; }

QString OpenedDocument::lockName() const { return kovra::lockName(kind_, key_); }

void OpenedDocument::holdUnchanged(Connection& c, DocumentAction action, bool goneRefused) const
{
    lockDocument(c, kind_, key_);
    const QByteArray now = digest(c, kind_, key_);
    // The lock is already taken here, so a document deleted meanwhile passes still locked, and its
    // writer finds no row.
    if (now.isEmpty() && !goneRefused)
        return;
    refuseUnlessReadAs(now, action);
}

void OpenedDocument::refuseUnlessUnchanged(Connection& c, DocumentAction action) const
{
    refuseUnlessReadAs(digest(c, kind_, key_), action);
}

void OpenedDocument::refuseUnlessReadAs(const QByteArray& now, DocumentAction action) const
{
    // A document that is gone is reported as gone, never as changed.
    if (now.isEmpty())
        throw DbError(goneRefusal(name(), action));
    if (now != print_)
        throw DbError(changedRefusal(name(), action));
}

bool OpenedDocument::stillAsRead(Connection& c) const
{
    lockDocument(c, kind_, key_);
    const QByteArray now = digest(c, kind_, key_);
    return !now.isEmpty() && now == print_;
}

QByteArray OpenedDocument::storedNow(Connection& c) const { return digest(c, kind_, key_); }

HoldOnNextWrite::HoldOnNextWrite(Connection& c, const OpenedDocument& opened, DocumentAction action, bool goneRefused)
    : c_(c)
{
    // Unless refused here, a record deleted meanwhile is left to the writer,
    // which finds no row and says so in the screen's own words ("No Record Found").
    if (opened.isOpen())
        c_.holdOnBegin([opened, action, goneRefused](Connection& in) {
            opened.holdUnchanged(in, action, goneRefused);
        });
}

// An empty function clears the queued check, so no transaction begun after this object ends runs
// it.
HoldOnNextWrite::~HoldOnNextWrite() { c_.holdOnBegin({}); }

void lockDocument(Connection& c, const DocumentKind& kind, const QVariant& key)
{
    WriteTransaction tx(c);
    const QString name = lockName(kind, key);
    tx.lock(name);
    // A writer holding the record's lock writes it as a window of it may:
    // not around the hold (ShownWatch.h).
    shown::held(c, name);
    tx.commit();
}

void nameDocumentWrite(Connection& c, const DocumentKind& kind, const QString& number, DocumentAction action)
{
    // The number is trimmed so that " 12" and "12" name the write the same way.
    c.nameWrite(kind.noun + QLatin1Char(' ') + number.trimmed(), action == DocumentAction::Delete);
}

void holdDocument(Connection& c, const DocumentKind& kind, const QVariant& key, const OpenedDocument& opened,
                  DocumentAction action)
{
    // The check is made only when the screen opened this very key. Otherwise the write is named by
    // the key's text and only locked, as for a delete by number.
    const bool held = opened.isOpen() && opened.key() == key;
    nameDocumentWrite(c, kind, held ? opened.number() : key.toString(), action);
    if (held)
        opened.holdUnchanged(c, action);
    else
        lockDocument(c, kind, key);
}

}  // namespace kovra
