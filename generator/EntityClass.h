#pragma once
// The entity class text of a table: one member and property pair per column
// of a supported type, a Get that loads a row by its key and a Save that adds
// a row under the largest key plus one or rewrites the current key's row.

#include "TableDetails.h"

#include <QList>
#include <QString>

namespace kovra::generator {

// A column type the generated class carries: its type in the class and the
// conversion a screen's value goes through ("" for none). An amount column
// (stored in whole ten-thousandths) is held in rupees: Get divides by
// 10,000, Save multiplies and rounds to a whole number.
struct SupportedType {
    QString classType;
    QString conversion;
    bool tenThousandths = false;
};
// nullptr for a type the class leaves out.
const SupportedType* supportedType(const QString& typeName);
// The same for a column: a BIGINT column of whole numbers is a Long, no amount.
const SupportedType* supportedType(const ColumnDetail& column);

// The key answer "NA" (any letter case) means the table has no numeric key.
bool isNoKey(const QString& keyColumn);

// The columns of `columns` (already in the class's order) that the class covers.
QList<ColumnDetail> coveredColumns(const QList<ColumnDetail>& columns);

// The whole class file text for `table`, its key column answer and its
// "TableDetails" rows in the class's order.
QString EntityClassText(const QString& table, const QString& keyColumn, const QList<ColumnDetail>& columns);

}  // namespace kovra::generator
