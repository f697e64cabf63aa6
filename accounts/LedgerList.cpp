/*
 * Builds the ledger pick-list query, adding each optional filter's SQL and its bind in the same
 * order, so placeholders and binds stay paired.
 */
#include "LedgerList.h"

#include "Database.h"
#include "LoginState.h"

namespace kovra {

ListQuery LedgerListQuery(const QString& typed, const LedgerListOptions& options)
{
    ListQuery q{QStringLiteral("SELECT Ac_Name AS \"%1\", Ac_Code AS \"Code\" FROM Ac_Mst WHERE ").arg(options.title)
                    + Cn().dialect().likeNoCase(QStringLiteral("Ac_Name")),
                {LikePrefix(typed)}};
    if (options.ownBooksOnly) {
        q.sql += QStringLiteral(" AND Ac_FS = ?");
        q.binds << TrnFs;
    }
    if (!options.excludedNames.isEmpty()) {
        // One placeholder per name: three names give "NOT IN (?, ?, ?)".
        q.sql += QStringLiteral(" AND Ac_Name NOT IN (?") + QStringLiteral(", ?").repeated(options.excludedNames.size() - 1)
                 + u')';
        for (const QString& name : options.excludedNames)
            q.binds << name;
    }
    if (!options.head.isEmpty()) {
        // Compares the code's first three characters with the head.
        q.sql += QStringLiteral(" AND substr(Ac_Code, 1, 3) = ?");
        q.binds << options.head;
    }
    q.sql += QStringLiteral(" ORDER BY Ac_Name");
    return q;
}

}  // namespace kovra
