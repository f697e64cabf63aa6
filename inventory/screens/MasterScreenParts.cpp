/*
 * Helpers the master windows share: a case-blind prefix search query for pick lists, the standard
 * invalid-data message, the key rule of the name boxes, reading a box's number, and placing and
 * filling a pick list.
 */
#include "MasterScreenParts.h"

#include "ColumnWidths.h"
#include "Database.h"
#include "Decimal.h"
#include "FigureCap.h"
#include "FormStyle.h"
#include "KeyHandling.h"
#include "Seams.h"

#include <QLineEdit>

namespace kovra {

ListQuery PrefixList(const QString& select, const QString& column, const QString& typed, const QString& orderBy)
{
    // The typed text is trimmed and made into a prefix pattern bound as the single parameter,
    // never spliced into the SQL; an empty orderBy sorts by the searched column.
    return {select + QStringLiteral(" WHERE ") + Cn().dialect().likeNoCase(column) + QStringLiteral(" ORDER BY ")
                + (orderBy.isEmpty() ? column : orderBy),
            {LikePrefix(typed.trimmed())}};
}

void InvalidDataMessage()
{
    seams::prompt().message(columns::invalidDataText(), {}, MsgIcon::Critical);
}

int NameKeyFilter(int keyAscii)
{
    // Returning 0 drops the key, so an apostrophe never reaches the box.
    if (keyAscii == '\'')
        return 0;
    return UCaseKey(keyAscii);
}

Decimal BoxNumber(const QLineEdit* box)
{
    return TypedFigure(box->text());
}

void OpenPickListAt(PickList* list, int left, int top, int width, int height)
{
    // Positions are given in twips and converted to pixels here; raise() keeps the list above the
    // controls it covers.
    list->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
    list->raise();
    try {
        list->open();
    } catch (const DbError& e) {
        seams::prompt().message(e.text(), {}, MsgIcon::Critical);
    }
}

}  // namespace kovra
