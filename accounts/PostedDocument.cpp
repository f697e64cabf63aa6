/*
 * Builds a DocumentKind whose row queries run header first, then each line query, then, when a
 * posting kind is given, the postings and their narrations.
 */
#include "PostedDocument.h"

namespace kovra {

DocumentKind postedDocument(const QString& noun, const QString& header, std::initializer_list<QString> lines,
                            const QString& postingKind)
{
    DocumentKind k;
    k.noun = noun;
    k.rows.push_back({header, {}});
    for (const QString& sql : lines)
        k.rows.push_back({sql, {}});
    if (!postingKind.isEmpty()) {
        // Holds the posting kind as the first bind, so the document number fills the second
        // placeholder.
        k.rows.push_back({QStringLiteral("SELECT * FROM Trn_Mst WHERE Trn_TrnType = ? AND Trn_TrnNo = ?"), {postingKind}});
        k.rows.push_back({QStringLiteral("SELECT n.* FROM Trn_Sub n JOIN Trn_Mst m ON m.Trn_RefNo = n.Trs_RefNo "
                                         "WHERE m.Trn_TrnType = ? AND m.Trn_TrnNo = ?"),
                          {postingKind}});
    }
    return k;
}

}  // namespace kovra
