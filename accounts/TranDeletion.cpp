#include "TranDeletion.h"

#include "AccTran.h"
#include "CeBp.h"
#include "GblTrn.h"
#include "JrnlTrn.h"
#include "PostedDocument.h"
#include "VoucherRecord.h"

#include <QSqlQuery>
#include <map>
#include <optional>

namespace kovra {

namespace {

const VoucherTable* voucherTable(const QString& kind)
{
    if (kind == QLatin1String(voucher_tables::Cash.kind->code))
        return &voucher_tables::Cash;
    if (kind == QLatin1String(voucher_tables::Bank.kind->code))
        return &voucher_tables::Bank;
    return nullptr;
}

// A document the deletion takes whole: where it lives and its key.
struct WholeDocument {
    DocumentKind kind;
    QVariant key;
};

// Where the posting's document lives, for the kinds deleted whole. A
// compound entry is held as its screen holds it, the head's lines of one
// day (which may be several groups), so that its change and this deletion
// take one lock.
std::optional<WholeDocument> wholeDocument(Connection& c, const QString& kind, int trnNo)
{
    if (const VoucherTable* t = voucherTable(kind))
        return WholeDocument{VoucherRecord(*t, c).document(), trnNo};
    if (kind == QLatin1String(kinds::Journal.code))
        return WholeDocument{journalDocument(), trnNo};
    if (kind == QLatin1String(kinds::Global.code))
        return WholeDocument{GblTrn::document(), trnNo};
    if (kind == QLatin1String(kinds::CompoundEntry.code))
        if (const std::optional<CompoundEntryKey> entry = compoundEntryOfGroup(c, trnNo))
            return WholeDocument{compoundEntryDocument(entry->date), entry->head};
    return std::nullopt;
}

// Where the posting's document lives, for the kinds this deletion never
// takes: a bill or a pay-slip run also moves stock or salaries, and
// only its own screen deletes it whole. Their postings are kept with them.
std::optional<DocumentKind> ownScreenDocument(const QString& kind)
{
    struct Own {
        const char* code;
        const char* noun;
        const char* header;
    };
    static const Own own[] = {
        {kinds::SalesCash.code, "Sales bill", "SELECT * FROM Sls_Trn WHERE St_Refno = ?"},
        {kinds::Purchase.code, "Purchase bill", "SELECT * FROM Prh_Trn WHERE Prh_refno = ?"},
        {kinds::SalaryPayable.code, "Pay-slip run", "SELECT * FROM PaySlip_Trn WHERE Pst_RefNo = ?"},
        {kinds::QuotationPayable.code, "Quotation work", "SELECT * FROM Qtn_Trn WHERE Qt_RefNo = ?"},
    };
    for (const Own& o : own)
        if (kind == QLatin1String(o.code))
            return postedDocument(QLatin1String(o.noun), QLatin1String(o.header), {}, QString());
    return std::nullopt;
}

// A posting that is a document of its own.
DocumentKind postingDocument()
{
    DocumentKind k;
    k.noun = QStringLiteral("Posting");
    k.rows.push_back({QStringLiteral("SELECT * FROM Trn_Mst WHERE Trn_RefNo = ?"), {}});
    k.rows.push_back({QStringLiteral("SELECT * FROM Trn_Sub WHERE Trs_RefNo = ?"), {}});
    return k;
}

// The document a posting of `type` and `trnNo` is kept in, and whether the
// deletion takes it whole (otherwise its own screen keeps it); several
// postings share one, so each is looked up once.
struct PostingDocument {
    std::optional<WholeDocument> document;
    bool whole = false;
};

class PostingDocuments {
public:
    explicit PostingDocuments(Connection& c) : c_(c) {}
    const PostingDocument& of(const QString& type, int trnNo)
    {
        auto [at, fresh] = found_.try_emplace({type, trnNo});
        if (fresh) {
            PostingDocument& d = at->second;
            d.document = wholeDocument(c_, type, trnNo);
            d.whole = d.document.has_value();
            if (!d.whole && trnNo != 0)
                if (std::optional<DocumentKind> own = ownScreenDocument(type))
                    d.document = WholeDocument{*own, trnNo};
        }
        return at->second;
    }

private:
    Connection& c_;
    std::map<std::pair<QString, int>, PostingDocument> found_;
};

}  // namespace

QStringList DocumentLocksOfLedger(Connection& c, const QString& code)
{
    QStringList locks;
    const DocumentKind posting = postingDocument();
    QSqlQuery q = c.exec(QStringLiteral("SELECT DISTINCT Trn_TrnType, Trn_TrnNo, Trn_RefNo FROM Trn_Mst "
                                        "WHERE Trn_DCode = ? OR Trn_CCode = ?"),
                         {code.trimmed(), code.trimmed()});
    PostingDocuments documents(c);
    while (q.next()) {
        const std::optional<WholeDocument>& document =
            documents.of(q.value(0).toString().trimmed().toUpper(), q.value(1).toInt()).document;
        const QString name = document ? lockName(document->kind, document->key) : lockName(posting, q.value(2).toInt());
        if (!locks.contains(name))
            locks << name;
    }
    // A compound entry's screen holds it by its head and date.
    QSqlQuery e = c.exec(QStringLiteral("SELECT DISTINCT Cp_Date, Cp_PostHead FROM CeBp_Trn WHERE Cp_CCode = ? OR Cp_DCode = ?"),
                         {code.trimmed(), code.trimmed()});
    while (e.next()) {
        const QString name = lockName(compoundEntryDocument(toDate(e.value(0))), e.value(1));
        if (!locks.contains(name))
            locks << name;
    }
    return locks;
}

std::vector<ChosenPosting> ChoosePostings(Connection& c, const DeletionCondition& k, const std::function<void()>& listed)
{
    // Read apart, a document changed and committed after the list was read
    // but before the document was would pass for listed, and be deleted.
    ReadSnapshot atOneMoment(c);
    // Up to the day after the last: a date text with a time is of its day.
    QString sql = QStringLiteral("SELECT Trn_RefNo, Trn_TrnNo, Trn_TrnType FROM Trn_Mst WHERE Trn_Date >= ? AND Trn_Date < ?");
    QVariantList binds{k.from, k.to.addDays(1)};
    const QString code = k.acCode.trimmed();
    switch (k.side) {
    case DeletionCondition::Side::Credit:
        sql += QStringLiteral(" AND Trn_CCode = ?");
        binds << code;
        break;
    case DeletionCondition::Side::Debit:
        sql += QStringLiteral(" AND Trn_DCode = ?");
        binds << code;
        break;
    case DeletionCondition::Side::All:
        sql += QStringLiteral(" AND (Trn_DCode = ? OR Trn_CCode = ?)");
        binds << code << code;
        break;
    }
    if (!k.amtFrom.isZero()) {
        sql += QStringLiteral(" AND Trn_Amt >= ?");
        binds << QVariant::fromValue(k.amtFrom);
    }
    if (!k.amtTo.isZero()) {
        sql += QStringLiteral(" AND Trn_Amt <= ?");
        binds << QVariant::fromValue(k.amtTo);
    }
    std::vector<ChosenPosting> out;
    {
        QSqlQuery q = c.exec(sql + QStringLiteral(" ORDER BY Trn_RefNo"), binds);
        while (q.next())
            out.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString().trimmed().toUpper(), false, false, {}});
    }
    if (listed)
        listed();
    // Each document read once, as it stands now: the deletion compares it again.
    std::map<std::pair<QString, int>, OpenedDocument> documents;
    PostingDocuments found(c);
    const DocumentKind posting = postingDocument();
    for (ChosenPosting& p : out) {
        const auto& [document, whole] = found.of(p.trnType, p.trnNo);
        if (document) {
            auto [at, fresh] = documents.try_emplace({p.trnType, p.trnNo});
            if (fresh)
                at->second = OpenedDocument::read(c, document->kind, document->key, QString::number(p.trnNo));
            // A posting whose document is not there goes alone.
            if (at->second.isOpen()) {
                (whole ? p.whole : p.ownScreen) = true;
                p.listed = at->second;
                continue;
            }
        }
        p.listed = OpenedDocument::read(c, posting, p.refNo, QString::number(p.refNo));
    }
    return out;
}

