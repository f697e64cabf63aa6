// The balance queries of Acc. Openings come from "Ac_Sub"; one ledger's
// postings' figures from the ledger day totals ("Trn_DayTot", kept by
// triggers on "Trn_Mst", see core/LedgerDayTotals.h), whole days, so a query
// costs the ledger's days, not its postings; every ledger's at once from the
// month totals ("Trn_MonTot") and the weeks and days of the months the
// period's edges cut (PeriodReading). Amounts are BIGINT ten-thousandths, so the sums the
// database returns are exact; only the final differences are taken here, in
// Decimal.

#include "Acc.h"

#include "DataAccess.h"
#include "LedgerDayTotals.h"
#include "LoginState.h"

#include <QSqlQuery>
#include <algorithm>
#include <array>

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

// How every ledger's postings' figures for a period are read from the
// totals. A posting day lies before the period (the opening, side 0), in it
// (side 1) or after it (side 2). Each totals table from the coarsest places
// its rows by two cuts at starts of its spans: rows before the first cut to
// side 0, those up to the second to side 1. The month totals are read whole
// up to their second cut; the finer tables only where their placing differs
// from the next coarser one's, each such row moved from the coarser side to
// its own, down to the days, which place every posting on its true side.
// The cuts near each edge are chosen to read the fewest rows: an edge inside
// a month costs a few weeks and days, wherever in the month it falls.
class PeriodReading {
public:
    static PeriodReading of(const QDate& from, const QDate& to)
    {
        // An empty period (`to` before `from`) has its opening all the same.
        const QDate afterTo = std::max(to.addDays(1), from);
        std::optional<PeriodReading> best;
        for (const QDate& m0 : cutsNear(Span::Month, from))
            for (const QDate& m1 : cutsNear(Span::Month, afterTo))
                for (const QDate& w0 : cutsNear(Span::Week, from))
                    for (const QDate& w1 : cutsNear(Span::Week, afterTo)) {
                        if (m1 < m0 || w1 < w0)
                            continue;
                        const PeriodReading r({{{m0, m1}, {w0, w1}, {from, afterTo}}});
                        if (!best || r.cost() < best->cost())
                            best = r;
                    }
        return *best;
    }

