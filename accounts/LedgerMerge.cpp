#include "LedgerMerge.h"

#include "DataAccess.h"
#include "HeldReferences.h"
#include "LedgerCodeRewrite.h"

namespace kovra {

namespace {

void moveOpenings(Connection& c, const QString& source, const QString& destination)
{
    RecordSet rows;
    if (rows.open(c, QStringLiteral("SELECT As_Branch, As_OpBalDr, As_OpBalCr FROM Ac_Sub WHERE As_Code = ?"),
                  {source})) {
        for (; !rows.eof(); rows.moveNext()) {
            const qint64 branch = rows.number(QStringLiteral("As_Branch"));
            const Decimal dr = rows.amount(QStringLiteral("As_OpBalDr"));
            const Decimal cr = rows.amount(QStringLiteral("As_OpBalCr"));
            const qint64 n = c.affected(QStringLiteral("UPDATE Ac_Sub SET As_OpBalDr = As_OpBalDr + ?, "
                                                       "As_OpBalCr = As_OpBalCr + ? "
                                                       "WHERE As_Code = ? AND As_Branch = ?"),
                                        {dr.toDb(), cr.toDb(), destination, branch});
            if (n == 0) {
                // The destination has no openings row for this branch yet: one
                // on its own side, so the source's opening is not lost.
                const QString side =
                    c.scalar(QStringLiteral("SELECT ac_crdr FROM Ac_Mst WHERE Ac_Code = ?"), {destination}).toString();
                c.exec(QStringLiteral("INSERT INTO Ac_Sub (As_Code, As_OpBalDr, As_OpBalCr, AS_CrDr, As_Branch) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       {destination, dr.toDb(), cr.toDb(), side, branch});
            }
        }
    }
    c.exec(QStringLiteral("UPDATE Ac_Sub SET As_OpBalDr = 0, As_OpBalCr = 0 WHERE As_Code = ?"), {source});
}

}  // namespace

MergeResult MergeLedgers(const QString& sourceCode, const QString& destinationCode, bool includeOpening,
                         const QString& sourceName, const QString& destinationName)
{
    const QString source = sourceCode.trimmed();
    const QString destination = destinationCode.trimmed();
    if (source == destination)
        return MergeResult::SameLedger;
    Connection& c = Cn();
    // Run again whole when the server gives it up for a deadlock, as every
    // writer of many documents is; each run reads the openings afresh.
    retryWriteConflicts(c, [&] {
        WriteTransaction tx(c);
        if (includeOpening)
            moveOpenings(c, source, destination);
        RewriteLedgerCode(c, source, destination);
        // Asked once the rewrite holds the posting numbers' lock, which a
        // ledger's Delete and its move to another group take: a ledger gone
        // before then is seen gone, and none can go before the commit.
        holdReferences(c, {{Referenced::Ledger, source, sourceName}, {Referenced::Ledger, destination, destinationName}});
        tx.commit();
    });
    return MergeResult::Merged;
}

}  // namespace kovra
