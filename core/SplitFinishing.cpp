#include "SplitFinishing.h"
#include "DataAccess.h"
#include "DbAdmin.h"
#include "Database.h"

#include <QHash>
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

void deleteDocumentsBeyond(Connection& c, bool before, const QDate& bound)
{
    // After the bound means from the day after it: a date text with a time
    // on the bound's day is of that day and stays.
    const QString cmp = before ? QStringLiteral("<") : QStringLiteral(">=");
    const QDate from = before ? bound : bound.addDays(1);
    for (const char* t : {"Trn_Mst:Trn_Date", "RecPay_Trn:Rp_Date", "BankRecPay_Trn:Bp_Date", "Jrnl_Trn:Jt_Date",
                          "Gbl_Trn:Gt_Date"}) {
        const QStringList parts = QString::fromLatin1(t).split(u':');
        c.exec(QStringLiteral("DELETE FROM %1 WHERE %2 %3 ?").arg(parts[0], parts[1], cmp), {from});
    }
    // Bills, notes and sheets after the year leave the earlier company; the
    // later one keeps the earlier ones, which its stock counts from.
    if (!before) {
        for (const CompanyDocument& d : companyDocuments()) {
            c.exec(QStringLiteral("DELETE FROM %1 WHERE %2 > ?").arg(QLatin1String(d.table), QLatin1String(d.dateColumn)),
                   {bound});
            if (d.lines)
                c.exec(QStringLiteral("DELETE FROM %1 WHERE NOT EXISTS (SELECT 1 FROM %2 WHERE %3 = %4)")
                           .arg(QLatin1String(d.lines), QLatin1String(d.table), QLatin1String(d.key),
                                QLatin1String(d.linesKey)));
        }
    }
    // Activity rows carry the time of day: the last day of the year keeps all of its rows.
    if (before)
        c.exec(QStringLiteral("DELETE FROM Activity_Trn WHERE Am_Date < ?"), {bound});
    else
        c.exec(QStringLiteral("DELETE FROM Activity_Trn WHERE Am_Date >= ?"), {bound.addDays(1)});

    c.exec(QStringLiteral("DELETE FROM Trn_Sub WHERE NOT EXISTS (SELECT 1 FROM Trn_Mst WHERE Trn_RefNo = Trs_RefNo)"));
    c.exec(QStringLiteral("DELETE FROM Jrnl_Sub WHERE NOT EXISTS (SELECT 1 FROM Jrnl_Trn WHERE Jt_Refno = Js_Refno)"));
    c.exec(QStringLiteral("DELETE FROM Gbl_Sub WHERE NOT EXISTS (SELECT 1 FROM Gbl_Trn WHERE Gt_Refno = Gs_Refno)"));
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
