#pragma once
// Working days of each calendar month ("WRK_DYS", one row per month). Nothing
// computes with them; the working-day screen keeps them.

#include "OpenedDocument.h"

#include <QString>
#include <map>

namespace kovra {

class Connection;

// The table's insert and update routines: the insert adds the row of a month,
// the update rewrites the row of the given month.
void sp_insert_WRK_DYS(Connection& c, int month, const QString& desc, int days);
void sp_update_WRK_DYS(Connection& c, int month, const QString& desc, int days);

// Month number -> working days, for the months that have a row (one query).
std::map<int, int> workingDaysByMonth();
// Stores the working days of a month that has a row; false (nothing written)
// for a month without one. Held to `opened`, the month's row as a screen
// read it: changed or deleted elsewhere since, it is refused with DbError.
bool setWorkingDays(int month, int days, const OpenedDocument& opened = {});
// A month's row as a screen opens it, under the month's number.
DocumentKind workingDaysKind();

class WorkDays {
public:
    int WrkDays = 0;
    QString WrkDesc;
    int WrkMon = 0;
    // Updates the month WrkMon (inserts when it is 0) and logs "Edit Work
    // Days" or "Add Work Days" with the month; the properties keep their values.
    void SaveWordDays();
};

}  // namespace kovra
