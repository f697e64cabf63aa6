// The balance queries of Acc. Openings come from "Ac_Sub"; one ledger's
// postings' figures from the ledger day totals ("Trn_DayTot", kept by
// triggers on "Trn_Mst", see core/LedgerDayTotals.h), whole days, so a query
// costs the ledger's days, not its postings; every ledger's at once from the
// month totals ("Trn_MonTot") with their running figures for the months the
// period's edges cut (PeriodReading). Amounts are BIGINT ten-thousandths, so the sums the
// database returns are exact; only the final differences are taken here, in
// Decimal.

#include "Acc.h"

#include "DataAccess.h"
#include "LedgerDayTotals.h"
#include "LoginState.h"

#include <QSqlQuery>
#include <algorithm>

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

// How every ledger's postings' figures for a period are read from the month
// totals ("Trn_MonTot") up to the month of the period's last day, in one
// statement whatever the period's edges: a month before the period counts
// whole in the opening, the month of its first day up to the day before it
// (its running figures), and everything up to the period's last day (whole
// months, and the last one up to that day) counts up to its end. An edge
// inside a month so costs no row more than the whole month: 10 to 20 May
// reads May's rows once, for both edges.
class PeriodReading {
public:
    static PeriodReading of(const QDate& from, const QDate& to)
    {
        // An empty period (`to` before `from`) has its opening all the same.
        const QDate last = std::max(to, from.addDays(-1));
        PeriodReading r;
        r.firstMonth_ = monthOf(from);
        r.dayBefore_ = from.day() - 1;
        r.lastMonth_ = monthOf(last);
        r.lastDay_ = last.day() == last.daysInMonth() ? 31 : last.day();
        return r;
    }

    // One statement for the ledgers of `part`: a row per ledger's code, the
    // debits and credits before the period, those up to its end, and the
    // number of its posting sides up to its end. Each row is compared with
    // the months' cuts several times; on SQLite the month's date is taken
    // without its column's numeric affinity ("+"), so each comparison is one
    // of two texts instead of two failed conversions to a number first.
    Filter statement(int brnchCd, int site, const LedgerSet& part, Backend backend) const
    {
        const QString month = backend == Backend::SQLite ? QStringLiteral("+Mt_Date") : QStringLiteral("Mt_Date");
        // Every ledger's rows on SQLite are read in the table's own order and
        // grouped apart ("+" keeps the key's index out of the grouping):
        // walked in code order through that index, each month row was a
        // visit to another page of the table, a ledger's months being
        // written far apart, so the table was read many times over.
        const QString group = backend == Backend::SQLite && part.all() ? QStringLiteral("+Mt_Code") : QStringLiteral("Mt_Code");
        Filter f{QStringLiteral("SELECT Mt_Code"), {}};
        for (const char* figure : {"Dr", "Cr"}) {
            const QString day = daytotals::monthUpToDay(backend, figure, dayBefore_);
            f = f
                + (dayBefore_ == 0
                       ? Filter{QStringLiteral(", CAST(SUM(CASE WHEN %2 < ? THEN Mt_%1 ELSE 0 END) AS BIGINT)")
                                    .arg(QLatin1String(figure), month),
                                {firstMonth_}}
                       : Filter{QStringLiteral(", CAST(SUM(CASE WHEN %3 < ? THEN Mt_%1 WHEN %3 = ? THEN %2 "
                                               "ELSE 0 END) AS BIGINT)")
                                    .arg(QLatin1String(figure), day, month),
                                {firstMonth_, firstMonth_}});
        }
        for (const char* figure : {"Dr", "Cr", "Count"})
            f = f + upToEnd(figure, month, backend);
        return f + Filter{QStringLiteral(" FROM Trn_MonTot WHERE %1 <= ?").arg(month), {lastMonth_}}
            + branchFilter(brnchCd, "Mt") + siteFilter(site, "Mt")
            + ledgerFilter(QStringLiteral("Mt_Code"), part) + Filter{QStringLiteral(" GROUP BY ") + group, {}};
    }

private:
    static QDate monthOf(const QDate& d) { return {d.year(), d.month(), 1}; }

    // The sum of `figure` up to the period's last day: whole months before
    // its month, that month up to the day.
    Filter upToEnd(const char* figure, const QString& month, Backend backend) const
    {
        const QString day = daytotals::monthUpToDay(backend, figure, lastDay_);
        if (lastDay_ > 30)
            return {QStringLiteral(", CAST(SUM(%1) AS BIGINT)").arg(day), {}};
        return {QStringLiteral(", CAST(SUM(CASE WHEN %3 < ? THEN Mt_%1 ELSE %2 END) AS BIGINT)")
                    .arg(QLatin1String(figure), day, month),
                {lastMonth_}};
    }

    QDate firstMonth_, lastMonth_;
    int dayBefore_ = 0;  // the days of the first month before the period (0 to 30)
    int lastDay_ = 31;   // the period's last day in its month; 31 for the month's last day
};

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
    // Refused before anything is read: an invalid date has no month and no
    // day to read the totals of.
    for (const auto& [date, which] : {std::pair{from, "first"}, std::pair{to, "last"}})
        if (!date.isValid())
            throw DbError(QStringLiteral("The balances cannot be read: the period's %1 day is not a valid date.")
                              .arg(QLatin1String(which)));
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

    // The postings' figures, one statement for a part of the ledgers at a
    // time (each head alone is one range of the code index; several heads
    // in one statement make SQLite visit every code).
    const PeriodReading reading = PeriodReading::of(from, to);
    for (const LedgerSet& part : ledgers.parts()) {
        const Filter query = reading.statement(brnchCd, site, part, c.backend());
        QSqlQuery q = c.exec(query.sql, query.binds);
        // Only a ledger with posting sides up to `to` joins the map; the
        // period's figures are those up to its end less the opening's.
        while (q.next()) {
            if (q.value(5).toLongLong() == 0)
                continue;
            LedgerBalance& b = out[q.value(0).toString().trimmed()];
            const Decimal openingDr = Decimal::fromDb(q.value(1)), openingCr = Decimal::fromDb(q.value(2));
            b.opBalDr += openingDr;
            b.opBalCr += openingCr;
            b.periodDr += Decimal::fromDb(q.value(3)) - openingDr;
            b.periodCr += Decimal::fromDb(q.value(4)) - openingCr;
        }
    }
    return out;
}

}  // namespace kovra
