// The balance queries of Acc. Openings come from "Ac_Sub"; one ledger's
// postings' figures from the ledger day totals ("Trn_DayTot", kept by
// triggers on "Trn_Mst", see core/LedgerDayTotals.h), whole days, so a query
// costs the ledger's days, not its postings; every ledger's at once from the
// month totals ("Trn_MonTot") and the days of the months the period's edges
// cut (PeriodReading). Amounts are BIGINT ten-thousandths, so the sums the
// database returns are exact; only the final differences are taken here, in
// Decimal.

#include "Acc.h"

#include "DataAccess.h"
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

QDate monthStart(const QDate& d) { return {d.year(), d.month(), 1}; }

// How every ledger's postings' figures for a period are read from the
// totals. A posting day lies before the period (the opening, side 0), in
// it (side 1) or after it (side 2). The month totals are read whole, split
// at two month starts: months before `monthFrom` to side 0, those from it
// up to `monthEnd` to side 1. The days whose month thereby lies on another
// side than the day itself are read from the day totals and moved to their
// own side. Each edge of the period inside a month is met at its month's
// start or at the next month's start, whichever leaves fewer days to move:
// at most about half a month at an edge, whichever part of it the edge cuts.
struct PeriodReading {
    QDate from, afterTo;
    QDate monthFrom, monthEnd;

    // Days from `from` up to `to` (excluded) whose side and whose month's
    // side are the same throughout, and differ.
    struct Segment {
        QDate from, to;
        int daySide, monthSide;
    };

    static PeriodReading of(const QDate& from, const QDate& to)
    {
        // An empty period (`to` before `from`) has its opening all the same.
        const QDate afterTo = std::max(to.addDays(1), from);
        std::optional<PeriodReading> best;
        qint64 fewest = 0;
        for (const QDate& m0 : monthCutsNear(from)) {
            for (const QDate& m1 : monthCutsNear(afterTo)) {
                if (m1 < m0)
                    continue;
                const PeriodReading r{from, afterTo, m0, m1};
                qint64 days = 0;
                for (const Segment& s : r.movedDays())
                    days += s.from.daysTo(s.to);
                if (!best || days < fewest) {
                    best = r;
                    fewest = days;
                }
            }
        }
        return *best;
    }

    std::vector<Segment> movedDays() const
    {
        std::vector<QDate> points{from, afterTo, monthFrom, monthEnd};
        std::sort(points.begin(), points.end());
        points.erase(std::unique(points.begin(), points.end()), points.end());
        std::vector<Segment> out;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const QDate& d = points[i];
            const int daySide = d < from ? 0 : d < afterTo ? 1 : 2;
            const int monthSide = d < monthFrom ? 0 : d < monthEnd ? 1 : 2;
            if (daySide != monthSide)
                out.push_back({d, points[i + 1], daySide, monthSide});
        }
        return out;
    }

    // One statement for the ledgers of `part`: per ledger with a posting up
    // to the period's end, its code, the debits and credits before the
    // period and those within it.
    Filter statement(int brnchCd, int site, const LedgerSet& part) const
    {
        const auto rest = [&](const char* on, const QString& code) {
            return branchFilter(brnchCd, on) + siteFilter(site, on) + ledgerFilter(code, part);
        };
        Filter all = Filter{QStringLiteral("SELECT Mt_Code AS c, "
                                           "SUM(CASE WHEN Mt_Date < ? THEN Mt_Dr ELSE 0 END) AS odr, "
                                           "SUM(CASE WHEN Mt_Date < ? THEN Mt_Cr ELSE 0 END) AS ocr, "
                                           "SUM(CASE WHEN Mt_Date >= ? THEN Mt_Dr ELSE 0 END) AS pdr, "
                                           "SUM(CASE WHEN Mt_Date >= ? THEN Mt_Cr ELSE 0 END) AS pcr, "
                                           "SUM(Mt_Count) AS n FROM Trn_MonTot WHERE Mt_Date < ?"),
                            {monthFrom, monthFrom, monthFrom, monthFrom, monthEnd}}
            + rest("Mt", QStringLiteral("Mt_Code")) + Filter{QStringLiteral(" GROUP BY Mt_Code"), {}};
        for (const Segment& s : movedDays()) {
            // The days' figures join their own side and leave their month's;
            // `n` counts the posting sides up to the period's end.
            const auto moved = [&](int side, const QString& sum) {
                return s.daySide == side ? sum : s.monthSide == side ? QStringLiteral("-") + sum : QStringLiteral("0");
            };
            const auto counted = [&](int side) { return side <= 1 ? 1 : 0; };
            const QString count = QStringLiteral("SUM(Dt_Count)");
            const int n = counted(s.daySide) - counted(s.monthSide);
            const QString dr = QStringLiteral("SUM(Dt_Dr)"), cr = QStringLiteral("SUM(Dt_Cr)");
            all = all
                + Filter{QStringLiteral(" UNION ALL SELECT Dt_Code, %1, %2, %3, %4, %5 FROM Trn_DayTot "
                                        "WHERE Dt_Date >= ? AND Dt_Date < ?")
                             .arg(moved(0, dr), moved(0, cr), moved(1, dr), moved(1, cr),
                                  n > 0 ? count : n < 0 ? QStringLiteral("-") + count : QStringLiteral("0")),
                         {s.from, s.to}}
                + rest("Dt", QStringLiteral("Dt_Code")) + Filter{QStringLiteral(" GROUP BY Dt_Code"), {}};
        }
        all.sql = QStringLiteral("SELECT c, CAST(SUM(odr) AS BIGINT), CAST(SUM(ocr) AS BIGINT), "
                                 "CAST(SUM(pdr) AS BIGINT), CAST(SUM(pcr) AS BIGINT) FROM (%1) x "
                                 "GROUP BY c HAVING SUM(n) <> 0")
                      .arg(all.sql);
        return all;
    }

private:
    static std::vector<QDate> monthCutsNear(const QDate& edge)
    {
        const QDate month = monthStart(edge);
        if (month == edge)
            return {edge};
        return {month, month.addMonths(1)};
    }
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
        const Filter query = reading.statement(brnchCd, site, part);
        QSqlQuery q = c.exec(query.sql, query.binds);
        while (q.next()) {
            LedgerBalance& b = out[q.value(0).toString().trimmed()];
            b.opBalDr += Decimal::fromDb(q.value(1));
            b.opBalCr += Decimal::fromDb(q.value(2));
            b.periodDr += Decimal::fromDb(q.value(3));
            b.periodCr += Decimal::fromDb(q.value(4));
        }
    }
    return out;
}

}  // namespace kovra
