/*
 * Opens one account's ledger: builds the registered "FrmRepLedger" screen, fills its date boxes
 * and narration option by objectName, sets SelAccCode and Drilling as properties, calls ShowLedger
 * by name, then shows it beside the caller through showBeside.
 */
#include "LedgerDrillIn.h"

#include "ScreenDispatch.h"
#include "Startup.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QRadioButton>
#include <QWidget>

namespace kovra {

QWidget* openLedgerFor(const QString& acCode, const QDate& from, const QDate& to, QWidget* caller)
{
    QWidget* ledger = createScreen(QStringLiteral("FrmRepLedger"));
    // No screen was created, so nothing is filled or shown.
    if (!ledger)
        return nullptr;
    if (auto* box = ledger->findChild<QLineEdit*>(QStringLiteral("MedFromDate")))
        box->setText(from.toString(ShortDateFormat));
    if (auto* box = ledger->findChild<QLineEdit*>(QStringLiteral("MedToDate")))
        box->setText(to.toString(ShortDateFormat));
    if (auto* option = ledger->findChild<QRadioButton*>(QStringLiteral("OptWithNarr")))
        option->setChecked(true);
    ledger->setProperty("SelAccCode", acCode);
    ledger->setProperty("Drilling", true);
    // A call by name through the meta-object needs no ledger header; its result is not checked.
    QMetaObject::invokeMethod(ledger, "ShowLedger");
    showBeside(ledger, caller);
    return ledger;
}

void showBeside(QWidget* window, QWidget* caller)
{
    QMdiArea* area = nullptr;
    // Stops at the nearest QMdiArea, the caller itself included.
    for (QWidget* w = caller; w && !area; w = w->parentWidget())
        area = qobject_cast<QMdiArea*>(w);
    if (area) {
        showInArea(area, window);
        return;
    }
    // With no area, the window stands alone and is deleted when closed.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

}  // namespace kovra
