#pragma once
// Small pieces the global-entry, compound-entry and transaction-deletion
// screens share.

#include "Database.h"
#include "LedgerList.h"
#include "PickList.h"

#include <QDate>
#include <QString>

class QBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kovra {

// Gives a control its objectName and returns it.
template <typename W>
W* named(W* control, const char* name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// A button named `name` with its caption, added to a row of buttons.
QPushButton* addButton(QWidget* parent, QBoxLayout* row, const char* name, const char* caption);

// The date typed in a masked date box; invalid when it is none.
QDate typedDate(const QLineEdit* box);

// A server error shown to the clerk.
void showDbError(const DbError& e);

}  // namespace kovra
