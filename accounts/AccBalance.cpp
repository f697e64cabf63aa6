// The balance queries of Acc. Openings come from "Ac_Sub"; one ledger's
// postings' figures from the ledger day totals ("Trn_DayTot", kept by
// triggers on "Trn_Mst", see core/LedgerDayTotals.h), whole days, so a query
// costs the ledger's days, not its postings; every ledger's at once from the
// month totals ("Trn_MonTot") and the days at the period's edges. Amounts are BIGINT ten-thousandths, so the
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

    // Postings before the period feed the opening, those within it the
    // period's totals: whole months from the month totals, the odd days at
    // the period's edges from the day totals (through their date index), so
    // the cost follows ledgers and months, not postings.
    const QDate fromMonth(from.year(), from.month(), 1);
    const QDate firstWhole = from == fromMonth ? from : fromMonth.addMonths(1);
    const QDate afterTo = to.addDays(1);
    const QDate endWhole(afterTo.year(), afterTo.month(), 1);  // whole months end before it
    const bool wholeMonths = firstWhole < endWhole;

    struct Range {
        const char* table;  // "Trn_MonTot" or "Trn_DayTot"
        const char* on;     // its column prefix
        Filter dates;
        QDate periodFrom;  // earlier dates feed the opening
    };
    std::vector<Range> ranges;
    ranges.push_back({"Trn_MonTot", "Mt",
                      wholeMonths ? Filter{QStringLiteral(" AND (Mt_Date < ? OR (Mt_Date >= ? AND Mt_Date < ?))"),
                                           {fromMonth, firstWhole, endWhole}}
                                  : dateFilter("<", fromMonth, "Mt"),
                      fromMonth});
    const auto days = [&](const QDate& lo, const QDate& hi) {
        if (lo < hi)
            ranges.push_back({"Trn_DayTot", "Dt", dateFilter(">=", lo) + dateFilter("<", hi), from});
    };
    days(fromMonth, from);
    if (wholeMonths) {
        days(from, firstWhole);
        days(endWhole, afterTo);
    } else {
        days(from, afterTo);
    }

    // A set is read a part at a time (each head alone is one range of the
    // code index; several heads in one statement make SQLite visit every code).
    const std::vector<LedgerSet> parts = ledgers.parts();
    for (const Range& r : ranges) {
        const QString p = QLatin1String(r.on);
        const QString table = QLatin1String(r.table);
        for (const LedgerSet& part : parts) {
            const Filter where =
                r.dates + branchFilter(brnchCd, r.on) + siteFilter(site, r.on) + ledgerFilter(p + QStringLiteral("_Code"), part);
            QSqlQuery q = c.exec(
                QStringLiteral("SELECT %1_Code, "
                               "CAST(SUM(CASE WHEN %1_Date < ? THEN %1_Dr ELSE 0 END) AS BIGINT), "
                               "CAST(SUM(CASE WHEN %1_Date < ? THEN %1_Cr ELSE 0 END) AS BIGINT), "
                               "CAST(SUM(CASE WHEN %1_Date >= ? THEN %1_Dr ELSE 0 END) AS BIGINT), "
                               "CAST(SUM(CASE WHEN %1_Date >= ? THEN %1_Cr ELSE 0 END) AS BIGINT) "
                               "FROM %2 WHERE 1 = 1%3 GROUP BY %1_Code")
                    .arg(p, table, where.sql),
                QVariantList(4, r.periodFrom) + where.binds);
            while (q.next()) {
                LedgerBalance& b = out[q.value(0).toString().trimmed()];
                b.opBalDr += Decimal::fromDb(q.value(1));
                b.opBalCr += Decimal::fromDb(q.value(2));
                b.periodDr += Decimal::fromDb(q.value(3));
                b.periodCr += Decimal::fromDb(q.value(4));
            }
        }
    }
    return out;
}

}  // namespace kovra
