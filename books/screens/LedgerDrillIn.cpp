/*
 * Opens the ledger screen from the registry for one account and a period. The dates are filled in
 * short format and the narration option is ticked when those widgets exist. The code and drill
 * flag are set as properties before ShowLedger is called by name, and the window is then placed
 * beside the caller. Returns null if no screen was made.
 */
#include "LedgerDrillIn.h"

#include "DrillDown.h"
#include "ScreenRegistry.h"
#include "Startup.h"

#include <QLineEdit>
#include <QMetaObject>
#include <QRadioButton>
#include <QWidget>

namespace kovra::books {

QWidget* openLedgerFor(const QString& acCode, const QDate& from, const QDate& to, QWidget* caller)
{
    QWidget* ledger = ScreenRegistry::create(QStringLiteral("FrmRepLedger"));
    if (!ledger)
        return nullptr;
    // A child that cannot be found is skipped without error.
    if (auto* box = ledger->findChild<QLineEdit*>(QStringLiteral("MedFromDate")))
        box->setText(from.toString(ShortDateFormat));
    if (auto* box = ledger->findChild<QLineEdit*>(QStringLiteral("MedToDate")))
        box->setText(to.toString(ShortDateFormat));
    if (auto* option = ledger->findChild<QRadioButton*>(QStringLiteral("OptWithNarr")))
        option->setChecked(true);
    ledger->setProperty("SelAccCode", acCode);
    ledger->setProperty("Drilling", true);
    QMetaObject::invokeMethod(ledger, "ShowLedger");
    showBeside(ledger, caller);
    return ledger;
}

}  // namespace kovra::books
