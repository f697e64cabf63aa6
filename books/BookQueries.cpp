#include "BookQueries.h"

#include "Acc.h"
#include "Database.h"

#include <QSet>
#include <algorithm>
#include <QSqlQuery>

namespace kovra::books {

namespace {

std::vector<BookPosting> postingsWhere(const QDate& from, const QDate& to, int brnchCd, const QString& ledger, int site,
                                       bool narrations, bool documents, const LedgerSet& ledgers)
{
    QString sql = QStringLiteral("SELECT m.Trn_RefNo, m.Trn_Date, m.Trn_DCode, m.Trn_CCode, m.Trn_Amt, %1");
    sql = sql.arg(narrations ? QStringLiteral("s.Trs_Narr1") : QStringLiteral("NULL"));
    if (documents)
        sql += QStringLiteral(", m.Trn_BillNo, m.Trn_VchNo, m.Trn_Type, m.Trn_TrnType, m.Trn_TrnNo");
    sql += QStringLiteral(" FROM Trn_Mst m ");
    if (narrations)
        sql += QStringLiteral("LEFT JOIN Trn_Sub s ON s.Trs_RefNo = m.Trn_RefNo ");
    sql += QStringLiteral("WHERE m.Trn_Date >= ? AND m.Trn_Date <= ?");
    QVariantList binds{from, to};
    if (brnchCd != Acc::AllBranches) {
        sql += QStringLiteral(" AND m.Trn_BrCd = ?");
        binds << QString::number(brnchCd);
    }
    if (!ledger.isEmpty()) {
        sql += QStringLiteral(" AND (m.Trn_CCode = ? OR m.Trn_DCode = ?)");
        binds << ledger << ledger;
    }
    if (site > 0) {
        sql += QStringLiteral(" AND m.Trn_Site = ?");
        binds << site;
    }
    if (!ledgers.all()) {
        QVariantList debits, credits;
        const QString debit = ledgers.condition(QStringLiteral("m.Trn_DCode"), debits).mid(5);
        const QString credit = ledgers.condition(QStringLiteral("m.Trn_CCode"), credits).mid(5);
        sql += QStringLiteral(" AND (") + debit + QStringLiteral(" OR ") + credit + u')';
        binds += debits;
        binds += credits;
    }
    sql += QStringLiteral(" ORDER BY m.Trn_Date, m.Trn_RefNo");

    std::vector<BookPosting> out;
    QSqlQuery q = Cn().exec(sql, binds);
    q.setForwardOnly(true);
    // Postings come by date: each date is converted once.
    QVariant lastDateValue;
    QDate lastDate;
    while (q.next()) {
        BookPosting p;
        p.refNo = q.value(0).toLongLong();
        const QVariant dateValue = q.value(1);
        if (dateValue != lastDateValue) {
            lastDateValue = dateValue;
            lastDate = toDate(dateValue);
        }
        p.date = lastDate;
        p.dCode = q.value(2).toString();
        p.cCode = q.value(3).toString();
        p.amount = Decimal::fromDb(q.value(4));
        if (narrations)
            p.narration = q.value(5).toString();
        if (documents) {
            p.billNo = q.value(6).toString().trimmed();
            p.vchNo = q.value(7).toString().trimmed();
            p.type = q.value(8).toString().trimmed();
            p.trnType = q.value(9).toString().trimmed();
            p.trnNo = q.value(10).toInt();
        }
        out.push_back(std::move(p));
    }
    return out;
}

}  // namespace

std::vector<BookPosting> periodPostings(const QDate& from, const QDate& to, int brnchCd, const QString& ledger, int site,
                                        bool narrations, bool documents)
{
    return postingsWhere(from, to, brnchCd, ledger, site, narrations, documents, {});
}

std::vector<BookPosting> periodPostings(const QDate& from, const QDate& to, int brnchCd, const LedgerSet& ledgers,
                                        bool narrations)
{
    return postingsWhere(from, to, brnchCd, {}, 0, narrations, false, ledgers);
}

bool anyPosting(const QDate& from, const QDate& to, int brnchCd)
{
    QString sql = QStringLiteral("SELECT 1 FROM Trn_Mst WHERE Trn_Date >= ? AND Trn_Date <= ?");
    QVariantList binds{from, to};
    if (brnchCd != Acc::AllBranches) {
        sql += QStringLiteral(" AND Trn_BrCd = ?");
        binds << QString::number(brnchCd);
    }
    QSqlQuery q = Cn().exec(sql + QStringLiteral(" LIMIT 1"), binds);
    return q.next();
}

Names namesOf(const std::vector<BookPosting>& postings)
{
    QSet<QString> codes;
    for (const BookPosting& p : postings) {
        codes.insert(p.dCode.trimmed());
        codes.insert(p.cCode.trimmed());
    }
    Names names;
    if (codes.isEmpty())
        return names;
    // A few codes are asked for by name; many read the whole chart at once.
    QString sql = QStringLiteral("SELECT Ac_Code, Ac_Name FROM Ac_Mst");
    QVariantList binds;
    if (codes.size() <= 200) {
        QStringList marks;
        for (const QString& c : codes) {
            marks << QStringLiteral("?");
            binds << c;
        }
        sql += QStringLiteral(" WHERE Ac_Code IN (") + marks.join(u',') + u')';
    }
    QSqlQuery q = Cn().exec(sql, binds);
    while (q.next())
        names.insert(q.value(0).toString().trimmed(), q.value(1).toString().trimmed());
    return names;
}

std::vector<LedgerHead> ledgerHeadsByName()
{
    std::vector<LedgerHead> out;
    QSqlQuery q = Cn().exec(QStringLiteral("SELECT Ac_Code, Ac_Name FROM Ac_Mst"));
    while (q.next())
        out.push_back({q.value(0).toString().trimmed(), q.value(1).toString().trimmed()});
    std::stable_sort(out.begin(), out.end(), [](const LedgerHead& a, const LedgerHead& b) {
        const int c = a.name.compare(b.name, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.code < b.code;
    });
    return out;
}

}  // namespace kovra::books
