/*
 * Writes ClRpt.txt: after setting the shared RptWidth, RptTitle and RptColHead, it prints one
 * numbered line per client in name order, giving name, bank and IFSC.
 */
#include "ClientList.h"

#include "DataAccess.h"
#include "Database.h"
#include "TextFormat.h"
#include "TextReport.h"

namespace kovra {

void WriteClientList(Connection& c)
{
    TextReport rpt(QStringLiteral("ClRpt.txt"));
    RptWidth = 79;
    RptTitle = CenterText(QStringLiteral("Client Details                "), 79);
    // The widths 5, 30, 30 and 14 add up to the 79 of RptWidth, and each row below repeats them so
    // the columns stay aligned.
    RptColHead = FixWidth(QStringLiteral("SlNo"), 5) + FixWidth(QStringLiteral("Party Name"), 30)
                 + FixWidth(QStringLiteral("Bank"), 30) + FixWidth(QStringLiteral("IFSC"), 14);
    rpt.RptPrintLine(QString());
    RecordSet r;
    if (r.open(c, QStringLiteral("SELECT Cl_Name, Cl_Bank, Cl_IFSC FROM Client_Mst ORDER BY Cl_Name"))) {
        for (int n = 1; !r.eof(); r.moveNext(), ++n)
            rpt.RptPrintLine(FixWidth(QString::number(n), 5) + FixWidth(r.text(QStringLiteral("Cl_Name")), 30)
                             + FixWidth(r.text(QStringLiteral("Cl_Bank")), 30)
                             + FixWidth(r.text(QStringLiteral("Cl_IFSC")), 14));
    }
    rpt.RptPrintLine(QString(), true);
    rpt.close();
}

}  // namespace kovra
