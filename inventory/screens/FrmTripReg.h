#pragma once
// The trip register "Trip Register": the trips of one vehicle or of all in a
// period, previewed through the report layout "RepTripReg".

#include "PeriodWindow.h"
#include "PickList.h"

namespace kovra {

class FrmTripReg : public PeriodWindow, public PickListHost {
    Q_OBJECT
public:
    explicit FrmTripReg(QWidget* parent = nullptr);
    ListQuery GetQuery() override;

protected:
    void run() override;
    void listKey() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* txtClient_;
    PickList* fraList_;
    QString picked_;  // the registration number last picked
};

}  // namespace kovra
