/*
 * Shared entry-screen helpers: a named button added to a row of buttons, a typed date, and a
 * server error shown as critical.
 */
#include "EntryForms.h"

#include "LoginState.h"
#include "Seams.h"
#include "Startup.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace kovra {

QPushButton* addButton(QWidget* parent, QBoxLayout* row, const char* name, const char* caption)
{
    auto* b = named(new QPushButton(QString::fromLatin1(caption), parent), name);
    row->addWidget(b);
    return b;
}

// Surrounding blanks are trimmed first; text not in ShortDateFormat gives an invalid QDate.
QDate typedDate(const QLineEdit* box) { return QDate::fromString(box->text().trimmed(), ShortDateFormat); }

void showDbError(const DbError& e) { seams::prompt().message(e.text(), {}, MsgIcon::Critical); }

}  // namespace kovra