    // One statement for the ledgers of `part`: rows of a ledger's code, the
    // debits and credits before the period and those within it, and the
    // number of its posting sides up to the period's end, to be summed per
    // ledger (a ledger may have a row from the months and one from the
    // edges). The edges' rows, whatever their tables and however many
    // segments both edges move, are summed into one row per ledger by one
    // grouping: each row the program reads costs it as much as the database
    // spends reading several, so an edge adds about a ledger's row, not one
    // per table and segment. On PostgreSQL the server sums the months into
    // the same grouping (it sends every row as text); SQLite groups the
    // months apart, in the order of their key, where one grouping over all
    // would sort every month's row through a temporary tree.
    Filter statement(int brnchCd, int site, const LedgerSet& part, Backend backend) const
    {
        const auto rest = [&](const Table& t) {
            return branchFilter(brnchCd, t.on) + siteFilter(site, t.on)
                + ledgerFilter(QLatin1String(t.on) + QStringLiteral("_Code"), part);
        };
        const auto unionOf = [](const std::vector<Filter>& parts) {
            Filter all = parts.front();
            for (size_t i = 1; i < parts.size(); ++i)
                all = all + Filter{QStringLiteral(" UNION ALL "), {}} + parts[i];
            return all;
        };
        const auto grouped = [](const Filter& rows) {
            return Filter{QStringLiteral("SELECT c, CAST(SUM(a) AS BIGINT), CAST(SUM(b) AS BIGINT), CAST(SUM(d) AS BIGINT), "
                                         "CAST(SUM(e) AS BIGINT), CAST(SUM(n) AS BIGINT) FROM ("),
                          {}}
                + rows + Filter{QStringLiteral(") AS t GROUP BY c"), {}};
        };
        std::vector<Filter> edges;
        for (size_t level = 1; level < kLevels; ++level)
            for (const Segment& s : moved(level))
                edges.push_back(edgeRows(level, s, backend) + rest(kTables[level]));
        const bool oneGrouping = backend == Backend::PostgreSQL && !edges.empty();
        // Whole months alone need no grouping but their own.
        const auto summed = [&](const QString& figure, const char* name) {
            return oneGrouping ? QStringLiteral("%1 AS %2").arg(figure, QLatin1String(name))
                               : QStringLiteral("CAST(SUM(%1) AS BIGINT)").arg(figure);
        };
        const Cuts& months = cuts_[0];
        const Filter monthRows =
            Filter{QStringLiteral("SELECT Mt_Code%1, %2, %3, %4, %5, %6 FROM Trn_MonTot WHERE Mt_Date < ?")
                       .arg(oneGrouping ? QStringLiteral(" AS c") : QString(),
                            summed(QStringLiteral("CASE WHEN Mt_Date < ? THEN Mt_Dr ELSE 0 END"), "a"),
                            summed(QStringLiteral("CASE WHEN Mt_Date < ? THEN Mt_Cr ELSE 0 END"), "b"),
                            summed(QStringLiteral("CASE WHEN Mt_Date >= ? THEN Mt_Dr ELSE 0 END"), "d"),
                            summed(QStringLiteral("CASE WHEN Mt_Date >= ? THEN Mt_Cr ELSE 0 END"), "e"),
                            summed(QStringLiteral("Mt_Count"), "n")),
                   {months.first, months.first, months.first, months.first, months.second}}
            + rest(kTables[0]) + Filter{oneGrouping ? QString() : QStringLiteral(" GROUP BY Mt_Code"), {}};
        if (edges.empty())
            return monthRows;
        if (oneGrouping) {
            edges.insert(edges.begin(), monthRows);
            return grouped(unionOf(edges));
        }
        return monthRows + Filter{QStringLiteral(" UNION ALL "), {}} + grouped(unionOf(edges));
    }

private:
    using Span = daytotals::Span;
    // A table's two cuts: the starts of side 1 and of side 2.
    using Cuts = std::pair<QDate, QDate>;

    struct Table {
        const char* table;
        const char* on;  // its column prefix
        Span span;
        int rowsCost;    // the rows of one span, against a day's
    };
    // Coarsest first. A week's rows are about twice a day's: most ledgers
    // busy in a week are not busy every day.
    static constexpr size_t kLevels = 3;
    static constexpr Table kTables[kLevels] = {
        {"Trn_MonTot", "Mt", Span::Month, 0},
        {"Trn_WkTot", "Wt", Span::Week, 2},
        {"Trn_DayTot", "Dt", Span::Day, 1},
    };

    // Days from `from` up to `to` (excluded) that a table places on `side`
    // and the next coarser table on another, `coarserSide`.
    struct Segment {
        QDate from, to;
        int side, coarserSide;
    };

    explicit PeriodReading(std::array<Cuts, kLevels> cuts) : cuts_(cuts) {}

    // The starts of `span` from the month holding `edge` up to the next
    // month's start: where a table of that span may cut near `edge`. The
    // days cut at the edge itself.
    static std::vector<QDate> cutsNear(Span span, const QDate& edge)
    {
        const QDate next = daytotals::nextSpanStart(Span::Month, edge);
        std::vector<QDate> out;
        for (QDate d = daytotals::spanStart(Span::Month, edge); d <= next; d = daytotals::nextSpanStart(span, d))
            out.push_back(d);
        return out;
    }

    static int sideOf(const QDate& d, const Cuts& cuts) { return d < cuts.first ? 0 : d < cuts.second ? 1 : 2; }

