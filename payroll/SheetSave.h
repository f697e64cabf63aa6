#pragma once
// The save and delete of a sheet whose lines hang on its header number
// (attendance, leave): one transaction each, so a sheet is never left half
// written or half deleted.

#include "Database.h"

#include <QString>

namespace kovra::payroll {

// In one transaction: a modified sheet's old lines deleted (`deleteLines`
// with the number bound), the header written, then the lines. The number is
// put back when anything fails, and the error passes on.
template <class Header, class Lines>
int saveSheet(int& refNo, bool addNew, const QString& deleteLines, Header saveHeader, Lines saveLines)
{
    Connection& c = Cn();
    const int oldRefNo = refNo;
    try {
        WriteTransaction tx(c);
        if (!addNew)
            c.exec(deleteLines, {refNo});
        saveHeader();
        saveLines();
        tx.commit();
    } catch (...) {
        refNo = oldRefNo;
        throw;
    }
    return refNo;
}

// The header and its lines removed together; each statement has the number bound.
void deleteSheet(int refNo, const QString& deleteHeader, const QString& deleteLines);

}  // namespace kovra::payroll
