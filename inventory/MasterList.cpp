#include "MasterList.h"

#include "Database.h"
#include "TextFormat.h"
#include "TextReport.h"

#include <QSqlQuery>

namespace kovra {

bool NameTaken(Connection& c, const QString& table, const QString& column, const QString& keyColumn,
               const QString& name, qint64 exceptKey)
{
    QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE ").arg(table)
                  + c.dialect().equalsNoCase(QStringLiteral("trim(") + column + u')');
    QVariantList binds{name.trimmed()};
    if (exceptKey != 0) {
        sql += QStringLiteral(" AND %1 <> ?").arg(keyColumn);
        binds << exceptKey;
    }
    return c.scalar(sql + QStringLiteral(" LIMIT 1"), binds).isValid();
}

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
    for (int n = 1; q.next(); ++n)
        rpt.writeLine(FixWidth(QString::number(n), 4, true) + QStringLiteral("     ")
                      + FixWidth(q.value(0).toString().trimmed(), 30));
    rpt.writeLine(DashLine(80));
    rpt.close();
}

}  // namespace kovra
