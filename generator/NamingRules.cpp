#include "NamingRules.h"

namespace kovra::generator {

QString FieldSuffix(QString& columnName)
{
    const qsizetype at = columnName.indexOf(u'_');
    if (at >= 0)
        columnName = columnName.mid(at + 1);
    return columnName;
}

QString PropertyName(QString& columnName)
{
    columnName.remove(u'_');
    return columnName;
}

QString InputControlName(QString& columnName)
{
    if (!columnName.contains(u'_'))
        return columnName;
    const QString part = columnName.mid(columnName.indexOf(u'_') + 1);
    // Only a "Date" behind the first character marks a date box, so
    // "DateOfBirth" stays a text box.
    const bool isDate = part.indexOf(QLatin1String("date"), 0, Qt::CaseInsensitive) >= 1;
    columnName = (isDate ? QStringLiteral("Med") : QStringLiteral("Txt")) + part;
    return columnName;
}

QString DropControlPrefix(QString& text)
{
    text = text.mid(3);
    return text;
}

}  // namespace kovra::generator
