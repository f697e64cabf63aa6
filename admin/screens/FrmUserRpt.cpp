/*
 * Builds the User Actions screen, which is driven by Enter alone. The constructor fills the action
 * box with the distinct actions recorded in Activity_Trn and sets both dates to DefEntryDate. The
 * event filter moves the focus from the action to the From date and then to the To date. Enter on
 * the To date asks the current user's ShowActivityRpt for that period and the trimmed action.
 * Database and print-file failures become error messages, and the screen stays open.
 */
#include "FrmUserRpt.h"

#include "AdminForms.h"
#include "Database.h"
#include "FormStyle.h"
#include "LoginState.h"
#include "MasterForm.h"
#include "PrintFile.h"
#include "Seams.h"
#include "User.h"
#include "UserAdmin.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace kovra {

FrmUserRpt::FrmUserRpt(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmUserRpt"));
    MasterForm form(this, QStringLiteral("User Actions"));
    cmbActions_ = new QComboBox(this);
    cmbActions_->setObjectName(QStringLiteral("CmbActions"));
    // Editable so an action can also be typed, while NoInsert keeps typed text out of the list.
    cmbActions_->setEditable(true);
    cmbActions_->setInsertPolicy(QComboBox::NoInsert);
    form.addRow(cmbActions_, QStringLiteral("From Date"));
    medFromDate_ = dateBox(this, "MedFromDate");
    form.addRow(medFromDate_, QStringLiteral("From Date"));
    medToDate_ = dateBox(this, "MedToDate");
    form.addRow(medToDate_, QStringLiteral("To Date"));
    form.addButton("CmdCancel", "Cancel");

    showDate(medFromDate_, DefEntryDate);
    showDate(medToDate_, DefEntryDate);
    // A failed read leaves the list empty but still opens the screen; an action can still be
    // typed.
    try {
        QSqlQuery q = Cn().exec(QStringLiteral(
            "SELECT DISTINCT Am_Action FROM Activity_Trn WHERE Am_Action IS NOT NULL ORDER BY Am_Action"));
        while (q.next())
            cmbActions_->addItem(q.value(0).toString());
    } catch (const DbError& e) {
        seams::prompt().message(userWindowText(e), {}, MsgIcon::Critical);
    }
    // Filling an empty box makes its first item current, so the text is cleared to start with no
    // action chosen.
    cmbActions_->setEditText(QString());
    for (QWidget* w : {static_cast<QWidget*>(cmbActions_), static_cast<QWidget*>(medFromDate_),
                       static_cast<QWidget*>(medToDate_)})
        w->installEventFilter(this);

    resize(420, 200);
    ApplyFormStyle(this);
}

bool FrmUserRpt::eventFilter(QObject* watched, QEvent* event)
{
    // Only Return and Enter key presses are taken; every other event and key goes on to normal
    // handling.
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return QWidget::eventFilter(watched, event);
    if (watched == cmbActions_) {
        medFromDate_->setFocus();
    } else if (watched == medFromDate_) {
        medToDate_->setFocus();
    } else if (watched == medToDate_) {
        // Without two valid dates Enter does nothing.
        if (!dateIn(medFromDate_).isValid() || !dateIn(medToDate_).isValid())
            return true;
        try {
            // The dates go as the boxes' text rather than as parsed dates, and the third argument
            // is left empty.
            CurrentUser().ShowActivityRpt(medFromDate_->text(), medToDate_->text(), QString(),
                                          cmbActions_->currentText().trimmed());
        } catch (const DbError& e) {
            seams::prompt().message(userWindowText(e), {}, MsgIcon::Critical);
        } catch (const PrintFileError& e) {
            seams::prompt().message(QString::fromStdString(e.what()), {}, MsgIcon::Critical);
        }
    } else {
        return QWidget::eventFilter(watched, event);
    }
    // Enter is consumed in each watched box, so the box itself never receives it.
    return true;
}

}  // namespace kovra
