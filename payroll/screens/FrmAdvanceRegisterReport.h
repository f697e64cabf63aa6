#pragma once
// "Advance Register": the advances taken with the stays of one room that
// arrived on or after a date, and those refunded, written to "AdvRpt.txt".

#include "PickList.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace kovra::payroll {

class FrmAdvanceRegisterReport : public QWidget, public PickListHost {
    Q_OBJECT
public:
    explicit FrmAdvanceRegisterReport(QWidget* parent = nullptr);
    ListQuery GetQuery() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showRooms();
    void writeRegister();
    QLineEdit* txtRoomNo_;
    QLineEdit* medDate_;
    QPushButton* command1_;
    PickList* fraList_;
};

}  // namespace kovra::payroll
