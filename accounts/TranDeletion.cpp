#include "TranDeletion.h"

#include "GblTrn.h"
#include "JrnlTrn.h"

#include <QSqlQuery>

namespace kovra {

std::vector<ChosenPosting> ChoosePostings(Connection& c, const DeletionCondition& k)
{
    QString sql = QStringLiteral("SELECT Trn_RefNo, Trn_TrnNo, Trn_TrnType FROM Trn_Mst WHERE Trn_Date BETWEEN ? AND ?");
    QVariantList binds{k.from, k.to};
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
    QSqlQuery q = c.exec(sql + QStringLiteral(" ORDER BY Trn_RefNo"), binds);
    while (q.next())
        out.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString()});
    return out;
}

void DeletePostings(Connection& c, const std::vector<ChosenPosting>& postings, const std::function<void(int)>& progress)
{
    WriteTransaction tx(c);
    int count = 0;
    for (const ChosenPosting& p : postings) {
        if (progress)
            progress(++count);
        const QString kind = p.trnType.trimmed().toUpper();
        if (kind == u"RCPM") {
            c.exec(QStringLiteral("DELETE FROM RecPay_Trn WHERE Rp_RefNo = ?"), {p.trnNo});
        } else if (kind == u"JRNL") {
            DeleteJournalRows(c, p.trnNo);
        } else if (kind == u"GLBL") {
            GblTrn::DeleteEntryRows(c, p.trnNo);
        }
        c.exec(QStringLiteral("DELETE FROM Trn_Mst WHERE Trn_RefNo = ?"), {p.refNo});
        c.exec(QStringLiteral("DELETE FROM Trn_Sub WHERE Trs_RefNo = ?"), {p.refNo});
    }
    tx.commit();
}

}  // namespace kovra
