/*
 * Prints a one-column query as a numbered name list into "Catgory.txt": the head lines, one line
 * per fetched row, then a closing dash line.
 */
#include "MasterList.h"

#include "Database.h"
#include "TextFormat.h"
#include "TextReport.h"

#include <QSqlQuery>

namespace kovra {

void WriteNameList(Connection& c, const QString& title, const QString& columnHead, const QString& query)
{
    TextReport rpt(QStringLiteral("Catgory.txt"));
    rpt.writeLine(QString(QChar(27)) + QChar(18));
    rpt.writeLine(CenterText(title, 80));
    rpt.writeLine(CenterText(QString(title.size(), u'-'), 80));
    rpt.writeLine(QString());
    rpt.writeLine(FixWidth(QStringLiteral("SlNo"), 4) + QStringLiteral("     ") + FixWidth(columnHead, 30));
    rpt.writeLine(DashLine(80));
    rpt.writeLine(QString());
    QSqlQuery q = c.exec(query);
    // Numbers start at 1 and grow only per fetched row. An empty result leaves just the heads and
    // the two dash lines.
    for (int n = 1; q.next(); ++n)
        rpt.writeLine(FixWidth(QString::number(n), 4, true) + QStringLiteral("     ")
                      + FixWidth(q.value(0).toString().trimmed(), 30));
    rpt.writeLine(DashLine(80));
    rpt.close();
}

}  // namespace kovra
