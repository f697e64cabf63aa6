#include "SplitFinishing.h"
#include "DataAccess.h"
#include "DbAdmin.h"
#include "Database.h"

#include <QHash>
#include <QSqlQuery>
#include <QSet>
#include <map>

namespace kovra {

namespace {

// One balances row of a ledger: its code and branch.
using LedgerBranch = std::pair<QString, int>;

void sumPostings(Connection& c, const char* codeColumn, const QDate& asOn, std::map<LedgerBranch, Decimal>& into, int sign)
{
    RecordSet rs;
    // Before the day after: a date text with a time is of its day.
    const QString sql = QStringLiteral("SELECT %1, Trn_BrCd, CAST(SUM(Trn_Amt) AS BIGINT) FROM Trn_Mst WHERE Trn_Date < ? "
                                       "GROUP BY %1, Trn_BrCd")
                            .arg(QLatin1String(codeColumn));
    if (!rs.open(c, sql, {asOn.addDays(1)}))
        return;
    for (; !rs.eof(); rs.moveNext()) {
        const LedgerBranch key{NullToStr(rs.value(0)).toString().trimmed(),
                               NullToStr(rs.value(1)).toString().trimmed().toInt()};
        const Decimal amount = Decimal::fromDb(rs.value(2));
        into[key] = sign > 0 ? into[key] + amount : into[key] - amount;
    }
}

// The openings become the balances as on `dayBefore`, per ledger and branch.
void carryBalancesForward(Connection& c, const QDate& dayBefore)
{
    QSet<QString> ledgers;
    RecordSet rs;
    if (rs.open(c, QStringLiteral("SELECT Ac_Code FROM Ac_Mst")))
        for (; !rs.eof(); rs.moveNext())
            ledgers.insert(NullToStr(rs.value(0)).toString().trimmed());

    std::map<LedgerBranch, Decimal> movement;
    sumPostings(c, "Trn_DCode", dayBefore, movement, +1);
    sumPostings(c, "Trn_CCode", dayBefore, movement, -1);

    std::map<LedgerBranch, std::pair<QVariant, Decimal>> openings;  // stored code, debit minus credit
    if (rs.open(c, QStringLiteral("SELECT As_Code, As_Branch, As_OpBalDr, As_OpBalCr FROM Ac_Sub")))
        for (; !rs.eof(); rs.moveNext()) {
            const LedgerBranch key{NullToStr(rs.value(0)).toString().trimmed(), rs.value(1).toInt()};
            openings[key] = {rs.value(0), rs.amount("As_OpBalDr") - rs.amount("As_OpBalCr")};
        }

    auto split = [](Decimal balance) {
        return std::pair{balance > Decimal() ? balance : Decimal(), balance < Decimal() ? -balance : Decimal()};
    };
    for (const auto& [key, opening] : openings) {
        if (!ledgers.contains(key.first))
            continue;
        auto it = movement.find(key);
        const auto [dr, cr] = split(opening.second + (it == movement.end() ? Decimal() : it->second));
        c.exec(QStringLiteral("UPDATE Ac_Sub SET As_OpBalDr = ?, As_OpBalCr = ? WHERE As_Code = ? AND As_Branch = ?"),
               {QVariant::fromValue(dr), QVariant::fromValue(cr), opening.first, key.second});
    }
    // A ledger with postings but no balances row for their branch gets one,
    // so its balance is not lost with the postings.
    for (const auto& [key, amount] : movement) {
        if (!ledgers.contains(key.first) || openings.count(key) || amount == Decimal())
            continue;
        const auto [dr, cr] = split(amount);
        c.exec(QStringLiteral("INSERT INTO Ac_Sub (As_Code, As_Branch, As_OpBalDr, As_OpBalCr) VALUES (?, ?, ?, ?)"),
               {key.first, key.second, QVariant::fromValue(dr), QVariant::fromValue(cr)});
    }
}

}  // namespace

namespace {

// The postings of the document in the row of `d.table` the statement is on.
QString postingsOf(const CompanyDocument& d)
{
    return QStringLiteral("SELECT 1 FROM Trn_Mst p WHERE p.Trn_TrnType = ? AND p.Trn_TrnNo = %1.%2")
        .arg(QLatin1String(d.table), QLatin1String(d.key));
}

// A condition on a row of `d.table`, with its values.
struct RowCondition {
    QString sql;
    QVariantList binds;
};

// The rows of documents on one side of the split: before `from`
// (`earlier`) or from it on. A document that posts lies where its postings
// lie, whatever its own date (a pay-slip run saved after the month it posts
// on the month's last day belongs to that month in the books); one without
// postings lies where its date does. A date text with a time is of its day.
RowCondition documentsOnSide(const CompanyDocument& d, bool earlier, const QDate& from)
{
    const QString cmp = earlier ? QStringLiteral("<") : QStringLiteral(">=");
    const QString ownDate = QStringLiteral("%1.%2 %3 ?").arg(QLatin1String(d.table), QLatin1String(d.dateColumn), cmp);
    if (!d.postingKind)
        return {ownDate, {from}};
    const QString kind = QString::fromLatin1(d.postingKind);
    return {QStringLiteral("(EXISTS (%1 AND p.Trn_Date %2 ?) OR (NOT EXISTS (%1) AND %3))").arg(postingsOf(d), cmp, ownDate),
            {kind, from, kind, from}};
}

void deleteDocuments(Connection& c, const CompanyDocument& d, bool earlier, const QDate& from)
{
    const RowCondition side = documentsOnSide(d, earlier, from);
    c.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(QLatin1String(d.table), side.sql), side.binds);
}

}  // namespace

