/*
 * Turns a query into a fixed-width text report: writeNumberedList sets the report's shared width,
 * title and column-head settings from `columns`, then prints one serially numbered line per row;
 * writeEmployeeList supplies the employee and designation columns and their query.
 */
#include "EmployeeList.h"

#include "DataAccess.h"
#include "TextFormat.h"
#include "TextReport.h"

namespace kovra {

void writeNumberedList(const QString& file, const QString& title, const QList<std::pair<QString, int>>& columns,
                       const QString& query)
{
    RecordSet r;
    const bool any = r.open(Cn(), query);
    TextReport rpt(file);
    // The width is the serial column's 5 plus each column's; the employee list gives 5 + 40 + 25 =
    // 70.
    RptWidth = 5;
    RptTitle = title;
    RptColHead = FixWidth(QStringLiteral("SlNo"), 5);
    for (const auto& [head, width] : columns) {
        RptWidth += width;
        RptColHead += FixWidth(head, width);
    }
    int serial = 0;
    for (; any && !r.eof(); r.moveNext()) {
        QString line = FixWidth(u' ' + QString::number(++serial), 5);
        for (int i = 0; i < columns.size(); ++i)
            line += FixWidth(NullToStr(r.value(i)).toString(), columns[i].second);
        rpt.RptPrintLine(line);
    }
    rpt.RptPrintLine(QString(), true);
    rpt.close();
}

void writeEmployeeList(const QString& heading)
{
    writeNumberedList(QStringLiteral("EmpReg.Vlm"), heading + QStringLiteral(" Details"),
                      {{QStringLiteral("Employee Name"), 40}, {QStringLiteral("Designation"), 25}},
                      QStringLiteral("SELECT Emp_Name, Ed_Name || ' ' FROM Emp_Mst "
                                     "LEFT JOIN Emp_Dsg ON Ed_Code = Emp_DsgCode ORDER BY Emp_Refno"));
}

}  // namespace kovra
