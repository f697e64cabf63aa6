// The balance queries of Acc. Openings come from "Ac_Sub"; one ledger's
// postings' figures from the ledger day totals ("Trn_DayTot", kept by
// triggers on "Trn_Mst", see core/LedgerDayTotals.h), whole days, so a query
// costs the ledger's days, not its postings; every ledger's at once from the
// postings' covering indexes. Amounts are BIGINT ten-thousandths, so the
// sums the database returns are exact; only the final differences are taken
// here, in Decimal.

#include "Acc.h"

#include "DataAccess.h"
#include "LoginState.h"

#include <QSqlQuery>

namespace kovra {

namespace {

// A condition on the day totals or the postings. The branch column holds
// the branch number as text.
struct Filter {
    QString sql;
    QVariantList binds;
};

Filter operator+(Filter a, const Filter& b)
{
    a.sql += b.sql;
    a.binds += b.binds;
    return a;
}

// `on` names the columns' table: "Dt" the day totals, "Trn" the postings.
Filter dateFilter(const char* comparison, const QDate& date, const char* on = "Dt")
{
    return {QStringLiteral(" AND %1_Date %2 ?").arg(QLatin1String(on), QLatin1String(comparison)), {date}};
}

Filter branchFilter(int brnchCd, const char* on = "Dt")
{
    if (brnchCd == Acc::AllBranches)
        return {};
    return {QStringLiteral(" AND %1_BrCd = ?").arg(QLatin1String(on)), {QString::number(brnchCd)}};
}

Filter siteFilter(int site, const char* on = "Dt")
{
    if (site <= 0)
        return {};
    return {QStringLiteral(" AND %1_Site = ?").arg(QLatin1String(on)), {site}};
}

Filter ledgerFilter(const QString& column, const LedgerSet& set)
{
    Filter f;
    f.sql = set.condition(column, f.binds);
    return f;
}

// Debit and credit totals of a ledger's postings on the days that meet
// `filter`, in one round trip.
std::pair<Decimal, Decimal> postingTotals(const QString& code, const Filter& filter)
{
    QSqlQuery q = Cn().exec(
        QStringLiteral("SELECT CAST(COALESCE(SUM(Dt_Dr), 0) AS BIGINT), CAST(COALESCE(SUM(Dt_Cr), 0) AS BIGINT) "
                       "FROM Trn_DayTot WHERE Dt_Code = ?%1")
            .arg(filter.sql),
        QVariantList{code} + filter.binds);
    q.next();
    return {Decimal::fromDb(q.value(0)), Decimal::fromDb(q.value(1))};
}

// The openings of a ledger for the branch selector; nullopt when the branch
// has no openings row (all branches always give a row, zero when empty).
std::optional<std::pair<Decimal, Decimal>> openings(const QString& code, int brnchCd)
{
    QSqlQuery q = brnchCd == Acc::AllBranches
        ? Cn().exec(QStringLiteral("SELECT CAST(COALESCE(SUM(As_OpBalDr), 0) AS BIGINT), "
                                   "CAST(COALESCE(SUM(As_OpBalCr), 0) AS BIGINT) FROM Ac_Sub WHERE As_Code = ?"),
                    {code})
        : Cn().exec(QStringLiteral("SELECT As_OpBalDr, As_OpBalCr FROM Ac_Sub WHERE As_Code = ? AND As_Branch = ?"),
                    {code, brnchCd});
    if (!q.next())
        return std::nullopt;
    return std::pair{Decimal::fromDb(q.value(0)), Decimal::fromDb(q.value(1))};
}

}  // namespace

std::vector<LedgerSet> LedgerSet::parts() const
{
    if (all())
        return {*this};
    std::vector<LedgerSet> out;
    for (const QString& head : heads)
        out.push_back({{head}, {}});
    if (!codes.isEmpty())
        out.push_back({{}, codes});
    return out;
}

QString LedgerSet::condition(const QString& column, QVariantList& binds) const
{
    if (all())
        return {};
    QStringList parts;
    for (const QString& head : heads) {
        const QChar last = head.isEmpty() ? QChar() : head.back();
        if (last >= u'0' && last < u'9') {
            parts << QStringLiteral("(%1 >= ? AND %1 < ? AND substr(%1, 1, %2) = ?)").arg(column).arg(head.size());
            binds << head << head.left(head.size() - 1) + QChar(last.unicode() + 1) << head;
        } else {
            parts << QStringLiteral("substr(%1, 1, %2) = ?").arg(column).arg(head.size());
            binds << head;
        }
    }
    if (!codes.isEmpty()) {
        parts << QStringLiteral("%1 IN (%2)").arg(column, QStringList(codes.size(), QStringLiteral("?")).join(u','));
        for (const QString& code : codes)
            binds << code;
    }
    return QStringLiteral(" AND (") + parts.join(QStringLiteral(" OR ")) + u')';
}

ScopedSiteChoice::ScopedSiteChoice(int site) : chosen_(SelSiteCode) { SelSiteCode = site; }
ScopedSiteChoice::~ScopedSiteChoice() { SelSiteCode = chosen_; }

bool Acc::GetOpBal(const QString& accCode, const QDate& frmDate, const QDate& toDate, int brnchCd,
                   Decimal& opBalDr, Decimal& opBalCr, std::optional<int> siteSel)
{
    // Callers' site arguments are not used: the site chosen on the current
    // screen is the one that counts, and the books are written against that.
    Q_UNUSED(toDate);
    Q_UNUSED(siteSel);
    const QString code = accCode.trimmed();
    if (auto op = openings(code, brnchCd)) {
        opBalDr = op->first;
        opBalCr = op->second;
    }
    const auto [dr, cr] = postingTotals(
        code, dateFilter("<", frmDate) + branchFilter(brnchCd) + siteFilter(SelSiteCode));
    opBalDr += dr;
    opBalCr += cr;
    return true;
}

Decimal Acc::GetClBal(const QString& accCode, const QDate& frmDate, const QDate& toDate, int brnchCd)
{
    const auto [dr, cr] = postingTotals(accCode.trimmed(),
                                        dateFilter(">=", frmDate) + dateFilter("<=", toDate) + branchFilter(brnchCd));
    return dr - cr;
}

Decimal Acc::GetClBalAsOn(const QString& accCode, const QDate& asOn, int brnchCd)
{
    const QString code = accCode.trimmed();
    const auto op = openings(code, brnchCd).value_or(std::pair{Decimal(), Decimal()});
    const auto [dr, cr] = postingTotals(code, dateFilter("<=", asOn) + branchFilter(brnchCd));
    return op.first + dr - op.second - cr;
}

std::map<QString, LedgerBalance> Acc::GetPeriodBalances(const QDate& from, const QDate& to, int brnchCd, int site,
                                                        const LedgerSet& ledgers)
{
    std::map<QString, LedgerBalance> out;
    Connection& c = Cn();

    if (ledgers.all()) {
        QSqlQuery all = c.exec(QStringLiteral("SELECT Ac_Code FROM Ac_Mst"));
        while (all.next())
            out[all.value(0).toString().trimmed()];
    }

    const Filter openingsOf = ledgerFilter(QStringLiteral("As_Code"), ledgers);
    QSqlQuery op = brnchCd == AllBranches
        ? c.exec(QStringLiteral("SELECT As_Code, CAST(SUM(As_OpBalDr) AS BIGINT), CAST(SUM(As_OpBalCr) AS BIGINT) "
                                "FROM Ac_Sub WHERE 1 = 1%1 GROUP BY As_Code").arg(openingsOf.sql),
                 openingsOf.binds)
        : c.exec(QStringLiteral("SELECT As_Code, As_OpBalDr, As_OpBalCr FROM Ac_Sub WHERE As_Branch = ?%1")
                     .arg(openingsOf.sql),
                 QVariantList{brnchCd} + openingsOf.binds);
    while (op.next()) {
        LedgerBalance& b = out[op.value(0).toString().trimmed()];
        b.opBalDr += Decimal::fromDb(op.value(1));
        b.opBalCr += Decimal::fromDb(op.value(2));
    }

    // Every ledger at once is read from the postings, one grouped pass per
    // side over the covering ledger indexes: the day totals, read through
    // their key with a lookup per row, cost more for all ledgers together
    // (docs/PERFORMANCE.md). Postings before the period feed the opening,
    // those within it the period's totals.
    const Filter filter = dateFilter("<=", to, "Trn") + branchFilter(brnchCd, "Trn") + siteFilter(site, "Trn");
    // A set is read a part at a time (each head alone is one range of the
    // code index; several heads in one statement make SQLite visit every code).
    const std::vector<LedgerSet> parts = ledgers.parts();
    for (const bool debit : {true, false}) {
        for (const LedgerSet& part : parts) {
            const QString column = debit ? QStringLiteral("Trn_DCode") : QStringLiteral("Trn_CCode");
            const Filter side = ledgerFilter(column, part) + filter;
            QSqlQuery q = c.exec(
                QStringLiteral("SELECT %1, CAST(SUM(CASE WHEN Trn_Date < ? THEN Trn_Amt ELSE 0 END) AS BIGINT), "
                               "CAST(SUM(CASE WHEN Trn_Date >= ? THEN Trn_Amt ELSE 0 END) AS BIGINT) "
                               "FROM Trn_Mst WHERE 1 = 1%2 GROUP BY %1")
                    .arg(column, side.sql),
                QVariantList{from, from} + side.binds);
            while (q.next()) {
                LedgerBalance& b = out[q.value(0).toString().trimmed()];
                const Decimal before = Decimal::fromDb(q.value(1));
                const Decimal within = Decimal::fromDb(q.value(2));
                (debit ? b.opBalDr : b.opBalCr) += before;
                (debit ? b.periodDr : b.periodCr) += within;
            }
        }
    }
    return out;
}

}  // namespace kovra
