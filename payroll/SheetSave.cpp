#include "SheetSave.h"

namespace kovra::payroll {

void deleteSheet(int refNo, const QString& deleteHeader, const QString& deleteLines)
{
    Connection& c = Cn();
    WriteTransaction tx(c);
    c.exec(deleteHeader, {refNo});
    c.exec(deleteLines, {refNo});
    tx.commit();
}

}  // namespace kovra::payroll
