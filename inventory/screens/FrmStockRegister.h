#pragma once
// "Stock  Register": the provision stock register of a period. Enter in the
// To box with a valid date opens the category list; a pick runs ShowReport
// for that category ("ALL" and "CONSOLIDATED": every category but "ALL",
// each named in a message box as it is reached). "Other", "ZEROONLY" and
// "LESSZERO" choose the book and the items listed. While a report runs
// LblProcess says so and a second pick starts nothing.

#include "PickList.h"
#include "TradeRegisterWindow.h"

class QCheckBox;
class QLabel;

namespace kovra {

class FrmStockRegister : public TradeRegisterWindow, public PickListHost {
    Q_OBJECT
public:
    explicit FrmStockRegister(QWidget* parent = nullptr);
    ListQuery GetQuery() override;
    void ShowReport() override;

    PickList* list() const { return fraList_; }
    QLabel* lblProcess() const { return lblProcess_; }
    bool busy() const { return busy_; }

protected:
    void run() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void categoryPicked(int row);

    PickList* fraList_;
    QCheckBox *chkSeconds_, *chkZeroOnly_, *chkLessZero_;
    QLabel* lblProcess_;
    int categoryCode_ = 0;
    QString categoryName_;
    bool busy_ = false;
};

}  // namespace kovra
