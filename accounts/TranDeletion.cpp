#include "TranDeletion.h"

#include "AccTran.h"
#include "GblTrn.h"
#include "JrnlTrn.h"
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

// Where the posting's document lives, for the kinds deleted whole.
std::optional<DocumentKind> wholeDocument(Connection& c, const QString& kind)
{
    if (const VoucherTable* t = voucherTable(kind))
        return VoucherRecord(*t, c).document();
    if (kind == QLatin1String(kinds::Journal.code))
        return journalDocument();
    if (kind == QLatin1String(kinds::Global.code))
        return GblTrn::document();
    return std::nullopt;
}

// A posting of a document that keeps the rest of itself.
DocumentKind postingDocument()
{
    DocumentKind k;
    k.noun = QStringLiteral("Posting");
    k.rows.push_back({QStringLiteral("SELECT * FROM Trn_Mst WHERE Trn_RefNo = ?"), {}});
    k.rows.push_back({QStringLiteral("SELECT * FROM Trn_Sub WHERE Trs_RefNo = ?"), {}});
    return k;
}

}  // namespace

std::vector<ChosenPosting> ChoosePostings(Connection& c, const DeletionCondition& k)
{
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
            out.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString().trimmed().toUpper(), false, {}});
    }
    // Each document read once, as it stands now: the deletion compares it again.
    std::map<std::pair<QString, int>, OpenedDocument> documents;
    const DocumentKind posting = postingDocument();
    for (ChosenPosting& p : out) {
        if (const std::optional<DocumentKind> whole = wholeDocument(c, p.trnType)) {
            auto [at, fresh] = documents.try_emplace({p.trnType, p.trnNo});
            if (fresh)
                at->second = OpenedDocument::read(c, *whole, p.trnNo, QString::number(p.trnNo));
            // A posting whose document is not there goes alone.
            p.whole = at->second.isOpen();
            if (p.whole) {
                p.listed = at->second;
                continue;
            }
        }
        p.listed = OpenedDocument::read(c, posting, p.refNo, QString::number(p.refNo));
    }
    return out;
}

DeletionResult DeletePostings(Connection& c, const std::vector<ChosenPosting>& postings,
                              const std::function<void(int)>& progress)
{
    DeletionResult result;
    WriteTransaction tx(c);
    std::map<std::pair<QString, int>, bool> done;  // whole documents met already: deleted or kept
    int count = 0;
    for (const ChosenPosting& p : postings) {
        if (p.whole) {
            const auto [at, fresh] = done.try_emplace({p.trnType, p.trnNo}, false);
            if (!fresh) {
                result.deleted += at->second ? 1 : 0;
                continue;
            }
            if (progress)
                progress(++count);
            if (!p.listed.stillAsRead(c)) {
                result.kept << p.listed.kindNoun() + QLatin1Char(' ') + p.listed.number();
                continue;
            }
            at->second = true;
            ++result.deleted;
            AccTran(c).DelTrans(p.trnNo, p.trnType);
            if (const VoucherTable* t = voucherTable(p.trnType))
                c.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(t->name(), t->column("RefNo")), {p.trnNo});
            else if (p.trnType == QLatin1String(kinds::Journal.code))
                DeleteJournalRows(c, p.trnNo);
            else
                GblTrn::DeleteEntryRows(c, p.trnNo);
            continue;
        }
        if (progress)
            progress(++count);
        if (!p.listed.stillAsRead(c)) {
            result.kept << QStringLiteral("Posting %1").arg(p.refNo);
            continue;
        }
        ++result.deleted;
        c.exec(QStringLiteral("DELETE FROM Trn_Sub WHERE Trs_RefNo = ?"), {p.refNo});
        c.exec(QStringLiteral("DELETE FROM Trn_Mst WHERE Trn_RefNo = ?"), {p.refNo});
    }
    tx.commit();
    return result;
}

QString DeletionResult::text() const
{
    if (kept.isEmpty())
        return QStringLiteral("Success");
    QString names = kept.first();
    for (int i = 1; i < kept.size(); ++i)
        names += (i + 1 == kept.size() ? QStringLiteral(" and ") : QStringLiteral(", ")) + kept.at(i);
    return QStringLiteral("%1 deleted; %2 %3 changed on another workstation and %4 kept")
        .arg(deleted)
        .arg(names, kept.size() == 1 ? QStringLiteral("was") : QStringLiteral("were"),
             kept.size() == 1 ? QStringLiteral("was") : QStringLiteral("were"));
}

}  // namespace kovra