QVariantList documentKeysOnSide(Connection& c, const QString& table, bool earlier, const QDate& from)
{
    QVariantList keys;
    for (const CompanyDocument& d : companyDocuments()) {
        if (table.compare(QLatin1String(d.table), Qt::CaseInsensitive) != 0 || !d.key)
            continue;
        const RowCondition side = documentsOnSide(d, earlier, from);
        QSqlQuery q = c.exec(QStringLiteral("SELECT DISTINCT %2 FROM %1 WHERE %3 ORDER BY 1")
                                 .arg(QLatin1String(d.table), QLatin1String(d.key), side.sql),
                             side.binds);
        while (q.next())
            keys << q.value(0);
    }
    return keys;
}

QStringList documentsAcross(Connection& c, const QDate& from)
{
    QStringList parts;
    QVariantList binds;
    int i = 0;
    for (const CompanyDocument& d : companyDocuments()) {
        if (d.postingKind) {
            const QString kind = QString::fromLatin1(d.postingKind);
            parts << QStringLiteral("SELECT %1 AS part, %2.%3 AS k FROM %2 WHERE EXISTS (%4 AND p.Trn_Date < ?) "
                                    "AND EXISTS (%4 AND p.Trn_Date >= ?)")
                         .arg(i)
                         .arg(QLatin1String(d.table), QLatin1String(d.key), postingsOf(d));
            binds << kind << from << kind << from;
        }
        ++i;
    }
    QStringList out;
    QSqlQuery q = c.exec(QStringLiteral("SELECT DISTINCT part, k FROM (%1) x ORDER BY part, k")
                             .arg(parts.join(QStringLiteral(" UNION ALL "))),
                         binds);
    while (q.next())
        out << QString::fromLatin1(companyDocuments()[q.value(0).toInt()].what) + u' ' + q.value(1).toString();
    return out;
}

void deleteDocumentsBeyond(Connection& c, bool before, const QDate& bound)
{
    // After the bound means from the day after it: a date text with a time
    // on the bound's day is of that day and stays.
    const QDate from = before ? bound : bound.addDays(1);
    // Each document goes whole, with its lines and its postings, when it
    // lies on the side the company does not keep. The later company keeps
    // the earlier bills, notes and payroll sheets without their postings:
    // its stock and salaries count from them.
    for (const CompanyDocument& d : companyDocuments())
        if (!before || !d.laterKeepsEarlier)
            deleteDocuments(c, d, before, from);
    // The postings of the other side go by their date, each document's with
    // it: they are what the carried balances stand for.
    const QString cmp = before ? QStringLiteral("<") : QStringLiteral(">=");
    c.exec(QStringLiteral("DELETE FROM Trn_Mst WHERE Trn_Date %1 ?").arg(cmp), {from});
    // Activity rows carry the time of day: the last day of the year keeps all of its rows.
    c.exec(QStringLiteral("DELETE FROM Activity_Trn WHERE Am_Date %1 ?").arg(cmp), {from});

    for (const CompanyDocument& d : companyDocuments())
        if (d.lines)
            c.exec(QStringLiteral("DELETE FROM %1 WHERE NOT EXISTS (SELECT 1 FROM %2 WHERE %3 = %4)")
                       .arg(QLatin1String(d.lines), QLatin1String(d.table), QLatin1String(d.key), QLatin1String(d.linesKey)));
    c.exec(QStringLiteral("DELETE FROM Trn_Sub WHERE NOT EXISTS (SELECT 1 FROM Trn_Mst WHERE Trn_RefNo = Trs_RefNo)"));
    // A reconciliation mark names a posting by its number.
    c.exec(QStringLiteral("DELETE FROM Bank_Rec WHERE NOT EXISTS (SELECT 1 FROM Trn_Mst WHERE Trn_RefNo = Bnk_RefNo)"));
}

SplitFinish finishCompanySplit(Connection& c)
{
    RecordSet rs;
    QString marker;
    if (rs.open(c, QStringLiteral("SELECT Add_Ph2 FROM Address_Mst WHERE Add_Branch <> 999")))
        marker = NullToStr(rs.value(0)).toString().trimmed();
    if (marker.isEmpty())
        return SplitFinish::NotMarked;
    if (marker != u"MIN" && marker != u"MAX")
        return SplitFinish::UnknownMarker;

    QDate from, to;
    if (rs.open(c, QStringLiteral("SELECT As_FinYear, As_FinYearTo FROM Acc_Setup WHERE As_Index = 1"))) {
        from = toDate(rs.value(0));
        to = toDate(rs.value(1));
    }
    if (!from.isValid() || !to.isValid())
        return SplitFinish::NoFinancialYear;

    WriteTransaction tx(c);
    if (marker == u"MIN") {
        carryBalancesForward(c, from.addDays(-1));
        deleteDocumentsBeyond(c, true, from);
    } else {
        deleteDocumentsBeyond(c, false, to);
    }
    c.exec(QStringLiteral("UPDATE Address_Mst SET Add_Ph2 = ' '"));
    tx.commit();
    return marker == u"MIN" ? SplitFinish::Min : SplitFinish::Max;
}

}  // namespace kovra
