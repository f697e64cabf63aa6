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
    // The trip arithmetic on the boxes, on Enter in a reading or the rate and
    // again at every Save: the distance, its cost, and the income while it
    // follows the cost. False (the boxes kept) when the cost is above what
    // the books take.
    bool Calculate();

protected:
    void picked(int row) override;
    // A trip is named by its number and date.
    std::vector<QLineEdit*> keyBoxes() const override { return {fields_[No], fields_[Date]}; }
    // The arithmetic again, then the tests of the boxes.
    bool valid() override;
    bool duplicates() override { return false; }
    RowChange write(bool addNew) override;
    RowChange deleteRow() override;
    // A trip picked in delete mode is deleted by the pick itself, after its
    // own question, which then starts Add: a Save in delete mode has none picked.
    DeleteOn deleteOn() const override { return DeleteOn::Pick; }
    // Whatever the answer to the delete's question, the sheet starts a new trip.
    void afterPickedDelete() override { add(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum Field { No, Date, RegNo, From, To, Narr, KmStart, KmEnd, KmRun, RateKm, RunCost, Income, MtlExp, DslExp,
                 WksExp, PrtExp, FieldCount };
    QLineEdit* f(Field which) const { return fields_[which]; }
    void getDetails();
    std::array<QLineEdit*, FieldCount> fields_{};
};

}  // namespace kovra
