#pragma once
// Opens the ledger of one account beside a screen, as the trial balance,
// the receipts and payments and the pay register do: a new "FrmRepLedger"
// from the screen registry set up through its objectNames and properties
// alone (the date boxes, "&With Narration", SelAccCode, Drilling) and shown
// with the account's ledger with narration; Esc in its grid closes it. The
// caller needs no header of the books.

#include <QDate>
#include <QString>

class QWidget;

namespace kovra {

// The window shown, or nullptr (after its message) when the user's level
// may not open the ledger or no ledger screen is registered.
QWidget* openLedgerFor(const QString& acCode, const QDate& from, const QDate& to, QWidget* caller);

// Shows a window opened from `caller` beside it: a child window of the main
// window's area when the caller is in one, else a window of its own; deleted
// when closed.
void showBeside(QWidget* window, QWidget* caller);

}  // namespace kovra
