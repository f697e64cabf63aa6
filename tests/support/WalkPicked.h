#pragma once
// Records a window picks into a box or a line's cell, which another
// workstation deletes or moves meanwhile (the walk's check 12): a ledger,
// an item, an employee, an employee's designation or section, a member's
// bank branch, an item's category.

#include "CodeColumns.h"
#include "Database.h"
#include "LedgerCodeRewrite.h"
#include "WalkDescription.h"

#include <QSqlQuery>
#include <algorithm>
#include <iterator>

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

// The records a window picks by the name its box or cell shows, other than
// a ledger and an item: the column of that name in the record's table
// (which, with the key, the list of code columns names).
struct PickedByName {
    Coded kind;
    const char* what;
    const char* name;
};
inline constexpr PickedByName kPickedByName[] = {
    {Coded::Designation, "the designation", "Ed_Name"},
    {Coded::Section, "the section", "Es_Name"},
    {Coded::BankBranch, "the bank branch", "Bb_DispName"},
    {Coded::ItemCategory, "the item category", "Cat_Name"},
    // An employee, by its number or by its ledger's code as the line holds it.
    {Coded::Employee, "the employee", "Emp_Name"},
    {Coded::EmployeeLedger, "the employee", "Emp_Name"},
};

// A record of `kind` the window picks by its name into `widget` (its column
// `col` of every line), which another workstation deletes as its Delete
// would: only while no row anywhere holds its code (an employee: nor a
// posting on its ledger, which goes with it). `holders`: the columns of the
// window's tables that hold the code.
inline WalkDescription::PickedRecord pickedRecord(Coded kind, const QString& widget, int col, QStringList holders)
{
    const PickedByName& p = *std::find_if(std::begin(kPickedByName), std::end(kPickedByName),
                                          [kind](const PickedByName& k) { return k.kind == kind; });
    const CodeOwner& o = ownerOf(kind);
    const QString table = QString::fromLatin1(o.table), key = QString::fromLatin1(o.key);
    WalkDescription::PickedRecord r{QString::fromLatin1(p.what), widget, col,
                                    QStringLiteral("SELECT MIN(%1) FROM %2 WHERE UPPER(TRIM(%3)) = UPPER(?)")
                                        .arg(key, table, QString::fromLatin1(p.name)),
                                    QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, key), std::move(holders)};
    const bool employee = kind == Coded::Employee || kind == Coded::EmployeeLedger;
    r.drop = [kind, table, key, employee](Connection& c, const QVariant& code) {
        if (!employee) {
            if (columnHolding(c, kind, code))
                return QString();
            return c.affected(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, key), {code}) > 0 ? QStringLiteral("deleted")
                                                                                                       : QString();
        }
        // The employee's Delete takes its ledger with it, and is refused
        // while a line names either, or a posting the ledger.
        QSqlQuery q = c.exec(QStringLiteral("SELECT Emp_Refno, Emp_AccCode FROM Emp_Mst WHERE %1 = ?").arg(key), {code});
        if (!q.next())
            return QString();
        const QVariant number = q.value(0), ledger = q.value(1).toString().trimmed();
        if (columnHolding(c, Coded::Employee, number) || columnHolding(c, Coded::EmployeeLedger, ledger) ||
            c.scalar(QStringLiteral("SELECT COUNT(*) FROM Trn_Mst WHERE TRIM(Trn_DCode) = ? OR TRIM(Trn_CCode) = ?"), {ledger, ledger})
                    .toLongLong() > 0)
            return QString();
        c.exec(QStringLiteral("DELETE FROM Ac_Sub WHERE As_Code = ?"), {ledger});
        c.exec(QStringLiteral("DELETE FROM Ac_Mst WHERE Ac_Code = ?"), {ledger});
        c.exec(QStringLiteral("DELETE FROM Emp_Sub WHERE Ems_RefNo = ?"), {number});
        return c.affected(QStringLiteral("DELETE FROM Emp_Mst WHERE Emp_Refno = ?"), {number}) > 0 ? QStringLiteral("deleted")
                                                                                                  : QString();
    };
    return r;
}

}  // namespace kovra::test