namespace {

// Takes the locks of every document the deletion may delete, before it
// writes anything, in the order of their keys. A save holds its own
// document's lock while it waits for the posting numbers' lock that a
// deletion takes with its first deleted posting; taken one by one between
// deletions, the next document's lock would close the circle.
void lockDocuments(Connection& c, const std::vector<ChosenPosting>& postings)
{
    QStringList locks;
    for (const ChosenPosting& p : postings)
        if (!p.ownScreen && p.listed.isOpen())
            locks << p.listed.lockName();
    WriteTransaction tx(c);
    tx.lockInOrder(locks);
    tx.commit();
}

// A listed document under its lock: as it was listed, changed since, or
// deleted since on another workstation.
enum class ListedNow { AsListed, Changed, Gone };

ListedNow listedNow(Connection& c, const OpenedDocument& listed)
{
    if (listed.stillAsRead(c))
        return ListedNow::AsListed;
    return listed.storedNow(c).isEmpty() ? ListedNow::Gone : ListedNow::Changed;
}

DeletionResult deleteOnce(Connection& c, const std::vector<ChosenPosting>& postings,
                          const std::function<void(int)>& progress)
{
    DeletionResult result;
    WriteTransaction tx(c);
    lockDocuments(c, postings);
    std::map<std::pair<QString, int>, bool> done;  // whole documents met already: deleted or kept
    // Whether each document held is as listed, by its lock: the groups of one
    // compound entry share their entry's, and the first of them decides for
    // all (deleting it changes the entry the others are compared with).
    std::map<QString, ListedNow> asListed;
    int count = 0;
    for (const ChosenPosting& p : postings) {
        if (p.ownScreen) {
            const QString name = p.listed.kindNoun() + QLatin1Char(' ') + p.listed.number();
            if (!result.ownScreen.contains(name))
                result.ownScreen << name;
            continue;
        }
        if (p.whole) {
            const auto [at, fresh] = done.try_emplace({p.trnType, p.trnNo}, false);
            if (!fresh) {
                result.deleted += at->second ? 1 : 0;
                continue;
            }
            if (progress)
                progress(++count);
            const auto [check, first] = asListed.try_emplace(p.listed.lockName(), ListedNow::AsListed);
            if (first)
                check->second = listedNow(c, p.listed);
            if (check->second != ListedNow::AsListed) {
                (check->second == ListedNow::Gone ? result.gone : result.kept)
                    << p.listed.kindNoun() + QLatin1Char(' ') + p.listed.number();
                continue;
            }
            at->second = true;
            ++result.deleted;
            AccTran(c).DelTrans(p.trnNo, p.trnType);
            if (const VoucherTable* t = voucherTable(p.trnType))
                c.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(t->name(), t->column("RefNo")), {p.trnNo});
            else if (p.trnType == QLatin1String(kinds::Journal.code))
                DeleteJournalRows(c, p.trnNo);
            else if (p.trnType == QLatin1String(kinds::CompoundEntry.code))
                c.exec(QStringLiteral("DELETE FROM CeBp_Trn WHERE Cp_TrnRefNo = ?"), {p.trnNo});
            else
                GblTrn::DeleteEntryRows(c, p.trnNo);
            continue;
        }
        if (progress)
            progress(++count);
        if (const ListedNow now = listedNow(c, p.listed); now != ListedNow::AsListed) {
            (now == ListedNow::Gone ? result.gone : result.kept) << QStringLiteral("Posting %1").arg(p.refNo);
            continue;
        }
        ++result.deleted;
        c.exec(QStringLiteral("DELETE FROM Trn_Sub WHERE Trs_RefNo = ?"), {p.refNo});
        c.exec(QStringLiteral("DELETE FROM Trn_Mst WHERE Trn_RefNo = ?"), {p.refNo});
    }
    tx.commit();
    return result;
}

}  // namespace

