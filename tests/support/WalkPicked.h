#pragma once
// Records a window picks into a box or a line's cell, which another
// workstation deletes or moves meanwhile (the walk's check 12): a ledger,
// an item.

#include "LedgerCodeRewrite.h"
#include "WalkDescription.h"

namespace kovra::test {

// A ledger the window picks by its name into `widget` (its column `col` of
// every line), never its cash or bank `counter`, which another workstation
// deletes (one with no postings: else the company would not stay whole and
// nothing is done) or moves to another group, the deposits' (the deposits'
// to the debtors'), under the next code there, every document's code
// rewritten with it: no cash or bank group, whose ledgers the window lists
// as its counter. `holders`: the columns of the window's tables that hold
// the code.
inline WalkDescription::PickedRecord pickedLedger(const QString& widget, int col, const QString& counter, QStringList holders)
{
    WalkDescription::PickedRecord r{QStringLiteral("the ledger"), widget, col,
                                    QStringLiteral("SELECT MIN(Ac_Code) FROM Ac_Mst WHERE UPPER(TRIM(Ac_Name)) = UPPER(?) AND "
                                                   "TRIM(Ac_Code) <> '%1'").arg(counter),
                                    QStringLiteral("SELECT COUNT(*) FROM Ac_Mst WHERE TRIM(Ac_Code) = TRIM(?)"), std::move(holders)};
    r.drop = [](Connection& c, const QVariant& code) {
        // A ledger with postings is never deleted (its Delete refuses), and
        // the company audit does not name a posting on a ledger gone.
        if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst WHERE TRIM(Trn_DCode) = TRIM(?) OR TRIM(Trn_CCode) = TRIM(?)"),
                     {code, code})
                .toLongLong() > 0)
            return QString();
        // A party's row goes with its ledger, as the ledger's Delete takes it.
        c.exec(QStringLiteral("DELETE FROM Client_Mst WHERE TRIM(Cl_AcCode) = TRIM(?)"), {code});
        c.exec(QStringLiteral("DELETE FROM Ac_Sub WHERE As_Code = ?"), {code});
        return c.affected(QStringLiteral("DELETE FROM Ac_Mst WHERE Ac_Code = ?"), {code}) > 0 ? QStringLiteral("deleted") : QString();
    };
    r.move = [](Connection& c, const QVariant& code) {
        const QString from = code.toString().trimmed();
        const QString head = from.startsWith(u"134") ? QStringLiteral("132") : QStringLiteral("134");
        const QVariant max = c.scalar(QStringLiteral("SELECT MAX(CAST(substr(Ac_Code, 4, 5) AS INTEGER)) FROM Ac_Mst "
                                                     "WHERE substr(Ac_Code, 1, 3) = ? AND length(Ac_Code) = 8"),
                                      {head});
        const QString to = head + QStringLiteral("%1").arg(max.isNull() ? 1 : max.toLongLong() + 1, 5, 10, QLatin1Char('0'));
        c.exec(QStringLiteral("UPDATE Ac_Mst SET Ac_Code = ? WHERE Ac_Code = ?"), {to, from});
        c.exec(QStringLiteral("UPDATE Ac_Sub SET As_Code = ? WHERE As_Code = ?"), {to, from});
        c.exec(QStringLiteral("UPDATE Client_Mst SET Cl_AcCode = ? WHERE TRIM(Cl_AcCode) = ?"), {to, from});
        RewriteLedgerCode(c, from, to);
        return QStringLiteral("moved to another group as ") + to;
    };
    return r;
}

// An item the window picks by its name into `widget` (its column `col` of
// every line), which another workstation deletes (one no other row names:
// else the company would not stay whole and nothing is done). An item's
// code does not move. `holders`: the columns of the window's tables that
// hold the code.
inline WalkDescription::PickedRecord pickedItem(const QString& widget, int col, QStringList holders)
{
    WalkDescription::PickedRecord r{QStringLiteral("the item"), widget, col,
                                    QStringLiteral("SELECT MIN(Itm_Code) FROM Itm_Mst WHERE UPPER(TRIM(Itm_Name)) = UPPER(?)"),
                                    QStringLiteral("SELECT COUNT(*) FROM Itm_Mst WHERE Itm_Code = ?"), std::move(holders)};
    r.drop = [](Connection& c, const QVariant& code) {
        return c.affected(QStringLiteral("DELETE FROM Itm_Mst WHERE Itm_Code = ?"), {code}) > 0 ? QStringLiteral("deleted") : QString();
    };
    return r;
}

}  // namespace kovra::test
