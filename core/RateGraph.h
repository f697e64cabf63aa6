#pragma once
// The rate graph's figures: the purchase rates of "Temp_GraphRt" day by day
// or as monthly averages, and the workbooks they are written into (one
// layout per view, each with a line chart over the written rows).

#include "Database.h"
#include "Decimal.h"

#include <QDate>
#include <QString>
#include <vector>

namespace kovra {

struct RatePoint {
    QString label;  // "06/01/2026" (MM/dd/yyyy) or "Apr 26"
    Decimal rate;
};

// One point per row of the range, in date order.
std::vector<RatePoint> DateWiseRates(Connection& c, const QDate& from, const QDate& to);
// One point per month of the range holding rates: the average cut to four
// decimals, ordered by year and month.
std::vector<RatePoint> MonthWiseRates(Connection& c, const QDate& from, const QDate& to);

// The layouts "Rate.xls" and "MonthRate.xls".
void registerRateTemplates();

// Writes the points from row 2 down (column A the label, column B the rate
// as FormatAmount shows it) into the work copy of the view's template in the
// reports folder, and points ChartFile at it. False after a failure that has
// been reported; nothing is written then.
bool WriteRateWorkbook(bool monthWise, const std::vector<RatePoint>& points);

}  // namespace kovra