    std::vector<Segment> moved(size_t level) const
    {
        const Cuts &own = cuts_[level], &coarser = cuts_[level - 1];
        std::vector<QDate> points{own.first, own.second, coarser.first, coarser.second};
        std::sort(points.begin(), points.end());
        points.erase(std::unique(points.begin(), points.end()), points.end());
        std::vector<Segment> out;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const int side = sideOf(points[i], own), coarserSide = sideOf(points[i], coarser);
            if (side != coarserSide)
                out.push_back({points[i], points[i + 1], side, coarserSide});
        }
        return out;
    }

    // The first days of the spans of `level` that `s` covers: the dates of
    // its rows to read.
    static std::vector<QDate> starts(size_t level, const Segment& s)
    {
        std::vector<QDate> out;
        for (QDate d = s.from; d < s.to; d = daytotals::nextSpanStart(kTables[level].span, d))
            out.push_back(d);
        return out;
    }

    // The rows of one table's span that join their own side and leave the
    // coarser one's; their count column counts the posting sides up to the
    // period's end. The rows are sought by their dates one by one, through
    // the date index: SQLite given statistics would otherwise skip-scan the
    // primary key, visiting every ledger code of the table for a few dates.
    Filter edgeRows(size_t level, const Segment& s, Backend backend) const
    {
        const Table& t = kTables[level];
        const QString p = QLatin1String(t.on);
        const auto figure = [&](const char* name, const char* sign) {
            return QStringLiteral("%1%2_%3").arg(QLatin1String(sign), p, QLatin1String(name));
        };
        const auto to = [&](int side, const char* name) {
            return s.side == side ? figure(name, "") : s.coarserSide == side ? figure(name, "-") : QStringLiteral("0");
        };
        const auto counted = [](int side) { return side <= 1 ? 1 : 0; };
        const int n = counted(s.side) - counted(s.coarserSide);
        const std::vector<QDate> dates = starts(level, s);
        const QString table = backend == Backend::SQLite
            ? QStringLiteral("%1 INDEXED BY %1_ByDate").arg(QLatin1String(t.table))
            : QString(QLatin1String(t.table));
        return Filter{QStringLiteral("SELECT %1_Code AS c, %2 AS a, %3 AS b, %4 AS d, %5 AS e, %6 AS n FROM %7 "
                                     "WHERE %1_Date IN (%8)")
                          .arg(p, to(0, "Dr"), to(0, "Cr"), to(1, "Dr"), to(1, "Cr"),
                               n > 0   ? figure("Count", "")
                               : n < 0 ? figure("Count", "-")
                                       : QStringLiteral("0"),
                               table, QStringList(qsizetype(dates.size()), QStringLiteral("?")).join(u',')),
                      QVariantList(dates.begin(), dates.end())};
    }

    // The rows the finer tables read, in days' rows.
    qint64 cost() const
    {
        qint64 total = 0;
        for (size_t level = 1; level < kLevels; ++level)
            for (const Segment& s : moved(level))
                total += qint64(starts(level, s).size()) * kTables[level].rowsCost;
        return total;
    }

    std::array<Cuts, kLevels> cuts_;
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
    // Refused before anything is read: the reading steps through the weeks
    // and months around each edge, which an invalid date has none of.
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
        // The sums per ledger, with its posting sides up to `to`: only a
        // ledger with one joins the map.
        std::map<QString, std::pair<LedgerBalance, qint64>> found;
        while (q.next()) {
            auto& [b, sides] = found[q.value(0).toString().trimmed()];
            b.opBalDr += Decimal::fromDb(q.value(1));
            b.opBalCr += Decimal::fromDb(q.value(2));
            b.periodDr += Decimal::fromDb(q.value(3));
            b.periodCr += Decimal::fromDb(q.value(4));
            sides += q.value(5).toLongLong();
        }
        for (const auto& [code, f] : found) {
            if (f.second == 0)
                continue;
            LedgerBalance& b = out[code];
            b.opBalDr += f.first.opBalDr;
            b.opBalCr += f.first.opBalCr;
            b.periodDr += f.first.periodDr;
            b.periodCr += f.first.periodCr;
        }
    }
    return out;
}

}  // namespace kovra
