#include "LedgerCodeRewrite.h"

#include "CodeColumns.h"
#include "Database.h"
#include "TranDeletion.h"

#include <QSet>

namespace kovra {

void RewriteLedgerCode(Connection& c, const QString& oldCode, const QString& newCode)
{
    const QString from = oldCode.trimmed(), to = newCode.trimmed();
    WriteTransaction tx(c);
    // In the saves' lock order: every document bearing the code first (one
    // saved meanwhile is taken at the next look), then the rows. A change of
    // one of them, holding its lock, would otherwise hold its postings' rows
    // while it waits for the posting numbers' lock this rewrite holds.
    QSet<QString> held;
    for (QStringList more = DocumentLocksOfLedger(c, from); !more.isEmpty();) {
        tx.lockInOrder(more);
        for (const QString& name : more)
            held.insert(name);
        more.clear();
        for (const QString& name : DocumentLocksOfLedger(c, from))
            if (!held.contains(name))
                more << name;
    }
    // The postings first, in one statement: its triggers take the posting
    // numbers' lock once every row of it is held, as a save's postings do.
    c.exec(QStringLiteral("UPDATE Trn_Mst SET Trn_CCode = CASE WHEN Trn_CCode = ? THEN ? ELSE Trn_CCode END, "
                          "Trn_DCode = CASE WHEN Trn_DCode = ? THEN ? ELSE Trn_DCode END WHERE Trn_CCode = ? OR Trn_DCode = ?"),
           {from, to, from, to, from, from});
    // The employees on the ledger in their numbers' order, the order a salary
    // payment moves its employees' balances in: the update alone would take
    // their rows in the order it finds them.
    if (c.backend() == Backend::PostgreSQL)
        c.exec(QStringLiteral("SELECT 1 FROM Emp_Mst WHERE Emp_AccCode = ? ORDER BY Emp_Refno FOR UPDATE"), {from});
    for (const CodeColumn& col : columnsHolding(Coded::Ledger)) {
        const QString table = QString::fromLatin1(col.table), column = QString::fromLatin1(col.column);
        if (table != u"Trn_Mst")
            c.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(table, column), {to, from});
    }
    tx.commit();
}

}  // namespace kovra
