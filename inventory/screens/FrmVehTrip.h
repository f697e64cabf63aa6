#pragma once
// The trip sheet "Trip Sheet Entry": one trip of a vehicle per entry, with
// its distance and running cost worked out from the readings and the rate.

#include "BankScreen.h"

#include <array>

namespace kovra {

class FrmVehTrip : public BankScreen {
    Q_OBJECT
public:
    explicit FrmVehTrip(QWidget* parent = nullptr);
    ListQuery GetQuery() override;
    // The trip arithmetic on the boxes.
    void Calculate();

protected:
    void picked(int row) override;
    bool valid() override;
    bool duplicates() override { return false; }
    bool write(bool addNew) override;
    bool deleteRow() override;
    bool deleteOnPick() const override { return false; }
    void save() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum Field { No, Date, RegNo, From, To, Narr, KmStart, KmEnd, KmRun, RateKm, RunCost, Income, MtlExp, DslExp,
                 WksExp, PrtExp, FieldCount };
    QLineEdit* f(Field which) const { return fields_[which]; }
    void getDetails();
    std::array<QLineEdit*, FieldCount> fields_{};
    bool saving_ = false;
};

}  // namespace kovra
