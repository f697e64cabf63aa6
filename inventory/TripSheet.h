#pragma once
// The trip sheet's arithmetic and the trip register: the rules of the entry
// screen as plain functions, the register's rows and its printed layout.

#include "Decimal.h"
#include "ReportRows.h"
#include "ReportValues.h"

#include <QDate>
#include <QString>
#include <optional>

namespace kovra {

class Connection;

// The number a trip box stands for: its leading number, 0 when it holds none.
Decimal TripBoxNumber(const QString& text);
// A kilometre box as a whole number (halves to the even neighbour); none
// when the reading does not fit the trip sheet's whole-number column, which
// holds 32 bits (a reading is refused whole, never stored wrapped).
std::optional<qint32> TripBoxKm(const QString& text);

struct TripRun {
    QString kmRun;    // "Kms. Run"
    QString runCost;  // "Run. Cost"
};
// The distance end - start and its cost at `rate`, as the boxes show them,
// worked out afresh from the readings and the rate as they stand: no
// distance (an empty box, stored as 0) when the end is not above the start,
// no cost when there is no distance or the rate is not above 0; the cost
// cut to the paisa, as money is kept. Nothing
// when the cost is above what the books take.
std::optional<TripRun> CalculateTrip(const QString& kmStart, const QString& kmEnd, const QString& rate);
// The income box once the running cost has moved from `oldCost` to
// `newCost`: the income follows the cost while it is blank or still shows
// the old cost, and an income the clerk typed stays.
QString TripIncome(const QString& income, const QString& oldCost, const QString& newCost);

// The trip number saved: the typed one trimmed, or the date as "dd-MM-yy".
QString TripNumber(const QString& typed, const QDate& date);

// The trip register's layout name.
inline constexpr const char* TripRegisterLayout = "RepTripReg";
// Registers the layout of "RepTripReg" with the report layer.
void registerTripRegisterLayout();

// The trips of one vehicle (registration number compared trimmed, letter
// case ignored; blank: every vehicle) dated from `from` to `to`, both
// included, in Vt_RefNo order.
report::ReportRows TripRegisterRows(Connection& c, const QString& regNo, const QDate& from, const QDate& to);
// CompanyName and RepHead ("Trip Register From <from> to  <to>", the boxes' texts).
report::ReportValues TripRegisterValues(const QString& fromText, const QString& toText);

}  // namespace kovra
