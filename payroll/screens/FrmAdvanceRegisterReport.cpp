/*
 * Advance Register window: a room number box, an as-on date box, a room pick list that stays
 * hidden until needed, and a 1×1 button whose click closes the window. The keys of the two boxes
 * are handled in eventFilter. Enter or F1 on the room box opens the list, and a pick fills the
 * room and moves to the date. Enter on the date writes the register for that room and date through
 * writeAndShow, and Escape on either box closes through the button.
 */
#include "FrmAdvanceRegisterReport.h"

#include "Database.h"
#include "FormStyle.h"
#include "IoTrn.h"
#include "KeyHandling.h"
#include "PeriodWindow.h"
#include "Registers.h"
#include "Seams.h"
#include "StatementScreen.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace kovra::payroll {

FrmAdvanceRegisterReport::FrmAdvanceRegisterReport(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmAdvanceRegisterReport"));
    setWindowTitle(QStringLiteral("Advance Register"));
    auto* grid = new QGridLayout(this);
    txtRoomNo_ = new QLineEdit(this);
    txtRoomNo_->setObjectName(QStringLiteral("TxtRoomNo"));
    medDate_ = kovra::makeDateBox(this, "MedDate");
    medDate_->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    command1_ = new QPushButton(this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setFixedSize(1, 1);  // there only to close the window
    command1_->setFocusPolicy(Qt::NoFocus);
    connect(command1_, &QPushButton::clicked, this, &QWidget::close);
    grid->addWidget(new QLabel(QStringLiteral("Room No"), this), 0, 0);
    grid->addWidget(txtRoomNo_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("As On Date"), this), 1, 0);
    grid->addWidget(medDate_, 1, 1);
    grid->addWidget(command1_, 2, 1);
    fraList_ = new PickList(QString(), *this, this);
    fraList_->stayInFirstColumn = true;
    fraList_->setFixedWidth(twipsToPixels(3255));
    fraList_->hide();
    grid->addWidget(fraList_, 3, 0, 1, 2);
    grid->setRowStretch(4, 1);
    connect(fraList_, &PickList::picked, this, [this](int row) {
        // A pick on a row that isn't listed is ignored, and the list stays open.
        if (!fraList_->isListed(row))
            return;
        // The room number is trimmed as it is copied in, so padding from the list column doesn't
        // reach the register.
        txtRoomNo_->setText(fraList_->cell(row, 0).trimmed());
        fraList_->hide();
        medDate_->setFocus();
        medDate_->setCursorPosition(0);
    });
    for (QWidget* w : {static_cast<QWidget*>(txtRoomNo_), static_cast<QWidget*>(medDate_)})
        w->installEventFilter(this);
    move(twipsToPixels(4500), twipsToPixels(2000));
    // A minimum, not a size: the main window sizes a child window from its
    // layout, which leaves the room list no height.
    setMinimumSize(twipsToPixels(4500), twipsToPixels(5500));
    ApplyFormStyle(this);
    txtRoomNo_->setFocus();
}

ListQuery FrmAdvanceRegisterReport::GetQuery()
{
    // The column width is reapplied each time the query is built, before the list fills.
    SetListWidths(fraList_->grid(), {2500});
    return {QStringLiteral("SELECT Rm_No AS \"ROOM NO\" FROM Room_Mst WHERE ") + Cn().dialect().likeNoCase(QStringLiteral("Rm_No"))
                + QStringLiteral(" ORDER BY Rm_No"),
            {LikePrefix(fraList_->searchText.trimmed())}};
}

void FrmAdvanceRegisterReport::showRooms()
{
    // A database error while opening the list is shown as a critical message, and the window stays
    // as it was.
    try {
        fraList_->open();
    } catch (const DbError& e) {
        seams::prompt().message(e.text(), {}, MsgIcon::Critical);
    }
}

void FrmAdvanceRegisterReport::writeRegister()
{
    const QDate date = dateInBox(medDate_);
    // An unreadable date shows IoTrn's invalid-data message, and nothing is written.
    if (!date.isValid()) {
        seams::prompt().message(IoTrn::InvalidData, {}, MsgIcon::Critical);
        return;
    }
    // The lambda returns true in every case, whatever the register finds.
    writeAndShow([&] {
        writeRoomAdvanceRegister(date, txtRoomNo_->text());
        return true;
    });
}

bool FrmAdvanceRegisterReport::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int code = KeyCodeOf(static_cast<QKeyEvent*>(event));
    // Escape on either box goes through the hidden button's click, the one route to closing that
    // the button is connected to.
    if (code == vk::Escape) {
        command1_->click();
        return true;
    }
    if (watched == txtRoomNo_ && (code == vk::Return || code == vk::F1)) {
        showRooms();
        return true;
    }
    if (watched == medDate_ && code == vk::Return) {
        writeRegister();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FrmAdvanceRegisterReport::closeEvent(QCloseEvent* event)
{
    SetFocusColor(nullptr, this, true);
    QWidget::closeEvent(event);
}

}  // namespace kovra::payroll
