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
    bool write(bool addNew) override;
    // Vehicles are not deleted.
    bool deleteRow() override { return false; }
    bool deleteOnPick() const override { return false; }
    void remove() override;
    void save() override;
    void view() override;

private:
    QLineEdit *txtRegNo_, *txtName_, *txtRateKm_;
};

}  // namespace kovra
