#pragma once
// The vehicle master "Vehicle Master": registration number, name and rate
// per kilometre; the list by registration number and the vehicle list report.

#include "BankScreen.h"

namespace kovra {

class FrmVehicle : public BankScreen {
    Q_OBJECT
public:
    explicit FrmVehicle(QWidget* parent = nullptr);
    ListQuery GetQuery() override;

protected:
    void picked(int row) override;
    bool valid() override;
    bool duplicates() override { return false; }
    RowChange write(bool addNew) override;
    // Vehicles are not deleted.
    RowChange deleteRow() override { return RowChange::Refused; }
    DeleteOn deleteOn() const override { return DeleteOn::Elsewhere; }
    void remove() override;
    void view() override;

private:
    QLineEdit *txtRegNo_, *txtName_, *txtRateKm_;
};

}  // namespace kovra
