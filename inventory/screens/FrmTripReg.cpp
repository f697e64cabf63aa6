/*
 * Runs the trip register for a period, either for the vehicle typed or picked in the box or for
 * whatever that box holds. The vehicle box opens a PickList whose query comes from GetQuery. A
 * pick fills the box and moves to the From date, as Enter in the box does. run() builds the rows
 * from the box and both dates and previews them through the layout, and database or report errors
 * come up as critical messages.
 */
#include "FrmTripReg.h"

#include "Database.h"
#include "FormStyle.h"
#include "KeyHandling.h"
#include "MasterScreenParts.h"
#include "ReportError.h"
#include "ReportPresenter.h"
#include "Seams.h"
#include "TripSheet.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>

namespace kovra {

FrmTripReg::FrmTripReg(QWidget* parent)
    : PeriodWindow(QStringLiteral("FrmTripReg"), QStringLiteral("Trip Register"), parent)
{
    txtClient_ = new QLineEdit(frame_);
    txtClient_->setObjectName(QStringLiteral("TxtClient"));
    txtClient_->setMaxLength(50);
    addField(QStringLiteral("Vehicle Name"), txtClient_, "LblClient");
    watch(txtClient_);

    fraList_ = new PickList(QString(), *this, this);
    fraList_->stayInFirstColumn = true;
    // Rows the list does not hold are ignored; a real pick stores the trimmed first column, the
    // registration number.
    connect(fraList_, &PickList::picked, this, [this](int row) {
        if (!fraList_->isListed(row))
            return;
        picked_ = fraList_->cell(row, 0).trimmed();
        txtClient_->setText(picked_);
        fraList_->hide();
        medFromDate()->setFocus();
    });
    // Closing the list without a pick still moves on to the From date.
    connect(fraList_, &PickList::closed, this, [this] { medFromDate()->setFocus(); });
    finish(txtClient_);
}

ListQuery FrmTripReg::GetQuery()
{
    // Typed letters search the names; the list shows registration numbers.
    SetListWidths(fraList_->grid(), {5750, 0, 0});
    return PrefixList(QStringLiteral("SELECT Vm_RegNo AS \"VEHICLE No\", Vm_RegNo AS \"RegNo\", Vm_Code FROM Vehicle_Mst"),
                      QStringLiteral("Vm_Name"), fraList_->searchText);
}

void FrmTripReg::listKey()
{
    // The list is placed and sized in twips over the window, and raise keeps it above the boxes.
    fraList_->setGeometry(twipsToPixels(480), twipsToPixels(360), twipsToPixels(6815), twipsToPixels(3255));
    fraList_->raise();
    try {
        fraList_->open();
    } catch (const DbError& e) {
        seams::prompt().message(e.text(), {}, MsgIcon::Critical);
    }
}

void FrmTripReg::run()
{
    const QDate from = dateInBox(medFromDate());
    if (!from.isValid())
        return;  // as an invalid To date: nothing, and no message
    try {
        // The heading values take the date boxes' text as typed, while the rows take the dates
        // parsed from them.
        report::showReport(QString::fromLatin1(TripRegisterLayout),
                           TripRegisterRows(Cn(), txtClient_->text(), from, dateInBox(medToDate())),
                           TripRegisterValues(medFromDate()->text(), medToDate()->text()));
    } catch (const DbError& e) {
        seams::prompt().message(e.text(), {}, MsgIcon::Critical);
    } catch (const report::ReportError& e) {
        seams::prompt().message(QString::fromUtf8(e.what()), {}, MsgIcon::Critical);
    }
}

bool FrmTripReg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtClient_ && event->type() == QEvent::KeyPress
        && KeyCodeOf(static_cast<QKeyEvent*>(event)) == vk::Return) {
        medFromDate()->setFocus();
        return true;
    }
    return PeriodWindow::eventFilter(watched, event);
}

}  // namespace kovra
