#include "SheetSave.h"

#include "FigureCap.h"
#include "FigureFault.h"

namespace kovra::payroll {

DocumentKind sheetDocument(const SheetTables& t)
{
    return {QLatin1String(t.noun),
            {{QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(QLatin1String(t.header), QLatin1String(t.headerKey)), {}},
             {QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(QLatin1String(t.lines), QLatin1String(t.lineKey)), {}}}};
}

void refusePaymentAmount(int no, const QString& employee, const Decimal& amount)
{
    if (const auto fault = FigureFault(amount, AmountPlaces))
        throw DbError(QStringLiteral("Line %1 (%2): the amount %3. Nothing was saved.").arg(no).arg(employee.trimmed(), *fault));
}

void deleteSheet(int refNo, const SheetTables& t, const OpenedDocument& opened,
                 const std::function<void(Connection&)>& beforeDelete)
{
    Connection& c = Cn();
    WriteTransaction tx(c);
    holdDocument(c, sheetDocument(t), refNo, opened, DocumentAction::Delete);
    if (beforeDelete)
        beforeDelete(c);
    c.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(QLatin1String(t.header), QLatin1String(t.headerKey)), {refNo});
    c.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(QLatin1String(t.lines), QLatin1String(t.lineKey)), {refNo});
    tx.commit();
}

}  // namespace kovra::payroll
