#pragma once
// Vehicles ("Vehicle_Mst") and their trip sheets ("Vehicle_Trn"). One object
// carries either a vehicle or a trip; the screens make a fresh one for each
// read or save.

#include "Decimal.h"

#include <QDate>
#include <QString>

namespace kovra {

class Connection;

class VehicleMst {
public:
    // Trip sheet.
    QDate VtDate;
    Decimal VtDslExp;
    QString VtFrom;
    Decimal VtIncome;
    qint32 VtKmEnd = 0;
    qint32 VtKmRun = 0;
    qint32 VtKmStart = 0;
    Decimal VtMtlExp;
    QString VtNo;
    Decimal VtPrtExp;
    Decimal VtRateKm;
    qint32 VtRefNo = 0;
    QString VtRegNo;
    Decimal VtRunCost;
    QString VtTo;
    QString VtTripNarr;
    Decimal VtWksExp;

    // Runs the schema's own definition of "Vehicle_Trn" (an existing table
    // is no failure; every error is ignored).
    static void CreateTable(Connection& c);
    // Reads trip VtRefNo; false, and the fields untouched, when there is none.
    bool GetVehicle_Trn();
    // Adding: a new row under the largest Vt_RefNo plus one (left in
    // VtRefNo). Otherwise rewrites trip VtRefNo. "Saved Succesfully" after
    // the write; "No Record Found", nothing written and false when the trip
    // to rewrite is not there.
    bool SaveVehicle_Trn(bool addNew);

    // Vehicle.
    Decimal VmRateKm;
    qint32 VmCode = 0;
    QString VmName;
    QString VmRegNo;

    // Reads vehicle VmCode; false, and the fields untouched, when there is none.
    bool GetVehicle_Mst();
    // The name is stored in capitals, the registration number as passed.
    // Refuses, with "Enter ", a number or name left empty, and, with
    // "Vehicle No Already Exists", a number another vehicle
    // has (trimmed, letter case ignored; asked inside the save's transaction
    // under its lock); "No Record Found" when the vehicle
    // to rewrite is not there. Either refusal writes nothing and gives false;
    // a save shows "Saved Succesfully" after its commit. Adding leaves the
    // new code in VmCode.
    bool SaveVehicle_Mst(bool addNew);
};

// Deletes trip `refNo`; false when there is none. In a transaction of its
// own, so a window holding the trip it picked (HoldOnNextWrite) checks it there.
bool DeleteVehicleTrn(Connection& c, qint32 refNo);

// "VehicleList.Vlm" in the reports folder: serial number, registration
// number and name of every vehicle, by name or by registration number, under
// the title `heading` + " Details". Sets RptFile.
void WriteVehicleList(Connection& c, const QString& heading, bool byName);

}  // namespace kovra
