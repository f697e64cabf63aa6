/*
 * Carries out a sheet's delete and supplies helpers that saves call: the document description a
 * sheet is held by, the check on a key's lock, and the clerk's words for a refused payment figure.
 * deleteSheet holds the sheet, runs the caller's hook, then removes the header and the lines
 * inside one WriteTransaction.
 */
#include "SheetSave.h"

#include "FigureCap.h"
#include "FigureFault.h"

namespace kovra::payroll {

DocumentKind sheetDocument(const SheetTables& t)
{
    // Both queries select by the sheet's number: the header by headerKey, the lines by lineKey.
    return {QLatin1String(t.noun),
            {{QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(QLatin1String(t.header), QLatin1String(t.headerKey)), {}},
             {QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(QLatin1String(t.lines), QLatin1String(t.lineKey)), {}}}};
}

void refuseTakenKey(Connection& c, const QString& lock, const std::function<QString()>& refusal)
{
    WriteTransaction tx(c);  // joins the save's own transaction, to take the lock
    tx.lock(lock);
    // The refusal looks only once the lock is held, so a second save of the key waits and then
    // sees the first one's record.
    if (const QString words = refusal(); !words.isEmpty())
        throw DbError(words);
    tx.commit();
}

QString paymentFigureRefusal(int no, const QString& employee, const QString& what, const Decimal& figure, bool mayBeNegative)
{
    // A figure with no fault gives empty words. refusePaymentAmount relies on the default, so its
    // amounts may not be negative.
    if (const auto fault = FigureFault(figure, AmountPlaces, mayBeNegative))
        return QStringLiteral("Line %1 (%2): the %3 %4. Nothing was saved.").arg(no).arg(employee.trimmed(), what, *fault);
    return {};
}

void refusePaymentAmount(int no, const QString& employee, const Decimal& amount)
{
    if (const QString words = paymentFigureRefusal(no, employee, QStringLiteral("amount"), amount); !words.isEmpty())
        throw DbError(words);
}

QString invalidData() { return QStringLiteral("Cannot Save !.... Invalid Data...             "); }

void deleteSheet(int refNo, const SheetTables& t, const OpenedDocument& opened,
                 const std::function<void(Connection&)>& beforeDelete)
{
    Connection& c = Cn();
    WriteTransaction tx(c);
    holdDocument(c, sheetDocument(t), refNo, opened, DocumentAction::Delete);
    // The hook runs before the rows go, so it can still read the lines being deleted.
    if (beforeDelete)
        beforeDelete(c);
    c.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(QLatin1String(t.header), QLatin1String(t.headerKey)), {refNo});
    c.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(QLatin1String(t.lines), QLatin1String(t.lineKey)), {refNo});
    tx.commit();
}

}  // namespace kovra::payroll
