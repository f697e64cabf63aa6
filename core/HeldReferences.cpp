#include "HeldReferences.h"

#include "CodeColumns.h"
#include "Database.h"
#include "OpenedDocument.h"

#include <QSet>
#include <algorithm>

namespace kovra {

namespace {

enum class Hold {
    PostingNumbers,  // the lock a ledger's Delete, move and merge take, and every posting's number
    Shared,          // `lock` shared, which the record's Delete takes alone
    OwnRecord,       // the record's own lock (lockName of its kind), shared
};

struct KindRow {
    Referenced kind;
    Coded record;  // its table and key, as the list of code columns names them
    Hold hold;
    const char* lock;  // for Hold::Shared
    const char* gone;  // what happened to it, as the clerk is told
};

constexpr const char* kDeleted = "was deleted on another workstation";

const KindRow kKinds[] = {
    {Referenced::Ledger, Coded::Ledger, Hold::PostingNumbers, nullptr, "was deleted or moved to another group on another workstation"},
    {Referenced::Employee, Coded::Employee, Hold::PostingNumbers, nullptr, kDeleted},
    {Referenced::EmployeeLedger, Coded::EmployeeLedger, Hold::PostingNumbers, nullptr,
     "was deleted or its ledger moved to another group on another workstation"},
    {Referenced::Item, Coded::Item, Hold::OwnRecord, nullptr, kDeleted},
    {Referenced::Site, Coded::Site, Hold::Shared, SitesInUseLock, kDeleted},
    {Referenced::Designation, Coded::Designation, Hold::Shared, "Emp_Dsg", kDeleted},
    {Referenced::Section, Coded::Section, Hold::Shared, "Emp_Sec", kDeleted},
    {Referenced::Category, Coded::Category, Hold::Shared, "Emp_Ctg", kDeleted},
    {Referenced::EmployeeSite, Coded::EmployeeSite, Hold::Shared, "Emp_Site", kDeleted},
    {Referenced::BankBranch, Coded::BankBranch, Hold::Shared, BranchesInUseLock, kDeleted},
    {Referenced::ItemCategory, Coded::ItemCategory, Hold::Shared, ItemCategoriesInUseLock, kDeleted},
};

const KindRow& rowOf(Referenced kind)
{
    return *std::find_if(std::begin(kKinds), std::end(kKinds), [kind](const KindRow& r) { return r.kind == kind; });
}

QVariant keyOf(const KindRow& k, const QVariant& key)
{
    if (ownerOf(k.record).textKey)
        return key.toString().trimmed();
    return QVariant::fromValue<qlonglong>(key.toLongLong());
}

bool pointsAtNothing(const KindRow& k, const QVariant& key)
{
    return ownerOf(k.record).textKey ? key.toString().trimmed().isEmpty() : key.toLongLong() == 0;
}

DocumentKind recordOf(const KindRow& k)
{
    return recordKind(QString::fromLatin1(ownerOf(k.record).noun), QString::fromLatin1(ownerOf(k.record).table), QString::fromLatin1(ownerOf(k.record).key));
}

}  // namespace

namespace {

// A record as the clerk knows it: the name the window showed, else its noun and code.
QString recordName(const QString& shown, const QString& noun, const QVariant& key)
{
    return shown.trimmed().isEmpty() ? QStringLiteral("%1 %2").arg(noun, key.toString()) : shown.trimmed();
}

QString goneText(const QString& name, const QString& gone) { return QStringLiteral("%1 %2: nothing was saved.").arg(name, gone); }

}  // namespace

QString referenceGoneText(const Reference& r)
{
    const KindRow& k = rowOf(r.kind);
    return goneText(recordName(r.shown, QString::fromLatin1(ownerOf(k.record).noun), keyOf(k, r.key)),
                    r.picked ? QString::fromLatin1(k.gone) : QStringLiteral("is not on file"));
}

QString pickedRecordGoneText(const QString& shown, const QString& noun, const QVariant& key)
{
    return goneText(recordName(shown, noun, key), QString::fromLatin1(kDeleted));
}

void holdReferences(Connection& c, std::vector<Reference> refs)
{
    // One order for every writer: by kind, then by key (items as a purchase
    // takes its items' rows), so two saves never wait for each other in a circle.
    std::erase_if(refs, [](const Reference& r) { return pointsAtNothing(rowOf(r.kind), r.key); });
    std::stable_sort(refs.begin(), refs.end(), [](const Reference& a, const Reference& b) {
        if (a.kind != b.kind)
            return a.kind < b.kind;
        const KindRow& k = rowOf(a.kind);
        return ownerOf(k.record).textKey ? keyOf(k, a.key).toString() < keyOf(k, b.key).toString()
                         : keyOf(k, a.key).toLongLong() < keyOf(k, b.key).toLongLong();
    });
    if (refs.empty())
        return;
    WriteTransaction tx(c);
    QSet<QString> seen;
    for (const Reference& r : refs) {
        const KindRow& k = rowOf(r.kind);
        const QVariant key = keyOf(k, r.key);
        const QString id = QString::fromLatin1(ownerOf(k.record).table) + u' ' + QString::fromLatin1(ownerOf(k.record).key) + u' ' + key.toString();
        if (seen.contains(id))
            continue;
        seen.insert(id);
        switch (k.hold) {
        case Hold::PostingNumbers:
            tx.lock(QString::fromLatin1(PostingNumbersLock));
            break;
        case Hold::Shared:
            tx.lockShared(QString::fromLatin1(k.lock));
            break;
        case Hold::OwnRecord:
            tx.lockShared(lockName(recordOf(k), key));
            break;
        }
        if (!c.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1")
                          .arg(QString::fromLatin1(ownerOf(k.record).table), QString::fromLatin1(ownerOf(k.record).key)),
                      {key})
                 .isValid())
            throw DbError(referenceGoneText(r));
    }
    tx.commit();
}

}  // namespace kovra
