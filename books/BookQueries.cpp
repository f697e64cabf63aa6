/*
 * Assembles and runs the posting queries behind the books. One SQL text is built from the filters,
 * with each bind value appended in the same order as its '?' placeholder. The postings are then
 * read either all at once into a vector or one at a time through PostingReader. Ledger names come
 * from a second query on Ac_Mst, either for a list of codes or for the whole chart. Day totals
 * give a quick count for progress, and a LIMIT 1 probe answers whether any posting exists.
 */
#include "BookQueries.h"

#include "Acc.h"
#include "Database.h"
#include "LongRead.h"

#include <QSet>
#include <algorithm>
#include <QSqlQuery>

namespace kovra::books {

namespace {

// `binds` arrives holding the two date bounds, and each filter appends its values as it appends
// its placeholders, so the filters must stay in this order. Column 5 is always selected, either
// the narration or NULL, so the document columns always start at index 6.
QString postingsSql(int brnchCd, const QString& ledger, int site, bool narrations, bool documents,
                    const LedgerSet& ledgers, QVariantList& binds)
{
    // A posting's narration is looked up by its key for each posting read:
    // joined instead, PostgreSQL chose to scan and hash every narration of
    // the company for a month's cash book.
    QString sql = QStringLiteral("SELECT m.Trn_RefNo, m.Trn_Date, m.Trn_DCode, m.Trn_CCode, m.Trn_Amt, %1");
    sql = sql.arg(narrations ? QStringLiteral("(SELECT s.Trs_Narr1 FROM Trn_Sub s WHERE s.Trs_RefNo = m.Trn_RefNo)")
                             : QStringLiteral("NULL"));
    if (documents)
        sql += QStringLiteral(", m.Trn_BillNo, m.Trn_VchNo, m.Trn_Type, m.Trn_TrnType, m.Trn_TrnNo");
    // Up to the day after the last (bound by the caller): on SQLite a
    // posting's date text may carry a time, and it is still of its day.
    sql += QStringLiteral(" FROM Trn_Mst m WHERE m.Trn_Date >= ? AND m.Trn_Date < ?");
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
        // mid(5) drops the first five characters of each condition text so that the two can be
        // joined by OR inside one bracket. The debit values are appended before the credit values,
        // matching the order of their placeholders.
        const QString debit = ledgers.condition(QStringLiteral("m.Trn_DCode"), debits).mid(5);
        const QString credit = ledgers.condition(QStringLiteral("m.Trn_CCode"), credits).mid(5);
        sql += QStringLiteral(" AND (") + debit + QStringLiteral(" OR ") + credit + u')';
        binds += debits;
        binds += credits;
    }
    // The date order is what gives the books their day breaks in a single pass.
    return sql + QStringLiteral(" ORDER BY m.Trn_Date, m.Trn_RefNo");
}

std::vector<BookPosting> postingsWhere(const QDate& from, const QDate& to, int brnchCd, const QString& ledger, int site,
                                       bool narrations, bool documents, const LedgerSet& ledgers)
{
    std::vector<BookPosting> out;
    PostingReader reader(from, to, brnchCd, ledger, site, narrations, documents, ledgers);
    BookPosting p;
    while (reader.next(p))
        out.push_back(std::move(p));  // next() fills every field the reader reads
    return out;
}

Names namesWhere(const QSet<QString>& codes)
{
    // A few codes are asked for by name; many (or none given) read the whole chart at once.
    QString sql = QStringLiteral("SELECT Ac_Code, Ac_Name FROM Ac_Mst");
    QVariantList binds;
    // With more than 200 codes the whole chart is read instead of building a long IN list; the
    // extra names do no harm because callers look names up by code. Three codes give "IN (?,?,?)".
    if (!codes.isEmpty() && codes.size() <= 200) {
        QStringList marks;
        for (const QString& c : codes) {
            marks << QStringLiteral("?");
            binds << c;
        }
        sql += QStringLiteral(" WHERE Ac_Code IN (") + marks.join(u',') + u')';
    }
    Names names;
    QSqlQuery q = Cn().exec(sql, binds);
    while (q.next())
        names.insert(q.value(0).toString().trimmed(), q.value(1).toString().trimmed());
    return names;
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

PostingReader::PostingReader(const QDate& from, const QDate& to, int brnchCd, const QString& ledger, int site,
                             bool narrations, bool documents, const LedgerSet& ledgers)
    : narrations_(narrations), documents_(documents)
{
    // The upper bound is the day after `to`, compared with '<': a `to` of 31/03 gives Trn_Date <
    // 01/04.
    QVariantList binds{from, to.addDays(1)};
    const QString sql = postingsSql(brnchCd, ledger, site, narrations, documents, ledgers, binds);
    // The query runs here, so a failure surfaces before any posting is read.
    q_ = longRead(Cn(), sql, binds);
}

bool PostingReader::next(BookPosting& p)
{
    if (!q_.next())
        return false;
    p.refNo = q_.value(0).toLongLong();
    // Postings come by date: each date is converted once.
    const QVariant dateValue = q_.value(1);
    // The raw values are compared, so toDate runs once per run of equal dates; postings out of
    // date order would still convert correctly, only more often.
    if (dateValue != lastDateValue_) {
        lastDateValue_ = dateValue;
        lastDate_ = toDate(dateValue);
    }
    p.date = lastDate_;
    p.dCode = q_.value(2).toString();
    p.cCode = q_.value(3).toString();
    p.amount = Decimal::fromDb(q_.value(4));
    if (narrations_)
        p.narration = q_.value(5).toString();
    if (documents_) {
        p.billNo = q_.value(6).toString().trimmed();
        p.vchNo = q_.value(7).toString().trimmed();
        p.type = q_.value(8).toString().trimmed();
        p.trnType = q_.value(9).toString().trimmed();
        p.trnNo = q_.value(10).toInt();
    }
    return true;
}

int postingCount(const QString& ledger, const QDate& from, const QDate& to, int brnchCd, int site)
{
    // The day totals are bounded inclusively on both dates, unlike the day-after bound used on
    // Trn_Mst. COALESCE gives 0 when no day total matches.
    QString sql = QStringLiteral("SELECT COALESCE(SUM(Dt_Count), 0) FROM Trn_DayTot WHERE Dt_Code = ? AND Dt_Date >= ? "
                                 "AND Dt_Date <= ?");
    QVariantList binds{ledger, from, to};
    if (brnchCd != Acc::AllBranches) {
        sql += QStringLiteral(" AND Dt_BrCd = ?");
        binds << QString::number(brnchCd);
    }
    if (site > 0) {
        sql += QStringLiteral(" AND Dt_Site = ?");
        binds << site;
    }
    return Cn().scalar(sql, binds).toInt();
}

bool anyPosting(const QDate& from, const QDate& to, int brnchCd)
{
    QString sql = QStringLiteral("SELECT 1 FROM Trn_Mst WHERE Trn_Date >= ? AND Trn_Date < ?");
    QVariantList binds{from, to.addDays(1)};
    if (brnchCd != Acc::AllBranches) {
        sql += QStringLiteral(" AND Trn_BrCd = ?");
        binds << QString::number(brnchCd);
    }
    // LIMIT 1 is appended after every filter, so the probe stops at the first matching posting.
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
    // An empty set would make namesWhere read the whole chart, so no postings gives empty names
    // without a query.
    return codes.isEmpty() ? Names{} : namesWhere(codes);
}

Names chartNames() { return namesWhere({}); }

std::vector<LedgerHead> ledgerHeadsByName()
{
    std::vector<LedgerHead> out;
    QSqlQuery q = Cn().exec(QStringLiteral("SELECT Ac_Code, Ac_Name FROM Ac_Mst"));
    while (q.next())
        out.push_back({q.value(0).toString().trimmed(), q.value(1).toString().trimmed()});
    // Sorted here rather than by ORDER BY, so the order is the same on every back end; stable_sort
    // with the code as tie-break makes equal names come out in a fixed order.
    std::stable_sort(out.begin(), out.end(), [](const LedgerHead& a, const LedgerHead& b) {
        const int c = a.name.compare(b.name, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.code < b.code;
    });
    return out;
}

}  // namespace kovra::books
