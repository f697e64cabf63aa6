#pragma once
// Payroll's statutory figures, one row of "General_SetUp": the wage limits
// of the provident fund and the employees' state insurance, the employee's
// and the employer's contribution rates, and the working hours of a day.

#include "Decimal.h"
#include "Employee.h"
#include "OpenedDocument.h"

#include <QStringList>
#include <memory>
#include <optional>

namespace kovra {

class Connection;

// The ten values of a "General_SetUp" row, in its column order.
struct GeneralSetUpRow {
    int refNo = 0;
    Decimal pfLimit, esiLimit;
    Decimal pfEmp, epfEmp, esiEmp;     // the employee's contributions, percent
    Decimal pfEmpS, epfEmpS, esiEmpS;  // the employer's contributions, percent
    int wrkDys = 0;                    // working hours per day
};

// The table's insert and update routines: the insert stores the row under the
// next free key (drawn under the transaction's lock) and returns it, the
// update rewrites the row of refNo.
int sp_insert_General_SetUp(Connection& c, const GeneralSetUpRow& row);
void sp_Update_General_SetUp(Connection& c, const GeneralSetUpRow& row);
// The first row by key, as the setup screen shows it.
std::optional<GeneralSetUpRow> firstGeneralSetUp(Connection& c);

class GeneralSetup {
public:
    // An employee object kept for callers; made on first use.
    Employee& employee();

    int GsWrkDys = 0;
    Decimal GsEsiEmpS, GsEpfEmpS, GsPfEmpS, GsEslEmpC, GsEpfEmpC, GsPfEmpC, GsEsiLimit, GsPfLimit;
    int GsRefNo = 0;

    // Inserts a row when GsRefNo is 0, otherwise updates the row of GsRefNo;
    // logs "General Setup " or "Edit General Setup " with the values as the
    // state before, then sets GsRefNo to 0. Returns the key of the row saved.
    // A change is held to `opened`: a row changed or deleted elsewhere since
    // it was read is refused with DbError, nothing written.
    int SaveGeneralSetup(const OpenedDocument& opened = {});
    // The row as a screen opens it.
    static DocumentKind document();

private:
    std::unique_ptr<Employee> employee_;
};

}  // namespace kovra