// Run again whole when the server gives it up for a deadlock or a
// serialization failure: each try compares every document afresh.
DeletionResult DeletePostings(Connection& c, const std::vector<ChosenPosting>& postings,
                              const std::function<void(int)>& progress)
{
    return retryWriteConflicts(c, [&] { return deleteOnce(c, postings, progress); });
}

namespace {

// "A", "A and B", "A, B and C".
QString listed(const QStringList& names)
{
    QString out = names.first();
    for (int i = 1; i < names.size(); ++i)
        out += (i + 1 == names.size() ? QStringLiteral(" and ") : QStringLiteral(", ")) + names.at(i);
    return out;
}

}  // namespace

QString DeletionResult::text() const
{
    if (kept.isEmpty() && gone.isEmpty() && ownScreen.isEmpty())
        return QStringLiteral("Success");
    QString out = QStringLiteral("%1 deleted").arg(deleted);
    const auto were = [](const QStringList& names) {
        return names.size() == 1 ? QStringLiteral("was") : QStringLiteral("were");
    };
    if (!kept.isEmpty())
        out += QStringLiteral("; %1 %2 changed on another workstation and %2 kept").arg(listed(kept), were(kept));
    if (!gone.isEmpty())
        out += QStringLiteral("; %1 %2 deleted on another workstation").arg(listed(gone), were(gone));
    if (!ownScreen.isEmpty())
        out += ownScreen.size() == 1 ? QStringLiteral("; %1 was kept: delete it from its own screen").arg(ownScreen.first())
                                     : QStringLiteral("; %1 were kept: delete them from their own screens").arg(listed(ownScreen));
    return out;
}

}  // namespace kovra
