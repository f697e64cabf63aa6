// The balance queries of Acc. Openings come from "Ac_Sub"; one ledger's
// postings' figures from the ledger day totals ("Trn_DayTot", kept by
// triggers on "Trn_Mst", see core/LedgerDayTotals.h), whole days, so a query
// costs the ledger's days, not its postings; every ledger's at once from the
// month totals ("Trn_MonTot") and the running totals of the months the
// period's edges cut (PeriodReading). Amounts are BIGINT ten-thousandths, so the sums the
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

// How every ledger's postings' figures for a period are read from the
// totals. A posting day lies before the period (the opening, side 0), in it
// (side 1) or after it (side 2). The month totals are read whole up to the
// month that holds the day after the period, each month's row placed by the
// month of the period's first day: rows before it to side 0, the others to
// side 1. An edge inside a month then costs one day's rows of the months'
// running totals ("Trn_MtdTot"), moved from the side its month's row left
// them on to their own: the month up to the period's last day from after
// the period into it, and the month up to the day before the period's first
// day from the period into the opening.
class PeriodReading {
public:
    static PeriodReading of(const QDate& from, const QDate& to)
    {
        // An empty period (`to` before `from`) has its opening all the same.
        const QDate afterTo = std::max(to.addDays(1), from);
        PeriodReading r;
        r.months_ = {monthOf(from), monthOf(afterTo)};
        if (afterTo.day() != 1)
            r.moved_.push_back({afterTo.addDays(-1), 1, 2});
        if (from.day() != 1)
            r.moved_.push_back({from.addDays(-1), 0, 1});
        return r;
    }

    // One statement for the ledgers of `part`: rows of a ledger's code, the
    // debits and credits before the period and those within it, and the
    // number of its posting sides up to the period's end, to be summed per
    // ledger (a ledger may have a row from the months and one from the
    // edges). Both edges' rows are summed into one row per ledger by one
    // grouping: each row the program reads costs it as much as the database
    // spends reading several. On PostgreSQL the server sums the months into
    // the same grouping (it sends every row as text); SQLite groups the
    // months apart, in the order of their key, where one grouping over all
    // would sort every month's row through a temporary tree.
    Filter statement(int brnchCd, int site, const LedgerSet& part, Backend backend) const
    {
        const auto rest = [&](const char* on) {
            return branchFilter(brnchCd, on) + siteFilter(site, on)
                + ledgerFilter(QLatin1String(on) + QStringLiteral("_Code"), part);
        };
        const auto grouped = [](const Filter& rows) {
            return Filter{QStringLiteral("SELECT c, CAST(SUM(a) AS BIGINT), CAST(SUM(b) AS BIGINT), CAST(SUM(d) AS BIGINT), "
                                         "CAST(SUM(e) AS BIGINT), CAST(SUM(n) AS BIGINT) FROM ("),
                          {}}
                + rows + Filter{QStringLiteral(") AS t GROUP BY c"), {}};
        };
        std::optional<Filter> edges;
        for (const Move& m : moved_) {
            const Filter rows = edgeRows(m) + rest("Md");
            edges = edges ? *edges + Filter{QStringLiteral(" UNION ALL "), {}} + rows : rows;
        }
        const bool oneGrouping = backend == Backend::PostgreSQL && edges;
        // Whole months alone need no grouping but their own.
        const auto summed = [&](const QString& figure, const char* name) {
            return oneGrouping ? QStringLiteral("%1 AS %2").arg(figure, QLatin1String(name))
                               : QStringLiteral("CAST(SUM(%1) AS BIGINT)").arg(figure);
        };
        const Filter monthRows =
            Filter{QStringLiteral("SELECT Mt_Code%1, %2, %3, %4, %5, %6 FROM Trn_MonTot WHERE Mt_Date < ?")
                       .arg(oneGrouping ? QStringLiteral(" AS c") : QString(),
                            summed(QStringLiteral("CASE WHEN Mt_Date < ? THEN Mt_Dr ELSE 0 END"), "a"),
                            summed(QStringLiteral("CASE WHEN Mt_Date < ? THEN Mt_Cr ELSE 0 END"), "b"),
                            summed(QStringLiteral("CASE WHEN Mt_Date >= ? THEN Mt_Dr ELSE 0 END"), "d"),
                            summed(QStringLiteral("CASE WHEN Mt_Date >= ? THEN Mt_Cr ELSE 0 END"), "e"),
                            summed(QStringLiteral("Mt_Count"), "n")),
                   {months_.first, months_.first, months_.first, months_.first, months_.second}}
            + rest("Mt") + Filter{oneGrouping ? QString() : QStringLiteral(" GROUP BY Mt_Code"), {}};
        if (!edges)
            return monthRows;
        if (oneGrouping)
            return grouped(monthRows + Filter{QStringLiteral(" UNION ALL "), {}} + *edges);
        return monthRows + Filter{QStringLiteral(" UNION ALL "), {}} + grouped(*edges);
    }

private:
    // The running totals of one day, moved from the side `from` its
    // month's row left them on to side `to`.
    struct Move {
        QDate day;
        int to, from;
    };

    static QDate monthOf(const QDate& d) { return {d.year(), d.month(), 1}; }

    // The rows of one move; their count column counts the posting sides up
    // to the period's end.
    static Filter edgeRows(const Move& m)
    {
        const auto figure = [](const char* name, const char* sign) {
            return QStringLiteral("%1Md_%2").arg(QLatin1String(sign), QLatin1String(name));
        };
        const auto on = [&](int side, const char* name) {
            return m.to == side ? figure(name, "") : m.from == side ? figure(name, "-") : QStringLiteral("0");
        };
        const auto counted = [](int side) { return side <= 1 ? 1 : 0; };
        const int n = counted(m.to) - counted(m.from);
        return Filter{QStringLiteral("SELECT Md_Code AS c, %1 AS a, %2 AS b, %3 AS d, %4 AS e, %5 AS n FROM Trn_MtdTot "
                                     "WHERE Md_Date = ?")
                          .arg(on(0, "Dr"), on(0, "Cr"), on(1, "Dr"), on(1, "Cr"),
                               n > 0   ? figure("Count", "")
                               : n < 0 ? figure("Count", "-")
                                       : QStringLiteral("0")),
                      {m.day}};
    }

    // The months' two cuts: the first days of side 1 and of side 2.
    std::pair<QDate, QDate> months_;
    std::vector<Move> moved_;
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
