/*
 * Turns the "Form_Mst" rows of one screen into a FormLayoutPlan using three queries, each in
 * "Fm_DynamicIndex" order. The input-box rows fill the slots, the rows that accept input are
 * numbered from 1 onto those slots, and the rows that do not accept input become hidden
 * label-and-control pairs. The slots are read first because the numbering is checked against their
 * count.
 */
#include "FormLayoutRows.h"
#include "Database.h"

#include <QSqlQuery>

namespace kovra::generator {

FormLayoutPlan readFormLayout(Connection& c, const QString& screenName)
{
    FormLayoutPlan plan;
    QSqlQuery rows = c.exec(QStringLiteral("SELECT Fm_CtrlType, Fm_CtrlName FROM Form_Mst WHERE Fm_Name = ? "
                                           "ORDER BY Fm_DynamicIndex"),
                            {screenName});
    while (rows.next()) {
        const QString type = rows.value(0).toString();
        // Only TextBox and MaskEdBox rows become slots, and only the first MaxSlots of them.
        if ((type == u"TextBox" || type == u"MaskEdBox") && plan.slotNames.size() < FormLayoutPlan::MaxSlots)
            plan.slotNames.append(rows.value(1).toString());
    }
    QSqlQuery used = c.exec(QStringLiteral("SELECT Fm_CtrlName FROM Form_Mst WHERE Fm_Name = ? AND Fm_AcceptInput = 'Y' "
                                           "ORDER BY Fm_DynamicIndex"),
                            {screenName});
    // k counts every used row. With 3 slots, the 4th and later used rows are read but produce no
    // move.
    for (int k = 1; used.next(); ++k)
        if (k <= plan.slotNames.size())
            plan.moves.append({used.value(0).toString(), k});
    QSqlQuery unused = c.exec(QStringLiteral("SELECT Fm_LblName, Fm_CtrlName FROM Form_Mst WHERE Fm_Name = ? "
                                             "AND Fm_AcceptInput = 'N' ORDER BY Fm_DynamicIndex"),
                              {screenName});
    while (unused.next())
        plan.hidden.append({unused.value(0).toString(), unused.value(1).toString()});
    return plan;
}

}  // namespace kovra::generator
